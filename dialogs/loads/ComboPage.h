#pragma once
// The Load Case Manager's "Load Combinations" page: the combinations by load source and the
// factored combinations; the automatic building-code combinations of the codes ticked in its list;
// "Make these Manual Combinations"; the import of combinations from the clipboard; and the link to
// the building-code editor, which closes the manager and asks its caller to run the editor.
//
// Every change of a case goes through the controller with the copy flags of what changed; editing
// an automatic combination first asks to make it a custom one (copy flag 405 clears its
// automatic data in the same change).
#include "QMTData/LoadCaseUtilities.h"
#include "dialogs/loads/CaseListPage.h"

class CDependentCase;
class CPropertySheet;

class CComboPage : public CCaseListPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3050,
        IDD_LARGE = 3051,
        IDC_LIST = 569,
        IDC_INCLUDE = 133,
        IDC_DESIGN = 265,
        IDC_CODES = 171,
        IDC_MAKE_MANUAL = 209,
        IDC_CREATE_FACTORED = 227,
        IDC_CREATE_EQUATION = 229,
        IDC_MODIFY = 310,
        IDC_DELETE = 250,
        IDC_IMPORT = 506,
        IDC_CUSTOMIZE = 30004,
    };
    static const int smHelpContext[];

    explicit CComboPage(CPropertySheet* sheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The building-code editor was asked for (the sheet was closed for it).
    bool editorRequested() const { return m_editorRequested; }

    void modify() override;
    void deleteCombinations();
    void includeClicked();
    void designCategoryChosen(int index);
    void codesChanged();
    void makeManual();
    // Imports text as the clipboard button does (the clipboard's text).
    void importText(const QString& text);
    void fillCodes();

    // The automatic combinations' changes, handed to the controller.
    static LoadCaseUtilities::CaseChanges controllerChanges();

protected:
    std::vector<std::pair<CLoadCase*, QStringList>> rows() const override;
    void selectionChanged() override;

private:
    // The conversion of an automatic combination before it is changed: false when the user keeps
    // it automatic (the case is then skipped). On true, convert says whether the change must also
    // clear its automatic data.
    bool passesConversion(const CLoadCase* lc, bool& convert) const;
    // Changes a copy of the case with edit and hands it to the controller with the flag set.
    bool modifyCopy(CLoadCase* lc, int flag, bool convert, const std::function<void(CDependentCase&)>& edit);

    bool m_codeFlags[256] = {};
    bool m_editorRequested = false;
};

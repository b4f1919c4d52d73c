#pragma once
// CSpectrumWelcome (9003): the first page of the response spectrum generator. View a spectrum
// saved in the spectrum file (chosen in the saved-spectra list), or create a new one by the code
// chosen in the code list ("UBC 1997" or "IBC 2003/2006"). Next loads the spectrum to view and
// goes to the chart, or goes to the page of the code.
#include "tools/ToolPage.h"

class QLabel;
class QWidget;

class CSpectrumWelcome : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 9003,
        IDC_PICTURE = 922,
        IDC_VIEW = 9046,
        IDC_CREATE = 9047,
        IDC_CODE = 9048,
        IDC_SAVED = 9051,
    };
    enum : int { codeUBC97 = 0, codeIBC = 1 };
    static const int smHelpContext[];

    CSpectrumWelcome();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

    // The page Next opens.
    int nextPage() const { return m_next; }

    void OnChoiceClicked();
    void OnCodeChanged();

private:
    int m_next = 9002;
};

// The picture of the generator's code pages and first page (control 922), in a label of parent.
QLabel* SpectrumPicture(QWidget* parent);

#pragma once
// The common part of the Load Case Manager's pages: a list of load cases (one row per case, the
// case's identifier as row data, in the project's order), Modify and Delete buttons that follow the
// selection, a double click that modifies, and the deletion of the selected cases in one group
// change "Delete Load Cases". Every list is built again from the project after each change; a case
// the project no longer knows is never listed nor acted on.
//
// What the manager keeps for the run of the program lives here too (LoadCaseManagerState).
#include "dialogs/framework/BVPropertyPage.h"

#include <functional>
#include <vector>

class CBVListCtrl;
class CLoadCase;
class CYesToAllMessage;
class QBoxLayout;

namespace LoadCaseManagerState {
// The page shown last (0 service cases, 1 combinations, 2 dynamic, 3 advanced).
int& lastPage();
// Decided the first time the manager opens: the pages use their large layout.
bool& largePages();
bool& firstRun();
// "Show empty service load cases."
bool& showEmpty();
// The note on deleting automatic combinations is still due.
bool& warnDeleteAutomatic();
// The question whether empty cases are to be shown, kept for the run of the program.
CYesToAllMessage& showEmptyQuestion();
// Back to the start of a run of the program (tests).
void reset();
} // namespace LoadCaseManagerState

class CCaseListPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    struct Column
    {
        const char* title;
        int widthFactor;
    };

    CCaseListPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords, int index,
                  int listId, int modifyId, int deleteId);

    BOOL OnSetActive() override;

    CBVListCtrl* list() const { return m_list; }
    // The selected cases that the project still knows, in list order.
    std::vector<CLoadCase*> selectedCases() const;
    // Builds the list again; with reselect the cases selected before are selected again.
    void rebuild(bool reselect);

protected:
    // The rows, each a case and its cell texts.
    virtual std::vector<std::pair<CLoadCase*, QStringList>> rows() const = 0;
    virtual void selectionChanged();
    virtual void modify() = 0;
    void setColumns(const std::vector<Column>& columns);
    // Deletes the selected cases in one group change "Delete Load Cases".
    void deleteSelected();
    // The list with the page's buttons at its right.
    QBoxLayout* listWithButtons(QBoxLayout* top);
    QPushButton* addButton(QBoxLayout* column, const QString& caption, int id, const std::function<void()>& onClick);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the columns the widths their factors ask for when the list has room for them all;
    // otherwise each gives up the same share of what it has beyond its heading, so that every
    // heading shows whole, the last one too.
    void fitColumns();

    int m_index;
    int m_modifyId;
    int m_deleteId;
    CBVListCtrl* m_list;
    // Per column: the width its factor asks for and the width of its heading.
    std::vector<std::pair<int, int>> m_widths;
};

// "%02d" of the case's position among all cases.
QString CaseIndexText(const CLoadCase* lc);

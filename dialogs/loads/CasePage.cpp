/*
 * Lists the static service cases and turns the page's controls into changes of the project. rows()
 * picks the cases and writes their texts, and the flag showEmpty() in LoadCaseManagerState decides
 * whether empty ones appear. create and modify leave the work to ServiceCaseDialog and then
 * rebuild the list, while includeClicked changes the selected cases itself through the controller.
 * The check boxes only mirror state held elsewhere: the flag for one, the selected cases for the
 * other.
 */
#include "dialogs/loads/CasePage.h"

#include "QMTCore/gui/YesToAllMessage.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

#include <cstdint>
#include <set>

const int CCasePage::smHelpContext[] = {IDC_LIST,       22700, IDC_CREATE,  22701, IDC_MODIFY, 22702, IDC_DELETE, 22703,
                                        IDC_SHOW_EMPTY, 22704, IDC_INCLUDE, 22705, 0,          0};

namespace {

bool includeBoxEnabled()
{
    // Asked again at each change of the selection, so the include box follows the design criteria
    // as they are at that moment.
    return theProject.designCriteria().useCombinationsForDesign();
}

} // namespace

CCasePage::CCasePage(CPropertySheet*)
    : CCaseListPage(LoadCaseManagerState::largePages() ? IDD_LARGE : IDD, QStringLiteral("Service Cases"),
                    smHelpContext, "load case manager;service", 0, IDC_LIST, IDC_MODIFY, IDC_DELETE)
{
    auto* top = new QVBoxLayout(this);
    QBoxLayout* buttons = listWithButtons(top);
    addButton(buttons, QStringLiteral("&Create..."), IDC_CREATE, [this] { create(); });
    addButton(buttons, QStringLiteral("&Modify..."), IDC_MODIFY, [this] { modify(); });
    addButton(buttons, QStringLiteral("&Delete"), IDC_DELETE, [this] { deleteSelected(); });
    buttons->addStretch();
    auto* showEmpty = new QCheckBox(QStringLiteral("&Show empty service load cases."), this);
    SetDlgCtrlID(showEmpty, IDC_SHOW_EMPTY);
    auto* include = new QCheckBox(QStringLiteral("&Include in analysis"), this);
    // The third state is needed to show a selection in which some cases are included and others
    // are not.
    include->setTristate(true);
    SetDlgCtrlID(include, IDC_INCLUDE);
    auto* options = new QHBoxLayout;
    options->addWidget(showEmpty);
    options->addStretch();
    options->addWidget(include);
    top->addLayout(options);
    // clicked comes from the user only, not from setting the box in code. The flag is flipped
    // rather than read from the box, so the two must start out equal, which OnInitDialog sees to.
    connect(showEmpty, &QCheckBox::clicked, this, [this] {
        LoadCaseManagerState::showEmpty() = !LoadCaseManagerState::showEmpty();
        rebuild(true);
    });
    connect(include, &QCheckBox::clicked, this, [this] { includeClicked(); });
}

BOOL CCasePage::OnInitDialog()
{
    // The columns come first, since rebuild writes cell texts into them.
    setColumns({{"Case Name", 3}, {"ID #", 2}, {"Load Source", 2}, {"Total Loads", 2}, {"Analyze?", 2}, {"Notes", 7}});
    CheckDlgButton(IDC_SHOW_EMPTY, LoadCaseManagerState::showEmpty());
    rebuild(false);
    return TRUE;
}

std::vector<std::pair<CLoadCase*, QStringList>> CCasePage::rows() const
{
    std::vector<std::pair<CLoadCase*, QStringList>> rows;
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, i));
        if (lc->haveMovingLoads() || lc->isTimeStep())
            continue;
        const bool empty = lc->isEmpty();
        if (empty && !LoadCaseManagerState::showEmpty())
            continue;
        const QString source = QString::fromLatin1(LoadSourceName[lc->loadSource()]).trimmed();
        // Self weight is tested before the live load pattern, so a case with both shows the self
        // weight and not the pattern number.
        QString sourceText = source;
        if (lc->selfWeight() == swVertical)
            sourceText = QStringLiteral("%1+Self Weight").arg(source);
        else if (lc->selfWeight() == swFactored)
            sourceText = QStringLiteral("%1+Factored Self").arg(source);
        else if (lc->isLiveLoadPattern())
            sourceText = QStringLiteral("%1 (Pattern %2)").arg(source).arg(lc->liveLoadPattern());
        // One load reads "1 Load", while 0 and 2 read "0 Loads" and "2 Loads". Both notes end in a
        // space to separate them, and the trimming removes the last one.
        const int loads = lc->loads(false);
        rows.push_back(
            {lc,
             {empty ? QStringLiteral("Ø: %1").arg(lc->name()) : lc->name(), CaseIndexText(lc), sourceText,
              QStringLiteral("%1 Load%2").arg(loads).arg(loads == 1 ? QString() : QStringLiteral("s")),
              lc->ignoreFlag() ? QStringLiteral("No") : QStringLiteral("Yes"),
              QStringLiteral("%1%2")
                  .arg(lc->isDirectionalSource() ? QStringLiteral("Directional ") : QString(),
                       lc->isExcludedFromBuildingCode() ? QStringLiteral("Exclude from Bldg. Code ") : QString())
                  .trimmed()}});
    }
    return rows;
}

void CCasePage::selectionChanged()
{
    CCaseListPage::selectionChanged();
    const std::vector<CLoadCase*> cases = selectedCases();
    if (!cases.empty()) {
        // With three cases selected, 0 included clears the box, 3 check it, and 1 or 2 give the
        // third state. With nothing selected the box keeps its last state.
        const auto included =
            std::count_if(cases.begin(), cases.end(), [](const CLoadCase* lc) { return !lc->ignoreFlag(); });
        CheckDlgButton(IDC_INCLUDE,
                       included == 0                               ? BST_UNCHECKED
                           : std::size_t(included) == cases.size() ? BST_CHECKED
                                                                   : BST_INDETERMINATE);
    }
    EnableDlgItem(IDC_INCLUDE, includeBoxEnabled());
}

void CCasePage::create()
{
    // The dialog does not hand back the case it made, so the ids known before are kept and the new
    // case is found as the one whose id is not among them.
    std::set<std::uint32_t> before;
    for (int i = 1; i <= theProject.loadCases(lcService); ++i)
        before.insert(theProject.loadCase(lcService, i)->id());
    if (ServiceCaseDialog(this, edNew, nullptr) != 1)
        return;
    // The new case hides only while it is empty: a case that carries the structure's weight shows.
    bool hidden = false;
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        const auto* lc = static_cast<const CServiceCase*>(theProject.loadCase(lcService, i));
        if (!before.count(lc->id()))
            hidden = lc->isEmpty();
    }
    // The tests run from left to right, so the question is put only when the new case would really
    // be missing from the list.
    if (hidden && !LoadCaseManagerState::showEmpty()
        && LoadCaseManagerState::showEmptyQuestion().ask(
               QStringLiteral(
                   "Your new load case has no loads yet, so it will not be visible in the list.\n\nDo you wish to "
                   "show empty load cases?"),
               this)
            == IDYES) {
        // Box and flag are set together, because setting the box in code does not run the handler
        // that flips the flag.
        CheckDlgButton(IDC_SHOW_EMPTY, BST_CHECKED);
        LoadCaseManagerState::showEmpty() = true;
    }
    rebuild(true);
}

void CCasePage::modify()
{
    const std::vector<CLoadCase*> cases = selectedCases();
    if (cases.size() != 1)
        return;
    // Any result but 2 counts as a possible change and rebuilds the list.
    if (ServiceCaseDialog(this, edEdit, static_cast<CServiceCase*>(cases.front())) != 2)
        rebuild(true);
}

void CCasePage::includeClicked()
{
    const bool ignore = IsDlgButtonChecked(IDC_INCLUDE) != BST_CHECKED;
    if (IsDlgButtonChecked(IDC_INCLUDE) == BST_INDETERMINATE)
        CheckDlgButton(IDC_INCLUDE, BST_UNCHECKED);
    bool changed = false;
    {
        CGroupChange group(QStringLiteral("Modify Service Cases"));
        for (CLoadCase* lc : selectedCases()) {
            if (lc->ignoreFlag() == ignore)
                continue;
            // The change is made on a copy, and the controller applies it to the case. The copy
            // flags are static and thus shared by the whole program: they are cleared before the
            // one flag is set, and cleared again after the loop so that no later modification
            // inherits it.
            CServiceCase scratch(*static_cast<CServiceCase*>(lc));
            scratch.ignoreFlag(ignore);
            CData::resetCopyFlags();
            CData::setCopyFlag(CLoadCase::flagIgnore);
            // modify stands before the "||" so that it runs for each case; the other way round,
            // the first success would skip the rest.
            changed = DialogController().modify(lc, scratch, nullptr) || changed;
        }
        CData::resetCopyFlags();
    }
    if (changed)
        rebuild(true);
}

/*
 * Runs a tool bar with four drop-down lists (cases, reports, saved views, units) that follow the
 * active window and the project. OnWindowChange stores the window's filter in m_filter and then
 * fills, shows or hides lists by window type; a model change reported by the notifier leads to the
 * same method. Entries carry a number as item data, such as an id or a coded position, and the
 * handlers decode it when the user picks a row. A choice is then sent to the frame as a message or
 * carried out here. Create has to run first, because it places the lists in the bar and connects
 * their handlers.
 */
#include "shell/BVCommandBar.h"

#include "BVUser/ChangeNotifier.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/SavedViewManager.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/StyleManager.h"
#include "graphics/GraphicView.h"
#include "graphics/ViewCube.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/ImageComboBox.h"
#include "shell/MainFrame.h"
#include "shell/commands/ReportCommands.h"
#include "shell/commands/ViewCommands.h"
#include "toolkit/ToolBarBuilder.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

const char* const ReportTypeNames[2] = {"Check or Analysis Report", "Create Report..."};

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kEmptyCase = RGB(100, 64, 64);
constexpr COLORREF kProjectItem = RGB(72, 61, 139);
constexpr COLORREF kProgramItem = RGB(138, 54, 15);

// Shared by both bars: set while the unit list is put back on the style in force.
bool gUnitsReentry = false;

struct ListInfo
{
    UINT id;
    int averageChars;
    const char* tip;
};
const ListInfo kLists[4] = {
    {BVCommandBar::IDC_CASE_LIST, 37, "Select a Load-Case or Result-Case to display."},
    {BVCommandBar::IDC_REPORT_LIST, 19, "Select a report to view."},
    {BVCommandBar::IDC_SAVED_VIEW_LIST, 17, "Select or create Named Views"},
    {BVCommandBar::IDC_UNIT_LIST, 8, "Units"},
};

// With no main window the message is dropped and the caller is not told.
void sendToFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HWND frame = AfxGetMainWnd())
        sendMessage(frame, message, wParam, lParam);
}

} // namespace

BVCommandBar::BVCommandBar(CSavedViewManager& views, bool resultBar, QWidget* parent)
    : QToolBar(parent), m_views(views), m_resultBar(resultBar)
{
    setObjectName(resultBar ? QStringLiteral("ResultBar") : QStringLiteral("ModelBar"));
    setWindowTitle(objectName());
    m_caseList = new CImageComboBox(IDC_CASE_LIST, this);
    m_reportList = new CImageComboBox(IDC_REPORT_LIST, this);
    m_savedViewList = new CImageComboBox(IDC_SAVED_VIEW_LIST, this);
    m_unitList = new CImageComboBox(IDC_UNIT_LIST, this);
    // The frame's command bars follow every change of the model once the windows have: the window
    // the frame follows, and the saved views when results or views changed.
    connect(&changeNotifier(), &CChangeNotifier::afterModelChanged, this, [this](ETChangeCode code) {
        // Only a bar that the frame holds as its model or result bar reacts, and only while the
        // frame has a filter to follow.
        CMainFrame* frame = GetMainFrame();
        const bool own = frame && (frame->modelBar() == this || frame->resultBar() == this);
        CWindowFilter* filter = own ? frame->changeFollowedFilter() : nullptr;
        if (!filter)
            return;
        // Results decide both which views are offered and which cases are listed, so ccResults
        // takes both steps. A change of the saved views alone leaves the case list as it is.
        if (code == ccResults || code == ccSavedViews)
            fillSavedViews();
        if (code != ccSavedViews)
            OnModelChange(filter, code);
    });
}

BVCommandBar::~BVCommandBar() = default;

// Loads the bar's buttons, then puts each list in the place that its id holds in the loaded bar.
// The first list that finds no place ends the work with false, before any handler is connected or
// any list is filled.
bool BVCommandBar::Create(QWidget*, CCmdTarget* target, CCommandUpdater* updater, const QString& title)
{
    setWindowTitle(title);
    if (!CToolBarBuilder::load(this, Brevant10Module(), m_resultBar ? 173 : 172, target, updater))
        return false;

    // The lists are as wide as so many average characters of the bar's font, plus the list's
    // drop-down button.
    const int average = std::max(1, QFontMetrics(font()).averageCharWidth());
    QStyleOptionComboBox option;
    option.initFrom(m_caseList);
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, m_caseList);
    // An arrow narrower than 16 pixels counts as 16. With an average character of 7 and an arrow
    // of 20, the case list becomes 37 * 7 + 20 = 279 pixels wide and the unit list 8 * 7 + 20 =
    // 76.
    const int button = std::max(arrow.width(), 16);
    m_caseListWidth = 37 * average + button;
    m_reportListWidth = 19 * average + button;
    // The saved-view list's entries stand beside their images.
    m_savedViewListWidth = 17 * average + button + CImageComboBox::kImageSize + 5;
    m_unitListWidth = 8 * average + button;

    m_savedViewList->enableImages();
    for (const ListInfo& info : kLists) {
        CImageComboBox* combo = list(info.id);
        combo->setToolTip(QString::fromUtf8(info.tip));
        const int width = info.id == IDC_CASE_LIST ? m_caseListWidth
            : info.id == IDC_REPORT_LIST           ? m_reportListWidth
            : info.id == IDC_SAVED_VIEW_LIST       ? m_savedViewListWidth
                                                   : m_unitListWidth;
        combo->setFixedWidth(width);
        // The drop-down height is turned into a number of whole rows. The inner max keeps an item
        // height of 0 from causing a division by zero, and the outer one leaves at least one row.
        if (info.id == IDC_CASE_LIST || info.id == IDC_REPORT_LIST)
            combo->setMaxVisibleItems(std::max(1, kDroppedHeight / std::max(1, combo->itemHeight())));
        if (!CToolBarBuilder::placeControl(this, info.id, combo))
            return false;
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The fill
    // methods can therefore select rows without sending a choice to the frame.
    connect(m_caseList, &QComboBox::activated, this, [this] { OnCaseChosen(); });
    connect(m_reportList, &QComboBox::activated, this, [this] { OnReportChosen(); });
    connect(m_savedViewList, &QComboBox::activated, this, [this] { OnSavedViewChosen(); });
    connect(m_unitList, &QComboBox::activated, this, [this] { OnUnitsChosen(); });

    fillSavedViews();
    fillUnits(Units::currentStyle());
    return true;
}

CImageComboBox* BVCommandBar::list(UINT id) const
{
    switch (id) {
    case IDC_CASE_LIST:
        return m_caseList;
    case IDC_REPORT_LIST:
        return m_reportList;
    case IDC_SAVED_VIEW_LIST:
        return m_savedViewList;
    case IDC_UNIT_LIST:
        return m_unitList;
    default:
        return nullptr;
    }
}

// A widget placed in a QToolBar is shown and hidden through its action, not through the widget
// itself. An id without a place in the bar is ignored.
void BVCommandBar::showList(UINT id, bool shown)
{
    if (QAction* place = CToolBarBuilder::findAction(this, id))
        place->setVisible(shown);
}

bool BVCommandBar::isListShown(UINT id) const
{
    const QAction* place = CToolBarBuilder::findAction(const_cast<BVCommandBar*>(this), id);
    return place && place->isVisible();
}

// ---------------------------------------------------------------------------------------------
// Following the project and the active window

void BVCommandBar::detach()
{
    // The report list is left out on purpose of this loop: it keeps its entries and its
    // visibility.
    for (UINT id : {IDC_CASE_LIST, IDC_SAVED_VIEW_LIST, IDC_UNIT_LIST}) {
        list(id)->ResetContent();
        showList(id, false);
    }
    m_caseListShown = false;
    // Without a filter the handlers for cases and saved views return at once, until OnWindowChange
    // brings a new one.
    m_filter = nullptr;
}

// The case list is made visible here but not filled, because its entries depend on the window
// type. They come with the next OnWindowChange.
void BVCommandBar::showLists()
{
    for (UINT id : {IDC_CASE_LIST, IDC_SAVED_VIEW_LIST, IDC_UNIT_LIST})
        showList(id, true);
    m_caseListShown = true;
    fillSavedViews();
    fillUnits(Units::currentStyle());
    fillReports();
}

void BVCommandBar::OnWindowChange(CWindowFilter* filter)
{
    // Stored before the checks below, so a null filter or one of an unexpected type still replaces
    // the old one, while the lists keep their content.
    m_filter = filter;
    if (!filter)
        return;
    const int type = filter->windowType();
    if (type < 0 || type > wtMultiInfluenceGraph)
        return;

    if (type == wtReport) {
        // The report's filter stays known, but a report has no case and no view to save.
        m_caseList->ResetContent();
        showList(IDC_CASE_LIST, false);
        showList(IDC_SAVED_VIEW_LIST, false);
        m_caseListShown = false;
        // Returning here keeps the report list as showReport left it; the code at the end would
        // put its first entry back.
        return;
    }

    showList(IDC_CASE_LIST, true);
    m_caseList->setEnabled(true);
    m_caseListShown = true;
    if (type <= wtDesign) {
        // A window without a case shows the first service case. The frame's prototype of new
        // windows is left as the frame keeps it.
        CProgramFrame* frame = CProgramFrame::get();
        const bool prototype = frame && filter == &frame->modelFilter();
        // Service cases are numbered from 1, so the count is checked before the first is taken.
        // The case is set directly on the window's filter, which the fill methods below read.
        if (!filter->loadCase() && !prototype && theProject.loadCases(lcService) > 0)
            filter->setLoadCase(theProject.loadCase(lcService, 1));
        if (type == wtModel)
            fillLoadCases();
        else if (type == wtResults)
            fillResultCases();
        else
            fillDesignModes();
        showList(IDC_SAVED_VIEW_LIST, true);
    } else {
        // This hides the case list again unless the window is a member graph, undoing the showList
        // call above.
        fillResultCases();
        showList(IDC_SAVED_VIEW_LIST, false);
    }
    if (m_reportList->count() == 0)
        fillReports();
    // showReport may have put a report type or a hint into the first entry, so its usual text is
    // restored for other windows.
    m_reportList->setFirstItemText(QString::fromLatin1(ReportTypeNames[1]));
    m_reportList->setCurrentIndex(0);
}

// Runs the whole window change again, which refills the case list from the changed model. Saved
// views are refilled here for ccNewProjectViews only; the handler connected in the constructor
// does it for ccResults and ccSavedViews.
void BVCommandBar::OnModelChange(CWindowFilter* filter, ETChangeCode changeCode)
{
    OnWindowChange(filter);
    if (changeCode == ccNewProjectViews)
        fillSavedViews();
}

// ---------------------------------------------------------------------------------------------
// The case list

void BVCommandBar::fillLoadCases()
{
    if (!m_filter || m_filter->windowType() != wtModel)
        return;
    const CLoadCase* shown = m_filter->loadCase();
    // A window without a case has nothing to select, so the list is hidden instead of being
    // filled.
    if (!shown) {
        showList(IDC_CASE_LIST, false);
        m_caseListShown = false;
        return;
    }
    showList(IDC_CASE_LIST, true);
    const int before = std::max(0, m_caseList->currentIndex());
    m_caseList->ResetContent();
    int selected = -1;
    const int cases = theProject.loadCases(lcService);
    // Cases with loads first; the empty ones after them, marked.
    for (bool empties : {false, true})
        for (int i = 1; i <= cases; ++i) {
            // Both passes go over the same cases: of A, B (empty) and C the list shows A, C, "Ø:
            // B". A row is therefore not the case's number, and each entry carries the case's id
            // instead.
            CLoadCase* lc = theProject.loadCase(lcService, i);
            const auto* service = dynamic_cast<const CServiceCase*>(lc);
            const bool empty = service && service->isEmpty();
            if (!lc || empty != empties)
                continue;
            const int at = empties
                ? m_caseList->AddItem(QStringLiteral("Ø: %1").arg(lc->name()), lc->id(), -1, kWhite, kEmptyCase)
                : m_caseList->AddItem(lc->name(), lc->id());
            if (lc == shown)
                selected = at;
        }
    // When the window's case is not among the entries, the former row is kept as far as the list
    // reaches: row 5 in a list of 3 gives min(5, 2) = 2. An empty list gives -1, which selects
    // nothing.
    m_caseList->setCurrentIndex(selected >= 0 ? selected : std::min(before, m_caseList->count() - 1));
}

// Lists what can be shown in a fixed order: load cases kind by kind, then mode shapes, then
// envelopes. The row to select is noted while entries are added, and a later match replaces an
// earlier one, so a mode shape on display wins over its load case.
void BVCommandBar::fillResultCases()
{
    if (!m_filter)
        return;
    const int type = m_filter->windowType();
    if (type != wtResults && type != wtMemberGraph) {
        showList(IDC_CASE_LIST, false);
        m_caseListShown = false;
        return;
    }
    showList(IDC_CASE_LIST, true);
    m_caseList->ResetContent();
    const CLoadCase* shown = m_filter->loadCase();
    const CResultCase* shownResult = m_filter->resultCase();
    int selected = -1;
    for (ETLoadCase kind : {lcService, lcFactoredSource, lcFactored, lcResponse, lcSuper})
        for (int i = 1; i <= theProject.loadCases(kind, true); ++i) {
            CLoadCase* lc = theProject.loadCase(kind, i, true);
            if (!lc || !lc->areAnyResultsValid())
                continue;
            const int at = m_caseList->AddItem(lc->name(), lc->id());
            if (lc == shown)
                selected = at;
        }
    // The mode shapes found by the dynamic analysis, each under its own name.
    if (theProject.wantAutoModeShapes())
        for (int i = 1; i <= theProject.resultCases(false); ++i) {
            CResultCase* rc = theProject.resultCase(i, false);
            if (!rc || rc->type() != ercModeShape || !rc->owner())
                continue;
            // The data is the owner's id because caseOf looks up load cases. Mode shapes with the
            // same owner therefore carry the same id and lead to the same load case.
            const int at = m_caseList->AddItem(rc->name(), rc->owner()->id());
            if (rc == shownResult)
                selected = at;
        }
    // The envelope of the results, when the analysis took one.
    if (theProject.haveEnvelopeResults())
        for (int i = 1; i <= theProject.envelopeLoadCases(true); ++i) {
            CLoadCase* lc = theProject.envelopeLoadCase(i, true);
            const int at = m_caseList->AddItem(lc->name(), lc->id());
            if (lc == shown)
                selected = at;
        }
    m_caseListShown = true;
    // Without a result case in the window the first row is selected, even if a load case was
    // matched above. The first row also serves when nothing matched, and an empty list gets -1.
    if (!shownResult || selected < 0)
        selected = 0;
    m_caseList->setCurrentIndex(m_caseList->count() > 0 ? selected : -1);
}

// The item data is the mode, not the row: the second row stands for mode 2. Any mode other than 2
// selects the first row.
void BVCommandBar::fillDesignModes()
{
    m_caseList->ResetContent();
    m_caseList->AddItem(QString::fromLatin1(DesignModeNames[0]), 0, -1, RGB(240, 255, 240), RGB(0, 0, 128));
    m_caseList->AddItem(QString::fromLatin1(DesignModeNames[2]), 2, -1, RGB(245, 245, 245), kBlack);
    m_caseList->setCurrentIndex(theProject.designCriteria().designMode() == 2 ? 1 : 0);
}

// The case is looked up by id at the moment of use, so the list holds no pointers to cases.
CLoadCase* BVCommandBar::caseOf(int position) const
{
    return theProject.loadCaseById(m_caseList->itemData(position));
}

void BVCommandBar::OnCaseChosen()
{
    const int position = m_caseList->currentIndex();
    if (!m_filter || position < 0)
        return;
    // In a design window the item data is a design mode. This test has to come before caseOf,
    // which would take the mode for a case id.
    if (m_filter->windowType() == wtDesign) {
        setDesignMode(int(m_caseList->itemData(position)));
        return;
    }
    // A case that went away since the list was filled is not offered to the window.
    if (CLoadCase* lc = caseOf(position))
        sendToFrame(WM_SELECT_CASE, 0, reinterpret_cast<LPARAM>(lc));
}

void BVCommandBar::setDesignMode(int mode)
{
    CDesignCriteria criteria = theProject.designCriteria();
    const int before = criteria.designMode();
    // Choosing the mode already in force ends here, before the project is marked as changed.
    if (mode == before)
        return;
    criteria.setDesignMode(mode);
    theProject.designCriteria(criteria);
    theController.setProjectChanged();
    // Going from 2 to 0 or from 1 to 0 redoes the unity checks, and so does leaving mode 2 for any
    // other. Going from 0 to 2 leaves them as they are.
    if (mode == 0 || before == 2) {
        theController.invalidateUnityChecks();
        theController.doAllUnityChecks();
    }
}

void BVCommandBar::stepCase(int step)
{
    if (!m_filter || m_filter->windowType() == wtDesign)
        return;
    const int count = m_caseList->count();
    if (count == 0)
        return;
    // The step goes round at the ends: in a list of 5, +1 from row 4 gives 5 and then 0, and -1
    // from row 0 gives row 4. A larger step past an end also lands on the first or last row; no
    // remainder is carried over.
    int position = m_caseList->currentIndex() + step;
    if (position >= count)
        position = 0;
    else if (position < 0)
        position = count - 1;
    m_caseList->setCurrentIndex(position);
    // setCurrentIndex does not emit activated, so the new case has to be passed on by this call.
    OnCaseChosen();
}

// ---------------------------------------------------------------------------------------------
// The saved-view list

void BVCommandBar::fillSavedViews()
{
    m_savedViewList->ResetContent();
    m_savedViewList->AddItem(QStringLiteral("Quick Views..."), kQuickViews, 6, kWhite, kBlack);
    // Views of result windows only with results to show, of design windows only with a design
    // module as well.
    int groups = 1;
    // Design software alone does not add a group: without valid results groups stays 1, and only
    // views of window type 0 are listed.
    if (theController.hasValidResults(-1))
        groups = theController.designSoftwareIsPresent() ? 3 : 2;
    // All project views come before the program-wide ones, and each block is ordered by window
    // type. A view whose type lies outside 0 to groups - 1 is not listed.
    for (int kind : {int(svProject), int(svGlobal)})
        for (int type = 0; type < groups; ++type)
            for (int i = 1; i <= m_views.views(kind); ++i) {
                const CWindowFilter* view = m_views.view(kind, i);
                if (!view || view->windowType() != type)
                    continue;
                // A project view carries its position as data, a program-wide one kGlobalViewBase
                // plus its position. The image shifts as well: a view of type 1 gets image 1 in
                // the project block and 1 + 3 = 4 in the other.
                if (kind == svProject)
                    m_savedViewList->AddItem(view->name(), std::uint32_t(i), type, kWhite, kProjectItem);
                else
                    m_savedViewList->AddItem(view->name(), kGlobalViewBase + std::uint32_t(i), type + 3, kWhite,
                                             kProgramItem);
            }
    // The standard views after the named ones: a plan, the elevations and the isometric views in
    // one click.
    for (int i = 0; i < CViewCube::standardViews(); ++i)
        m_savedViewList->AddItem(CViewCube::standardViewName(i), kStandardViewBase + std::uint32_t(i), -1, kWhite,
                                 kBlack);
    m_savedViewList->AddItem(QStringLiteral("Save This View..."), kSaveThisView, 7, kWhite, kBlack);
    m_savedViewList->setCurrentIndex(0);
}

void BVCommandBar::OnSavedViewChosen()
{
    if (!m_filter)
        return;
    const std::uint32_t data = m_savedViewList->itemData(m_savedViewList->currentIndex());
    // Standard views are sorted out first, and the tests below tell the other entries apart by
    // range. This works only while kGlobalViewBase < kSaveThisView < kStandardViewBase, with
    // enough room between them for the positions.
    if (data >= kStandardViewBase) {
        CMainFrame* frame = GetMainFrame();
        if (CGraphicView* view = frame ? frame->windows().activeGraphicView() : nullptr)
            view->showStandardView(int(data - kStandardViewBase));
        m_savedViewList->setCurrentIndex(0);
        return;
    }
    // Data of kGlobalViewBase + 2 gives svGlobal and position 2, while a plain 2 gives svProject
    // and position 2.
    const bool global = data > kGlobalViewBase && data < kSaveThisView;
    const int kind = global ? svGlobal : svProject;
    const int position = int(global ? data - kGlobalViewBase : data);
    CMainFrame* frame = GetMainFrame();
    if (data == kSaveThisView) {
        // The number of views before and after the command shows whether one was added; if not,
        // the list is not filled again.
        const int before = m_views.views(svAll);
        if (CViewCommands* viewCommands = frame ? frame->commands<CViewCommands>() : nullptr)
            viewCommands->OnSaveView();
        if (m_views.views(svAll) != before)
            fillSavedViews();
    } else if (position >= 1 && position <= m_views.views(kind)) {
        // The position has just been checked against the views that exist now, since the list may
        // have been filled when there were more.
        CGraphicView* view = frame ? frame->windows().activeGraphicView() : nullptr;
        if (view) {
            // wParam tells the two kinds apart: 0 for a program-wide view, 1 for a project view.
            sendToFrame(WM_APPLY_SAVED_VIEW, global ? 0 : 1, reinterpret_cast<LPARAM>(m_views.view(kind, position)));
            // A program-wide style brings no camera along: the first one shows the whole model.
            // A project view keeps the zoom it was saved with.
            if (global && position == 1)
                view->zoomExtents(false);
        }
    }
    // The list works like a menu: it returns to its heading after a choice, even when no view
    // could be applied.
    m_savedViewList->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------------
// The report list

void BVCommandBar::fillReports()
{
    // Reports of the project carry their number as data, custom styles kStyleBase plus their
    // number. Missing ones are skipped, so a row can differ from the number, and OnReportChosen
    // has to go by the data.
    m_reportList->ResetContent();
    m_reportList->AddItem(QString::fromLatin1(ReportTypeNames[1]), 0);
    for (int i = 1; i <= theProject.savedReportCount(); ++i)
        if (const CData* report = theProject.savedReport(i))
            m_reportList->AddItem(report->name(), std::uint32_t(i), -1, kWhite, kProjectItem);
    const CStyleManager& styles = theStyleManager();
    for (int i = 1; i <= styles.customStyles(); ++i)
        if (const CReport* style = styles.customStyle(i))
            m_reportList->AddItem(style->name(), kStyleBase + std::uint32_t(i), -1, kWhite, kProgramItem);
    m_reportList->AddItem(QStringLiteral("New Custom Report..."), kNewCustomReport);
    m_reportList->setCurrentIndex(0);
}

void BVCommandBar::showReport(const CReport& report)
{
    m_reportName = report.name();
    // Has to come before the first entry's text is set below, because filling the list gives that
    // entry its usual text again.
    fillReports();
    const int type = report.reportType();
    if (type == 0 || type == 1) {
        m_reportList->setFirstItemText(QString::fromLatin1(ReportTypeNames[type]));
        m_reportList->setCurrentIndex(0);
        return;
    }
    // The search starts after the second entry and goes round.
    const int count = m_reportList->count();
    // With 6 entries the rows are tried in the order 2, 3, 4, 5, 0, 1. A name that stands on both
    // row 1 and row 4 is therefore found on row 4.
    for (int k = 0; k < count; ++k) {
        const int position = (2 + k) % count;
        if (m_reportList->itemText(position) == report.name()) {
            m_reportList->setCurrentIndex(position);
            return;
        }
    }
    // No entry has the report's name, so the first one is selected with a text that names no
    // report.
    m_reportList->setFirstItemText(QStringLiteral("Double-Click Report"));
    m_reportList->setCurrentIndex(0);
}

void BVCommandBar::OnReportChosen()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const int position = m_reportList->currentIndex();
    const std::uint32_t data = m_reportList->itemData(position);
    // The first row opens the wizard whatever text showReport has given it. kNewCustomReport is
    // sorted out here as well, so the lookup below does not take it for a report or style number.
    if (position <= 0 || data == kNewCustomReport) {
        if (CReportCommands* reports = frame->commands<CReportCommands>())
            reports->OnReportWizard();
        return;
    }
    // Data of kStyleBase + 3 means custom style 3, and a plain 3 means saved report 3. Saved data
    // that is not a CReport becomes null in the cast and is not opened.
    const CReport* report = data > kStyleBase ? theStyleManager().customStyle(int(data - kStyleBase))
                                              : dynamic_cast<const CReport*>(theProject.savedReport(int(data)));
    // A report or style that went away since the list was filled is not opened.
    if (report)
        frame->windows().openReportWindow(*report, false, 5);
}

// ---------------------------------------------------------------------------------------------
// The unit list

void BVCommandBar::fillUnits(int style)
{
    m_unitStyle = style;
    m_unitList->ResetContent();
    for (int i = 0; i < UnitStyleCount; ++i)
        m_unitList->AddItem(QString::fromLatin1(UnitStyleShortName[i]), std::uint32_t(i));
    // The styles are added in the order of their numbers, so row and style are the same number.
    // OnUnitsChosen compares the row with kEditUnits, so this entry must not stand before that
    // row, nor any style at or after it.
    m_unitList->AddItem(QStringLiteral("Edit Units..."), std::uint32_t(kEditUnits));
    // A negative style or one beyond the list leaves no row selected.
    m_unitList->setCurrentIndex(style >= 0 && style < m_unitList->count() ? style : -1);
}

void BVCommandBar::OnUnitsChosen()
{
    if (gUnitsReentry)
        return;
    const int position = m_unitList->currentIndex();
    if (position < 0)
        return;
    sendToFrame(WM_SELECT_UNITS, 0, LPARAM(m_unitList->itemData(position)));
    if (position >= kEditUnits) {
        // "Edit Units..." is an action, not a style: the list shows the style in force again.
        gUnitsReentry = true;
        // Read after the message has been sent, because handling it may have changed the style in
        // force.
        m_unitStyle = Units::currentStyle();
        m_unitList->setCurrentIndex(m_unitStyle);
        gUnitsReentry = false;
    }
}

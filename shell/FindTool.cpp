/*
 * Keeps a docked, tabbed list of report rows in step with the active window and the model, and
 * turns picks in the list into a selection in the model. A change of window or model either
 * rebuilds the tabs, which builds a new table and fills the list, or just refills the list.
 * fillList marks the rows whose objects are selected, with m_updating raised so that the marks do
 * not come back as picks. Picks change the model at once, but the main window is told in one
 * message when the pointer leaves the tool; a double click tells it immediately.
 */
#include "shell/FindTool.h"

#include "BVUser/ChangeNotifier.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DataKind.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/ReportApplicability.h"
#include "dialogs/framework/ReportDialogs.h"
#include "shell/FindListModel.h"
#include "shell/MainFrame.h"
#include "toolkit/DlgItems.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Stands for "no table", both in m_tableType and as the data of the "Nothing to Find!" tab.
constexpr int kNoTable = tbTableCount;

// The unit style and decimal places the tool last saw (the same for every tool of the program).
int gUnitStyle = -1;
// Starting at -1, which is no count of decimal places, makes the first filter taken count as a
// change.
int gDecimals = -1;

// The tables of the member table's find list: the member, its nodes, section and length.
constexpr int kMemberFields[] = {fdMember, fdNode1, fdNode2, fdSection, fdLength};

} // namespace

// The order of each list is the order of the tabs. Window types not named here get an empty list,
// which leads to the "Nothing to Find!" tab.
const std::vector<int>& CFindTool::tableTypes(int windowType)
{
    static const std::vector<int> model = {0, 7, 19, 58, 17, 51, 1, 8, 9, 10, 11, 12, 77, 20, 59, 75, 60, 76, 80};
    static const std::vector<int> results = {4, 13, 14, 15, 21, 22, 23, 24, 25, 68, 18, 52, 72, 73, 74, 80, 80, 80, 0};
    static const std::vector<int> design = {34, 55, 56, 65, 67, 78, 64, 63, 79, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80};
    static const std::vector<int> none;
    switch (windowType) {
    case wtModel:
        return model;
    case wtResults:
        return results;
    case wtDesign:
        return design;
    default:
        return none;
    }
}

CFindTool::CFindTool(QWidget* parent)
    : QDockWidget(parent), m_report(std::make_unique<CReport>(QStringLiteral("Find Tool")))
{
    setObjectName(QStringLiteral("FindTool"));
    // The frame's find tool follows every change of the model once the windows have: the window
    // the frame follows, which it takes first when that still shows a case of the project.
    connect(&changeNotifier(), &CChangeNotifier::afterModelChanged, this, [this](ETChangeCode code) {
        CMainFrame* frame = GetMainFrame();
        // A tool that is not the frame's own gets no filter here and ignores the notification, as
        // does this one while there is no main frame.
        CWindowFilter* filter = frame && frame->findTool() == this ? frame->changeFollowedFilter() : nullptr;
        if (!filter)
            return;
        // A load case the project no longer holds must not be followed. When the window is taken
        // first, OnModelChange then finds the filter unchanged and goes by the change code alone.
        if (filter != &frame->modelFilter() && theProject.isValid(filter->loadCase()))
            OnWindowChange(*filter);
        if (code != ccSavedViews)
            OnModelChange(*filter, code);
    });
}

CFindTool::~CFindTool() = default;

bool CFindTool::Create(QWidget*, const QString& title)
{
    setWindowTitle(title);
    auto* inside = new QWidget(this);
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    m_tabs = new QTabBar(inside);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(true);
    CDlgItems::setId(m_tabs, IDC_FIND_TABS);
    m_list = new QTableView(inside);
    CDlgItems::setId(m_list, IDC_FIND_LIST);
    // The list is the model's parent and deletes it.
    m_model = new CFindListModel(m_list);
    m_list->setModel(m_model);
    // Full-row selection, grid lines and tips for cut texts.
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->verticalHeader()->hide();
    // With one fixed height the view need not measure the rows, which matters for long tables.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    inside->setMinimumHeight(130);
    setWidget(inside);

    connect(m_tabs, &QTabBar::currentChanged, this, &CFindTool::onTabChanged);
    // setModel() gives the view a new selection model, so this connection has to come after it and
    // would be lost if another model were set.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CFindTool::onSelectionChanged);
    connect(m_list, &QTableView::doubleClicked, this, &CFindTool::onDoubleClicked);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &CFindTool::onColumnClicked);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { editColumns(); });
    // Mouse presses reach the viewport and key presses the list itself, so both are watched.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    reset();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Following the active window and the model

bool CFindTool::takeFilter(const CWindowFilter& filter)
{
    // The case is compared only where the window's rows depend on it: the load case in a model
    // view, the result case in a result view. For other windows a change of case alone does not
    // count.
    bool changed = filter.windowType() != m_filter.windowType();
    if (!changed && filter.windowType() == wtModel)
        changed = filter.loadCase() != m_filter.loadCase();
    if (!changed && filter.windowType() == wtResults)
        changed = filter.resultCase() != m_filter.resultCase();
    // Headings and cell texts depend on the units and decimal places, so a change of either counts
    // like a change of window.
    if (Units::currentStyle() != gUnitStyle || Units::decimalPlaces() != gDecimals) {
        changed = true;
        gUnitStyle = Units::currentStyle();
        gDecimals = Units::decimalPlaces();
    }
    // Stored even when nothing counted as changed, because other parts of the filter, such as the
    // toggleGroups flag, are read from it later.
    m_filter = filter;
    return changed;
}

// With force the tool is rebuilt even while hidden or when the filter is unchanged. Showing the
// tool after a discard relies on this: its table is gone, and an unchanged filter alone does not
// bring it back.
void CFindTool::OnWindowChange(const CWindowFilter& filter, bool force)
{
    if (!force && isHidden()) {
        discard();
        return;
    }
    const bool changed = takeFilter(filter);
    if (force || changed)
        rebuildTabs();
}

void CFindTool::OnModelChange(const CWindowFilter& filter, ETChangeCode changeCode)
{
    if (isHidden()) {
        discard();
        return;
    }
    const bool changed = takeFilter(filter);
    // Codes 5, 14, 16, 17 and 19 come from no sender of this program; they are kept for the
    // outside libraries that may send them.
    static constexpr ETChangeCode kRebuildCodes[] = {ccAdd,
                                                     ccRemove,
                                                     ETChangeCode(5),
                                                     ccProjectSaved,
                                                     ccProjectOpened,
                                                     ccSettings,
                                                     ccDesignGroups,
                                                     ccProjectSettings,
                                                     ETChangeCode(14),
                                                     ETChangeCode(16),
                                                     ETChangeCode(17),
                                                     ETChangeCode(19),
                                                     ccNewProjectViews};
    // The listed codes can change which tables are offered, so the tabs are made anew. Other codes
    // keep the tabs and only refresh the rows, except grids and saved views, which do nothing
    // here.
    if (changed
        || std::find(std::begin(kRebuildCodes), std::end(kRebuildCodes), changeCode) != std::end(kRebuildCodes)) {
        rebuildTabs();
    } else if (changeCode != ccGrids && changeCode != ccSavedViews) {
        ++m_refills;
        // The flush is what refreshes the rows: fillList creates them only when the table has
        // none.
        if (m_table)
            m_table->flush();
        fillList();
    }
}

void CFindTool::refreshSelection()
{
    if (isHidden()) {
        discard();
        return;
    }
    // The table is not flushed, so existing rows stay and just the marks are set again.
    ++m_selectionRefreshes;
    fillList();
}

void CFindTool::reset()
{
    if (!m_tabs)
        return;
    // Removing and adding tabs makes the tab bar report a new current tab; the flag keeps
    // onTabChanged from building a table for it.
    m_updating = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_tabs->addTab(QStringLiteral("Nothing to Find!"));
    m_tabs->setTabData(0, kNoTable);
    m_model->reset(nullptr, {});
    m_report->removeAllObjects();
    m_table = nullptr;
    m_tableType = kNoTable;
    m_updating = false;
}

void CFindTool::discard()
{
    // A hidden tool gets here with each notification, and only the first has anything to drop.
    // rebuildTable lowers the flag.
    if (m_discarded)
        return;
    m_discarded = true;
    m_updating = true;
    // The list's model and m_table merely point at a table the report owns, so the model lets go
    // of it before the report's objects are removed. The tabs and m_tableType stay, so the next
    // rebuild can return to the same table.
    m_model->reset(nullptr, {});
    m_report->removeAllObjects();
    m_table = nullptr;
    m_updating = false;
}

void CFindTool::hideEvent(QHideEvent* e)
{
    QDockWidget::hideEvent(e);
    // A hide event also comes when the main window is minimised. isHidden() is false then, and the
    // rows are kept.
    if (isHidden())
        discard();
}

bool CFindTool::showable() const
{
    // The comparison relies on the window types that have tables coming no later than wtDesign.
    return theController.isProjectOpen() && m_tabs && m_list && m_filter.windowType() <= wtDesign
        && m_tableType != kNoTable;
}

// ---------------------------------------------------------------------------------------------
// Tabs, table and list

void CFindTool::rebuildTabs()
{
    if (!m_tabs)
        return;
    ++m_rebuilds;
    m_updating = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // Null when the window has no load case or one of another kind; IsReportTableNeeded is then
    // asked without a case.
    const CServiceCase* serviceCase = dynamic_cast<const CServiceCase*>(m_filter.loadCase());
    int selected = -1;
    int first = kNoTable;
    if (theController.isProjectOpen())
        for (int type : tableTypes(m_filter.windowType())) {
            // A table with no columns to show (its rows are not built) is not offered.
            if (type == kNoTable || CReportTable::catalogueFields(type).empty()
                || !IsReportTableNeeded(type, serviceCase))
                continue;
            const int tab = m_tabs->addTab(TableName(type));
            m_tabs->setTabData(tab, type);
            if (first == kNoTable)
                first = type;
            // With no table chosen yet, the first one offered becomes the choice. An earlier
            // choice that is still offered keeps its tab selected.
            if (m_tableType == kNoTable)
                m_tableType = type;
            if (type == m_tableType)
                selected = tab;
        }
    // The earlier table is not offered for this window. Going from table 4 of a result view to a
    // model view, whose list has no 4, the tool takes the first table offered there. When none is
    // offered, m_tableType becomes kNoTable and rebuildTable resets the tool.
    if (selected < 0) {
        m_tableType = first;
        selected = 0;
    }
    if (m_tabs->count() == 0) {
        m_tabs->addTab(QStringLiteral("Nothing to Find!"));
        m_tabs->setTabData(0, kNoTable);
    }
    // Done with m_updating still raised, so the table is built once, by the call below, and not by
    // onTabChanged as well.
    m_tabs->setCurrentIndex(selected);
    m_updating = false;
    rebuildTable();
}

void CFindTool::rebuildTable()
{
    if (!showable()) {
        reset();
        return;
    }
    // Lowered so that the next time the tool is hidden, the table made here is dropped again.
    m_discarded = false;
    m_updating = true;
    m_model->reset(nullptr, {});
    m_updating = false;
    m_report->removeAllObjects();
    m_report->setWindowFilter(m_filter);
    // The rows of the case the window shows: its loads in a model view, the results of its result
    // case in a result view.
    m_report->setLoadCaseOption(0);
    m_report->flushCases();
    m_report->setResultCaseOption(rcoAll);
    m_report->flushResultCases();
    if (m_filter.windowType() == wtModel) {
        if (const auto* sc = dynamic_cast<const CServiceCase*>(m_filter.loadCase())) {
            m_report->setLoadCaseOption(1);
            m_report->addCase(*sc);
        }
    } else if (m_filter.windowType() == wtResults) {
        if (const CResultCase* rc = m_filter.resultCase()) {
            m_report->setResultCaseOption(rcoListed);
            m_report->addResultCase(*rc);
        }
    }
    auto table = std::make_unique<CReportTable>(m_tableType);
    table->memberOffsets(3);
    table->cableOffsets(3);
    // Columns the user chose for this table type come first, then the fixed list of the member
    // table. Other tables keep the columns they were constructed with.
    if (auto chosen = m_columns.find(m_tableType); chosen != m_columns.end()) {
        for (const CTableColumn& c : chosen->second)
            table->addColumn(c);
    } else if (m_tableType == tbMemberProperties) {
        for (int field : kMemberFields)
            table->addColumn(field);
    }
    // The report takes ownership; m_table stays valid only until the report's objects are removed.
    m_table = static_cast<CReportTable*>(m_report->addObject(std::move(table), -1));
    fillList();
}

void CFindTool::setHeadings()
{
    QStringList headings;
    const bool twoLines = m_table->headingLines() > 1;
    for (int c = 1; c <= m_table->columns(); ++c) {
        const QString line2 = m_table->heading(2, c);
        // A heading "Length" with the second line "in" becomes "Length (in)". A second line of
        // fewer than two characters is left out.
        headings << (twoLines && line2.size() >= 2 ? QStringLiteral("%1 (%2)").arg(m_table->heading(1, c), line2)
                                                   : m_table->heading(1, c));
    }
    m_model->reset(m_table, headings);
    QHeaderView* header = m_list->horizontalHeader();
    // Counted from 1, while the header counts from 0; a value below 1 means no sort column.
    const int sort = m_table->firstSortColumn();
    header->setSortIndicatorShown(sort >= 1);
    if (sort >= 1)
        header->setSortIndicator(sort - 1, m_table->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The columns share the list's width in the proportion of their widths; when that leaves a
    // column narrower than its heading and text, the columns keep their own widths and the list
    // scrolls.
    const QFontMetrics metrics(m_list->font());
    const int charWidth = std::max(1, metrics.averageCharWidth());
    // Column widths of 10, 20 and 30 characters at 7 pixels each need 420. A viewport of 505
    // leaves 500, so the columns are spread over it; one of 405 leaves 400, so they keep 70, 140
    // and 210 and the list scrolls.
    int natural = 0;
    for (int c = 1; c <= m_table->columns(); ++c)
        natural += m_table->column(c).width * charWidth;
    const int client = m_list->viewport()->width() - 5;
    if (client >= natural)
        m_table->SetColumnWidths(client);
    for (int c = 1; c <= m_table->columns(); ++c) {
        // After SetColumnWidths the table's widths are used as pixels, otherwise they are still in
        // characters.
        const int width = client >= natural ? m_table->column(c).width : m_table->column(c).width * charWidth;
        header->resizeSection(c - 1, std::max(width - 1, 8));
    }
}

void CFindTool::fillList()
{
    if (!showable() || !m_table)
        return;
    m_updating = true;
    // setHeadings resets the list's model, which clears the view's selection, so it has to come
    // before the marks are set.
    if (m_table->rows() == 0) {
        m_table->create(*m_report);
        setHeadings();
    }
    // The selection marks: runs of selected rows become one range each.
    QItemSelection marks;
    int runStart = -1;
    const int rows = m_table->rows();
    const int last = m_table->columns() - 1;
    // The extra turn past the last row closes a run that reaches the end of the table. With rows 3
    // to 5 selected, the run starts at 3 and is closed at r = 6, giving the model rows 2 to 4.
    for (int r = 1; r <= rows + 1; ++r) {
        const bool selected = r <= rows && m_table->isRowSelected(r);
        if (selected && runStart < 0)
            runStart = r;
        if (!selected && runStart > 0) {
            marks.select(m_model->index(runStart - 1, 0), m_model->index(r - 2, last));
            runStart = -1;
        }
    }
    // Replaces the old marks as a whole. Without m_updating raised, onSelectionChanged would take
    // this for the user's picks and change the model's selection.
    m_list->selectionModel()->select(marks, QItemSelectionModel::ClearAndSelect);
    if (!marks.isEmpty())
        m_list->scrollTo(marks.first().topLeft());
    m_updating = false;
}

void CFindTool::onTabChanged(int index)
{
    // m_updating shuts out tab changes made by the tool itself, m_busy a further change that
    // arrives while a table is being built.
    if (m_busy || m_updating || index < 0)
        return;
    m_busy = true;
    const CWaitCursor wait;
    m_tableType = m_tabs->tabData(index).toInt();
    rebuildTable();
    m_busy = false;
}

void CFindTool::onColumnClicked(int column)
{
    if (!m_table || m_updating)
        return;
    const CWaitCursor wait;
    m_table->setFirstSortColumn(column + 1);
    // The rows were made in the old order; flushing lets fillList create them in the new one.
    m_table->flush();
    fillList();
}

bool CFindTool::editColumns()
{
    if (!m_table || !showable())
        return false;
    if (TableEditDialog(window(), *m_report, *m_table, true) != IDOK)
        return false;
    std::vector<CTableColumn> columns;
    for (int c = 1; c <= m_table->columns(); ++c)
        columns.push_back(m_table->column(c));
    // Kept for each table type, so rebuildTable gives the same columns to the next table of this
    // type after a change of tab or window.
    m_columns[m_tableType] = columns;
    m_table->flush();
    fillList();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Selecting

bool CFindTool::ctrlHeld() const
{
    // Ctrl counts when it was down at the last press in the list or is down now, so letting go of
    // it early does not turn a Ctrl pick into a plain one.
    return (m_modifiers | QApplication::keyboardModifiers()) & Qt::ControlModifier;
}

bool CFindTool::eventFilter(QObject* watched, QEvent* e)
{
    // Only notes the modifiers and lets the event pass. The filter runs before the list handles
    // the event, so they are up to date when the selection change arrives.
    if ((watched == m_list->viewport() || watched == m_list)
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
            || e->type() == QEvent::KeyPress))
        m_modifiers = static_cast<QInputEvent*>(e)->modifiers();
    return QDockWidget::eventFilter(watched, e);
}

bool CFindTool::event(QEvent* e)
{
    if (e->type() == QEvent::Leave)
        endBatch();
    return QDockWidget::event(e);
}

void CFindTool::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_updating || !m_table || m_table->rows() == 0)
        return;
    // The objects of the rows picked, and of the rows unpicked with Ctrl held; rows whose objects
    // the model no longer holds select nothing.
    const bool ctrl = ctrlHeld();
    // Objects are gathered before any is selected, so the table is read while the model is still
    // as it was.
    std::vector<CData*> picked, unpicked;
    // A selected row brings one index for each column; taking column 0 alone counts its object
    // once.
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0)
            if (CData* o = m_table->rowObject(index.row() + 1))
                picked.push_back(o);
    if (ctrl)
        for (const QModelIndex& index : deselected.indexes())
            if (index.column() == 0)
                if (CData* o = m_table->rowObject(index.row() + 1))
                    unpicked.push_back(o);
    if (!picked.empty() || !unpicked.empty()) {
        if (!ctrl)
            theModel.unSelectEverything();
        m_selecting = true;
        // Unselecting comes first, so an object with both an unpicked and a picked row ends up
        // selected.
        for (CData* o : unpicked)
            o->unSelect();
        for (CData* o : picked)
            o->select();
        m_selectionChanged = true;
    }
    // Comes after the plain selection, because the toggling of connection groups tests whether the
    // object is selected now.
    if (m_filter.windowType() == wtDesign)
        toggleDesignGroups(selected, deselected, ctrl);
}

void CFindTool::toggleDesignGroups(const QItemSelection& selected, const QItemSelection& deselected, bool ctrl)
{
    // In a design view every changed row, picked or unpicked, toggles the group that holds its
    // object: a member's design group or a plate's design mesh, and with the filter's "toggle
    // group" switch and Ctrl held the group's other members or plates too. A picked connection
    // group toggles its connections unless that switch is on.
    const bool toggleGroups = m_filter.flag(CWindowFilter::toggleGroups);
    std::vector<int> rows;
    for (const QItemSelection* changed : {&selected, &deselected})
        for (const QModelIndex& index : changed->indexes())
            if (index.column() == 0)
                rows.push_back(index.row() + 1);
    for (int row : rows) {
        CData* object = m_table->rowObject(row);
        if (!object)
            continue;
        const ETDataKind kind = KindOf(*object);
        if (m_tableType == tbDesignGroups) {
            if (kind == dkMember || kind == dkDesignGroup) { // a design group is a member too
                auto* member = static_cast<CMember*>(object);
                // A member in no design group gives null and is passed over.
                if (CDesignGroup* group = theGroupManager.groupOf(member)) {
                    group->toggleSelect();
                    if (toggleGroups && ctrl)
                        group->toggleSelectMembers(member);
                    // Both flags are needed for endBatch to report the change to the main window.
                    m_selecting = m_selectionChanged = true;
                }
            } else if (kind == dkPlate) {
                auto* plate = static_cast<CPlanar*>(object);
                if (CDesignMesh* mesh = theMeshManager.mesh(theMeshManager.isPlateMeshed(plate), false)) {
                    mesh->toggleSelect();
                    if (toggleGroups && ctrl)
                        mesh->toggleSelectPlates(plate);
                    m_selecting = m_selectionChanged = true;
                }
            }
        } else if (m_tableType == tbConnectionGroups && !toggleGroups && object->isSelected()
                   && kind == dkConnectionGroup) {
            // With Ctrl held, an unpicked group has just been unselected by onSelectionChanged and
            // fails the isSelected() test, so its connections are left alone.
            static_cast<CConnectionGroup*>(object)->toggleSelectConnections();
            m_selecting = m_selectionChanged = true;
        }
    }
}

void CFindTool::endBatch()
{
    // However many picks were made since the last report, one message goes out, and none when
    // nothing was picked. The 0 sets it apart from the 1 that a double click sends.
    if (m_selecting && m_selectionChanged)
        sendMessage(AfxGetMainWnd(), WM_FIND_SELECTION_CHANGED, 0, LPARAM(this));
    m_selecting = false;
    m_selectionChanged = false;
    // Forgotten here so that a Ctrl press from this visit does not affect the next one.
    m_modifiers = Qt::NoModifier;
}

void CFindTool::onDoubleClicked(const QModelIndex& index)
{
    if (!m_table || m_table->rows() == 0 || !index.isValid())
        return;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // The topmost selected row wins over the one clicked: with model rows 4 and 9 selected, a
    // double click on 9 goes to the object of row 4. The clicked row serves when no row is
    // selected.
    const int row = rows.isEmpty() ? index.row() : std::min_element(rows.begin(), rows.end())->row();
    CData* object = m_table->rowObject(row + 1);
    if (!object)
        return;
    // Leaves this one object as the whole selection before the main window is told.
    theModel.unSelectEverything();
    object->select();
    // The selection is reported here, with the zoom; the mouse leaving adds nothing.
    m_selecting = false;
    m_selectionChanged = false;
    sendMessage(AfxGetMainWnd(), WM_FIND_SELECTION_CHANGED, 1, LPARAM(this));
}

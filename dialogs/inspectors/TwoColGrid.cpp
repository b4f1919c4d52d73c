/*
 * Shows the rows of a CInspector as a grid with labels on the left and values on the right, and
 * passes the user's edits back to it. FillGrid asks the inspector for each shown row and stores
 * the row number as the property of both cells; the edit, list, unit and help methods use that
 * property to find the row again. After an edit the grid is refilled from the inspector, so the
 * cells hold no state of their own that must be kept in step. The grid owns its inspector, and
 * most methods return early when there is none.
 */
#include "dialogs/inspectors/TwoColGrid.h"

#include "QMTCore/HelpString.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/inspectors/Inspector.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWhatsThis>

const char* const CTwoColGrid::NothingSelected = " Nothing selected ";
const char* const CTwoColGrid::InvalidEntry = "Invalid entry...please try again.";

namespace {

// Images of the bitmap, by index.
constexpr int kImageDropArrow = 3;
constexpr int kImagePlus = 4;
constexpr int kImageMinus = 5;
constexpr int kImageEllipsis = 6;
// The strip is cut into this many tiles, so an image index has to stay below it.
constexpr int kBitmapImages = 20;

} // namespace

CTwoColGrid::CTwoColGrid(const QColor& background, QWidget* parent) : CGridCtrl(25, 2, 1, 1, parent)
{
    // An invalid colour leaves the base grid's background in place.
    if (background.isValid())
        SetBkColor(background);
    // Without tracking, Qt sends move events only while a button is held, and the help pane would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

CTwoColGrid::~CTwoColGrid() = default;

QVector<QPixmap> CTwoColGrid::CellImages()
{
    static const QVector<QPixmap> images = [] {
        QVector<QPixmap> list;
        const QPixmap strip(QStringLiteral(":/BVDialog/bitmap7002.xpm"));
        // Tile i starts at x = i * imageSize. If the strip cannot be loaded, the list still gets
        // its full number of entries, all null pixmaps, so the indexes remain valid.
        for (int i = 0; i < kBitmapImages; ++i)
            list.push_back(strip.isNull() ? QPixmap() : strip.copy(i * imageSize, 0, imageSize, imageSize));
        return list;
    }();
    return images;
}

void CTwoColGrid::SetInspector(CInspector* inspector)
{
    // Resetting the owning pointer to the object it already holds could delete the inspector still
    // in use. A different one replaces and releases the old; the cells stay as they are until
    // FillGrid is called.
    if (m_inspector.get() == inspector)
        return;
    m_inspector.reset(inspector);
    m_hover = {};
}

void CTwoColGrid::Reset()
{
    // Drops the inspector as well as the cells, leaving an empty grid with a fixed header row and
    // column and the "nothing selected" text in the header.
    DeleteAllItems();
    m_inspector.reset();
    m_hover = {};
    SetRowCount(10);
    SetFixedRowCount(1);
    SetColumnCount(2);
    SetFixedColumnCount(1);
    SetItemText(0, 1, QString::fromLatin1(NothingSelected));
    ExpandColumnsToFit();
    halveColumns();
    viewport()->update();
}

// Does nothing here. It is called after the inspector has taken an edit and before the grid is
// refilled.
void CTwoColGrid::OnEditChange()
{
}

void CTwoColGrid::FillGrid(int firstLine)
{
    // The cast turns a negative line into a huge number, so one comparison refuses both negative
    // lines and those above 200.
    if (unsigned(firstLine) > 200u)
        return;
    if (firstLine == 0)
        DeleteAllItems();
    if (!m_inspector) {
        Reset();
        return;
    }
    if (!m_imagesGiven) {
        SetImageList(CellImages());
        m_imagesGiven = true;
    }
    const int total = m_inspector->RowCount(false);
    const int shown = m_inspector->RowCount(true);
    if (total <= 0)
        return;
    if (firstLine == 0) {
        EnableSelection(false);
        SetRowCount(shown);
        SetColumnCount(2);
        SetFixedRowCount(0);
        SetFixedColumnCount(0);
        ExpandColumnsToFit();
        halveColumns();
    }
    int line = firstLine;
    for (int row = 1; row <= total; ++row) {
        if (!m_inspector->IsRowShown(row))
            continue;
        const QString label = m_inspector->RowLabel(row);
        const ETCellType type = m_inspector->CellType(row);
        int image = -1;
        switch (type) {
        case ctDropList:
            image = kImageDropArrow;
            break;
        case ctCheck:
        case ctTriState:
            // The check state serves directly as the image index, so the first images of the strip
            // must stay in the order of the states.
            image = m_inspector->CheckState(row);
            break;
        case ctSection:
            image = m_inspector->CheckState(row) > 0 ? kImagePlus : kImageMinus;
            break;
        case ctEllipsis:
            image = kImageEllipsis;
            break;
        default:
            break;
        }
        const QString value = m_inspector->RowValue(row);
        FillLine(line, row, type, label, value, image);
    }
}

void CTwoColGrid::FillLine(int& line, int row, ETCellType type, const QString& label, const QString& value, int image)
{
    SetItemText(line, 0, label);
    SetItemText(line, 1, value);
    // The row number on both cells is the only way back from a grid line to its inspector row.
    SetItemProperty(line, 0, row);
    SetItemProperty(line, 1, row);
    // Clears both images first, since only one column gets an image: the label column for a
    // section, the value column for other rows.
    SetItemImage(line, 0, -1);
    SetItemImage(line, 1, -1);
    if (type == ctSection) {
        SetItemType(line, 0, ctSection);
        SetItemType(line, 1, ctSection);
        if (image >= 0)
            SetItemImage(line, 0, image);
    } else if (type == ctHeading) {
        SetItemType(line, 0, ctHeading);
        SetItemType(line, 1, ctHeading);
    } else {
        SetItemType(line, 0, ctReadOnly);
        SetItemType(line, 1, type);
        if (image >= 0)
            SetItemImage(line, 1, image);
    }
    ++line;
}

void CTwoColGrid::RefillInPlace()
{
    // The position is read before the refill empties the grid. updateGeometries must run before it
    // is set again, because a scroll bar clamps its value to the current range.
    const int scrolled = verticalScrollBar()->value();
    FillGrid(0);
    updateGeometries();
    verticalScrollBar()->setValue(scrolled);
}

int CTwoColGrid::propertyOf(const CGridCell& cell) const
{
    CGridItem item{cell.row, cell.col};
    return GetItem(item) ? item.property : -1;
}

// Hands a finished edit to the inspector according to the cell type, and returns true only if the
// inspector took it.
bool CTwoColGrid::EndEdit(const CGridCell& cell, QString& error)
{
    error.clear();
    if (!m_inspector)
        return false;
    CGridItem item{cell.row, cell.col};
    if (!GetItem(item))
        return false;
    const int row = item.property;
    bool taken = false;
    switch (item.type) {
    case ctCheck:
    case ctSection:
        taken = m_inspector->SetCheck(row, m_inspector->CheckState(row) == 1 ? 0 : 1);
        if (item.type == ctSection)
            taken = false; // a section click never changes the model
        break;
    case ctTriState: {
        const int state = m_inspector->CheckState(row);
        // Clicks cycle through 0, 1, 2 and back to 0.
        taken = m_inspector->SetCheck(row, state == 0 ? 1 : state == 1 ? 2 : 0);
        break;
    }
    case ctText:
        taken = m_inspector->SetText(row, GetItemText(cell.row, cell.col), error);
        if (!taken)
            BVHelpPane.showTempTip(error.isEmpty() ? QString::fromLatin1(InvalidEntry) : error, true);
        break;
    default:
        RefillInPlace();
        return false;
    }
    if (taken)
        OnEditChange();
    // Refills after a refusal too, so that rejected text gives way to the inspector's value.
    RefillInPlace();
    return taken;
}

int CTwoColGrid::FillDropList(const CGridCell& cell, QStringList& list)
{
    list.clear();
    if (!m_inspector)
        return -1;
    const int row = propertyOf(cell);
    if (m_inspector->CellType(row) != ctDropList)
        return -1;
    const int n = m_inspector->DropCount(row);
    for (int i = 1; i <= n; ++i)
        list << m_inspector->DropItem(row, i);
    // The inspector counts entries from 1 and the list from 0. A current entry of 0, as for a
    // spring direction that is not offered, becomes -1.
    return m_inspector->DropCurrent(row) - 1;
}

bool CTwoColGrid::ListSelect(const CGridCell& cell, int index)
{
    if (!m_inspector)
        return false;
    bool taken = false;
    // A negative index means nothing was picked; the grid is still refilled.
    if (index >= 0) {
        taken = m_inspector->SelectDropItem(propertyOf(cell), index + 1);
        if (taken)
            OnEditChange();
    }
    RefillInPlace();
    return taken;
}

void CTwoColGrid::OnEllipsisButtonPressed(const CGridCell& cell)
{
    if (!m_inspector)
        return;
    // Only a result of 1 counts as a change; after any other the grid is left alone.
    if (m_inspector->EllipsisPressed(propertyOf(cell)) == 1) {
        OnEditChange();
        RefillInPlace();
    }
}

int CTwoColGrid::CellUnit(const CGridCell& cell)
{
    return m_inspector ? m_inspector->RowUnit(propertyOf(cell)) : -1;
}

void CTwoColGrid::mouseMoveEvent(QMouseEvent* event)
{
    CGridCtrl::mouseMoveEvent(event);
    OnMouseMove(event->position().toPoint());
}

void CTwoColGrid::OnMouseMove(const QPoint& point)
{
    const CGridCell cell = GetCellFromPt(point);
    if (!IsValid(cell))
        return;
    // Moves within one cell stop here, so the help pane is not rewritten for every pixel.
    if (cell.row == m_hover.row && cell.col == m_hover.col)
        return;
    m_hover = cell;
    const int row = propertyOf(cell);
    if (row < 1 || !m_inspector)
        return;
    // Labels, section names and computed texts (database paths) go to the pane as plain text.
    if (m_inspector->CellType(row) == ctSection) {
        BVHelpPane.setUIAreaAndText(
            uiProjectManager,
            QStringLiteral("Click to expand or collapse the %1 section.").arg(m_inspector->RowLabel(row)));
        return;
    }
    unsigned id = m_inspector->HelpId(row);
    if (id == 0)
        id = unsigned(m_defaultRowHelpId);
    const QString global = globalHelpString();
    // The global string is shown once and then cleared; until it is set again, the same row falls
    // through to the help for its id.
    if (id == GLOBAL_HELP_STRING_ID && !global.isEmpty()) {
        BVHelpPane.setUIAreaAndText(uiProjectManager, global);
        setGlobalHelpString(QString());
        return;
    }
    BVHelpPane.setUIAreaAndText(uiProjectManager, id);
}

void CTwoColGrid::resizeEvent(QResizeEvent* event)
{
    CGridCtrl::resizeEvent(event);
    halveColumns();
}

void CTwoColGrid::halveColumns()
{
    // Integer division can leave a pixel over: a width of 301 gives two columns of 150.
    const int half = viewport()->width() / 2;
    SetColumnWidth(0, half);
    SetColumnWidth(1, half);
}

bool CTwoColGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    // Accepting the query tells Qt that this widget has What's This help.
    case QEvent::QueryWhatsThis:
        event->accept();
        return true;
    case QEvent::WhatsThis: {
        const QPoint p = static_cast<QHelpEvent*>(event)->pos();
        // OnHelpHitTest expects the point packed into one value, x in the low 16 bits and y in the
        // next 16, and unpacks it the same way.
        OnHelpHitTest(0, MAKELPARAM(UINT(p.x()), UINT(p.y())));
        QWhatsThis::leaveWhatsThisMode();
        event->accept();
        return true;
    }
    default:
        return CGridCtrl::viewportEvent(event);
    }
}

LRESULT CTwoColGrid::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    const QPoint point(int(lParam & 0xFFFF), int((lParam >> 16) & 0xFFFF));
    int id = m_defaultRowHelpId;
    const CGridCell cell = GetCellFromPt(point);
    if (IsValid(cell) && m_inspector) {
        const int property = propertyOf(cell);
        if (property != -1)
            id = int(m_inspector->HelpId(property));
    }
    const QPoint cursor = QCursor::pos();
    POINT at;
    at.x = cursor.x();
    at.y = cursor.y();
    UseDialogResources();
    ContextHelp(id, &at);
    return 0;
}

bool CTwoColGrid::DestroyWindow()
{
    // The inspector goes at once, but the widget only when the event loop handles deleteLater.
    // Events arriving in between find m_inspector empty, which the handlers check for.
    m_inspector.reset();
    hide();
    deleteLater();
    return true;
}

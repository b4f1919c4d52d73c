/*
 * Supplies the shared behaviour of the result graph windows: command routing, painting, printing
 * and the context menu. The filter held by the view drives all of it, and derived graphs turn it
 * into curves by overriding FillGraph. Model changes arrive through a callback set up in the
 * constructor and go to the virtual OnModelMessage. The main window is told of filter changes,
 * outdated results and finished reports by messages that carry plain pointers. Printing from the
 * dialog, the direct command and the preview all ends in PrintTo.
 */
#include "results/GraphView.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "dialogs/framework/BVHelpPane.h"
#include "results/ProgramFrame.h"
#include "toolkit/CmdUI.h"
#include "toolkit/HelpContext.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT kPrintDirect = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
// MemberView.cpp maps its report handler under the same number, so the two must stay equal for the
// menu item to reach it.
constexpr UINT kReportSelected = 38579;
} // namespace

CGraphView::CGraphView(int windowType, QWidget* parent) : CNodeGraph(parent), m_filter(windowType)
{
    // Without tracking, Qt sends move events only while a button is down, and the help pane would
    // not follow a plain hover.
    setMouseTracking(true);
    m_popupMenu = new QMenu(this);
    mapCommand(ID_GRAPH_CUSTOMIZE, [this] { customizeGraph(); });
    mapCommand(ID_GRAPH_ZOOM_OUT, [this] { ZoomOut(); });
    mapUpdateCommandUI(ID_GRAPH_ZOOM_OUT, [this](CCmdUI* ui) { ui->Enable(isZoomedIn()); });
    mapCommand(ID_FILE_PRINT, [this] { OnGraphPrint(); });
    mapCommand(kPrintDirect, [this] { OnGraphPrintDirect(); });
    mapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnGraphPrintPreview(); });
    // The first callback lets the derived graph react before the repaint is queued; the second,
    // for the selection, only repaints.
    FollowProjectChanges(
        *this, *this,
        [this](ETChangeCode code, LPARAM value) {
            OnModelMessage(code, value);
            update();
        },
        [this](int, QObject*) { update(); });
}

CGraphView::~CGraphView() = default;

void CGraphView::mouseMoveEvent(QMouseEvent* event)
{
    BVHelpPane.updateActiveWindow(m_filter.windowType());
    CNodeGraph::mouseMoveEvent(event);
}

void CGraphView::mousePressEvent(QMouseEvent* event)
{
    // The right button is used up here, so the chart's own press handling does not see it.
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(0, event->position().toPoint());
        event->accept();
        return;
    }
    CNodeGraph::mousePressEvent(event);
}

void CGraphView::paintEvent(QPaintEvent* event)
{
    CNodeGraph::paintEvent(event);
    const QString text = emptyGraphText();
    // A graph that has panels draws itself, so the text appears only while there are none.
    if (text.isEmpty() || panelCount() > 0)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the font's ascent is added to put the top of the text about
    // 10 pixels below the edge.
    painter.drawText(QPoint(10, 10 + fontMetrics().ascent()), text);
}

void CGraphView::refresh()
{
    FillGraph(nullptr, 0, 0);
    update();
}

void CGraphView::setLoadCase(CLoadCase* lc)
{
    m_filter.setLoadCase(lc);
    // A null case leaves the filter's result case as setLoadCase of the filter left it, since
    // there is no case to take one from.
    if (lc)
        m_filter.setResultCase(lc->firstShownResultCase());
    FillGraph(nullptr, 0, 0);
    update();
}

void CGraphView::updateSelection()
{
    update();
}

bool CGraphView::customizeGraph()
{
    return DoCustomizeDialog();
}

void CGraphView::OnModelMessage(int, LPARAM)
{
}

void CGraphView::markOutOfDate()
{
    m_outOfDate = true;
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_GRAPH_NOTIFY, 0, reinterpret_cast<LPARAM>(this));
}

void CGraphView::reportSelected(const QString& name)
{
    if (m_outOfDate || hidesReportItem())
        return;
    // The report lives on this stack frame, so the main window may use the pointer only until
    // sendMessage returns.
    CReport report(name);
    AddResultsToReport(&report);
    report.create();
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_SHOW_QUICK_REPORT, 0, reinterpret_cast<LPARAM>(&report));
}

void CGraphView::OnActivateView()
{
    BVHelpPane.forceActiveWindow(m_filter.windowType());
    // The call is virtual, so a member graph also applies its default style here if it has none
    // yet.
    OnFilterChanged();
}

void CGraphView::OnDeactivated()
{
    SaveDefaults();
}

LRESULT CGraphView::OnFilterChanged()
{
    if (HWND main = AfxGetMainWnd())
        return sendMessage(main, WM_VIEW_ACTIVE, 0, reinterpret_cast<LPARAM>(&m_filter));
    return 0;
}

UINT CGraphView::OnHelpHitTest() const
{
    gLastHelpId = DWORD(CBVHelpPane::WindowHelpID(m_filter.windowType()));
    return gLastHelpId;
}

QString CGraphView::ReportMenuText()
{
    return {};
}

void CGraphView::AddResultsToReport(CReport*)
{
}

// ---------------------------------------------------------------------------------------------
// Printing

bool CGraphView::PrintTo(QPrinter& printer, bool)
{
    if (!m_filter.resultCase())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    drawPrintPicture(painter, printer);
    painter.end();
    return true;
}

void CGraphView::drawPrintPicture(QPainter& painter, QPrinter& printer)
{
    // The dots per inch serve as the one-inch margin. At 600 dots per inch, a printable area of
    // 4800 by 6600 gives a target at 600, 600 that is 3600 wide and 5400 high.
    const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target(dpiX, dpiY, page.width() - 2 * dpiX, page.height() - 2 * dpiY);
    // A page of two inches or less in either direction leaves no room between the margins, and
    // nothing is drawn.
    if (target.width() > 0 && target.height() > 0)
        DrawPicture(painter, target, dpiX, dpiY);
}

void CGraphView::OnGraphPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // The chart takes one page, so both the printer's range and the dialog's limits are fixed at
    // page 1.
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return;
    PrintTo(printer, false);
}

void CGraphView::OnGraphPrintDirect()
{
    QPrinter printer(QPrinter::HighResolution);
    PrintTo(printer, false);
}

void CGraphView::OnGraphPrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // The preview asks for its pages through this signal, possibly more than once, so the
    // connection has to exist before the dialog runs. Each request draws the chart afresh.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p, true); });
    AfxRunModal(dialog);
}

// ---------------------------------------------------------------------------------------------
// Context menu

void CGraphView::runCommand(UINT id)
{
    // Without a main window the cast of the null pointer gives null, and the command goes to the
    // view's own map.
    if (auto* frame = dynamic_cast<CCmdTarget*>(CProgramFrame::get()))
        frame->OnCommand(MAKEWPARAM(id, 0), 0);
    else
        OnCommand(MAKEWPARAM(id, 0), 0);
}

void CGraphView::buildContextMenu()
{
    // The menu and the item list are emptied together so that the list keeps matching the menu.
    m_popupMenu->clear();
    m_menuItems.clear();
    if (!CProgramFrame::get() && !property("menuWithoutFrame").toBool())
        return;
    auto add = [&](int id, const QString& text) {
        m_menuItems.push_back({id, text});
        if (id == 0) {
            m_popupMenu->addSeparator();
            return;
        }
        QAction* action = m_popupMenu->addAction(text);
        // The id is captured by value because the action fires after this function has returned.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(UINT(id)); });
    };
    const int type = m_filter.windowType();
    AppendWindowHelpItem([&](UINT id, const QString& text) { add(int(id), text); }, type);
    add(ID_FILE_PRINT_PREVIEW, QStringLiteral("P&rint Preview"));
    add(ID_FILE_PRINT, QStringLiteral("&Print..."));
    add(0, {});
    // The same condition enables the zoom command in the constructor.
    if (isZoomedIn()) {
        add(ID_GRAPH_ZOOM_OUT, QStringLiteral("&Zoom out"));
        add(0, {});
    }
    add(ID_GRAPH_CUSTOMIZE, QStringLiteral("&Customize This..."));
    if (!hidesReportItem()) {
        add(0, {});
        add(kReportSelected, ReportMenuText());
    }
}

void CGraphView::ShowContextMenu(UINT, QPoint point)
{
    buildContextMenu();
    // popup returns at once, and the chosen command runs later from its action. With the property
    // set, the items are built and can be read without a menu on screen.
    if (!m_menuItems.isEmpty() && !property("noMenuPopup").toBool())
        m_popupMenu->popup(mapToGlobal(point));
}

/*
 * Puts short texts into one small text window and swaps them by timer or on request. An area
 * change, a timer tick or a temporary message picks a background colour and a title and text, and
 * hands them to setPlainText, which builds the HTML with layout and loads it. That function
 * expects markup, so callers' texts pass through literal and tips through HelpPaneMarkup first.
 * m_area is the shared state: nextTip and OnTimer read it, so it has to be set before a tip is
 * drawn. Create comes first, and the guarded pointers turn null when the parent deletes the
 * window.
 */
#include "dialogs/framework/BVHelpPane.h"

#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/HelpPaneTips.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/ProductVersion.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QTimer>

CBVHelpPane BVHelpPane;

const QColor CBVHelpPane::normalBackground(255, 255, 220);
const QColor CBVHelpPane::tempBackground(255, 255, 255);
const QColor CBVHelpPane::warningBackground(255, 255, 0);

namespace {

// The layouts of the pane: title over text, title alone, text alone; the temporary ones in
// another face.
const char* const kNormalFace = "Comic Sans MS";
const char* const kTempFace = "Trebuchet MS";

// Title and text must be markup already, since nothing is escaped here. An empty one leaves out
// its span, and the line break goes in when both are present.
QString layout(const QString& title, const QString& text, bool temporary)
{
    QString body;
    if (!title.isEmpty())
        body += QStringLiteral("<span style=\"font-size:10pt\">%1</span>").arg(title);
    if (!title.isEmpty() && !text.isEmpty())
        body += QStringLiteral("<br/>");
    if (!text.isEmpty())
        body += QStringLiteral("<span style=\"font-size:8pt\">%1</span>").arg(text);
    // Both values go into one arg call, which replaces the markers in a single pass. With chained
    // calls a "%2" inside the face or a "%1" inside the body could be taken for a marker.
    return QStringLiteral("<html><body><p align=\"center\" style=\"font-family:'%1'; white-space:pre-wrap\">%2</p>"
                          "</body></html>")
        .arg(QString::fromLatin1(temporary ? kTempFace : kNormalFace), body);
}

// The pane's window: the picture child covers it whatever its size.
class CHelpPaneWindow : public QTextBrowser
{
public:
    explicit CHelpPaneWindow(QWidget* parent) : QTextBrowser(parent) {}
    QWidget* picture = nullptr;

protected:
    // The picture is null until Create has made it, and resize events can come before that.
    void resizeEvent(QResizeEvent* e) override
    {
        QTextBrowser::resizeEvent(e);
        if (picture)
            picture->setGeometry(0, 0, width(), height());
    }
};

// The picture child: paints the pane's picture selection.
class CBVBitmapButton : public QWidget
{
public:
    CBVBitmapButton(const CBVHelpPane& pane, QWidget* parent) : QWidget(parent), m_pane(pane) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_pane.drawPicture(painter, size());
    }

private:
    // A reference, not a copy: the pane has to outlive this widget, and each repaint shows the
    // pane's current selection.
    const CBVHelpPane& m_pane;
};

// A text of the caller's (a name, a path, a message) as markup that shows it as it stands; line
// feeds break the line.
QString literal(const QString& text)
{
    // Escaping comes first; done after the line feeds were replaced, it would turn the inserted
    // break tags into visible text.
    QString markup = text.toHtmlEscaped();
    markup.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return markup;
}

} // namespace

// The text is escaped before the marks are replaced, so the tags added here stay tags. Each mark
// swallows one following space: "Press \b F1\b0  now" with two spaces after the second mark gives
// "Press <b>F1</b> now".
QString HelpPaneMarkup(const QString& tip)
{
    static const QRegularExpression boldOff(QStringLiteral("\\\\b0 ?"));
    static const QRegularExpression boldOn(QStringLiteral("\\\\b ?"));
    static const QRegularExpression lineBreak(QStringLiteral("\\\\line ?"));
    QString markup = literal(tip);
    markup.replace(lineBreak, QStringLiteral("<br/>"));
    // Bold off has to go before bold on, whose pattern also matches the start of "\b0" and would
    // leave a stray "0" in the text.
    markup.replace(boldOff, QStringLiteral("</b>"));
    markup.replace(boldOn, QStringLiteral("<b>"));
    return markup;
}

int CBVHelpPane::Create(QWidget* parent)
{
    const CResourceHandleScope resources(BVDialogModule());
    auto* window = new CHelpPaneWindow(parent);
    window->setObjectName(QString::number(IDC_PANE));
    window->setReadOnly(true);
    window->setOpenLinks(false);
    window->setFrameShape(QFrame::NoFrame);
    window->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    window->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_window = window;
    m_area = uiNone;

    // The timer is a child of the window and so is deleted with it. The window is also the context
    // of the connection, which ends the calls into the pane at that moment.
    m_timer = new QTimer(window);
    m_timer->setInterval(TIP_PERIOD_MS);
    QObject::connect(m_timer, &QTimer::timeout, window, [this] { OnTimer(TIP_TIMER); });

    setBackground(normalBackground);
    setPlainText(QStringLiteral(BV_PRODUCT_NAME " " BV_PRODUCT_VERSION),
                 HelpPaneMarkup(QStringLiteral("Analysis of frames, trusses, cables and plates that engineers trust.")),
                 false);

    // Made after the first text, so setPlainText above still finds m_pictureChild null and skips
    // hiding it.
    auto* picture = new CBVBitmapButton(*this, window);
    picture->setObjectName(QString::number(IDC_PICTURE));
    picture->setGeometry(0, 0, window->width(), window->height());
    picture->hide();
    window->picture = picture;
    m_pictureChild = picture;
    return 1;
}

void CBVHelpPane::SetWindowLocation(int x, int y, int width, int height)
{
    if (!isCreated())
        return;
    m_window->setGeometry(x, y, width, height);
    // Qt holds back resize events for a widget that is not visible, so the picture is sized here
    // as well as in the window's resizeEvent.
    if (m_pictureChild)
        m_pictureChild->setGeometry(0, 0, width, height);
}

void CBVHelpPane::updateActiveWindow(int windowType)
{
    if (!isCreated() || windowType < 0 || windowType > 7)
        return;
    // Types 4 to 7 must be folded to uiGraph, because the areas numbered 5 to 7 are something
    // else: a plain cast of type 5 would give the Find Tool tips.
    setUIArea(windowType >= 4 ? uiGraph : ETUIArea(windowType));
}

void CBVHelpPane::forceActiveWindow(int windowType)
{
    if (!isCreated())
        return;
    // Forgetting the area gets past the test in setUIArea that returns early when the area is
    // unchanged.
    m_area = uiNone;
    updateActiveWindow(windowType);
}

void CBVHelpPane::setUIArea(ETUIArea area)
{
    if (!isCreated() || area == m_area)
        return;
    killTipTimer();
    // Must precede nextTip, which picks from the table of m_area.
    m_area = area;
    setBackground(normalBackground);
    setPlainText(areaTitle(area).toHtmlEscaped(), nextTip(), false);
    startTipTimer();
}

// The area is stored although its title is not shown, so that the next tick brings a tip of that
// area. Unlike setUIArea, this runs even when the area stays the same.
void CBVHelpPane::setUIAreaAndText(ETUIArea area, unsigned stringId)
{
    if (!isCreated())
        return;
    m_area = area;
    // Makes the dialogs library's resources current before the string is looked up by its id.
    UseDialogResources();
    setBackground(normalBackground);
    QString text;
    if (!AfxLoadString(stringId, text))
        text = QStringLiteral("STRING NOT FOUND _ids = %1").arg(stringId);
    setPlainText(QString(), literal(text), false);
}

void CBVHelpPane::setUIAreaAndText(ETUIArea area, const QString& text)
{
    if (!isCreated())
        return;
    setBackground(normalBackground);
    m_area = area;
    setPlainText(QString(), literal(text), false);
}

// m_area is left alone, which is how the next tick finds its way back to the tips of the area
// shown before.
void CBVHelpPane::showTempTip(const QString& text, bool warning)
{
    if (!isCreated())
        return;
    killTipTimer();
    setBackground(warning ? warningBackground : tempBackground);
    QString title = warning ? QStringLiteral("Warning:") : QStringLiteral("Quick Tip");
    QString body = text;
    // Splits at the first line feed: "Bad name\nUse letters" gives the title "Bad name" and the
    // body "Use letters". Later line feeds stay in the body and become breaks; one at the very
    // start gives an empty title, so the body stands alone.
    if (const qsizetype feed = text.indexOf(QLatin1Char('\n')); feed >= 0) {
        title = text.left(feed);
        body = text.mid(feed + 1);
    }
    // The texts are the caller's (a refusal may quote a name): shown as they stand.
    setPlainText(literal(title), literal(body), true);
    startTipTimer();
}

void CBVHelpPane::showBitmap(int n)
{
    if (!isCreated() || n < 0 || n >= 1000)
        return;
    if (n <= 2) {
        m_picture.standardShape = false;
        m_picture.fixedPicture = n;
    } else {
        m_picture.standardShape = true;
        // Shapes count from one: n = 3 selects shape 1 and n = 999 selects shape 997.
        m_picture.shapeIndex = n - 2;
    }
    // Called after m_picture is set, so the listener receives the new selection. Both functions of
    // the source are optional and tested before use.
    if (pictureSource().shown)
        pictureSource().shown(m_picture);
    if (m_pictureChild) {
        m_pictureChild->setGeometry(0, 0, m_window->width(), m_window->height());
        m_pictureChild->show();
        m_pictureChild->raise();
        m_pictureChild->update();
    }
    m_window->update();
}

void CBVHelpPane::hideBitmap()
{
    if (isCreated() && m_pictureChild)
        m_pictureChild->hide();
}

int CBVHelpPane::WindowHelpID(int windowType)
{
    switch (windowType) {
    case 0:
        return 21090;
    case 1:
        return 21094;
    case 2:
        return 21085;
    case 3:
        return 21093;
    case 4:
    case 6:
        return 21089;
    case 5:
    case 7:
        return 21091;
    default:
        return 0;
    }
}

QString CBVHelpPane::areaTitle(int area)
{
    // The values 8 and 9 have no name in ETUIArea but are accepted as model view areas.
    switch (area) {
    case uiModelView:
    case 8:
    case 9:
        return QStringLiteral("Model View Tips");
    case uiResultView:
        return QStringLiteral("Result View Tips");
    case uiDesignView:
        return QStringLiteral("Design View Tips");
    case uiReport:
        return QStringLiteral("Report Tips");
    case uiGraph:
        return QStringLiteral("Graph Tips");
    case uiFindTool:
        return QStringLiteral("Find Tool Tips");
    case uiCreateTab:
        return QStringLiteral("Create Tab Tips");
    case uiProjectManager:
        return QStringLiteral("Project Manager Tips");
    case uiCutView:
        return QStringLiteral("Cut View Tips");
    default:
        return {};
    }
}

void CBVHelpPane::OnTimer(unsigned id)
{
    if (!isCreated() || id != TIP_TIMER)
        return;
    // Restores the normal colour, since the previous text may have been a temporary tip or a
    // warning.
    setBackground(normalBackground);
    setPlainText(areaTitle(m_area).toHtmlEscaped(), nextTip(), false);
}

QColor CBVHelpPane::background() const
{
    return isCreated() ? m_window->palette().color(QPalette::Base) : QColor();
}

bool CBVHelpPane::isTipTimerRunning() const
{
    return m_timer && m_timer->isActive();
}

bool CBVHelpPane::isPictureShown() const
{
    // Tests the child's own hidden flag, not isVisible, which would also be false while a parent
    // window is not on screen.
    return m_pictureChild && !m_pictureChild->isHidden();
}

void CBVHelpPane::drawPicture(QPainter& painter, const QSize& size) const
{
    if (pictureSource().draw)
        pictureSource().draw(painter, size, m_picture);
}

CBVHelpPane::PictureSource& CBVHelpPane::pictureSource()
{
    // A local static is built at the first call, so setPictureSource can be called while other
    // globals are still being initialised, whatever their order.
    static PictureSource source;
    return source;
}

void CBVHelpPane::setPictureSource(PictureSource source)
{
    pictureSource() = std::move(source);
}

void CBVHelpPane::setBackground(const QColor& color)
{
    if (!isCreated())
        return;
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Base, color);
    m_window->setPalette(palette);
}

void CBVHelpPane::startTipTimer()
{
    if (m_timer)
        m_timer->start();
}

void CBVHelpPane::killTipTimer()
{
    if (m_timer)
        m_timer->stop();
}

// Callers must have checked isCreated, as m_window is used here without a test. Any text put in
// takes the place of a picture that is showing.
void CBVHelpPane::setPlainText(const QString& title, const QString& text, bool temporary)
{
    if (m_pictureChild)
        m_pictureChild->hide();
    if (!title.isEmpty() || !text.isEmpty())
        m_text = layout(title, text, temporary);
    m_window->setHtml(m_text);
    m_window->update();
}

QString CBVHelpPane::nextTip() const
{
    const HelpPaneTipTable table = HelpPaneTips(m_area);
    // An empty table must be caught before the random draw, which yields an index from 0 to count
    // - 1. The draw has no memory, so the same tip can come twice running.
    if (table.count == 0)
        return HelpPaneMarkup(QStringLiteral("Sorry, no tips are available for this area yet..."));
    return HelpPaneMarkup(QString::fromUtf8(table.tips[QRandomGenerator::global()->bounded(table.count)]));
}

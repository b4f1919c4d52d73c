/*
 * Shows one help text in a frameless window that does not take the focus and ends itself on the
 * next user action. showAt sizes, places and shows it, and the filter installed on the application
 * closes it. Closing also deletes the object, so a holder needs a pointer that notices this, such
 * as a QPointer.
 */
#include "dialogs/framework/ContextHelpPopup.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Wide enough for three sentences in a few lines.
constexpr int kMaxTextWidth = 360;
constexpr int kMargin = 5;
} // namespace

CContextHelpPopup::CContextHelpPopup(const QString& text, QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);

    m_label = new QLabel(text, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setMaximumWidth(kMaxTextWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_label);

    qApp->installEventFilter(this);
}

CContextHelpPopup::~CContextHelpPopup()
{
    qApp->removeEventFilter(this);
}

QString CContextHelpPopup::text() const
{
    return m_label->text();
}

void CContextHelpPopup::showAt(const QPoint& pos)
{
    // The size must be settled first, because the limits below use width() and height().
    adjustSize();
    QPoint p = pos;
    if (const QScreen* screen = QGuiApplication::screenAt(pos)) {
        const QRect area = screen->availableGeometry();
        // The left edge wins when the pop-up is wider than the screen. With an area from 0 to 1919
        // and a width of 300, x = 1800 becomes 1619.
        p.setX(std::max(area.left(), std::min(p.x(), area.right() - width())));
        p.setY(std::max(area.top(), std::min(p.y(), area.bottom() - height())));
    }
    move(p);
    show();
}

bool CContextHelpPopup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ApplicationDeactivate:
        close();
        break;
    default:
        break;
    }
    // The event is not swallowed: the click or key that closes the pop-up still reaches its
    // target.
    return QFrame::eventFilter(watched, event);
}

#include "QMTCore/gui/ProgressDialog.h"

#include "toolkit/DlgItems.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace {

// Time between two rounds of the user interface's events while an operation advances the dialog:
// often enough for Cancel to answer at once, rarely enough to cost nothing next to the work.
constexpr qint64 kPumpIntervalMs = 40;

struct Slot
{
    bool active = false;
    double position = 0.0;
    double end = 1.0;
    double step = 0.01;
    QString text;
    std::atomic<bool> cancelled{false};
    QPointer<CProgressDialog> window;
    QElapsedTimer started;
    QElapsedTimer lastPump;
    // What the window shows: it is set again only when that changes (an operation may advance
    // the dialog tens of thousands of times).
    int shownPermille = -1;
    qint64 shownSeconds = -1;
    QString shownText;
};

std::mutex gMutex; // guards the numbers and texts of the slots (not the windows)
std::array<Slot, PROGRESS_DIALOG_SLOTS> gSlots;
std::atomic<bool> gWindowsEnabled{true};

bool validId(int id)
{
    return id >= 0 && id < PROGRESS_DIALOG_SLOTS;
}

bool onGuiThread()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

// Whether a window can and may be shown: a widget application on a real display, on its thread.
bool windowsPossible()
{
    if (!gWindowsEnabled.load() || !onGuiThread())
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

double fractionOf(const Slot& s)
{
    if (s.end <= 0.0)
        return 0.0;
    return std::clamp(s.position / s.end, 0.0, 1.0);
}

// Brings the slot's window up to date and, now and then, lets the user interface run (which is
// where a press of Cancel arrives). Returns the cancel state.
bool refresh(int id, bool forcePump)
{
    Slot& s = gSlots[id];
    QPointer<CProgressDialog> window;
    double fraction;
    QString text;
    qint64 elapsed;
    bool pump = false, show = false;
    {
        std::lock_guard lock(gMutex);
        window = s.window;
        fraction = fractionOf(s);
        text = s.text;
        elapsed = s.started.isValid() ? s.started.elapsed() / 1000 : 0;
        if (window && (forcePump || !s.lastPump.isValid() || s.lastPump.elapsed() >= kPumpIntervalMs)) {
            pump = true;
            s.lastPump.start();
        }
        const int permille = int(fraction * 1000.0 + 0.5);
        show = forcePump || permille != s.shownPermille || elapsed != s.shownSeconds || text != s.shownText;
        if (show && window) {
            s.shownPermille = permille;
            s.shownSeconds = elapsed;
            s.shownText = text;
        }
    }
    if (window && onGuiThread()) {
        if (show)
            window->showState(fraction, text, elapsed);
        if (pump)
            QCoreApplication::processEvents();
    }
    return s.cancelled.load();
}

// Moves the slot's position by its step, or to a value, never beyond the end; a non-empty text
// replaces the current one. Returns the cancel state.
bool advance(int id, bool byStep, double to, const QString& text)
{
    if (!validId(id))
        return false;
    {
        std::lock_guard lock(gMutex);
        Slot& s = gSlots[id];
        if (!s.active)
            return s.cancelled.load();
        s.position = byStep ? s.position + s.step : to;
        if (s.end > 0.0)
            s.position = std::min(s.position, s.end);
        if (!text.isEmpty())
            s.text = text;
    }
    return refresh(id, false);
}

} // namespace

CProgressDialog::CProgressDialog(int id, QWidget* owner) : QDialog(owner), m_id(id)
{
    setObjectName(QStringLiteral("ProgressDialog%1").arg(id));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    CDlgItems::setId(m_text, IDC_PROGRESS_TEXT);
    m_text->setMinimumWidth(320);
    m_bar = new QProgressBar(this);
    CDlgItems::setId(m_bar, IDC_PROGRESS_BAR);
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_percent = new QLabel(this);
    CDlgItems::setId(m_percent, IDC_PROGRESS_PERCENT);
    m_cancel = new QPushButton(tr("Cancel"), this);
    CDlgItems::setId(m_cancel, IDCANCEL);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &CProgressDialog::cancelPressed);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
}

void CProgressDialog::setup(const QString& title, bool canCancel, bool showPercent, bool showText)
{
    setWindowTitle(title);
    m_canCancel = canCancel;
    m_cancel->setVisible(canCancel);
    m_cancel->setEnabled(canCancel);
    m_percent->setVisible(showPercent);
    m_text->setVisible(showText);
    // Without a close button the window cannot be closed by hand when it cannot be cancelled.
    setWindowFlag(Qt::WindowCloseButtonHint, canCancel);
}

void CProgressDialog::showState(double fraction, const QString& text, qint64 elapsed)
{
    m_bar->setValue(int(fraction * 1000.0 + 0.5));
    if (m_text->text() != text)
        m_text->setText(text);
    m_percent->setText(QStringLiteral("%1 %   %2:%3")
                           .arg(int(fraction * 100.0))
                           .arg(elapsed / 60)
                           .arg(elapsed % 60, 2, 10, QLatin1Char('0')));
}

void CProgressDialog::reject()
{
    if (m_canCancel)
        cancelPressed();
}

void CProgressDialog::closeEvent(QCloseEvent* e)
{
    // The operation closes the dialog; the user's close is a cancel.
    e->ignore();
    if (m_canCancel)
        cancelPressed();
}

void CProgressDialog::cancelPressed()
{
    if (!m_canCancel)
        return;
    CancelProgressDialog(m_id);
    m_cancel->setEnabled(false);
}

bool StartProgressDialog(const QString& title, bool canCancel, bool showPercent, bool showText, QWidget* owner, int id)
{
    if (!validId(id))
        return false;
    Slot& s = gSlots[id];
    QPointer<CProgressDialog> old;
    {
        std::lock_guard lock(gMutex);
        s.active = true;
        s.position = 0.0;
        s.end = 1.0;
        s.step = 0.01;
        s.text.clear();
        s.cancelled = false;
        s.started.start();
        s.lastPump.invalidate();
        s.shownPermille = -1;
        old = s.window;
        s.window = nullptr;
    }
    QPointer<CProgressDialog> window;
    if (old && old->parentWidget() == owner) {
        window = old; // started afresh over the same owner: keep the window
    } else {
        if (old) {
            old->hide();
            old->deleteLater();
        }
        if (windowsPossible())
            window = new CProgressDialog(id, owner);
    }
    if (window) {
        window->setup(title, canCancel, showPercent, showText);
        window->show();
        window->raise();
    }
    {
        std::lock_guard lock(gMutex);
        s.window = window;
    }
    refresh(id, true);
    return true;
}

void SetProgressDialogData(double position, double end, int id)
{
    if (!validId(id))
        return;
    {
        std::lock_guard lock(gMutex);
        Slot& s = gSlots[id];
        if (!s.active)
            return;
        s.end = end;
        s.position = end > 0.0 ? std::min(position, end) : position;
    }
    refresh(id, false);
}

void GetProgressDialogData(double* position, double* end, int id)
{
    double p = 0.0, e = 1.0;
    if (validId(id)) {
        std::lock_guard lock(gMutex);
        const Slot& s = gSlots[id];
        if (s.active) {
            p = s.position;
            e = s.end;
        }
    }
    if (position)
        *position = p;
    if (end)
        *end = e;
}

void SetProgressDialogIncrement(double step, int id)
{
    if (!validId(id))
        return;
    std::lock_guard lock(gMutex);
    if (gSlots[id].active)
        gSlots[id].step = step;
}

bool IncrementProgressDialog(int id, const QString& text)
{
    return advance(id, true, 0.0, text);
}

bool UpdateProgressDialog(double position, const QString& text, int id)
{
    return advance(id, false, position, text);
}

void KillProgressDialog(int id)
{
    if (!validId(id))
        return;
    QPointer<CProgressDialog> window;
    {
        std::lock_guard lock(gMutex);
        Slot& s = gSlots[id];
        s.active = false;
        window = s.window;
        s.window = nullptr;
    }
    if (window) {
        window->hide();
        window->deleteLater();
    }
}

bool IsProgressDialogActive(int id)
{
    std::lock_guard lock(gMutex);
    if (id == -1)
        return std::any_of(gSlots.begin(), gSlots.end(), [](const Slot& s) { return s.active; });
    return validId(id) && gSlots[id].active;
}

bool ProgressDialogWasCancelled(int id)
{
    return validId(id) && gSlots[id].cancelled.load();
}

void CancelProgressDialog(int id)
{
    if (validId(id))
        gSlots[id].cancelled = true;
}

QString ProgressDialogText(int id)
{
    if (!validId(id))
        return {};
    std::lock_guard lock(gMutex);
    return gSlots[id].text;
}

void SetProgressDialogWindowsEnabled(bool enabled)
{
    gWindowsEnabled = enabled;
}

bool ProgressDialogWindowsEnabled()
{
    return gWindowsEnabled.load();
}

QDialog* ProgressDialogWindow(int id)
{
    if (!validId(id))
        return nullptr;
    std::lock_guard lock(gMutex);
    return gSlots[id].window.data();
}

#pragma once
// What the benchmarks that drive the program's main frame as a user does share: a private settings
// folder, a clock from the start, the event loop run for a while, the machine's load, when the
// widgets last finished a drawing (a step is timed until the window has drawn its outcome) and the
// answers to message boxes.
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/MessageBoxResponder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <map>

namespace bvbench {

// Fresh settings and a private lock folder in the folder: no start-up action, recent file or
// other instance of the program.
inline void usePrivateSettings(const QTemporaryDir& settings)
{
    qputenv("BREVANT_SETTINGS_DIR", QFile::encodeName(settings.path()));
    const QString runtime = QDir(settings.path()).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// The benchmark's clock, started by its first use.
inline double now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return double(clock.nsecsElapsed()) * 1e-9;
}

// Runs the event loop for the milliseconds, as the program's own loop does (waiting for events).
inline void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The machine's load averages (/proc/loadavg: 1, 5 and 15 minutes).
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Notes when each widget last finished a drawing (installed on the application): a paint event of
// a widget ends before the next event the program handles.
class Paints : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const double t = now();
        if (m_painting) {
            m_ended[m_painting] = t;
            m_painting = nullptr;
            m_last = t;
        }
        if (event->type() == QEvent::Paint)
            m_painting = watched;
        return QObject::eventFilter(watched, event);
    }
    // When the widget last finished drawing (-1: never).
    double ended(const QObject* widget) const
    {
        const auto it = m_ended.find(widget);
        return it == m_ended.end() ? -1 : it->second;
    }
    // When any widget last finished drawing.
    double last() const { return m_last; }

    // Waits until the widget has finished a drawing begun after the moment (up to five minutes);
    // the time it finished, or -1.
    double drawnAfter(const QWidget* widget, double since) const
    {
        const QDeadlineTimer limit(std::chrono::minutes(5));
        while (ended(widget) < since && !limit.hasExpired())
            runFor(5);
        return ended(widget) < since ? -1 : ended(widget);
    }

private:
    const QObject* m_painting = nullptr;
    std::map<const QObject*, double> m_ended;
    double m_last = -1;
};

// Message boxes: Yes to the question whether a long report is to be built, No where else offered
// (a project is not saved again at the end), else the default button; each written out.
class Responder : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text.left(200)));
        ++count;
        if (request.text.contains(QStringLiteral("Continue anyway?")))
            return IDYES;
        return buttons(request.type).contains(IDNO) ? IDNO : defaultAnswer(request.type);
    }
    int count = 0;
};

} // namespace bvbench

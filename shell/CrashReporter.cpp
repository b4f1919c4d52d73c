/*
 * Writes a report when a fatal signal arrives and manages the report files that earlier runs left.
 * install() prepares the path and the header text in static buffers and hooks the signals;
 * crashHandler() later only reads those buffers, so that it needs no heap and no Qt. The file is
 * created by the handler itself, so a run without a crash leaves none. At a later start,
 * pendingReports() lists the files, reportRunCount() and reportInDrawing() read them back, and
 * keepReport() or discardReport() settles each one. The readers depend on the exact line texts
 * that install() and crashHandler() write.
 */
#include "shell/CrashReporter.h"

#include "toolkit/core/DrawingMark.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kMaxFrames = 128;

// Everything the handler needs, prepared before any crash.
char gPath[4096] = {};
char gHeader[1024] = {};
std::size_t gHeaderLength = 0;
// volatile sig_atomic_t is the type that a signal handler may read while ordinary code sets it.
volatile std::sig_atomic_t gExiting = 0;
bool gInstalled = false;
struct sigaction gPrevious[sizeof(kSignals) / sizeof(kSignals[0])];
// The handler's own stack, so that a stack overflow can still be reported.
alignas(16) char gAltStack[64 * 1024];

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. An error or
// a zero count ends it quietly, as the handler has nowhere to report a failure.
void writeAll(int fd, const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= std::size_t(n);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

// Formats without printf, which is not async-signal-safe. The digits fill the buffer from its end:
// for -42, '2' goes to index 23, '4' to 22 and '-' to 21, and the last three bytes are written.
// The value is negated as unsigned because the smallest long has no positive counterpart. The do
// loop makes 0 print one digit.
void writeNumber(int fd, long value)
{
    char digits[24];
    int i = sizeof(digits);
    const bool negative = value < 0;
    unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative)
        digits[--i] = '-';
    writeAll(fd, digits + i, sizeof(digits) - std::size_t(i));
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGABRT:
        return "SIGABRT (abort)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    default:
        return "signal";
    }
}

void crashHandler(int sig)
{
    if (!gExiting) {
        const int fd = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            writeAll(fd, gHeader, gHeaderLength);
            writeText(fd, "Signal: ");
            writeNumber(fd, sig);
            writeText(fd, " ");
            writeText(fd, signalName(sig));
            writeText(fd, CDrawingMark::drawingMarked() ? "\nDrawing: yes" : "\nDrawing: no");
            writeText(fd, "\nBacktrace:\n");
            // backtrace_symbols_fd writes straight to the descriptor and, unlike
            // backtrace_symbols, does not call malloc, which may be unusable after a crash.
            void* frames[kMaxFrames];
            const int count = ::backtrace(frames, kMaxFrames);
            ::backtrace_symbols_fd(frames, count, fd);
            ::fsync(fd);
            ::close(fd);
        }
    }
    // End as the process would have without the handler.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The text must fit together with its terminating zero: gPath takes up to 4095 bytes. Longer text
// is refused rather than cut, since a shortened path would name another file.
bool copyInto(char* buffer, std::size_t size, const QByteArray& text)
{
    if (std::size_t(text.size()) + 1 > size)
        return false;
    std::memcpy(buffer, text.constData(), std::size_t(text.size()));
    buffer[text.size()] = '\0';
    return true;
}

} // namespace

QString CCrashReporter::reportFolder()
{
    const QString settings = qEnvironmentVariable("BREVANT_SETTINGS_DIR");
    QString folder;
    if (!settings.isEmpty()) {
        folder = QDir(settings).filePath(QStringLiteral("crash"));
    } else {
        QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty())
            cache = QDir::homePath() + QStringLiteral("/.cache");
        folder = QDir(cache).filePath(QStringLiteral("Brevant/crash"));
    }
    // mkpath also succeeds for a folder that exists, so the owner-only permissions are set again
    // on each call. The path is returned even when the folder could not be created.
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// May be called again: the path, the header and the exiting flag are then renewed, while the
// handlers stay as they were first installed.
bool CCrashReporter::install(const QString& applicationName, const QString& version, int runCount)
{
    const QString name = QStringLiteral("crash-%1-%2.pending")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                             .arg(QCoreApplication::applicationPid());
    const QByteArray path = QFile::encodeName(QDir(reportFolder()).filePath(name));
    const QByteArray header = QStringLiteral("%1 crash report\nVersion: %2\nRun: %3\nStarted: %4\n")
                                  .arg(applicationName, version)
                                  .arg(runCount)
                                  .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                                  .toUtf8();
    if (!copyInto(gPath, sizeof(gPath), path) || !copyInto(gHeader, sizeof(gHeader), header))
        return false;
    gHeaderLength = std::size_t(header.size());
    gExiting = 0;

    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void* warm[4];
    ::backtrace(warm, 4);

    // Hooking the signals twice would save crashHandler itself in gPrevious, and uninstall() would
    // then put it back instead of the handlers found at the first installation.
    if (!gInstalled) {
        stack_t altStack{};
        altStack.ss_sp = gAltStack;
        altStack.ss_size = sizeof(gAltStack);
        ::sigaltstack(&altStack, nullptr);
        struct sigaction action
        {};
        action.sa_handler = crashHandler;
        sigemptyset(&action.sa_mask);
        // SA_ONSTACK runs the handler on gAltStack. SA_RESETHAND restores the default action on
        // entry, so a second crash with the same signal inside the handler ends the process
        // instead of entering it again.
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &action, &gPrevious[i]);
        gInstalled = true;
    }
    return true;
}

void CCrashReporter::uninstall()
{
    if (!gInstalled)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
}

bool CCrashReporter::installed()
{
    return gInstalled;
}

// The handler looks at this flag before it opens the file; when set, the process still ends by the
// signal but leaves no report.
void CCrashReporter::setExiting(bool exiting)
{
    gExiting = exiting ? 1 : 0;
}

// The crash reporter's own form of the drawing mark (graphics marks with CDrawingMark itself).
CCrashReporter::Drawing::Drawing()
{
    CDrawingMark::enter();
}

CCrashReporter::Drawing::~Drawing()
{
    CDrawingMark::leave();
}

bool CCrashReporter::reportInDrawing(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The drawing line is the sixth of a report, after four header lines and the signal, so twelve
    // lines reach it without reading the whole backtrace.
    for (int i = 0; i < 12 && !file.atEnd(); ++i)
        if (file.readLine().trimmed() == "Drawing: yes")
            return true;
    return false;
}

QString CCrashReporter::reportPath()
{
    return QFile::decodeName(gPath);
}

// This process's own report path is left out, so only files of other runs are returned.
QStringList CCrashReporter::pendingReports()
{
    QDir folder(reportFolder());
    QStringList reports;
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("crash-*.pending")}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : files)
        if (f.absoluteFilePath() != reportPath())
            reports << f.absoluteFilePath();
    return reports;
}

int CCrashReporter::reportRunCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (int i = 0; i < 8 && !file.atEnd(); ++i) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("Run: ")) {
            bool ok = false;
            // The number starts after the five characters of "Run: ", so "Run: 12" gives 12. Text
            // that is no number gives -1, like a missing line or an unreadable file.
            const int n = line.mid(5).toInt(&ok);
            return ok ? n : -1;
        }
    }
    return -1;
}

// Takes a path ending in ".pending", as pendingReports() returns them. An older ".txt" of the same
// name is removed first because QFile::rename does not overwrite. If the rename fails, the old
// path is returned and the report remains pending.
QString CCrashReporter::keepReport(const QString& path)
{
    QString kept = path;
    kept.replace(QRegularExpression(QStringLiteral("\\.pending$")), QStringLiteral(".txt"));
    QFile::remove(kept);
    return QFile::rename(path, kept) ? kept : path;
}

void CCrashReporter::discardReport(const QString& path)
{
    QFile::remove(path);
}

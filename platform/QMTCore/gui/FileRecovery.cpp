#include "QMTCore/gui/FileRecovery.h"

#include "QMTCore/CrashFile.h"
#include "QMTCore/IniKeys.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "toolkit/core/PrivateMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTimer>

#include <limits>

namespace {

constexpr int kDefaultMinutes = 5;
// The longest interval a timer holds (in milliseconds, a 32-bit count): some 24 days.
constexpr qint64 kMaxMinutes = std::numeric_limits<int>::max() / (60 * 1000);
constexpr int kTagLength = 12;

// The project's title as it may stand in a file name.
QString titleOf(const QString& projectPath)
{
    QString title = QFileInfo(projectPath).completeBaseName();
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    QString safe;
    for (QChar c : title.left(60)) {
        const bool ok = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('(') || c == QLatin1Char(')');
        safe += ok ? c : QLatin1Char('_');
    }
    return safe;
}

QString randomTag()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(kChars[QRandomGenerator::system()->bounded(int(sizeof kChars - 1))]);
    return tag;
}

} // namespace

CFileRecovery::CFileRecovery(const QString& registryLocation, HWND target, const QString& extension)
    : m_registry(normalizedIniPath(registryLocation)), m_target(target), m_extension(extension), m_title(titleOf({}))
{
    const QVariant minutes =
        CSettingsStore::value(ETSettingsScope::User, m_registry + QStringLiteral("/RecoveryMinutes"));
    // A value that is no number of minutes a timer can wait for falls back to the default.
    bool ok = false;
    qint64 m = minutes.toLongLong(&ok);
    if (!ok || m < 0 || m > kMaxMinutes)
        m = kDefaultMinutes;
    m_interval = int(m * 60 * 1000);
}

CFileRecovery::~CFileRecovery()
{
    dropCopy();
}

bool CFileRecovery::reserveName()
{
    if (m_lock)
        return true;
    const QDir folder(RecoveryFolder());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString tag = randomTag();
        const QString path = folder.filePath(m_title + QLatin1Char('~') + tag + m_extension);
        if (QFileInfo::exists(path))
            continue;
        auto lock = std::make_unique<QLockFile>(recoveryLockPath(path));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        if (QFileInfo::exists(path)) // appeared meanwhile: not ours
            continue;
        m_lock = std::move(lock);
        m_copyPath = path;
        return true;
    }
    return false;
}

void CFileRecovery::dropCopy()
{
    if (!m_copyPath.isEmpty())
        QFile::remove(m_copyPath);
    m_lock.reset(); // removes the lock file
    m_copyPath.clear();
    m_projectPath.clear();
}

void CFileRecovery::startTimer()
{
    m_active = true;
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { saveCopyNow(); });
    }
    if (m_interval > 0)
        m_timer->start(m_interval);
    else
        m_timer->stop();
}

void CFileRecovery::setInterval(int milliseconds)
{
    m_interval = std::max(0, milliseconds);
    if (m_active)
        startTimer();
}

void CFileRecovery::newRegistry()
{
    dropCopy();
    m_title = titleOf({});
}

void CFileRecovery::newProject()
{
    newRegistry();
    startTimer();
}

void CFileRecovery::openProject(const QString& projectPath)
{
    dropCopy();
    m_title = titleOf(projectPath);
    startTimer();
}

void CFileRecovery::openProject()
{
    openProject(GetCurrentProjectFilePath());
}

void CFileRecovery::projectWasSaved()
{
    dropCopy();
    // A project saved under a new name gives later copies that name.
    const QString path = GetCurrentProjectFilePath();
    if (!path.isEmpty())
        m_title = titleOf(path);
}

void CFileRecovery::closeProject()
{
    dropCopy();
    m_active = false;
    if (m_timer)
        m_timer->stop();
}

bool CFileRecovery::hasCopy() const
{
    return !m_copyPath.isEmpty() && QFileInfo(m_copyPath).size() > 0;
}

bool CFileRecovery::saveCopyNow()
{
    // A copy written while a long operation pumps events would save a project in mid-change.
    if (!m_active || m_busy || !m_target || IsProgressDialogActive())
        return false;
    if (!reserveName())
        return false;
    m_busy = true;
    const QString path = m_copyPath;
    QString projectPath;
    const LRESULT written = sendMessage(m_target, WM_SAVE_PROJECT_COPY, reinterpret_cast<WPARAM>(&path),
                                        reinterpret_cast<LPARAM>(&projectPath));
    m_busy = false;
    if (m_copyPath != path) {
        // The project was saved, closed or replaced while the copy was written: the copy is stale.
        QFile::remove(path);
        return false;
    }
    if (written != 1 || !hasCopy())
        return false;
    m_projectPath = projectPath;
    return true;
}

/*
 * Loads a folder's string tables on first request and serves the paths, names and contents of its
 * other files. strings() builds m_loaded once under the lock, and later calls return that same
 * table until reload() drops it. The file accessors hold the lock just long enough to run the
 * one-time init, then read the folder without it.
 */
#include "toolkit/core/ResourceModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtDebug>
#include <mutex>

namespace {
// Shared by all modules and not recursive: an init function runs with it held, so it must not ask
// any module for strings or files.
std::mutex gLoadMutex;
}

struct CResourceModule::Loaded
{
    CStringTable strings;
    QStringList errors;
};

CResourceModule::CResourceModule(QString name, QString folder, std::function<void()> init)
    : m_name(std::move(name)), m_folder(std::move(folder)), m_init(std::move(init))
{
}

// Defined here, where Loaded is complete, because the unique_ptr member has to delete it.
CResourceModule::~CResourceModule() = default;

void CResourceModule::ensureInitialized() const
{
    if (!m_initialized) {
        m_initialized = true;
        if (m_init)
            m_init();
    }
}

const CStringTable& CResourceModule::strings() const
{
    std::lock_guard lock(gLoadMutex);
    if (!m_loaded) {
        ensureInitialized();
        auto loaded = std::make_unique<Loaded>();
        const QDir dir(m_folder);
        // Name order decides duplicates: an id in both strings1.txt and strings2.txt keeps the
        // text from strings1.txt, and the second is reported.
        for (const QString& file : dir.entryList({QStringLiteral("strings*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly)) {
                loaded->errors.append(QStringLiteral("%1: cannot be read").arg(f.fileName()));
                continue;
            }
            auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
            const QString content = toUtf16(f.readAll());
            // Bad bytes are reported, yet the decoded content is still parsed, so the other
            // entries load.
            if (toUtf16.hasError())
                loaded->errors.append(QStringLiteral("%1: not UTF-8 text").arg(f.fileName()));
            loaded->strings.parse(content, f.fileName(), &loaded->errors);
        }
        for (const QString& e : loaded->errors)
            qWarning().noquote() << "string table of" << m_name << ":" << e;
        m_loaded = std::move(loaded);
    }
    return m_loaded->strings;
}

bool CResourceModule::readFile(const QString& fileName, QString* content) const
{
    {
        std::lock_guard lock(gLoadMutex);
        ensureInitialized();
    }
    QFile f(QDir(m_folder).filePath(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *content = QString::fromUtf8(f.readAll());
    return true;
}

QString CResourceModule::filePath(const QString& fileName) const
{
    {
        std::lock_guard lock(gLoadMutex);
        ensureInitialized();
    }
    const QString path = QDir(m_folder).filePath(fileName);
    return QFileInfo::exists(path) ? path : QString();
}

QStringList CResourceModule::files(const QString& pattern) const
{
    {
        std::lock_guard lock(gLoadMutex);
        ensureInitialized();
    }
    return QDir(m_folder).entryList({pattern}, QDir::Files, QDir::Name);
}

QStringList CResourceModule::errors() const
{
    // Forces the load first, and before locking, since strings() takes the same mutex.
    strings();
    std::lock_guard lock(gLoadMutex);
    return m_loaded->errors;
}

void CResourceModule::reload()
{
    std::lock_guard lock(gLoadMutex);
    // Ends the life of any table reference strings() returned earlier; m_initialized stays set, so
    // init doesn't run again.
    m_loaded.reset();
}

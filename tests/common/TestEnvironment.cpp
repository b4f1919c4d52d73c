#include "common/TestEnvironment.h"

#include "toolkit/core/SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace bvtest {

namespace {
std::unique_ptr<QTemporaryDir> gScratch;
}

void prepareProcessEnvironment()
{
    gScratch = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brevant-test-XXXXXX"));
    const QString settings = gScratch->filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    qputenv("BREVANT_SETTINGS_DIR", settings.toLocal8Bit());
    CSettingsStore::reset();
}

QString scratchDir()
{
    return gScratch ? gScratch->path() : QDir::tempPath();
}

QString sourceDir()
{
    const QString s = qEnvironmentVariable("BREVANT_SOURCE_DIR");
    return s.isEmpty() ? QStringLiteral(BREVANT_SOURCE_DIR) : s;
}

void TestEnvironment::SetUp() {}

void TestEnvironment::TearDown()
{
    CSettingsStore::reset();
}

} // namespace bvtest

#include "common/TestEnvironment.h"

#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#ifndef BV_TEST_WITHOUT_WINDOWS
#include "common/ScriptedDialogs.h"
#endif

namespace bvtest {

namespace {
std::unique_ptr<QTemporaryDir> gScratch;
QString gSystemTemp;

// Installed for the whole run: a message box that no test asked for fails the running test and
// is dismissed at once, so a test never waits for a click.
class FailingMessageBoxes : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override
    {
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return dismissAnswer(request.type);
    }
} gFailingMessageBoxes;

#ifndef BV_TEST_WITHOUT_WINDOWS
// Likewise for modal dialogs: one that no test scripted fails the running test and is cancelled.
class FailingDialogs : public CModalDriver
{
public:
    void runModal(QDialog& dialog) override
    {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        cancelDialog(dialog);
    }
} gFailingDialogs;
#endif
} // namespace

void prepareProcessEnvironment()
{
    gScratch = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brevant-test-XXXXXX"));
    const QString settings = gScratch->filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    qputenv("BREVANT_SETTINGS_DIR", settings.toLocal8Bit());
    // Temporary files of this run stay apart from those of the suites running beside it; the
    // processes a test starts share its folder, as the program's instances share the system's.
    if (qEnvironmentVariableIsEmpty("BREVANT_TEST_TMPDIR")) {
        gSystemTemp = QDir::tempPath();
        const QString temp = gScratch->filePath(QStringLiteral("tmp"));
        QDir().mkpath(temp);
        qputenv("BREVANT_TEST_TMPDIR", QFile::encodeName(temp));
        qputenv("BREVANT_SYSTEM_TMPDIR", QFile::encodeName(gSystemTemp));
        qputenv("TMPDIR", QFile::encodeName(temp));
    } else {
        gSystemTemp = qEnvironmentVariable("BREVANT_SYSTEM_TMPDIR");
    }
    CSettingsStore::reset();
    // As the program: the graphic views share their OpenGL objects.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString systemTempDir()
{
    return gSystemTemp.isEmpty() ? QDir::tempPath() : gSystemTemp;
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

void TestEnvironment::SetUp()
{
    AfxSetMessageBoxResponder(&gFailingMessageBoxes);
#ifndef BV_TEST_WITHOUT_WINDOWS
    AfxSetModalDriver(&gFailingDialogs);
#endif
}

void TestEnvironment::TearDown()
{
    CSettingsStore::reset();
}

} // namespace bvtest

// The batch report of the example STAAD input (Brevant10 -i "Portal Frame.std" -o out.txt),
// compared byte for byte with golden/batch-portal-frame.txt. A change meant to leave the reports
// as they are must pass unchanged.
//
// After a change meant to alter the batch report, write the file again and read the difference:
//     BREVANT_UPDATE_GOLDEN=1 build/bin/test_Brevant10 --gtest_filter='BatchReportGolden.*'
// (it writes into the source tree named by BREVANT_SOURCE_DIR, else the one the suite was built
// from).
#include "common/ProgramRun.h"
#include "common/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(BatchReportGolden, ThePortalFrameExampleGivesTheReportItAlwaysGave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Relative names, so that the report (which names its input) does not depend on the folder.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Examples/Portal Frame.std"),
                            dir.filePath(QStringLiteral("frame.std"))));
    const bvtest::ProgramRun run = bvtest::RunProgram(
        {QStringLiteral("-i"), QStringLiteral("frame.std"), QStringLiteral("-o"), QStringLiteral("out.txt")},
        dir.path(), false);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray report = bvtest::FileBytes(dir.filePath(QStringLiteral("out.txt")));
    ASSERT_FALSE(report.isEmpty());

    const QString path = bvtest::sourceDir() + QStringLiteral("/tests/shell/golden/batch-portal-frame.txt");
    if (qEnvironmentVariableIsSet("BREVANT_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(bvtest::PutFile(path, report)) << path.toStdString();
        return;
    }
    const QByteArray golden = bvtest::FileBytes(path);
    ASSERT_FALSE(golden.isEmpty()) << path.toStdString();
    if (report == golden)
        return;
    const QList<QByteArray> have = report.split('\n'), want = golden.split('\n');
    qsizetype line = 0;
    while (line < have.size() && line < want.size() && have[line] == want[line])
        ++line;
    ADD_FAILURE() << "the batch report differs from the golden file from line " << line + 1
                  << "\n  golden: " << (line < want.size() ? want[line].toStdString() : "(end)")
                  << "\n  now:    " << (line < have.size() ? have[line].toStdString() : "(end)");
}

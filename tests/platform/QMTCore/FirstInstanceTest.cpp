#include "QMTCore/FirstInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const char* kProbeKey = "BV_FIRST_INSTANCE_PROBE";

// Runs this test program again as a second process that asks for the key and then ends at once,
// without any clean-up, as a crash would. Its exit code says what it was told: 10 first, 11 not.
int askFromAnotherProcess(const QString& key)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kProbeKey), key);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=FirstInstanceProbe.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForFinished(60000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
}

QString freshKey()
{
    return QStringLiteral("BVWindowClass-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// The second process's side, run only by the tests below.
TEST(FirstInstanceProbe, DISABLED_AskAndEndAbruptly)
{
    const QString key = qEnvironmentVariable(kProbeKey);
    ASSERT_FALSE(key.isEmpty());
    std::_Exit(FirstInstance(key) ? 10 : 11);
}

TEST(FirstInstance, AnotherProcessIsNotFirstWhileThisOneHoldsTheKey)
{
    const QString key = freshKey();
    ASSERT_TRUE(FirstInstance(key));
    EXPECT_TRUE(FirstInstance(key)) << "asking again in the same process";
    EXPECT_EQ(askFromAnotherProcess(key), 11);
    const QString other = freshKey();
    EXPECT_EQ(askFromAnotherProcess(other), 10) << "another key is free";
    QFile::remove(instanceLockPath(other)); // left behind by the abrupt end

    ReleaseInstance(key);
    EXPECT_EQ(askFromAnotherProcess(key), 10) << "a released key is free again";
    QFile::remove(instanceLockPath(key));
}

TEST(FirstInstance, AKeyHeldByAProcessThatCrashedIsFree)
{
    const QString key = freshKey();
    ASSERT_EQ(askFromAnotherProcess(key), 10);
    // The crashed process left its lock file behind; its owner is gone, so the key is free.
    EXPECT_TRUE(QFileInfo::exists(instanceLockPath(key)));
    EXPECT_TRUE(FirstInstance(key));
    EXPECT_EQ(askFromAnotherProcess(key), 11);
    ReleaseInstance(key);
    EXPECT_FALSE(QFileInfo::exists(instanceLockPath(key)));
}

TEST(FirstInstance, KeysThatDifferOnlyInOddCharactersGetTheirOwnLock)
{
    EXPECT_NE(instanceLockPath(QStringLiteral("a/b")), instanceLockPath(QStringLiteral("a:b")));
    EXPECT_EQ(QFileInfo(instanceLockPath(QStringLiteral("../../etc/x"))).absolutePath(),
              QFileInfo(instanceLockPath(QStringLiteral("x"))).absolutePath());
}

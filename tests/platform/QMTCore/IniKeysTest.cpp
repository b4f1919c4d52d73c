/*
 * Exercises integer and string values kept under a base, which is a registry root plus a key path,
 * and the CSettingsStore scopes that hold them. The fixture empties the two scopes used here and
 * puts the base back before a test runs. Several tests write through one layer and read through
 * the other, which shows that both reach the same value.
 */
#include "QMTCore/IniKeys.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <thread>

namespace {

class IniKeys : public testing::Test
{
protected:
    // The base outlives a test, so one that ends under HKEY_LOCAL_MACHINE would otherwise hand
    // that root to the next.
    void SetUp() override
    {
        CSettingsStore::settings(ETSettingsScope::User).clear();
        CSettingsStore::settings(ETSettingsScope::Machine).clear();
        setIniBase(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\QMT\\Brevant\\10.0"));
    }
};

} // namespace

TEST_F(IniKeys, IntegersRoundTripThroughTheSettingsFile)
{
    EXPECT_EQ(readIniInt(QStringLiteral("ExeCount")), 0);
    EXPECT_EQ(writeIniInt(QStringLiteral("ExeCount"), readIniInt(QStringLiteral("ExeCount")) + 1), INI_OK);
    EXPECT_EQ(writeIniInt(QStringLiteral("ExeCount"), readIniInt(QStringLiteral("ExeCount")) + 1), INI_OK);
    CSettingsStore::reset(); // read back from the file, not from memory
    EXPECT_EQ(readIniInt(QStringLiteral("ExeCount")), 2);
    EXPECT_EQ(
        CSettingsStore::value(ETSettingsScope::User, QStringLiteral("SOFTWARE/QMT/Brevant/10.0/ExeCount")).toInt(), 2);
}

TEST_F(IniKeys, TheRootChoosesTheScope)
{
    // Stored in the Machine scope only, so the read under the user root has to miss and the same
    // read after the base moves has to hit.
    CSettingsStore::setValue(ETSettingsScope::Machine, QStringLiteral("SOFTWARE/QMT/Brevant/10.0/Build"),
                             QStringLiteral("10.02.0345"));
    QString text = QStringLiteral("unchanged");
    EXPECT_EQ(readIniString(QStringLiteral("Build"), text), INI_NOT_FOUND);
    EXPECT_EQ(text, QStringLiteral("unchanged")) << "a value that is absent leaves the buffer alone";

    setIniBase(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\QMT\\Brevant\\10.0"));
    EXPECT_EQ(readIniString(QStringLiteral("Build"), text), INI_OK);
    EXPECT_EQ(text, QStringLiteral("10.02.0345"));
    EXPECT_EQ(iniBaseRoot(), ETSettingsScope::Machine);
}

TEST_F(IniKeys, IntegersThatDoNotParseGiveTheDefault)
{
    struct Case
    {
        const char* stored;
        int expected;
    };
    // The default passed below is -1, so -1 marks text refused as a whole: "12abc" is not cut to
    // 12, and 99999999999 does not fit an int. Blanks around a number are accepted.
    const Case cases[] = {{"1316", 1316}, {" 7 ", 7},  {"-3", -3},         {"12abc", -1},
                          {"", -1},       {"1.5", -1}, {"99999999999", -1}};
    for (const Case& c : cases) {
        CSettingsStore::setValue(ETSettingsScope::User, iniKey(QStringLiteral("ToolbarVersion")),
                                 QString::fromLatin1(c.stored));
        EXPECT_EQ(readIniInt(QStringLiteral("ToolbarVersion"), -1), c.expected) << c.stored;
    }
}

TEST_F(IniKeys, KeyPathsSpelledAnyWayNameTheSameKey)
{
    // Only the first spelling is written. The others reach it because separators are unified,
    // doubled and trailing ones dropped, blanks trimmed and "Software" put in capitals.
    const char* spellings[] = {"Software\\QMT\\Path", "SOFTWARE/QMT/Path", "software\\\\QMT\\\\Path\\",
                               " Software \\ QMT \\ Path"};
    setIniBase(HKEY_LOCAL_MACHINE, QString::fromLatin1(spellings[0]));
    ASSERT_EQ(writeIniInt(QStringLiteral("Padrect10"), 10), INI_OK);
    for (const char* s : spellings) {
        setIniBase(HKEY_LOCAL_MACHINE, QString::fromLatin1(s));
        EXPECT_EQ(iniBaseKey(), QStringLiteral("SOFTWARE/QMT/Path")) << s;
        EXPECT_EQ(readIniInt(QStringLiteral("Padrect10")), 10) << s;
    }
}

TEST_F(IniKeys, AnEmptyValueNameIsRefused)
{
    QString text;
    EXPECT_EQ(readIniString(QString(), text), INI_BAD_NAME);
    // A lone separator counts as an empty name.
    EXPECT_EQ(writeIniInt(QStringLiteral("\\"), 1), INI_BAD_NAME);
    EXPECT_TRUE(CSettingsStore::settings(ETSettingsScope::User).allKeys().isEmpty());
}

TEST_F(IniKeys, TheBaseBelongsToTheCallingThread)
{
    setIniBase(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\QMT\\Path"));
    QString otherBase;
    // Starts as the opposite of the expected scope, so the check passes only if the thread
    // assigned it.
    ETSettingsScope otherRoot = ETSettingsScope::Machine;
    std::thread([&] {
        otherBase = iniBaseKey();
        otherRoot = iniBaseRoot();
    }).join();
    EXPECT_EQ(otherBase, CSettingsStore::productKey());
    EXPECT_EQ(otherRoot, ETSettingsScope::User);
    EXPECT_EQ(iniBaseKey(), QStringLiteral("SOFTWARE/QMT/Path"));
}

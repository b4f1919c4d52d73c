/*
 * Checks which addresses a CLaunchWebPage hands to the desktop and which error code it keeps for
 * the rest. Constructing the object is the launch; lastError(), lastErrorText() and succeeded()
 * are read afterwards. The fixture routes eight URL schemes to a recording object through
 * QDesktopServices, so a launch shows up as an entry in a list and no browser starts.
 */
#include "QMTCore/gui/LaunchWebPage.h"

#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's programs: records every address handed to it.
class DesktopDouble : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class LaunchWebPage : public testing::Test
{
protected:
    // The handlers must be in place before a CLaunchWebPage is constructed, since its constructor
    // does the opening.
    void SetUp() override
    {
        for (const char* s : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), &desktop, "open");
    }
    void TearDown() override
    {
        // URL handlers belong to the whole process and point at this fixture's desktop, so they
        // are taken out before it is destroyed.
        for (const char* s : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }

    // Holds the refused schemes as well as the accepted ones: an ftp address that slipped through
    // would be recorded and fail the test.
    static constexpr const char* kSchemes[] = {"http", "https",      "file", "mailto",
                                               "ftp",  "javascript", "smb",  "brevant"};
    DesktopDouble desktop;
};

} // namespace

TEST_F(LaunchWebPage, OnlyWebFileAndMailAddressesReachTheDesktop)
{
    const QString existing = QDir(bvtest::scratchDir()).filePath(QStringLiteral("help.html"));
    {
        // The inner block closes the file before its address is launched; the missing file's
        // address is this path with ".missing" added.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    struct Case
    {
        QString address;
        int error;
    };
    const Case cases[] = {
        {QStringLiteral("https://www.example.com/faq"), LAUNCH_OK},
        {QStringLiteral("http://www.example.com/videos"), LAUNCH_OK},
        {QUrl::fromLocalFile(existing).toString(), LAUNCH_OK},
        {QStringLiteral("mailto:support@example.com?subject=BV_10.00.0001"), LAUNCH_OK},
        {QUrl::fromLocalFile(existing + QStringLiteral(".missing")).toString(), LAUNCH_FILE_NOT_FOUND},
        {QStringLiteral("ftp://example.com/x"), LAUNCH_REFUSED},
        {QStringLiteral("javascript:alert(1)"), LAUNCH_REFUSED},
        {QStringLiteral("smb://server/share/run.exe"), LAUNCH_REFUSED},
        {QStringLiteral("brevant://open?cmd=rm"), LAUNCH_REFUSED},
        {QString(), LAUNCH_BAD_ADDRESS},
        {QStringLiteral("www.example.com"), LAUNCH_BAD_ADDRESS},
        {QStringLiteral("https://"), LAUNCH_BAD_ADDRESS},
        {QStringLiteral("/usr/bin/xterm"), LAUNCH_BAD_ADDRESS},
    };
    for (const Case& c : cases) {
        desktop.opened.clear();
        const CLaunchWebPage launch(c.address, false);
        EXPECT_EQ(launch.lastError(), c.error) << c.address.toStdString();
        if (c.error == LAUNCH_OK) {
            EXPECT_GT(launch.lastError(), 32);
            ASSERT_EQ(desktop.opened.size(), 1) << c.address.toStdString();
            EXPECT_EQ(desktop.opened.front(), QUrl(c.address));
        } else {
            // LAUNCH_OK lies above 32 and the failure codes below it, so 32 itself is neither.
            EXPECT_LT(launch.lastError(), 32) << "callers test failures as below 32";
            EXPECT_TRUE(desktop.opened.isEmpty()) << c.address.toStdString();
            EXPECT_FALSE(launch.lastErrorText().isEmpty());
        }
    }
}

TEST_F(LaunchWebPage, AFailureIsShownOnlyWhenAskedFor)
{
    // Three launches, one box: the first fails and may speak, the second fails quietly, the third
    // succeeds.
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Addresses of the kind 'ftp:' are not opened."), IDOK);
    EXPECT_FALSE(CLaunchWebPage(QStringLiteral("ftp://example.com/x"), true).succeeded());
    EXPECT_FALSE(CLaunchWebPage(QStringLiteral("ftp://example.com/x"), false).succeeded());
    EXPECT_TRUE(CLaunchWebPage(QStringLiteral("https://example.com/"), true).succeeded());
    EXPECT_EQ(boxes.texts().size(), 1);
}

#include "LaunchWebPageTest.moc"

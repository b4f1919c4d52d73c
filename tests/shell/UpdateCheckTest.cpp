// The update check against a local list server: the records read from the list, the prompts of
// the start-up and Help menu checks by how far behind the build is, the reminder date, the switch
// that turns the check off, and lists that are refused (redirected, oversized, unreachable).
#include "shell/ShellTestSupport.h"

#include "common/ScriptedMessageBoxes.h"
#include "shell/UpdateCheck.h"
#include "shell/UpdateInfo.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

using bvtest::ScriptedMessageBoxes;

namespace {

// Serves one fixed answer to every request on a loopback port.
class ListServer : public QObject
{
public:
    // Listens as soon as it is constructed. As a member of the fixture, the server is therefore
    // ready before SetUp() asks for its address.
    ListServer()
    {
        // No port is given, so the system picks a free one; address() reads it back through
        // serverPort(), and parallel runs do not collide.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained until it gives null.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The socket is also the context object of the connection, so the lambda cannot
                // run once the socket is deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A blank line ends the header of an HTTP request, and a plain GET has no body
                    // after it, so the answer can go out then.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write(answer);
                    // Closes only after the pending bytes are written, which keeps the promise of
                    // the "Connection: close" header.
                    socket->disconnectFromHost();
                });
                // The sockets are children of m_server and would otherwise pile up until the
                // server itself goes. deleteLater is used because the socket is still emitting its
                // signal.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // Sets the answer for all requests until the next call. Content-Length is taken from the body,
    // so the two always agree. The extra text is put between two headers and must consist of whole
    // header lines, each ending in CR LF, as the Location line of the redirect case does.
    void serve(const QByteArray& body, const QByteArray& status = "200 OK", const QByteArray& extra = {})
    {
        answer = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
    }
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1/ftp/install/QMTUpdater.txt").arg(m_server.serverPort());
    }

    QByteArray answer;
    // Counts the answered requests, so a test can show that a check never asked the server.
    int requests = 0;

private:
    QTcpServer m_server;
};

// Records the pages handed to the desktop's browser.
class PageRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList pages;
public slots:
    // setUrlHandler() finds this by its name, so it must stay an invokable slot taking one QUrl.
    void open(const QUrl& url) { pages << url.toString(); }
};

// Builds one list line of seven tab-separated fields: product, version, a filler "x", then a to d.
// The last four are what the parser returns in UpdateRecord::rest.
QByteArray line(const char* product, const char* version)
{
    return QByteArray(product) + "\t" + version + "\tx\ta\tb\tc\td\n";
}

class UpdateCheckTest : public bvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The port differs from run to run, so the address has to be written for each test, before
        // the first fetch.
        CSettingsStore::setValue(ETSettingsScope::Machine, QStringLiteral("SOFTWARE/QMT/Updates/ListAddress"),
                                 server.address());
        CSettingsStore::setValue(ETSettingsScope::Machine,
                                 CSettingsStore::productKey() + QStringLiteral("/WebPages/Download"),
                                 QStringLiteral("https://example.invalid/download"));
        // Takes every https page opened during the test, so no real browser starts and the address
        // can be compared.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    }
    void TearDown() override
    {
        // The handler table belongs to the whole process, so the entry is taken out before the
        // recorder, a member of this fixture, is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        ShellTest::TearDown();
    }
    // Fetches the list as start-up does and waits for it.
    void fetch()
    {
        CUpdateCheck& check = CUpdateCheck::instance();
        check.start(CUpdateCheck::productCode());
        // The server runs on this same thread, so the wait must let events through or the request
        // would never be answered. It gives up after ten seconds, and the assertion below then
        // reports a check that is still running.
        bvtest::waitUntil([&] { return check.state() != CUpdateCheck::State::Running; }, 10000);
        ASSERT_NE(check.state(), CUpdateCheck::State::Running);
    }
    static void setUser(const QString& name, const QString& value)
    {
        CSettingsStore::setValue(ETSettingsScope::User, QStringLiteral("SOFTWARE/QMT/Updates/") + name, value);
    }
    // The date is kept as text: year, month and day split by blanks, without leading zeros, such
    // as "2020 1 1".
    static QString reminder()
    {
        return CSettingsStore::value(ETSettingsScope::User, QStringLiteral("SOFTWARE/QMT/Updates/BV10")).toString();
    }

    ListServer server;
    PageRecorder recorder;
};

// Two arg() calls fill the markers in order: arg(17).arg(20) gives "from build 17 to 20".
const QString kObsolete = QStringLiteral(
    "Your Brevant installation is obsolete! Please download the free update (from build %1 to %2). Read the 'release "
    "notes' to understand what has changed.\n\nWould you like to open the download page now?");

TEST(UpdateList, RecordsAreReadFromTheListLines)
{
    // The first line of a list is a header and never becomes a record, so P1 is the first of the
    // thirty.
    QByteArray thirty = "Product\tVersion\tThird\tA\tB\tC\tD\n";
    for (int i = 1; i <= 30; ++i)
        thirty += line(QByteArray("P" + QByteArray::number(i)).constData(), "10.0." + QByteArray::number(i));
    struct Case
    {
        const char* what;
        QByteArray list;
        int records;
        int lastBuild;
    };
    // The last case shows that blanks split fields as tabs do, and the third that a line of two
    // fields is dropped without stopping the lines after it.
    const Case cases[] = {
        {"thirty lines keep twenty-five", thirty, 25, 25},
        {"a header alone", "Product\tVersion\tThird\tA\tB\tC\tD\n", 0, 0},
        {"two fields are skipped", "header\nA B\n" + line("BV10", "10.0.77"), 1, 77},
        {"short lines are skipped", "header\nA\tB\n\n" + line("BV10", "10.2.3"), 1, 3},
        {"CR LF and blanks", "header\r\nBV10 10.0.12 x a b c d\r\n", 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UpdateRecord> records;
        // parseList() returns true only when at least one record was read, so a header alone
        // counts as failure.
        EXPECT_EQ(CUpdateCheck::parseList(c.list, records), c.records > 0);
        ASSERT_EQ(int(records.size()), c.records);
        // back() on an empty vector is undefined, so lastBuild is compared only where records are
        // expected.
        if (c.records)
            EXPECT_EQ(records.back().build, c.lastBuild);
    }
    std::vector<UpdateRecord> records;
    CUpdateCheck::parseList("h\n" + line("bv10", "10.4.1234"), records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].product, QStringLiteral("bv10"));
    EXPECT_EQ(records[0].major, 10);
    EXPECT_EQ(records[0].minor, 4);
    EXPECT_EQ(records[0].build, 1234);
    // The filler "x", the third field, is not part of the rest.
    EXPECT_EQ(records[0].rest, (QStringList{"a", "b", "c", "d"}));
}

TEST(UpdateList, OnlySecureOrLocalAddressesAreFetched)
{
    // Plain http passes only for the loopback host, by name, IPv4 or IPv6; any other host needs
    // https. The last entry has no scheme at all.
    const std::pair<const char*, bool> cases[] = {
        {"https://updates.example.com/QMTUpdater.txt", true},
        {"http://127.0.0.1:8080/QMTUpdater.txt", true},
        {"http://localhost/QMTUpdater.txt", true},
        {"http://[::1]/QMTUpdater.txt", true},
        {"http://updates.example.com/QMTUpdater.txt", false},
        {"ftp://updates.example.com/QMTUpdater.txt", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(CUpdateCheck::addressAllowed(QUrl(QString::fromLatin1(address))), allowed) << address;
}

TEST_F(UpdateCheckTest, TheProductOfTheListGivesTheLatestBuild)
{
    QByteArray list = "header\n";
    for (int i = 1; i <= 30; ++i)
        list += line(QByteArray("P" + QByteArray::number(i)).constData(), "10.0.1");
    // BV10 becomes the 31st record, past the twenty-five that are kept. The fetch itself succeeds,
    // but no latest build is known, and even build 5 then counts as having nothing newer.
    server.serve(list + line("BV10", "10.0.99"));
    fetch();
    // Listed after the first twenty-five: not found.
    EXPECT_EQ(CUpdateCheck::instance().state(), CUpdateCheck::State::Reached);
    EXPECT_FALSE(UpdateInfo::known());
    EXPECT_TRUE(NoNewerBuildKnown(5));

    CUpdateCheck::instance().reset();
    server.serve("header\n" + line("bv10", "10.0.40") + line("BV10", "10.0.50"));
    fetch();
    EXPECT_TRUE(UpdateInfo::known());
    EXPECT_EQ(UpdateInfo::latestBuild(), 40); // the first match, in any case
    // The listed build itself is not newer: 39 is behind 40, while 40 is level with it.
    EXPECT_FALSE(NoNewerBuildKnown(39));
    EXPECT_TRUE(NoNewerBuildKnown(40));
}

TEST_F(UpdateCheckTest, TheAutomaticPromptHonoursTheReminderDate)
{
    server.serve("header\n" + line("BV10", "10.0.20"));
    fetch();
    const QDate tomorrow = QDate::currentDate().addDays(1);
    struct Case
    {
        const char* what;
        int build;
        QString reminder;
        bool prompts;
    };
    const QString future = QStringLiteral("%1 %2 %3").arg(tomorrow.year()).arg(tomorrow.month()).arg(tomorrow.day());
    // The list offers build 20. Five or more behind prompts in spite of the reminder (20 - 15 =
    // 5), while four behind (20 - 16) stays quiet until the date has passed.
    const Case cases[] = {
        {"4 behind, reminder ahead", 16, future, false},
        {"5 behind, reminder ahead", 15, future, true},
        {"4 behind, reminder of 2005", 16, QStringLiteral("2005 12 31"), true},
        {"4 behind, reminder passed", 16, QStringLiteral("2020 1 1"), true},
        {"current", 20, QString(), false},
        {"newer", 21, QString(), false},
        {"build 0 at start-up", 0, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUser(QStringLiteral("BV10"), c.reminder);
        ScriptedMessageBoxes boxes;
        if (c.prompts)
            boxes.expect(kObsolete.arg(c.build).arg(20), IDYES);
        recorder.pages.clear();
        StartupUpdateCheck(c.build);
        EXPECT_EQ(recorder.pages, c.prompts ? QStringList{"https://example.invalid/download"} : QStringList{});
        // Readies a finished check for the next case; the one left by the last case serves the
        // part after the loop.
        CUpdateCheck::instance().reset();
        fetch();
    }

    // No at the automatic prompt keeps it quiet for a week.
    setUser(QStringLiteral("BV10"), QString());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kObsolete.arg(17).arg(20), IDNO);
        StartupUpdateCheck(17);
    }
    const QDate week = QDate::currentDate().addDays(7);
    // Build 17 is only three behind, so the new date is enough to silence the next start-up check.
    EXPECT_EQ(reminder(), QStringLiteral("%1 %2 %3").arg(week.year()).arg(week.month()).arg(week.day()));
    CUpdateCheck::instance().reset();
    fetch();
    StartupUpdateCheck(17); // no box
    EXPECT_TRUE(recorder.pages.isEmpty());
}

TEST_F(UpdateCheckTest, TheHelpCommandAnswersEveryOutcome)
{
    // Behind: the prompt, whatever the reminder; No writes no reminder.
    server.serve("header\n" + line("BV10", "10.0.20"));
    // This date would silence the start-up check for a build only one behind; the Help command
    // prompts all the same.
    setUser(QStringLiteral("BV10"), QStringLiteral("2999 1 1"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kObsolete.arg(19).arg(20), IDNO);
        // No fetch() comes first here: the Help command gets the list itself. It returns true only
        // where the download page is opened, so No gives false.
        EXPECT_FALSE(CheckForUpdate(19, true));
    }
    EXPECT_EQ(reminder(), QStringLiteral("2999 1 1"));
    // Current, and a product the list does not hold: the latest release.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Build #20 is the latest release. No update is required."), IDOK);
        EXPECT_FALSE(CheckForUpdate(20, true));
    }
    CUpdateCheck::instance().reset();
    // Build 20 from the list before must not stand in for a list that lacks BV10.
    UpdateInfo::reset();
    server.serve("header\n" + line("OTHER", "10.0.90"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Build #0 is the latest release. No update is required."), IDOK);
        EXPECT_FALSE(CheckForUpdate(0, true));
    }
    // "TRUE" turns both checks off.
    CUpdateCheck::instance().reset();
    server.serve("header\n" + line("BV10", "10.0.90"));
    setUser(QStringLiteral("SuppressCheck"), QStringLiteral("TRUE"));
    const int before = server.requests;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Looking for updates is turned off on this computer (SuppressCheck)."), IDOK);
        EXPECT_FALSE(CheckForUpdate(5, true));
    }
    StartupUpdateCheck(5);
    // An unchanged count shows that neither check reached the server while the switch was on.
    EXPECT_EQ(server.requests, before);
    setUser(QStringLiteral("SuppressCheck"), QStringLiteral("no"));
    // Yes opens the download page.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kObsolete.arg(5).arg(90), IDYES);
        EXPECT_TRUE(CheckForUpdate(5, true));
    }
    // Exactly one page: the earlier No and OK answers opened none.
    EXPECT_EQ(recorder.pages, QStringList{"https://example.invalid/download"});
}

TEST_F(UpdateCheckTest, AListThatCannotBeHadIsSaidSo)
{
    struct Case
    {
        const char* what;
        QByteArray body, status, extra;
        const char* reason;
    };
    // The redirect target is never to be followed, the oversized body is ten bytes over the limit,
    // and a null reason means that only the start of the message is checked.
    const Case cases[] = {
        {"redirected", "", "302 Found", "Location: http://127.0.0.1:1/elsewhere.txt\r\n",
         "the update list was redirected to another address"},
        {"oversized", QByteArray(CUpdateCheck::kMaxListBytes + 10, 'x'), "200 OK", "",
         "the update list is larger than 65536 bytes"},
        {"missing", "gone", "404 Not Found", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUpdateCheck::instance().reset();
        server.serve(c.body, c.status, c.extra);
        ScriptedMessageBoxes boxes;
        // answer() is given no text to match, because the message is examined afterwards in parts.
        boxes.answer(IDOK);
        EXPECT_FALSE(CheckForUpdate(5, true));
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("The update server could not be reached")))
            << boxes.texts()[0].toStdString();
        if (c.reason)
            EXPECT_TRUE(boxes.texts()[0].contains(QString::fromLatin1(c.reason))) << boxes.texts()[0].toStdString();
        EXPECT_FALSE(UpdateInfo::known());
    }
    // No server at all; and no address: no check.
    CUpdateCheck::instance().reset();
    // Nothing is expected to listen on port 1, so the connection fails without any HTTP answer.
    CSettingsStore::setValue(ETSettingsScope::Machine, QStringLiteral("SOFTWARE/QMT/Updates/ListAddress"),
                             QStringLiteral("http://127.0.0.1:1/QMTUpdater.txt"));
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_FALSE(CheckForUpdate(5, true));
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("The update server could not be reached")));
    }
    CUpdateCheck::instance().reset();
    // Without an address there is nothing to try, which gives a message and a state of its own
    // instead of the one for an unreachable server.
    CSettingsStore::remove(ETSettingsScope::Machine, QStringLiteral("SOFTWARE/QMT/Updates/ListAddress"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("No update list address is set for this installation of Brevant."), IDOK);
        EXPECT_FALSE(CheckForUpdate(5, true));
    }
    EXPECT_EQ(CUpdateCheck::instance().state(), CUpdateCheck::State::NoAddress);
}

} // namespace

#include "UpdateCheckTest.moc"

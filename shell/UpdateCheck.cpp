/*
 * Finds out whether a newer build is published and, if the user agrees, opens the download page.
 * CUpdateCheck fetches the list asynchronously: start sends the request, done judges the reply,
 * parseList reads it and UpdateInfo keeps the build found, after which finished is emitted.
 * CheckForUpdate with show set drives this itself and waits in a box; StartupUpdateCheck sends no
 * request and works from what UpdateInfo already holds, so it has to run after the list has
 * arrived. Both lead to PromptForUpdate. The flag gAnswered links them: a prompt or a check by
 * hand silences a later start-up check until reset.
 */
#include "shell/UpdateCheck.h"

#include "shell/UpdateInfo.h"

#include "QMTCore/IniKeys.h"
#include "QMTCore/gui/LaunchWebPage.h"
#include "QMTCore/gui/WebPages.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QUrl>

namespace {
// In the store's spelling of the maker's key.
const QString kUpdatesKey = normalizedIniPath(QStringLiteral("Software/QMT/Updates")) + QLatin1Char('/');
// The wait box builds its deadline from this too, 15000 + 5000 ms = 20 seconds, so that the
// request's own timeout can end a stalled fetch first.
constexpr int kTransferTimeoutMs = 15000;

// Whether a prompt or message of the check was shown this run (the start-up check then keeps
// quiet when the list arrives late).
bool gAnswered = false;

// The leading whole numbers of "major.minor.build"; 0 for those missing.
void parseVersion(const QString& text, int* numbers)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        numbers[i] = 0;
        if (i >= parts.size())
            break;
        // The pattern is anchored at the start, so a suffix is dropped: "12.4.37b" gives 12, 4 and
        // 37.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^[+-]?\\d+")).match(parts[i]);
        if (!m.hasMatch())
            break;
        numbers[i] = m.captured().toInt();
    }
}
} // namespace

CUpdateCheck& CUpdateCheck::instance()
{
    // Allocated once and not destroyed at exit, so the network manager it owns is not torn down
    // among the static objects, when the application object may already be gone.
    static CUpdateCheck* check = new CUpdateCheck;
    return *check;
}

// The code serves two lookups: the first column of the list and, appended to kUpdatesKey, the name
// of the user's reminder value. Changing it also leaves the saved reminder dates behind.
QString CUpdateCheck::productCode()
{
    return QStringLiteral("BV10");
}

QString CUpdateCheck::productName()
{
    return QStringLiteral("Brevant");
}

// The limit counts accepted records, not lines: short or incomplete lines use up none of the 25
// places, but a product whose line would be the 26th record is not found. The first line is
// skipped whatever it holds, so a list without a header loses its first product.
bool CUpdateCheck::parseList(const QByteArray& data, std::vector<UpdateRecord>& records)
{
    records.clear();
    QString text = QString::fromUtf8(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // The first line is the header.
    for (int i = 1; i < lines.size() && int(records.size()) < kMaxRecords; ++i) {
        const QString& line = lines[i];
        if (line.size() < 6)
            continue;
        // Any run of blanks separates fields, so a product code containing a blank would shift
        // every later column.
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 7)
            continue;
        UpdateRecord r;
        r.product = fields[0];
        r.version = fields[1];
        r.third = fields[2];
        int numbers[3];
        parseVersion(r.version, numbers);
        r.major = numbers[0];
        r.minor = numbers[1];
        r.build = numbers[2];
        r.rest = fields.mid(3, 4);
        records.push_back(r);
    }
    return !records.empty();
}

// The scheme and host are compared in lower case because QUrl normalises both.
bool CUpdateCheck::addressAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    // QHostAddress parses a literal IP address and does no name lookup, so a host name other than
    // localhost gives a null address and is refused over http.
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

QString CUpdateCheck::listAddress()
{
    return CSettingsStore::value(ETSettingsScope::Machine, kUpdatesKey + QStringLiteral("ListAddress"))
        .toString()
        .trimmed();
}

void CUpdateCheck::reset()
{
    if (m_reply) {
        // Disconnected before the abort, because abort emits finished at once and done would
        // otherwise record a failure and notify listeners in the middle of the reset.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_state = State::Idle;
    m_error.clear();
    m_product.clear();
    gAnswered = false;
}

// A repeat after Failed or NoAddress is allowed, while Running and Reached return without emitting
// finished. Without a usable address finished is emitted before this method returns, so a listener
// must be connected beforehand.
void CUpdateCheck::start(const QString& code)
{
    if (m_state == State::Running || m_state == State::Reached)
        return;
    m_product = code;
    m_error.clear();
    const QString address = listAddress();
    if (address.isEmpty() || code.isEmpty()) {
        m_state = State::NoAddress;
        emit finished();
        return;
    }
    const QUrl url(address);
    if (!addressAllowed(url)) {
        m_state = State::Failed;
        m_error = QStringLiteral("the address %1 is not allowed (https only)").arg(address);
        emit finished();
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("QMTUpdate"));
    // Neither read from nor stored in a cache, so a repeated fetch sees the list as it is on the
    // server now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A list that moved elsewhere is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    m_state = State::Running;
    m_reply = m_network->get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > kMaxListBytes && reply == m_reply) {
            // The message is set before the abort: abort emits finished, and done recognises this
            // case by the error text already being there.
            m_error = QStringLiteral("the update list is larger than %1 bytes").arg(kMaxListBytes);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { done(reply); });
}

// Takes over a finished reply and settles the state, the error text and UpdateInfo before
// listeners hear of it. A reply that is no longer the current one is just released. It is released
// with deleteLater because the reply is still emitting its signal here.
void CUpdateCheck::done(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::vector<UpdateRecord> records;
    // The order of the tests decides which reason is reported. An oversized list also carries an
    // abort error, so its own message must win, and an unfollowed redirect is tested by status
    // because it need not count as a network error.
    if (!m_error.isEmpty()) {
        m_state = State::Failed; // too large, said when it was aborted
    } else if (status >= 300 && status < 400) {
        m_state = State::Failed;
        m_error = QStringLiteral("the update list was redirected to another address");
    } else if (reply->error() != QNetworkReply::NoError) {
        m_state = State::Failed;
        m_error = reply->errorString();
    } else if (status != 200) {
        m_state = State::Failed;
        m_error = QStringLiteral("the server answered %1").arg(status);
    } else {
        // One byte more than the limit is requested so that a list of exactly 65536 bytes passes
        // while 65537 is recognised as too large.
        const QByteArray data = reply->read(kMaxListBytes + 1);
        if (data.size() > kMaxListBytes) {
            m_state = State::Failed;
            m_error = QStringLiteral("the update list is larger than %1 bytes").arg(kMaxListBytes);
        } else {
            m_state = State::Reached;
            parseList(data, records);
        }
    }
    // A list without the product still counts as Reached but leaves UpdateInfo as it was.
    if (m_state == State::Reached) {
        // The first record of the product, in any case.
        for (const UpdateRecord& r : records)
            if (r.product.compare(m_product, Qt::CaseInsensitive) == 0) {
                UpdateInfo::setLatest(m_product, r.build);
                break;
            }
    }
    emit finished();
}

// Runs a local event loop, so other slots, among them listeners to finished, can run before it
// returns. Cancel leaves the fetch itself going; done may still fill UpdateInfo later.
bool CUpdateCheck::wait(QWidget* parent)
{
    if (m_state != State::Running)
        return true;
    QProgressDialog box(QStringLiteral("Looking for a newer build of %1...").arg(productName()),
                        QStringLiteral("Cancel"), 0, 0, parent);
    box.setWindowTitle(productName());
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.show();
    // The transfer timeout ends every fetch; the deadline is a second guard.
    const QDeadlineTimer deadline(kTransferTimeoutMs + 5000);
    while (m_state == State::Running && !box.wasCanceled() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return m_state != State::Running;
}

bool UpdatesSuppressed()
{
    const QString value =
        CSettingsStore::value(ETSettingsScope::User, kUpdatesKey + QStringLiteral("SuppressCheck")).toString();
    return value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool LaunchUpdater()
{
    // Nothing is downloaded or run here: the user gets the download page.
    return OpenWebPage(ETWebPage::Download);
}

// Returns true on Yes alone. Otherwise show tells the caller what happened: it is cleared after a
// No, and left as it was when nothing was asked.
bool PromptForUpdate(int build, bool& show)
{
    if (!UpdateInfo::known())
        return false;
    const int latest = UpdateInfo::latestBuild();
    const QString reminderKey = kUpdatesKey + CUpdateCheck::productCode();
    // The reminder date counts for small gaps only: with build 100 a latest build of 104 respects
    // it, while 105 is 5 ahead and prompts regardless. A value that is not three fields forming a
    // valid date is ignored.
    if (!show && latest - build < 5) {
        const QStringList date = CSettingsStore::value(ETSettingsScope::User, reminderKey)
                                     .toString()
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (date.size() == 3 && date[0].toInt() > 2005) {
            const QDate until(date[0].toInt(), date[1].toInt(), date[2].toInt());
            if (until.isValid() && QDate::currentDate() < until)
                return false;
        }
    }
    if (build >= latest)
        return false;
    gAnswered = true;
    const QString text =
        QStringLiteral("Your %1 installation is obsolete! Please download the free update (from build %2 to %3). Read "
                       "the 'release notes' to understand what has changed.\n\nWould you like to open the download "
                       "page now?")
            .arg(CUpdateCheck::productName())
            .arg(build)
            .arg(latest);
    if (AfxMessageBox(text, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        return true;
    // A No on 28 December stores 4 January of the next year; the prompt is then quiet up to and
    // including 3 January, since the date itself no longer counts as earlier.
    if (!show) {
        // The automatic prompt keeps quiet for a week.
        const QDate next = QDate::currentDate().addDays(7);
        CSettingsStore::setValue(ETSettingsScope::User, reminderKey,
                                 QStringLiteral("%1 %2 %3").arg(next.year()).arg(next.month()).arg(next.day()));
        CSettingsStore::sync();
    }
    show = false;
    return false;
}

bool CheckForUpdate(int build, bool show)
{
    // Build numbers outside 0 to 9998 are not checked, and nothing is said even when show is set.
    if (build < 0 || build >= 9999)
        return false;
    if (UpdatesSuppressed()) {
        if (show)
            AfxMessageBox(QStringLiteral("Looking for updates is turned off on this computer (SuppressCheck)."),
                          MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CUpdateCheck& check = CUpdateCheck::instance();
    if (show) {
        // Set before the wait, because finished is emitted while the box is open and a start-up
        // check answering it would ask a second time.
        gAnswered = true;
        check.start(CUpdateCheck::productCode());
        if (!check.wait(nullptr))
            return false; // cancelled
        if (check.state() == CUpdateCheck::State::NoAddress) {
            AfxMessageBox(QStringLiteral("No update list address is set for this installation of %1.")
                              .arg(CUpdateCheck::productName()),
                          MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (check.state() == CUpdateCheck::State::Failed) {
            AfxMessageBox(QStringLiteral("The update server could not be reached, so no newer build could be looked "
                                         "for: %1.")
                              .arg(check.error()),
                          MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    // PromptForUpdate receives show by reference and clears it on No, which keeps the message
    // below from telling a user who just declined that the build is current.
    if (UpdateInfo::known() && PromptForUpdate(build, show))
        return LaunchUpdater();
    if (show)
        AfxMessageBox(QStringLiteral("Build #%1 is the latest release. No update is required.").arg(build),
                      MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    return false;
}

void StartupUpdateCheck(int build)
{
    if (gAnswered || UpdatesSuppressed())
        return;
    // latestBuild is 0 while nothing is known, so no build passes this test before a list has
    // named the product.
    if (build > 0 && build < UpdateInfo::latestBuild())
        CheckForUpdate(build, false);
}

#pragma once
// CUpdateCheck: compares the running build with the latest build the maker publishes in a small
// text list ("QMTUpdater.txt") and offers the download page when a newer build exists. It
// downloads and runs nothing itself.
//
// Where the list is: the machine setting "Software/QMT/Updates/ListAddress" (an https address, or
// http to this computer only, for tests); without it there is no check. The download page is the
// installation's "Download" web page. The user setting "Software/QMT/Updates/SuppressCheck" set to
// "True" (any case) turns the check off; the user value named by the product code ("%d %d %d":
// year, month, day) keeps the automatic prompt silent until that date when the build is fewer
// than five builds behind.
//
// The list is fetched once per run, asynchronously: start-up goes on while it loads and prompts
// when it arrives; the Help menu's check waits for it with a Cancel button.
//
// The list: the first line is a header; every further line of at least 6 characters gives seven
// tab- or blank-separated fields (product code, version "major.minor.build", five more kept
// unread); lines without seven fields are skipped; at most 25 records are kept. A list larger
// than 64 KiB, a redirect or an address that is not allowed is refused as a failed fetch.
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
class QWidget;

// One product line of the update list.
struct UpdateRecord
{
    QString product;
    QString version;
    QString third;
    int major = 0;
    int minor = 0;
    int build = 0;
    QStringList rest; // columns 4 to 7, not used
};

class CUpdateCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRecords = 25;
    static constexpr qint64 kMaxListBytes = 64 * 1024;

    // Where a fetch stands.
    enum class State { Idle, Running, Reached, Failed, NoAddress };

    // The check of this run.
    static CUpdateCheck& instance();

    // The product code of this program in the list, and its name in the prompt.
    static QString productCode();
    static QString productName();

    // Reads the records of a list; false when none was read.
    static bool parseList(const QByteArray& data, std::vector<UpdateRecord>& records);
    // Whether an address may be fetched: https, or http to the loopback host.
    static bool addressAllowed(const QUrl& url);
    // The address of the list (machine setting); empty when none is set.
    static QString listAddress();

    // Starts fetching the list for the product, once per run (nothing while a fetch runs or after
    // one reached the server); without an address the state becomes NoAddress. The update
    // information (UpdateInfo) is filled when the list arrives; then finished is emitted.
    void start(const QString& productCode);
    // Waits for a running fetch, showing a box with a Cancel button; false when cancelled.
    bool wait(QWidget* parent);
    State state() const { return m_state; }
    // Why the last fetch failed.
    QString error() const { return m_error; }
    // Forgets the run's fetch (tests).
    void reset();

signals:
    void finished();

private:
    CUpdateCheck() = default;
    void done(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QString m_product;
    State m_state = State::Idle;
    QString m_error;
};

// The "SuppressCheck" test.
bool UpdatesSuppressed();
// The Help menu's check (show set) and the start-up check (show clear): true when the user chose
// to update (the download page was opened). With show set, a build that is current, a product
// missing from the list and a server that could not be reached are each said so.
bool CheckForUpdate(int build, bool show);
// Asks whether to update to the latest build; an automatic check (show clear) fewer than five
// builds behind stays silent until the reminder date, and No there puts the date a week ahead.
// No clears show.
bool PromptForUpdate(int build, bool& show);
// Opens the download page; false when it could not be opened (said so).
bool LaunchUpdater();
// The start-up check, once the list arrived: nothing when suppressed, for build 0 or when the
// build is current.
void StartupUpdateCheck(int build);

#pragma once
// CHelpWindow: the program's help window. It shows the topics of the help file (a Qt help
// collection, gHelpFile) with their contents and index beside them, and Back, Forward, Contents,
// Quick Start and FAQ buttons. Everything it shows is read from the help file: it never goes on
// line; a link to a web address is handed to the desktop's browser.
//
// There is one help window; ShowHelpTopic creates it on first use and raises it afterwards.
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class CHelpBrowser;
class QHelpEngine;
class QLabel;

class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* parent = nullptr);
    ~CHelpWindow() override;

    // Opens the help collection helpFile; false, with the reason in error, when it cannot be read.
    bool openHelpFile(const QString& helpFile, QString* error);
    // Shows topic ("topics/faq.html", optionally with "#anchor"); false when the help file has no
    // such topic (the window then shows the contents).
    bool showTopic(const QString& topic);
    // The help file's address of topic ("qthelp://..."); empty before a help file is open.
    QUrl topicUrl(const QString& topic) const;

    // The address and title of the topic on show.
    QUrl currentUrl() const;
    QString currentTitle() const;
    // The text of the topic on show, as the reader sees it.
    QString currentText() const;
    // The help file open, empty before one.
    QString helpFile() const { return m_helpFile; }
    // Every topic of the help file (their addresses).
    QList<QUrl> topics() const;
    QHelpEngine* engine() const { return m_engine; }

    // The one help window; null before it was first shown (create false).
    static CHelpWindow* instance(bool create = true);

protected:
    // The modal dialog the window belongs to for a while: when it is hidden, the window is its own.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHelpEngine* m_engine = nullptr;
    CHelpBrowser* m_browser = nullptr;
    QString m_helpFile;
    QString m_namespace;
};

// Opens the help file helpFile at topic in the help window (creating and raising it). A help file
// that cannot be read is reported to the user; a topic the help file does not have opens the
// contents. True when a topic is shown.
bool ShowHelpTopic(const QString& helpFile, const QString& topic);

/*
 * Shows the pages of a Qt help collection in a single window with contents, index and navigation
 * buttons. ShowHelpTopic drives it: it fetches the window, has openHelpFile build the engine and
 * the widgets, then lets showTopic set the browser's source. The browser asks loadResource for
 * each page, which reads it from the engine, so the browser must not outlive its engine. While a
 * modal dialog is up the window is made its child, and eventFilter releases it when the dialog
 * hides or is about to be deleted.
 */
#include "shell/HelpWindow.h"

#include "shell/HelpTopics.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

// A text browser that reads its pages from the help file and hands web addresses to the desktop.
class CHelpBrowser : public QTextBrowser
{
public:
    CHelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), m_engine(engine)
    {
        // With Qt's own link handling off, a click emits anchorClicked alone and follow decides
        // where it leads.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, &CHelpBrowser::follow);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() == QLatin1String("qthelp")) {
            const QByteArray data = m_engine->fileData(name);
            // Pages and style sheets are decoded as UTF-8 text; other resources, such as images,
            // are returned as raw bytes.
            if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
                return QString::fromUtf8(data);
            return data;
        }
        // Nothing is fetched from anywhere but the help file.
        return QVariant();
    }

    void follow(const QUrl& link)
    {
        // Relative links are resolved against the page on show: "faq.html" on a page in "topics/"
        // becomes the qthelp address of "topics/faq.html". A link with another scheme keeps it and
        // goes to the desktop.
        const QUrl url = source().resolved(link);
        if (url.scheme() == QLatin1String("qthelp"))
            setSource(url);
        else
            QDesktopServices::openUrl(link);
    }

private:
    QHelpEngine* m_engine;
};

namespace {
// A QPointer turns null when the window is destroyed, so instance then makes a new one rather than
// returning a dead pointer.
QPointer<CHelpWindow> gHelpWindow;
} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Brevant Help"));
    setObjectName(QStringLiteral("BrevantHelpWindow"));
    resize(980, 700);
}

CHelpWindow::~CHelpWindow() = default;

bool CHelpWindow::openHelpFile(const QString& helpFile, QString* error)
{
    // Asking for the file already open keeps the widgets, the page and the Back history.
    if (m_engine && helpFile == m_helpFile)
        return true;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (helpFile.isEmpty() || !QFileInfo(helpFile).isReadable())
        return fail(QStringLiteral("The help file '%1' is missing.").arg(QDir::toNativeSeparators(helpFile)));

    // The new engine is set up completely before the old one is touched, so a file that fails to
    // load leaves the present help usable.
    auto* engine = new QHelpEngine(helpFile, this);
    // Must precede setupData, which opens the collection.
    engine->setReadOnly(true);
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
        // The message has to be fetched before the engine that holds it is deleted.
        const QString why = engine->error();
        delete engine;
        return fail(
            QStringLiteral("The help file '%1' cannot be read.%2")
                .arg(QDir::toNativeSeparators(helpFile), why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
    }

    // A second help file replaces the first one's window contents.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // A widget that still has a layout does not accept another, so the old one goes before the new
    // QVBoxLayout is made. The engine is no widget and was not among the children deleted above;
    // it goes after the browser that reads from it.
    delete layout();
    delete m_engine;
    m_engine = engine;
    m_helpFile = helpFile;
    // Topic addresses are built from the first documentation registered in the collection.
    m_namespace = engine->registeredDocumentations().constFirst();

    m_browser = new CHelpBrowser(engine, this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    auto* side = new QTabWidget(this);
    QHelpContentWidget* contents = engine->contentWidget();
    QHelpIndexWidget* index = engine->indexWidget();
    side->addTab(contents, QStringLiteral("Contents"));
    side->addTab(index, QStringLiteral("Index"));
    connect(contents, &QHelpContentWidget::linkActivated, m_browser,
            [this](const QUrl& url) { m_browser->setSource(url); });
    connect(index, &QHelpIndexWidget::documentActivated, m_browser,
            [this](const QHelpLink& link, const QString&) { m_browser->setSource(link.url); });
    // The contents follow the topic on show; they are read in the background, so also once they are
    // there.
    const auto showInContents = [this, contents] {
        if (const QModelIndex at = contents->indexOf(currentUrl()); at.isValid())
            contents->setCurrentIndex(at);
    };
    // contents is the context object of this connection, so it ends when a second help file
    // deletes the widget.
    connect(m_browser, &QTextBrowser::historyChanged, contents, showInContents);
    connect(engine->contentModel(), &QHelpContentModel::contentsCreated, contents, [contents, showInContents] {
        contents->expandToDepth(0);
        showInContents();
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(currentTitle().isEmpty() ? QStringLiteral("Brevant Help")
                                                : QStringLiteral("%1 - Brevant Help").arg(currentTitle()));
    });

    auto* bar = new QToolBar(this);
    QAction* back = bar->addAction(QStringLiteral("Back"), m_browser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(QStringLiteral("Forward"), m_browser, &QTextBrowser::forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Contents"), this, [this] { showTopic(QString::fromLatin1(kHelpContentsTopic)); });
    bar->addAction(QStringLiteral("Quick Start"), this,
                   [this] { showTopic(QString::fromLatin1(kHelpQuickStartTopic)); });
    bar->addAction(QStringLiteral("FAQ"), this, [this] { showTopic(QString::fromLatin1(kHelpFaqTopic)); });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    // The two widths add up to the 980 pixels the constructor gives the window.
    splitter->setSizes({260, 720});
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(splitter, 1);
    return true;
}

QUrl CHelpWindow::topicUrl(const QString& topic) const
{
    if (!m_engine)
        return {};
    return QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(m_namespace, topic));
}

bool CHelpWindow::showTopic(const QString& topic)
{
    if (!m_engine)
        return false;
    QUrl url = topicUrl(topic);
    // The file is looked up without the "#anchor", which is no part of its name, while url keeps
    // it so that the browser scrolls there. An empty topic or a page without content counts as not
    // found.
    QUrl file = url;
    file.setFragment(QString());
    const bool found = !topic.isEmpty() && !m_engine->fileData(file).isEmpty();
    if (!found)
        url = topicUrl(QString::fromLatin1(kHelpContentsTopic));
    m_browser->setSource(url);
    return found;
}

QUrl CHelpWindow::currentUrl() const
{
    return m_browser ? m_browser->source() : QUrl();
}

QString CHelpWindow::currentTitle() const
{
    return m_browser ? m_browser->documentTitle() : QString();
}

QString CHelpWindow::currentText() const
{
    return m_browser ? m_browser->toPlainText() : QString();
}

QList<QUrl> CHelpWindow::topics() const
{
    if (!m_engine)
        return {};
    return m_engine->files(m_namespace, QStringList(), QStringLiteral("html"));
}

bool CHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Comparing with the present parent ignores a dialog the window has since left for another.
    // DeferredDelete matters because a dialog being deleted takes its child windows with it.
    if (watched == parent() && (event->type() == QEvent::Hide || event->type() == QEvent::DeferredDelete)) {
        watched->removeEventFilter(this);
        // Read before setParent, which hides the widget; without it an open help window would
        // vanish along with the dialog.
        const bool shown = isVisible();
        setParent(nullptr, Qt::Window);
        if (shown)
            show();
    }
    return QWidget::eventFilter(watched, event);
}

CHelpWindow* CHelpWindow::instance(bool create)
{
    if (!gHelpWindow && create)
        gHelpWindow = new CHelpWindow;
    return gHelpWindow;
}

// True means that the help file opened: a missing topic still returns true, as the contents are
// shown in its place.
bool ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    CHelpWindow* window = CHelpWindow::instance();
    QString error;
    if (!window->openHelpFile(helpFile, &error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    window->showTopic(topic);
    // Help asked for from a modal dialog is read beside it: the window is the dialog's own while the
    // dialog is up (a window outside it would take no input), and stays open when it closes.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && !window->isAncestorOf(modal)) {
        window->setParent(modal, Qt::Window);
        // Installing the same filter again for a second request from one dialog does not make it
        // run twice.
        modal->installEventFilter(window);
    }
    // Needed even if the window was already open, because setParent hides it.
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

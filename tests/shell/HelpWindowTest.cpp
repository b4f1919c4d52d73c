// The help file and its window: every help context of the table opens a topic of the built help
// file, the Help menu opens its local topics, a dialog's Help button and a help-mode click open the
// dialog's topic, F1 on a control keeps its pop-up, and nothing is read from the network.
#include "shell/ShellTestSupport.h"

#include "common/HelpModeClick.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/StartupWizard.h"
#include "graphics/GraphicView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/CreateTree.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/ProjectBar.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QWhatsThis>

using bvtest::NewProjectTest;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using bvtest::ShellTest;

namespace {

// The help collection is looked for in a Help folder beside the test executable, so the help has
// to be built there before these tests can pass.
QString builtHelpFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Help/Brevant10.qhc");
}

// Cuts the address down to the part the table of contexts uses: a path such as
// "/doc/topics/faq.html" becomes "topics/faq.html". Without "topics/" in it, indexOf gives -1 and
// mid returns the whole path, so a failed comparison prints the full address.
std::string topicOf(const CHelpWindow& help)
{
    const QString path = help.currentUrl().path();
    return path.mid(path.indexOf(QStringLiteral("topics/"))).toStdString();
}

} // namespace

// Walks the whole table instead of a sample, so a context added with a mistyped or unbuilt topic
// fails here under its own number.
TEST(HelpFile, EveryContextOfTheTableOpensItsTopic)
{
    QStringList errors;
    const QMap<DWORD, QString> table = ReadHelpContexts(builtHelpFile(), &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // A floor on the size keeps the loop below from passing on a table that was read as empty or
    // cut short.
    ASSERT_GT(table.size(), 50) << "the table of contexts beside the help file";
    CHelpWindow help;
    QString error;
    ASSERT_TRUE(help.openHelpFile(builtHelpFile(), &error)) << error.toStdString();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        SCOPED_TRACE(it.key());
        // The return value and the page are both checked, because showTopic also moves the window
        // when it fails: it then shows the contents page.
        EXPECT_TRUE(help.showTopic(it.value())) << it.value().toStdString();
        EXPECT_EQ(topicOf(help), it.value().toStdString());
        EXPECT_FALSE(help.currentTitle().isEmpty());
    }
    // The table is read like the program reads it: dialogs by their template id.
    EXPECT_EQ(HelpTopicForContext(builtHelpFile(), DialogHelpContext(CStartupWizard::IDD)),
              QStringLiteral("topics/startup-wizard.html"));
    // A number the table lacks gives an empty string, not the contents topic. Falling back to the
    // contents happens later, when the program opens the help for that number.
    EXPECT_EQ(HelpTopicForContext(builtHelpFile(), 987654), QString());
}

// Goes through the topics the help file itself lists, so pages that no context points to are read
// too.
TEST(HelpFile, TopicsReadOfflineWithTheirTitlesAndText)
{
    CHelpWindow help;
    QString error;
    ASSERT_TRUE(help.openHelpFile(builtHelpFile(), &error)) << error.toStdString();
    const QList<QUrl> topics = help.topics();
    ASSERT_GE(topics.size(), 20);
    // The browser is found by its object name, so renaming that widget breaks this test even when
    // the help still works.
    auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    for (const QUrl& url : topics) {
        SCOPED_TRACE(url.toString().toStdString());
        EXPECT_EQ(url.scheme(), QStringLiteral("qthelp"));
        // Sets the address on the browser directly, which leaves out showTopic and its fallback to
        // the contents page.
        browser->setSource(url);
        EXPECT_FALSE(help.currentTitle().isEmpty());
        // The limit counts characters of plain text, so a page made only of markup or a bare title
        // does not pass.
        EXPECT_GT(help.currentText().size(), 200) << "a topic with words in it";
    }
    // The window reads nothing from anywhere but the help file.
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.com/a.png")))
                     .isValid());
    // An invalid QVariant is how loadResource says it has nothing. Pages and images are tried
    // separately because the browser asks for them as different resource types.
    EXPECT_FALSE(
        browser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("https://example.com/"))).isValid());
}

// One window goes through every step in turn, so each success also shows that the failure before
// it left the window usable.
TEST(HelpFile, MissingOrUnknownTopicsAndFiles)
{
    CHelpWindow help;
    QString error;
    EXPECT_FALSE(help.openHelpFile(QStringLiteral("/nowhere/Help/Brevant10.qhc"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is missing"))) << error.toStdString();
    ASSERT_TRUE(help.openHelpFile(builtHelpFile(), &error));
    // The failure is reported by the return value while the window still shows a page, so a caller
    // cannot tell from the page alone that the topic was unknown.
    EXPECT_FALSE(help.showTopic(QStringLiteral("topics/no-such-topic.html")));
    EXPECT_EQ(topicOf(help), kHelpContentsTopic) << "an unknown topic shows the contents";
    EXPECT_TRUE(help.showTopic(QStringLiteral("topics/faq.html")));
    EXPECT_EQ(topicOf(help), "topics/faq.html");
}

// Adds nothing to its base fixture and serves to group the Help menu tests under a suite name of
// their own.
class HelpMenuTest : public NewProjectTest
{};

TEST_F(HelpMenuTest, ContentsQuickStartAndFaqOpenLocalTopics)
{
    struct Case
    {
        UINT command;
        const char* topic;
    };
    const Case cases[] = {
        {ID_HELP_FINDER, kHelpContentsTopic},
        {ID_QUICK_START_TUTORIALS, kHelpQuickStartTopic},
        {ID_HELP_FAQ, kHelpFaqTopic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        ScriptedMessageBoxes boxes; // none expected: no web address is asked for
        ASSERT_TRUE(f->OnCmdMsg(c.command, CN_COMMAND, nullptr, nullptr));
        CHelpWindow* help = CHelpWindow::instance(false);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(topicOf(*help), c.topic);
        EXPECT_TRUE(boxes.texts().isEmpty());
        // Hidden after each case so that the visibility check of the next one proves its own
        // command brought the window up.
        help->hide();
    }
    // A context the table does not name opens the contents, with no message.
    app->WinHelp(987654, HELP_CONTEXT);
    EXPECT_EQ(topicOf(*CHelpWindow::instance(false)), kHelpContentsTopic);
    CHelpWindow::instance(false)->hide();
}

TEST_F(HelpMenuTest, CouldNotOpenPointsToTheFaqTopic)
{
    // The file has the project extension but no project content, so the attempt to open it gets as
    // far as reading it and fails there.
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("not-a-project.bvp"));
    {
        // The inner block closes the file before the program opens it; until then the text may
        // still sit in the write buffer.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("hello");
    }
    const QString faqAddress = CSettingsStore::productKey() + QStringLiteral("/WebPages/FAQ");
    struct Case
    {
        const char* name;
        QString address;
        QString tail;
    };
    // Both cases share the start of the message and differ in its tail: the web page is added
    // after the menu path only when an address is set.
    const Case cases[] = {
        {"no web address", QString(), QStringLiteral("(Help | FAQ Answers).")},
        {"with the installation's page", QStringLiteral("https://example.invalid/faq"),
         QStringLiteral("(Help | FAQ Answers) and https://example.invalid/faq.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty address means the setting is removed, not stored as an empty string, so the
        // first case runs on the state of a plain installation.
        if (c.address.isEmpty())
            CSettingsStore::remove(ETSettingsScope::Machine, faqAddress);
        else
            CSettingsStore::setValue(ETSettingsScope::Machine, faqAddress, c.address);
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        ASSERT_FALSE(boxes.texts().isEmpty());
        // Only the last box is examined, so other boxes may come up before it without failing the
        // test.
        const QString text = boxes.texts().constLast();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Could not open '"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("See \"Frequently asked questions\" in Brevant's help")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.tail)) << text.toStdString();
    }
    // The setting belongs to the machine scope and would outlive this test, so it is taken out
    // again.
    CSettingsStore::remove(ETSettingsScope::Machine, faqAddress);
    // The topic the box names is the one Help | FAQ Answers opens, under that title, and it explains
    // the box.
    ASSERT_TRUE(f->OnCmdMsg(ID_HELP_FAQ, CN_COMMAND, nullptr, nullptr));
    CHelpWindow* help = CHelpWindow::instance(false);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(topicOf(*help), kHelpFaqTopic);
    EXPECT_EQ(help->currentTitle(), QStringLiteral("Frequently asked questions"));
    EXPECT_TRUE(help->currentText().contains(QStringLiteral("Could not open")));
    help->hide();
}

TEST_F(HelpMenuTest, WebItemsAreSettingsOfTheInstallationAndEmptyByDefault)
{
    struct Case
    {
        UINT command;
        const char* setting;
    };
    const Case cases[] = {
        {ID_HELP_TECHNICAL_SUPPORT, "TechnicalSupport"},
        {ID_HELP_TRAINING_VIDEOS, "TrainingVideos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const QString key = CSettingsStore::productKey() + QStringLiteral("/WebPages/") + QLatin1String(c.setting);
        EXPECT_FALSE(CSettingsStore::contains(ETSettingsScope::Machine, key)) << "empty by default";
        {
            // Each half has a recorder of its own in its own block, so the count of one box starts
            // from zero for the second command.
            ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("No web address is set for this item in this installation of Brevant."), IDOK);
            ASSERT_TRUE(f->OnCmdMsg(c.command, CN_COMMAND, nullptr, nullptr));
            EXPECT_EQ(boxes.texts().size(), 1);
        }
        // An address set for the installation is the one opened (here a page that is not there, so
        // nothing leaves the test and the refusal names it).
        const QString page = QStringLiteral("/nowhere/%1.html").arg(QLatin1String(c.setting));
        CSettingsStore::setValue(ETSettingsScope::Machine, key, QUrl::fromLocalFile(page).toString());
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("The file '%1' does not exist.").arg(page), IDOK);
            ASSERT_TRUE(f->OnCmdMsg(c.command, CN_COMMAND, nullptr, nullptr));
            EXPECT_EQ(boxes.texts().size(), 1);
        }
        // Removed inside the loop, so the check for an empty default holds again the next time
        // this test runs on the same settings.
        CSettingsStore::remove(ETSettingsScope::Machine, key);
    }
    // The help itself needs none of them.
    ASSERT_TRUE(f->OnCmdMsg(ID_HELP_FINDER, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(topicOf(*CHelpWindow::instance(false)), kHelpContentsTopic);
    CHelpWindow::instance(false)->hide();
}

TEST_F(ShellTest, TheStartupWizardsHelpButtonThenAHelpModeClickOpensItsTopic)
{
    // The startup choice and the script for the wizard both have to be in place before start(),
    // because the wizard opens and is answered inside that call.
    setStartupProject(6);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("New Project Setup"), [](QDialog& d) {
        d.show();
        // F1 on a control keeps its note in a pop-up, and opens no topic.
        QWidget* structure = CDlgItems::find(&d, CStartupWizard::IDC_STRUCTURE);
        // A failed ASSERT inside this lambda leaves only the lambda; the test body carries on
        // after start().
        ASSERT_NE(structure, nullptr);
        structure->setFocus();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(structure, &f1);
        EXPECT_TRUE(IsContextHelpUp());
        // The help window may not exist yet at this point, or may exist hidden from an earlier
        // test. Either state means F1 opened no topic, which is why the other tests hide the
        // window when they finish.
        if (CHelpWindow* help = CHelpWindow::instance(false))
            EXPECT_FALSE(help->isVisible());
        if (QWidget* popup = ContextHelpWindow())
            popup->close();

        // Help: the pointer asks for help; the next click, on the wizard's Cancel button, opens the
        // wizard's topic and does not cancel it.
        ASSERT_TRUE(CDlgItems::click(&d, IDHELP));
        // Pending events are run first, so the check does not depend on help mode being entered
        // within the click itself.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
        QWidget* cancel = CDlgItems::find(&d, IDCANCEL);
        ASSERT_NE(cancel, nullptr);
        bvtest::clickAt(cancel, cancel->rect().center());
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
        EXPECT_TRUE(d.isVisible()) << "the help-mode click did not press Cancel";
        CHelpWindow* help = CHelpWindow::instance(false);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(topicOf(*help), "topics/startup-wizard.html");
        // The click should have ended help mode already. Leaving it again makes sure the next
        // Cancel click is an ordinary one even if an expectation above failed.
        QWhatsThis::leaveWhatsThisMode();
        // This time Cancel really closes the wizard, which lets start() go on and return.
        CDlgItems::click(&d, IDCANCEL);
    });
    ASSERT_TRUE(start());
    CHelpWindow* help = CHelpWindow::instance(false);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible()) << "the help stays open when the wizard closes";
    // Having no parent is what lets the window outlive the wizard: Qt destroys child widgets
    // together with their parent.
    EXPECT_EQ(help->parentWidget(), nullptr);
    help->hide();
}

TEST_F(HelpMenuTest, HelpModeInTheMainWindowOpensTheTopicOfTheWindowClicked)
{
    // The size gives every bar and view some room, and the events are processed so that the
    // centres clicked below come from the finished layout.
    f->resize(1400, 1000);
    QCoreApplication::processEvents();
    CGraphicView* view = f->windows().activeGraphicView();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* what;
        QWidget* target;
        const char* topic;
    };
    ASSERT_NE(f->projectBar(), nullptr);
    auto* createTree = f->projectBar()->findChild<CCreateTree*>();
    ASSERT_NE(createTree, nullptr);
    auto* tabs = f->projectBar()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // The Create page has to be the current tab, since a click at the centre of a hidden page
    // would not reach it as a user's click does.
    tabs->setCurrentWidget(createTree);
    QCoreApplication::processEvents();
    const Case cases[] = {
        {"the model view", view, "topics/graphic-view.html"},
        {"the status bar", f->statusBar(), "topics/main-window.html"},
        {"the Create tab", createTree, "topics/project-manager.html"},
        {"the model command bar", f->modelBar(), "topics/main-window.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.target, nullptr);
        // Help mode lasts for one click, so the command is sent again for each target.
        ASSERT_TRUE(f->OnCmdMsg(ID_CONTEXT_HELP, CN_COMMAND, nullptr, nullptr));
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
        bvtest::clickAt(c.target, c.target->rect().center());
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
        CHelpWindow* help = CHelpWindow::instance(false);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(topicOf(*help), c.topic);
        help->hide();
        QWhatsThis::leaveWhatsThisMode();
    }
    // The frame's own answer for a point over no window of its own.
    EXPECT_EQ(f->helpContextAt(QPoint(-5, -5)), CMainFrame::kHelpId);
}

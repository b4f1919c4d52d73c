// Library start-up and context help: the help file name, the help tables, the pop-up and the
// help handlers of dialogs and pages.
#include "dialogs/framework/ContextHelp.h"
#include "QMTCore/HelpString.h"
#include "common/ContextHelpProbe.h"
#include "common/HelpModeClick.h"
#include "common/ScriptedDialogs.h"
#include "common/TestEnvironment.h"
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/ContextHelpPopup.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/PropertySheet.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using bvtest::closeContextHelp;
using bvtest::kNoSpecificHelp;
using bvtest::shownHelp;
// The tests below expect this text in two cases: id 9999 while no global help string is stored,
// and an id such as 29999 that has no string.
const QString kNoString = QStringLiteral("Please use Help | Contents to search for answers to your question.");

// The pop-up and the global help string outlive a single test, so both are cleared before and
// after each one. A string left behind would otherwise be shown by the next request for id 9999.
// The current resource handle is not reset here, so a test that depends on it sets it itself.
class ContextHelpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        closeContextHelp();
        setGlobalHelpString(QString());
    }
    void TearDown() override
    {
        closeContextHelp();
        setGlobalHelpString(QString());
    }
};

// A module of the calling library (as the tools library would be) with one help string.
HINSTANCE callerModule()
{
    // The initialiser runs once, on the first call, so the folder and its strings file exist
    // before the module is constructed on them. Later calls reuse both.
    static const QString folder = [] {
        const QString dir = bvtest::scratchDir() + QStringLiteral("/caller-resources");
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/strings.txt"));
        // The file object is local to the lambda, so it is flushed and closed when the lambda
        // returns, before the module is made. Its one line holds the string id, a tab and the
        // text.
        if (f.open(QIODevice::WriteOnly))
            f.write("30001\tA help text of the calling library.\n");
        return dir;
    }();
    // Static storage keeps the returned pointer valid until the program ends. That matters because
    // a test can leave this module as the current resource handle when it returns.
    static CResourceModule module(QStringLiteral("Caller"), folder);
    return &module;
}

} // namespace

TEST(InitDialog, HelpFileFollowsTheProgramFolder)
{
    struct Case
    {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, ""},
        {"/opt/brevant/", "/opt/brevant/Help/Brevant10.qhc"},
        // Joined as given: no separator is added.
        {"/opt/brevant", "/opt/brevantHelp/Brevant10.qhc"},
    };
    for (const Case& c : cases) {
        // Emptying the buffer first means that a call that writes nothing shows up as an empty
        // string and not as the path of the row before.
        gHelpFile[0] = '\0';
        InitDialog(c.folder);
        EXPECT_STREQ(gHelpFile, c.expected) << (c.folder ? c.folder : "null");
    }
    // A folder too long for the buffer names no file rather than a wrong one.
    const std::string longFolder(HELP_FILE_PATH_SIZE, 'x');
    // The folder alone has as many characters as the buffer size, which leaves no room even for
    // the terminator. The buffer still holds "/opt/brevantHelp/Brevant10.qhc" from the last row,
    // so the empty result shows that the call clears it and does not merely leave it alone.
    InitDialog(longFolder.c_str());
    EXPECT_STREQ(gHelpFile, "");
}

TEST(FindHelpId, LooksControlsUpInTheTable)
{
    // The table is a flat list of pairs, control id then help id, ended by a 0 in the control
    // position. Control 1001 is listed twice and 1003 stands behind the terminator, to test the
    // order of the search and where it stops.
    static const int table[] = {1001, 20500, 1002, 20501, 1001, 20999, 0, 1003, 20502};
    static const int empty[] = {0};
    struct Case
    {
        int control;
        const int* table;
        int expected;
    };
    // Looking up 1002 passes the first pair, matches the second and gives 20501. Every miss, a
    // null table included, gives 20410 and not 0. The difference matters because ContextHelp shows
    // nothing for 0, while 20410 has a text of its own.
    const Case cases[] = {
        {1002, table, 20501},   {1001, table, 20500}, // the first pair wins
        {1003, table, 20410},                         // nothing after the terminator counts
        {4711, table, 20410},                         // not in the table
        {1001, empty, 20410},                         // a table of its terminator only
        {1001, nullptr, 20410},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findHelpId(c.control, c.table), c.expected) << c.control;
}

TEST_F(ContextHelpTest, ShowsTheTextOfEachKindOfHelpId)
{
    struct Case
    {
        const char* what;
        int helpId;
        QString global;    // stored with setGlobalHelpString first
        HINSTANCE current; // the resources current at the call
        // No value means that no pop-up may be up after the call.
        std::optional<QString> shown;
    };
    // The rows with 30001 and the last 20410 belong together. The first is found through the
    // caller's module, which is current at that moment. The second must still give the dialogs
    // library's text with that same module current, so the library's own strings do not depend on
    // whose resources are selected.
    const Case cases[] = {
        {"id 0 shows nothing", 0, QString(), BVDialogModule(), std::nullopt},
        {"a string of the dialogs library", 20410, QString(), BVDialogModule(), kNoSpecificHelp},
        {"the global string", 9999, QStringLiteral("Row help built at run time."), BVDialogModule(),
         QStringLiteral("Row help built at run time.")},
        {"9999 without a global string", 9999, QString(), BVDialogModule(), kNoString},
        {"a missing string", 29999, QString(), BVDialogModule(), kNoString},
        {"a string of the calling library", 30001, QString(), callerModule(),
         QStringLiteral("A help text of the calling library.")},
        {"the dialogs library's string while the caller is current", 20410, QString(), callerModule(), kNoSpecificHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture clears this state only around the whole test, so each row has to do it
        // again. Otherwise a pop-up from the preceding row would still count as up.
        closeContextHelp();
        setGlobalHelpString(c.global);
        AfxSetResourceHandle(c.current);
        ContextHelp(c.helpId, nullptr);
        EXPECT_EQ(IsContextHelpUp(), c.shown.has_value());
        if (c.shown) {
            EXPECT_EQ(shownHelp(), *c.shown);
        }
        // This checks something only for id 9999: the stored string must be gone after the call,
        // whether it was shown or was empty from the start. For other ids the second half is true
        // by itself.
        EXPECT_TRUE(globalHelpString().isEmpty() || c.helpId != 9999);
    }
}

TEST_F(ContextHelpTest, GlobalStringIsShownOnce)
{
    setGlobalHelpString(QStringLiteral("Stiffness of the spring along its axis."));
    ContextHelp(9999, nullptr);
    EXPECT_EQ(shownHelp(), QStringLiteral("Stiffness of the spring along its axis."));
    EXPECT_TRUE(globalHelpString().isEmpty());
    // The first call used the string up, so the same id now falls back to the general text. Help
    // for one row therefore cannot turn up later for another control.
    ContextHelp(9999, nullptr);
    EXPECT_EQ(shownHelp(), kNoString);
}

TEST_F(ContextHelpTest, IdZeroLeavesTheShownPopupAlone)
{
    ContextHelp(20410, nullptr);
    QWidget* popup = ContextHelpWindow();
    ASSERT_NE(popup, nullptr);
    ContextHelp(0, nullptr);
    // Comparing the window pointers shows that the old pop-up stayed. Comparing texts would not
    // notice one that was closed and built again.
    EXPECT_EQ(ContextHelpWindow(), popup);
    EXPECT_TRUE(IsContextHelpUp());
}

TEST_F(ContextHelpTest, PopupStandsBesideTheCursorAndClosesOnAClick)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The middle of the screen leaves room on all sides, so no screen edge can interfere with the
    // offset checked below.
    QCursor::setPos(screen.center());
    // The position is read back because some platforms do not let a program move the cursor. The
    // test then works from wherever the cursor really is.
    const QPoint cursor = QCursor::pos();
    // This point is far from the cursor, so the position check also shows that the argument does
    // not place the pop-up. With the cursor at (960, 540) the pop-up belongs at (965, 545), not
    // near (1, 1).
    const POINT unused{1, 1};
    ContextHelp(20410, &unused);
    QWidget* popup = ContextHelpWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), cursor + QPoint(5, 5));
    EXPECT_EQ(popup->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));

    // Any click of the program closes it.
    QWidget elsewhere;
    // The press goes to a widget that is never shown and has no relation to the pop-up, so the
    // closing cannot depend on where the click lands.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&elsewhere, &press);
    EXPECT_FALSE(IsContextHelpUp()) << "gone at once, before the pop-up is deleted";
    // Deferred deletions wait for an event loop, and none is running here, so they are delivered
    // by hand. Afterwards the window query must give null and not a pointer to the deleted widget.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsContextHelpUp());
    EXPECT_EQ(ContextHelpWindow(), nullptr);
}

TEST_F(ContextHelpTest, NotUpBeforeTheFirstPopup)
{
    EXPECT_FALSE(IsContextHelpUp());
    EXPECT_EQ(ContextHelpWindow(), nullptr);
}

namespace {

// A dialog of the library with a help table: the name field has the global help string, the
// length field is not in the table.
class HelpDialog : public CBVDialog
{
public:
    enum { IDC_NAME = 1001, IDC_LENGTH = 1002 };
    static const int smHelpContext[];
    QLineEdit* name;
    QLineEdit* length;

    // The help table is a static array, so its address can be passed to the base class before any
    // member of this class is set up.
    explicit HelpDialog(QWidget* parent = nullptr) : CBVDialog(3001, parent, smHelpContext, "rename")
    {
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        length = new QLineEdit(this);
        // The control id set here is the key for the help table. Without it a help request on the
        // field could not be matched to its pair.
        layout->addWidget(SetDlgCtrlID(name, IDC_NAME));
        layout->addWidget(SetDlgCtrlID(length, IDC_LENGTH));
        layout->addWidget(addButton(IDHELP, QStringLiteral("&Help")));
    }
};
// With this table the name field leads to 9999 and so to the global string. The length field finds
// no pair and gets 20410, the general text. The tests tell the two paths apart by the text shown.
const int HelpDialog::smHelpContext[] = {IDC_NAME, 9999, 0};

// A command target around the dialog, standing for its owner: records the commands it gets.
class Owner : public QWidget, public CCmdTarget
{
public:
    std::vector<UINT> commands;
    Owner()
    {
        // Just this one command is recorded, in order of arrival, so a test can compare the whole
        // list and notice a command that came twice.
        mapCommand(ID_CONTEXT_HELP, [this] { commands.push_back(ID_CONTEXT_HELP); });
    }
};

} // namespace

TEST_F(ContextHelpTest, HelpRequestsOfADialog)
{
    HelpDialog dialog;
    struct Case
    {
        const char* what;
        std::optional<HELPINFO> info;
        int contextType;
        std::optional<QString> shown;
    };
    HELPINFO onName;
    onName.iCtrlId = HelpDialog::IDC_NAME;
    HELPINFO onLength;
    onLength.iCtrlId = HelpDialog::IDC_LENGTH;
    // The menu request carries the same control id as the one on the name field. Only its context
    // type differs, so that alone must keep the pop-up away.
    HELPINFO onMenu;
    onMenu.iContextType = HELPINFO_MENUITEM;
    onMenu.iCtrlId = HelpDialog::IDC_NAME;
    const Case cases[] = {
        {"a control of the table", onName, HELPINFO_WINDOW, QStringLiteral("The name.")},
        {"a control missing from the table", onLength, HELPINFO_WINDOW, kNoSpecificHelp},
        {"a menu item", onMenu, HELPINFO_MENUITEM, std::nullopt},
        {"no request", std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeContextHelp();
        setGlobalHelpString(QStringLiteral("The name."));
        AfxSetResourceHandle(callerModule());
        HELPINFO info = c.info.value_or(HELPINFO());
        // The answer is TRUE on every row, including those that show nothing, so a caller cannot
        // use it to learn whether help appeared.
        EXPECT_EQ(dialog.OnHelpInfo(c.info ? &info : nullptr), TRUE);
        EXPECT_EQ(IsContextHelpUp(), c.shown.has_value());
        if (c.shown) {
            EXPECT_EQ(shownHelp(), *c.shown);
            // The caller's module was made current just before the request, so this shows that the
            // handler switches to the dialogs library's resources and leaves them selected.
            EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule());
        }
    }
}

TEST_F(ContextHelpTest, F1AndWhatsThisOnAControlShowItsHelp)
{
    HelpDialog dialog;
    dialog.show();
    dialog.activateWindow();
    // The length field is used for F1 because it is missing from the table. The expected text is
    // then the general one, while the name field below gives the global string.
    dialog.length->setFocus();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(dialog.length, &f1);
    EXPECT_EQ(shownHelp(), kNoSpecificHelp);

    // The pop-up from F1 must go first, or the second check could read the wrong one.
    closeContextHelp();
    setGlobalHelpString(QStringLiteral("The name."));
    const QPoint inside = dialog.name->rect().center();
    QHelpEvent whatsThis(QEvent::WhatsThis, inside, dialog.name->mapToGlobal(inside));
    QApplication::sendEvent(dialog.name, &whatsThis);
    EXPECT_EQ(shownHelp(), QStringLiteral("The name."));
}

TEST_F(ContextHelpTest, HelpButtonPostsTheContextHelpCommand)
{
    Owner owner;
    // The owner is the dialog's parent and deletes it at the end of the test, so there is no
    // delete here.
    auto* dialog = new HelpDialog(&owner);
    AfxSetResourceHandle(callerModule());
    ASSERT_TRUE(CDlgItems::click(dialog, IDHELP));
    // Posted, not sent; the dialog itself shows nothing.
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_FALSE(IsContextHelpUp());
    EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule());
    // The command sits in the event queue until this call. The list is checked before and after
    // it, which tells a posted command from one sent directly.
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, std::vector<UINT>{ID_CONTEXT_HELP});
}

TEST_F(ContextHelpTest, PageAnswersTheHelpCommand)
{
    // A table of nothing but its terminator gives the general text for any control, such as 1500
    // below.
    static const int table[] = {0};
    Owner owner;
    auto* page = new CBVPropertyPage(2103, QStringLiteral("Mass"), table, "node;mass");
    // The parent link gives the page an owner for its command, and it also makes the owner delete
    // the page.
    page->setParent(&owner);
    EXPECT_TRUE(page->m_psp.dwFlags & PSP_HASHELP);
    page->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, std::vector<UINT>{ID_CONTEXT_HELP});

    HELPINFO info;
    info.iCtrlId = 1500;
    EXPECT_EQ(page->OnHelpInfo(&info), TRUE);
    EXPECT_EQ(shownHelp(), kNoSpecificHelp);
}

namespace {
// A page of the library with a help table, as HelpDialog.
class HelpPage : public CBVPropertyPage
{
public:
    static const int smHelpContext[];
    QLineEdit* name;
    QLineEdit* length;

    // The control ids are those of HelpDialog, so the same two lookups are tested through a page:
    // name to the global string, length to the general text.
    HelpPage() : CBVPropertyPage(2104, QStringLiteral("Location"), smHelpContext, "node;location")
    {
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        length = new QLineEdit(this);
        layout->addWidget(SetDlgCtrlID(name, HelpDialog::IDC_NAME));
        layout->addWidget(SetDlgCtrlID(length, HelpDialog::IDC_LENGTH));
    }
};
const int HelpPage::smHelpContext[] = {HelpDialog::IDC_NAME, 9999, 0};
} // namespace

TEST_F(ContextHelpTest, ControlsOfAPageInASheetShowThePagesHelp)
{
    TPropertySheet sheet(QStringLiteral("Edit Node"));
    HelpPage page;
    sheet.AddPage(&page);
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
    bvtest::ScriptedDialogs dialogs;
    // DoModal blocks until the sheet closes, so the steps are registered beforehand and run while
    // it is up. They have to end with the click on Cancel, or DoModal would not return.
    dialogs.then([&](QDialog& d) {
        d.show();
        d.activateWindow();
        page.length->setFocus();
        AfxSetResourceHandle(callerModule());
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(page.length, &f1);
        EXPECT_EQ(shownHelp(), kNoSpecificHelp);
        EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule());

        closeContextHelp();
        setGlobalHelpString(QStringLiteral("The node's name."));
        const QPoint inside = page.name->rect().center();
        QHelpEvent whatsThis(QEvent::WhatsThis, inside, page.name->mapToGlobal(inside));
        QApplication::sendEvent(page.name, &whatsThis);
        EXPECT_EQ(shownHelp(), QStringLiteral("The node's name."));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(ContextHelpTest, ShiftF1EntersWhatsThisModeInDialogsAndSheets)
{
    QKeyEvent shiftF1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    HelpDialog dialog;
    dialog.show();
    dialog.name->setFocus();
    QApplication::sendEvent(dialog.name, &shiftF1);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_FALSE(IsContextHelpUp()) << "the mode waits for a click on a control";
    // The mode belongs to the whole application. If it stayed on, the check inside the sheet would
    // pass without the second key press having done anything.
    QWhatsThis::leaveWhatsThisMode();

    TPropertySheet sheet(QStringLiteral("Edit Node"));
    HelpPage page;
    sheet.AddPage(&page);
    bvtest::ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        d.show();
        page.name->setFocus();
        QApplication::sendEvent(page.name, &shiftF1);
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
        QWhatsThis::leaveWhatsThisMode();
        CDlgItems::click(&d, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
}

TEST_F(ContextHelpTest, HelpModeClickOnTheSheetOutsideThePagesHelpTakesThePagesHelpContext)
{
    std::vector<DWORD> opened;
    // The handler refers to the local list, so the previous handler must be put back before the
    // test returns.
    const HelpContextHandler previous = AfxSetHelpContextHandler([&](DWORD c) { opened.push_back(c); });
    struct Case
    {
        const char* what;
        bool wizard;
        // The target is a function because sheet and page are built anew for each row. The widget
        // can only be looked up once the sheet is on show.
        std::function<std::pair<QWidget*, QPoint>(CPropertySheet&, HelpPage&)> target;
        std::optional<QString> popup; // the page's help; none: the sheet's help context
    };
    auto centre = [](QWidget* w) { return std::make_pair(w, w->rect().center()); };
    const Case cases[] = {
        {"a control of the page", false, [&](CPropertySheet&, HelpPage& p) { return centre(p.name); },
         QStringLiteral("The node's name.")},
        {"the page's background", false,
         [](CPropertySheet&, HelpPage& p) { return std::make_pair<QWidget*>(&p, QPoint(1, 1)); }, kNoSpecificHelp},
        {"the tabs", false,
         [](CPropertySheet& s, HelpPage&) {
             // Index 1 is the tab of the page that is not on show. An ordinary click there would
             // change pages, so an active index still at 0 shows that the click was taken for help
             // only.
             return std::make_pair<QWidget*>(s.GetTabControl(), s.GetTabControl()->tabRect(1).center());
         },
         std::nullopt},
        {"the OK button", false, [&](CPropertySheet& s, HelpPage&) { return centre(s.GetDlgItem(IDOK)); },
         std::nullopt},
        {"the Help button", false, [&](CPropertySheet& s, HelpPage&) { return centre(s.GetDlgItem(IDHELP)); },
         std::nullopt},
        {"a wizard's Next button", true, [&](CPropertySheet& s, HelpPage&) { return centre(s.GetDlgItem(ID_WIZNEXT)); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        closeContextHelp();
        setGlobalHelpString(QStringLiteral("The node's name."));
        TPropertySheet sheet(QStringLiteral("Edit Node"));
        HelpPage page;
        // The second page provides a tab to click and a page for Next to go to. Both pages have id
        // 2104, so the help topic could not reveal a switch; the active index does.
        HelpPage second;
        sheet.AddPage(&page);
        sheet.AddPage(&second);
        sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP | (c.wizard ? PSH_WIZARD : 0);
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            d.show();
            QWhatsThis::enterWhatsThisMode();
            const auto [widget, point] = c.target(sheet, page);
            ASSERT_NE(widget, nullptr);
            bvtest::clickAt(widget, point);
            EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
            EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the click did nothing but ask for help";
            EXPECT_FALSE(sheet.isEnded());
            if (c.popup) {
                EXPECT_EQ(shownHelp(), *c.popup);
                // Each click has one outcome: either the page's pop-up or a topic passed to the
                // handler, never both.
                EXPECT_TRUE(opened.empty());
            } else {
                EXPECT_FALSE(IsContextHelpUp());
                EXPECT_EQ(opened, std::vector<DWORD>{DialogHelpContext(2104)}) << "the topic of the page on show";
            }
            // A failed expectation above does not stop the steps. Leaving the mode here keeps the
            // click on Cancel from being taken as another request for help.
            QWhatsThis::leaveWhatsThisMode();
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_FALSE(sheet.WasOKPressed());
    }
    AfxSetHelpContextHandler(previous);
}

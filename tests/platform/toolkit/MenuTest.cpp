/*
 * Tests how menus, toolbars and keyboard shortcuts are built from text tables and joined to a
 * command target. The fixture writes tables, strings and images into a temporary directory that a
 * resource module reads; the builders turn them into Qt actions that carry command ids. Triggering
 * an action sends its id to Frame, which records it, while Frame's update handlers decide whether
 * an item is enabled, checked or renamed. The parser tests work on text alone and need none of
 * those files.
 */
#include "toolkit/AcceleratorTable.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/CmdUI.h"
#include "toolkit/CommandUpdater.h"
#include "toolkit/MenuBuilder.h"
#include "toolkit/MenuTable.h"
#include "toolkit/ToolBarBuilder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// In this raw string the columns are separated by real tabs, while \t inside an item's text stays
// a backslash and a letter for the parser to turn into a tab. Menu 170 and accelerators 170 share
// their id on purpose, so that their keys are joined. Toolbars 172 and 173 have the same buttons
// but take their images from a strip and from a directory.
const char* const kMenus = R"(# The frame's tables
menu	170
	popup	&File
		item	57600	&New\tCtrl+N
		item	57603	&Save\tCtrl+S
		separator
		popup	&Export
			item	0x9000	&DXF...
		end
		item	57665	E&xit\tAlt+F4
	end
	popup	&Edit
		item	57643	&Undo\tCtrl+Z
		item	39200	Drag &nodes\tShift+Drag
	end
end
menu	300
	popup	context
		item	57643	&Undo
		item	39201	&Properties...
	end
end
toolbar	172
	bitmap	tb172.png
	button	57600
	separator
	control	41102
	button	57603
	button	39200
end
toolbar	173
	icons	pics
	button	57600
	separator
	button	57603
	button	39200
end
accelerators	170
	key	38000	Escape
	key	32922	F2
end
)";

// Here \t is a real tab after the id, and \\n leaves a backslash and n in the file, which divide
// the status bar prompt from the tool tip. 39200 has no second part.
const char* const kStrings = "57600\tCreate a new project\\nNew Project\n"
                             "57603\tSave the project\\nSave\n"
                             "39200\tOnly a prompt\n";

// Command target at the end of the route. Its public fields let a test change what the update
// handlers answer between two updates.
class Frame : public CCmdTarget
{
public:
    // Ids of the commands that really ran, in order.
    std::vector<UINT> ran;
    bool canSave = false;
    bool snap = true;
    QString undoText = QStringLiteral("&Undo Move\tCtrl+Z");

    Frame()
    {
        // 39200 and 39201 are left out, so the tests have commands that nobody handles. The id is
        // captured by value because the loop variable is gone when the handler runs.
        for (UINT id : {57600u, 57603u, 57643u, 57665u, 38000u, 32922u, 0x9000u})
            mapCommand(id, [this, id] { ran.push_back(id); });
        mapUpdateCommandUI(57603, [this](CCmdUI* ui) { ui->Enable(canSave); });
        mapUpdateCommandUI(57600, [this](CCmdUI* ui) { ui->SetCheck(snap ? 1 : 0); });
        mapUpdateCommandUI(57643, [this](CCmdUI* ui) { ui->SetText(undoText); });
    }
};

// Searches the widget's own actions and does not descend into submenus; gives null when no action
// has the id.
QAction* findAction(QWidget* w, UINT id)
{
    for (QAction* a : w->actions())
        if (CCommandUpdater::commandId(a) == id)
            return a;
    return nullptr;
}

// Lists the widget's actions in order with "-" for a separator, so a whole menu can be compared at
// once.
QStringList texts(QWidget* w)
{
    QStringList out;
    for (QAction* a : w->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

class MenuResources : public testing::Test
{
protected:
    // Writes the files before the test body asks the module for anything. A failed assertion made
    // directly in here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write("menus.txt", kMenus);
        write("strings.txt", kStrings);
        // Three images of 16 by 16 side by side, red, green and blue: image i covers the columns
        // from i * 16 to i * 16 + 15. The distinct colours show which image a button was given.
        QImage strip(48, 16, QImage::Format_RGB32);
        const QRgb colours[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        for (int i = 0; i < 3; ++i)
            for (int x = 0; x < 16; ++x)
                for (int y = 0; y < 16; ++y)
                    strip.setPixel(i * 16 + x, y, colours[i]);
        ASSERT_TRUE(strip.save(dir.filePath("tb172.png")));

        // Images by command id: one drawing, one picture, and none for 39200.
        ASSERT_TRUE(QDir(dir.path()).mkpath("pics"));
        // The same red and green as in the strip, so both toolbars can be checked against the same
        // colours.
        write("pics/57600.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="16" height="16">)"
              R"(<rect x="0" y="0" width="16" height="16" fill="#ff0000"/></svg>)");
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(0, 255, 0));
        ASSERT_TRUE(picture.save(dir.filePath("pics/57603.png")));
    }
    // An assertion in here returns from this function alone; SetUp goes on, though the test is
    // marked as failed.
    void write(const char* name, const char* content)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Must be declared before module, which takes the directory's path when it is constructed.
    QTemporaryDir dir;
    CResourceModule module{QStringLiteral("Frame"), dir.path()};
    Frame frame;
};

} // namespace

TEST(MenuTable, ReportsFaultsWithTheirLineAndKeepsTheGoodBlocks)
{
    const QString content = QStringLiteral("menu\t1\n"                 // 1
                                           "\titem\tx1\tBad id\n"      // 2
                                           "\tfrobnicate\n"            // 3
                                           "\titem\t5\n"               // 4 no text
                                           "\titem\t6\tGood\n"         // 5
                                           "end\n"                     // 6
                                           "end\n"                     // 7 end without a block
                                           "menu\t1\n"                 // 8 defined twice
                                           "end\n"                     // 9
                                           "toolbar\t2\n"              // 10 never closed: dropped
                                           "\tbutton\t7\n"             // 11
                                           "accelerators\t3\n"         // 12
                                           "\tkey\t9\tCtrl+Nonsense\n" // 13
                                           "\tkey\t10\tCtrl+Shift+X\n" // 14
                                           "end\n"                     // 15
                                           "dialog\t4\n");             // 16
    CMenuTable table;
    QStringList errors;
    table.parse(content, QStringLiteral("menus.txt"), &errors);

    const QStringList expectedLines = {"menus.txt:2:", "menus.txt:3:",  "menus.txt:4:",  "menus.txt:7:",
                                       "menus.txt:8:", "menus.txt:10:", "menus.txt:13:", "menus.txt:16:"};
    // Asserted because the loop below indexes both lists together; the joined errors are printed
    // if the counts differ.
    ASSERT_EQ(errors.size(), expectedLines.size()) << errors.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < errors.size(); ++i)
        EXPECT_TRUE(errors[i].startsWith(expectedLines[i])) << errors[i].toStdString();

    ASSERT_NE(table.menu(1), nullptr);
    ASSERT_EQ(table.menu(1)->size(), 1);
    EXPECT_EQ(table.menu(1)->at(0).id, 6u);
    EXPECT_EQ(table.toolBar(2), nullptr);
    const auto keys = table.accelerators(3);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].id, 10u);
    EXPECT_EQ(keys[0].key, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
}

TEST(MenuTable, KeysComeFromTheTableAndFromTheTextsOfTheMenuWithTheSameId)
{
    CMenuTable table;
    QStringList errors;
    table.parse(QString::fromUtf8(kMenus), QStringLiteral("menus.txt"), &errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // Two keys come from the accelerators block and four from the texts of menu 170, six in all.
    // Menu 300 has no keys in its texts and no block of its own, so it yields an empty list.
    CAcceleratorTable keys(table.accelerators(170, &errors));
    EXPECT_TRUE(errors.isEmpty());
    const std::pair<UINT, const char*> expected[] = {{38000, "Escape"}, {32922, "F2"},     {57600, "Ctrl+N"},
                                                     {57603, "Ctrl+S"}, {57665, "Alt+F4"}, {57643, "Ctrl+Z"}};
    EXPECT_EQ(keys.keys().size(), std::size(expected));
    for (auto [id, key] : expected)
        EXPECT_EQ(keys.keyOf(id), QKeySequence::fromString(QString::fromLatin1(key))) << id;
    EXPECT_TRUE(keys.keyOf(39200).isEmpty()); // "Shift+Drag" is shown, not a key
    EXPECT_TRUE(table.accelerators(300).isEmpty());

    // A second table of the same id, in another file of the module, is refused.
    table.parse(QStringLiteral("accelerators 170\n key 57601 Ctrl+N\nend\n"), QStringLiteral("more.txt"), &errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("more.txt:1:")));
    // The refused block contributes nothing: Ctrl+N still belongs to 57600 and not to 57601.
    EXPECT_EQ(CAcceleratorTable(table.accelerators(170)).commandOf(QKeySequence(Qt::CTRL | Qt::Key_N)), 57600u);

    // One key for two commands is a fault of the tables.
    errors.clear();
    // Ctrl+A is claimed by command 1 through the menu text and by command 2 through the
    // accelerators block. One error is reported and one entry remains.
    CMenuTable clash;
    clash.parse(QStringLiteral("menu 5\n item 1 &A\\tCtrl+A\nend\naccelerators 5\n key 2 Ctrl+A\nend\n"),
                QStringLiteral("c.txt"), nullptr);
    const auto clashing = clash.accelerators(5, &errors);
    ASSERT_EQ(errors.size(), 1);
    ASSERT_EQ(clashing.size(), 1);
    EXPECT_EQ(clashing[0].id, 2u); // the accelerators block comes first
}

TEST_F(MenuResources, MenuBarIsBuiltAsWrittenAndSendsCommandsAlongTheRoute)
{
    QMenuBar bar;
    CCommandUpdater updater(&frame);
    QStringList errors;
    // True means that the menu was found and built; an id that no table defines, such as 171
    // below, gives false.
    ASSERT_TRUE(CMenuBuilder::loadMenuBar(&bar, &module, 170, &frame, &updater, &errors));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(CMenuBuilder::loadMenuBar(&bar, &module, 171, &frame));

    ASSERT_EQ(texts(&bar), (QStringList{"&File", "&Edit"}));
    QMenu* file = bar.actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    // The text keeps the tab and the key after it, which Qt shows as the shortcut column.
    EXPECT_EQ(texts(file), (QStringList{"&New\tCtrl+N", "&Save\tCtrl+S", "-", "&Export", "E&xit\tAlt+F4"}));
    QMenu* exportMenu = file->actions()[3]->menu();
    ASSERT_NE(exportMenu, nullptr);
    // An id may be written in hexadecimal in the table.
    EXPECT_EQ(CCommandUpdater::commandId(exportMenu->actions()[0]), 0x9000u);
    EXPECT_EQ(findAction(file, 57600)->statusTip(), QStringLiteral("Create a new project"));

    // Before the menu opens its items follow the route's update handlers.
    emit file->aboutToShow();
    // Save starts disabled because canSave is false, and New is checked because snap is true.
    QAction* save = findAction(file, 57603);
    QAction* newItem = findAction(file, 57600);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(newItem->isCheckable());
    EXPECT_TRUE(newItem->isChecked());
    frame.canSave = true;
    frame.snap = false;
    // Opening the menu again asks the handlers again, so the changed fields now show.
    emit file->aboutToShow();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(newItem->isChecked());

    QMenu* edit = bar.actions()[1]->menu();
    emit edit->aboutToShow();
    // The update handler has replaced the text from the table, "&Undo".
    EXPECT_EQ(findAction(edit, 57643)->text(), QStringLiteral("&Undo Move\tCtrl+Z"));
    EXPECT_FALSE(findAction(edit, 39200)->isEnabled()); // nobody handles it

    // A disabled item can still be highlighted, and its menu reports it, so that the status bar
    // can say why it is disabled.
    QAction* hovered = nullptr;
    QObject::connect(edit, &QMenu::hovered, edit, [&hovered](QAction* a) { hovered = a; });
    edit->popup(QPoint(0, 0));
    edit->setActiveAction(findAction(edit, 39200));
    EXPECT_EQ(hovered, findAction(edit, 39200));
    EXPECT_EQ(edit->activeAction(), findAction(edit, 39200));
    // ... and is drawn marked, unlike the item beside it.
    const QImage shot = edit->grab().toImage();
    const QRect highlighted = edit->actionGeometry(findAction(edit, 39200));
    const QRect plain = edit->actionGeometry(findAction(edit, 57643));
    EXPECT_NE(shot.pixel(highlighted.right() - 3, highlighted.center().y()),
              shot.pixel(plain.right() - 3, plain.center().y()));
    edit->hide();

    // The last opening left Save enabled, so triggering it sends the command; the item in the
    // submenu reaches the same target.
    save->trigger();
    exportMenu->actions()[0]->trigger();
    EXPECT_EQ(frame.ran, (std::vector<UINT>{57603, 0x9000}));
    // Chosen while the command has become disabled: nothing runs.
    frame.canSave = false;
    // The action still looks enabled because the menu was not opened again. The route is asked
    // once more when the command is sent, and that stops it.
    save->trigger();
    EXPECT_EQ(frame.ran.size(), 2u);
}

TEST_F(MenuResources, ContextMenuIsAPopupOfAMenuResource)
{
    QWidget owner;
    // The third argument picks a popup within the menu resource, counted from 0. The pointer is
    // declared after owner, so the menu is deleted first and leaves its parent before the parent
    // is destroyed.
    std::unique_ptr<QMenu> menu(CMenuBuilder::loadPopupMenu(&module, 300, 0, &owner, &frame));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("context"));
    EXPECT_EQ(texts(menu.get()), (QStringList{"&Undo", "&Properties..."}));
    // Menu 300 has a single popup, so index 1 gives null, as does the unknown menu 999 below.
    EXPECT_EQ(CMenuBuilder::loadPopupMenu(&module, 300, 1, &owner, &frame), nullptr);
    EXPECT_EQ(CMenuBuilder::loadPopupMenu(&module, 999, 0, &owner, &frame), nullptr);
    findAction(menu.get(), 57643)->trigger();
    EXPECT_EQ(frame.ran, (std::vector<UINT>{57643}));
}

TEST_F(MenuResources, ToolBarButtonsTipsImagesAndControlPlaces)
{
    QToolBar bar;
    CCommandUpdater updater(&frame);
    // Without idle updates the buttons change state when updateNow is called, so the checks do not
    // depend on the event loop.
    updater.setIdleUpdates(false);
    QStringList errors;
    ASSERT_TRUE(CToolBarBuilder::load(&bar, &module, 172, &frame, &updater, &errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Three buttons, one separator and one place kept for a control.
    ASSERT_EQ(bar.actions().size(), 5);
    EXPECT_EQ(CCommandUpdater::commandId(bar.actions()[0]), 57600u);
    EXPECT_TRUE(bar.actions()[1]->isSeparator());

    QAction* newButton = CToolBarBuilder::findAction(&bar, 57600);
    // The tool tip is the part of the string after the \n mark and the status tip the part before
    // it. A string without the mark, as for 39200 below, serves as the tool tip whole.
    EXPECT_EQ(newButton->toolTip(), QStringLiteral("New Project"));
    EXPECT_EQ(newButton->statusTip(), QStringLiteral("Create a new project"));
    EXPECT_EQ(CToolBarBuilder::findAction(&bar, 39200)->toolTip(), QStringLiteral("Only a prompt"));
    // Images are taken from the strip in button order: separators and controls take none.
    const std::pair<UINT, QRgb> images[] = {
        {57600, qRgb(255, 0, 0)}, {57603, qRgb(0, 255, 0)}, {39200, qRgb(0, 0, 255)}};
    // Blue for 39200 shows that neither the separator nor the control used up an image; had either
    // done so, the strip would have run out.
    for (auto [id, colour] : images) {
        const QImage icon = CToolBarBuilder::findAction(&bar, id)->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_EQ(icon.pixel(8, 8), colour) << id;
    }

    auto* list = new QComboBox;
    EXPECT_TRUE(CToolBarBuilder::placeControl(&bar, 41102, list));
    // The place is already taken, so a second control is refused. It is given the bar as its
    // parent so that it is still freed.
    EXPECT_FALSE(CToolBarBuilder::placeControl(&bar, 41102, new QComboBox(&bar)));
    EXPECT_EQ(bar.widgetForAction(bar.actions()[2]), list);
    // The control took over the reserved place at index 2, so the count is unchanged.
    EXPECT_EQ(bar.actions().size(), 5);

    updater.updateNow();
    EXPECT_FALSE(CToolBarBuilder::findAction(&bar, 57603)->isEnabled());
    EXPECT_TRUE(CToolBarBuilder::findAction(&bar, 57600)->isEnabled());
    frame.canSave = true;
    // The button follows canSave at the next update, not at the moment the field changes.
    updater.updateNow();
    EXPECT_TRUE(CToolBarBuilder::findAction(&bar, 57603)->isEnabled());
}

TEST_F(MenuResources, ImagesByCommandIdServeToolBarsAndMenus)
{
    QToolBar bar;
    QStringList errors;
    // Loading succeeds although one button has no image; the gap goes to errors instead. No
    // updater is needed.
    ASSERT_TRUE(CToolBarBuilder::load(&bar, &module, 173, &frame, nullptr, &errors));
    const std::pair<UINT, QRgb> images[] = {{57600, qRgb(255, 0, 0)}, {57603, qRgb(0, 255, 0)}};
    for (auto [id, colour] : images) {
        const QImage icon = CToolBarBuilder::findAction(&bar, id)->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_EQ(icon.pixel(8, 8), colour) << id;
    }
    // A button without an image is shown by its tip and reported.
    EXPECT_TRUE(CToolBarBuilder::findAction(&bar, 39200)->icon().isNull());
    EXPECT_EQ(errors, QStringList{QStringLiteral("pics: no image of command 39200")});

    // Menu items of the toolbar's commands get the same images, in submenus too; others none.
    QMenuBar menuBar;
    ASSERT_TRUE(CMenuBuilder::loadMenuBar(&menuBar, &module, 170, &frame));
    errors.clear();
    // The result counts the items that were given an image, 57600 and 57603. 39200 is reported as
    // it was for the toolbar.
    EXPECT_EQ(CToolBarBuilder::applyMenuImages(&menuBar, &module, 173, &errors), 2);
    EXPECT_EQ(errors.size(), 1);
    QMenu* file = menuBar.actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(findAction(file, 57600)->icon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_FALSE(findAction(file, 57603)->icon().isNull());
    // Exit is not a command of toolbar 173, so its menu item stays without an image.
    EXPECT_TRUE(findAction(file, 57665)->icon().isNull());
    EXPECT_EQ(CToolBarBuilder::applyMenuImages(&menuBar, &module, 999), 0) << "no such toolbar";
}

TEST_F(MenuResources, ToolBarFollowsTheRouteWhenTheLoopIsIdle)
{
    QToolBar bar;
    // Idle updates are left on here, so the button must change without a call to updateNow.
    CCommandUpdater updater(&frame);
    ASSERT_TRUE(CToolBarBuilder::load(&bar, &module, 172, &frame, &updater));
    QAction* save = CToolBarBuilder::findAction(&bar, 57603);
    EXPECT_TRUE(save->isEnabled()); // nothing asked yet

    QEventLoop loop;
    // QAction emits changed for any property, so the loop is left once Save is really disabled.
    QObject::connect(save, &QAction::changed, &loop, [&] {
        if (!save->isEnabled())
            loop.quit();
    });
    // Guard against an update that never comes: after ten seconds the test fails and leaves the
    // loop instead of hanging.
    QTimer::singleShot(10000, &loop, [&] {
        ADD_FAILURE() << "the idle update never came";
        loop.quit();
    });
    loop.exec();
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(MenuResources, AcceleratorsAreInstalledOnTheWindowAndRunTheirCommands)
{
    QMainWindow window;
    QStringList errors;
    CAcceleratorTable keys = CAcceleratorTable::load(&module, 170, &errors);
    EXPECT_TRUE(errors.isEmpty());
    keys.install(&window, &frame);

    // Finds the window's action by its shortcut, since install adds the keys as actions of the
    // window; null if no action has the key.
    auto actionFor = [&](const QKeySequence& key) -> QAction* {
        for (QAction* a : window.actions())
            if (a->shortcut() == key)
                return a;
        return nullptr;
    };
    QAction* escape = actionFor(QKeySequence(Qt::Key_Escape));
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->shortcutContext(), Qt::WindowShortcut);
    escape->trigger();
    // The handler's answer counts even though no update has disabled this action: canSave is
    // false, so the command does not run.
    actionFor(QKeySequence(Qt::CTRL | Qt::Key_S))->trigger(); // Save is disabled: nothing runs
    EXPECT_EQ(frame.ran, (std::vector<UINT>{38000}));

    // The user gives F2 to Save: the old owner loses it, and a new install replaces the old keys.
    keys.setKey(57603, QKeySequence(Qt::Key_F2));
    EXPECT_EQ(keys.commandOf(QKeySequence(Qt::Key_F2)), 57603u);
    EXPECT_TRUE(keys.keyOf(32922).isEmpty());
    EXPECT_TRUE(keys.keyOf(57603) == QKeySequence(Qt::Key_F2));
    const qsizetype before = window.actions().size();
    keys.install(&window, &frame);
    // Six keys have become five: F2 now runs Save, and both Ctrl+S and the old use of F2 are gone.
    EXPECT_EQ(window.actions().size(), before - 1);
    frame.canSave = true;
    // Runs Save through its new key, now that canSave allows it.
    actionFor(QKeySequence(Qt::Key_F2))->trigger();
    EXPECT_EQ(frame.ran, (std::vector<UINT>{38000, 57603}));
}

// The table of the program's commands: every command of the menus, the bars and the keys, with
// what its item shows (enabled, check mark, text) and the reason recorded when it is disabled, on
// a fixed set of situations from no project to the results and the designs of the example. The
// table is kept in CommandTable.txt beside this test: a change in what any command shows fails
// here and names the command. A deliberate change writes the table anew with
// BREVANT_RECORD_COMMAND_TABLE=1 and is reviewed as a change of that file.
#include "shell/ShellTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/StyleManager.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVCommandBar.h"
#include "shell/ShortcutKeys.h"
#include "toolkit/AcceleratorTable.h"
#include "toolkit/CommandUpdater.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>
#include <set>

namespace {

// The command ids the user can reach: the main menu (all levels), the standard toolbar, the two
// command bars and the keys.
std::set<UINT> reachableCommands(CMainFrame* f)
{
    std::set<UINT> ids;
    const auto addActions = [&](const QList<QAction*>& actions) {
        for (const QAction* a : actions)
            if (const UINT id = CCommandUpdater::commandId(a))
                ids.insert(id);
    };
    for (const QMenu* menu : f->menuBar()->findChildren<QMenu*>())
        addActions(menu->actions());
    for (const QWidget* bar : {static_cast<QWidget*>(f->standardBar()), static_cast<QWidget*>(f->modelBar()),
                               static_cast<QWidget*>(f->resultBar())})
        for (const QToolBar* tb : bar->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            addActions(tb->actions());
    addActions(f->standardBar()->actions());
    addActions(f->modelBar()->actions());
    addActions(f->resultBar()->actions());
    for (const auto& key : f->shortcuts().table().keys())
        ids.insert(key.id);
    return ids;
}

class CommandTableTest : public bvtest::CommandTest
{
protected:
    // The table is of the program as it starts: no custom report styles (they are program-wide),
    // and none written to the user's style file.
    void SetUp() override
    {
        CommandTest::SetUp();
        // An empty clipboard too (the grid views' Paste takes its text): what an earlier test
        // copied there is not part of the table.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(m_styles.isValid());
        theStyleManager().setStyleFile(QDir(m_styles.path()).filePath(QStringLiteral("styles.bvstyles")));
        removeStyles();
    }
    void TearDown() override
    {
        removeStyles();
        theStyleManager().setStyleFile({});
        CommandTest::TearDown();
    }
    static void removeStyles()
    {
        while (theStyleManager().customStyles() > 0)
            theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
    }

    // One line per command: id, enabled (+/-), check mark, the text its handler gives (or "."), and
    // the reason shown when it is disabled.
    QStringList table(const QString& situation, const std::set<UINT>& ids) const
    {
        QStringList lines;
        for (UINT id : ids) {
            f->disabledReasons().clear();
            CCmdUI ui(id);
            ui.DoUpdate(f);
            const QString reason = ui.enabled() ? QString() : f->disabledReasons().text(id);
            lines << QStringLiteral("%1\t%2\t%3%4\t%5\t%6\t%7")
                         .arg(situation)
                         .arg(id)
                         .arg(ui.enabled() ? QLatin1Char('+') : QLatin1Char('-'))
                         .arg(ui.checkChanged() ? QString::number(ui.check()) : QStringLiteral("."))
                         .arg(ui.isRadio() ? QStringLiteral("radio") : QStringLiteral("."))
                         .arg(ui.textChanged() ? QString(ui.text()).replace(QLatin1Char('\t'), QStringLiteral("\\t"))
                                               : QStringLiteral("."))
                         .arg(reason.isEmpty() ? QStringLiteral(".") : reason);
        }
        return lines;
    }

    QTemporaryDir m_styles;

    static void selectModel(bool selected)
    {
        for (CNode* n : theModel.nodes(EScope::All))
            selected ? n->select() : n->unSelect();
        for (CElement* e : theModel.elements(eeMember, EScope::All))
            selected ? e->select() : e->unSelect();
    }
};

} // namespace

TEST_F(CommandTableTest, EveryCommandShowsWhatItShowedBefore)
{
    f->resize(1200, 850);
    const std::set<UINT> ids = reachableCommands(f);
    ASSERT_GT(ids.size(), 150u);

    QStringList lines;
    lines << table(QStringLiteral("new"), ids);

    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    ASSERT_NE(f->windows().activeGraphicFrame(), nullptr);
    lines << table(QStringLiteral("model"), ids);

    selectModel(true);
    lines << table(QStringLiteral("selected"), ids);

    theProject.mode(pmReadOnly);
    lines << table(QStringLiteral("read-only"), ids);
    theProject.mode(pmNormal);

    // The result tab analyses the example first.
    f->windows().activeGraphicFrame()->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_TRUE(theController.hasValidResults(-1));
    ASSERT_EQ(f->windows().activeGraphicView()->windowType(), wtResults);
    lines << table(QStringLiteral("results"), ids);

    selectModel(false);
    theModel.element(eeMember, 1, EScope::All)->select();
    ASSERT_NE(f->windows().switchActiveWindowType(wtDesign), nullptr);
    lines << table(QStringLiteral("design"), ids);

    f->windows().switchActiveWindowType(wtReport);
    lines << table(QStringLiteral("report"), ids);

    {
        // Whatever the close asks (the example's changes are not kept) is answered No.
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        theController.setProjectChanged();
        boxes.answer(IDNO);
        f->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr);
    }
    ASSERT_FALSE(theController.isProjectOpen());
    lines << table(QStringLiteral("closed"), ids);

    const QString file = bvtest::sourceDir() + QStringLiteral("/tests/shell/CommandTable.txt");
    if (qEnvironmentVariableIntValue("BREVANT_RECORD_COMMAND_TABLE") == 1) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&out) << lines.join(QLatin1Char('\n')) << '\n';
        return;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    const QStringList recorded = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each line that differs is named; a command that came or went shows as a line missing.
    const std::set<QString> now(lines.begin(), lines.end()), before(recorded.begin(), recorded.end());
    for (const QString& line : recorded)
        EXPECT_TRUE(now.count(line)) << "was: " << line.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(before.count(line)) << "now: " << line.toStdString();
    EXPECT_EQ(lines.size(), recorded.size());
}

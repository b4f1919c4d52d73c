// The Report menu of the main frame: the ten quick custom-style items as the styles come and go,
// showing a style, the report and table properties and Save Report as Style with and without a
// report, a cancelled report wizard, and the frame's answer when a report definition changed.
#include "shell/ShellTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/StyleManager.h"
#include "common/ScriptedDialogs.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "toolkit/core/PrivateMessages.h"

#include "shell/commands/ReportCommands.h"
#include "toolkit/CommandUpdater.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

namespace {

constexpr UINT ID_SAVE_REPORT_STYLE = 39405;
constexpr UINT ID_REPORT_PROPERTIES = 39407;
constexpr UINT ID_TABLE_PROPERTIES = 39408;
constexpr UINT ID_MANAGE_REPORT_STYLES = 39406;
constexpr UINT ID_REPORT_WIZARD = 38580;

class ReportCommandsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        ASSERT_TRUE(m_styles.isValid());
        theStyleManager().setStyleFile(QDir(m_styles.path()).filePath(QStringLiteral("styles.bvstyles")));
    }
    void TearDown() override
    {
        theStyleManager().setStyleFile({});
        while (theStyleManager().customStyles() > 0)
            theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
        CommandTest::TearDown();
    }
    static void addStyle(const QString& name, int table)
    {
        auto style = std::make_unique<CReport>(name);
        style->addObject(std::make_unique<CReportTable>(table));
        ASSERT_TRUE(theStyleManager().addCustomStyle(std::move(style)).isEmpty());
    }
    static UINT item(int i) { return CReportCommands::ID_CUSTOM_STYLE_FIRST + UINT(i - 1); }
    CReportView* reportView() const { return f->windows().activeGraphicFrame()->reportView(); }

    // File Close without questions (the project is unchanged).
    void closeProject()
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        if (CBVDocument* doc = CBVDocument::current())
            doc->SetModifiedFlag(false);
        f->OnCommand(ID_FILE_CLOSE, 0);
        ASSERT_FALSE(theController.isProjectOpen());
    }

    QTemporaryDir m_styles;
};

} // namespace

TEST_F(ReportCommandsTest, CustomStyleItemsFollowTheStyles)
{
    const char* add = "Add a custom style";
    const char* noStyle = "no style was available.  Create a custom report style.";
    checkRows("no styles", {{item(1), false, noStyle, add}, {item(10), false, noStyle, add}});

    addStyle(QStringLiteral("End Forces"), 1);
    addStyle(QStringLiteral("Deflections"), 2);
    addStyle(QStringLiteral("Reactions"), 3);
    checkRows("three styles",
              {{item(1), true, nullptr, "End Forces"},
               {item(2), true, nullptr, "Deflections"},
               {item(3), true, nullptr, "Reactions"},
               {item(4), false, noStyle, add},
               {item(10), false, noStyle, add}});

    // The open Report menu lists them by name.
    {
        QAction* reportMenu = nullptr;
        for (QAction* a : f->menuBar()->actions())
            if (a->text() == QStringLiteral("&Report"))
                reportMenu = a;
        ASSERT_NE(reportMenu, nullptr);
        f->resize(900, 600);
        f->menuBar()->setActiveAction(reportMenu);
        QMenu* menu = reportMenu->menu();
        ASSERT_TRUE(menu->isVisible());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (CCommandUpdater::commandId(a) >= item(1) && CCommandUpdater::commandId(a) <= item(10))
                texts << a->text();
        EXPECT_EQ(texts.mid(0, 5),
                  (QStringList{"End Forces", "Deflections", "Reactions", "Add a custom style", "Add a custom style"}));
        const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QCoreApplication::processEvents();
            const QRect area = f->frameGeometry().united(menu->geometry());
            QGuiApplication::primaryScreen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(QDir(dir).filePath(QStringLiteral("report-menu.png")));
        }
        menu->hide();
    }

    // A style without a name is listed but cannot be shown.
    theStyleManager().customStyle(2)->setName(QString());
    checkRows("a style without a name", {{item(2), false, nullptr, "&2"}, {item(3), true, nullptr, "Reactions"}});

    // Item 3 shows a copy of the third style; the style itself stays as it was.
    run(item(3));
    EXPECT_EQ(f->windows().activeGraphicFrame()->activeTab(), int(wtReport));
    ASSERT_NE(reportView(), nullptr);
    EXPECT_EQ(reportView()->report().name(), QStringLiteral("Reactions"));
    ASSERT_EQ(reportView()->report().objects(), 1);
    EXPECT_NE(reportView()->report().object(0), theStyleManager().customStyle(3)->object(0));

    // A removed style: its item reads "Add a custom style" again and does nothing.
    theStyleManager().removeCustomStyle(theStyleManager().customStyle(3), 2);
    checkRows("a style removed", {{item(3), false, noStyle, add}});
    run(item(3));
    EXPECT_EQ(reportView()->report().name(), QStringLiteral("Reactions"));

    // Without a project nothing is offered.
    closeProject();
    checkRows("no project", {{item(1), false, "no project is open."}});
}

TEST_F(ReportCommandsTest, ReportItemsNeedAReportThatIsNotTemporary)
{
    const char* noReport = "there is no active report.";
    // The model tab of a graphic window still has its report view behind the report tab.
    checkRows("a graphic window",
              {{ID_SAVE_REPORT_STYLE, true, nullptr},
               {ID_REPORT_PROPERTIES, true, nullptr},
               {ID_TABLE_PROPERTIES, false, nullptr},
               {ID_MANAGE_REPORT_STYLES, true, nullptr},
               {ID_REPORT_WIZARD, true, nullptr}});

    CReport temporary(QStringLiteral("Model Check"), 0);
    f->windows().openReportWindow(temporary);
    checkRows("a run's temporary report",
              {{ID_SAVE_REPORT_STYLE, false, nullptr},
               {ID_REPORT_PROPERTIES, false, nullptr},
               {ID_TABLE_PROPERTIES, false, nullptr}});

    closeProject();
    checkRows("no project and no window",
              {{ID_SAVE_REPORT_STYLE, false, noReport},
               {ID_REPORT_PROPERTIES, false, noReport},
               {ID_TABLE_PROPERTIES, false, noReport},
               {ID_MANAGE_REPORT_STYLES, false, "no project is open."},
               {ID_REPORT_WIZARD, false, "no project is open."}});
}

TEST_F(ReportCommandsTest, CancelledWizardShowsNothing)
{
    CReport shown(QStringLiteral("Shown"));
    shown.addObject(std::make_unique<CReportTable>(1));
    f->windows().openReportWindow(shown);
    f->windows().activeGraphicFrame()->selectTab(0);
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("New Custom Report"), [](QDialog& d) { bvtest::cancelDialog(d); });
        run(ID_REPORT_WIZARD);
    }
    EXPECT_EQ(f->windows().activeGraphicFrame()->activeTab(), 0) << "the window stays on its tab";
    EXPECT_EQ(reportView()->report().name(), QStringLiteral("Shown"));
}

TEST_F(ReportCommandsTest, ReportDefinitionChangedShowsTheReportTab)
{
    // An empty report view: rebuilt, nothing to show, the window stays where it is.
    CGraphicWindowChildFrame* frame = f->windows().activeGraphicFrame();
    frame->selectTab(0);
    EXPECT_EQ(f->SendMessage(WM_REPORT_DEFINITION_CHANGED, 0, 0), 1);
    EXPECT_EQ(frame->activeTab(), 0);

    CReport report(QStringLiteral("Forces"));
    report.addObject(std::make_unique<CReportTable>(1));
    f->windows().openReportWindow(report);
    frame->selectTab(0);
    EXPECT_EQ(f->SendMessage(WM_REPORT_DEFINITION_CHANGED, 0, 0), 1);
    EXPECT_EQ(frame->activeTab(), int(wtReport));
    EXPECT_EQ(reportView()->report().name(), QStringLiteral("Forces"));

    // Without a window there is no report view to answer for.
    closeProject();
    EXPECT_EQ(f->SendMessage(WM_REPORT_DEFINITION_CHANGED, 0, 0), 0);
}

// The "Window Help" box: its title and text by window kind, opened by the frame's command 60031
// for the active window, and the help item at the head of every window context menu.
#include "shell/ShellTestSupport.h"

#include "common/ScriptedDialogs.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ProgramFrame.h"
#include "shell/WindowHelpDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QTextEdit>

#include <algorithm>

using bvtest::ScriptedDialogs;

namespace {

TEST(WindowHelpDlg, TitleAndTextFollowTheWindowType)
{
    struct Case
    {
        int type;
        const char* title;
        const char* firstLine;
        int lines;
    };
    const Case cases[] = {
        {0, "Model View Help", "Model View:", 38},   {-1, "Model View Help", "Model View:", 38},
        {8, "Model View Help", "Model View:", 38},   {1, "Result View Help", "Result View:", 31},
        {2, "Design View Help", "Design View:", 21}, {3, "Report View Help", "Report View:", 12},
        {4, "Graph View Help", "Graph View:", 5},    {5, "Graph View Help", "Graph View:", 5},
        {6, "Graph View Help", "Graph View:", 5},    {7, "Graph View Help", "Graph View:", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CWindowHelpDlg::title(c.type), QString::fromLatin1(c.title));
        const QString text = CWindowHelpDlg::text(c.type);
        // Every line, the last included, ends with a line break.
        ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
        const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.first(), QString::fromLatin1(c.firstLine));
    }
    // Trailing blanks are part of the text.
    EXPECT_TRUE(CWindowHelpDlg::text(0).contains(
        QStringLiteral("\n   Alt+Drag:   Draw crossing members without splitting.  \n")));
    EXPECT_TRUE(CWindowHelpDlg::text(1).contains(QStringLiteral("\n   Drag Wheel Button:      Pan the model. \n")));
    EXPECT_TRUE(CWindowHelpDlg::text(3).endsWith(QStringLiteral("to resize rows or columns.\n\n")));
}

TEST(WindowHelpItem, OneItemAndASeparatorNamedAfterTheWindowType)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Model View Help"},   {1, "Result View Help"}, {2, "Design View Help"},     {3, "Report View Help"},
        {4, "Member Graph Help"}, {5, "Node Graph Help"},  {6, "Influence Graph Help"}, {7, "Multi-Influence Help"},
        {-1, "Report View Help"}, {9, "Report View Help"},
    };
    for (const auto& [type, text] : cases) {
        std::vector<std::pair<UINT, QString>> items;
        AppendWindowHelpItem([&](UINT id, const QString& t) { items.emplace_back(id, t); }, type);
        ASSERT_EQ(items.size(), 2u) << type;
        EXPECT_EQ(items[0], (std::pair<UINT, QString>(60031, QString::fromLatin1(text))));
        EXPECT_EQ(items[1].first, 0u);
    }
}

class WindowHelpCommandTest : public bvtest::CommandTest
{
protected:
    // Runs the window help command; the box must show the title and text of the type.
    void expectHelpFor(int type, const char* shot = nullptr)
    {
        ScriptedDialogs dialogs;
        dialogs.expect(CWindowHelpDlg::title(type), [type, shot](QDialog& d) {
            auto* box = qobject_cast<QTextEdit*>(CDlgItems::find(&d, CWindowHelpDlg::IDC_HELP_TEXT));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isReadOnly());
            EXPECT_EQ(box->toPlainText().toStdString(), CWindowHelpDlg::text(type).toStdString());
            EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 220));
            EXPECT_EQ(box->font().pointSize(), 12);
            if (shot) {
                d.show();
                bvtest::saveShot(&d, shot);
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        run(60031);
    }
};

TEST_F(WindowHelpCommandTest, TheBoxSpeaksOfTheActiveWindow)
{
    EXPECT_TRUE(state(60031).enabled);
    expectHelpFor(0, "window-help.png");

    // The report tab of the graphic window holds no graphic view: the report help.
    f->windows().activeGraphicFrame()->OnTabSelected(wtReport);
    expectHelpFor(3);
    // The member graph tab: the graphs' help, as its menu item says.
    f->windows().activeGraphicFrame()->OnTabSelected(wtMemberGraph);
    expectHelpFor(4);
}

TEST_F(WindowHelpCommandTest, EveryContextMenuStartsWithOneHelpItem)
{
    const auto helpItems = [](const auto& items) {
        return std::count_if(items.begin(), items.end(), [](const auto& i) { return i.first == 60031; });
    };
    view()->setProperty("noMenuPopup", true);
    // A menu built twice still holds the item once.
    view()->OnRButtonDown(QPoint(5, 5));
    view()->OnRButtonDown(QPoint(5, 5));
    ASSERT_FALSE(view()->contextMenuItems().empty());
    EXPECT_EQ(view()->contextMenuItems().front().second, QStringLiteral("Model View Help"));
    EXPECT_EQ(helpItems(view()->contextMenuItems()), 1);
}

} // namespace

// The help pane: which tips and titles it shows for each area and window, temporary tips and
// warnings, the picture child, and texts with markup characters shown as they stand.
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/HelpPaneTips.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Drives a help pane through its public calls and checks both the text a user would read and the
// state behind it: area, background, tip timer and picture selection. The fixture gives each of
// its tests a fresh pane on its own parent; the plain tests at the end build their pane themselves
// or need none. Timer ticks are delivered by calling OnTimer, so no test waits. As parent is
// declared before pane, the pane object is destroyed first, while its parent still exists.
class HelpPaneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        parent.resize(300, 200);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // pane.window() without checking it.
        ASSERT_NE(pane.Create(&parent), 0);
        pane.window()->resize(300, 120);
    }
    // What the user reads in the pane.
    QString shown() const { return pane.window()->toPlainText(); }
    QString firstLine() const { return shown().section(QChar(0x2028), 0, 0).section(QLatin1Char('\n'), 0, 0); }

    QWidget parent;
    CBVHelpPane pane;
};

// The plain text of a tip as the pane shows it.
QString plain(const QString& markup)
{
    QTextDocument doc;
    // With pre-wrap the document keeps runs of spaces and line breaks, which HTML would otherwise
    // collapse, so the result can be compared with the pane's own text.
    doc.setHtml(QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(markup));
    return doc.toPlainText();
}

} // namespace

TEST_F(HelpPaneTest, WindowTypesShowTheirAreasTips)
{
    // Pairs a window type with the area it must select. Several types may share an area: 4, 5 and
    // 7 all lead to uiGraph.
    struct Case
    {
        int windowType;
        ETUIArea area;
        const char* title;
    };
    const Case cases[] = {
        {0, uiModelView, "Model View Tips"},
        {1, uiResultView, "Result View Tips"},
        {2, uiDesignView, "Design View Tips"},
        {3, uiReport, "Report Tips"},
        {4, uiGraph, "Graph Tips"},
        {5, uiGraph, "Graph Tips"},
        {7, uiGraph, "Graph Tips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        pane.forceActiveWindow(c.windowType);
        EXPECT_EQ(pane.area(), c.area);
        EXPECT_TRUE(shown().startsWith(QString::fromUtf8(c.title))) << shown().toStdString();
        // The line under the title is one of the area's tips.
        const HelpPaneTipTable table = HelpPaneTips(c.area);
        // The test doesn't rely on which tip is up: it renders each entry of the area's table and
        // accepts a match with any of them.
        bool found = false;
        for (int i = 0; i < table.count; ++i)
            found = found || shown().contains(plain(HelpPaneMarkup(QString::fromUtf8(table.tips[i]))).trimmed());
        EXPECT_TRUE(found) << shown().toStdString();
        EXPECT_EQ(pane.background(), CBVHelpPane::normalBackground);
        EXPECT_TRUE(pane.isTipTimerRunning());
    }
    // Other window types change nothing.
    const QString before = pane.text();
    // The area to be kept is uiGraph, left by the last row of the table, window type 7.
    pane.updateActiveWindow(8);
    pane.updateActiveWindow(-1);
    EXPECT_EQ(pane.area(), uiGraph);
    EXPECT_EQ(pane.text(), before);

    // The same window type again leaves a temporary tip alone; forcing it shows the tips afresh.
    pane.updateActiveWindow(0);
    pane.showTempTip(QStringLiteral("Saved."), false);
    pane.updateActiveWindow(0);
    EXPECT_TRUE(shown().contains(QStringLiteral("Saved.")));
    pane.forceActiveWindow(0);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Model View Tips")));
    EXPECT_EQ(pane.background(), CBVHelpPane::normalBackground);
}

TEST_F(HelpPaneTest, AreasWithoutTipsAndTheTimersTick)
{
    // Area 8 has an empty tip table, so the pane shows the apology under the Model View title.
    pane.setUIArea(ETUIArea(8));
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Model View Tips")));
    EXPECT_TRUE(shown().contains(QStringLiteral("Sorry, no tips are available for this area yet...")));
    pane.setUIArea(uiCutView);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Cut View Tips")));

    // A warning stays until the tick; then the area's tips come back on the normal background.
    pane.showTempTip(QStringLiteral("Invalid entry...please try again."), true);
    EXPECT_EQ(pane.background(), CBVHelpPane::warningBackground);
    EXPECT_TRUE(pane.isTipTimerRunning());
    pane.OnTimer(CBVHelpPane::TIP_TIMER + 1);
    EXPECT_EQ(pane.background(), CBVHelpPane::warningBackground) << "another timer's tick is not the pane's";
    pane.OnTimer(CBVHelpPane::TIP_TIMER);
    EXPECT_EQ(pane.background(), CBVHelpPane::normalBackground);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Cut View Tips")));
}

TEST_F(HelpPaneTest, TempTipTitleComesFromItsFirstLine)
{
    // Text before the first line break becomes the title and the rest the body:
    // "Three\nlines\nhere" gives "Three" and "lines\nhere". Without a break the whole text is the
    // body, and the title is "Warning:" or "Quick Tip" depending on the warning flag.
    struct Case
    {
        const char* text;
        bool warning;
        const char* title;
        const char* body;
        QColor background;
    };
    const Case cases[] = {
        {"Invalid entry\nplease try again.", true, "Invalid entry", "please try again.",
         CBVHelpPane::warningBackground},
        {"Invalid entry...please try again.", true, "Warning:", "Invalid entry...please try again.",
         CBVHelpPane::warningBackground},
        {"Your project file was successfully upgraded!", false, "Quick Tip",
         "Your project file was successfully upgraded!", CBVHelpPane::tempBackground},
        {"Three\nlines\nhere", false, "Three", "lines\nhere", CBVHelpPane::tempBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Puts a picture up first; otherwise the check that the text hides it would prove nothing.
        pane.showBitmap(0);
        pane.showTempTip(QString::fromUtf8(c.text), c.warning);
        // Either kind of line break may separate the lines. The body is joined again with plain
        // newlines below, so a body of several lines compares equal too.
        const QStringList lines = shown().split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0].trimmed(), QString::fromUtf8(c.title));
        EXPECT_EQ(lines.mid(1).join(QLatin1Char('\n')).trimmed(), QString::fromUtf8(c.body));
        EXPECT_EQ(pane.background(), c.background);
        EXPECT_TRUE(pane.isTipTimerRunning());
        EXPECT_FALSE(pane.isPictureShown()) << "any text hides the picture";
        EXPECT_TRUE(pane.text().contains(QStringLiteral("Trebuchet MS")));
    }
}

TEST_F(HelpPaneTest, TextsWithMarkupCharactersAreShownLiterally)
{
    // Mixes a tag, an entity, quotes, backslashes and braces. If any were taken as markup the text
    // would change: "&amp;" would be read as "&", for example.
    const QString name = QStringLiteral("Beam <b>&amp; \"A\" \\b0 & C:\\Data\\{x}.bvp");
    pane.showTempTip(QStringLiteral("Member %1 is not valid.").arg(name), true);
    EXPECT_EQ(shown().trimmed(), QStringLiteral("Warning:\nMember %1 is not valid.").arg(name));
    // The break after "<b>&" makes those characters the title, so the title is tested for literal
    // display as well as the body.
    pane.showTempTip(QStringLiteral("<b>&\n%1").arg(name), true);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("<b>&")));
    EXPECT_TRUE(shown().contains(name));
    pane.setUIAreaAndText(uiProjectManager, name);
    EXPECT_EQ(shown().trimmed(), name);
    EXPECT_EQ(pane.area(), uiProjectManager);
}

TEST_F(HelpPaneTest, StringTableTexts)
{
    pane.setUIArea(uiModelView);
    // An unsigned argument is the id of a string to look up, unlike the QString passed in the test
    // above. An id without a string shows a message that names it.
    pane.setUIAreaAndText(uiProjectManager, 20410u);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Sorry!  There is no specific help available for this item.")));
    EXPECT_EQ(pane.area(), uiProjectManager);
    EXPECT_TRUE(pane.isTipTimerRunning()) << "the rotation goes on";
    pane.setUIAreaAndText(uiProjectManager, 99999u);
    EXPECT_EQ(shown().trimmed(), QStringLiteral("STRING NOT FOUND _ids = 99999"));
}

TEST_F(HelpPaneTest, ShowBitmapSelectsAPictureWithinRange)
{
    // Numbers 0 to 2 choose a fixed picture; 3 to 999 choose a standard shape with index n - 2, so
    // 3 gives 1 and 999 gives 997. Each kind leaves the other's number as it was, and numbers
    // outside 0 to 999 change nothing.
    struct Case
    {
        int n;
        bool shown;
        bool standardShape;
        int fixedPicture;
        int shapeIndex;
    };
    // Each row starts from the picture of the row before.
    const Case cases[] = {
        {0, true, false, 0, 1},    {1, true, false, 1, 1},      {2, true, false, 2, 1},    {3, true, true, 2, 1},
        {999, true, true, 2, 997}, {1000, false, true, 2, 997}, {-1, false, true, 2, 997}, {1, true, false, 1, 997},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Hiding first makes the shown flag tell what this one showBitmap call did.
        pane.hideBitmap();
        pane.showBitmap(c.n);
        EXPECT_EQ(pane.isPictureShown(), c.shown);
        EXPECT_EQ(pane.pictureSelection().standardShape, c.standardShape);
        EXPECT_EQ(pane.pictureSelection().fixedPicture, c.fixedPicture);
        EXPECT_EQ(pane.pictureSelection().shapeIndex, c.shapeIndex);
    }
}

TEST(HelpPane, NothingHappensBeforeTheWindowExists)
{
    CBVHelpPane pane;
    pane.setUIArea(uiReport);
    pane.showTempTip(QStringLiteral("x"), true);
    pane.showBitmap(1);
    pane.updateActiveWindow(0);
    EXPECT_EQ(pane.area(), uiNone);
    EXPECT_TRUE(pane.text().isEmpty());
    EXPECT_FALSE(pane.isTipTimerRunning());
    {
        // The pane object outlives this parent. Once the parent has destroyed the window, calls on
        // the pane must again do nothing, as before Create.
        QWidget parent;
        pane.Create(&parent);
        EXPECT_TRUE(pane.isCreated());
    }
    EXPECT_FALSE(pane.isCreated()) << "the pane goes with its parent";
    pane.setUIArea(uiReport);
    EXPECT_FALSE(pane.isTipTimerRunning());
}

TEST(HelpPane, WindowHelpIds)
{
    // Types 4 and 6 share an id, as do 5 and 7; types outside 0 to 7 give 0.
    const int ids[][2] = {{0, 21090}, {1, 21094}, {2, 21085}, {3, 21093}, {4, 21089},
                          {5, 21091}, {6, 21089}, {7, 21091}, {8, 0},     {-1, 0}};
    for (const auto& id : ids)
        EXPECT_EQ(CBVHelpPane::WindowHelpID(id[0]), id[1]) << id[0];
}

TEST(HelpPane, EveryTipFitsAndLeavesNoMarksInItsText)
{
    for (int area = 0; area <= 11; ++area) {
        const HelpPaneTipTable table = HelpPaneTips(area);
        EXPECT_EQ(table.count == 0, area == 8 || area == 9 || area == 11) << area;
        for (int i = 0; i < table.count; ++i) {
            const QString tip = QString::fromUtf8(table.tips[i]);
            SCOPED_TRACE(tip.toStdString());
            // The length is counted in the decoded QString's UTF-16 units, not in the bytes of the
            // table's UTF-8 text.
            EXPECT_LE(tip.size(), 119);
            const QString markup = HelpPaneMarkup(tip);
            EXPECT_EQ(markup.count(QStringLiteral("<b>")), markup.count(QStringLiteral("</b>")));
            // A backslash left in the rendered text would be a mark that HelpPaneMarkup had not
            // turned into markup.
            EXPECT_FALSE(plain(markup).contains(QLatin1Char('\\')));
        }
    }
}

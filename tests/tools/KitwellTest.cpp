// The tool dispatcher: names, enable rules, activation, report formats and the report stream.
#include "tools/Kitwell.h"

#include "BVUser/Controller.h"
#include "ExchangeTestSupport.h"
#include "QMTData/DesnReptDlgFormat.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"
#include "tools/ToolLibrary.h"

#include <QClipboard>
#include <QGuiApplication>
#include <climits>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The model of one row of the enable-rule table.
struct ModelState
{
    // When false, buildModel leaves the project closed but still adds the row's nodes, members and
    // plates. The "no project" row therefore has a full model and shows that the rules look at the
    // project as well as at the counts.
    bool open;
    // Must be at least members + 1, and at least 4 when there are plates, because buildModel
    // indexes the node list without checking its size.
    int nodes;
    int members;
    int plates;
    // Type number given to theStructure.setType; the rows use 1 plane truss, 2 plane frame, 3
    // space truss and 4 space frame.
    int structure;
    const char* clipboard;
};

// Replaces the global project, structure type, clipboard text and model with those of one row. It
// returns void because the ASSERT macros need that; a failed one leaves this function only, and
// the calling test goes on.
void buildModel(const ModelState& s)
{
    // Closing first keeps the entities of the preceding row from counting in this one.
    theController.closeProject();
    if (s.open)
        theController.openNewProject();
    // Set after the project is opened, so the row's type has the last word.
    theStructure.setType(s.structure);
    // Written for every row, so exchange text from an earlier row cannot enable the clipboard tool
    // in a later one.
    PutExchangeText(QString::fromLatin1(s.clipboard));
    std::vector<CNode*> nodes;
    for (int i = 0; i < s.nodes; ++i) {
        // Four nodes lie at x = 0, 120, 240 and 360, all on one line. The plate rows need a plate
        // to be present, not a plate with a real area.
        nodes.push_back(new CNode(120.0 * i, 0, 0));
        ASSERT_TRUE(theModel.add(nodes.back()));
    }
    // Member i joins node i to node i + 1, so 3 members form a chain over 4 nodes.
    for (int i = 0; i < s.members; ++i)
        ASSERT_TRUE(theModel.add(new CMember(nodes[size_t(i)], nodes[size_t(i + 1)])));
    for (int i = 0; i < s.plates; ++i)
        ASSERT_TRUE(theModel.add(new CPlanar(nodes[0], nodes[1], nodes[2], nodes[3])));
}

// Fixture for the tests that change the global controller, model, structure type or clipboard.
// Tests that only query the dispatcher use the plain Kitwell suite instead.
class KitwellTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Runs even when an ASSERT ended the test early, so the globals do not carry a row's
        // project or type into the next test.
        theController.closeProject();
        theStructure.setType(esSpaceFrame);
    }
    // As a fixture member it is built before the test body and destroyed after TearDown, so it
    // covers every clipboard access in between.
    bvtest::ExchangeClipboardDouble m_clipboard;
};

} // namespace

TEST(Kitwell, NamesItsFiveTools)
{
    // The position in this list is the tool number, so the test also fixes the numbering that the
    // other tables index by.
    const char* names[] = {"Bill of Materials Report", "Clipboard Exchange Tool", "Soil Spring Generator",
                           "Response Spectrum Generator", "File Transfer"};
    EXPECT_EQ(CKitwell::ToolCount, 5);
    for (int tool = 0; tool < CKitwell::ToolCount; ++tool)
        EXPECT_STREQ(theTools.DescriptiveName(tool), names[tool]);
    // -1 and 5 lie just outside the valid range 0 to 4; the two extremes catch a range check that
    // overflows.
    for (int outside : {-1, 5, INT_MIN, INT_MAX})
        EXPECT_EQ(theTools.DescriptiveName(outside), nullptr) << outside;
}

// Read by column, the table gives the rules: tool 0 needs an open project with a member or plate,
// tool 1 an open project with nodes or exchange text, tool 2 a plate in a structure of type 4,
// tool 3 nothing at all, and tool 4 only an open project.
TEST_F(KitwellTest, EnableRulesFollowTheProjectAndTheModel)
{
    const char* noText = "";
    // A section heading and its column names without a data row are already enough to count as
    // exchange text.
    const char* exchangeText = "[NODES]\nName\tX\tY\tZ\n";
    struct Case
    {
        const char* what;
        ModelState model;
        // Indexed by tool number, in the order of the names above.
        bool allows[5];
    };
    const Case cases[] = {
        {"no project", {false, 4, 3, 1, 4, noText}, {false, false, false, true, false}},
        {"no project, exchange text on the clipboard",
         {false, 0, 0, 0, 4, exchangeText},
         {false, false, false, true, false}},
        {"empty project", {true, 0, 0, 0, 4, noText}, {false, false, false, true, true}},
        // The clipboard exchange is offered by exchange text on the clipboard as by nodes.
        {"empty project, exchange text on the clipboard",
         {true, 0, 0, 0, 4, exchangeText},
         {false, true, false, true, true}},
        {"nodes only", {true, 2, 0, 0, 4, noText}, {false, true, false, true, true}},
        {"a member", {true, 2, 1, 0, 4, noText}, {true, true, false, true, true}},
        {"a plate, plane truss", {true, 4, 0, 1, 1, noText}, {true, true, false, true, true}},
        {"a plate, plane frame", {true, 4, 0, 1, 2, noText}, {true, true, false, true, true}},
        {"a plate, space truss", {true, 4, 0, 1, 3, noText}, {true, true, false, true, true}},
        {"a plate, space frame", {true, 4, 0, 1, 4, noText}, {true, true, true, true, true}},
        {"members, no plate, space frame", {true, 4, 3, 0, 4, noText}, {true, true, false, true, true}},
        {"members and a plate, plane frame", {true, 4, 3, 1, 2, noText}, {true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildModel(c.model);
        for (int tool = 0; tool < CKitwell::ToolCount; ++tool) {
            EXPECT_EQ(ToolRuleAllows(tool), c.allows[tool]) << "tool " << tool;
            // Every tool is offered: its item follows its rule.
            EXPECT_EQ(theTools.ToolMenuIsEnabled(tool), c.allows[tool]) << "tool " << tool;
        }
        // Checked for every model, so a number outside the range stays refused even where all five
        // tools are allowed.
        for (int outside : {-1, 5}) {
            EXPECT_FALSE(ToolRuleAllows(outside));
            EXPECT_FALSE(theTools.ToolMenuIsEnabled(outside));
        }
    }
}

TEST_F(KitwellTest, ActivatingANumberOutsideTheToolsDoesNothing)
{
    // An open space frame with members and a plate gives every tool something to work on, so a
    // refusal can only come from the number.
    buildModel({true, 4, 3, 1, 4, ""});
    const int before = theModel.nodes(EScope::All).size();
    bvtest::ScriptedMessageBoxes boxes; // any box fails the test
    // Activating the spectrum wizard also returns 0, so this result alone does not show that
    // nothing ran; the message boxes and the node count are checked for that reason.
    for (int tool : {-1, 5, INT_MAX})
        EXPECT_EQ(theTools.ActivateTool(tool, nullptr), 0) << tool;
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), before);
}

TEST(Kitwell, ReportsNeedNoLoadCases)
{
    for (int tool : {-1, 0, 1, 2, 3, 4, 5})
        EXPECT_FALSE(theTools.ReportNeedsLoadCases(tool)) << tool;
}

TEST(Kitwell, ReportFormatsOfTheTools)
{
    DesnReptDlgFormat standard;
    // Serves below as the reference for the formats of the individual tools.
    ResetToolReportFormat(standard);
    EXPECT_EQ(standard.label(0), QStringLiteral("&Dimensions:"));
    EXPECT_EQ(standard.label(1), QStringLiteral("&Len./Area/Vol.:"));
    EXPECT_EQ(standard.label(2), QStringLiteral("&Weight:"));
    // One entry per flag number: 2, 3, 5 and 6 are on. The list must keep at least flagCount
    // entries, as the loop reads that many.
    const bool flags[] = {false, false, true, true, false, true, true, false, false, false, false};
    for (int i = 0; i < DesnReptDlgFormat::flagCount; ++i)
        EXPECT_EQ(standard.flag(i), flags[i]) << "flag " << i;

    // Tool 3 has no report format and gets 0, just like a number outside the range.
    for (int tool : {-1, 3, 5})
        EXPECT_EQ(theTools.ToolReportFormat(tool), 0u) << tool;
    std::uintptr_t seen[5] = {};
    for (int tool : {0, 1, 2, 4}) {
        // The format's address travels as an integer. It must match the pointer from
        // ToolReportFormatOf, point to standard contents and stay the same on a second request.
        seen[tool] = theTools.ToolReportFormat(tool);
        ASSERT_NE(seen[tool], 0u) << tool;
        EXPECT_EQ(seen[tool], reinterpret_cast<std::uintptr_t>(ToolReportFormatOf(tool)));
        EXPECT_EQ(*reinterpret_cast<DesnReptDlgFormat*>(seen[tool]), standard) << tool;
        EXPECT_EQ(theTools.ToolReportFormat(tool), seen[tool]) << "the same object each time";
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[2], seen[4]);

    // What a tool sets in its format stays; only the soil spring generator's starts afresh at
    // every request.
    auto* bill = reinterpret_cast<DesnReptDlgFormat*>(seen[0]);
    auto* soil = reinterpret_cast<DesnReptDlgFormat*>(seen[2]);
    // Flag 0 is off in the standard format, so switching it on leaves a visible mark.
    bill->setFlag(0, true);
    soil->setFlag(0, true);
    soil->setLabel(2, QStringLiteral("Mass:"));
    // Only the effect of the request matters here, so the returned addresses are dropped.
    theTools.ToolReportFormat(0);
    theTools.ToolReportFormat(2);
    EXPECT_TRUE(bill->flag(0));
    // Compares the whole format through the old pointer: both the flag and the label were reset in
    // the same object.
    EXPECT_EQ(*soil, standard);
    // The object outlives the test and keeps its changes, so it is put back for whoever compares
    // it with the standard next.
    ResetToolReportFormat(*bill);
}

namespace {

// The main window as the tools library sees it, answering WM_GET_REPORT_STREAM.
class ReportWindow : public CMsgTarget
{
public:
    // What the window returns for the message; ToolReportStream treats 0 as a refusal.
    LRESULT answer = 1;
    std::ostream* stream = nullptr;
    int asked = 0;
    // Starts false, so a check for true fails if the window was never asked.
    bool pointerWasNull = false;
    // Starts at a value other than the expected 0, so that check cannot pass without a message.
    WPARAM wParam = 99;

    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message != WM_GET_REPORT_STREAM)
            return 0;
        ++asked;
        wParam = w;
        auto** out = reinterpret_cast<std::ostream**>(l);
        // Read before the stream is stored below, otherwise it would see the window's own stream.
        pointerWasNull = *out == nullptr;
        // Done whatever the answer is, so a case can hand out a stream and still answer 0.
        if (stream)
            *out = stream;
        return answer;
    }
};

// Swaps the main window for the length of a block and puts the former one back, also when an
// ASSERT leaves the block early.
class MainWindowScope
{
public:
    explicit MainWindowScope(HWND window) : m_previous(AfxGetMainWnd()) { AfxSetMainWnd(window); }
    ~MainWindowScope() { AfxSetMainWnd(m_previous); }

private:
    HWND m_previous;
};

} // namespace

TEST(Kitwell, ReportStreamComesFromTheMainWindow)
{
    std::ostringstream text;
    struct Case
    {
        const char* what;
        bool withWindow;
        LRESULT answer;
        bool givesStream;
        bool expectStream;
    };
    const Case cases[] = {
        {"no main window", false, 1, true, false},
        {"the window answers 0", true, 0, true, false},
        {"the window leaves the pointer null", true, 1, false, false},
        {"the window hands out its stream", true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the scope object, so it is destroyed after it and the main window never
        // points to a dead object.
        ReportWindow window;
        window.answer = c.answer;
        window.stream = c.givesStream ? &text : nullptr;
        MainWindowScope scope(c.withWindow ? &window : nullptr);
        std::ostream* got = ToolReportStream();
        EXPECT_EQ(got, c.expectStream ? static_cast<std::ostream*>(&text) : nullptr);
        if (c.withWindow) {
            // One question per call, even when the answer is 0: there is no second try.
            EXPECT_EQ(window.asked, 1);
            EXPECT_EQ(window.wParam, WPARAM(0));
            EXPECT_TRUE(window.pointerWasNull);
        }
    }
}

TEST(Kitwell, OnlyTheBillOfMaterialsAsksForTheReportStream)
{
    struct Case
    {
        const char* what;
        LRESULT answer;
        bool givesStream;
    };
    const Case cases[] = {
        {"the window answers 0", 0, true},
        {"the window leaves the pointer null", 1, false},
        {"the window hands out its stream", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case because its contents are searched; text from an earlier case would
        // give a false match.
        std::ostringstream text;
        ReportWindow window;
        window.answer = c.answer;
        window.stream = c.givesStream ? &text : nullptr;
        MainWindowScope scope(&window);
        // These run before the bill of materials, so the count of 0 below speaks for them alone.
        for (int tool : {-1, 1, 2, 3, 4, 5})
            theTools.Report(tool);
        EXPECT_EQ(window.asked, 0) << "a tool without a report does not ask";
        theTools.Report(BillOfMaterialsTool);
        EXPECT_EQ(window.asked, 1);
        EXPECT_TRUE(window.pointerWasNull);
        // The bill of materials writes its report into the stream it got (with no take-off, the
        // grand totals alone), and nothing without one.
        EXPECT_EQ(text.str().find("Grand Totals") != std::string::npos, c.answer != 0 && c.givesStream);
    }
    // Without a main window nothing is asked and nothing happens.
    MainWindowScope none(nullptr);
    // Has no assertion after it: returning normally is what is tested.
    theTools.Report(BillOfMaterialsTool);
}

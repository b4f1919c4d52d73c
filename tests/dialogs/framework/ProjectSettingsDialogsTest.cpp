// The project notes, analysis performance and advanced analysis options dialogs as the user fills
// them in, with the program's own controller: what they store, what they refuse and ask, and that
// each OK is one undo step that marks the project changed while Cancel and refusals change nothing.
#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/AnalysisOptionsDialog.h"
#include "dialogs/framework/PerformanceDialog.h"
#include "dialogs/framework/ProjectDialog.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <array>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// Raised when the counts are fast ones, before anything is stored. The script answers it IDYES to
// go on or IDNO to stay in the dialog.
const QString kFast = QStringLiteral("Caution: These 'fast' settings could significantly underestimate forces or "
                                     "stresses in member elements.  Continue with these settings?");
// Follows an accepted change when the project has a load case. The rows without a case or without
// a change expect no such box.
const QString kReanalyze = QStringLiteral("You will need to re-analyze for these changes to take effect.");

// The tests work on the program's global objects: theController, theProject, theModel, ini and the
// static settings of CResponseCase. None of these belongs to the fixture, so SetUp brings them to
// a known state and TearDown puts them back for the tests that follow.
class ProjectSettingsDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        // Kept as a copy because the performance dialog writes the iteration limit and the custom
        // counts into ini, which closing the project does not restore.
        keptAnalysis = ini.analysis();
        CResponseCase::resetSettings();
        // Cleared last, so that a step found later through undoMenu() comes from the test itself
        // and not from the preparation.
        theController.clearUndoList();
    }
    void TearDown() override
    {
        // analysis() gives a reference, so this one assignment puts the whole section back,
        // whichever fields the test changed.
        ini.analysis() = keptAnalysis;
        CResponseCase::resetSettings();
        theController.closeProject();
    }
    // Adds the static case named D, the name that the options test uses as its mass case. A failed
    // ASSERT leaves only this helper, not the test that called it.
    static void addCase() { ASSERT_TRUE(theController.add(new CServiceCase(QStringLiteral("D")))); }
    // Gathers the four counts in one array, so that a single EXPECT_EQ compares them with a table
    // row.
    std::array<int, 4> sections() const
    {
        return {theProject.memberSections(0), theProject.memberSections(1), theProject.memberSections(2),
                theProject.memberSections(3)};
    }
    CAnalysisSection keptAnalysis;
};

TEST_F(ProjectSettingsDialogs, NotesKeepTheirLineBreaksInOneUndoStepAndCancelKeepsThem)
{
    // The scripts have to be queued before the entry function is called, because that call returns
    // only after the dialog has closed.
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Project Notes"), [](QDialog& d) {
        auto* edit = qobject_cast<QPlainTextEdit*>(CDlgItems::find(&d, TProjectDialog::IDC_NOTES));
        ASSERT_NE(edit, nullptr);
        edit->setPlainText(QStringLiteral("Roof truss over the hall\nchecked by R.M."));
        CDlgItems::click(&d, IDOK);
    });
    // Serves the second call. The text found on opening shows that the dialog reads the stored
    // notes back, and clearing it gives Cancel a real change to throw away.
    dialogs.expect(QStringLiteral("Project Notes"), [](QDialog& d) {
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(CDlgItems::find(&d, TProjectDialog::IDC_NOTES))->toPlainText(),
                  QStringLiteral("Roof truss over the hall\nchecked by R.M."));
        qobject_cast<QPlainTextEdit*>(CDlgItems::find(&d, TProjectDialog::IDC_NOTES))->clear();
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(ProjectNotesDialog(nullptr), IDOK);
    EXPECT_EQ(theProject.annotation(), QStringLiteral("Roof truss over the hall\nchecked by R.M."));
    EXPECT_FALSE(theController.isProjectSaved());
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Project Notes"));
    EXPECT_EQ(ProjectNotesDialog(nullptr), IDCANCEL);
    EXPECT_EQ(theProject.annotation(), QStringLiteral("Roof truss over the hall\nchecked by R.M."));

    // The new project had no notes, so one undo has to lead back to an empty text and leave
    // nothing more to undo. A second step left behind would show in undoMenu().
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(theProject.annotation().isEmpty());
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "one step";
    ASSERT_TRUE(theController.redoLastUndo());
    EXPECT_EQ(theProject.annotation(), QStringLiteral("Roof truss over the hall\nchecked by R.M."));
}

// Each row starts from setting 2 and an iteration limit of 10, makes its entries, presses OK and
// compares the stored values. The project holds the setting and the counts, ini holds the
// iteration limit and the remembered custom counts.
TEST_F(ProjectSettingsDialogs, PerformanceStoresOddCountsAsksBeforeFastSettingsAndRefusesBadLimits)
{
    // A row has the entries first, then the message boxes in the order they appear, then the state
    // expected afterwards. A result of IDCANCEL marks a refusal: OK must leave the dialog open,
    // and the script cancels it.
    struct Case
    {
        const char* what;
        bool withCase;
        int setting;
        // Rows with {} hold four null pointers here. The typing loop reads them only for setting
        // 4.
        std::array<const char*, 4> typed; // custom counts typed (setting 4)
        const char* iterations;           // null: as shown
        std::vector<std::pair<QString, int>> boxes;
        int result;
        int performance;
        std::array<int, 4> sections;
        int iterationLimit;
    };
    // The setting number is also the row of defPerform: 1 is fast, 2 normal and 3 accurate.
    // Setting 4 has no row here, as its counts are typed.
    const std::array<int, 4> normal = {defPerform[2][0], defPerform[2][1], defPerform[2][2], defPerform[2][3]};
    const std::array<int, 4> fast = {defPerform[1][0], defPerform[1][1], defPerform[1][2], defPerform[1][3]};
    const std::array<int, 4> accurate = {defPerform[3][0], defPerform[3][1], defPerform[3][2], defPerform[3][3]};
    // Even counts are raised to the next odd one: 10 is stored as 11, while 3, 9, 17 and 21 stay
    // as typed. The limit of 30 lies outside 3 to 25, so that row also loses its choice of setting
    // 3 and ends at 2 with the normal counts.
    const Case cases[] = {
        {"custom even counts (the last one at the fast count)",
         true,
         4,
         {"10", "10", "10", "10"},
         nullptr,
         {{kFast, IDYES}, {kReanalyze, IDOK}},
         IDOK,
         4,
         {11, 11, 11, 11},
         10},
        {"custom counts at the fast ones",
         true,
         4,
         {"3", "9", "17", "21"},
         nullptr,
         {{kFast, IDYES}, {kReanalyze, IDOK}},
         IDOK,
         4,
         {3, 9, 17, 21},
         10},
        {"fast, answered No", true, 1, {}, nullptr, {{kFast, IDNO}}, IDCANCEL, 2, normal, 10},
        {"fast, answered Yes", true, 1, {}, nullptr, {{kFast, IDYES}, {kReanalyze, IDOK}}, IDOK, 1, fast, 10},
        {"accurate without load cases", false, 3, {}, nullptr, {}, IDOK, 3, accurate, 10},
        {"iterations 30",
         true,
         3,
         {},
         "30",
         {{QStringLiteral("Please enter a value between 3 and 25."), IDOK}},
         IDCANCEL,
         2,
         normal,
         10},
        {"iterations 25 only", true, 2, {}, "25", {{kReanalyze, IDOK}}, IDOK, 2, normal, 25},
        {"nothing changed", true, 2, {}, nullptr, {}, IDOK, 2, normal, 10},
    };
    for (const Case& c : cases) {
        theController.openNewProject();
        // Set again for each row because the limit lives in ini. Without this the 25 accepted by
        // one row would still be there in the next, which expects 10.
        ini.analysis().iterationLimit = 10;
        if (c.withCase)
            addCase();
        // The case was added through the controller. The list is emptied so that the rows
        // expecting no step can ask for an empty undoMenu().
        theController.clearUndoList();
        // The checks on undo and on refused entries take 2 as the state to return to, so the row
        // is pointless if a new project starts otherwise.
        ASSERT_EQ(theProject.performance(), 2);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Analysis Performance"), [&](QDialog& d) {
            using Dlg = CPerformanceDialog;
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_SECTIONS)) << "a preset is not edited";
            EXPECT_TRUE(CDlgItems::choose(&d, Dlg::IDC_SETTING, c.setting));
            // The four count fields have consecutive ids from IDC_SECTIONS. The last one stands
            // for them here and is open for typing only with the custom setting.
            EXPECT_EQ(CDlgItems::isEnabled(&d, Dlg::IDC_SECTIONS + 3), c.setting == 4) << c.what;
            for (int k = 0; k < 4 && c.setting == 4; ++k)
                EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_SECTIONS + k, QString::fromLatin1(c.typed[size_t(k)])));
            if (c.iterations)
                EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_ITERATIONS, QString::fromLatin1(c.iterations)));
            CDlgItems::click(&d, IDOK);
            // The first OK was refused, so the dialog must still be running. Cancel then ends it,
            // which gives the IDCANCEL that the row expects.
            if (c.result == IDCANCEL) {
                EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << c.what << ": stays open";
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        ScriptedMessageBoxes boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.expect(text, answer);
        EXPECT_EQ(PerformanceDialog(nullptr), c.result) << c.what;
        EXPECT_EQ(theProject.performance(), c.performance) << c.what;
        EXPECT_EQ(sections(), c.sections) << c.what;
        EXPECT_EQ(ini.analysis().iterationLimit, c.iterationLimit) << c.what;
        // Compared with the stored counts and not with the typed ones: after typing 10 ini has to
        // remember 11.
        if (c.performance == 4)
            EXPECT_EQ(ini.analysis().customSections, c.sections) << c.what << ": the custom counts are remembered";
        // Only a change of the project makes a step. The row that sets the limit to 25 asks for a
        // new analysis, yet it changes ini alone and leaves undoMenu() empty.
        const bool stepped = c.performance != 2;
        EXPECT_EQ(theController.undoMenu(), stepped ? QStringLiteral("Analysis Performance") : QString()) << c.what;
        if (stepped) {
            ASSERT_TRUE(theController.undoLastChange());
            EXPECT_EQ(theProject.performance(), 2) << c.what;
            EXPECT_EQ(sections(), normal) << c.what;
        }
    }
}

// A node free in every direction of a space frame gives six mode shapes at most.
void oneFreeNode()
{
    ASSERT_TRUE(theController.add(new CNode(0, 0, 0)));
}

// Every refused row also makes valid changes, so a dialog that wrote some values before checking
// the others would be caught. The first row, for example, fails on the count 0 but has typed a
// damping of 7 and cleared the mass box.
TEST_F(ProjectSettingsDialogs, AnalysisOptionsCheckEverythingBeforeTheyWriteAnything)
{
    using Dlg = CAnalysisOptionsDialog;
    theController.modify(esSpaceFrame);
    oneFreeNode();
    addCase();
    // These values differ from what the rows enter. They are applied once, before the loop, so the
    // accepted row has to stay last: it replaces them, and a refused row after it would no longer
    // find 0.05 and D.
    CResponseCase::Settings start = CResponseCase::settings();
    start.method = rmCQC;
    start.damping = 0.05;
    start.massCase = QStringLiteral("D");
    CResponseCase::applySettings(start);
    theController.clearUndoList();
    const int maximum = theModel.maximumModeShapes();
    // The accepted row asks for two mode shapes, so the model has to allow at least two.
    ASSERT_GT(maximum, 1);

    struct Case
    {
        const char* what;
        const char* count;
        const char* damping;
        // Whether the script clicks the SRSS choice and the mass box. The mass box starts ticked
        // because D is in use, so a click clears it.
        bool srss, unmass;
        QString refusal; // empty: accepted
    };
    const QString tooMany =
        QStringLiteral("The maximum number of mode shapes is %1, please enter a smaller value.").arg(maximum);
    const Case cases[] = {
        {"no modes", "0", "7", true, true, QStringLiteral("Please enter a positive number of mode shapes")},
        {"too many modes", "99", "7", true, true, tooMany},
        {"bad damping", "2", "300", false, true, QStringLiteral("Please enter a value between 0 and 100.")},
        {"accepted", "2", "7", false, true, QString()},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // The third argument says whether mode shapes are wanted and the fourth how many. Starting
        // with false keeps the fields for them disabled until the script ticks the box.
        Dlg dialog(nullptr, false, false, 1, 0.001, 0.001, 10, false);
        dialogs.expect(QStringLiteral("Advanced Analysis Options"), [&](QDialog& d) {
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_MODE_COUNT));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_MASS)) << "no mode shapes asked for";
            EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_MODES));
            EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_MODE_COUNT));
            EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_MASS)) << "there is a static case";
            EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_MASS_CASE)) << "the mass case is in use";
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_MODE_COUNT, QString::fromLatin1(c.count)));
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_DAMPING, QString::fromLatin1(c.damping)));
            if (c.srss)
                EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_SRSS));
            if (c.unmass)
                EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_MASS));
            CDlgItems::click(&d, IDOK);
            // A refusal leaves the dialog open, and this second click is what lets DoModal return.
            if (!c.refusal.isEmpty())
                CDlgItems::click(&d, IDCANCEL);
        });
        ScriptedMessageBoxes boxes;
        if (!c.refusal.isEmpty())
            boxes.expect(c.refusal, IDOK);
        const bool accepted = c.refusal.isEmpty();
        EXPECT_EQ(dialog.DoModal(), accepted ? IDOK : IDCANCEL) << c.what;
        const CResponseCase::Settings now = CResponseCase::settings();
        if (!accepted) {
            EXPECT_EQ(now.method, rmCQC) << c.what << ": nothing written";
            EXPECT_EQ(now.massCase, QStringLiteral("D")) << c.what;
            EXPECT_DOUBLE_EQ(now.damping, 0.05) << c.what;
            EXPECT_TRUE(theController.undoMenu().isEmpty()) << c.what;
            // The box was ticked in the dialog, but the member the caller reads stays as
            // constructed unless OK is accepted.
            EXPECT_FALSE(dialog.m_wantModeShapes) << c.what;
        } else {
            EXPECT_EQ(now.method, rmCQC);
            // The field takes percent and the setting is a fraction: 7 typed becomes 0.07, as the
            // starting 0.05 stands for 5.
            EXPECT_DOUBLE_EQ(now.damping, 0.07);
            EXPECT_TRUE(now.massCase.isEmpty()) << "the mass box was cleared";
            EXPECT_TRUE(dialog.m_wantModeShapes);
            EXPECT_EQ(dialog.m_modeShapeCount, 2);
            EXPECT_EQ(theController.undoMenu(), QStringLiteral("Analysis Options"));
        }
    }
}

TEST_F(ProjectSettingsDialogs, AnalysisOptionsFollowTheModelAndTheProject)
{
    using Dlg = CAnalysisOptionsDialog;
    // No node: no mode shape can be asked for.
    {
        ScriptedDialogs dialogs;
        // Asks for three mode shapes although the model has no node. The dialog has to drop the
        // wish, which shows in the unticked box and in m_wantModeShapes after OK.
        Dlg dialog(nullptr, false, true, 3, 0.001, 0.001, 10, false);
        dialogs.expect(QStringLiteral("Advanced Analysis Options"), [](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_MODES), QStringLiteral("Modal analysis not available."));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_MODES));
            EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_MODES), UINT(BST_UNCHECKED));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_STEPPING)) << "no moving-load case";
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_FORCE_TOLERANCE)) << "first-order static analysis";
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(dialog.m_wantModeShapes);
    }
    // A plane frame without static cases: X and Y only, no mass case; the spin stops at the
    // maximum with a beep.
    theController.modify(esPlaneFrame);
    oneFreeNode();
    // Names a case that the project does not have. OK has to replace it with an empty name, as
    // checked at the end.
    CResponseCase::massCaseName(QStringLiteral("Gone"));
    const int maximum = theModel.maximumModeShapes();
    ASSERT_GT(maximum, 0);
    ScriptedDialogs dialogs;
    // Asks for 99 mode shapes, more than the model allows, to see the count lowered as the dialog
    // opens.
    Dlg dialog(nullptr, false, true, 99, 0.001, 0.001, 10, false);
    dialogs.expect(QStringLiteral("Advanced Analysis Options"), [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_MODE_COUNT), QString::number(maximum)) << "lowered to the maximum";
        auto* direction = qobject_cast<QComboBox*>(CDlgItems::find(&d, Dlg::IDC_DIRECTION));
        EXPECT_EQ(direction->count(), 2);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_MASS));
        // The count already stands at the maximum, so the step up changes nothing and the step
        // down then gives maximum - 1, which OK hands to m_modeShapeCount.
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_SPIN_UP));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_MODE_COUNT), QString::number(maximum));
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_SPIN_DOWN));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_MODE_COUNT), QString::number(maximum - 1));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_modeShapeCount, maximum - 1);
    EXPECT_TRUE(CResponseCase::massCaseName().isEmpty()) << "no case to take mass from";
}

} // namespace

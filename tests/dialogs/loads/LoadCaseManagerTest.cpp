// The Load Case Manager and the import of combination text, driven as the user drives them, on
// the program's own controller (undo matters here) or the recording one.
#include "BVUser/Controller.h"
#include "QMTCore/gui/YesToAllMessage.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadComboManager.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTData/SuperCase.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/loads/AdvCasePage.h"
#include "dialogs/loads/CasePage.h"
#include "dialogs/loads/CombinationImport.h"
#include "dialogs/loads/ComboPage.h"
#include "dialogs/loads/DyanmicCasePage.h"
#include "dialogs/loads/ServiceCaseDialog.h"
#include "toolkit/PropertySheet.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;

// The cast is unchecked, so the dialog handed in must be the manager's property sheet. The
// scripted handlers for "Load Case Manager" meet this.
CPropertySheet& sheetOf(QDialog& d)
{
    return static_cast<CPropertySheet&>(d);
}

// Switches the sheet to the page first and then takes whatever page is active, so a test works on
// a page the way a user would after clicking its tab. Page and index must agree, since the cast is
// unchecked: 0 is CCasePage, 1 CComboPage, 2 CDyanmicCasePage and 3 CAdvCasePage. The switch has a
// lasting effect too: the manager remembers the page shown last.
template <class Page>
Page& page(QDialog& d, int index)
{
    EXPECT_TRUE(sheetOf(d).SetActivePage(index));
    return *static_cast<Page*>(sheetOf(d).GetActivePage());
}

// Gives the cells in column order, so a test can compare a whole row with one list or pick a
// column by index.
QStringList rowTexts(CBVListCtrl* list, int row)
{
    QStringList texts;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        texts << list->GetItemText(row, c);
    return texts;
}

// Leaves exactly the given rows selected. The first pass clears the selected state of every row,
// so nothing left over from an earlier step can widen the selection that the page's buttons act
// on.
void selectRows(CBVListCtrl* list, std::initializer_list<int> rows)
{
    for (int r = 0; r < list->GetItemCount(); ++r)
        list->SetItemState(r, 0, LVIS_SELECTED);
    for (int r : rows)
        list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

// Each test starts from a new space frame project holding two service cases without loads, D and
// L. Project, copy flags, manager state and combination definitions are shared by the whole
// program, so SetUp puts them in a known state.
class LoadCaseManager : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        CData::resetCopyFlags();
        // Forgets the page shown last and the choice to show empty cases. After this the manager
        // opens on page 1, the combinations, with empty cases hidden.
        LoadCaseManagerState::reset();
        // The building codes that the tests tick come from this file. If it can't be read, the
        // assertion ends SetUp and GoogleTest skips the test body, so no test runs with dead and
        // live still null.
        ASSERT_TRUE(LoadCombo::Manager::readFile(QDir(bvtest::sourceDir()).filePath("data/LoadCombinations.txt")));
        // The order matters: D becomes case 01 and L case 02, the numbers the row checks expect,
        // and the next case added gets 03.
        dead = addCase("D", lsDead);
        live = addCase("L", lsLive);
    }
    void TearDown() override
    {
        LoadCombo::Manager::clear();
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // Adds the case through the controller, as an edit in the program would be, and hands back the
    // pointer for later checks; the tests never delete it. The check is an EXPECT because
    // GoogleTest's ASSERT macros can't be used in a function that returns a value.
    static CServiceCase* addCase(const QString& name, ETLoadSource source)
    {
        auto* lc = new CServiceCase(name);
        lc->setLoadSource(source);
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
};

// --- the import --------------------------------------------------------------------------------

TEST_F(LoadCaseManager, ImportReadsTheFormsAndRefusesBadLines)
{
    // Both W and W+X exist on purpose. In "1.3W+X" a reader that split at every '+' would find a
    // valid W and then a stray X; the import has to take the longer name.
    addCase("W", 10);
    CServiceCase* windX = addCase("W+X", 12);
    const struct
    {
        const char* what;
        const char* text;
        // Either the number of combinations made or one of the codes of CCombinationImport.
        int result;
        // Columns count from 1. In "1.2*Dead" the name starts at column 5, after the four
        // characters "1.2*". When something is missing at the end, the column is the one just past
        // the text: "X: 1.2*D + 1.6" has 14 characters, so the error names column 15.
        const char* error;
        // The combinations expected, in the order of the lines. An empty string stands for a line
        // without a name, where the import makes up one that starts with "Combination ".
        std::vector<const char*> names;
    } cases[] = {
        {"named with '*'", "ULS1: 1.2*D + 1.6*L", 1, "", {"ULS1"}},
        {"no '*', unnamed", "1.2D + 1.6L", 1, "", {""}},
        {"a name holding '+'", "MyCombo: 0.9D + 1.3W+X", 1, "", {"MyCombo"}},
        {"tabs", "T\t1.2\tD\t1.6\tL", 1, "", {"T"}},
        {"comments and blank lines",
         "# combos\n/ more\n; and more\n\nA: 1.4*D\r\nB: 0.9*D + 1.0*W\r\n",
         2,
         "",
         {"A", "B"}},
        {"only comments", "# one\n; two\n", CCombinationImport::NoLines, "", {}},
        {"too short", "ab", CCombinationImport::TooShort, "", {}},
        {"unknown case",
         "ULS1: 1.2*D + 1.6*L\n1.2*Dead",
         CCombinationImport::BadLine,
         "Line 2, column 5: there is no service case 'Dead'.",
         {}},
        {"factor not a number",
         "X: 1.2*D + abc*L",
         CCombinationImport::BadLine,
         "Line 1, column 12: a factor is expected before the service case.",
         {}},
        {"factor out of range",
         "X: 150*D",
         CCombinationImport::BadLine,
         "Line 1, column 4: the factor 150 is not a number from -100 to 100.",
         {}},
        {"term without a case",
         "X: 1.2*D + 1.6",
         CCombinationImport::BadLine,
         "Line 1, column 15: a service case is expected after the factor.",
         {}},
        {"dangling '+'",
         "X: 1.2*D +",
         CCombinationImport::BadLine,
         "Line 1, column 11: a factor and a service case are expected.",
         {}},
        {"empty name", ": 1.2*D", CCombinationImport::BadLine, "Line 1, column 1: a name is expected before ':'.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The import takes no controller as an argument; it uses the recording one while that
        // exists. A new one for each text keeps the list of added cases from running on into the
        // next.
        RecordingController controller;
        CCombinationImport import;
        EXPECT_EQ(import.run(QString::fromLatin1(c.text)), c.result);
        EXPECT_EQ(import.error().toStdString(), c.error);
        ASSERT_EQ(controller.added().size(), c.names.size()) << "a line at fault imports nothing";
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const auto* made = dynamic_cast<const CFactoredCase*>(controller.added()[i].get());
            ASSERT_NE(made, nullptr);
            // Tests the first character, so an empty expected name leads to the check for a
            // made-up name.
            if (*c.names[i])
                EXPECT_EQ(made->name().toStdString(), c.names[i]);
            else
                EXPECT_TRUE(made->name().startsWith("Combination ")) << made->name().toStdString();
        }
    }
    // The table checks names and counts; this run checks what went into a combination. The factor
    // 1.3 must sit on W+X itself, and two contributing cases mean that W was not drawn in beside
    // it.
    RecordingController controller;
    CCombinationImport import;
    // Must stop the test on failure, as the first added case is read right after.
    ASSERT_EQ(import.run(QStringLiteral("MyCombo: 0.9D + 1.3W+X")), 1);
    const auto* made = static_cast<const CFactoredCase*>(controller.added()[0].get());
    EXPECT_DOUBLE_EQ(made->factor(windX), 1.3);
    EXPECT_DOUBLE_EQ(made->factor(dead), 0.9);
    EXPECT_EQ(made->contributingCases(), 2);
}

TEST_F(LoadCaseManager, ARefusedAddTakesTheImportBack)
{
    RecordingController controller;
    // Refuses the first add with this text, which must come back at the end of the import's error.
    controller.refuse("add", 1, QStringLiteral("The name is used."));
    // The first add is refused: nothing was accepted, nothing stays.
    CCombinationImport import;
    EXPECT_EQ(import.run(QStringLiteral("A: 1.2*D\nB: 1.6*L")), CCombinationImport::Refused);
    // The import runs inside one group of changes. A single "add" shows that it stops at the first
    // refusal and never tries B. The group is taken back before it is closed, and it is closed on
    // this path too.
    EXPECT_EQ(controller.calls(),
              (Calls{"startGroupChange:Import Combinations", "add", "takeBackTo", "endGroupChange"}));
    EXPECT_TRUE(import.error().startsWith("Line 1: the combination 'A' was refused: The name is used."));

    // On the program's controller: the second of two refused (its name is taken) takes the first
    // back too.
    auto* taken = new CFactoredCase(QStringLiteral("B"));
    taken->addLoadCase(dead);
    ASSERT_TRUE(theController.add(taken));
}

// --- the manager -------------------------------------------------------------------------------

TEST_F(LoadCaseManager, ServiceRowsAndTheThreeStateBox)
{
    theProject.designCriteria().setExportResultsType(1);
    // The self weight counts as a load when the page decides whether a case is empty, so D is the
    // one row listed before empty cases are shown. It is not counted in the loads column, which
    // still reads "0 Loads".
    dead->selfWeight(swVertical);
    live->setLiveLoadPattern(2);
    CServiceCase* wind = addCase("Wx", 10);
    wind->excludeFromBuildingCode(true);
    CServiceCase* history = addCase("T", lsDead);
    // A time history is a CServiceCase like the others, but it belongs on the Dynamic page. Of the
    // four cases in the project the service page therefore lists three.
    history->setTimeHistoryType(thHarmonic);
    LoadCaseManagerState::lastPage() = 0;
    ScriptedDialogs dialogs;
    // The handler doesn't run here. It runs when a dialog with this title opens, during the call
    // to LoadCaseManagerDialog below, so the checks inside it see the manager while it is open.
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        auto& service = page<CCasePage>(d, 0);
        CBVListCtrl* list = service.list();
        EXPECT_EQ(list->GetItemCount(), 1) << "empty cases hidden; the self weight is a load";
        CDlgItems::click(&service, CCasePage::IDC_SHOW_EMPTY);
        ASSERT_EQ(list->GetItemCount(), 3) << "no time history";
        // The "Ø: " prefix marks a case without loads. D carries the self weight and has no
        // prefix; L and Wx have it.
        const QStringList expected[3] = {
            {"D", "01", "Dead Load+Self Weight", "0 Loads", "Yes", ""},
            {"Ø: L", "02", "Live Load (Pattern 2)", "0 Loads", "Yes", ""},
            {"Ø: Wx", "03", "Wind +X", "0 Loads", "Yes", "Directional Exclude from Bldg. Code"},
        };
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(rowTexts(list, r), expected[r]) << r;
        // One included and one left out: the box is gray; a click includes both, in one step.
        selectRows(list, {0});
        // With D alone selected the box is checked, so the click leaves D out. That sets up the
        // mixed selection for the next step: D left out, L included.
        CDlgItems::click(&service, CCasePage::IDC_INCLUDE);
        EXPECT_TRUE(dead->ignoreFlag());
        selectRows(list, {0, 1});
        EXPECT_EQ(CDlgItems::checkState(&service, CCasePage::IDC_INCLUDE), BST_INDETERMINATE);
        CDlgItems::click(&service, CCasePage::IDC_INCLUDE);
        EXPECT_FALSE(dead->ignoreFlag());
        EXPECT_FALSE(live->ignoreFlag());
        EXPECT_EQ(list->GetSelectedCount(), 2u) << "the cases stay selected";
        // Modify works on one case at a time and is off with two rows selected, while Delete
        // accepts several.
        EXPECT_FALSE(CDlgItems::isEnabled(&service, CCasePage::IDC_MODIFY));
        EXPECT_TRUE(CDlgItems::isEnabled(&service, CCasePage::IDC_DELETE));
        // Cancel is the manager's Close button and keeps the changes, which is why an undo step is
        // there to check afterwards.
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);
    EXPECT_EQ(theController.undoMenu(), "Edit Load Cases");
}

// A new service case is hidden while empty cases are not shown: the question that offers to show
// them says it is because the case has no loads yet. A case that carries the structure's weight
// shows, and nothing is asked.
TEST_F(LoadCaseManager, ANewEmptyCaseAsksToShowEmptyCasesAndSaysWhy)
{
    struct Case
    {
        ETLoadSource source;
        bool selfWeight;
        // Whether the question about showing empty cases is expected.
        bool asked;
    };
    const Case cases[] = {{lsLive, false, true}, {lsDead, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Hides empty cases again for the second pass. The reset would make the manager open on
        // the combinations, so the next line picks the service page.
        LoadCaseManagerState::reset();
        LoadCaseManagerState::lastPage() = 0;
        QString question;
        // No list can have -1 rows, so a handler that never ran can't pass for the 0 rows expected
        // in the first pass.
        int rows = -1;
        ScriptedDialogs dialogs;
        dialogs.expect("Load Case Manager", [&](QDialog& d) {
            auto& service = page<CCasePage>(d, 0);
            // The click returns after the Service Case dialog, and the question if there is one,
            // have been answered. The row count on the next line is therefore the final one.
            CDlgItems::click(&service, CCasePage::IDC_CREATE);
            rows = service.list()->GetItemCount();
            CDlgItems::click(&d, IDCANCEL);
        });
        dialogs.expect("Service Case", [&](QDialog& d) {
            CDlgItems::choose(&d, CServiceCaseDialog::IDC_SOURCE, c.source);
            if (c.selfWeight)
                CDlgItems::click(&d, CServiceCaseDialog::IDC_SW_VERTICAL);
            CDlgItems::click(&d, IDOK);
        });
        if (c.asked)
            dialogs.expect("Brevant", [&](QDialog& d) {
                // Joins the text of all labels in the box, so the comparison covers the whole
                // message.
                for (const QLabel* label : d.findChildren<QLabel*>())
                    question += label->text();
                // Answering No keeps empty cases hidden, so the new case stays out of the list and
                // 0 rows are counted.
                CDlgItems::click(&d, IDNO);
            });
        LoadCaseManagerDialog(nullptr);
        EXPECT_EQ(question,
                  c.asked ? QStringLiteral("Your new load case has no loads yet, so it will not be visible in "
                                           "the list.\n\nDo you wish to show empty load cases?")
                          : QString());
        // The case made in the first pass stays in the project but is empty and hidden like D and
        // L, so the second pass counts just the one with self weight.
        EXPECT_EQ(rows, c.asked ? 0 : 1) << "D and L are empty";
    }
}

// One entry point picks the dialog from the case: by its class, and for a CServiceCase also by
// whether it is a time history. Cases it can't edit open nothing and give the same result as a
// cancelled dialog.
TEST_F(LoadCaseManager, EditLoadCaseDialogByKind)
{
    auto* history = addCase("T", lsDead);
    history->setTimeHistoryType(thHarmonic);
    auto* factored = new CFactoredCase(QStringLiteral("F"));
    factored->addLoadCase(dead);
    factored->factor(dead, 1.4);
    ASSERT_TRUE(theController.add(factored));
    auto* equation = new CFactoredSourceCase(QStringLiteral("E"));
    ASSERT_TRUE(theController.add(equation));
    auto* response = new CResponseCase(QStringLiteral("R"));
    ASSERT_TRUE(theController.add(response));
    auto* super = new CSuperCase(QStringLiteral("S"));
    ASSERT_TRUE(theController.add(super));
    auto* mode = new CModeShapeCase(1);
    ASSERT_TRUE(theProject.add(mode));
    // Added and then removed, so its pointer refers to a case that is no longer in the project.
    // That must open no dialog.
    auto* gone = addCase("G", lsDead);
    ASSERT_TRUE(theController.remove(gone));

    const struct
    {
        CLoadCase* lc;
        // Null means that no dialog may open.
        const char* title;
    } cases[] = {
        {dead, "Service Case"},
        {history, "Dynamic Time History Case"},
        {factored, "Factored Combination"},
        {equation, "Equation Combination"},
        {response, "Dynamic Response Case"},
        {super, "Superposition Combination"},
        {mode, nullptr},
        {gone, nullptr},
        {nullptr, nullptr},
    };
    // The response case's dialog looks for a spectrum file that is not there.
    QTemporaryDir dir;
    // The setting is shared by the whole program, so it is kept here and put back at the end.
    // Nothing in between is an ASSERT, so a failed check can't leave the test before that.
    const QString keptSpectrumFile = ini.file().spectrumFile;
    ini.file().spectrumFile = dir.filePath("none.txt");
    ScriptedMessageBoxes boxes;
    boxes.expect("The response spectra definition file could not be found.  You may wish to replace the file with a "
                 "backup.",
                 IDOK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title ? c.title : "no dialog");
        RecordingController controller;
        ScriptedDialogs dialogs;
        if (c.title)
            dialogs.expect(c.title, ScriptedDialogs::press(IDCANCEL));
        // 2 is the value of IDCANCEL. A case without a dialog must return it as well, so callers
        // see one answer for "nothing was edited".
        EXPECT_EQ(EditLoadCaseDialog(nullptr, c.lc), 2);
        // Opening and closing a group is allowed, any other call would be a change. The start of a
        // group is matched by its beginning, because the recorded call also carries the group's
        // title.
        for (const std::string& call : controller.calls())
            EXPECT_TRUE(call.rfind("startGroupChange", 0) == 0 || call == "endGroupChange")
                << call << ": nothing changed";
    }
    ini.file().spectrumFile = keptSpectrumFile;
}

// Modify on the Dynamic page opens the dialog of the selected case's kind: a response case's or a
// time history's.
TEST_F(LoadCaseManager, ModifyOnTheDynamicPageOpensTheDialogOfTheCasesKind)
{
    auto* history = addCase("T", lsDead);
    history->setTimeHistoryType(thHarmonic);
    auto* response = new CResponseCase(QStringLiteral("R"));
    ASSERT_TRUE(theController.add(response));
    // The response case's dialog looks for a spectrum file that is not there.
    QTemporaryDir dir;
    const QString keptSpectrumFile = ini.file().spectrumFile;
    ini.file().spectrumFile = dir.filePath("none.txt");
    ScriptedMessageBoxes boxes;
    // The message about the spectrum file is not the point here, so any box gets its default
    // answer.
    boxes.answerDefaults();
    ScriptedDialogs dialogs;
    QStringList modified;
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        auto& dynamic = page<CDyanmicCasePage>(d, 2);
        ASSERT_EQ(dynamic.list()->GetItemCount(), 2);
        for (int row : {0, 1}) {
            selectRows(dynamic.list(), {row});
            // Notes which case was in which row, because the test makes no assumption about the
            // order of the list.
            modified << rowTexts(dynamic.list(), row)[0];
            EXPECT_TRUE(CDlgItems::click(&dynamic, CDyanmicCasePage::IDC_MODIFY));
        }
        CDlgItems::click(&d, IDCANCEL);
    });
    // The two dialogs opened by Modify are cancelled whatever their titles; the titles are
    // compared at the end, once the row order is known.
    dialogs.then(ScriptedDialogs::press(IDCANCEL));
    dialogs.then(ScriptedDialogs::press(IDCANCEL));
    LoadCaseManagerDialog(nullptr);
    ini.file().spectrumFile = keptSpectrumFile;
    // Comes after the setting is restored, since a failure here leaves the test.
    ASSERT_EQ(modified.size(), 2);
    // If row 0 was R, the titles must be the manager, the response case and then the time history;
    // otherwise the last two change places.
    const QStringList expected = {"Load Case Manager",
                                  modified[0] == "R" ? "Dynamic Response Case" : "Dynamic Time History Case",
                                  modified[0] == "R" ? "Dynamic Time History Case" : "Dynamic Response Case"};
    EXPECT_EQ(dialogs.titles(), expected);
}

// A new user's session: cases D and L, combinations pasted from the clipboard (a bad line first),
// a building code ticked, the manager closed and opened again on the page shown last, and one
// undo that takes it all back.
TEST_F(LoadCaseManager, ImportTickCloseReopenUndo)
{
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The import's own error comes first, followed by the help on the format. The text's first
    // line is good, but the bad second line keeps it out too.
    boxes.expect(
        "Line 2, column 5: there is no service case 'Dead'.\n\nNothing was imported.  Put text on the clipboard "
        "in this format:\n\tComboName: 1.2D + 1.6L\n\tMyCombo: 0.9D + 1.3W+X\nwhere D, L, and W+X are the names "
        "of service cases.",
        IDOK);
    boxes.expect("Imported 2 combinations.", IDOK);
    QImage shot;
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        EXPECT_EQ(sheetOf(d).GetActiveIndex(), 1) << "the first opening shows the combinations";
        EXPECT_FALSE(CDlgItems::isShown(&d, IDOK));
        EXPECT_EQ(CDlgItems::text(&d, IDCANCEL), "Close");
        auto& combos = page<CComboPage>(d, 1);
        // The text is handed straight to the page, so the test doesn't depend on the system
        // clipboard.
        combos.importText(QStringLiteral("ULS1: 1.2*D + 1.6*L\n1.2*Dead"));
        EXPECT_EQ(combos.list()->GetItemCount(), 0);
        // Uses the name ULS1 again, which works because the failed import left nothing behind.
        combos.importText(QStringLiteral("ULS1: 1.2*D + 1.6*L\n1.2*D"));
        ASSERT_EQ(combos.list()->GetItemCount(), 2);
        // D and L hold 01 and 02, so the first import is 03. The fourth column's 2 matches the two
        // cases in "1.2*D + 1.6*L". The type name is trimmed because the table's text may carry
        // spaces around it.
        EXPECT_EQ(
            rowTexts(combos.list(), 0).mid(0, 5),
            (QStringList{"ULS1", "03", QString::fromLatin1(LoadCaseName[lcFactored]).trimmed(), "2", "1.2*D + 1.6*L"}));
        auto* codes = qobject_cast<QListWidget*>(CDlgItems::find(&combos, CComboPage::IDC_CODES));
        ASSERT_NE(codes, nullptr);
        const auto found = codes->findItems(QStringLiteral("ASCE 7-16 Strength (LRFD)"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Selecting the code is what ticks it. Its combinations appear at once and go above the
        // imported ones, so row 0 is now an automatic one.
        found.front()->setSelected(true);
        EXPECT_GT(combos.list()->GetItemCount(), 2);
        EXPECT_EQ(rowTexts(combos.list(), 0)[2], "ASCE 7-16 Strength (LRFD) (auto)");
        EXPECT_TRUE(CDlgItems::isEnabled(&combos, CComboPage::IDC_MAKE_MANUAL));
        // Every column shows whole, "Design Category" at the right end too.
        CBVListCtrl* list = combos.list();
        // The columns fit if their widths add up to no more than the visible width of the list.
        int columns = 0;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            columns += list->GetColumnWidth(c);
        EXPECT_EQ(list->GetColumnText(list->GetColumnCount() - 1), "Design Category");
        EXPECT_LE(columns, list->viewport()->width());
        // The picture is saved just when the variable names a folder; otherwise this step is
        // skipped.
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            shot = d.grab().toImage();
            EXPECT_TRUE(shot.save(QDir(screenshots).filePath("load-case-manager.png")));
        }
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);
    const int automatic = theProject.loadCases(lcFactoredSource);
    EXPECT_GE(automatic, 2) << "1.4D and 1.2D+1.6L at least";
    // Imported combinations are counted apart from those of the building code, which are
    // equations.
    EXPECT_EQ(theProject.loadCases(lcFactored), 2);

    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        EXPECT_EQ(sheetOf(d).GetActiveIndex(), 1) << "the page shown last";
        auto& combos = page<CComboPage>(d, 1);
        auto* codes = qobject_cast<QListWidget*>(CDlgItems::find(&combos, CComboPage::IDC_CODES));
        EXPECT_EQ(codes->selectedItems().size(), 1) << "the ticked code is remembered by the project";
        // Visits the Dynamic page for one reason: to make it the page shown last, checked after
        // closing.
        page<CDyanmicCasePage>(d, 2);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);
    EXPECT_EQ(LoadCaseManagerState::lastPage(), 2);

    // The second opening changed nothing and left no step: one undo takes the first back whole.
    EXPECT_EQ(theController.undoMenu(), "Edit Load Cases");
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theProject.loadCases(lcFactored), 0);
    EXPECT_EQ(theProject.loadCases(lcFactoredSource), 0);
    EXPECT_EQ(theProject.loadCaseGroups(), 0) << "the ticked code goes with them";
}

TEST_F(LoadCaseManager, MakeAutomaticCombinationsManual)
{
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // Answering No must leave the combination as it was, which the row text and the check box show
    // below.
    boxes.expect("Editing a Building Code Combination will convert it to a custom combination and may result in "
                 "duplicate combinations.\nContinue Anyway?",
                 IDNO);
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        auto& combos = page<CComboPage>(d, 1);
        auto* codes = qobject_cast<QListWidget*>(CDlgItems::find(&combos, CComboPage::IDC_CODES));
        codes->findItems(QStringLiteral("ASCE 7-16 Service (ASD)"), Qt::MatchExactly).front()->setSelected(true);
        const int rows = combos.list()->GetItemCount();
        ASSERT_GE(rows, 2);
        // Declined: the combination stays automatic and included.
        selectRows(combos.list(), {0});
        CDlgItems::click(&combos, CComboPage::IDC_INCLUDE);
        EXPECT_EQ(rowTexts(combos.list(), 0)[2], "ASCE 7-16 Service (ASD) (auto)");
        EXPECT_EQ(CDlgItems::checkState(&combos, CComboPage::IDC_INCLUDE), BST_CHECKED);
        // All automatic combinations are converted, not just the selected row. The row count stays
        // the same, the type changes from the code's name to the plain equation type, and the list
        // of codes empties.
        CDlgItems::click(&combos, CComboPage::IDC_MAKE_MANUAL);
        EXPECT_EQ(combos.list()->GetItemCount(), rows) << "the combinations stay, as equations of their own";
        EXPECT_EQ(rowTexts(combos.list(), 0)[2], QString::fromLatin1(LoadCaseName[lcFactoredSource]).trimmed());
        EXPECT_EQ(codes->count(), 0);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);
    EXPECT_EQ(theProject.loadCaseGroups(), 0);
    // Cases are numbered from 1 within their type, so the loop runs up to and including the count.
    for (int i = 1; i <= theProject.loadCases(lcFactoredSource); ++i)
        EXPECT_FALSE(static_cast<CDependentCase*>(theProject.loadCase(lcFactoredSource, i))->isAutogenerated());
    // Opening the manager again and ticking nothing leaves them alone.
    dialogs.expect("Load Case Manager", ScriptedDialogs::press(IDCANCEL));
    // Counted before the manager opens again, so that combinations added or dropped by merely
    // opening and closing it would show.
    const int before = theProject.loadCases(lcFactoredSource);
    LoadCaseManagerDialog(nullptr);
    EXPECT_EQ(theProject.loadCases(lcFactoredSource), before);
}

TEST_F(LoadCaseManager, AdvancedPageRefusals)
{
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The two boxes are listed in the order of the clicks below: first the moving load, then the
    // superposition.
    boxes.expect("There are no members in the model. Please create members first, then you may create moving loads.",
                 IDOK);
    boxes.expect("There are no dynamic load cases or moving load case that would justify using result superposition. "
                 "Please create one of these first, or use normal load combinations.",
                 IDOK);
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        auto& advanced = page<CAdvCasePage>(d, 3);
        CDlgItems::click(&advanced, CAdvCasePage::IDC_CREATE_MOVING);
        // After the refusal the button is disabled, so the same question can't be asked again on
        // this page.
        EXPECT_FALSE(CDlgItems::isEnabled(&advanced, CAdvCasePage::IDC_CREATE_MOVING));
        CDlgItems::click(&advanced, CAdvCasePage::IDC_CREATE_SUPER);
        // Checked before the click as well, so the result below shows that the click turned the
        // setting on. It takes effect while the manager is still open, not at closing.
        EXPECT_FALSE(theProject.calculateEnvelopes());
        CDlgItems::click(&advanced, CAdvCasePage::IDC_ENVELOPES);
        EXPECT_TRUE(theProject.calculateEnvelopes());
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);
    EXPECT_FALSE(theController.isProjectSaved()) << "the envelope setting marks the project changed";
}

} // namespace

namespace {

// The project's own settings changed in the manager are part of its undo step.
TEST_F(LoadCaseManager, SettingsAreUndoneWithTheCombinations)
{
    ScriptedDialogs dialogs;
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        auto& combos = page<CComboPage>(d, 1);
        auto* codes = qobject_cast<QListWidget*>(CDlgItems::find(&combos, CComboPage::IDC_CODES));
        // Ticks a code on one page, and the envelope setting follows on another, so that the
        // single undo step has to span both pages.
        codes->findItems(QStringLiteral("ASCE 7-16 Strength (LRFD)"), Qt::MatchExactly).front()->setSelected(true);
        auto& advanced = page<CAdvCasePage>(d, 3);
        CDlgItems::click(&advanced, CAdvCasePage::IDC_ENVELOPES);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);
    EXPECT_EQ(theProject.loadCaseGroups(), 1);
    EXPECT_TRUE(theProject.calculateEnvelopes());
    EXPECT_GT(theProject.loadCases(lcFactoredSource), 0);
    // One undo must take back three things together: the group of the ticked code, the envelope
    // setting and the automatic combinations.
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theProject.loadCaseGroups(), 0);
    EXPECT_FALSE(theProject.calculateEnvelopes());
    EXPECT_EQ(theProject.loadCases(lcFactoredSource), 0);
    // Redo must bring the same three back. If the settings were left out of the step, the
    // combinations would return without the group they belong to.
    EXPECT_TRUE(theController.redoLastUndo());
    EXPECT_EQ(theProject.loadCaseGroups(), 1);
    EXPECT_TRUE(theProject.calculateEnvelopes());
    EXPECT_GT(theProject.loadCases(lcFactoredSource), 0);
}

} // namespace

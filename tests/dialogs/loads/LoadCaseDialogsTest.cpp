// The load case dialogs driven as the user drives them, through their entry functions: values
// typed, factors edited in the lists, OK or Cancel pressed, the controller's calls recorded (or,
// where undo and the project matter, the program's own controller).
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/FileEditCtrl.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTData/SuperCase.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/loads/EquationCaseDialog.h"
#include "dialogs/loads/FactoredCaseDialog.h"
#include "dialogs/loads/ForceFuncFileDlg.h"
#include "dialogs/loads/ResponseCaseDialog.h"
#include "dialogs/loads/ServiceCaseDialog.h"
#include "dialogs/loads/SuperCaseDlg.h"
#include "dialogs/loads/TimeHistoryDlg.h"
#include "dialogs/loads/WindDialogEx.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;

// The user ends the edit of a factor cell with text.
void editCell(QDialog& d, int listId, int row, const QString& text)
{
    // The cell is written through the list's model with the edit role, so the text reaches the
    // dialog as the result of an edit and its checks run. Column 0 holds the factors in the lists
    // this is used on.
    auto* list = qobject_cast<CBVListCtrl*>(CDlgItems::find(&d, listId));
    // A fatal assertion leaves only this helper. The calling lambda carries on with its next step,
    // so a wrong list id shows up as a failure here and then as further ones in the test.
    ASSERT_NE(list, nullptr);
    list->model()->setData(list->model()->index(row, 0), text, Qt::EditRole);
}

// A label shows its '&' as it stands unless it has a field to give the key to.
void expectLabelsGiveTheirKeys(QDialog& d)
{
    // findChildren searches the whole tree below the dialog, so labels inside group boxes are
    // checked too. Labels without an ampersand pass unexamined.
    for (const QLabel* label : d.findChildren<QLabel*>())
        if (label->text().contains(QLatin1Char('&')))
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
}

QString cell(QDialog& d, int listId, int row, int column)
{
    // A wrong id gives an empty string instead of a crash, and the caller's comparison with the
    // expected text then fails. The trimming lets callers compare without regard to padding in the
    // cell.
    auto* list = qobject_cast<CBVListCtrl*>(CDlgItems::find(&d, listId));
    return list ? list->GetItemText(row, column).trimmed() : QString();
}

// Each test starts from a new space frame project with four nodes, a dead case D and a live case
// L, and a small spectrum file. The controller, the project, the ini data and the values the
// dialogs remember are shared by the whole process, so SetUp puts them into a known state and
// TearDown closes the project and gives the ini its own path back.
class LoadCaseDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // These values outlive a dialog: a new service case, for example, starts on the source
        // used last, and a factor header remembers its sort direction. Without the resets the
        // outcome of a test would depend on the tests run before it.
        CData::resetCopyFlags();
        CServiceCaseDialog::resetRemembered();
        CResponseCaseDialog::resetRemembered();
        CTimeHistoryDlg::resetRemembered();
        CEquationCaseDialog::resetRemembered();
        CFactoredCaseDialog::resetSortDirections();
        CSuperCaseDlg::resetSortDirections();
        // The response case test relies on there being exactly four nodes when it expects 12 mode
        // shapes by default, so adding a node here changes that number.
        for (double x : {0.0, 120.0, 240.0, 360.0})
            ASSERT_TRUE(theController.add(new CNode(x, 0, 0)));
        // The order of these two calls matters. The tests address the cases by list row, with D in
        // row 0 and L in row 1, and the response test picks L as entry 1 of the mass cases.
        dead = addCase("D", lsDead);
        live = addCase("L", lsLive);
        spectrumFile = dir.filePath("Spectrum.txt");
        QFile file(spectrumFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two spectra, each a name, a line of two counts and two rows of numbers. Their order is
        // what lets the response test choose entry 1 and expect "UBC Zone 4".
        file.write("ASCE 7 Site Class B\n2 2\n0.0 0.4\n1.0 1.0\nUBC Zone 4\n2 2\n0.0 0.5\n2.0 0.8\n");
        file.close();
        // The path is kept before it is overwritten, because the ini object is global and later
        // tests would otherwise look for a file in a temporary folder that is gone.
        keptSpectrumFile = ini.file().spectrumFile;
        ini.file().spectrumFile = spectrumFile;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a fatal assertion in the test body as well, so the path
        // is put back even when a test stops halfway.
        ini.file().spectrumFile = keptSpectrumFile;
        CData::resetCopyFlags();
        theController.closeProject();
    }
    static CServiceCase* addCase(const QString& name, ETLoadSource source)
    {
        // The new case is handed to the program's controller and the pointer is kept as the
        // project's own case. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        auto* lc = new CServiceCase(name);
        lc->setLoadSource(source);
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
    // GoogleTest builds a new fixture object for each test, so every test has its own folder,
    // which is removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
    QString spectrumFile, keptSpectrumFile;
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
};

// --- the six entry functions -------------------------------------------------------------------

struct Entry
{
    const char* name;
    // The script waits for a dialog with this title, so the text must match the window title
    // exactly.
    const char* title;
    // Runs the entry in a mode on the project's case of its kind (made by existing()).
    std::function<int(ETDialog, CLoadCase*)> run;
    // A function rather than a pointer, so that the table can name each case in its own type and
    // still hand it on as the common base class. The run function casts it back, which is valid
    // only while both belong to the same entry.
    std::function<CLoadCase*()> existing;
    // Fills the dialog so that OK is accepted.
    std::function<void(QDialog&)> fill;
    // The class of the case handed over.
    std::function<bool(const CData*)> isCase;
};

// Six entry functions, two modes and three answers make 36 runs through the same checks. The
// result must be 1 when the controller takes the case and 2 when the user cancels or the
// controller refuses. Edit mode without a case must give 0.
TEST_F(LoadCaseDialogs, EntryFunctionsByModeAndAnswer)
{
    auto* factored = new CFactoredCase(QStringLiteral("C1"));
    factored->addLoadCase(dead);
    // D already has a factor here, and the fill step for this entry edits row 1, which is L. In
    // edit mode the dialog therefore holds two contributing cases when OK is pressed, and in new
    // mode L alone is enough.
    factored->factor(dead, 1.4);
    ASSERT_TRUE(theController.add(factored));
    auto* equation = new CFactoredSourceCase(QStringLiteral("E1"));
    equation->setFactor(lsDead, 1.2);
    equation->setFactor(lsLive, 1.6);
    equation->addLoadCase(dead);
    equation->addLoadCase(live);
    ASSERT_TRUE(theController.add(equation));
    auto* response = new CResponseCase(QStringLiteral("R1"));
    ASSERT_TRUE(theController.add(response));
    auto* history = new CServiceCase(QStringLiteral("T1"));
    history->setTimeHistoryType(thHarmonic);
    ASSERT_TRUE(theController.add(history));
    auto* super = new CSuperCase(QStringLiteral("S1"));
    ASSERT_TRUE(theController.add(super));
    super->updateCaseArray();

    // A superposition needs at least two result sets, so both of the first two rows get a factor.
    // With one row the dialog would put up its message box, and this test scripts none.
    const auto setTwoFactors = [](QDialog& d) {
        editCell(d, 889, 0, "1");
        editCell(d, 889, 1, "1");
    };
    const std::vector<Entry> entries = {
        {"service", "Service Case",
         [](ETDialog m, CLoadCase* lc) { return ServiceCaseDialog(nullptr, m, static_cast<CServiceCase*>(lc)); },
         [&] { return static_cast<CLoadCase*>(live); }, [](QDialog&) {},
         [](const CData* o) {
             // Service cases and time histories share one class, so the cast alone cannot tell
             // them apart. isTimeStep does, and the time history entry makes the opposite check.
             auto* s = dynamic_cast<const CServiceCase*>(o);
             return s && !s->isTimeStep();
         }},
        {"factored", "Factored Combination",
         [](ETDialog m, CLoadCase* lc) { return FactoredCaseDialog(nullptr, m, static_cast<CFactoredCase*>(lc)); },
         [&] { return static_cast<CLoadCase*>(factored); }, [](QDialog& d) { editCell(d, 889, 1, "1.6"); },
         [](const CData* o) { return dynamic_cast<const CFactoredCase*>(o) != nullptr; }},
        {"equation", "Equation Combination",
         [](ETDialog m, CLoadCase* lc) {
             return EquationCaseDialog(nullptr, m, static_cast<CFactoredSourceCase*>(lc));
         },
         [&] { return static_cast<CLoadCase*>(equation); },
         [](QDialog& d) {
             // The rows of this list are load sources, not cases: row 0 is the dead factor and row
             // 1 the live one. Both are set because a contributing case with a zero factor brings
             // up a question that this test does not script.
             editCell(d, CEquationCaseDialog::IDC_FACTORS, 0, "1.2");
             editCell(d, CEquationCaseDialog::IDC_FACTORS, 1, "1.6");
         },
         [](const CData* o) { return dynamic_cast<const CFactoredSourceCase*>(o) != nullptr; }},
        {"response", "Dynamic Response Case",
         [](ETDialog m, CLoadCase* lc) { return ResponseCaseDialog(nullptr, m, static_cast<CResponseCase*>(lc)); },
         [&] { return static_cast<CLoadCase*>(response); }, [](QDialog&) {},
         [](const CData* o) { return dynamic_cast<const CResponseCase*>(o) != nullptr; }},
        {"time history", "Dynamic Time History Case",
         [](ETDialog m, CLoadCase* lc) { return TimeHistoryCaseDialog(nullptr, m, static_cast<CServiceCase*>(lc)); },
         [&] { return static_cast<CLoadCase*>(history); }, [](QDialog&) {},
         [](const CData* o) {
             auto* s = dynamic_cast<const CServiceCase*>(o);
             return s && s->isTimeStep();
         }},
        {"superposition", "Superposition Combination",
         [](ETDialog m, CLoadCase* lc) { return SuperCaseDialog(nullptr, m, static_cast<CSuperCase*>(lc)); },
         [&] { return static_cast<CLoadCase*>(super); }, setTwoFactors,
         [](const CData* o) { return dynamic_cast<const CSuperCase*>(o) != nullptr; }},
    };
    enum Answer { accepted, refused, cancelled };
    for (const Entry& e : entries) {
        for (ETDialog mode : {edNew, edEdit}) {
            for (Answer answer : {accepted, refused, cancelled}) {
                SCOPED_TRACE(testing::Message() << e.name << ", mode " << int(mode) << ", answer " << int(answer));
                // A new recorder for each run starts with an empty call list, so the counts and
                // positions checked below belong to this run alone.
                RecordingController controller;
                const std::string call = mode == edNew ? "add" : "modify";
                if (answer == refused)
                    controller.refuse(call);
                ScriptedDialogs dialogs;
                // The lambda captures by reference, which is sound because it is run inside e.run
                // below, while the loop variables and the answer are still alive.
                dialogs.expect(e.title, [&](QDialog& d) {
                    if (mode == edNew) {
                        EXPECT_FALSE(CDlgItems::text(&d, 187).isEmpty()) << "a new case is offered a name";
                    }
                    // Cancel comes before the fill step, so a cancelled run leaves the fields as
                    // the dialog set them up.
                    if (answer == cancelled) {
                        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
                        return;
                    }
                    e.fill(d);
                    EXPECT_TRUE(CDlgItems::click(&d, IDOK));
                });
                // In new mode the entry is given null and this pointer goes unused. In edit mode
                // it is compared afterwards with the object the controller was asked to modify.
                CLoadCase* target = e.existing();
                const int result = e.run(mode, mode == edNew ? nullptr : target);
                EXPECT_EQ(result, answer == accepted ? 1 : 2);
                // rfind with position 0 can match only at the start of the string, which makes it
                // a test for a prefix. That is needed because some recorded calls carry a title,
                // as in "startGroupChange:Dynamic Response Case".
                std::vector<std::string> caseCalls;
                // The case's own calls (the response dialog's settings and its group aside).
                for (const std::string& c : controller.calls())
                    if (c.rfind("modifyProjectSettings", 0) != 0 && c.rfind("startGroupChange", 0) != 0
                        && c != "endGroupChange")
                        caseCalls.push_back(c);
                // The response dialog opens and closes its group even when cancelled, so the full
                // call list need not be empty. What must be missing are calls for the case itself
                // and changes to the project settings.
                if (answer == cancelled) {
                    EXPECT_TRUE(caseCalls.empty());
                    for (const std::string& c : controller.calls())
                        EXPECT_EQ(c.rfind("modifyProjectSettings", 0), std::string::npos) << "Cancel changes nothing";
                    continue;
                }
                // The list must hold exactly one call, also when that call was refused: a refusal
                // ends the entry with 2 and does not show the dialog a second time. The assertion
                // is fatal because the search below needs the call to be there.
                ASSERT_EQ(caseCalls, Calls{call}) << "the dialog is never run again";
                // The position is looked up in the unfiltered list, since sentAt and targetAt
                // count all calls. For most entries it is 0, but the response dialog can record a
                // group start and a settings change first, which puts its add at 2.
                const std::size_t at = std::size_t(std::find(controller.calls().begin(), controller.calls().end(), call)
                                                   - controller.calls().begin());
                EXPECT_TRUE(e.isCase(controller.sentAt(at)));
                if (mode == edEdit) {
                    // The edit must name the project's own case as the one to be changed, not a
                    // copy of it.
                    EXPECT_EQ(controller.targetAt(at), target);
                }
                // A refused add is recorded as a call but does not count as added, so one case is
                // expected for a new case that was accepted and none in the other five
                // combinations.
                EXPECT_EQ(int(controller.added().size()), mode == edNew && answer == accepted ? 1 : 0);
            }
        }
        SCOPED_TRACE(e.name);
        // Nothing is scripted here, because the entry has to return before it shows a dialog.
        ScriptedDialogs none;
        EXPECT_EQ(e.run(edEdit, nullptr), 0) << "mode 2 without a case: nothing shown";
    }
}

// A new case is handed over filled from the scratch, name and settings included.
TEST_F(LoadCaseDialogs, NewCasesCarryWhatWasEntered)
{
    // Only the fields typed below differ from the defaults. The harmonic type and the analysed
    // state checked at the end come from the dialog's own starting values.
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Dynamic Time History Case", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, CTimeHistoryDlg::IDC_STEPS), "2") << "at least two steps";
        EXPECT_EQ(CDlgItems::checkState(&d, 515), BST_CHECKED) << "a new time history is analysed";
        CDlgItems::type(&d, 187, "Quake");
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_STEPS, "500");
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_INCREMENT, "0.02");
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_W, "6.5");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(TimeHistoryCaseDialog(nullptr, edNew, nullptr), 1);
    const auto* made = controller.sent<CServiceCase>(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Quake");
    EXPECT_EQ(made->timeHistoryType(), thHarmonic);
    EXPECT_EQ(made->timeSteps(), 500);
    EXPECT_DOUBLE_EQ(made->timeIncrement(), 0.02);
    EXPECT_DOUBLE_EQ(made->omega(), 6.5);
    // The check box and the flag are opposites: box 515 checked means the case is analysed, so the
    // flag that leaves it out must be false.
    EXPECT_FALSE(made->ignoreFlag());
}

// --- the combination dialogs -------------------------------------------------------------------

TEST_F(LoadCaseDialogs, FactoredCombinationChecksInOrder)
{
    // The message boxes are expected in the order they are scripted. The first belongs to OK with
    // no factor set, the second to "abc", the third to 150 and the fourth to 12, so the edits in
    // the dialog must keep that order.
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please include at least one service case.  To include load cases, edit the factors.  A non-zero "
                 "factor includes the associated case.",
                 IDOK);
    boxes.expect("Please enter a numerical factor.", IDOK);
    boxes.expect("Please enter a numerical factor.", IDOK);
    // Two limits apply to a factor. 150 lies outside -100 to 100 and is refused outright, while 12
    // lies inside that range but above ten, so the user is asked. The No answer drops the new
    // value and the cell still reads 0.000.
    boxes.expect("Factor magnitude exceeds ten.  Is this really what you want?", IDNO);
    dialogs.expect("Factored Combination", [](QDialog& d) {
        CDlgItems::type(&d, 187, "ULS1");
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "no case: the dialog stays";
        editCell(d, 889, 0, "abc");
        editCell(d, 889, 0, "150"); // outside -100 to 100
        editCell(d, 889, 0, "12");  // No: the factor stays
        EXPECT_EQ(cell(d, 889, 0, 0), "0.000");
        editCell(d, 889, 0, "1.2");
        editCell(d, 889, 1, "1.6");
        // L goes in, out and in again. The two contributing cases expected at the end show that
        // zero really removed it and that the second 1.6 did not enter it twice.
        editCell(d, 889, 1, "0"); // zero takes L out again
        editCell(d, 889, 1, "1.6");
        EXPECT_EQ(cell(d, 889, 1, 0), "1.600");
        CDlgItems::setCheckState(&d, 515, BST_UNCHECKED);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(FactoredCaseDialog(nullptr, edNew, nullptr), 1);
    const auto* made = controller.sent<CFactoredCase>(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "ULS1");
    EXPECT_EQ(made->contributingCases(), 2);
    EXPECT_DOUBLE_EQ(made->factor(dead), 1.2);
    EXPECT_DOUBLE_EQ(made->factor(live), 1.6);
    EXPECT_TRUE(made->ignoreFlag()) << "unchecked: not analysed";
    // The flags sent with the add are compared as a whole vector, so a missing flag, an extra one
    // or a different order fails.
    EXPECT_EQ(controller.flagsAt(0), (std::vector<int>{1, 101, 400, 401}));
}

// D has 1.2 and L has 1.6. The first click on the header sorts downwards and brings L to row 0,
// the second reverses that and brings D back. The names are read from column 1, which shows that
// whole rows move and not the factors alone.
TEST_F(LoadCaseDialogs, FactorHeaderSortsDescendingThenAscending)
{
    ScriptedDialogs dialogs;
    dialogs.expect("Factored Combination", [](QDialog& d) {
        editCell(d, 889, 1, "1.6");
        editCell(d, 889, 0, "1.2");
        auto* list = qobject_cast<CBVListCtrl*>(CDlgItems::find(&d, 889));
        // Emitting the signal stands in for the user's click on the header of column 0. The
        // direction is remembered between dialogs, so the result also depends on the reset in
        // SetUp.
        emit list->columnClick(0);
        EXPECT_EQ(cell(d, 889, 0, 1), "L");
        emit list->columnClick(0);
        EXPECT_EQ(cell(d, 889, 0, 1), "D");
        CDlgItems::click(&d, IDCANCEL);
    });
    RecordingController controller;
    EXPECT_EQ(FactoredCaseDialog(nullptr, edNew, nullptr), 2);
}

// A factor shows whole in its column at the dialog's own column widths ("1.200", never cut short to
// "1.2..."), and a longer factor typed in widens the column. A table over the three dialogs with a
// column of factors.
TEST_F(LoadCaseDialogs, FactorColumnsShowTheirFactorsWhole)
{
    struct Case
    {
        const char* title;
        int list;
        std::function<int()> run;
    };
    // Each entry is run in new mode and cancelled, so nothing from one dialog is left in the
    // project for the next.
    const Case cases[] = {
        {"Factored Combination", 889, [] { return FactoredCaseDialog(nullptr, edNew, nullptr); }},
        {"Equation Combination", CEquationCaseDialog::IDC_FACTORS,
         [] { return EquationCaseDialog(nullptr, edNew, nullptr); }},
        {"Superposition Combination", 889, [] { return SuperCaseDialog(nullptr, edNew, nullptr); }},
    };
    // The text is compared untrimmed, and the width the list asks for must fit into the width the
    // column has. The cast to QAbstractItemView is there because Qt's own views redeclare
    // sizeHintForColumn as protected, while the base class keeps it public.
    const auto whole = [](QDialog& d, int id, int row, const QString& text) {
        auto* list = qobject_cast<CBVListCtrl*>(CDlgItems::find(&d, id));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemText(row, 0), text);
        // What the column needs to show its texts, as the list itself works it out.
        EXPECT_LE(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0), list->GetColumnWidth(0))
            << text.toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingController controller;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        boxes.answer(IDYES); // the factor above ten is meant
        dialogs.expect(c.title, [&](QDialog& d) {
            // The dialog is shown and its pending events are handled before anything is measured,
            // so that the layout and column widths are the ones a user would see.
            d.show();
            QApplication::processEvents();
            editCell(d, c.list, 0, "1.2");
            whole(d, c.list, 0, QStringLiteral("1.200"));
            // This text is longer than "1.200" and must widen the column. Its magnitude is also
            // above ten, which is what brings up the question answered with Yes above.
            editCell(d, c.list, 1, "-12.625");
            QApplication::processEvents();
            whole(d, c.list, 1, QStringLiteral("-12.625"));
            const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
            // c is a reference into the array, so comparing its address with the start of the
            // array picks out the first entry. One picture is saved, and only when the environment
            // variable names a folder.
            if (&c == cases && !shots.isEmpty())
                EXPECT_TRUE(d.grab().toImage().save(QDir(shots).filePath("factored-combination-factors.png")));
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(c.run(), 2);
    }
}

TEST_F(LoadCaseDialogs, EquationCombinationChecksInOrder)
{
    // Three presses of OK are needed. The first stops at the zero case factor, the second passes
    // 50 after a Yes but stops at L's zero factor after a No, and the third goes through. Only
    // three boxes are scripted, so a repeated question about 50 would be one too many.
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("A zero case factor results in No results!  Please enter a different value; 1.0 is the default.",
                 IDOK);
    boxes.expect("A case factor of 50 seems unreasonable.  Are you sure this is what you want?", IDYES);
    boxes.expect("Contributing case 'L' has a zero factor. Is this OK?", IDNO);
    dialogs.expect("Equation Combination", [&](QDialog& d) {
        auto* cases = qobject_cast<CBVListCtrl*>(CDlgItems::find(&d, 889));
        EXPECT_EQ(cases->GetSelectedCount(), 2u) << "a new equation starts on every case";
        // Only the dead factor is set at first. L is selected but its live factor is still zero,
        // which is what leads to the question about contributing case 'L'.
        editCell(d, CEquationCaseDialog::IDC_FACTORS, 0, "1.2");
        CDlgItems::type(&d, CEquationCaseDialog::IDC_CASE_FACTOR, "0");
        CDlgItems::click(&d, IDOK);
        CDlgItems::type(&d, CEquationCaseDialog::IDC_CASE_FACTOR, "50");
        CDlgItems::click(&d, IDOK); // asked about 50 (Yes), then about L's zero live factor (No)
        editCell(d, CEquationCaseDialog::IDC_FACTORS, 1, "1.6");
        CDlgItems::click(&d, IDOK); // 50 is not asked about again
    });
    EXPECT_EQ(EquationCaseDialog(nullptr, edNew, nullptr), 1);
    const auto* made = controller.sent<CFactoredSourceCase>(0);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->caseFactor(), 50.0);
    EXPECT_DOUBLE_EQ(made->factor(lsLive), 1.6);
    EXPECT_EQ(made->contributingCases(), 2);
}

// --- service case and wind -----------------------------------------------------------------------

TEST_F(LoadCaseDialogs, ServiceCaseSourcesSelfWeightAndPattern)
{
    // Self-weight belongs to dead load and the pattern to live load, so a change of source must
    // switch one group of controls off and the other on. Self-weight is deliberately chosen under
    // dead load first, to show that it does not survive the change to live load.
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please enter a Pattern ID as a number >= 0.", IDOK);
    dialogs.expect("Service Case", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, 515), BST_CHECKED) << "a new case is analysed, and says so";
        EXPECT_TRUE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_SW_VERTICAL)) << "dead load";
        CDlgItems::click(&d, CServiceCaseDialog::IDC_SW_VERTICAL);
        EXPECT_EQ(Units::parse(unNumber, CDlgItems::text(&d, CServiceCaseDialog::IDC_SW_Y)), -1.0) << "Y is vertical";
        EXPECT_EQ(Units::parse(unNumber, CDlgItems::text(&d, CServiceCaseDialog::IDC_SW_X)), 0.0);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_PATTERN));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_EXPOSURE)) << "no wind criteria for dead load";
        // Here the enum value is used directly as the row in the combo box, and the text check in
        // the second dialog confirms that the two agree for live load. The tests for other sources
        // look the row up with findData instead.
        CDlgItems::choose(&d, CServiceCaseDialog::IDC_SOURCE, lsLive);
        EXPECT_EQ(CDlgItems::checkState(&d, CServiceCaseDialog::IDC_SW_NONE), BST_CHECKED);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_SW_VERTICAL));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_PATTERN));
        // A negative pattern is refused with the scripted message and the dialog stays open, so
        // the same dialog can take 3 and be accepted on the next OK.
        CDlgItems::type(&d, CServiceCaseDialog::IDC_PATTERN, "-2");
        CDlgItems::click(&d, IDOK);
        CDlgItems::type(&d, CServiceCaseDialog::IDC_PATTERN, "3");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ServiceCaseDialog(nullptr, edNew, nullptr), 1);
    const auto* made = controller.sent<CServiceCase>(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->loadSource(), lsLive);
    EXPECT_EQ(made->liveLoadPattern(), 3);
    // Vertical self-weight was clicked while the source was still dead load, so swNone here shows
    // that the change of source is carried into the case and not just into the radio buttons.
    EXPECT_EQ(made->selfWeight(), int(swNone));
    EXPECT_FALSE(made->ignoreFlag());

    // The next new case starts on the source just used.
    dialogs.expect("Service Case", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, CServiceCaseDialog::IDC_SOURCE),
                  QString::fromLatin1(LoadSourceName[lsLive]).trimmed());
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(ServiceCaseDialog(nullptr, edNew, nullptr), 2);
}

// A dead-load case with the structure's weight moved to a source that carries none loses the
// weight the dialog shows it without; a case that keeps its source keeps what it has.
TEST_F(LoadCaseDialogs, ASourceWithoutSelfWeightTakesTheWeightAway)
{
    // Each row gives a case, the source chosen in the dialog and the self-weight expected after
    // OK. The first two rows change the source and lose the weight, the last two keep the source
    // and with it the weight, even for a live case.
    const struct
    {
        CServiceCase* lc;
        ETLoadSource chosen;
        int selfWeight;
    } rows[] = {
        {dead, lsLive, swNone},
        {dead, 36, swNone}, // Reducible Live Load
        {dead, lsDead, swVertical},
        {live, lsLive, swVertical}, // as an older file may hold it
    };
    for (const auto& row : rows) {
        const ETLoadSource before = row.lc->loadSource();
        // The weight is set on the project's case itself, before the dialog opens, so that all
        // four rows start with something to lose or to keep.
        row.lc->selfWeight(swVertical);
        ScriptedDialogs dialogs;
        dialogs.expect("Service Case", [&row](QDialog& d) {
            auto* source = qobject_cast<QComboBox*>(CDlgItems::find(&d, CServiceCaseDialog::IDC_SOURCE));
            // findData turns the source's value into its row in the combo box. Values such as 36
            // need not match the position in the list.
            CDlgItems::choose(&d, CServiceCaseDialog::IDC_SOURCE, source->findData(row.chosen));
            CDlgItems::click(&d, IDOK);
        });
        ASSERT_EQ(ServiceCaseDialog(nullptr, edEdit, row.lc), 1) << row.chosen;
        EXPECT_EQ(row.lc->loadSource(), row.chosen);
        EXPECT_EQ(row.lc->selfWeight(), row.selfWeight) << row.chosen;
        // Index 1 is the Y axis. Vertical self-weight acts there with -1.0, and without
        // self-weight the factor must be 0.0, so the mode and the factor it stands for are checked
        // together.
        EXPECT_EQ(row.lc->selfWeightFactor(1), row.selfWeight == swNone ? 0.0 : -1.0) << row.chosen;
        if (row.chosen != before) {
            // No recorder is in place, so the dialog has changed the project and this is a real
            // undo. It must bring back source and weight in one step, and it also returns D to
            // dead load, which the third row depends on.
            theController.undoLastChange();
            EXPECT_EQ(row.lc->loadSource(), before);
            EXPECT_EQ(row.lc->selfWeight(), int(swVertical)) << "undone";
        }
    }
}

TEST_F(LoadCaseDialogs, PlaneStructureKeepsNoZSelfWeight)
{
    // The structure is changed through the program's controller before the recorder is made, so
    // this change is not among the recorded calls and the edit is call 0.
    theController.modify(esPlaneFrame);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Service Case", [](QDialog& d) {
        CDlgItems::click(&d, CServiceCaseDialog::IDC_SW_FACTORED);
        EXPECT_TRUE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_SW_X));
        // A plane frame has no use for weight across its plane, so Z stays closed even when the
        // factors are entered by hand, and the case sent must hold 0.0 at index 2.
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_SW_Z));
        CDlgItems::type(&d, CServiceCaseDialog::IDC_SW_Y, "-1.1");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ServiceCaseDialog(nullptr, edEdit, dead), 1);
    const auto* sent = controller.sent<CServiceCase>(0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->selfWeight(), int(swFactored));
    EXPECT_DOUBLE_EQ(sent->gravityFactor(1), -1.1);
    EXPECT_DOUBLE_EQ(sent->gravityFactor(2), 0.0);
}

// A wind case with a ridge's topographic factors, as the user sets them up.
TEST_F(LoadCaseDialogs, WindCaseWithARidge)
{
    // The height is set to zero so that the factor shown in the wind dialog can be compared with
    // Kzt(0.0) of the case sent.
    theProject.designCriteria().setWindRoofHeight(0.0);
    RecordingController controller;
    ScriptedDialogs dialogs;
    QString topographic;
    dialogs.expect("Service Case", [&](QDialog& d) {
        CDlgItems::type(&d, 187, "Wind X");
        auto* source = qobject_cast<QComboBox*>(CDlgItems::find(&d, CServiceCaseDialog::IDC_SOURCE));
        CDlgItems::choose(&d, CServiceCaseDialog::IDC_SOURCE, source->findData(10));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_EXPOSURE));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CServiceCaseDialog::IDC_SW_NONE));
        CDlgItems::choose(&d, CServiceCaseDialog::IDC_EXPOSURE, 1);
        CDlgItems::choose(&d, CServiceCaseDialog::IDC_INTERNAL, 2);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ServiceCaseDialog(nullptr, edNew, nullptr), 1);
    // The recorder keeps the new case but does not put it into the project, so a copy is added
    // there for the edit that follows. That add goes to the program's controller, which is why the
    // later modify is call 1 of the recorder and not call 2.
    auto* wind = new CServiceCase(*controller.sent<CServiceCase>(0));
    EXPECT_EQ(wind->windLoadDesign().exposureCategory, 1);
    EXPECT_EQ(wind->windLoadDesign().internalPressure, 0.0);
    ASSERT_TRUE(theController.add(wind));

    QImage serviceShot, windShot;
    // The two dialogs are nested: the Advanced button opens the wind dialog while this lambda is
    // still running. Both scripts must therefore be registered before the entry is called, in the
    // order in which the dialogs open.
    dialogs.expect("Service Case", [&](QDialog& d) {
        d.adjustSize();
        // The picture is taken before Advanced is pressed, while the service dialog is the one in
        // front.
        serviceShot = d.grab().toImage();
        CDlgItems::click(&d, CServiceCaseDialog::IDC_ADVANCED);
        CDlgItems::click(&d, IDOK);
    });
    dialogs.expect("Wind Loads (Directional Procedure) |  ASCE 7-10", [&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::text(&d, CWindDialogEx::IDC_TOPO_TEXT).contains("Kzt (at "));
        // Before the topographic effects are switched on the factor is 1, so the 2.98 found later
        // comes from the ridge alone.
        EXPECT_TRUE(CDlgItems::text(&d, CWindDialogEx::IDC_TOPO_TEXT).endsWith("= 1\r\n"));
        CDlgItems::click(&d, CWindDialogEx::IDC_TOPOGRAPHIC);
        CDlgItems::choose(&d, CWindDialogEx::IDC_SHAPE, 1);
        // The lengths are typed with their unit, so the result does not depend on the units the
        // project happens to use.
        CDlgItems::type(&d, CWindDialogEx::IDC_H, QStringLiteral("100 ft"));
        CDlgItems::type(&d, CWindDialogEx::IDC_LH, QStringLiteral("200 ft"));
        CDlgItems::type(&d, CWindDialogEx::IDC_X, QStringLiteral("0"));
        // The text is copied out while the dialog is still open and is examined after the entry
        // has returned, when its controls can no longer be read.
        topographic = CDlgItems::text(&d, CWindDialogEx::IDC_TOPO_TEXT);
        d.adjustSize();
        windShot = d.grab().toImage();
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ServiceCaseDialog(nullptr, edEdit, wind), 1);
    EXPECT_TRUE(topographic.startsWith("K1 = 0.725\r\nK2 = 1\r\n")) << topographic.toStdString();
    EXPECT_TRUE(topographic.contains(") = 2.98")) << topographic.toStdString();
    const auto* sent = controller.sent<CServiceCase>(1);
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->windLoadDesign().topographicEffects);
    // With K1 = 0.725, K2 = 1 at the crest and K3 = 1 at height zero, the factor is (1 + 0.725)
    // squared, or 2.9756. The dialog rounds that to 2.98, and the difference of 0.0044 just fits
    // the tolerance of 0.005.
    EXPECT_NEAR(sent->windLoadDesign().Kzt(0.0), 2.98, 0.005);
    EXPECT_NE(std::find(controller.flagsAt(1).begin(), controller.flagsAt(1).end(), 1805), controller.flagsAt(1).end());

    // The service case beside its advanced wind settings, when a folder for screenshots is given.
    const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (!shots.isEmpty() && !serviceShot.isNull() && !windShot.isNull()) {
        // The joint picture is as wide as both dialogs plus a gap of 12 pixels and as high as the
        // taller one. The white fill covers the gap and the space below the shorter dialog.
        QImage both(serviceShot.width() + windShot.width() + 12, std::max(serviceShot.height(), windShot.height()),
                    QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawImage(0, 0, serviceShot);
        painter.drawImage(serviceShot.width() + 12, 0, windShot);
        // Painting is ended before the image is saved, so that no painter is still active on it.
        painter.end();
        EXPECT_TRUE(both.save(QDir(shots).filePath("service-case-wind.png")));
    }
}

// The user's first combinations on the program's own controller: 1.2 D + 1.6 L is added and taken
// back by one undo; a superposition of one result set is refused and nothing is added.
TEST_F(LoadCaseDialogs, FirstCombinationsOnTheProgramsController)
{
    // There is no recorder in this test: the dialogs work on the project itself, so the lookup by
    // name and the undo at the end are real.
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    dialogs.expect("Factored Combination", [](QDialog& d) {
        CDlgItems::type(&d, 187, "1.2 D + 1.6 L");
        editCell(d, 889, 0, "1.2");
        editCell(d, 889, 1, "1.6");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(FactoredCaseDialog(nullptr, edNew, nullptr), 1);
    auto* combination = static_cast<CFactoredCase*>(theProject.loadCase(QStringLiteral("1.2 D + 1.6 L")));
    ASSERT_NE(combination, nullptr);
    EXPECT_EQ(combination->list(29), QStringLiteral("1.2*D + 1.6*L"));

    boxes.expect("Please select at least 2 sets of results that may be combined to create this superposition case.",
                 IDOK);
    dialogs.expect("Superposition Combination", [](QDialog& d) {
        editCell(d, 889, 0, "1");
        // OK is refused because one result set is not enough, and the dialog stays open. Cancel is
        // needed to end it, which gives the result 2.
        CDlgItems::click(&d, IDOK);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(SuperCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_EQ(theProject.loadCases(lcSuper), 0);

    // One undo must take back the combination, although the superposition dialog was used after
    // it. That holds only if the refused superposition left no undo step of its own.
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theProject.loadCase(QStringLiteral("1.2 D + 1.6 L")), nullptr);
}

// --- response case ------------------------------------------------------------------------------

TEST_F(LoadCaseDialogs, ResponseCaseWritesProjectSettingsOnOKOnly)
{
    // The test checks that OK switches this setting on and that Cancel does not, so it must be off
    // to begin with.
    ASSERT_FALSE(theProject.wantAutoModeShapes());
    EXPECT_EQ(CResponseCaseDialog::defaultModeShapes(), 12) << "4 nodes of a space frame";
    {
        // The block ends the life of the first recorder and script before the second run, whose
        // call list then starts empty.
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect("Dynamic Response Case", [](QDialog& d) {
            EXPECT_EQ(Units::parse(unNumber, CDlgItems::text(&d, CResponseCaseDialog::IDC_MODES)), 12.0);
            expectLabelsGiveTheirKeys(d);
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(ResponseCaseDialog(nullptr, edNew, nullptr), 2);
        EXPECT_FALSE(theProject.wantAutoModeShapes()) << "Cancel switches nothing on";
        // The group is opened before the dialog is answered and must be closed again on Cancel, so
        // the pair appears with nothing between.
        EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Dynamic Response Case", "endGroupChange"}));
    }
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Dynamic Response Case", [](QDialog& d) {
        // Entry 1 is the second spectrum in the file written by SetUp, and entry 1 of the mass
        // cases below is L, the second case added.
        CDlgItems::choose(&d, CResponseCaseDialog::IDC_SPECTRUM, 1);
        CDlgItems::type(&d, CResponseCaseDialog::IDC_MODES, "8");
        CDlgItems::click(&d, CResponseCaseDialog::IDC_SRSS);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CResponseCaseDialog::IDC_DAMPING));
        CDlgItems::click(&d, CResponseCaseDialog::IDC_MASS);
        CDlgItems::choose(&d, CResponseCaseDialog::IDC_MASS_CASE, 1);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ResponseCaseDialog(nullptr, edNew, nullptr), 1);
    EXPECT_TRUE(theProject.wantAutoModeShapes());
    EXPECT_EQ(theProject.autoModeShapeCount(), 8);
    // Method and mass case are static members of the class, so they apply to all response cases.
    // They are read here directly and not from the case that was sent.
    EXPECT_EQ(CResponseCase::smResponseMethod, rmSRSS);
    EXPECT_EQ(CResponseCase::smMassCase, "L");
    EXPECT_EQ(controller.calls(),
              (Calls{"startGroupChange:Dynamic Response Case", "modifyProjectSettings:Dynamic Analysis Settings", "add",
                     "endGroupChange"}))
        << "the settings and the case are one undo step";
    // The recorder counts all calls from zero: the group start is 0, the settings change is 1 and
    // the new case is 2.
    const auto* made = controller.sent<CResponseCase>(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->designSpectrum().name(), "UBC Zone 4");
    EXPECT_DOUBLE_EQ(made->factor(0), 1.0);
}

TEST_F(LoadCaseDialogs, ResponseCaseWithoutSpectrumFile)
{
    // No file of this name is created, so the dialog finds nothing to read. It must report that
    // once and still open, and TearDown puts the real path back.
    ini.file().spectrumFile = dir.filePath("none.txt");
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("The response spectra definition file could not be found.  You may wish to replace the file with a "
                 "backup.",
                 IDOK);
    dialogs.expect("Dynamic Response Case", ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(ResponseCaseDialog(nullptr, edNew, nullptr), 2);
}

// --- time history -------------------------------------------------------------------------------

TEST_F(LoadCaseDialogs, TimeHistoryRefusals)
{
    // Each bad value is corrected before the next is tried, because one refusal hides those that
    // would come after it. The order is the number of steps, then gamma, then the data file.
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please enter an integer between 2 and 10000.", IDOK);
    boxes.expect("Please enter an integer between 2 and 10000.", IDOK);
    boxes.expect("Please enter a value between 0.001 and 1.", IDOK);
    boxes.expect("Please choose a data file or switch to a harmonic forcing function", IDOK);
    dialogs.expect("Dynamic Time History Case", [](QDialog& d) {
        expectLabelsGiveTheirKeys(d);
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_STEPS, "1");
        CDlgItems::click(&d, IDOK);
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_STEPS, "10001");
        CDlgItems::click(&d, IDOK);
        // 1 and 10001 lie just outside the permitted range and are refused. 10000 is the upper
        // limit itself and must pass, since the next box expected is the one for gamma.
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_STEPS, "10000");
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_GAMMA, "2");
        CDlgItems::click(&d, IDOK); // gamma outside 0.001 to 1: the edit says so
        CDlgItems::type(&d, CTimeHistoryDlg::IDC_GAMMA, "0.5");
        // Source 1 takes the forcing function from a file. With no file chosen the dialog shows
        // its placeholder text, closes the harmonic field and refuses OK.
        CDlgItems::choose(&d, CTimeHistoryDlg::IDC_SOURCE, 1);
        EXPECT_EQ(CDlgItems::text(&d, CTimeHistoryDlg::IDC_FILE), CTimeHistoryDlg::noFileText());
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CTimeHistoryDlg::IDC_AO));
        CDlgItems::click(&d, IDOK);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(TimeHistoryCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_TRUE(controller.calls().empty());
}

// The forcing file is read once when its name is entered, never while it is typed; a pipe is
// never opened.
TEST_F(LoadCaseDialogs, ForcingFileReadOnEnterOnly)
{
    const QString good = dir.filePath("quake.txt");
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A comment line, the keyword for the kind and two rows of four numbers. This is what the four
    // columns, the two items and ffAcceleration checked below come from.
    file.write("# test\nACCELERATION\n0.1, 1, 2, 3\n0.2, 4, 5, 6\n");
    file.close();
    const QByteArray fifo = dir.filePath("pipe.txt").toLocal8Bit();
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a dialog that tried to read it would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

    CForcingFunction function;
    // This dialog is run directly and not through an entry function. It is given the function
    // object, which holds the file name, the kind and the points once OK has been pressed.
    CForceFuncFileDlg dialog(nullptr, function);
    ScriptedDialogs dialogs;
    dialogs.expect("Choose forcing function file", [&](QDialog& d) {
        auto& dlg = static_cast<CForceFuncFileDlg&>(d);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CForceFuncFileDlg::IDC_CONTENTS));
        QLineEdit* edit = dlg.fileEdit()->lineEdit();
        // The count is taken as a starting value and later counts are compared with it, so reads
        // made while the dialog was set up do not matter.
        const int before = dlg.readCount();
        for (const QChar c : good) {
            // The field starts with its prompt as real text. The first character must replace that
            // prompt and the others are appended, as they would be when a user types.
            edit->setText(edit->text() == QStringLiteral("<< Enter file name or click button to browse >>")
                              ? QString(c)
                              : edit->text() + c);
            // QLineEdit sends textEdited for the user's edits but not for setText, so the signal
            // is emitted by hand to make each character look typed.
            emit edit->textEdited(edit->text());
        }
        EXPECT_EQ(dlg.readCount(), before) << "typing reads nothing";
        // Ending the edit is the one moment at which the file is read. The second signal below
        // comes with the same name and must not raise the count again.
        emit edit->editingFinished();
        EXPECT_EQ(dlg.readCount(), before + 1);
        emit edit->editingFinished();
        EXPECT_EQ(dlg.readCount(), before + 1) << "an unchanged name is not read again";
        EXPECT_TRUE(dlg.fileRead());
        EXPECT_EQ(dlg.dataList()->GetColumnCount(), 4) << "time, x, y, z";
        EXPECT_EQ(dlg.dataList()->GetItemCount(), 2);

        CDlgItems::type(&d, CForceFuncFileDlg::IDC_FILE, QString::fromLocal8Bit(fifo));
        EXPECT_FALSE(dlg.fileRead());
        // When the name gives no usable data, the list shows the first line of the format help in
        // place of the numbers read before, so old values are not left standing under a new name.
        EXPECT_EQ(dlg.dataList()->GetItemText(0, 0), CForceFuncFileDlg::formatHelp().front());
        // The good name is entered again after the pipe so that OK has a file to accept, and the
        // checks after the dialog see its two points.
        CDlgItems::type(&d, CForceFuncFileDlg::IDC_FILE, good);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(function.fileName(), good);
    EXPECT_EQ(function.kind(), ffAcceleration);
    EXPECT_EQ(function.numDataPoints(), 2);
}

// --- superposition ------------------------------------------------------------------------------

TEST_F(LoadCaseDialogs, SuperpositionNeedsTwoResultSets)
{
    // The count text follows the edits: the instruction with no factor set, then one case, then
    // two. Only the last state passes OK, and the first press with one case brings up the first
    // box.
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please select at least 2 sets of results that may be combined to create this superposition case.",
                 IDOK);
    boxes.expect("Please enter a numerical factor.", IDOK);
    dialogs.expect("Superposition Combination", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, CSuperCaseDlg::IDC_COUNT),
                  "Select those load case results which are to be added together to yield this case's results.");
        editCell(d, 889, 0, "1");
        EXPECT_EQ(CDlgItems::text(&d, CSuperCaseDlg::IDC_COUNT), "1 cases will be superimposed.");
        CDlgItems::click(&d, IDOK);
        // Text that is no number is refused with the second box and does not count as a case. The
        // 0.5 that follows does, which brings the count to two.
        editCell(d, 889, 1, "x");
        editCell(d, 889, 1, "0.5");
        EXPECT_EQ(CDlgItems::text(&d, CSuperCaseDlg::IDC_COUNT), "2 cases will be superimposed.");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(SuperCaseDialog(nullptr, edNew, nullptr), 1);
    const auto* made = controller.sent<CSuperCase>(0);
    ASSERT_NE(made, nullptr);
    // The case sent must hold both rows, whatever their factors: 1 for the first and 0.5 for the
    // second.
    EXPECT_EQ(made->componentCases(true), 2);
}

} // namespace

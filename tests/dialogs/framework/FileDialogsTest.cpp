// The project Open and Save As dialogs and the DXF import and export options as the user meets
// them: the boxes offered per file type, the questions asked and what their answers keep, and what
// reaches the controller's file switches and the DXF option records.
#include "BVUser/AppState.h"
#include "BVUser/Controller.h"
#include "BVUser/DxfExportData.h"
#include "BVUser/DxfImportData.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "dialogs/framework/DXFSaveDlg.h"
#include "dialogs/framework/OpenDialog.h"
#include "dialogs/framework/ProjectPartsBox.h"
#include "dialogs/framework/SaveAsDialog.h"
#include "dialogs/model/DXFImportDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using PP = CProjectPartsBox;
using Calls = std::vector<std::string>;

namespace {

// Both questions are written out in full because the scripted answers are registered under their
// text. A change of wording in the dialogs has to be followed here.
const QString kIgnore =
    QStringLiteral("You have chosen to ignore information that may be in the file, please confirm this is OK.");
const QString kNoLoads = QStringLiteral("Are you sure you wish to save without loads and load cases?");

// Makes an empty file, which is enough because the dialog is only asked for a path that exists.
// The folder is created first, since opening a file for writing does not create missing folders.
// The file closes when f goes out of scope.
QString existingProject()
{
    const QString file = QDir(bvtest::scratchDir()).filePath(QStringLiteral("files/frame.bvp"));
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return file;
}

// The user picks entry (0-based) of the file type list.
void chooseFilter(QFileDialog& chooser, int entry)
{
    // This is the object name that Qt's own file dialog gives its type list. A native system
    // dialog has no such child, and the assertion then ends this helper but not the test that
    // called it.
    auto* types = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    // Setting the index from code does not emit the activated signals, which Qt keeps for a choice
    // made by the user. They are sent by hand so that slots connected to either of them run.
    types->setCurrentIndex(entry);
    emit types->activated(entry);
    emit types->textActivated(types->itemText(entry));
}

// One box as the user meets it. The three values are compared together, so a box that is hidden
// but still checked differs from one that is hidden and off.
struct BoxState
{
    bool checked, enabled, shown;
    bool operator==(const BoxState&) const = default;
};
// Reads four boxes by counting up from IDC_LOADS, so their IDs must stay consecutive. The expected
// arrays in both dialog tests follow the same order, in which the third is the design box.
std::array<BoxState, 4> boxes(QDialog& d)
{
    std::array<BoxState, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[size_t(i)] = {CDlgItems::checkState(&d, PP::IDC_LOADS + i) == BST_CHECKED,
                          CDlgItems::isEnabled(&d, PP::IDC_LOADS + i), CDlgItems::isShown(&d, PP::IDC_LOADS + i)};
    return out;
}

// Invokes the slot by name and directly, so the dialog's own override runs and any question has
// been asked and answered before this returns.
void accept(QDialog& d)
{
    QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
}

TEST(OpenDialogParts, TheBoxesFollowTheFileTypeAndTheDesignModule)
{
    // The loads box is hidden in the Open dialog yet stays checked, which is why loads are still
    // reported as 1 after OK. The last two states are visible but greyed, and differ only in the
    // check mark.
    constexpr BoxState on{true, true, true}, loads{true, false, false}, disabledOn{true, false, true},
        disabledOff{false, false, true};
    struct Case
    {
        const char* what;
        bool design;
        // Counted from 0: project, backup, DXF, STAAD, all files. Only the first two leave the
        // boxes open to the user.
        int filter;
        std::array<BoxState, 4> shown;
    };
    const Case cases[] = {
        {"project, with design", true, 0, {loads, on, on, on}},
        {"backup, with design", true, 1, {loads, on, on, on}},
        {"project, no design", false, 0, {loads, on, disabledOff, on}},
        {"DXF", true, 2, {loads, disabledOn, disabledOn, disabledOn}},
        {"STAAD, no design", false, 3, {loads, disabledOn, disabledOff, disabledOn}},
        {"all files", true, 4, {loads, disabledOn, disabledOn, disabledOn}},
    };
    for (const Case& c : cases) {
        RecordingController controller;
        // Set before the dialog opens, as the design box starts out according to it.
        controller.designPresent = c.design;
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Open"), [&](QDialog& d) {
            chooseFilter(static_cast<QFileDialog&>(d), c.filter);
            // Compared after the switch of type, so this covers both how the boxes start and how
            // they follow the list.
            EXPECT_EQ(boxes(d), c.shown) << c.what;
            d.reject();
        });
        QString path;
        EXPECT_EQ(BVOpenDialog(path), IDCANCEL) << c.what;
        // The switches are initialized as the dialog starts, so that one call is there even after
        // Cancel. None of the four setWith calls may follow it.
        EXPECT_EQ(controller.calls(), Calls{"initializeFileSaveVariables"}) << c.what << ": Cancel tells nothing";
    }
}

TEST(OpenDialogParts, PartsLeftOutAreConfirmedAndReachTheController)
{
    const QString file = existingProject();
    struct Case
    {
        const char* what;
        bool design;
        // The ID of the box to click off, which also names the box checked again after a No.
        int uncheck; // -1 none
        int filter;
        int answer; // to the confirmation; 0 none asked
        Calls told;
    };
    // The full sequence after an OK with nothing left out. The comparison is exact, so the order
    // of the calls counts as well as their values.
    const Calls everything{"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:1",
                           "setWithLayout:1"};
    const Case cases[] = {
        {"everything", true, -1, 0, 0, everything},
        {"no layout, Yes",
         true,
         PP::IDC_LAYOUT,
         0,
         IDYES,
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:1", "setWithLayout:0"}},
        {"no results, No", true, PP::IDC_RESULTS, 0, IDNO, {"initializeFileSaveVariables"}},
        {"no design, Yes",
         true,
         PP::IDC_DESIGN,
         0,
         IDYES,
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:0", "setWithLayout:1"}},
        {"without a design module nothing is left out",
         false,
         -1,
         0,
         0,
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:0", "setWithLayout:1"}},
        {"no layout, then STAAD: kept, not asked",
         true,
         PP::IDC_LAYOUT,
         3,
         0,
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:1", "setWithLayout:0"}},
    };
    for (const Case& c : cases) {
        RecordingController controller;
        controller.designPresent = c.design;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes messages;
        // The answer has to be in place before the dialog runs. With 0 none is registered, as in
        // the STAAD case, where the layout box is off but no confirmation is due.
        if (c.answer)
            messages.expect(kIgnore, c.answer);
        dialogs.expect(QStringLiteral("Open"), [&](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            // The click comes before the change of type, because the boxes can no longer be
            // clicked once STAAD is chosen. The layout box stays off through the switch and
            // arrives as setWithLayout:0.
            if (c.uncheck >= 0)
                EXPECT_TRUE(CDlgItems::click(&d, c.uncheck));
            // Entry 0 is where the dialog starts, so nothing needs to be picked for it.
            if (c.filter)
                chooseFilter(chooser, c.filter);
            chooser.selectFile(file);
            accept(d);
            // After a No the chooser stays open with the box still off, so it can be read here.
            // The reject is then needed to end the dialog, and it also gives the IDCANCEL expected
            // below.
            if (c.answer == IDNO) {
                EXPECT_EQ(CDlgItems::checkState(&d, c.uncheck), UINT(BST_UNCHECKED)) << "the choice is kept";
                d.reject();
            }
        });
        QString path;
        EXPECT_EQ(BVOpenDialog(path), c.answer == IDNO ? IDCANCEL : IDOK) << c.what;
        EXPECT_EQ(controller.calls(), c.told) << c.what;
    }
}

TEST(OpenDialogParts, AnEmptyPathStartsInTheProjectFolder)
{
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Open"), [](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        // With no path given, the dialog starts on the project file type.
        EXPECT_EQ(chooser.selectedNameFilter(), QStringLiteral("BV Project (*.bvp)"));
        // Checks only that the starting folder exists, not which one it is.
        EXPECT_TRUE(chooser.directory().exists());
        d.reject();
    });
    QString path;
    EXPECT_EQ(BVOpenDialog(path), IDCANCEL);
    // Cancel must leave the caller's path as it was.
    EXPECT_TRUE(path.isEmpty());
}

TEST(SaveAsDialogParts, FileTypesBoxesAndTheQuestionWithoutLoads)
{
    EXPECT_EQ(CBVSaveAsDialog::filters().size(), 2) << "only the format the program writes";
    // fileTypeOfFilter counts its entries from 1, whereas chooseFilter above counts from 0. Entry
    // 1 in the one is entry 0 in the other.
    for (int entry : {1, 2})
        EXPECT_EQ(CBVSaveAsDialog::fileTypeOfFilter(entry), qftCurrent);
    // The value below the first entry and those past the second must give qftUnknown, not the
    // current format.
    for (int entry : {0, 3, 7, 8})
        EXPECT_EQ(CBVSaveAsDialog::fileTypeOfFilter(entry), qftUnknown);

    const QString target = QDir(bvtest::scratchDir()).filePath(QStringLiteral("files/saved.bvp"));
    QDir().mkpath(QFileInfo(target).path());
    // A file left by an earlier run would make the chooser ask about overwriting it, a question
    // this test has no answer for.
    QFile::remove(target);
    // Unlike in the Open dialog, an unchecked box here stays enabled, and the loads box can be
    // seen and clicked.
    constexpr BoxState on{true, true, true}, off{false, true, true};
    struct Case
    {
        const char* what;
        bool design;
        int uncheck;
        int answer;
        // The state on opening, before the box named in uncheck is clicked. The case without
        // results therefore still lists that box as on.
        std::array<BoxState, 4> shown;
        Calls told;
    };
    const Case cases[] = {
        {"everything, design module",
         true,
         -1,
         0,
         {on, on, on, on},
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:1", "setWithLayout:1"}},
        {"no design module: its box unchecked",
         false,
         -1,
         0,
         {on, on, off, on},
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:1", "setWithDesign:0", "setWithLayout:1"}},
        {"without results",
         false,
         PP::IDC_RESULTS,
         0,
         {on, on, off, on},
         {"initializeFileSaveVariables", "setWithLoads:1", "setWithResults:0", "setWithDesign:0", "setWithLayout:1"}},
        {"without loads, Yes",
         false,
         PP::IDC_LOADS,
         IDYES,
         {on, on, off, on},
         {"initializeFileSaveVariables", "setWithLoads:0", "setWithResults:1", "setWithDesign:0", "setWithLayout:1"}},
        {"without loads, No", false, PP::IDC_LOADS, IDNO, {on, on, off, on}, {"initializeFileSaveVariables"}},
    };
    for (const Case& c : cases) {
        RecordingController controller;
        controller.designPresent = c.design;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes messages;
        // Only leaving out the loads raises a question. Leaving out the results goes through
        // without one, so that case registers no answer.
        if (c.answer)
            messages.expect(kNoLoads, c.answer);
        dialogs.expect(QStringLiteral("Save As"), [&](QDialog& d) {
            EXPECT_EQ(boxes(d), c.shown) << c.what;
            // Entry 1 is the second in the list. It stands for the same format, so no box may
            // change.
            chooseFilter(static_cast<QFileDialog&>(d), 1);
            EXPECT_EQ(boxes(d), c.shown) << c.what << ": the second entry is the same format";
            if (c.uncheck >= 0)
                EXPECT_TRUE(CDlgItems::click(&d, c.uncheck));
            static_cast<QFileDialog&>(d).selectFile(target);
            accept(d);
            // No leaves the dialog open, and without this reject it would not end.
            if (c.answer == IDNO)
                d.reject();
        });
        QString path;
        // Starts as qftUnknown so that both outcomes can be told apart: OK must set it to
        // qftCurrent, while a cancelled dialog must leave it alone.
        ETQMTFileType kind = qftUnknown;
        EXPECT_EQ(BVSaveAsDialog(QStringLiteral("saved"), path, kind), c.answer == IDNO ? IDCANCEL : IDOK) << c.what;
        EXPECT_EQ(controller.calls(), c.told) << c.what;
        EXPECT_EQ(kind, c.answer == IDNO ? qftUnknown : qftCurrent) << c.what;
    }
}

// ---- DXF options

class DxfOptions : public testing::Test
{
protected:
    // The option records belong to the application state and outlast a test, so copies are kept
    // here and put back in TearDown. The import dialog's templates are reset too, so that the next
    // dialog takes them from the seeds again.
    void SetUp() override
    {
        theController.openNewProject();
        keptImport = appState().dxfImport;
        keptExport = appState().dxfExport;
        CDXFImportDlg::resetTemplates();
    }
    // Runs after a failed assertion as well, so the records are restored even when a test stops
    // halfway.
    void TearDown() override
    {
        appState().dxfImport = keptImport;
        appState().dxfExport = keptExport;
        theController.closeProject();
    }
    // The position of a unit in the units list.
    static int unitEntry(QDialog& d, int id, const char* name)
    {
        // The cast gives null when the control is missing or is not a combo box, and the result is
        // then -1, the same as for a name that is not in the list. Looking the unit up by its text
        // keeps the tests independent of the list's order.
        auto* list = qobject_cast<QComboBox*>(CDlgItems::find(&d, id));
        return list ? list->findText(QString::fromLatin1(name)) : -1;
    }
    dxfImportData keptImport;
    dxfExportData keptExport;
};

TEST_F(DxfOptions, ImportLabelsCountsLayersAndScale)
{
    using Dlg = CDXFImportDlg;
    // The counts are entered by hand in place of reading a drawing. Seven lines must come back in
    // the label "7 Lines as Members?", and kinds with a count of 0 must be greyed.
    appState().dxfImport.lineCount = 7;
    appState().dxfImport.pointCount = 2;
    appState().dxfImport.arcCount = 1;
    appState().dxfImport.ellipseCount = 0;
    appState().dxfImport.circleCount = 0;
    appState().dxfImport.polylineCount = 0;
    appState().dxfImport.solidCount = 3;
    // Four awkward layer names: a plain one, an empty one, one of 600 characters and one with a
    // percent sign. The list shows "0" for the empty and the overlong name, and the percent sign
    // must come through unchanged.
    appState().dxfImport.layerNames = {QStringLiteral("Beams"), QString(), QString(600, QLatin1Char('x')),
                                       QStringLiteral("50% done")};
    appState().dxfImport.layerCount = 4;
    appState().dxfImport.segmentDivisions = 16;
    // A scale that none of the cases produces, so a value left over from before cannot pass for a
    // result.
    appState().dxfImport.coordinateScale = 5;
    // Gives the seed node supports, so that the check after the loop can tell the freed template
    // from the seed.
    theController.lastNode().fixSupport(63);

    struct Case
    {
        const char* what;
        const char* unit; // null: none chosen
        const char* multiplier;
        const char* divisions;
        // The factor from drawing units to inches. Feet with a multiplier of 2 give 12 x 2 = 24,
        // and metres give 1 / 0.0254, about 39.37.
        double scale;
        double segmentDivisions;
    };
    const Case cases[] = {
        {"feet times 2", "ft", "2", "20", 24.0, 20},
        {"inches", "in", "1", "12", 1.0, 12},
        {"metres", "m", "1", "8", 1.0 / 0.0254, 8},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // The same dialog is opened once for each case on records that the case before has already
        // changed. What it shows at the start must still be the same each time.
        dialogs.expect(QStringLiteral("DXF Import Options"), [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_KIND + Dlg::kLines), QStringLiteral("7 Lines as Members?"));
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_KIND + Dlg::kEllipses), QStringLiteral("0 Ellipses as Members?"));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_KIND + Dlg::kEllipses));
            EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_KIND + Dlg::kSolids), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_MULTIPLIER), QStringLiteral("1")) << "always starts at 1";
            auto* layers = qobject_cast<QListWidget*>(CDlgItems::find(&d, Dlg::IDC_LAYERS));
            ASSERT_EQ(layers->count(), 4);
            EXPECT_EQ(layers->item(1)->text(), QStringLiteral("0"));
            EXPECT_EQ(layers->item(2)->text(), QStringLiteral("0"));
            EXPECT_EQ(layers->item(3)->text(), QStringLiteral("50% done"));
            // The layers start out selected in each pass, although the pass before stored the
            // first one as left out.
            EXPECT_EQ(layers->selectedItems().size(), 4);
            // Arcs off: the divisions are of no use.
            EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_DIVISIONS));
            // Arcs go off and then on again. The second click matters beyond the divisions field,
            // because importArcs is expected to be true after OK.
            EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_KIND + Dlg::kArcs));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_DIVISIONS));
            EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_KIND + Dlg::kArcs));
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_DIVISIONS, QString::fromLatin1(c.divisions)));
            EXPECT_TRUE(CDlgItems::choose(&d, Dlg::IDC_UNITS, unitEntry(d, Dlg::IDC_UNITS, c.unit)));
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_MULTIPLIER, QString::fromLatin1(c.multiplier)));
            // One click must leave the lines off in each pass, so the box has to start checked
            // even after a pass that stored false.
            EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_KIND + Dlg::kLines));
            // Deselecting the first layer is what puts the false at the head of layerFlags.
            layers->item(0)->setSelected(false);
            CDlgItems::click(&d, IDOK);
        });
        ScriptedMessageBoxes messages;
        // Answers any message box raised on OK with its default button, so that none holds up the
        // run.
        messages.answerDefaults();
        Dlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
        // The tolerance grows with the expected value, since 1 / 0.0254 has no exact binary form.
        EXPECT_NEAR(appState().dxfImport.coordinateScale, c.scale, 1e-9 * c.scale) << c.what;
        EXPECT_EQ(appState().dxfImport.segmentDivisions, c.segmentDivisions) << c.what;
        EXPECT_FALSE(appState().dxfImport.importLines) << c.what;
        EXPECT_TRUE(appState().dxfImport.importArcs) << c.what;
        EXPECT_EQ(appState().dxfImport.layerFlags, (std::vector<bool>{false, true, true, true})) << c.what;
        // The "0" in the list is for display only. The record must still hold the name of 600
        // characters, or the layer could no longer be matched by its name.
        EXPECT_EQ(appState().dxfImport.layerNames.value(2).size(), 600) << "the record keeps the names";
    }
    // The templates come from the controller's seeds once, with the supports freed.
    EXPECT_FALSE(appState().dxfImport.nodeTemplate.isFixed(1));
    // The seed keeps its supports, which shows that they were freed on a copy.
    EXPECT_TRUE(theController.lastNode().isFixed(1));

    // Cancel writes nothing but the multiplier's start.
    appState().dxfImport.importLines = true;
    // A new script for the cancelled run. The lines box is clicked off before Cancel, and
    // importLines must still be true afterwards.
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("DXF Import Options"), [](QDialog& d) {
        CDlgItems::click(&d, Dlg::IDC_KIND + Dlg::kLines);
        CDlgItems::click(&d, IDCANCEL);
    });
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(appState().dxfImport.importLines);
}

// A multiplier of 0 or of text (once read as 1), or divisions that are none, keep either dialog
// open on the field with its message; the option records keep what they held.
TEST_F(DxfOptions, AMultiplierOfZeroOrTextKeepsTheDialogOpen)
{
    // One arc makes that kind available, and the divisions field depends on the arcs box being in
    // use.
    appState().dxfImport.arcCount = 1;
    appState().dxfImport.segmentDivisions = 16;
    appState().dxfImport.coordinateScale = 5;
    appState().dxfExport.coordinateScale = 7;
    const struct
    {
        int field;
        const char* typed;
        // The text that the message must contain. An empty string is contained in any text, so for
        // input that is not a number only the appearance of a message is checked, not its wording.
        const char* says;
    } cases[] = {
        {CDXFImportDlg::IDC_MULTIPLIER, "0", "Please enter a value greater than zero."},
        {CDXFImportDlg::IDC_MULTIPLIER, "two", ""},
        {CDXFImportDlg::IDC_DIVISIONS, "0", "Please enter a value greater than zero."},
        {CDXFImportDlg::IDC_DIVISIONS, "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes messages;
        messages.answerDefaults();
        dialogs.expect(QStringLiteral("DXF Import Options"), [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, c.field, QString::fromLatin1(c.typed)));
            CDlgItems::click(&d, IDOK);
            // OK was pressed but must not have ended the dialog. The Cancel that follows is what
            // closes it and gives the IDCANCEL result.
            EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "still open";
            CDlgItems::click(&d, IDCANCEL);
        });
        CDXFImportDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // An assertion rather than an expectation, because the next line reads the first text and
        // there must be one. It also rules out a second message for the same field.
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().at(0).contains(QString::fromLatin1(c.says)))
            << messages.texts().at(0).toStdString();
        // Neither "0" nor "x" may reach the record, which must still hold the 16 set at the start.
        EXPECT_EQ(appState().dxfImport.segmentDivisions, 16);
    }
    // The export dialog takes the same two wrong multipliers.
    for (const char* typed : {"0", "two"}) {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes messages;
        messages.answerDefaults();
        dialogs.expect(QStringLiteral("DXF Export Options"), [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, CDXFSaveDlg::IDC_MULTIPLIER, QString::fromLatin1(typed)));
            CDlgItems::click(&d, IDOK);
            EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "still open";
            CDlgItems::click(&d, IDCANCEL);
        });
        CDXFSaveDlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // One message for each refused OK. The Cancel after it must not raise another.
        EXPECT_EQ(messages.texts().size(), 1) << typed;
        // The export dialog starts from a multiplier of 1 each time; the refused one is not taken.
        EXPECT_EQ(appState().dxfExport.coordinateScale, 1.0) << typed;
    }
}

TEST_F(DxfOptions, ExportCountsTheSelectionAndScalesToTheUnit)
{
    using Dlg = CDXFSaveDlg;
    // The first half needs a 3-D structure, because text is refused there. The second half changes
    // to a plane frame to see it allowed.
    theController.modify(esSpaceFrame);
    auto* a = new CNode(0, 0, 0);
    auto* b = new CNode(120, 0, 0);
    auto* c = new CNode(120, 0, 120);
    // The nodes go in before the members that join them. The three nodes and two members are the
    // counts that the labels must show.
    for (CNode* n : {a, b, c})
        ASSERT_TRUE(theController.add(n));
    auto* ab = new CMember(a, b);
    auto* bc = new CMember(b, c);
    ASSERT_TRUE(theController.add(ab));
    ASSERT_TRUE(theController.add(bc));
    // A name to be replaced: the dialog must put "Frame" in its place.
    appState().dxfExport.memberLayer = QStringLiteral("Old");

    // Nothing selected: every kind there is, text only in a plane structure.
    {
        // The block ends this script before the second dialog is scripted below.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Export Options"), [&](QDialog& d) {
            // With nothing selected there is nothing to limit the export to, so the box is greyed.
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_SELECTED));
            // The offsets from IDC_WRITE are 0 for nodes, 1 for members, 2 for plates and 3 for
            // text. The layer fields count from IDC_LAYER in the same way, with 1 for members and
            // 3 for text.
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_WRITE + 0), QStringLiteral("3 Nodes as Points?"));
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_WRITE + 1), QStringLiteral("2 Members as Lines?"));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_WRITE + 2)) << "no plates";
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_WRITE + 3), QStringLiteral("Text not allowed in 3-D"));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_WRITE + 3));
            EXPECT_TRUE(CDlgItems::choose(&d, Dlg::IDC_UNITS, unitEntry(d, Dlg::IDC_UNITS, "ft")));
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_MULTIPLIER, QStringLiteral("2")));
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_LAYER + 1, QStringLiteral("Frame")));
            CDlgItems::click(&d, IDOK);
        });
        Dlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Export divides where import multiplies: feet with a multiplier of 2 give 1 / (12 x 2),
        // the inverse of the 24 in the import test.
        EXPECT_NEAR(appState().dxfExport.coordinateScale, 1.0 / 24.0, 1e-12);
        EXPECT_EQ(appState().dxfExport.memberLayer, QStringLiteral("Frame"));
        EXPECT_FALSE(appState().dxfExport.selectedOnly);
        EXPECT_TRUE(appState().dxfExport.writeMembers);
        // Nobody switched the plates off. With none in the model the kind cannot be chosen, and it
        // is stored as not written.
        EXPECT_FALSE(appState().dxfExport.writePlates);
        EXPECT_FALSE(appState().dxfExport.writeText);
    }
    // Two members selected in a plane frame: the counts follow the box.
    theController.modify(esPlaneFrame);
    // Only the members are selected. Their end nodes do not count as selected with them, so the
    // nodes box is expected to be greyed.
    ab->select();
    bc->select();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("DXF Export Options"), [&](QDialog& d) {
        // The box comes up checked by itself once something is selected.
        EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_SELECTED), UINT(BST_CHECKED));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_WRITE + 1), QStringLiteral("2 Members as Lines?"));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_WRITE + 0)) << "no node selected";
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_WRITE + 3), QStringLiteral("Element/Node names as text?"));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_WRITE + 3));
        // Taking the check mark off counts the whole model again: the nodes go from none to 3 and
        // can be chosen.
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_SELECTED));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_WRITE + 0), QStringLiteral("3 Nodes as Points?"));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_WRITE + 0));
        // Checked again before OK, so selectedOnly ends up true and the nodes, none of them
        // selected, are not written.
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_SELECTED));
        // Empties the text layer's name to see the record fall back to "0".
        EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_LAYER + 3, QString()));
        CDlgItems::click(&d, IDOK);
    });
    Dlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(appState().dxfExport.selectedOnly);
    EXPECT_FALSE(appState().dxfExport.writeNodes);
    EXPECT_TRUE(appState().dxfExport.writeText);
    EXPECT_EQ(appState().dxfExport.textLayer, QStringLiteral("0")) << "a layer needs a name";
}

} // namespace

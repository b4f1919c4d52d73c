// The design criteria inspector: the structure types it offers for the model, the vertical and
// north axes kept apart, the plate-count question, and each edit written to the project as one
// undo step that marks the project changed.
#include "dialogs/inspectors/InspectorTestSupport.h"

#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "BVUser/ProjectSettingsChange.h"
#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/ProjectDialog.h"
#include "dialogs/inspectors/DesnCritInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using DI = CDesnCritInspector;

// The tests put a drop entry, text or a check into an inspector row, call Apply, and read the
// outcome from the project globals and the undo list. Nothing reaches the project until Apply,
// except the structure type and the notes, which are written as soon as they are chosen. Every
// test starts from a space frame with an empty undo list, default units and fresh inspector class
// state, because all of these are shared between tests. Drop entries count from 1, while the
// values stored for them count from 0.
class DesnCritInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Class state outlives a single inspector: a section collapsed in one test would still be
        // collapsed, and its rows hidden, in the next. It is therefore reset here and again in
        // TearDown.
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        // Cleared after modify, so that the fixture's own change is not in the list. Tests that
        // expect undoLastChange to return false depend on this.
        theController.clearUndoList();
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }

    // Adds a flat rectangle of 240 by 120 at height z, its corners given in order around the
    // outline. The controller gets the new area and the fixture never deletes it.
    void addArea(double z)
    {
        CChain c;
        c.addPoint(CCoordinate(0, 0, z));
        c.addPoint(CCoordinate(240, 0, z));
        c.addPoint(CCoordinate(240, 120, z));
        c.addPoint(CCoordinate(0, 120, z));
        EXPECT_TRUE(theController.add(new CArea(c)));
    }
    // Entries run from 1 to DropCount inclusive, so the item at list index 0 is the one that
    // SelectDropItem takes as 1.
    static QStringList dropItems(CInspector& i, int row)
    {
        QStringList items;
        for (int k = 1; k <= i.DropCount(row); ++k)
            items << i.DropItem(row, k);
        return items;
    }
    // Makes a new inspector on each call. The tests read its rows at once without calling Load, so
    // whatever the inspector is to show must be set in the project before this call.
    static std::unique_ptr<CInspector> made()
    {
        std::unique_ptr<CInspector> i(CreateInspector(itDesignCriteria, nullptr, nullptr));
        EXPECT_NE(i, nullptr);
        return i;
    }
};

} // namespace

// Each case builds a small model in a new project, then compares the entries offered and the one
// shown. The last part picks a type and undoes it.
TEST_F(DesnCritInspectorTest, StructureTypesOfferedFollowTheModel)
{
    enum Feature { none, area, rigidLink };
    struct Case
    {
        const char* what;
        ETStructure type;
        double z; // of a second node
        Feature feature;
        QStringList offered;
        // The entry shown, which can differ from the type that was set when that type is not
        // offered.
        const char* current;
    };
    const QStringList all{"Plane Truss", "Plane Frame", "Space Truss", "Space Frame"};
    // A node off the plane removes the two plane types, an area removes the two trusses, and a
    // rigid link off the plane leaves the space frame alone. In the sixth row the space truss that
    // was set is not on offer, so Plane Frame is shown instead.
    const Case cases[] = {
        {"a plane frame", esPlaneFrame, 0, none, all, "Plane Frame"},
        {"a flat space truss", esSpaceTruss, 0, none, all, "Space Truss"},
        {"a space frame with a node at z = 5", esSpaceFrame, 5, none, {"Space Truss", "Space Frame"}, "Space Frame"},
        {"a space truss with a node at z = 5", esSpaceTruss, 5, none, {"Space Truss", "Space Frame"}, "Space Truss"},
        {"a flat space frame with an area", esSpaceFrame, 0, area, {"Plane Frame", "Space Frame"}, "Space Frame"},
        {"a flat space truss with an area", esSpaceTruss, 0, area, {"Plane Frame", "Space Frame"}, "Plane Frame"},
        {"a rigid link off the plane", esSpaceFrame, 5, rigidLink, {"Space Frame"}, "Space Frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case, since nodes or an area left from the case before would
        // narrow the list of this one.
        theController.closeProject();
        theController.openNewProject();
        ASSERT_TRUE(theController.modify(c.type));
        CNode* a = node(0, 0, 0);
        CNode* b = node(120, 0, c.z);
        if (c.feature == area)
            addArea(0);
        if (c.feature == rigidLink) {
            auto* m = new CMember(a, b);
            // The flag is set before the member is added, so the controller receives it as a rigid
            // link from the start.
            m->setAsRigidLink(true);
            ASSERT_TRUE(theController.add(m));
        }
        std::unique_ptr<CInspector> i = made();
        EXPECT_EQ(dropItems(*i, DI::rowStructureType), c.offered);
        EXPECT_EQ(i->RowValue(DI::rowStructureType), c.current);
    }

    // Choosing a type changes the structure at once, as an undo step of its own, and asks for no
    // apply.
    theController.closeProject();
    theController.openNewProject();
    ASSERT_TRUE(theController.modify(esPlaneFrame));
    theController.clearUndoList();
    std::unique_ptr<CInspector> i = made();
    // A flat plane frame without areas offers all four types, so entry 3 is Space Truss.
    EXPECT_FALSE(i->SelectDropItem(DI::rowStructureType, 3));
    EXPECT_EQ(theStructure.type, esSpaceTruss);
    // Nothing is left to write, so Apply returns false and adds no step; the undo below then
    // reaches the type change itself.
    EXPECT_FALSE(i->Apply());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theStructure.type, esPlaneFrame);
}

// Each case stores a vertical and a north axis, picks another vertical in the inspector, and
// follows the north row before and after Apply.
TEST_F(DesnCritInspectorTest, NorthStaysOffTheVerticalAxis)
{
    struct Case
    {
        int vertical; // 0 X, 1 Y, 2 Z
        ETNorthDirection north;
        // One more than the stored value: entry 3 is Z, which is stored as 2.
        int verticalEntry;
        const char* northAfter;
        QStringList northEntries;
    };
    // When north has to give way it becomes the first entry of the new list, whatever its old
    // sign: with Y vertical, -Y turns into +X and not -X. A north that is still horizontal is
    // kept, as in the last row.
    const Case cases[] = {
        {1, ndMinusZ, 3, "+X", {"+X", "-X", "+Y", "-Y"}}, // onto Z: north -Z can't stay
        {1, ndPlusX, 1, "+Y", {"+Y", "-Y", "+Z", "-Z"}},  // onto X: north +X becomes +Y
        {2, ndMinusY, 2, "+X", {"+X", "-X", "+Z", "-Z"}},
        {2, ndPlusX, 2, "+X", {"+X", "-X", "+Z", "-Z"}}, // north already horizontal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " north " << c.north);
        // A copy is changed and put back on the project directly, not through the controller. This
        // has to come before made(), which shows the criteria as they are then.
        CDesignCriteria criteria = theProject.designCriteria();
        criteria.setVerticalDirection(c.vertical);
        criteria.setNorthAxis(c.north);
        theProject.designCriteria(criteria);
        std::unique_ptr<CInspector> i = made();
        ASSERT_TRUE(i->SelectDropItem(DI::rowVertical, c.verticalEntry));
        // The north row has already moved here, before Apply, so the inspector never offers a pair
        // that clashes.
        EXPECT_EQ(i->RowValue(DI::rowNorth), c.northAfter);
        EXPECT_EQ(dropItems(*i, DI::rowNorth), c.northEntries);
        ASSERT_TRUE(i->Apply());
        EXPECT_EQ(theProject.designCriteria().getVerticalDirection(), c.verticalEntry - 1);
        // Dividing by 2 turns a north direction into its axis, as plus and minus of one axis are
        // neighbours: +X and -X both give 0, the stored value of a vertical X.
        EXPECT_NE(theProject.designCriteria().getNorthAxis() / 2, c.verticalEntry - 1);
    }

    // The north entries are the horizontal directions of the vertical axis in force.
    std::unique_ptr<CInspector> i = made();
    // The last case above left Y vertical, and the entry numbers below rest on that.
    ASSERT_EQ(i->RowValue(DI::rowVertical), "Y");
    // With Y vertical the entries are +X, -X, +Z, -Z, so 3 is +Z, which stays allowed when X
    // becomes vertical.
    ASSERT_TRUE(i->SelectDropItem(DI::rowNorth, 3));
    ASSERT_TRUE(i->SelectDropItem(DI::rowVertical, 1)); // X
    // The list is now +Y, -Y, +Z, -Z, so 4 is -Z.
    ASSERT_TRUE(i->SelectDropItem(DI::rowNorth, 4));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theProject.designCriteria().getVerticalDirection(), 0);
    EXPECT_EQ(theProject.designCriteria().getNorthAxis(), ndMinusZ);
}

// The cases share one project and must run in this order: each starts from the plate count that
// the one before it left.
TEST_F(DesnCritInspectorTest, TheAutoMeshFactorAsksBeforeManyPlates)
{
    // The mesh row is shown only when the model has an area.
    addArea(0);
    theController.clearUndoList();
    const int before = theAreaManager.totalElementCount();
    struct Case
    {
        const char* input;
        const char* question; // null: none asked
        int answer;
        int count; // after the apply
    };
    // The common end of both questions; the two leading spaces separate it from the first
    // sentence.
    const QString more = QStringLiteral("  Are you sure you wish to continue with this value?");
    // 2999 is the largest count taken without a question and 3000 the first that asks. 25000 is
    // past the second limit and gets only the stronger question. After a No the count stays at
    // 2999 from the first case. The last case lowers the count from 25000 to 4000 and is still
    // asked, so the typed value decides, not the increase.
    const Case cases[] = {
        {"2999", nullptr, 0, 2999},
        {"3000", "Generating more than 2999 plates could be slow.", IDNO, 2999},
        {"25000", "Generating more than 19999 plates could be painfully slow.", IDNO, 2999},
        {"25000", "Generating more than 19999 plates could be painfully slow.", IDYES, 25000},
        {"4000", "Generating more than 2999 plates could be slow.", IDYES, 4000},
    };
    // Were the mesh at 2999 already, the first case would pass even if Apply did nothing.
    ASSERT_NE(before, 2999);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        bvtest::ScriptedMessageBoxes boxes;
        if (c.question)
            boxes.expect(QString::fromLatin1(c.question) + more, c.answer);
        std::unique_ptr<CInspector> i = made();
        ASSERT_TRUE(i->IsRowShown(DI::rowAutoMesh));
        EXPECT_TRUE(bvtest::typeInto(*i, DI::rowAutoMesh, QString::fromLatin1(c.input)));
        // The result is not checked, because the element count below shows whether the value was
        // taken or refused.
        i->Apply();
        EXPECT_EQ(theAreaManager.totalElementCount(), c.count);
        // Load reads the model again, so after a No the row shows 2999 and not the 3000 that was
        // typed.
        i->Load();
        EXPECT_EQ(i->RowValue(DI::rowAutoMesh), QString::number(c.count));
    }
}

// The written check of each case must be false before Apply, true after it and false again after
// the undo. An input equal to the new project's own value would therefore fail at the first check.
TEST_F(DesnCritInspectorTest, EachEditIsOneUndoStepThatMarksTheProjectChanged)
{
    enum Kind { text, drop, check };
    struct Case
    {
        int row;
        Kind kind;
        const char* input; // text; or the entry / check state as a number
        std::function<bool()> written;
    };
    // Fetches the criteria anew on each call; a copy taken once would still hold the old values
    // after Apply.
    auto criteria = [] { return theProject.designCriteria(); };
    // A drop entry is stored one lower, so entry 3 gives 2 and entry 4 gives 3. The elevation and
    // the roof height are typed in feet and stored in inches: 10 becomes 120 and 30 becomes 360.
    // An offset such as rowOverstrength + 1 picks the row of one direction, and the same offset is
    // the index into the stored values.
    const Case cases[] = {
        {DI::rowOccupancy, drop, "3", [&] { return criteria().occupancyCategory() == 2; }},
        {DI::rowStaticMethod, drop, "2", [&] { return criteria().staticAnalysisType() == saPDelta; }},
        {DI::rowModeShapes, text, "6",
         [] { return theProject.wantAutoModeShapes() && theProject.autoModeShapeCount() == 6; }},
        {DI::rowNeglectNonlinear, check, "1", [] { return theProject.neglectNonlinear(); }},
        {DI::rowEnvelopes, check, "1", [] { return theProject.calculateEnvelopes(); }},
        {DI::rowGroundElevation, text, "10", [&] { return criteria().getGroundElevation() == 120.0; }},
        {DI::rowRoofHeight, text, "30", [&] { return criteria().getWindRoofHeight() == 360.0; }},
        {DI::rowWindSpeed, text, "140", [&] { return criteria().getWindSpeed() == 140.0; }},
        {DI::rowGustFactor, text, "0.9", [&] { return criteria().getWindGustFactor() == 0.9; }},
        {DI::rowSDS, text, "1.25", [&] { return criteria().getSDS() == 1.25; }},
        {DI::rowSeismicCategory, drop, "4", [&] { return criteria().seismicCategory() == 3; }},
        {DI::rowOverstrength + 1, text, "3", [&] { return criteria().getOmega0(1) == 3.0; }},
        {DI::rowRedundancy + 2, text, "1.3", [&] { return criteria().seismicRho(2) == 1.3; }},
        {DI::rowTitle, text, "Warehouse B", [] { return theProject.title() == "Warehouse B"; }},
        {DI::rowBilling, text, "J-1042", [] { return theProject.billing() == "J-1042"; }},
        {DI::rowNodeTolerance, text, "0.5", [&] { return criteria().nodeTolerance() == 0.5; }},
        {DI::rowNodeTolerance, text, "0.001", [&] { return criteria().nodeTolerance() == 0.001; }},
        {DI::rowBeamTop, check, "1", [] { return theProject.beamTopAtNodes(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " input " << c.input);
        theController.closeProject();
        theController.openNewProject();
        // The case for rowRedundancy + 2 needs a space frame, as a plane frame hides that row.
        theController.modify(esSpaceFrame);
        theController.clearUndoList();
        // Compared again after the undo, which also catches a change to a setting that the case's
        // own check does not read.
        const CProjectSettingsChange::Settings before = CProjectSettingsChange::capture();
        std::unique_ptr<CInspector> i = made();
        const QString input = QString::fromLatin1(c.input);
        bool taken = false;
        if (c.kind == text)
            taken = bvtest::typeInto(*i, c.row, input);
        else if (c.kind == drop)
            taken = i->SelectDropItem(c.row, input.toInt());
        else
            taken = i->SetCheck(c.row, input.toInt());
        ASSERT_TRUE(taken);
        EXPECT_FALSE(c.written()) << "written before the apply";
        // An edit held in the inspector must not mark the project as changed; only Apply does.
        EXPECT_TRUE(theController.isProjectSaved());
        ASSERT_TRUE(i->Apply());
        EXPECT_TRUE(c.written());
        EXPECT_FALSE(theController.isProjectSaved());
        EXPECT_EQ(theController.undoMenu(), "Design Criteria");
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_FALSE(c.written());
        EXPECT_TRUE(CProjectSettingsChange::capture() == before);
        EXPECT_FALSE(theController.undoLastChange()) << "one step only";
    }
}

TEST_F(DesnCritInspectorTest, BadInputChangesNothing)
{
    struct Case
    {
        int row;
        const char* input;
    };
    // Besides text that is no number, these are values out of range: 0.5 and 9 lie on either side
    // of the overstrength of 3 accepted in the test above, and 0 and 40 on either side of the
    // accepted node tolerances.
    const Case cases[] = {
        {DI::rowSDS, "11"},          {DI::rowSDS, "abc"},        {DI::rowOverstrength, "0.5"},
        {DI::rowOverstrength, "9"},  {DI::rowRedundancy, "2.5"}, {DI::rowNodeTolerance, "40"},
        {DI::rowNodeTolerance, "0"}, {DI::rowWindSpeed, "fast"}, {DI::rowModeShapes, "-2"},
    };
    // Taken once for all cases, so a setting changed by one of them also fails those after it.
    const CProjectSettingsChange::Settings before = CProjectSettingsChange::capture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " input " << c.input);
        std::unique_ptr<CInspector> i = made();
        QString error;
        EXPECT_FALSE(i->SetText(c.row, QString::fromLatin1(c.input), error));
        EXPECT_FALSE(error.isEmpty());
        // A refused text must not stay pending, or Apply would find something to write.
        EXPECT_FALSE(i->Apply());
        EXPECT_TRUE(CProjectSettingsChange::capture() == before);
        EXPECT_LE(theProject.designCriteria().nodeTolerance(), 36.0);
    }
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_FALSE(theController.undoLastChange());
}

TEST_F(DesnCritInspectorTest, RowsShownFollowTheModelAndTheSections)
{
    std::unique_ptr<CInspector> i = made();
    EXPECT_EQ(i->Count(), 1);
    // With false, hidden rows are counted too: the total is the full rowCount although the mesh
    // row is not shown.
    EXPECT_EQ(i->RowCount(false), DI::rowCount);
    // No areas: no mesh rows; type 5 irregularity only for seismic category C.
    EXPECT_FALSE(i->IsRowShown(DI::rowAutoMesh));
    EXPECT_FALSE(i->IsRowShown(DI::rowTypeFive));
    ASSERT_TRUE(i->SelectDropItem(DI::rowSeismicCategory, 3));
    // The row appears as soon as the category is picked, with no Apply in between.
    EXPECT_TRUE(i->IsRowShown(DI::rowTypeFive));
    // Collapsing "Analysis" hides its rows.
    EXPECT_FALSE(i->SetCheck(DI::rowAnalysis, 1));
    // Relies on the rows of the section being numbered without gaps from rowStaticMethod to
    // rowEnvelopes.
    for (int row = DI::rowStaticMethod; row <= DI::rowEnvelopes; ++row)
        EXPECT_FALSE(i->IsRowShown(row)) << row;
    EXPECT_TRUE(i->IsRowShown(DI::rowTitle));
    // A plane frame's nodes move in X and Y only, and it has two vertical axes.
    ASSERT_TRUE(theController.modify(esPlaneFrame));
    // Made again, as the old inspector was built for the space frame.
    i = made();
    EXPECT_TRUE(i->IsRowShown(DI::rowOverstrength));
    EXPECT_FALSE(i->IsRowShown(DI::rowOverstrength + 2));
    EXPECT_FALSE(i->IsRowShown(DI::rowRedundancy + 2));
    EXPECT_EQ(dropItems(*i, DI::rowVertical), (QStringList{"X", "Y"}));
}

TEST_F(DesnCritInspectorTest, ProjectNotesRowRunsTheNotesDialogAndLaterEditsKeepTheNotes)
{
    // The two dialogs are scripted in the order of the two presses below: the first is confirmed,
    // the second cancelled.
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Project Notes"), [](QDialog& d) {
        auto* edit = qobject_cast<QPlainTextEdit*>(CDlgItems::find(&d, TProjectDialog::IDC_NOTES));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->toPlainText().isEmpty());
        edit->setPlainText(QStringLiteral("Hall roof\nloads from the survey"));
        CDlgItems::click(&d, IDOK);
    });
    dialogs.expect(QStringLiteral("Project Notes"), [](QDialog& d) {
        // The text is emptied before the cancel, so notes that survive show that a cancelled
        // dialog writes nothing.
        qobject_cast<QPlainTextEdit*>(CDlgItems::find(&d, TProjectDialog::IDC_NOTES))->clear();
        CDlgItems::click(&d, IDCANCEL);
    });
    std::unique_ptr<CInspector> i = made();
    ASSERT_TRUE(i->IsRowShown(DI::rowNotes));
    EXPECT_EQ(i->CellType(DI::rowNotes), ctEllipsis);
    EXPECT_EQ(i->RowValue(DI::rowNotes), "Edit/Add-->");
    EXPECT_EQ(i->EllipsisPressed(DI::rowNotes), IDOK);
    EXPECT_EQ(theProject.annotation(), "Hall roof\nloads from the survey");
    // The grid applies after the press: the notes are one step already, nothing more is recorded.
    EXPECT_FALSE(i->Apply());
    EXPECT_EQ(theController.undoMenu(), "Project Notes");
    EXPECT_EQ(i->EllipsisPressed(DI::rowNotes), IDCANCEL);
    // A later edit of the same inspector does not put the old notes back.
    ASSERT_TRUE(bvtest::typeInto(*i, DI::rowTitle, QStringLiteral("Hall")));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theProject.annotation(), "Hall roof\nloads from the survey");
    // The first undo takes back the title and the second the notes, which are separate steps.
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(theProject.annotation().isEmpty());
}

TEST_F(DesnCritInspectorTest, ServiceResultsExportedTakeEveryServiceCaseIntoTheAnalysis)
{
    theController.setDesignSoftware(true, false, false);
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theController.add(dead));
    ASSERT_TRUE(theController.add(live));
    // Starts from type 1, which is entry 2, so that picking entry 1 in the second pass is a real
    // change.
    CDesignCriteria criteria = theProject.designCriteria();
    criteria.setExportResultsType(1);
    theProject.designCriteria(criteria);
    // Set directly on the case, and the undo list is cleared after it, so the steps recorded from
    // here on are the inspector's own.
    live->ignoreFlag(true);
    theController.clearUndoList();

    struct Case
    {
        int entry; // of "Export Results Type"
        bool liveIgnored;
    };
    // Factored results exported: the cases stay as they are; service results: none is left out.
    for (const Case& c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.entry);
        std::unique_ptr<CInspector> i = made();
        // Passing 1 collapses a section, so 0 opens this one and brings its export row into view.
        i->SetCheck(DI::rowDesignChecks, 0);
        ASSERT_TRUE(i->IsRowShown(DI::rowExportResults));
        if (c.entry == 2) {
            // The current entry changes nothing; another row's edit leaves the flags alone.
            ASSERT_TRUE(i->SetCheck(DI::rowMetricRebar, 1));
        } else {
            ASSERT_TRUE(i->SelectDropItem(DI::rowExportResults, c.entry));
        }
        ASSERT_TRUE(i->Apply());
        EXPECT_EQ(live->ignoreFlag(), c.liveIgnored);
        EXPECT_FALSE(dead->ignoreFlag());
    }
    EXPECT_EQ(theProject.designCriteria().exportResultsType(), 0);
    // The criteria and the case are one step.
    EXPECT_EQ(theController.undoMenu(), "Design Criteria");
    // One undo restores both the flag and the export type. The rebar edit of the first pass is an
    // earlier step and is not touched.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(live->ignoreFlag());
    EXPECT_EQ(theProject.designCriteria().exportResultsType(), 1);
    // The controller outlives the test, so the design software is switched off again for the tests
    // that follow.
    theController.setDesignSoftware(false, false, false);
}

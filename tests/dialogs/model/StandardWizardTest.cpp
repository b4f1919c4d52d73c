// The "Generate Standard Shapes" wizard driven as the user drives it: the entry's answers by shape
// number, the routes through the pages, what each Finish makes (one undo step) and what each page
// refuses (the page stays, the model unchanged).
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/DataFolder.h"
#include "QMTData/Element.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "dialogs/entry/GenerateWizard.h"
#include "dialogs/model/StandardMeshPages.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "dialogs/model/StandardWizardState.h"
#include "toolkit/PropertySheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// The start of the message for a shape number that cannot be used; the test compares with
// startsWith because the shown text may go on.
const QString kCorrupt =
    QStringLiteral("Unable to generate the standard shape.  The parametric shape data file could be corrupt.");
const QString kPoorlyShaped =
    QStringLiteral("The defined mesh has a negative area or is poorly shaped.  Please redefine the corners.");
// Shown after the wizard has finished when the controller refuses a call. The result is still
// Finish, and the step stays closed and undoable.
const QString kRefused = QStringLiteral(
    "The structure could not be generated completely.  What was generated stays in the model and can be undone in "
    "one step.");

// Shape 1: a line of N members over the sum of nine lengths A .. I. Shape 2: one square plate of
// side L (a tank). Shape 3: a shape whose gradation line is missing.
const char* const kShapes = "~Version 3\n"
                            "[Nine] {PT PF ST SF FRAME}\nnine.bmp\n\nABCDEFGHI;\nN;\n\n\n"
                            "Part A\nPart B\nPart C\nPart D\nPart E\nPart F\nPart G\nPart H\nPart I\nPanels\n"
                            "A =1000 =1\nB =1000 =1\nC =1000 =1\nD =1000 =1\nE =1000 =1\nF =1000 =1\nG =1000 =1\n"
                            "H =1000 =1\nI =1000 =1\nN =20 =1\n"
                            "PRIM\n1\nBEM N (#-1)*(A+B+C+D+E+F+G+H+I)/N 0 0 #*(A+B+C+D+E+F+G+H+I)/N 0 0 M FIX\n"
                            "[Tank] {PT PF ST SF TANKS}\ntank.bmp\n\nL;\n;\n\n\nSide\nL =1000 =1\n"
                            "PRIM\n1\nPLN 0 0 0 L 0 0 L L 0 0 L 0 1 1 T\n"
                            "[Broken] {PF SF FRAME}\nbroken.bmp\n\nL;\n";

// The cast is unchecked, so this may be used just with the wizard's own sheet, not with an
// arbitrary dialog.
CPropertySheet& sheetOf(QDialog& d)
{
    return static_cast<CPropertySheet&>(d);
}

// The active page, where the step's controls are looked up (pages share control ids).
QWidget* page(QDialog& d)
{
    return sheetOf(d).GetActivePage();
}

// The template id identifies the active page. Comparing it after a button press tells whether the
// page moved on or refused.
UINT active(QDialog& d)
{
    return sheetOf(d).GetActivePage()->templateId();
}

// Enters text into the active page. A missing or disabled edit is recorded as a failure, but the
// step goes on.
void type(QDialog& d, int id, const QString& text)
{
    EXPECT_TRUE(CDlgItems::type(page(d), id, text)) << "no enabled edit " << id;
}

// Takes inches and types them as text in the current unit style, so the same call works under
// feet, inches and metres.
void length(QDialog& d, int id, double inches)
{
    type(d, id, Units::show(unLength, inches, true));
}

// Presses a button of the active page; the sheet's own Back, Next, Finish and Cancel go through
// press.
void click(QDialog& d, int id)
{
    EXPECT_TRUE(CDlgItems::click(page(d), id)) << "no enabled button " << id;
}

void press(QDialog& d, int button)
{
    EXPECT_TRUE(CDlgItems::click(&d, button)) << "no enabled sheet button " << button;
}

// Reads an edit's value in internal units, inches for a length, or the plain number for a count.
// The id must belong to a units edit of the active page, since neither the lookup nor the cast is
// checked.
double value(QDialog& d, int id)
{
    return static_cast<CUnitsEditCtrl*>(CDlgItems::find(page(d), id))->GetValue();
}

// The plate step: its sheet accepted as it stands.
ScriptedDialogs::Step acceptPlate()
{
    // Queued with then() after the wizard's own step, because the plate sheet opens once a
    // built-in mesh has been finished.
    return [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Define Meshed Plate Properties"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    };
}

// Gives each test the three shapes above, an empty space frame project and forgotten page inputs.
// The generator, the controller, the page state and the mesh memory are global, so both ends of a
// test have to reset them. The unit style is not covered here; tests that change it put it back
// themselves.
class StandardWizardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("WizardPages.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kShapes);
        f.close();
        // Wizard numbers 0 to 2 are the built-in meshes, so the file's shapes 1, 2 and 3 are run
        // as 3, 4 and 5.
        ASSERT_TRUE(theStandardGenerator.ReadData(path));
        theController.openNewProject();
        // A space frame leaves Z open on the origin page; tests that need a plane frame change the
        // type afterwards.
        theController.modify(esSpaceFrame);
        TGenerateStandardPage::resetState();
        ResetStandardMeshMemory();
    }
    void TearDown() override
    {
        theController.closeProject();
        // Read without the test's path, so the three test shapes do not stay for the next test.
        theStandardGenerator.ReadData();
        TGenerateStandardPage::resetState();
        ResetStandardMeshMemory();
    }
    static CNode* node(double x, double y, double z) { return theController.generateNode(x, y, z); }
    // The selection has to be set before the wizard starts, since the pages preset their origin,
    // corners and axes from it.
    static void selectOnly(std::initializer_list<CNode*> nodes)
    {
        theModel.unSelectEverything();
        for (CNode* n : nodes)
            n->select();
    }
    static int members() { return theModel.elements(eeMember, EScope::All).size(); }
    static int plates() { return theModel.elements(eePlanar, EScope::All).size(); }
};

} // namespace

TEST_F(StandardWizardTest, TheEntryAnswersByShapeNumber)
{
    // One run of the wizard by shape number. A run that opens no page returns -1; of those, 10000
    // stays silent and the others report the corrupt data file.
    struct Row
    {
        int shape;
        bool message; // the corrupt-data message
        int result;
        UINT firstPage; // 0: no wizard
        const char* title;
        bool fileShape;
    };
    const Row rows[] = {
        {0, false, IDCANCEL, TGenerateQuadrilateralPage::IDD, "Generate Standard Shapes", false},
        {1, false, IDCANCEL, TGenerateOriginPage::IDD, "Rotation Origin", false},
        {2, false, IDCANCEL, TGenerateOriginPage::IDD, "Rotation Origin", false},
        {3, false, IDCANCEL, TGenerateOriginPage::IDD, "Mesh Origin", true},
        {10000, false, -1, 0, "", false},
        {-1, true, -1, 0, "", false},
        {5, true, -1, 0, "", false},  // the broken shape
        {99, true, -1, 0, "", false}, // beyond the file
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        // Fresh scripts for each row, so that an answer left over from one shape number cannot
        // serve the next.
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        if (row.message)
            boxes.answer(IDOK);
        UINT first = 0;
        bool runningInside = false;
        if (row.firstPage)
            dialogs.expect(QString::fromLatin1(row.title), [&](QDialog& d) {
                first = active(d);
                // Both flags hold just while the wizard runs, so they are caught inside the step
                // and compared after it has returned.
                runningInside = TGenerateStandardPage::state().running && Units::isLeadingNegativeFixSuppressed();
                press(d, IDCANCEL);
            });
        EXPECT_EQ(RunGenerateWizard(row.shape), row.result);
        EXPECT_EQ(first, row.firstPage);
        if (row.message)
            EXPECT_TRUE(boxes.texts().value(0).startsWith(kCorrupt)) << boxes.texts().value(0).toStdString();
        if (row.firstPage) {
            EXPECT_TRUE(runningInside);
            EXPECT_EQ(TGenerateStandardPage::state().fileShape, row.fileShape);
            // The disk and the cylinder share their pages, and this flag tells them apart: false
            // for 1, true for 2. It is not compared for the quadrilateral or for file shapes.
            if (!row.fileShape && row.shape > 0)
                EXPECT_EQ(TGenerateStandardPage::state().cylinder, row.shape == 2);
        }
        EXPECT_FALSE(TGenerateStandardPage::state().running) << "cleared however the wizard ends";
        EXPECT_FALSE(Units::isLeadingNegativeFixSuppressed());
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 0) << "nothing is made";
    }
}

TEST_F(StandardWizardTest, AFileShapeShowsNineFieldsAndGeneratesAtTheSelectedNode)
{
    // Away from zero in all three directions, so that geometry generated at the model's origin
    // would be noticed.
    CNode* at = node(120, 24, 36);
    selectOnly({at});
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
        EXPECT_EQ(active(d), UINT(TGenerateOriginPage::IDD));
        EXPECT_TRUE(CDlgItems::checkState(page(d), TGenerateOriginPage::IDC_NODE_RADIO)) << "the node is preset";
        EXPECT_DOUBLE_EQ(value(d, TGenerateOriginPage::IDC_X), 120);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateGeneralParameterPage::IDD));
        // Nine letters, nine fields: the ninth is shown with its description and counts.
        for (int k = 0; k < 9; ++k) {
            // The first eight edits have even ids from 408, each with its label one above: k = 0
            // gives 408 and 409, k = 7 gives 422 and 423. The ninth edit lies outside that row and
            // has its own id.
            const int edit = k < 8 ? 408 + 2 * k : TGenerateGeneralParameterPage::IDC_NINTH_EDIT;
            const int label = k < 8 ? 409 + 2 * k : edit + 1;
            EXPECT_TRUE(CDlgItems::isShown(page(d), edit)) << k;
            EXPECT_EQ(CDlgItems::text(page(d), label), QStringLiteral("Part %1").arg(QChar('A' + k)));
            // The ninth length differs from the other eight, so leaving it out or mixing it up
            // moves the far end of the line.
            length(d, edit, k == 8 ? 36 : 12);
        }
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateGeneralGradationPage::IDD));
        EXPECT_TRUE(CDlgItems::isShown(page(d), 379));
        EXPECT_FALSE(CDlgItems::isShown(page(d), 381)) << "one gradation";
        // This is N of the shape, the number of members that the line is divided into.
        type(d, 379, QStringLiteral("4"));
        press(d, ID_WIZFINISH);
    });
    // Number 3 is the first shape of the file.
    EXPECT_EQ(RunGenerateWizard(3), ID_WIZFINISH);
    ASSERT_EQ(members(), 4);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Standard"));
    // 8 x 12 + 36 = 132 in from the node along X, in four members.
    EXPECT_NE(theModel.nodeAt(120, 24, 36, 1e-6), nullptr);
    EXPECT_NE(theModel.nodeAt(252, 24, 36, 1e-6), nullptr) << "the ninth value counts";
    theController.undoLastChange();
    EXPECT_EQ(members(), 0) << "one undo step";
}

TEST_F(StandardWizardTest, ValuesOutOfRangeAndUnknownNodesKeepThePage)
{
    // The selected node makes the origin page start in node mode, where an unknown name can be
    // typed.
    node(0, 0, 0)->select();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The three messages are expected in the order in which the pages refuse: origin, parameters,
    // gradations.
    boxes.expect(QStringLiteral("Node name is not recognized, please select a node from the list."), IDOK);
    boxes.expect(QStringLiteral("Parameter Part A is out of range."), IDOK);
    boxes.expect(QStringLiteral("Gradation Panels is out of range."), IDOK);
    dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
        type(d, TGenerateOriginPage::IDC_NODE_LIST, QStringLiteral("NoSuchNode"));
        press(d, ID_WIZNEXT);
        EXPECT_EQ(active(d), UINT(TGenerateOriginPage::IDD));
        // In point mode the node name no longer matters, so the same page now lets the user go on.
        click(d, TGenerateOriginPage::IDC_POINT_RADIO);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateGeneralParameterPage::IDD));
        for (int k = 0; k < 9; ++k)
            length(d, k < 8 ? 408 + 2 * k : 444, 12);
        // The shape file gives 1000 as the limit of A; 1200 exceeds it, while the other eight
        // lengths are within theirs.
        length(d, 408, 1200); // A beyond 1000
        press(d, ID_WIZNEXT);
        EXPECT_EQ(active(d), UINT(TGenerateGeneralParameterPage::IDD));
        // Correcting the one bad value is enough; the other eight fields were kept when the page
        // refused.
        length(d, 408, 12);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateGeneralGradationPage::IDD));
        // One above the 20 that the shape file allows for N, so Finish is refused and the sheet
        // stays open.
        type(d, 379, QStringLiteral("21"));
        press(d, ID_WIZFINISH);
        EXPECT_EQ(active(d), UINT(TGenerateGeneralGradationPage::IDD));
        press(d, IDCANCEL);
    });
    EXPECT_EQ(RunGenerateWizard(3), IDCANCEL);
    EXPECT_EQ(members(), 0);
    // The one node is the one made before the wizard; the refused attempts added none.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
}

TEST_F(StandardWizardTest, TankPlatesAreConcreteButTheKeptPlateStaysTheUsers)
{
    // Stands for a plate the user defined in an earlier run: half an inch thick and not concrete.
    // The flag marks the template as set.
    TGenerateStandardPage::state().plateTemplate.thickness(0.5);
    TGenerateStandardPage::state().plateTemplateSet = true;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
        press(d, ID_WIZNEXT);
        // The side of the square, the tank's one parameter. Its gradation line is empty, so no
        // count is entered before Finish.
        length(d, 408, 100);
        press(d, ID_WIZNEXT);
        press(d, ID_WIZFINISH);
    });
    // Number 4 is the file's second shape, whose plate line ends in T. No plate sheet is scripted,
    // as the tank takes its thickness and material from the shape rather than from the user.
    EXPECT_EQ(RunGenerateWizard(4), ID_WIZFINISH);
    ASSERT_EQ(plates(), 1);
    // Plates are looked up from 1, so this is the one just generated.
    const auto* plate = static_cast<const CPlanar*>(theModel.element(eePlanar, 1, EScope::All));
    EXPECT_DOUBLE_EQ(plate->thickness(), 12.0);
    EXPECT_TRUE(plate->material().isConcrete());
    EXPECT_DOUBLE_EQ(TGenerateStandardPage::state().plateTemplate.thickness(), 0.5)
        << "the kept template is not overwritten";
    EXPECT_FALSE(TGenerateStandardPage::state().plateTemplate.material().isConcrete());
}

TEST_F(StandardWizardTest, ADiskInAPlaneFrameStartsAlongXOrY)
{
    // A plane frame has no Z to enter, so the disk's rotation axis is fixed and its page is
    // skipped.
    theController.modify(esPlaneFrame);
    // Notes the controller calls and the mesh arguments, so the test can check what the wizard
    // asks for.
    bvtest::RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Outer radius must be larger than inner radius."), IDOK);
    dialogs.expect(QStringLiteral("Rotation Origin"), [&](QDialog& d) {
        // The origin's Z must be locked, otherwise the disk could leave the plane of the frame.
        EXPECT_FALSE(CDlgItems::isEnabled(page(d), TGenerateOriginPage::IDC_Z));
        length(d, TGenerateOriginPage::IDC_X, 12);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateStartAxisPage::IDD)) << "no rotation axis page without Z";
        auto* list = static_cast<QComboBox*>(CDlgItems::find(page(d), TGenerateAxisPage::IDC_LIST));
        // The choices are X, Y and a typed direction. Z is left out because it is the rotation
        // axis, and a start direction along it would define no angle.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), QStringLiteral("X-Axis"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("Y-Axis"));
        EXPECT_EQ(list->itemText(2), QStringLiteral("User Defined"));
        CDlgItems::choose(page(d), TGenerateAxisPage::IDC_LIST, 0);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateDiskPage::IDD));
        // Equal radii leave a ring of no width. They are entered first so that Finish is refused,
        // and then the outer one is raised to 48.
        length(d, TGenerateDiskPage::IDC_SIZE1, 24);
        length(d, TGenerateDiskPage::IDC_SIZE2, 24);
        // M counts the rings across and N the parts around, so 2 x 8 gives the 16 elements
        // announced on the page.
        type(d, TGenerateMeshCountPage::IDC_M, QStringLiteral("2"));
        type(d, TGenerateMeshCountPage::IDC_N, QStringLiteral("8"));
        EXPECT_EQ(CDlgItems::text(page(d), TGenerateMeshCountPage::IDC_COUNT),
                  QStringLiteral("16 elements will be generated."));
        press(d, ID_WIZFINISH);
        EXPECT_EQ(active(d), UINT(TGenerateDiskPage::IDD)) << "equal radii are refused";
        length(d, TGenerateDiskPage::IDC_SIZE2, 48);
        press(d, ID_WIZFINISH);
    });
    dialogs.then(acceptPlate());
    EXPECT_EQ(RunGenerateWizard(1), ID_WIZFINISH);
    // One group is opened around one mesh call and then closed, which makes the disk a single undo
    // step.
    ASSERT_EQ(controller.calls().size(), 3u);
    EXPECT_EQ(controller.calls()[0], "startGroupChange:Generate Disk Mesh");
    EXPECT_EQ(controller.calls()[1], "umMakeDisk");
    // The first point is the centre; the other two are directions of length 1, the rotation axis
    // and the start. That is why the centre carries the 12 inches typed above and the others just
    // 1.
    const auto disk = controller.meshAt(1);
    EXPECT_DOUBLE_EQ(disk.points[0].x(), 12);
    EXPECT_DOUBLE_EQ(disk.points[1].z(), 1) << "the axis is Z";
    EXPECT_DOUBLE_EQ(disk.points[2].x(), 1) << "starting along X";
    // The parts arrive in the opposite order to the page: N comes first, then M.
    EXPECT_EQ(disk.parts1, 8) << "around";
    EXPECT_EQ(disk.parts2, 2) << "across";
    EXPECT_DOUBLE_EQ(disk.angle, 2 * M_PI);
}

// The lengths the mesh pages propose before the user gave any are one or two feet, or metres, in
// the user's length unit (never one internal unit, which reads 0.083 ft). A table over unit styles.
TEST_F(StandardWizardTest, MeshPagesProposeLengthsInFeetOrMetres)
{
    struct Case
    {
        int style;
        double one; // the length proposed for "1", in inches
    };
    // Styles 0 and 1 propose one foot, 12 inches. Styles 4 and 5 propose one metre, 1 / 0.0254 or
    // about 39.37 inches.
    const Case cases[] = {{0, 12.0}, {1, 12.0}, {4, 1.0 / 0.0254}, {5, 1.0 / 0.0254}};
    // The style is global and the fixture does not restore it, so it is kept here and set back
    // after the table.
    const int style = Units::currentStyle();
    theController.modify(esPlaneFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(Units::setStyle(c.style, false));
        // Forgets the lengths of the previous style; without this the pages could offer those
        // again instead of a fresh proposal.
        ResetStandardMeshMemory();
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Generate Standard Shapes"), [&](QDialog& d) {
            press(d, ID_WIZNEXT);
            ASSERT_EQ(active(d), UINT(TGenerateQuadrilateralRectPage::IDD));
            // GetValue answers in inches whatever the style, so one expected number serves for
            // both the edit's text in feet and in metres.
            EXPECT_NEAR(value(d, TGenerateQuadrilateralRectPage::IDC_L), c.one, 1e-9);
            EXPECT_NEAR(value(d, TGenerateQuadrilateralRectPage::IDC_W), c.one, 1e-9);
            press(d, IDCANCEL);
        });
        RunGenerateWizard(0);
        dialogs.expect(QStringLiteral("Rotation Origin"), [&](QDialog& d) {
            press(d, ID_WIZNEXT);
            // The first Next leaves the origin and the second the starting axis; the plane frame
            // skips the rotation axis between them.
            press(d, ID_WIZNEXT);
            ASSERT_EQ(active(d), UINT(TGenerateDiskPage::IDD));
            EXPECT_NEAR(value(d, TGenerateDiskPage::IDC_SIZE1), c.one, 1e-9);
            // The outer radius is proposed at twice the inner one, so the untouched page already
            // describes a ring that Finish accepts.
            EXPECT_NEAR(value(d, TGenerateDiskPage::IDC_SIZE2), 2 * c.one, 1e-9);
            press(d, IDCANCEL);
        });
        RunGenerateWizard(1);
    }
    Units::setStyle(style, false);
}

// A shipped frame proposes a building before the user gave any dimension: 20 ft bays and 12 ft
// storeys, or 6 m and 3.6 m, in the user's length unit, and a few bays and storeys (never 0 ft,
// which builds nothing). What the user then enters at a position is offered there next time. A
// table over unit styles; the screenshot shows the proposal in feet.
TEST_F(StandardWizardTest, AFrameProposesBaysAndStoreysInTheUsersUnits)
{
    // Replaces the fixture's three shapes with the shipped file for this test.
    ASSERT_TRUE(theStandardGenerator.ReadData(BVDataFilePath(QStringLiteral("GenerateStandard6.txt"))));
    int shape = 0;
    // The shape is found by its title, so the test does not depend on its place in the file. The
    // loop ends at the first match, and 0 means that there was none.
    for (int i = 1; i <= theStandardGenerator.umGetNumberOfMeshes() && shape == 0; ++i) {
        QString title;
        theStandardGenerator.umGetMeshTitle(i, title);
        if (title == QLatin1String("Space Frame Building"))
            shape = i;
    }
    ASSERT_GT(shape, 0);
    struct Case
    {
        int style;
        const char* bay; // also the depth along Z
        const char* storey;
    };
    // Styles 0 and 1 mean the same lengths, 20 ft being 240 in. Styles 4 and 5 propose round
    // metric ones: 6 m is about 236.2 in, not a converted 20 ft.
    const Case cases[] = {
        {0, "20 ft", "12 ft"}, {1, "240 in", "144 in"}, {4, "6 m", "3.6 m"}, {5, "6000 mm", "3600 mm"}};
    const int style = Units::currentStyle();
    // Parses the text on the page rather than asking the edit for its value, so the check covers
    // what the user reads.
    const auto shown = [](QDialog& d, int id) { return Units::parse(unLength, CDlgItems::text(page(d), id)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(Units::setStyle(c.style, false));
        // Forgets the 300 inches entered in the previous round, which would otherwise be offered
        // in place of the proposal.
        TGenerateStandardPage::resetState();
        const double bay = Units::parse(unLength, QString::fromLatin1(c.bay));
        const double storey = Units::parse(unLength, QString::fromLatin1(c.storey));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
            press(d, ID_WIZNEXT);
            ASSERT_EQ(active(d), UINT(TGenerateGeneralParameterPage::IDD));
            EXPECT_EQ(CDlgItems::text(page(d), 409), QStringLiteral("Bay width"));
            EXPECT_NEAR(shown(d, 408), bay, 1e-6);
            EXPECT_NEAR(shown(d, 410), storey, 1e-6);
            EXPECT_NEAR(shown(d, 412), bay, 1e-6) << "bay depth along Z";
            const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
            // The picture is taken for style 0, and just when the environment names a folder; an
            // ordinary run shows no window here.
            if (c.style == 0 && !dir.isEmpty()) {
                d.show();
                QApplication::processEvents();
                EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("standard-frame-proposals.png")));
            }
            // Differs from the proposal in each style, so the second run can tell a remembered
            // value from a proposed one.
            length(d, 408, 300); // the user's own bay: 25 ft
            press(d, ID_WIZNEXT);
            ASSERT_EQ(active(d), UINT(TGenerateGeneralGradationPage::IDD));
            EXPECT_DOUBLE_EQ(value(d, 379), 3) << "bays";
            EXPECT_DOUBLE_EQ(value(d, 381), 4) << "storeys";
            EXPECT_DOUBLE_EQ(value(d, 383), 2) << "bays along Z";
            // The bay was taken over when Next left the page, so it is remembered even though this
            // run is cancelled.
            press(d, IDCANCEL);
        });
        // The index within the file becomes the wizard's number by adding 2, since file shapes
        // start at 3.
        EXPECT_EQ(RunGenerateWizard(shape + 2), IDCANCEL);
        // The second run, without a reset in between: the user's bay returns, and the storey,
        // which was not changed, still shows its proposal.
        dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
            press(d, ID_WIZNEXT);
            EXPECT_NEAR(shown(d, 408), 300.0, 1e-6) << "the user's bay stands";
            EXPECT_NEAR(shown(d, 410), storey, 1e-6);
            press(d, IDCANCEL);
        });
        EXPECT_EQ(RunGenerateWizard(shape + 2), IDCANCEL);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    }
    Units::setStyle(style, false);
}

TEST_F(StandardWizardTest, ARectangleInTheZXPlane)
{
    bvtest::RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Generate Standard Shapes"), [&](QDialog& d) {
        // With no nodes selected the first page starts on the rectangle.
        EXPECT_TRUE(CDlgItems::checkState(page(d), TGenerateQuadrilateralPage::IDC_RECTANGULAR));
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateQuadrilateralRectPage::IDD));
        click(d, TGenerateQuadrilateralRectPage::IDC_ZX);
        // Length and width differ so that exchanged directions show in the corners.
        length(d, TGenerateQuadrilateralRectPage::IDC_L, 24);
        length(d, TGenerateQuadrilateralRectPage::IDC_W, 12);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateQuadrilateralNMPage::IDD));
        // Going back and forward again must keep the chosen plane and both sizes, because the
        // corners below are checked after that detour.
        press(d, ID_WIZBACK);
        EXPECT_EQ(active(d), UINT(TGenerateQuadrilateralRectPage::IDD)) << "Back returns to the rectangle";
        press(d, ID_WIZNEXT);
        press(d, ID_WIZFINISH);
    });
    dialogs.then(acceptPlate());
    EXPECT_EQ(RunGenerateWizard(0), ID_WIZFINISH);
    const auto mesh = controller.meshAt(1);
    ASSERT_EQ(mesh.points.size(), 4u);
    // In the ZX plane the length runs along Z and the width along X. The corners go from the
    // origin to 24 along Z, then 12 along X and back, with Y at 0 throughout.
    const double expected[4][3] = {{0, 0, 0}, {0, 0, 24}, {12, 0, 24}, {12, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(mesh.points[std::size_t(k)].x(), expected[k][0]) << k;
        EXPECT_DOUBLE_EQ(mesh.points[std::size_t(k)].y(), expected[k][1]) << k;
        EXPECT_DOUBLE_EQ(mesh.points[std::size_t(k)].z(), expected[k][2]) << k;
    }
}

TEST_F(StandardWizardTest, FourCrossedNodesAreReorderedAndBadCornersRefused)
{
    // Model order 1 2 3 4 and the order 1 3 2 4 make bow ties; 1 2 4 3 goes around the square.
    CNode* a = node(0, 0, 0);
    CNode* b = node(0, 10, 0);
    CNode* c = node(10, 0, 0);
    CNode* e = node(10, 10, 0);
    selectOnly({a, b, c, e});
    {
        // This controller lives for the first half alone, so its refusal does not reach the second
        // wizard below.
        bvtest::RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Generate Standard Shapes"), [&](QDialog& d) {
            // Four selected nodes preset the quadrilateral, as no selection presets the rectangle.
            EXPECT_TRUE(CDlgItems::checkState(page(d), TGenerateQuadrilateralPage::IDC_QUADRILATERAL));
            press(d, ID_WIZNEXT);
            ASSERT_EQ(active(d), UINT(TGenerateQuadrilateralNodePage::IDD));
            auto& nodes = static_cast<TGenerateQuadrilateralNodePage&>(*sheetOf(d).GetActivePage());
            // Around the square: (0,0), (0,10), (10,10), (10,0). The last two selected nodes have
            // changed places, so no two edges cross.
            const std::uint32_t expected[4] = {a->id(), b->id(), e->id(), c->id()};
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(nodes.corner(k).bound) << k;
                EXPECT_EQ(nodes.corner(k).node, expected[k]) << k;
            }
            press(d, ID_WIZNEXT);
            type(d, TGenerateMeshCountPage::IDC_M, QStringLiteral("0"));
            EXPECT_EQ(CDlgItems::text(page(d), TGenerateMeshCountPage::IDC_COUNT),
                      QStringLiteral("Please enter positive mesh sizes."));
            {
                // The message is scripted in its own block, so it belongs to this one press of
                // Finish and not to the refusal expected later.
                ScriptedMessageBoxes boxes;
                boxes.expect(QStringLiteral("Please enter positive mesh sizes."), IDOK);
                press(d, ID_WIZFINISH);
                EXPECT_EQ(active(d), UINT(TGenerateQuadrilateralNMPage::IDD)) << "counts below 1 are refused";
            }
            type(d, TGenerateMeshCountPage::IDC_M, QStringLiteral("2"));
            press(d, ID_WIZFINISH);
        });
        dialogs.then(acceptPlate());
        // Set before the wizard runs but met after the plate sheet: the pages accept the mesh, and
        // then the controller turns it down.
        controller.refuse("umMakePlane");
        ScriptedMessageBoxes boxes;
        boxes.expect(kRefused, IDOK);
        // The wizard itself was finished, so the answer is Finish although the mesh was refused;
        // the message box carries the bad news.
        EXPECT_EQ(RunGenerateWizard(0), ID_WIZFINISH);
        EXPECT_EQ(controller.calls().back(), "endGroupChange") << "the step is closed";
    }
    // Corners typed as points into a dart: the Mesh page refuses them.
    theModel.unSelectEverything();
    bvtest::RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect(kPoorlyShaped, IDOK);
    dialogs.expect(QStringLiteral("Generate Standard Shapes"), [&](QDialog& d) {
        click(d, TGenerateQuadrilateralPage::IDC_QUADRILATERAL);
        press(d, ID_WIZNEXT);
        // The fourth corner lies inside the triangle of the other three: on its slanted side Y is
        // 24 at X = 24, and this corner has 12. The outline bends inward there, although its whole
        // area is still positive, so a test of the total area alone would miss it.
        const double corners[4][2] = {{0, 0}, {48, 0}, {48, 48}, {24, 12}};
        for (int k = 0; k < 4; ++k) {
            // The coordinate fields are shared by the four corners, so the corner has to be chosen
            // before its point is typed.
            EXPECT_TRUE(CDlgItems::choose(page(d), TGenerateQuadrilateralNodePage::IDC_CORNER, k));
            click(d, TGenerateQuadrilateralNodePage::IDC_POINT_RADIO);
            length(d, TGenerateQuadrilateralNodePage::IDC_X, corners[k][0]);
            length(d, TGenerateQuadrilateralNodePage::IDC_Y, corners[k][1]);
            length(d, TGenerateQuadrilateralNodePage::IDC_Z, 0);
        }
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateQuadrilateralNMPage::IDD));
        press(d, ID_WIZFINISH);
        // The refusal comes before the plate sheet, so none is scripted; the page stays and the
        // user can still cancel.
        EXPECT_EQ(active(d), UINT(TGenerateQuadrilateralNMPage::IDD));
        press(d, IDCANCEL);
    });
    EXPECT_EQ(RunGenerateWizard(0), IDCANCEL);
    EXPECT_TRUE(controller.calls().empty()) << "nothing reached the controller";
}

TEST_F(StandardWizardTest, ARefusedOrCancelledFileShapeKeepsWhatWasMadeAsOneStep)
{
    // Two ways in which generation stops halfway. Both must end with the group closed, or later
    // changes would fall into the same undo step.
    struct Row
    {
        const char* what;
        bool cancel; // the user cancels in the progress dialog, else the controller refuses
    };
    for (const Row row : {Row{"refused", false}, Row{"cancelled", true}}) {
        SCOPED_TRACE(row.what);
        bvtest::RecordingController controller;
        int members = 0;
        if (row.cancel)
            controller.onCall = [&](const std::string& call) {
                if (call == "generateMember" && ++members == 2)
                    CancelProgressDialog();
            };
        else
            controller.refuse("generateMember");
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        // A cancel is the user's own wish and brings no message; a refusal does.
        if (!row.cancel)
            boxes.expect(kRefused, IDOK);
        dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
            press(d, ID_WIZNEXT);
            for (int k = 0; k < 9; ++k)
                length(d, k < 8 ? 408 + 2 * k : 444, 12);
            press(d, ID_WIZNEXT);
            type(d, 379, QStringLiteral("4"));
            press(d, ID_WIZFINISH);
        });
        // Finish is the result in both rows, since stopping happens after the pages are done.
        EXPECT_EQ(RunGenerateWizard(3), ID_WIZFINISH);
        const auto& calls = controller.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "startGroupChange:Generate Standard");
        EXPECT_EQ(calls.back(), "endGroupChange") << "one closed step";
        // Neither row reaches the four members asked for: the refused one stops at its first call,
        // the cancelled one after the second.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "generateMember"), row.cancel ? 2 : 1);
    }
}

TEST_F(StandardWizardTest, TwoSelectedNodesDefineTheAxes)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(0, 0, 24);
    // Both nodes lie on one line along Z, so the axes they define can be read from the sign of Z
    // alone.
    selectOnly({a, b});
    bvtest::RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Rotation Origin"), [&](QDialog& d) {
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateRotationAxisPage::IDD));
        EXPECT_TRUE(CDlgItems::checkState(page(d), TGenerateAxisPage::IDC_NODES_RADIO));
        // The rotation axis runs from the second node to the first.
        EXPECT_DOUBLE_EQ(value(d, TGenerateAxisPage::IDC_Z), -1);
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateStartAxisPage::IDD));
        // The starting axis from the first to the second: along the rotation axis, so X is
        // typed instead.
        EXPECT_TRUE(CDlgItems::checkState(page(d), TGenerateAxisPage::IDC_NODES_RADIO));
        // The opposite sign to the rotation axis, yet the same line. Such a start fixes no angle
        // around the axis, so the test switches to the list.
        EXPECT_DOUBLE_EQ(value(d, TGenerateAxisPage::IDC_Z), 1);
        auto* list = static_cast<QComboBox*>(CDlgItems::find(page(d), TGenerateAxisPage::IDC_LIST));
        EXPECT_EQ(list->itemText(0), QStringLiteral("X-Axis"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("Y-Axis"));
        EXPECT_EQ(list->itemText(2), QStringLiteral("User Defined")) << "Z runs along the rotation axis";
        // The list counts once its radio button is on, so this comes before the choice of X.
        click(d, TGenerateAxisPage::IDC_LIST_RADIO);
        EXPECT_TRUE(CDlgItems::choose(page(d), TGenerateAxisPage::IDC_LIST, 0));
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateCylinderPage::IDD));
        // The sizes and counts stay as proposed; this test is about the two axes.
        press(d, ID_WIZFINISH);
    });
    dialogs.then(acceptPlate());
    EXPECT_EQ(RunGenerateWizard(2), ID_WIZFINISH);
    const auto cylinder = controller.meshAt(1);
    ASSERT_EQ(cylinder.points.size(), 3u);
    // The rotation axis keeps the direction from the second node to the first, while the start
    // comes from the list rather than from the nodes.
    EXPECT_DOUBLE_EQ(cylinder.points[1].z(), -1);
    EXPECT_DOUBLE_EQ(cylinder.points[2].x(), 1);
    EXPECT_EQ(cylinder.parts1, 1) << "M and N as kept";
}

TEST_F(StandardWizardTest, WithOneNodeTheNodesCannotDefineAnAxis)
{
    // One node can give the origin, but a direction needs two.
    node(0, 0, 0)->select();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Rotation Origin"), [&](QDialog& d) {
        // In a space frame the rotation axis page follows the origin, unlike in the plane frame
        // above.
        press(d, ID_WIZNEXT);
        ASSERT_EQ(active(d), UINT(TGenerateRotationAxisPage::IDD));
        EXPECT_FALSE(CDlgItems::isEnabled(page(d), TGenerateAxisPage::IDC_NODES_RADIO));
        // Without nodes to take a direction from, the page begins with the first choice that works
        // on its own, so Next would be possible at once.
        EXPECT_DOUBLE_EQ(value(d, TGenerateAxisPage::IDC_Z), 1) << "Z-Axis at start";
        press(d, IDCANCEL);
    });
    EXPECT_EQ(RunGenerateWizard(1), IDCANCEL);
    // The count is that of the node made at the start; cancelling leaves it alone.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
}

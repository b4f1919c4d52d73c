// The design-mesh inspector: every row (label, cell, an edit and the copy flag its apply carries)
// on the recording controller; the rows of one and two bar layers and of the minimum ratios; two
// meshes; the refusals; the bars through the slab details dialog; and an apply through the
// program's controller that undo takes back.
#include "DesignInspectorSupport.h"

#include "QMTData/DesignMesh.h"
#include "QMTData/Material.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Planar.h"
#include "QMTData/gui/SlabDetailsDialog.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/design/ConcSlabInspector.h"
#include "toolkit/DlgItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using SI = CConcSlabInspector;
using P = CCoslParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

class ConcSlabInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // A mesh of one new 120 x 120 plate at height z of a concrete of strength fc (ksi).
    CDesignMesh* slab(const char* name, double z, double fc = 4.0, const std::function<void(P&)>& prepare = {})
    {
        auto* plate = new CPlanar(node(0, 0, z), node(120, 0, z), node(120, 120, z), node(0, 120, z));
        CMaterial concrete;
        concrete.type(emtConcrete);
        concrete.concreteStrength(fc);
        plate->material(concrete);
        // The thickness the model starts from; the synchronize test below expects 8 again wherever
        // no design thickness was taken over.
        plate->thickness(8.0);
        EXPECT_TRUE(theController.add(plate));
        auto* m = new CDesignMesh(name);
        m->addPlate(plate);
        if (prepare)
            prepare(*m->non_const_parameters());
        QString why;
        EXPECT_TRUE(theController.add(m, &why)) << why.toStdString();
        return m;
    }
    // Clears the selection of every mesh first, so the list given is the whole selection and an
    // empty list leaves nothing selected. Meshes are numbered from 1, and the same false goes to
    // both manager calls so that the index runs over the list that was counted.
    static void selectMeshes(std::initializer_list<CDesignMesh*> meshes)
    {
        for (int i = 1; i <= theMeshManager.meshes(false); ++i)
            theMeshManager.mesh(i, false)->unSelect();
        for (CDesignMesh* m : meshes)
            m->select();
    }
    // Goes through CreateInspector, as it answers for the current selection, so the meshes must be
    // selected before this call. The caller owns the result. If the factory gives nothing or
    // another type, the test is marked failed, an object of the wrong type is deleted, and the
    // returned pointer is empty.
    static std::unique_ptr<SI> meshInspector()
    {
        CInspector* made = CreateInspector(itDesignMesh, nullptr, nullptr);
        auto* typed = dynamic_cast<SI*>(made);
        EXPECT_NE(typed, nullptr);
        if (!typed)
            delete made;
        return std::unique_ptr<SI>(typed);
    }
};

struct RowCase
{
    int row;
    const char* label;
    ETCellType cell;
    bvtest::ETRowEdit edit;
    // Kept as text for each kind of edit, so one column serves typed values, list entries and
    // check states.
    const char* input;
    int flag;
    // A plain function pointer; the lambdas used for it must therefore capture nothing.
    void (*prepare)(P&);
};

void none(P&)
{
}
// With this set, the ratio rows 6 and 7 appear and row 8, the ACI wall minimum, goes away.
void ratios(P& p)
{
    p.specifyMinimumRatio = true;
}

// Row 5 and the two ratio rows share flag 2310, while the other editable rows have a flag of their
// own. Rows 12 to 15 are buttons without a simple edit; their flag, 2309, is tested with the slab
// details dialog.
const RowCase kRows[] = {
    {1, "Wall/Slab", ctSection, eNone, "", 0, none},
    {2, "   Mesh Name:", ctText, eText, "Level 2", 1, none},
    {3, "   Specification:", ctReadOnly, eNone, "", 0, none},
    {4, "   High Seismic?", ctCheck, eCheck, "1", 2300, none},
    {5, "   Specify Rho Min.?", ctCheck, eCheck, "1", 2310, none},
    {6, "      y-dir. As/Ag:", ctText, eText, "0.0025", 2310, ratios},
    {7, "      x-dir. As/Ag:", ctText, eText, "0.002", 2310, ratios},
    {8, "   Use ACI Wall Min.?", ctCheck, eCheck, "1", 2301, none},
    {9, "   Concrete f'c", ctReadOnly, eNone, "", 0, none},
    {10, "Details", ctSection, eNone, "", 0, none},
    {11, "   Thickness:", ctText, eText, "10", 2311, none},
    {12, "   Top x Bars:", ctEllipsis, eNone, "", 0, none},
    {13, "   Top y Bars:", ctEllipsis, eNone, "", 0, none},
    {14, "   Bottom x Bars:", ctEllipsis, eNone, "", 0, none},
    {15, "   Bottom y Bars:", ctEllipsis, eNone, "", 0, none},
    {16, "Reinforcement", ctSection, eNone, "", 0, none},
    {17, "   Steel Fy:", ctText, eText, "75", 2302, none},
    {18, "   Bar Layers:", ctDropList, eDrop, "1", 2308, none},
    {19, "   Outside Layer:", ctDropList, eDrop, "2", 2305, none},
    {20, "   Top Cover:", ctText, eText, "1", 2303, none},
    {21, "   Bottom Cover:", ctText, eText, "1", 2304, none},
};

TEST_F(ConcSlabInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlag)
{
    ASSERT_EQ(std::size(kRows), std::size_t(SI::rowCount));
    int n = 0;
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        // The counter demands that the entries run 1, 2, 3 and so on, so a skipped, doubled or
        // misplaced row is caught as well as a wrong number of them.
        ASSERT_EQ(c.row, ++n);
        // Each row gets its own mesh at its own height, M1 at 12 up to M21 at 252, so an edit of
        // one row does not reach the next.
        CDesignMesh* m = slab(qPrintable(QStringLiteral("M%1").arg(c.row)), 12.0 * c.row, 4.0, c.prepare);
        selectMeshes({m});
        auto i = meshInspector();
        ASSERT_TRUE(i);
        EXPECT_EQ(i->RowLabel(c.row), QString::fromLatin1(c.label));
        EXPECT_EQ(i->CellType(c.row), c.cell);
        if (c.edit != bvtest::eNone)
            bvtest::expectEditCarries(*i, c.row, c.edit, c.input, c.flag, m);
    }
}

TEST_F(ConcSlabInspectorTest, RowsShowByTheLayersAndTheMinimumRatios)
{
    struct Case
    {
        const char* name;
        void (*prepare)(P&);
        std::set<int> shown;
        std::set<int> hidden;
    };
    // The plain mesh has two bar layers and shows all rows but the ratios 6 and 7. With one layer
    // the bottom bars, the outside layer choice is kept apart from them in row 19, and both bottom
    // rows 14 and 15 go, as do the covers 20 and 21.
    const Case cases[] = {
        {"two layers", none, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {6, 7}},
        {"one layer", [](P& p) { p.layers = 1; }, {12, 13, 18, 19}, {14, 15, 20, 21}},
        {"own minimum ratios", ratios, {6, 7}, {8}},
    };
    double z = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // z grows before it is used, so the three meshes lie at 24, 48 and 72.
        CDesignMesh* m = slab(c.name, z += 24.0, 4.0, c.prepare);
        selectMeshes({m});
        auto i = meshInspector();
        const std::set<int> shown = shownRows(*i);
        for (int row : c.shown)
            EXPECT_TRUE(shown.count(row)) << "row " << row << " should show";
        for (int row : c.hidden)
            EXPECT_FALSE(shown.count(row)) << "row " << row << " should hide";
        // With a single layer there is no top or bottom, so the labels drop the word. The case is
        // found by its name, so this text and the one in the table must stay the same or the label
        // checks are skipped.
        if (std::string(c.name) == "one layer") {
            EXPECT_EQ(i->RowLabel(SI::rowTopX), "   x Bars");
            EXPECT_EQ(i->RowLabel(SI::rowTopY), "   y Bars");
        }
    }
}

TEST_F(ConcSlabInspectorTest, TwoMeshesShareACountNameAndEditNoBars)
{
    CDesignMesh* first = slab("A", 0.0, 4.0, [](P& p) {
        p.setDesignDetails([] {
            CConcreteSlabDetails d;
            d.designThickness(8.0);
            return d;
        }());
    });
    CDesignMesh* second = slab("B", 24.0, 5.0, [](P& p) {
        CConcreteSlabDetails d;
        d.designThickness(8.05);
        p.setDesignDetails(d);
        p.fy = 75.0;
    });
    selectMeshes({first, second});
    auto i = meshInspector();
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(SI::rowName), "2 Design Meshes");
    // The name row stays visible for several meshes, showing their count, but turns read-only. The
    // design-group inspectors hide it instead.
    EXPECT_TRUE(i->IsRowShown(SI::rowName));
    EXPECT_EQ(i->CellType(SI::rowName), ctReadOnly);
    EXPECT_FALSE(typeInto(*i, SI::rowName, "One"));
    EXPECT_EQ(i->CellType(SI::rowTopX), ctReadOnly) << "no bars button for two meshes";
    EXPECT_EQ(i->RowValue(SI::rowStrength), "Varies");
    EXPECT_EQ(i->RowValue(SI::rowThickness), Units::show(unSmallLength, 8.0, true)) << "within 0.1";
    EXPECT_EQ(i->RowValue(SI::rowFy), "Varies");
    bvtest::RecordingController controller;
    ASSERT_TRUE(typeInto(*i, SI::rowTopCover, "2"));
    EXPECT_TRUE(i->Apply());
    // Two meshes mean two modify calls inside one group change, and the cover's flag 2303 is the
    // one carried, so the other differences between the meshes are left alone.
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Meshes", "modify", "modify", "endGroupChange"}));
    bvtest::expectFlags(controller, 1, {2303});
}

TEST_F(ConcSlabInspectorTest, RefusedEntriesChangeNothing)
{
    CDesignMesh* m = slab("A", 0.0);
    selectMeshes({m});
    auto i = meshInspector();
    struct Case
    {
        int row;
        const char* typed;
    };
    // Three kinds of refusal stand here: values out of range or not a number, a read-only row (the
    // strength), and a row that is hidden because the mesh does not specify its own ratios.
    const Case refused[] = {
        {SI::rowFy, "0"},
        {SI::rowFy, "200"},
        {SI::rowFy, "x"},
        {SI::rowThickness, "0"},
        {SI::rowTopCover, "-1"},
        {SI::rowStrength, "3"},
        {SI::rowRhoY, "0.01"} /* hidden */,
    };
    for (const Case& c : refused) {
        const QString before = i->RowValue(c.row);
        QString error;
        EXPECT_FALSE(i->SetText(c.row, QString::fromLatin1(c.typed), error)) << c.row << " " << c.typed;
        EXPECT_EQ(i->RowValue(c.row), before);
        // A reason is demanded for Fy alone; the other rows are checked just for the refusal and
        // the unchanged value.
        if (c.row == SI::rowFy)
            EXPECT_FALSE(error.isEmpty()) << "the unit library's reason for " << c.typed;
    }
    EXPECT_FALSE(i->SelectDropItem(SI::rowLayers, 3));
    EXPECT_EQ(i->DropCount(SI::rowLayers), 2);
    EXPECT_EQ(i->DropCount(SI::rowOutside), 2);
    // Fy is a text row, so it must offer no list entries.
    EXPECT_LT(i->DropCount(SI::rowFy), 1);
    bvtest::RecordingController controller;
    // No entry was taken, so there is nothing to apply, and the controller must not see even an
    // empty group change.
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(ConcSlabInspectorTest, TheBarsButtonOpensTheSlabDetailsDialog)
{
    CDesignMesh* m = slab("A", 0.0);
    selectMeshes({m});
    auto i = meshInspector();
    bvtest::RecordingController controller;
    bvtest::ScriptedDialogs dialogs;
    // The script is given before the button is pressed, because EllipsisPressed runs the dialog to
    // its end before it returns. The result is 2 after Cancel and 1 after OK.
    dialogs.expect("Wall/Slab Reinforcement", [](QDialog& d) {
        EXPECT_FALSE(CDlgItems::isShown(&d, 1021)) << "no unity checks to speak of";
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(i->EllipsisPressed(SI::rowBottomX), 2);
    dialogs.expect("Wall/Slab Reinforcement", [](QDialog& d) {
        // The spacing is typed with its unit and read back from the sent mesh as 9.0. The
        // control's number comes from the dialog class by bar set, here the bottom x bars whose
        // button was pressed.
        EXPECT_TRUE(CDlgItems::type(&d, CSlabDetailsDialog::spacingId(esbBottomX), "9 in"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(i->EllipsisPressed(SI::rowBottomX), 1);
    EXPECT_TRUE(i->Apply());
    // A single mesh is sent as one modify without a group change around it, and the cancelled
    // dialog has added no call.
    EXPECT_EQ(controller.calls(), Calls{"modify"});
    bvtest::expectFlags(controller, 0, {2309});
    const CDesignMesh* sent = controller.sent<CDesignMesh>(0);
    EXPECT_DOUBLE_EQ(sent->parameters().designDetails().barSpacing(esbBottomX), 9.0);
    EXPECT_EQ(sent->parameters().layers, 2);
}

TEST_F(ConcSlabInspectorTest, AnApplyIsOneUndoStepThatUndoTakesBack)
{
    CDesignMesh* a = slab("A", 0.0);
    // B's cover of 2 is a value the edit does not touch. If the apply copied the whole parameter
    // set of the first mesh, this cover would be lost.
    CDesignMesh* b = slab("B", 24.0, 4.0, [](P& p) { p.topCover = 2.0; });
    selectMeshes({a, b});
    // Taken after both meshes are built and before the inspector edits them, so it is the state a
    // single undo must restore.
    const QByteArray before = bvtest::modelSnapshot();
    auto i = meshInspector();
    ASSERT_TRUE(i->SetCheck(SI::rowHighSeismic, 1));
    EXPECT_TRUE(i->Apply());
    EXPECT_TRUE(a->parameters().highSeismic);
    EXPECT_TRUE(b->parameters().highSeismic);
    EXPECT_DOUBLE_EQ(b->parameters().topCover, 2.0);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(theController.undoMenu(), "Edit Design Meshes");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

// Follows one typed thickness through apply, undo, redo, synchronize and another undo. The order
// matters: the synchronize needs the redone change to be waiting, and the last undo takes back the
// synchronize and not the apply.
TEST_F(ConcSlabInspectorTest, ATypedThicknessIsADesignChangeThatSynchronizeGivesThePlates)
{
    CDesignMesh* a = slab("A", 0.0);
    CDesignMesh* b = slab("B", 24.0);
    // B's design thickness differs from its plates, but nobody chose it: no design change.
    b->setDesignThickness(12.0);
    selectMeshes({a});
    EXPECT_FALSE(theMeshManager.hasDesignChanged());

    // A refused entry is no design change.
    auto i = meshInspector();
    QString error;
    EXPECT_FALSE(i->SetText(SI::rowThickness, QStringLiteral("thick"), error));
    EXPECT_FALSE(i->Apply());
    EXPECT_FALSE(theMeshManager.hasDesignChanged());

    ASSERT_TRUE(i->SetText(SI::rowThickness, QStringLiteral("10"), error)) << error.toStdString();
    ASSERT_TRUE(i->Apply());
    EXPECT_TRUE(theMeshManager.hasDesignChanged(*a));
    EXPECT_FALSE(theMeshManager.hasDesignChanged(*b));
    EXPECT_TRUE(theMeshManager.hasDesignChanged());
    // Undo puts the plates' thickness back, and with it the design is the model's again.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_FALSE(theMeshManager.hasDesignChanged());
    ASSERT_TRUE(theController.redoLastUndo());
    EXPECT_TRUE(theMeshManager.hasDesignChanged());

    ASSERT_TRUE(theController.synchronizeModelWithDesign());
    // A's plate goes from 8 to the typed 10. B's plate keeps 8 although its design thickness was
    // set to 12, since that value did not come from an entry.
    EXPECT_DOUBLE_EQ(a->plate(1)->thickness(), 10.0);
    EXPECT_DOUBLE_EQ(b->plate(1)->thickness(), 8.0) << "only the typed thickness goes to the model";
    EXPECT_FALSE(theMeshManager.hasDesignChanged());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(a->plate(1)->thickness(), 8.0);
    EXPECT_TRUE(theMeshManager.hasDesignChanged()) << "undone, the typed thickness waits again";
}

TEST_F(ConcSlabInspectorTest, NoSelectedMeshGivesNoInspector)
{
    slab("A", 0.0);
    // A mesh exists but is not selected, and that alone must make the factory return null.
    selectMeshes({});
    EXPECT_EQ(CreateInspector(itDesignMesh, nullptr, nullptr), nullptr);
    // Built directly, without the factory and without a mesh. Its name row reads empty, and row
    // 22, one past the last, gives the error label.
    CConcSlabInspector i;
    EXPECT_EQ(i.RowValue(SI::rowName), "");
    EXPECT_EQ(i.RowLabel(22), "!Error!");
    EXPECT_EQ(i.RowCount(true), 0);
    EXPECT_FALSE(i.SetCheck(SI::rowHighSeismic, 1));
    EXPECT_FALSE(i.Apply());
}

} // namespace

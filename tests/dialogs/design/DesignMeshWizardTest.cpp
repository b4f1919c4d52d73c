// The design-mesh wizard, the meshes made for concrete areas, the mesh picker and the members of
// a design group, driven page by page as the user drives them.
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/DesignMeshEditPage.h"
#include "dialogs/design/DesignTestSupport.h"
#include "dialogs/entry/DesignEntries.h"

#include <QComboBox>
#include <QDir>

using namespace bvtest;

namespace {

// Control ids looked up on whichever page is active. kName, kType and kFactor sit on the
// definition page (template 3009), kPlates on the plates page (3013), kMeshes in the mesh picker.
// The group members test finds its member list under kPlates too.
constexpr int kName = 492;
constexpr int kType = 740;
constexpr int kFactor = 586;
constexpr int kPlates = 269;
constexpr int kMeshes = 268;

// The helpers build the model through theController before a dialog opens, so the wizard meets
// objects that the project already holds.
class DesignMeshWizardTest : public DesignModelTest
{
protected:
    // Reuses the node at a point if there is one, so neighbouring plates share corners: plate(0,
    // 0, 0) and plate(120, 0, 0) both use the nodes at (120, 0, 0) and (120, 120, 0).
    static CNode* node(double x, double y, double z)
    {
        CNode* n = theModel.nodeAt(x, y, z);
        if (!n)
            n = theController.generateNode(x, y, z);
        EXPECT_NE(n, nullptr);
        return n;
    }
    // A square plate of side 120 with its lower corner at (x, y, z), in the plane z = const, or
    // tilted about the x axis by rise over its width.
    static CPlanar* plate(double x, double y, double z, double thickness = 6.0, double rise = 0.0)
    {
        // The corners run round the square. Both corners on the far y side get the same rise, so a
        // tilted plate is still flat in itself: a rise of 60 puts them 60 higher over a width of
        // 120.
        auto* p = new CPlanar(node(x, y, z), node(x + 120, y, z), node(x + 120, y + 120, z + rise),
                              node(x, y + 120, z + rise));
        p->thickness(thickness);
        EXPECT_TRUE(theController.add(p));
        return p;
    }
    // An empty plate list is allowed and gives a mesh without plates, for tests where just the
    // name or the object matters.
    static CDesignMesh* mesh(const char* name, std::initializer_list<CPlanar*> plates)
    {
        auto* m = new CDesignMesh(name);
        for (CPlanar* p : plates)
            m->addPlate(p);
        QString why;
        // The add fills why before the message is streamed, so a refusal shows its reason in the
        // test output.
        EXPECT_TRUE(theController.add(m, &why)) << why.toStdString();
        return m;
    }
    // A square area of side 120 at height 288, starting at x. The flags set two conditions
    // separately: whether the mesh material is concrete or steel, and whether the area generates
    // plates.
    static CArea* area(double x, bool concrete, bool generates)
    {
        CChain boundary;
        // Corner offsets in order round the square. The first pair is spelled out so that the
        // braces after it take its type.
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {120.0, 0.0}, {120.0, 120.0}, {0.0, 120.0}})
            boundary.addPoint(CCoordinate(x + dx, dy, 288.0));
        auto* a = new CArea(boundary);
        a->generatesPlates(generates);
        CMaterial material;
        material.type(concrete ? emtConcrete : emtSteel);
        a->meshMaterial(material);
        EXPECT_TRUE(theController.add(a));
        return a;
    }
};

} // namespace

// The expected names fit a search that starts at the number of meshes plus one and moves up past
// names in use. With DM3 alone it starts at 2 and gives DM2, although DM1 is free as well; with
// DM2 and DM3 it starts at 3, finds DM3 taken and gives DM4.
TEST_F(DesignMeshWizardTest, ProposesTheFirstFreeName)
{
    const struct
    {
        std::vector<const char*> existing;
        const char* proposed;
    } cases[] = {{{}, "DM1"}, {{"DM1", "DM2"}, "DM3"}, {{"DM3"}, "DM2"}, {{"DM2", "DM3"}, "DM4"}};
    for (const auto& c : cases) {
        // The cases share one project, so meshes left by the case before would change both the
        // count and the names in use.
        theMeshManager.clear();
        for (const char* name : c.existing)
            mesh(name, {});
        EXPECT_EQ(TDesignMeshEditPage::proposedName(), QString::fromLatin1(c.proposed)) << c.existing.size();
    }
}

// Four plates form a 240 by 240 square at z = 0; held lies above them at z = 144 and is already in
// DM1. All five are selected, so the test shows what the wizard does with a selected plate that
// has a mesh.
TEST_F(DesignMeshWizardTest, CreatesAMeshFromFourCoplanarPlates)
{
    CPlanar* a = plate(0, 0, 0);
    // The one plate of another thickness, 8 against 6, which gives the sort by thickness an end
    // that can be recognised.
    CPlanar* b = plate(120, 0, 0, 8.0);
    CPlanar* c = plate(0, 120, 0);
    CPlanar* d = plate(120, 120, 0);
    CPlanar* held = plate(0, 0, 144);
    mesh("DM1", {held});
    selectOnly({a, b, c, d, held});
    ScriptedDialogs dialogs;
    // The script is registered before DesignMeshDialog is called, because that call returns only
    // once the sheet has ended; the checks inside run while the window is open.
    dialogs.expect("Create New Design Mesh", [&](QDialog& dlg) {
        EXPECT_EQ(activeTemplate(dlg), 3009u);
        EXPECT_TRUE(CDlgItems::isShown(&dlg, ID_WIZNEXT));
        EXPECT_FALSE(CDlgItems::isShown(&dlg, ID_WIZFINISH));
        // DM1 exists, so the proposal is DM2. The test then types its own name over it.
        EXPECT_EQ(CDlgItems::text(&dlg, kName), "DM2");
        EXPECT_EQ(CDlgItems::text(&dlg, kFactor), "  1.000");
        auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&dlg, kType));
        for (int i = 0; i < types->count(); ++i)
            EXPECT_TRUE(IsPlateDesign(types->itemData(i).toInt())) << i;
        EXPECT_EQ(types->currentText(), CorvaneName(ecvConcreteSlab));
        CDlgItems::type(&dlg, kName, "Floor");
        CDlgItems::click(&dlg, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(dlg), 3013u);
        CBVListCtrl* list = listOf(dlg, kPlates);
        // held is missing from the rows, and the check below shows that it has lost its selection
        // too. The remaining rows keep the order in which the plates were made.
        EXPECT_EQ(columnTexts(list, 0), (QStringList{a->name(), b->name(), c->name(), d->name()}));
        EXPECT_EQ(columnTexts(list, 1), QStringList(4, QStringLiteral("Not Meshed")));
        EXPECT_EQ(columnTexts(list, 3), QStringList(4, QStringLiteral("XY")));
        EXPECT_FALSE(held->isSelected());
        // Thickest first, then thinnest first.
        emit list->columnClick(2);
        // The place of b alone is tested, since the other three tie at 6 and their order among
        // themselves is not fixed here. The direction of the first click relies on the fixture's
        // SetUp, which resets the sort signs.
        EXPECT_EQ(columnTexts(list, 0).first(), b->name());
        emit list->columnClick(2);
        EXPECT_EQ(columnTexts(list, 0).last(), b->name());
        // A picture of the plates page is saved only when the variable names a directory; an
        // ordinary run skips this block.
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            dlg.resize(620, 400);
            EXPECT_TRUE(dlg.grab().save(QDir(screenshots).filePath("design-mesh-wizard.png")));
        }
        CDlgItems::click(&dlg, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(dlg), 3008u);
        CDlgItems::click(&dlg, ID_WIZFINISH);
    });
    EXPECT_EQ(DesignMeshDialog(nullptr, edNew, false), ID_WIZFINISH);
    // Meshes are numbered from 1: DM1 is the first and the new one the second.
    ASSERT_EQ(theMeshManager.meshes(false), 2);
    const CDesignMesh* made = theMeshManager.mesh(2, false);
    EXPECT_EQ(made->name(), "Floor");
    EXPECT_EQ(made->plates(), 4);
    EXPECT_TRUE(made->isSelected());
    EXPECT_EQ(made->designType(), ecvConcreteSlab);
    // The mesh takes 6, the thickness of three of its plates, although b is 8 thick.
    EXPECT_DOUBLE_EQ(made->parameters().designDetails().designThickness(), 6.0) << "checked as the plates are";
}

// A single plate passes even when tilted, because it is flat in itself. The tilted plate together
// with a level one is refused, as no plane holds both.
TEST_F(DesignMeshWizardTest, PlatesPageWantsPlatesInOnePlane)
{
    CPlanar* a = plate(0, 0, 0);
    CPlanar* b = plate(120, 0, 0);
    CPlanar* skew = plate(240, 0, 0, 6.0, 60.0);
    const char* const kNotPlane =
        "The selected elements do not lie in a plane, please reselect elements or adjust the coordinates.";
    const struct
    {
        const char* what;
        std::vector<CPlanar*> picked;
        // Null means that the choice is accepted: no message box is expected and the wizard goes
        // on to page 3008 instead of staying on 3013.
        const char* message;
    } cases[] = {
        {"none", {}, "Please select at least one plate"},
        {"one skew plate", {skew}, nullptr},
        {"two coplanar", {a, b}, nullptr},
        {"two skew", {a, skew}, kNotPlane},
    };
    for (const auto& c : cases) {
        // Starts each case without a selection, so the rows chosen in the script are what decides
        // the outcome.
        theModel.unSelectEverything();
        RecordingController controller;
        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.expect(QString::fromLatin1(c.message), IDOK);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            CDlgItems::click(&d, ID_WIZNEXT);
            QStringList names;
            for (CPlanar* p : c.picked)
                names << p->name();
            // selectRows also clears rows that are not named, so the case "none" really leaves the
            // list without a selection.
            selectRows(listOf(d, kPlates), names);
            CDlgItems::click(&d, ID_WIZNEXT);
            EXPECT_EQ(activeTemplate(d), c.message ? 3013u : 3008u) << c.what;
            // Cancelling also after an accepted choice keeps the plates out of a mesh, so the next
            // case can list them again.
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(DesignMeshDialog(nullptr, edNew, false), IDCANCEL) << c.what;
        EXPECT_TRUE(controller.calls().empty()) << c.what;
        if (c.message)
            EXPECT_EQ(boxes.requests().at(0).caption, "Design Check") << c.what;
    }
}

// Each case must leave the wizard on its first page with one message. DM1 is added beforehand for
// the case of the name in use.
TEST_F(DesignMeshWizardTest, RefusesABadDefinitionWithItsCaption)
{
    mesh("DM1", {});
    const struct
    {
        const char* name;
        // Null leaves the factor as the page proposed it, so the name is the only bad entry in the
        // first two cases. The third has a free name and fails on the factor, under another
        // caption.
        const char* factor;
        const char* message;
        const char* caption;
    } cases[] = {
        {"", nullptr, "Please enter a name for the new mesh.", "Design Check"},
        {"DM1", nullptr, "Please enter a name which is not used for another mesh.", "Design Check"},
        {"Slab", "one", "Please enter a valid live load reduction factor.", "Brevant"},
    };
    for (const auto& c : cases) {
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromLatin1(c.message), IDOK);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            CDlgItems::type(&d, kName, QString::fromLatin1(c.name));
            if (c.factor)
                CDlgItems::type(&d, kFactor, QString::fromLatin1(c.factor));
            CDlgItems::click(&d, ID_WIZNEXT);
            EXPECT_EQ(activeTemplate(d), 3009u);
            CDlgItems::click(&d, IDCANCEL);
        });
        RecordingController controller;
        EXPECT_EQ(DesignMeshDialog(nullptr, edNew, false), IDCANCEL);
        EXPECT_EQ(boxes.requests().at(0).caption, QString::fromLatin1(c.caption)) << c.message;
        EXPECT_TRUE(controller.calls().empty());
    }
}

// Of the five selected areas, first and second meet all the conditions. Each of the others fails
// exactly one: meshed has a mesh already, steel is not concrete, plain generates no plates.
TEST_F(DesignMeshWizardTest, MakesOneMeshPerConcreteSelfMeshingAreaWithoutOne)
{
    CArea* first = area(0, true, true);
    CArea* second = area(200, true, true);
    CArea* meshed = area(400, true, true);
    CArea* steel = area(600, false, true);
    CArea* plain = area(800, true, false);
    auto* existing = new CDesignMesh("Old");
    // The link to the area, not the name or any plates, is what marks it as having a mesh.
    existing->setAreaParent(meshed);
    ASSERT_TRUE(theController.add(existing));
    // Differs from the default so that the check of the design thickness below shows where the
    // value comes from.
    first->meshThickness(9.0);
    selectOnly({first, second, meshed, steel, plain});
    // Made after the setup, so the add of the existing mesh is not among the recorded calls.
    RecordingController controller;
    EXPECT_EQ(DesignMeshDialog(nullptr, edNew, true), ID_WIZFINISH);
    ASSERT_EQ(controller.calls(), (std::vector<std::string>{"add", "add"}));
    const auto* a = controller.sent<CDesignMesh>(0);
    const auto* b = controller.sent<CDesignMesh>(1);
    EXPECT_EQ(a->name(), first->name() + " Mesh");
    EXPECT_EQ(b->name(), second->name() + " Mesh");
    EXPECT_EQ(a->areaParentId(), first->id());
    EXPECT_DOUBLE_EQ(a->parameters().designDetails().designThickness(), 9.0) << "the area's mesh thickness";
    EXPECT_EQ(a->designType(), ecvConcreteSlab);
    EXPECT_TRUE(a->isSelected());

    // Nothing to make, and the other modes: 0, no window.
    selectOnly({meshed, steel});
    EXPECT_EQ(DesignMeshDialog(nullptr, edNew, true), 0);
    EXPECT_EQ(DesignMeshDialog(nullptr, edEdit, false), 0);
    EXPECT_EQ(DesignMeshDialog(nullptr, edEditSelected, true), 0);
    // The recorder spans all the calls above, so a count still at 2 means that the last three sent
    // nothing.
    EXPECT_EQ(controller.calls().size(), 2u);
}

// The plates are selected, not the meshes: the picker works out the meshes from the plates they
// hold.
TEST_F(DesignMeshWizardTest, MeshPickerShowsOneMeshAndKeepsExactlyThatOne)
{
    CPlanar* a = plate(0, 0, 0);
    CPlanar* b = plate(120, 0, 0);
    CDesignMesh* m1 = mesh("DM1", {a});
    CDesignMesh* m2 = mesh("DM2", {b});
    selectOnly({a, b});
    ScriptedDialogs dialogs;
    dialogs.expect("Pick Mesh", [&](QDialog& d) {
        // Both hold a selected plate: both flags set, the first shown selected.
        EXPECT_TRUE(m1->isSelected());
        EXPECT_TRUE(m2->isSelected());
        CBVListCtrl* list = listOf(d, kMeshes);
        EXPECT_EQ(selectedNames(list), QStringList{"DM1"});
        EXPECT_EQ(columnTexts(list, 2), (QStringList{"-NA-", "-NA-"}));
        CDlgItems::click(&d, IDOK);
    });
    // Opening the picker set both flags, but OK keeps just the row shown selected, so DM2 loses
    // its flag again.
    EXPECT_EQ(PickMeshDialog(nullptr, QStringLiteral("Pick Mesh"), false, true), IDOK);
    EXPECT_TRUE(m1->isSelected());
    EXPECT_FALSE(m2->isSelected());

    // Nothing chosen: refused, the page stays.
    ScriptedMessageBoxes boxes;
    boxes.expect("Please select at least one mesh.", IDOK);
    dialogs.then([&](QDialog& d) {
        selectRows(listOf(d, kMeshes), {});
        CDlgItems::click(&d, IDOK);
        // The sheet is still open after the refused OK, so the script has to cancel it for the
        // call to return.
        EXPECT_FALSE(sheetOf(d).isEnded());
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(PickMeshDialog(nullptr, QStringLiteral("Pick Mesh"), false, true), IDCANCEL);

    // The plate of one mesh selected: that mesh without asking.
    selectOnly({b});
    EXPECT_EQ(PickMeshDialog(nullptr, QStringLiteral("Pick Mesh"), false, false), IDOK);
    EXPECT_FALSE(m1->isSelected());
    EXPECT_TRUE(m2->isSelected());
}

TEST_F(DesignMeshWizardTest, MeshUnityChecksGoToTheController)
{
    CDesignMesh* m = mesh("DM1", {});
    RecordingController controller;
    doMeshUnityChecks(m);
    ASSERT_EQ(controller.calls(), (std::vector<std::string>{"doMeshUnityCheck"}));
    // The controller must get the mesh object itself, not a copy of it.
    EXPECT_EQ(controller.targetAt(0), m);
}

// The dialog shows the group's members as selected rows while the model has m3 selected. Both ways
// of closing it must leave the model's selection at m3.
TEST_F(DesignMeshWizardTest, GroupMembersAreChangedAndTheSelectionPutBack)
{
    CMember* m1 = member(0, 0, 0, 144);
    CMember* m2 = member(0, 144, 240, 144);
    CMember* m3 = member(240, 0, 240, 144);
    CMember* link = member(240, 144, 300, 144);
    link->setAsRigidLink(true); // not designable: not listed
    CDesignGroup* g = group("Roof", {m1, m2});
    selectOnly({m3});
    // Cancelled: nothing changes, the selection is as it was.
    {
        // The inner block ends this recorder and script before the second pair is made for the OK
        // case.
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect("Select Design Group Members", [&](QDialog& d) {
            CBVListCtrl* list = listOf(d, kPlates);
            // The selected rows come from the group, not from the model, where m3 alone is
            // selected.
            EXPECT_EQ(selectedNames(list), (QStringList{m1->name(), m2->name()}));
            EXPECT_EQ(columnTexts(list, 1), (QStringList{"Roof", "Roof", "Not Grouped"}));
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(DesignGroupMembersDialog(nullptr, *g), IDCANCEL);
        EXPECT_TRUE(controller.calls().empty());
        EXPECT_TRUE(m3->isSelected());
        EXPECT_FALSE(m1->isSelected());
    }
    // OK: the group's members become the rows chosen, as one change of the group.
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        // Drops m1, keeps m2 and adds m3. The member count stays 2, so the checks below ask for
        // each member by its index; 0 means not in the group.
        selectRows(listOf(d, kPlates), {m2->name(), m3->name()});
        CDlgItems::click(&d, IDOK);
    });
    // The OK case goes through the connection variant, which is driven with the same list and the
    // same steps.
    EXPECT_EQ(DesignConnectionGroupMembersDialog(nullptr, *g), IDOK);
    ASSERT_EQ(controller.calls(), (std::vector<std::string>{"modify"}));
    EXPECT_EQ(controller.targetAt(0), g);
    EXPECT_EQ(controller.flagsAt(0), (std::vector<int>{CDesignGroup::flagMembers}));
    const auto* sent = controller.sent<CDesignGroup>(0);
    EXPECT_EQ(sent->members(), 2);
    EXPECT_GT(sent->memberIndex(m3), 0);
    EXPECT_EQ(sent->memberIndex(m1), 0);
    // m2 was chosen in the list but is not selected afterwards: the rows chosen change the group,
    // not the selection of the model.
    EXPECT_TRUE(m3->isSelected());
    EXPECT_FALSE(m2->isSelected());
}

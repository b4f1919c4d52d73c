// The plate and cable inspectors over a real model: edits as tables of (selection, row, input) to
// the calls, copy flags and undo label sent to the controller and the element they carry,
// materials and cable shapes chosen in the pickers; the rows shown per case; totals; the initial
// sag of a slack cable against a catenary worked out here, and of a taut one; refused entries
// that change nothing; and an edit of two plates undone through the program's controller.
#include "InspectorTestSupport.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Cable.h"
#include "QMTData/Planar.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "dialogs/inspectors/CableInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/PlateInspector.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using PI = CPlateInspector;
using CI = CCableInspector;
using Calls = std::vector<std::string>;

// The material picker's step: the material typed into its find box, then OK.
bvtest::ScriptedDialogs::Step pickMaterial(const char* name)
{
    // The step runs later, when the dialog opens, and it captures the bare pointer; name must
    // still be valid then, which the string literals passed in this file are.
    return [name](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, MatDB::CMaterialTreeDlg::IDC_FIND, name));
        CDlgItems::click(&d, IDOK);
    };
}

// Common ground for the plate and cable fixtures: a grid of nodes, an empty selection and helpers
// that put elements into the model through theController. Derived fixtures call this SetUp first,
// since their elements are built on n and extra.
class ElementInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // The inspectors keep state in their classes, such as a collapsed heading, which outlives
        // any one inspector. It is reset here and again in TearDown so that no test sees what
        // another left.
        CInspectorClassState::ResetAll();
        // Several checks compare typed text with plain numbers, "3" with 3.0 for instance, which
        // holds only under the default units.
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        // y runs fastest, so the index is twice the column plus the row: (120, 0) is n[2] and
        // (240, 120) is n[5].
        for (double x : {0.0, 120.0, 240.0})
            for (double y : {0.0, 120.0})
                n.push_back(node(x, y, 0));
        // Lies off the grid, so it can be the triangle's third corner and also a new end or corner
        // that the edited element did not have before.
        extra = node(120, 240, 0);
    }
    void TearDown() override
    {
        theModel.unSelectEverything();
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    template <class T>
    T* add(T* e)
    {
        // Receives the controller's reason for a refusal, which then appears in the failure
        // message.
        QString why;
        EXPECT_TRUE(theController.add(e, &why)) << why.toStdString();
        return e;
    }
    static void select(std::initializer_list<CData*> objects)
    {
        // Clears whatever an earlier step selected, so the next inspector loads exactly the
        // objects given.
        theModel.unSelectEverything();
        for (CData* o : objects)
            o->select();
    }
    template <class T>
    static void change(T* e, const std::function<void(T&)>& edit)
    {
        // The edit is made on a copy and handed to theController with the original, so the model
        // changes by the program's own route. An inspector that is already loaded is not reused
        // after this; the tests build a new one.
        T copy = *e;
        edit(copy);
        // The copy flags are static, shared by all elements, so they are cleared before this
        // modify lest those of an earlier edit bear on it.
        CData::resetCopyFlags();
        ASSERT_TRUE(theController.modify(e, &copy));
    }
    // What one edit sends: the calls (one undo group for several), the flags and the element.
    template <class T>
    static void expectSent(const bvtest::RecordingController& controller, bool several, const char* label,
                           std::vector<int> flags, const std::function<void(const T&)>& check)
    {
        // With one element selected there is no group, so label is not looked at; callers may pass
        // "" or the usual label.
        const Calls expected = several
            ? Calls{"startGroupChange:" + std::string(label), "modifySelected", "endGroupChange"}
            : Calls{"modifySelected"};
        // Checked first and fatally, because the index below relies on this exact list of calls.
        ASSERT_EQ(controller.calls(), expected);
        // In a group, call 0 is startGroupChange and the element travels with call 1.
        const std::size_t call = several ? 1 : 0;
        bvtest::expectFlags(controller, call, flags);
        const T* sent = controller.sent<T>(call);
        ASSERT_TRUE(sent);
        check(*sent);
    }

    std::vector<CNode*> n; // (0,0) (0,120) (120,0) (120,120) (240,0) (240,120)
    CNode* extra = nullptr;
};

// Two square plates share the edge from n[2] to n[3], and a triangle touches the second along its
// upper edge. That gives plates that can be edited together and one with a different number of
// corners.
class PlateInspectorTest : public ElementInspectorTest
{
protected:
    void SetUp() override
    {
        ElementInspectorTest::SetUp();
        // Corners go round the square: (0,0), (120,0), (120,120), (0,120). Index order n[0], n[1],
        // n[2], n[3] would make the sides cross.
        first = add(new CPlanar(n[0], n[2], n[3], n[1]));
        second = add(new CPlanar(n[2], n[4], n[5], n[3]));
        triangle = add(new CPlanar(n[3], n[5], extra));
    }
    // Load takes its data from the current selection, so select() has to come first, and a fresh
    // inspector is needed to see a later change of model or selection.
    static std::unique_ptr<PI> inspector()
    {
        auto i = std::make_unique<PI>();
        i->Load();
        return i;
    }
    CPlanar *first = nullptr, *second = nullptr, *triangle = nullptr;
};

TEST_F(PlateInspectorTest, EditsSendTheirGroupAndLabel)
{
    struct Case
    {
        const char* what;
        // True selects first and second and expects a grouped change; false selects first alone
        // and expects a single call.
        bool both;
        std::function<bool(PI&)> edit;
        std::vector<int> flags;
        std::function<void(const CPlanar&)> check;
    };
    const std::vector<Case> cases = {
        {"thickness of two",
         true,
         [](PI& i) { return bvtest::typeInto(i, PI::rowThickness, "0.5"); },
         {CPlanar::flagThickness},
         [](const CPlanar& p) {
             // The expected value goes through the same unit parser as the typed text, so the
             // check does not depend on how a thickness is stored.
             EXPECT_DOUBLE_EQ(p.thickness(), Units::parse(unSmallLength, "0.5"));
             EXPECT_EQ(p.name(), "2 Plates");
             EXPECT_EQ(p.node(1), nullptr);
         }},
        {"membrane only",
         false,
         [](PI& i) { return i.SetCheck(PI::rowMembrane, 1); },
         {CPlanar::flagMembrane},
         [](const CPlanar& p) { EXPECT_TRUE(p.isMembraneOnly()); }},
        {"node 2",
         false,
         [this](PI& i) { return bvtest::typeInto(i, PI::rowNode1 + 1, extra->name().toLatin1().constData()); },
         {CPlanar::flagNode1 + 1},
         [this](const CPlanar& p) { EXPECT_EQ(p.node(2), extra); }},
        {"name",
         false,
         [](PI& i) { return bvtest::typeInto(i, PI::rowName, "Slab"); },
         {CData::flagName},
         [](const CPlanar& p) { EXPECT_EQ(p.name(), "Slab"); }},
        {"material picked for two",
         true,
         [](PI& i) {
             // The script has to exist, with its step registered, before EllipsisPressed opens the
             // dialog, and it must live until the dialog has closed.
             bvtest::ScriptedDialogs dialogs;
             // Typed in lower case on purpose or not, the find box must still lead to "Concrete
             // 4000 psi", the name checked below.
             dialogs.expect("Choose a Material", pickMaterial("concrete 4000 psi"));
             return i.EllipsisPressed(PI::rowMaterialName) == IDOK;
         },
         {CElement::flagMaterial},
         [](const CPlanar& p) { EXPECT_EQ(p.material().name(), "Concrete 4000 psi"); }},
        {"material added",
         false,
         [](PI& i) {
             bvtest::ScriptedDialogs dialogs;
             dialogs.expect("Add Material", pickMaterial("concrete 3000 psi"));
             // Item 2 of the source list opens the "Add Material" dialog, so this one call both
             // starts the dialog and takes its result.
             return i.SelectDropItem(PI::rowSource, 2);
         },
         {CElement::flagMaterial},
         [](const CPlanar& p) { EXPECT_TRUE(p.material().isConcrete()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.both)
            select({first, second});
        else
            select({first});
        // Made anew in the loop, so calls() holds what this case sent and nothing from the case
        // before.
        bvtest::RecordingController controller;
        auto i = inspector();
        ASSERT_TRUE(k.edit(*i));
        // The edit and Apply must both succeed; the refused entries further down make Apply return
        // false.
        ASSERT_TRUE(i->Apply());
        expectSent<CPlanar>(controller, k.both, PI::UndoLabel, k.flags, k.check);
    }
}

TEST_F(PlateInspectorTest, RowsShownPerCaseAndTotals)
{
    select({triangle});
    auto i = inspector();
    EXPECT_EQ(bvtest::shownRows(*i), (std::set<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19}));
    // Node rows follow one another from rowNode1, so an offset of 2 is the third corner, the one
    // built on extra.
    EXPECT_EQ(i->RowValue(PI::rowNode1 + 2), extra->name());
    // Several plates: no name and no connections; the totals of all three.
    select({first, second, triangle});
    i = inspector();
    // Against the single triangle, rows 1 and 12 to 15 have gone; the others remain.
    EXPECT_EQ(bvtest::shownRows(*i), (std::set<int>{2, 3, 4, 5, 6, 8, 9, 10, 11, 17, 18, 19}));
    // By their corners the plates cover 14400 + 14400 + 7200 = 36000. The expected text is built
    // from the elements' own areas, so this tests the summing and the formatting.
    const double area = first->area() + second->area() + triangle->area();
    EXPECT_EQ(i->RowValue(PI::rowArea), Units::show(unSectionArea, area, true));
    const double weight = first->weight() + second->weight() + triangle->weight();
    EXPECT_EQ(i->RowValue(PI::rowWeight), Units::show(unForce, weight, true));
    // A concrete material shared by all shows its strength.
    for (CPlanar* p : {first, second, triangle})
        change<CPlanar>(p, [](CPlanar& e) {
            // The material is copied out, altered and put back whole. All three plates get the
            // same change, since the strength is to be a value they share.
            CMaterial m = e.material();
            m.type(emtConcrete);
            m.concreteStrength(4.0);
            e.material(m);
        });
    i = inspector();
    EXPECT_TRUE(i->IsRowShown(PI::rowStrength));
    EXPECT_EQ(i->RowValue(PI::rowStrength), Units::show(unStress, 4.0, true));
    // Different thicknesses read "Varies"; the membrane check of differing plates too.
    change<CPlanar>(second, [](CPlanar& e) {
        // The other two plates keep a thickness of 1 and are not membrane-only, so one differing
        // plate is enough to make both rows vary.
        e.thickness(2.0);
        e.isMembraneOnly(true);
    });
    i = inspector();
    EXPECT_EQ(i->RowValue(PI::rowThickness), "Varies");
    EXPECT_EQ(i->RowValue(PI::rowMembrane), "Varies");
    // Collapsed Material stays collapsed for the next inspector.
    EXPECT_FALSE(i->SetCheck(PI::rowMaterial, 1));
    // Collapsing returned false because it is a change of view and not an edit. The new inspector
    // learns of it from the state kept for the class.
    i = inspector();
    EXPECT_FALSE(i->IsRowShown(PI::rowSource));
    // The area belongs to another section, so folding Material must leave it in view.
    EXPECT_TRUE(i->IsRowShown(PI::rowArea));
}

TEST_F(PlateInspectorTest, BadEntriesChangeNothing)
{
    select({first});
    // Taken before any entry is tried and compared at the end, so a change to the model is caught
    // even if the recorder saw no call.
    const QByteArray before = bvtest::modelSnapshot();
    bvtest::RecordingController controller;
    struct Case
    {
        int row;
        const char* text;
        bool said; // the unit library says why
    };
    // "0" and "-1" read as numbers but are no thickness, while "thick" is no number at all. The
    // unknown node name is refused too, with the error text left empty.
    const Case cases[] = {{PI::rowThickness, "0", true},
                          {PI::rowThickness, "-1", true},
                          {PI::rowThickness, "thick", true},
                          {PI::rowNode1 + 1, "NOSUCHNODE", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // A new inspector per entry, so a false Apply speaks for this entry alone.
        auto i = inspector();
        QString error;
        EXPECT_FALSE(i->SetText(k.row, k.text, error));
        EXPECT_EQ(error.isEmpty(), !k.said);
        EXPECT_FALSE(i->Apply());
    }
    auto i = inspector();
    EXPECT_FALSE(i->SelectDropItem(PI::rowSource, 1)) << "the database entry changes nothing";
    {
        // The inner braces end the script once the cancelled dialog has been dealt with.
        // Cancelling must count as no edit.
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Add Material", [](QDialog& d) { CDlgItems::click(&d, IDCANCEL); });
        EXPECT_FALSE(i->SelectDropItem(PI::rowSource, 2));
    }
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

TEST_F(PlateInspectorTest, TwoPlatesThickenedInOneUndoStep)
{
    select({first, second});
    // No recorder is in place here, so the edit reaches the model. The factory hands over a raw
    // pointer, which the unique_ptr takes, and its inspector needs no separate Load: Count is
    // already 2.
    std::unique_ptr<CInspector> i(CreateInspector(itPlate, nullptr, nullptr));
    ASSERT_TRUE(dynamic_cast<PI*>(i.get()));
    EXPECT_EQ(i->Count(), 2);
    ASSERT_TRUE(bvtest::typeInto(*i, PI::rowThickness, "3"));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theController.undoMenu(), "Edit Plates");
    // Both plates are read straight from the model, which shows that the one typed value was
    // applied to the whole selection.
    EXPECT_DOUBLE_EQ(first->thickness(), 3.0);
    EXPECT_DOUBLE_EQ(second->thickness(), 3.0);
    EXPECT_EQ(first->node(1), n[0]) << "the corners stay each plate's own";
    // A single undo must bring both plates from 3 back to 1, which proves the two changes were
    // joined in one group.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(first->thickness(), 1.0);
    EXPECT_DOUBLE_EQ(second->thickness(), 1.0);
}

// Two parallel level cables, each spanning 240 along x, at y = 0 and y = 120. Equal lengths and
// sections let the tests start from shared values and then make them differ.
class CableInspectorTest : public ElementInspectorTest
{
protected:
    void SetUp() override
    {
        ElementInspectorTest::SetUp();
        first = add(new CCable(n[0], n[4]));
        second = add(new CCable(n[1], n[5]));
    }
    static std::unique_ptr<CI> inspector()
    {
        auto i = std::make_unique<CI>();
        i->Load();
        return i;
    }
    // Sets the given catenary length through theController. A length at or below the span of 240
    // is accepted as well and leaves the cable taut.
    static void slack(CCable* c, double length)
    {
        change<CCable>(c, [length](CCable& e) { e.catenaryLength(length); });
    }
    CCable *first = nullptr, *second = nullptr;
};

TEST_F(CableInspectorTest, EditsSendTheirGroupAndLabel)
{
    struct Case
    {
        const char* what;
        bool both;
        std::function<bool(CI&)> edit;
        std::vector<int> flags;
        // Unlike plates, cables have a label for each kind of edit. It is empty where one cable is
        // edited, as no group is opened then.
        const char* label;
        std::function<void(const CCable&)> check;
    };
    const std::vector<Case> cases = {
        {"catenary length of two",
         true,
         [](CI& i) { return bvtest::typeInto(i, CI::rowCatenary, "250"); },
         {CCable::flagCatenary},
         "Edit Cable Length",
         [](const CCable& c) { EXPECT_DOUBLE_EQ(c.givenCatenaryLength(), Units::parse(unLength, "250")); }},
        {"diameter of two",
         true,
         [](CI& i) { return bvtest::typeInto(i, CI::rowDiameter, "0.75"); },
         {CCable::flagSection},
         "Edit Cable Diameter",
         [](const CCable& c) {
             EXPECT_DOUBLE_EQ(c.property().dimension(esdRoundDiameter), Units::parse(unSmallLength, "0.75"));
         }},
        {"database cable for two",
         true,
         [](CI& i) { return i.SelectDropItem(CI::rowShapeSource, 2); },
         {CCable::flagSection},
         "Edit Cable Properties",
         [](const CCable& c) {
             // Guards against null first: two null pointers would pass the comparison below if the
             // database had no cable shape.
             ASSERT_TRUE(c.property().GetDBShape());
             // Choosing the database source without naming a shape takes the first cable shape,
             // compared here by address.
             EXPECT_EQ(c.property().GetDBShape(), ShapeDB::g_ShapeDatabase.GetFirstShapeWith(ShapeDB::spsCable));
         }},
        {"material of two",
         true,
         [](CI& i) {
             bvtest::ScriptedDialogs dialogs;
             dialogs.expect("Choose a Material", pickMaterial("A992"));
             return i.EllipsisPressed(CI::rowMaterialName) == IDOK;
         },
         {CElement::flagMaterial},
         "Edit Cable Materials",
         [](const CCable& c) { EXPECT_EQ(c.material().name(), "A992"); }},
        {"node 2",
         false,
         [this](CI& i) { return bvtest::typeInto(i, CI::rowNode2, extra->name().toLatin1().constData()); },
         {CCable::flagNode2},
         "",
         [this](const CCable& c) { EXPECT_EQ(c.node(2), extra); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.both)
            select({first, second});
        else
            select({first});
        bvtest::RecordingController controller;
        auto i = inspector();
        ASSERT_TRUE(k.edit(*i));
        ASSERT_TRUE(i->Apply());
        expectSent<CCable>(controller, k.both, k.label, k.flags, k.check);
    }
}

TEST_F(CableInspectorTest, AShapePickedInTheTreeBecomesTheSection)
{
    select({first});
    bvtest::RecordingController controller;
    auto i = inspector();
    // Switching the source already gives the cable a database shape, without a dialog. The name
    // row then replaces the diameter row, and the picker can be opened from it.
    ASSERT_TRUE(i->SelectDropItem(CI::rowShapeSource, 2));
    EXPECT_TRUE(i->IsRowShown(CI::rowShapeName));
    EXPECT_FALSE(i->IsRowShown(CI::rowDiameter));
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Choose a Shape", [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, ShapeDB::CShapeTreeDlg::IDC_FIND, "STRAND3/4"));
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(i->EllipsisPressed(CI::rowShapeName), IDOK);
    EXPECT_EQ(i->RowValue(CI::rowShapeName), "STRAND3/4");
    ASSERT_TRUE(i->Apply());
    // Two edits were made, the source and then the shape, yet one Apply must send them as a single
    // modifySelected holding the final section.
    expectSent<CCable>(controller, false, "", {CCable::flagSection}, [](const CCable& c) {
        EXPECT_EQ(c.property().name(), "STRAND3/4");
        // The area must be the strand's own figure from the database; a solid circle 0.75 across
        // would give about 0.442.
        EXPECT_NEAR(c.property().area(0), 0.337, 1e-9);
    });
}

// The sag of a level cable of span L and length C hanging under its weight: the catenary
// y = a (cosh(x / a) - 1) through both ends, with 2 a sinh(L / 2a) = C, at the place x from end 1.
double catenarySag(double L, double C, double x)
{
    // The bracket for a. A small a gives a curve far longer than C, a large one a curve barely
    // longer than L. At lo the argument of sinh is 500, still within the range of a double. C must
    // exceed L, or there is no solution.
    double lo = 1e-3 * L, hi = 1e6 * L;
    // A fixed count instead of a tolerance: 200 halvings shrink the bracket well past the
    // precision of a double.
    for (int k = 0; k < 200; ++k) {
        // The curve's length falls as a grows, so if it is longer than C at the midpoint, a is too
        // small and lo moves up; otherwise hi moves down.
        const double a = 0.5 * (lo + hi);
        (2 * a * std::sinh(L / (2 * a)) > C ? lo : hi) = a;
    }
    const double a = 0.5 * (lo + hi);
    // Measured from the chord: zero at x = 0 and x = L, negative between. For L = 240 and C = 252,
    // a is about 220.7 and the middle lies at about -33.4.
    return a * (std::cosh((x - L / 2) / a) - std::cosh(L / (2 * a)));
}

TEST_F(CableInspectorTest, TheInitialSagFollowsTheCatenary)
{
    // The distance from n[0] to n[4], the ends of the first cable; the two must agree for the
    // expected sags to hold.
    const double L = 240.0;
    struct Case
    {
        const char* what;
        double length; // catenary length; at or under the chord: taut
        QString expected;
    };
    // Slack cables show the sag and its place, here midspan as both ends are level; taut ones show
    // a bare zero. Very little slack matters: 0.5 of extra length already gives a sag of about
    // 6.7.
    const std::vector<Case> cases = {
        {"slack", 252.0,
         QStringLiteral("%1 (at %2)")
             .arg(Units::show(unSmallLength, catenarySag(L, 252.0, L / 2), true), Units::show(unLength, L / 2, true))},
        {"a little slack", 240.5,
         QStringLiteral("%1 (at %2)")
             .arg(Units::show(unSmallLength, catenarySag(L, 240.5, L / 2), true), Units::show(unLength, L / 2, true))},
        {"taut", 240.0, Units::show(unSmallLength, 0.0, true)},
        {"pretensioned", 230.0, Units::show(unSmallLength, 0.0, true)},
    };
    select({first});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The length is changed before the inspector is built, since Load is what reads it.
        slack(first, k.length);
        auto i = inspector();
        EXPECT_EQ(i->RowValue(CI::rowSag), k.expected);
        EXPECT_EQ(i->RowLabel(CI::rowSag), "   Initial Sag");
    }
    // Keeps the expected values honest: a helper that returned zero or the wrong sign would fail
    // here.
    EXPECT_LT(catenarySag(L, 252.0, L / 2), -30.0) << "the check itself hangs the cable";
}

TEST_F(CableInspectorTest, SeveralCablesShowTotalsAndWhatTheyShare)
{
    select({first, second});
    auto i = inspector();
    EXPECT_EQ(bvtest::shownRows(*i), (std::set<int>{2, 3, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 20, 21, 22}));
    EXPECT_EQ(i->RowLabel(CI::rowLength), "   Total Length");
    // Two spans of 240 each.
    EXPECT_EQ(i->RowValue(CI::rowLength), Units::show(unLength, 480.0, true));
    EXPECT_EQ(i->RowLabel(CI::rowWeight), "   Total Weight");
    EXPECT_EQ(i->RowValue(CI::rowWeight), Units::show(unForce, first->weight() + second->weight(), true));
    EXPECT_EQ(i->RowValue(CI::rowDiameter), Units::show(unSmallLength, 1.0, true));
    // Different diameters read "Varies"; a round and a database section hide both rows.
    change<CCable>(second, [](CCable& c) {
        // Widens the second cable to 2 while the first keeps its diameter of 1.
        CProperty p = c.property();
        p.dimension(2.0, esdRoundDiameter, true);
        c.property(p);
    });
    i = inspector();
    EXPECT_EQ(i->RowValue(CI::rowDiameter), "Varies");
    change<CCable>(second, [](CCable& c) {
        CProperty p = c.property();
        // FindShape is dereferenced directly, so the loaded database has to contain this strand.
        p.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape("STRAND1/2"));
        c.property(p);
    });
    i = inspector();
    // The first cable is still round and the second now comes from the database, so there is
    // neither a common name nor a common diameter to show.
    EXPECT_EQ(i->RowValue(CI::rowShapeSource), "Varies");
    EXPECT_FALSE(i->IsRowShown(CI::rowShapeName));
    EXPECT_FALSE(i->IsRowShown(CI::rowDiameter));
    // Two database cables of different shapes: the name varies.
    change<CCable>(first, [](CCable& c) {
        CProperty p = c.property();
        // Now both cables have a database section, STRAND3/4 and STRAND1/2, so the source is
        // shared again and the name row returns.
        p.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape("STRAND3/4"));
        c.property(p);
    });
    i = inspector();
    EXPECT_EQ(i->RowValue(CI::rowShapeSource), "Database Cable");
    EXPECT_EQ(i->RowValue(CI::rowShapeName), "Varies");
    // One cable: its own length and weight.
    select({first});
    i = inspector();
    // The same row changes its label with the selection: a total for several cables, the straight
    // length for one.
    EXPECT_EQ(i->RowLabel(CI::rowLength), "   Straight Length");
    EXPECT_EQ(i->RowValue(CI::rowLength), Units::show(unLength, 240.0, true));
    EXPECT_EQ(i->RowValue(CI::rowNode1), n[0]->name());
}

TEST_F(CableInspectorTest, BadEntriesChangeNothing)
{
    select({first});
    const QByteArray before = bvtest::modelSnapshot();
    bvtest::RecordingController controller;
    // The last pair is a good number in a row that takes no input: the straight length follows
    // from the end nodes, not from typing.
    const std::pair<int, const char*> cases[] = {{CI::rowCatenary, "0"},       {CI::rowCatenary, "-20"},
                                                 {CI::rowDiameter, "0"},       {CI::rowDiameter, "wide"},
                                                 {CI::rowNode1, "NOSUCHNODE"}, {CI::rowLength, "100"}};
    for (const auto& [row, text] : cases) {
        SCOPED_TRACE(text);
        auto i = inspector();
        QString error;
        EXPECT_FALSE(i->SetText(row, text, error));
        EXPECT_FALSE(i->Apply());
    }
    // A shape database without cable shapes: a warning, and the section stays round.
    QTemporaryDir dir;
    const QString path = dir.filePath("ShapeDatabase.txt");
    {
        // The source path is asked of the database while the default file is still loaded. The
        // surrounding braces close both files, so the copy is fully written before load reads it.
        QFile in(ShapeDB::g_ShapeDatabase.fileName());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The W shapes alone.
        int families = 0, shapes = 0;
        // readLine keeps the line end, so a blank line is not empty and the loop stops at the end
        // of the file.
        for (QByteArray line = in.readLine(); !line.isEmpty(); line = in.readLine()) {
            // A line starting with F and a tab opens a family. The second one ends the copy before
            // it is written.
            if (line.startsWith("F\t") && ++families > 1)
                break;
            // Lines ahead of the first family are copied but not counted, and neither is the
            // family line itself.
            if (families == 1 && !line.startsWith("F\t"))
                ++shapes;
            out.write(line);
        }
        // The closing line carries the count of shape lines copied: three shapes would give END, a
        // tab and 3.
        out.write("END\t" + QByteArray::number(shapes) + "\n");
    }
    ASSERT_TRUE(ShapeDB::g_ShapeDatabase.load(path)) << ShapeDB::g_ShapeDatabase.lastError().toStdString();
    // Built while the reduced database is loaded, so choosing the database source finds no cable
    // shape to take.
    auto i = inspector();
    EXPECT_FALSE(i->SelectDropItem(CI::rowShapeSource, 2));
    // The database is global, so the default one is loaded again before the test ends; later tests
    // look up strands in it.
    EXPECT_TRUE(ShapeDB::g_ShapeDatabase.loadDefault());
    EXPECT_EQ(i->RowValue(CI::rowShapeSource), "Circular Shape");
    EXPECT_FALSE(i->Apply());
    // Covers the whole test: neither the refused entries nor the failed switch of source may have
    // sent a call.
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

} // namespace

// The rebar dialogs of concrete beams and columns and the bars dialog of walls and slabs, driven
// as a user drives them: what OK stores, what a wrong entry says, and Cancel.
#include "QMTCore/Units.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/ConcreteSlabDetails.h"
#include "QMTData/gui/ConcBeamRebarDlg.h"
#include "QMTData/gui/ConcColumnRebarDlg.h"
#include "QMTData/gui/RebarBoxes.h"
#include "QMTData/gui/SlabDetailsDialog.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using Beam = TConcBeamRebarDlg;
using Column = TConcColumnRebarDlg;
using Slab = CSlabDetailsDialog;

namespace {

struct RebarDialogs : testing::Test
{
    // Units are shared by the whole program, so a test run earlier may have changed them; the
    // plain numbers expected below, such as 6.0 for "6 in", go with the defaults.
    void SetUp() override { Units::resetToDefaults(); }
};

// The controls of set i are IDC_COUNT + i and IDC_SIZE + i, with i from 0 to 5. Sets 0 and 3 are
// typed; set 5 is filled beforehand to show that a set left alone is loaded into its boxes and
// comes back through OK unchanged.
TEST_F(RebarDialogs, TheBeamDialogStoresItsSixBarSetsAndTheStirrupSpacing)
{
    CConcreteParameters p;
    p.beamRebar.barSet(5, SRebarSet{2, 3});
    ScriptedDialogs dialogs;
    dialogs.expect("Beam Reinforcement", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, Beam::IDC_COUNT + 5), "2");
        EXPECT_TRUE(CDlgItems::type(&d, Beam::IDC_COUNT + 0, "3"));
        // The index chosen in the list is the very number stored as the set's size, so index 6
        // gives SRebarSet{3, 6}, count first.
        EXPECT_TRUE(CDlgItems::choose(&d, Beam::IDC_SIZE + 0, 6));
        EXPECT_TRUE(CDlgItems::type(&d, Beam::IDC_COUNT + 3, "4"));
        EXPECT_TRUE(CDlgItems::choose(&d, Beam::IDC_SIZE + 3, 7));
        EXPECT_TRUE(CDlgItems::type(&d, Beam::IDC_STIRRUP_SPACING, "6 in"));
        CDlgItems::click(&d, IDOK);
    });
    Beam dlg(p);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(p.beamRebar.barSet(0), (SRebarSet{3, 6}));
    EXPECT_EQ(p.beamRebar.barSet(3), (SRebarSet{4, 7}));
    EXPECT_EQ(p.beamRebar.barSet(5), (SRebarSet{2, 3}));
    EXPECT_DOUBLE_EQ(p.stirrupSpacing, 6.0);
}

TEST_F(RebarDialogs, WrongEntriesAreRefusedWithAMessageAndCancelKeepsTheBars)
{
    struct Case
    {
        int id;
        const char* typed;
    };
    // The counts fail in different ways: negative, not whole, too large at 100, and not a number.
    // The last case is a negative length for the stirrups.
    const Case cases[] = {
        {Beam::IDC_COUNT + 1, "-1"},   {Beam::IDC_COUNT + 2, "2.5"},      {Beam::IDC_COUNT + 4, "100"},
        {Beam::IDC_COUNT + 0, "many"}, {Beam::IDC_STIRRUP_SPACING, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CConcreteParameters p;
        const CConcreteBeamDetail before = p.beamRebar;
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect("Beam Reinforcement", [&](QDialog& d) {
            // A good count goes into set 5, which no case spoils, so a dialog that stored its
            // entries before checking all of them would be caught by the comparison with the copy.
            CDlgItems::type(&d, Beam::IDC_COUNT + 5, "2");
            CDlgItems::type(&d, c.id, QString::fromLatin1(c.typed));
            CDlgItems::click(&d, IDOK);
            EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "the dialog stays";
            CDlgItems::click(&d, IDCANCEL);
        });
        Beam dlg(p);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(boxes.texts().size(), 1u);
        // The spacing is not a bar count, so only the number of its messages is checked, not the
        // wording.
        if (c.id != Beam::IDC_STIRRUP_SPACING)
            EXPECT_EQ(boxes.texts()[0], QString::fromLatin1(BadBarCount));
        EXPECT_TRUE(p.beamRebar == before);
    }
}

TEST_F(RebarDialogs, TheColumnDialogStoresItsBars)
{
    CConcreteParameters p;
    p.designMemberType(edmColumn);
    ScriptedDialogs dialogs;
    dialogs.expect("Column Reinforcement", [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, Column::IDC_COUNT, "8"));
        EXPECT_TRUE(CDlgItems::choose(&d, Column::IDC_SIZE, 7));
        CDlgItems::click(&d, IDOK);
    });
    Column dlg(p);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(p.columnRebar, (SRebarSet{8, 7}));
    EXPECT_EQ(p.columnRebar.text(false), SRebarSet({8, 7}).text(false));

    // The second dialog opens on the bars just stored. An empty count is refused, not taken as no
    // bars, so Cancel has to close the dialog and the stored 8 bars of size 7 remain.
    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    dialogs.expect("Column Reinforcement", [](QDialog& d) {
        CDlgItems::type(&d, Column::IDC_COUNT, "");
        CDlgItems::click(&d, IDOK);
        CDlgItems::click(&d, IDCANCEL);
    });
    Column again(p);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(p.columnRebar, (SRebarSet{8, 7}));
}

TEST_F(RebarDialogs, TheSlabDialogEditsTheLayersTheMeshHas)
{
    struct Case
    {
        bool twoLayers;
        bool checksValid;
        // How many spacing boxes are shown, counted from index 0: four for two layers, two for
        // one.
        int layers;
    };
    for (const Case& c : {Case{true, false, 4}, Case{false, true, 2}}) {
        SCOPED_TRACE(c.layers);
        CConcreteSlabDetails details;
        // Size 3 at spacing 10, put in before the dialog opens and not edited there, so OK has to
        // leave this layer as it was.
        details.setBars(esbBottomY, 3, 10.0);
        ScriptedDialogs dialogs;
        dialogs.expect("Wall/Slab Reinforcement", [&](QDialog& d) {
            for (int k = 0; k < esbCount; ++k)
                EXPECT_EQ(CDlgItems::isShown(&d, Slab::spacingId(k)), k < c.layers) << k;
            EXPECT_EQ(CDlgItems::isShown(&d, Slab::IDC_CHECKS), c.checksValid);
            EXPECT_TRUE(CDlgItems::type(&d, Slab::spacingId(esbTopX), "12 in"));
            EXPECT_TRUE(CDlgItems::choose(&d, Slab::sizeId(esbTopX), 4));
            CDlgItems::click(&d, IDOK);
        });
        // The constructor takes checksValid before twoLayers, the reverse of their order in Case;
        // both are bool, so a swap would still compile.
        Slab dlg(nullptr, c.checksValid, c.twoLayers, details);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(details.barSpacing(esbTopX), 12.0);
        EXPECT_EQ(details.barSize(esbTopX), 4);
        EXPECT_DOUBLE_EQ(details.barSpacing(esbBottomY), 10.0) << "kept";
        EXPECT_EQ(details.barSize(esbBottomY), 3);
    }
}

TEST_F(RebarDialogs, TheSlabDialogRefusesASpacingThatIsNoLength)
{
    CConcreteSlabDetails details;
    const CConcreteSlabDetails before = details;
    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Wall/Slab Reinforcement", [](QDialog& d) {
        // A valid size chosen in another layer before the wrong spacing shows that a refused OK
        // stores nothing at all, not merely that the bad value is left out.
        CDlgItems::choose(&d, Slab::sizeId(esbTopY), 5);
        CDlgItems::type(&d, Slab::spacingId(esbBottomX), "abc");
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        CDlgItems::click(&d, IDCANCEL);
    });
    Slab dlg(nullptr, false, true, details);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(details == before);
}

} // namespace

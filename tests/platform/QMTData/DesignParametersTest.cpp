// Design types, name tables and the copy flags of the design parameters classes.
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AluminumParameters.h"
#include "QMTData/CFSParameters.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/CoslParameters.h"
#include "QMTData/Data.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GenericParameters.h"
#include "QMTData/SteelParameters.h"
#include "QMTData/WoodParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <typeinfo>

namespace {

// Each row checks three independent lookups for one type number: the name table, the plate test
// and the factory, so they can't drift apart. The rows -1 and 9 sit just outside the valid range 0
// to 8 and must give an empty name, no plate design and no object.
TEST(DesignTypes, NamesAndPlateDesignOverEveryType)
{
    struct Case
    {
        int type;
        bool named;
        bool plate;
        const char* parameters; // the parameters class a group of the type gets, or null
    };
    // Classes are compared by their typeid names. Types 0 and 1 share the concrete class and 6 and
    // 7 the steel class, so the class alone doesn't tell every type apart; the set of names below
    // does that.
    const Case cases[] = {
        {-1, false, false, nullptr},
        {0, true, false, typeid(CConcreteParameters).name()},
        {1, true, false, typeid(CConcreteParameters).name()},
        {2, true, true, typeid(CCoslParameters).name()},
        {3, true, false, typeid(CGenericParameters).name()},
        {4, true, false, typeid(CCFSParameters).name()},
        {5, true, false, typeid(CWoodParameters).name()},
        {6, true, false, typeid(CSteelParameters).name()},
        {7, true, false, typeid(CSteelParameters).name()},
        {8, true, false, typeid(CAluminumParameters).name()},
        {9, false, false, nullptr},
    };
    std::set<QString> names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(!CorvaneName(c.type).isEmpty(), c.named);
        EXPECT_EQ(IsPlateDesign(c.type), c.plate);
        if (c.named)
            names.insert(CorvaneName(c.type));
        // The ASSERT that follows has to come before the dereference, because typeid(*p) needs a
        // real object to report its dynamic class.
        auto p = CParameters::create(c.type);
        if (c.parameters) {
            ASSERT_TRUE(p);
            EXPECT_STREQ(typeid(*p).name(), c.parameters);
        } else {
            EXPECT_FALSE(p);
        }
    }
    EXPECT_EQ(names.size(), 9u); // every type has a name of its own
    // A new concrete group designs beams (type 0) or columns (type 1).
    EXPECT_EQ(CParameters::create(0)->designMemberType(), edmBeam);
    // Types 0 and 1 build the same class, so the member type is what shows that the factory passed
    // the difference on.
    EXPECT_EQ(CParameters::create(1)->designMemberType(), edmColumn);
}

// The name tables are two-dimensional char arrays with different row widths. The test reduces each
// to a pointer, a row count and a row width, so that one loop can walk them all.
TEST(DesignTypes, NameTablesHaveTheirCountsAndNoEmptyEntry)
{
    // A view of one name table without its array type. Entry i starts at first + i * width, so
    // width has to be the full row size in bytes, padding included, and not the length of a name.
    struct Table
    {
        const char* name;
        const char* first;
        int count;
        int width;
    };
// This has to be a macro: #t needs the table's own name, and sizeof needs the array itself. Passed
// to a function as a pointer, the array would lose its row count.
#define TABLE(t)                                                                                                       \
    {                                                                                                                  \
#t, t[0], int(sizeof(t) / sizeof(t[0])), int(sizeof(t[0]))                                                     \
    }
    const Table tables[] = {
        TABLE(SteelCodeNames),
        TABLE(DesignMemberTypeName),
        TABLE(SeismicCompactName),
        TABLE(BraceTypeNames),
        TABLE(DeflectionTypeName),
        TABLE(ConcreteName),
        TABLE(DeckName),
        TABLE(StudName),
        TABLE(TorsionBCName),
        TABLE(ColdSpecificationName),
        TABLE(WoodCodeNames),
        TABLE(WoodBeamName),
        TABLE(WoodLoadingPatternName),
        TABLE(WoodNotchName),
        TABLE(WoodKMName),
        TABLE(WoodTempName),
        TABLE(AluminumCodeNames),
        TABLE(AluminumStructureTypeNames),
        TABLE(RebarSizeName),
        TABLE(ColumnRebarPattern),
        TABLE(ColumnSpliceNames),
        TABLE(SlabLayersName),
        TABLE(OutsideLayerName),
        TABLE(ConnectionTypeName),
    };
#undef TABLE
    // Expected sizes for some of the tables only. A table that isn't listed here, such as
    // DeckName, is still checked for empty and repeated entries, but its size is left open.
    const std::pair<const char*, int> counts[] = {
        {"SteelCodeNames", 3},         {"DesignMemberTypeName", 3}, {"SeismicCompactName", 4},
        {"BraceTypeNames", 8},         {"DeflectionTypeName", 5},   {"StudName", 6},
        {"ColdSpecificationName", 10}, {"WoodCodeNames", 2},        {"WoodLoadingPatternName", 13},
        {"WoodNotchName", 3},          {"RebarSizeName", 19},       {"ColumnRebarPattern", 7},
        {"ColumnSpliceNames", 4},      {"SlabLayersName", 2},       {"OutsideLayerName", 2},
        {"ConnectionTypeName", 2},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        std::set<std::string> seen;
        for (int i = 0; i < t.count; ++i) {
            // Steps by whole rows. With a width of 20, for example, entry 3 would begin 60 bytes
            // after the first one.
            const char* entry = t.first + i * t.width;
            // C++ fills the rows left over with zeros when an array is declared longer than its
            // list of names. Such a row reads as an empty string and fails here.
            EXPECT_GT(std::strlen(entry), 0u);
            seen.insert(entry);
        }
        // The set drops repeats, so a table of 8 names with one used twice would give 7 here.
        EXPECT_EQ(int(seen.size()), t.count); // no two entries alike
        for (const auto& [name, count] : counts)
            if (std::strcmp(name, t.name) == 0)
                EXPECT_EQ(t.count, count);
    }
    // The mapping isn't the identity: 0 gives 2 and 2 gives 4. The value 3 doesn't carry the run
    // on to 5 but gives 0.
    EXPECT_EQ(mapInt2SteelCode(0), 2);
    EXPECT_EQ(mapInt2SteelCode(2), 4);
    EXPECT_EQ(mapInt2SteelCode(3), 0);
}

// One field of a parameters class: the copy flag of its group, a change away from the default,
// and whether an object carries that change.
template <class P>
struct Row
{
    // Label shown in the failure trace; it plays no part in the check.
    const char* what;
    // The number handed to CData::setCopyFlag. Several rows may share one flag, and their fields
    // must then be copied together.
    int flag;
    // Must move the field away from its default. The changes of all rows are applied to one object
    // in turn, so none may undo an earlier one.
    std::function<void(P&)> change;
    // True only while the object holds the value that change set; a default object must give
    // false.
    std::function<bool(const P&)> changed;
};

// Builds a row from a plain data member. It relies on an alias P being in scope where it is used.
// The value is written into both lambdas, so it is evaluated anew at each call, and the comparison
// is exact, so the field must hold the value without rounding. A value with a bare comma, such as
// {1, 2}, would split into two macro arguments; rows that need one are written out by hand.
#define FIELD(flag, field, value)                                                                                      \
    Row<P>                                                                                                             \
    {                                                                                                                  \
#field, flag, [](P & p) { p.field = value; }, [](const P& p) { return p.field == value; }                      \
    }

// The rows of CParameters every module shares.
template <class P>
std::vector<Row<P>> sharedRows()
{
    // Settings reached through setters can't use FIELD and need a pair of lambdas each. The
    // sidesway row negates whatever the default is and compares with a fresh P, so it works for
    // classes with either default.
    return {
        {"category", 607, [](P& p) { p.designAsCategory("W Shapes", 5); },
         [](const P& p) { return p.designAsCategory() == "W Shapes"; }},
        {"brace type", 603, [](P& p) { p.setBraceType(eblBottom, 2); },
         [](const P& p) { return p.bracing(eblBottom).braceType() == 2; }},
        {"fractions", 603,
         [](P& p) {
             // The fractions go to another bracing entry (eblStrong) than the brace type
             // (eblBottom), yet both rows carry flag 603, so that flag has to bring both entries
             // over.
             p.setFractions(eblStrong, {0.25, 0.5});
         },
         [](const P& p) {
             return p.bracing(eblStrong).getFractions() == std::vector<double>{0.25, 0.5};
         }},
        {"deflection", 604, [](P& p) { p.setDeflectionLimit(false, 2, 480.0); },
         [](const P& p) { return p.deflectionLimit(false, 2) == 480.0; }},
        {"sidesway", 605, [](P& p) { p.sidesway(true, !p.sidesway(true)); },
         [](const P& p) { return p.sidesway(true) != P().sidesway(true); }},
        {"K", 606, [](P& p) { p.setK(false, 2.1); }, [](const P& p) { return p.K(false) == 2.1; }},
        {"depth limit", 601, [](P& p) { p.constrain(ecDepth, 6.0, 18.0); },
         [](const P& p) { return p.isConstrained(ecDepth) && p.maximum(ecDepth) == 18.0; }},
        {"width limit", 600, [](P& p) { p.constrain(ecWidth, 4.0, 12.0); },
         [](const P& p) { return p.isConstrained(ecWidth); }},
    };
}

// Puts the shared rows ahead of the module's own, which is also the order in which checkCopyFlags
// applies the changes. P has to be named by the caller, because it can't be deduced from a braced
// list.
template <class P>
std::vector<Row<P>> withShared(std::vector<Row<P>> own)
{
    std::vector<Row<P>> rows = sharedRows<P>();
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

// For every flag of the table: a copy with that flag alone carries exactly the rows of that flag;
// with no flag marked it carries everything; a record written and read gives an equal object.
template <class P>
void checkCopyFlags(const std::vector<Row<P>>& rows)
{
    // One object collects the changes of all rows, so a copy under a single flag has every other
    // field available to bring over by mistake.
    P changed;
    for (const Row<P>& r : rows)
        r.change(changed);
    // Reduces the rows to their distinct flags, so a flag shared by several rows is tried once.
    std::set<int> flags;
    for (const Row<P>& r : rows) {
        SCOPED_TRACE(r.what);
        // If a change equalled the default, an uncopied field would look copied in the loop below
        // and the result would mean nothing.
        ASSERT_FALSE(r.changed(P())) << "a change must differ from the default";
        // Also catches a later row that has overwritten the field of this one.
        ASSERT_TRUE(r.changed(changed));
        flags.insert(r.flag);
    }
    for (int flag : flags) {
        SCOPED_TRACE(flag);
        // A fresh target for each flag, so that nothing copied under the previous flag is still in
        // it.
        P target;
        // The flags are static state of CData, not of an object. Without the reset, the flags of
        // earlier rounds would stay marked and the copy would carry more than this one.
        CData::resetCopyFlags();
        CData::setCopyFlag(flag, true);
        target.copy(changed);
        // Checks both directions: rows of this flag must have arrived and all others must still be
        // at their default. For steel and flag 702, fy and overrideFy must be changed while cb
        // must not.
        for (const Row<P>& r : rows)
            EXPECT_EQ(r.changed(target), r.flag == flag) << r.what;
    }
    CData::resetCopyFlags();
    P whole;
    whole.copy(changed);
    // isEqual covers the whole object, so fields without a row count here too.
    EXPECT_TRUE(whole.isEqual(changed));

    obfstream out;
    changed.write(out);
    ibfstream in(out.data());
    P read;
    ASSERT_TRUE(read.read(in));
    EXPECT_TRUE(read.isEqual(changed));
    // Guards the two equality checks above: an isEqual that said yes to everything would pass them
    // but fail here.
    EXPECT_FALSE(read.isEqual(P()));
}

// Resets the shared flags after each test. GoogleTest runs TearDown even when an ASSERT has ended
// the test early, so a failure can't leave a flag marked for the next test.
struct ParametersCopyFlags : ::testing::Test
{
    void TearDown() override { CData::resetCopyFlags(); }
};

TEST_F(ParametersCopyFlags, Steel)
{
    using P = CSteelParameters;
    // An override and its switch go together: flag 701 carries cb with overrideCb, and 702 carries
    // fy with overrideFy. Copying the value without the switch would fail the second row of the
    // pair.
    checkCopyFlags<P>(withShared<P>({
        FIELD(700, designCode, 2),
        FIELD(701, cb, 1.3),
        FIELD(701, overrideCb, true),
        FIELD(702, fy, 36.0),
        FIELD(702, overrideFy, true),
        FIELD(703, composite, true),
        FIELD(704, slabStrength, 5.5),
        FIELD(705, concreteWeight, 2),
        FIELD(706, slabThickness, 6.5),
        FIELD(707, spandrel, true),
        FIELD(708, beamSpacing, 77.0),
        FIELD(709, overhang, 30.0),
        FIELD(710, shored, true),
        FIELD(712, deck, 1),
        FIELD(713, ribHeight, 2.0),
        FIELD(714, ribWidth, 4.5),
        FIELD(715, stud, 4),
        FIELD(716, studLength, 4.0),
        FIELD(717, studFu, 58.0),
        FIELD(718, studRows, 3),
        FIELD(719, studHeight, 1.25),
        FIELD(720, slabSteelArea, 0.62),
        FIELD(721, slabSteelHeight, 3.0),
        FIELD(722, advancedTorsion, true),
        FIELD(722, torsionEnd, 2),
        FIELD(723, seismicCompact, true),
        FIELD(723, seismicSecond, true),
    }));
}

TEST_F(ParametersCopyFlags, Aluminum)
{
    using P = CAluminumParameters;
    // The numbers overlap those of steel but stand for other fields: 703 is the composite switch
    // there and the Fty override here. The switch of an override is checked for Ftu; the other
    // override rows check the value.
    checkCopyFlags<P>(withShared<P>({
        FIELD(700, designCode, 1),
        FIELD(707, structureType, 1),
        FIELD(708, heatAffected, true),
        FIELD(702, overrides[P::Ftu].value, 38.0),
        FIELD(702, overrides[P::Ftu].on, true),
        FIELD(703, overrides[P::Fty].value, 35.0),
        FIELD(704, overrides[P::Fcy].value, 34.0),
        FIELD(705, overrides[P::Fsu].value, 24.0),
        FIELD(709, overrides[P::Ftuw].value, 24.0),
        FIELD(710, overrides[P::Ftyw].value, 15.0),
        FIELD(711, overrides[P::Fcyw].value, 14.0),
        FIELD(712, overrides[P::Fsuw].value, 15.5),
        FIELD(706, overrides[P::Ct].value, 0.9),
        FIELD(701, overrides[P::Cb].value, 1.14),
    }));
}

TEST_F(ParametersCopyFlags, ColdFormedSteel)
{
    using P = CCFSParameters;
    // Flags 1103 and 1104 each carry three fields: the switch and a factor for each of the two
    // axes.
    checkCopyFlags<P>(withShared<P>({
        FIELD(1100, designCode, 7),
        FIELD(1101, strengthIncrease, true),
        FIELD(1102, kPhi, 0.5),
        FIELD(1103, overrideCb, true),
        FIELD(1103, cbz, 1.2),
        FIELD(1103, cby, 1.1),
        FIELD(1104, overrideCm, true),
        FIELD(1104, cmz, 0.6),
        FIELD(1104, cmy, 0.4),
    }));
}

TEST_F(ParametersCopyFlags, Wood)
{
    using P = CWoodParameters;
    // Fields written as !P().name take the opposite of the class default, so those rows stay valid
    // if a default is switched.
    auto rows = withShared<P>({
        FIELD(900, designCode, 1),
        FIELD(901, boltHoles, !P().boltHoles),
        FIELD(902, boltCount, 4),
        FIELD(903, holeDiameter, 0.5),
        FIELD(904, multiPieceLams, true),
        FIELD(905, beamType, 1),
        FIELD(906, loadingPattern, 11),
        FIELD(907, useLbi, true),
        FIELD(908, lbi, 96.0),
        FIELD(909, notchType, 2),
        FIELD(910, notchDepth, 1.5),
        FIELD(911, notchOffset, 3.0),
        FIELD(912, repetitive, !P().repetitive),
        FIELD(913, incised, true),
        FIELD(914, pressureTreated, !P().pressureTreated),
        FIELD(915, highMoisture, !P().highMoisture),
        FIELD(916, bucklingStiffness, true),
        FIELD(917, kmSecond, true),
        FIELD(918, singlePile, true),
        FIELD(919, temperatureRange, 2),
        FIELD(933, curvature, 0.95),
        FIELD(920, overrides[P::SclFbWeak].on, true),
        FIELD(923, overrides[P::CM].value, 0.85),
        FIELD(932, overrides[P::CT].value, 1.2),
        FIELD(934, overrides[P::Csp].value, 1.1),
        FIELD(937, overrides[P::COV].value, 0.1),
    });
    // The wood search limits carry their increments with the limits, not with 602.
    rows.push_back({"depth increment", 601, [](P& p) { p.setIncrement(ecDepth, 2.0); },
                    [](const P& p) { return p.increment(ecDepth) == 2.0; }});
    // Flag 601 now has two rows, the depth limit from sharedRows and this increment, and a copy
    // under it has to bring both.
    checkCopyFlags<P>(rows);
}

TEST_F(ParametersCopyFlags, Generic)
{
    using P = CGenericParameters;
    // Makes the row for one design check. The flag comes from P::limitFlag rather than from a
    // literal, so the test follows the class's own mapping from check to flag.
    auto limit = [](int check, double t) {
        // The inner lambdas capture by value because they are called long after this function has
        // returned; references to check and t would dangle by then.
        return Row<P>{"limit", P::limitFlag(check),
                      [=](P& p) {
                          // With t = 11 the limit becomes {0, 11, -11}. Each check gets a t of its
                          // own, so a limit stored under the wrong check doesn't pass for the
                          // right one.
                          p.setLimit(check, {0, t, -t});
                      },
                      [=](const P& p) {
                          return p.limit(check) == CGenericLimit{0, t, -t};
                      }};
    };
    checkCopyFlags<P>(withShared<P>({
        {"case type", 841, [](P& p) { p.setCaseType(2); }, [](const P& p) { return p.caseType() == 2; }},
        limit(edcAxial, 11.0),
        limit(edcStrongBending, 12.0),
        limit(edcWeakBending, 13.0),
        limit(edcCombined, 14.0),
    }));
}

TEST_F(ParametersCopyFlags, ConcreteMembers)
{
    using P = CConcreteParameters;
    // Flag 791 appears here for the stirrup spacing and once more for the beam bars added below,
    // so the two are copied together.
    auto rows = withShared<P>({
        FIELD(780, highSeismic, !P().highSeismic),
        FIELD(781, mainFy, 75.0),
        FIELD(782, stirrupFy, 40.0),
        FIELD(783, startWidth, 20.0),
        FIELD(784, endWidth, 22.0),
        FIELD(785, stirrupSize, 3),
        FIELD(786, topCover, 2.0),
        FIELD(787, bottomCover, 2.5),
        FIELD(788, beamSpacing, 144.0),
        FIELD(789, stirrupLegs, 4),
        FIELD(790, symmetricStirrups, !P().symmetricStirrups),
        FIELD(791, stirrupSpacing, 6.0),
        FIELD(793, columnCover, 2.0),
        FIELD(794, spliceType, 3),
        FIELD(796, beta, 0.7),
        FIELD(797, magnifierZ, 1.4),
        FIELD(798, magnifierY, 1.3),
        FIELD(799, columnRebar.count, 8),
        FIELD(800, rebarPattern, 3),
    });
    rows.push_back({"beam bars", 791,
                    [](P& p) {
                        // Three bars of size index 5. The check reads them back as the text 3-#8,
                        // so it also covers the step from index to bar size.
                        p.beamRebar.barSet(0, {3, 5});
                    },
                    [](const P& p) { return p.beamRebar.barText(0) == "3-#8"; }});
    // Added last, so the object turns into a column only after the beam and column fields have
    // been set.
    rows.push_back({"member type", 608, [](P& p) { p.designMemberType(edmColumn); },
                    [](const P& p) { return p.designMemberType() == edmColumn; }});
    checkCopyFlags<P>(rows);
}

TEST_F(ParametersCopyFlags, ConcreteSlab)
{
    using P = CCoslParameters;
    // The slab rows go in without withShared, so the 600 flags aren't tried for this class. The
    // expressions 1 - x and 3 - x swap the two values of a choice: 0 with 1 for the outside layer,
    // and 1 with 2 for the layers. The bars row has size index 3, which prints as #6.
    checkCopyFlags<P>({
        FIELD(2300, highSeismic, !P().highSeismic),
        FIELD(2301, useAciWallMinimum, true),
        FIELD(2302, fy, 75.0),
        FIELD(2303, topCover, 0.75),
        FIELD(2304, bottomCover, 1.0),
        FIELD(2305, outsideLayer, 1 - P().outsideLayer),
        FIELD(2308, layers, 3 - P().layers),
        FIELD(2310, specifyMinimumRatio, true),
        FIELD(2310, ratioX, 0.0025),
        {"thickness", 2311, [](P& p) { p.non_const_designDetails().designThickness(10.0); },
         [](const P& p) { return p.designDetails().designThickness() == 10.0; }},
        {"bars", 2309, [](P& p) { p.non_const_designDetails().setBars(esbBottomY, 3, 12.0); },
         [](const P& p) { return p.designDetails().text(esbBottomY, false, false) == "#6 @ 12 in"; }},
    });
}

TEST_F(ParametersCopyFlags, TheSameNumberCarriesDifferentFieldsPerModule)
{
    // 702 is the Fy override of steel and the Ftu override of aluminum.
    CSteelParameters steel, steelSource;
    steelSource.fy = 36.0;
    steelSource.designCode = 2;
    CAluminumParameters aluminum, aluminumSource;
    aluminumSource.overrides[CAluminumParameters::Ftu] = {true, 38.0};
    aluminumSource.designCode = 1;
    // One mark serves both copies below, since the flag set is shared by all classes; each class
    // decides for itself which field 702 means.
    CData::setCopyFlag(702, true);
    steel.copy(steelSource);
    aluminum.copy(aluminumSource);
    EXPECT_EQ(steel.fy, 36.0);
    EXPECT_EQ(steel.designCode, CSteelParameters().designCode);
    EXPECT_TRUE(aluminum.overrides[CAluminumParameters::Ftu].on);
    EXPECT_EQ(aluminum.designCode, 0);
    // Parameters of another module are never copied, with or without flags.
    CSteelParameters untouched;
    // Flag 702 is still marked for this first copy; the second runs with no flag marked, where a
    // copy between like classes would carry everything.
    untouched.copy(aluminumSource);
    CData::resetCopyFlags();
    untouched.copy(aluminumSource);
    EXPECT_TRUE(untouched.isEqual(CSteelParameters()));
}

// A failed read must leave the target as it was, so each target field checked holds a value that
// neither record contains.
TEST_F(ParametersCopyFlags, ADamagedRecordIsRefusedAndChangesNothing)
{
    CSteelParameters source;
    source.deck = 1;
    obfstream out;
    source.write(out);
    const QByteArray good = out.data();
    // A cut record, and one whose deck kind (an enumeration) is out of range.
    QByteArray cut = good.left(good.size() - 5);
    CSteelParameters target;
    // A marker: the record holds the default fy, so a read that stored fields as it went would
    // replace 42.
    target.fy = 42.0;
    ibfstream inCut(cut);
    EXPECT_FALSE(target.read(inCut));
    EXPECT_EQ(target.fy, 42.0);

    CSteelParameters wrongDeck;
    // Writing doesn't check the range, which is how a bad record can be made here; the check is
    // made on reading.
    wrongDeck.deck = 7;
    obfstream bad;
    wrongDeck.write(bad);
    ibfstream inBad(bad.data());
    EXPECT_FALSE(target.read(inBad));
    // Still the default 0: neither the 1 of the cut record nor the 7 of this one has reached the
    // target.
    EXPECT_EQ(target.deck, 0);
}

} // namespace

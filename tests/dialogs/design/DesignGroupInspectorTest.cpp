// The design-group inspector family: the factory by design type, the Modify tab's types 13 and
// 26, the fractions lists and the bracing-row maps.
#include "DesignInspectorSupport.h"

#include "dialogs/design/AluminumInspector.h"
#include "dialogs/design/CFSInspector.h"
#include "dialogs/design/ConcreteInspector.h"
#include "dialogs/design/DesignGroupInspector.h"
#include "dialogs/design/GenericInspector.h"
#include "dialogs/design/SteelConnectionInspector.h"
#include "dialogs/design/SteelInspector.h"
#include "dialogs/design/WoodInspector.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

using bvtest::DesignInspectorTest;

// Each row adds another group and selects it alone, so the groups of earlier rows remain in the
// model and must not influence the choice.
TEST_F(DesignInspectorTest, TheFactoryPicksTheInspectorByTheFirstSelectedGroupsDesignType)
{
    struct Case
    {
        int type;
        const std::type_info* made; // null: no inspector
    };
    const Case cases[] = {
        {-1, nullptr},
        {ecvConcreteBeam, &typeid(CConcreteInspector)},
        {ecvConcreteColumn, &typeid(CConcreteInspector)},
        {ecvGeneric, &typeid(CGenericInspector)},
        {ecvColdFormed, &typeid(CCFSInspector)},
        {ecvWood, &typeid(CWoodInspector)},
        {ecvSteel, &typeid(CSteelInspector)},
        {ecvSteelEarlier, &typeid(CSteelInspector)},
        {ecvAluminum, &typeid(CAluminumInspector)},
    };
    selectGroups({});
    EXPECT_EQ(CreateDesignGroupInspector(), nullptr) << "nothing selected";
    int n = 0;
    for (const Case& c : cases) {
        CDesignGroup* g = group(qPrintable(QStringLiteral("G%1").arg(++n)), c.type);
        selectGroups({g});
        // The caller owns what the factory returns, hence the unique_ptr.
        std::unique_ptr<CInspector> made(CreateDesignGroupInspector());
        if (!c.made) {
            EXPECT_EQ(made, nullptr) << "type " << c.type;
            // Leaves before typeid is applied to *made, which throws on a null pointer.
            continue;
        }
        ASSERT_NE(made, nullptr) << "type " << c.type;
        // typeid on the dereferenced object compares the exact dynamic type, so an inspector
        // derived from the expected one would fail, unlike with dynamic_cast.
        EXPECT_EQ(typeid(*made), *c.made) << "type " << c.type;
        EXPECT_EQ(made->Count(), 0) << "the factory does not load";
    }
}

TEST_F(DesignInspectorTest, TheModifyTabLoadsDesignAndConnectionGroupInspectors)
{
    CDesignGroup* steel = group("S1", ecvSteel);
    selectGroups({steel});
    std::unique_ptr<CInspector> made(CreateInspector(itDesignGroup, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<CSteelInspector*>(made.get()), nullptr);
    // In contrast to the bare factory, CreateInspector also loads: the selected group is counted
    // and its name is already in the row.
    EXPECT_EQ(made->Count(), 1);
    EXPECT_EQ(made->RowValue(CSteelInspector::rowName), "S1");

    std::unique_ptr<CInspector> connections(CreateInspector(itConnectionGroup, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<CSteelConnectionInspector*>(connections.get()), nullptr);
    // The connection inspector is made even with nothing to show, whereas a design-group request
    // without a selection yields null.
    EXPECT_EQ(connections->Count(), 0);

    selectGroups({});
    EXPECT_EQ(CreateInspector(itDesignGroup, nullptr, nullptr), nullptr) << "the tab falls back";
}

TEST(DesignGroupInspectorLists, FractionsAreTypedAndShownAsCommaLists)
{
    struct Case
    {
        const char* typed;
        std::vector<double> values;
        const char* shown;
    };
    // An entry that is not a number becomes 0 and keeps its place, so "x, 0.5" gives two values.
    // Blank text gives none. Formatting drops trailing zeros, so 0.70 comes back as 0.7.
    const Case cases[] = {
        {"0.25,0.5,0.75", {0.25, 0.5, 0.75}, "0.25, 0.5, 0.75"},
        {" 0.2 , 0.45, 0.70 ", {0.2, 0.45, 0.7}, "0.2, 0.45, 0.7"},
        {"0.5", {0.5}, "0.5"},
        {"x, 0.5", {0.0, 0.5}, "0, 0.5"},
        {"", {}, ""},
        {"   ", {}, ""},
    };
    for (const Case& c : cases) {
        // The stale 9.0 proves that parsing replaces the contents; for blank text it must vanish
        // too.
        std::vector<double> values{9.0};
        ParseDoubleList(values, QString::fromLatin1(c.typed));
        EXPECT_EQ(values, c.values) << c.typed;
        EXPECT_EQ(FormatDoubleList(values), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(DesignGroupInspectorLists, BracingRowsStandAboveEachLocation)
{
    // Indexed by location + 1, so the outer entries stand for locations -1 and 3, which have no
    // rows and give -1. Location 1, for example, reads steel[2], which is 15, and wood[2], which
    // is 13.
    const int steel[] = {-1, 12, 15, 18, -1};
    const int wood[] = {-1, 10, 13, 16, -1};
    for (int location = -1; location <= 3; ++location) {
        EXPECT_EQ(BraceRowBase(location), steel[location + 1]) << location;
        EXPECT_EQ(WoodBraceRowBase(location), wood[location + 1]) << location;
    }
}

} // namespace

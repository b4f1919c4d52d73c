// What the plate mesh dialog reads and writes of an area: the lengths of its boundary's sides and
// its split-members flag, which goes with the generate-plates group and through a project file.
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"

#include <gtest/gtest.h>

namespace {

CChain chainOf(std::initializer_list<std::pair<double, double>> points)
{
    CChain chain;
    for (const auto& [x, y] : points)
        chain.addPoint(CCoordinate(x, y, 0));
    return chain;
}

} // namespace

TEST(AreaMeshSettings, ShortestAndLongestSidesCloseTheChain)
{
    struct Case
    {
        CChain chain;
        double shortest, longest;
    };
    const Case cases[] = {
        {chainOf({{0, 0}, {10, 0}, {10, 2}, {0, 2}}), 2, 10},
        {chainOf({{0, 0}, {3, 0}, {0, 4}}), 3, 5}, // the closing side is the longest
        {chainOf({{0, 0}}), 0, 0},
        {CChain(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.chain.shortestSide(), c.shortest) << c.chain.points() << " points";
        EXPECT_DOUBLE_EQ(c.chain.longestSide(), c.longest) << c.chain.points() << " points";
    }
}

TEST(AreaMeshSettings, SplitMembersFlagIsCopiedWithThePlateSettingsAndWritten)
{
    CArea area(chainOf({{0, 0}, {10, 0}, {10, 2}, {0, 2}}));
    EXPECT_TRUE(area.splitBeamElements()); // recommended
    area.splitBeamElements(false);

    obfstream out;
    area.write(out);
    CArea read;
    ibfstream in(out.data());
    ASSERT_TRUE(read.read(in));
    EXPECT_FALSE(read.splitBeamElements());
    EXPECT_TRUE(read.isEqual(area));

    CArea other(area.boundary());
    CData::resetCopyFlags();
    CData::setCopyFlag(CArea::flagMeshThickness, true);
    other.copy(area);
    EXPECT_TRUE(other.splitBeamElements()) << "not part of the thickness";
    CData::resetCopyFlags();
    CData::setCopyFlag(CArea::flagGeneratePlates, true);
    other.copy(area);
    EXPECT_FALSE(other.splitBeamElements());
    CData::resetCopyFlags();
}

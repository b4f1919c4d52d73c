// The built-in library kind a material stands for.
#include "QMTData/Material.h"

#include <gtest/gtest.h>

TEST(Material, GuessesTheLegacyLibraryKindFromItsType)
{
    const struct
    {
        int type;
        int legacy;
    } cases[] = {
        {emtSteel, -1},    {emtColdFormed, -1}, {emtWood, -2}, {emtAluminum, -3},
        {emtConcrete, -4}, {emtMasonry, 0},     {emtOther, 0},
    };
    for (const auto& c : cases) {
        CMaterial m;
        m.type(c.type);
        EXPECT_EQ(m.guessLegacyType(), c.legacy) << "type " << c.type;
    }
    // A steel with values of its own is still a steel.
    CMaterial stiff;
    stiff.modulusOfElasticity(30000);
    EXPECT_EQ(stiff.guessLegacyType(), -1);
}

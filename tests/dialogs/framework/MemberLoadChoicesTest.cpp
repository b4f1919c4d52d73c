// The member-load direction choices on each structure type, and where the two patterns of point
// loads put their loads along a member.
#include "QMTData/DesignCriteria.h"
#include "QMTData/Direction.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/MemberLoadDirections.h"
#include "dialogs/framework/MemberLoadPatterns.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Asks for the count first and then for each name, as a list box would be filled. A null name
// becomes a visible entry, so the comparison fails with a readable list.
QStringList choices(ETMemberLoad type)
{
    QStringList names;
    for (int i = 0; i < MemberLoadDirectionCount(type); ++i) {
        const char* name = MemberLoadDirectionName(type, i);
        names << (name ? QString::fromLatin1(name) : QStringLiteral("<none>"));
    }
    return names;
}

// The choices depend on the type of the global structure and the vertical axis of the global
// project. Both are changed by the tests and put back afterwards, so that other tests find them as
// they were.
class MemberLoadChoices : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = theStructure.type;
        savedVertical = theProject.designCriteria().getVerticalDirection();
    }
    void TearDown() override
    {
        theStructure.setType(saved);
        theProject.designCriteria().setVerticalDirection(savedVertical);
    }
    // These two values are only placeholders until SetUp has read the current ones.
    ETStructure saved = esSpaceFrame;
    int savedVertical = 1;
};

} // namespace

// Compares the names in their order, since the position in the list is the number of the choice.
TEST_F(MemberLoadChoices, ListsByTypeAndStructure)
{
    // The local directions come first, then the global ones. A small axis letter stands for a
    // member axis and a capital for a global one, so "Moment z" and "Moment Z" are two different
    // choices.
    const QStringList spaceGeneral{"Axial Force", "Shear y", "Shear z", "Torsion",  "Moment y", "Moment z",
                                   "Force X",     "Force Y", "Force Z", "Moment X", "Moment Y", "Moment Z"};
    const QStringList planeGeneral{"Axial Force", "Shear y", "Moment z", "Force X", "Force Y", "Moment Z"};
    struct Case
    {
        ETStructure structure;
        ETMemberLoad type;
        QStringList names;
        // How many entries at the head of the list are local. Wind on a space frame has 2, the two
        // shears, followed by 3 global forces.
        int local;
    };
    const Case cases[] = {
        {esSpaceFrame, mlPoint, spaceGeneral, 6},
        {esSpaceFrame, mlFractionalPoints, spaceGeneral, 6},
        {esPlaneFrame, mlUniform, planeGeneral, 3},
        {esPlaneFrame, mlEvenPoints, planeGeneral, 3},
        {esSpaceTruss, mlLinear, {}, 0},
        {esSpaceFrame, mlTempChange, {"Axial Force"}, 1},
        {esPlaneFrame, mlTempChange, {"Axial Force"}, 1},
        {esSpaceFrame, mlTempGradient, {"Moment y", "Moment z"}, 2},
        {esPlaneFrame, mlTempGradient, {"Moment z"}, 1},
        {esPlaneTruss, mlTempGradient, {}, 0},
        {esSpaceFrame, mlWind, {"Shear y", "Shear z", "Force X", "Force Y", "Force Z"}, 2},
        {esPlaneFrame, mlWind, {"Shear y", "Force X", "Force Y"}, 1},
        {esSpaceFrame, mlIce, {"Force Y"}, 0},
        {esPlaneTruss, mlIce, {"Force Y"}, 0},
    };
    // The name of the ice weight follows this setting: 1 gives "Force Y", and 2, set further down,
    // gives "Force Z".
    theProject.designCriteria().setVerticalDirection(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MemberLoadTypeName[c.type]) + " on structure " + std::to_string(c.structure));
        // The structure is not passed to the functions; they read the global one, so it has to be
        // set before they are asked.
        theStructure.setType(c.structure);
        EXPECT_EQ(choices(c.type), c.names);
        EXPECT_EQ(MemberLoadLocalDirectionCount(c.type), c.local);
    }
    // A truss's temperature change offers the general local list (none on a truss type itself).
    theStructure.setType(esSpaceTruss);
    EXPECT_EQ(choices(mlTempChange), QStringList{});
    theProject.designCriteria().setVerticalDirection(2);
    EXPECT_EQ(choices(mlIce), QStringList{"Force Z"});
}

// Every choice written into a load reads back as the same choice, and means the direction named.
TEST_F(MemberLoadChoices, AChoiceWrittenReadsBack)
{
    struct Expect
    {
        ETStructure structure;
        ETMemberLoad type;
        int choice;
        int direction;
        bool global;
    };
    // On a space frame choice 7 of a point load skips the 6 local entries and lands on the second
    // global one, "Force Y". On a plane frame choice 2 is "Moment z", so the rotation edRZ is
    // written and not the shift edZ.
    const Expect cases[] = {
        {esSpaceFrame, mlPoint, 0, edX, false},         {esSpaceFrame, mlPoint, 5, edRZ, false},
        {esSpaceFrame, mlPoint, 7, edY, true},          {esSpaceFrame, mlPoint, 11, edRZ, true},
        {esPlaneFrame, mlUniform, 2, edRZ, false},      {esPlaneFrame, mlUniform, 3, edX, true},
        {esPlaneFrame, mlUniform, 5, edRZ, true},       {esSpaceFrame, mlWind, 0, edY, false},
        {esSpaceFrame, mlWind, 1, edZ, false},          {esSpaceFrame, mlWind, 4, edZ, true},
        {esPlaneFrame, mlWind, 2, edY, true},           {esSpaceFrame, mlTempGradient, 0, edRY, false},
        {esSpaceFrame, mlTempGradient, 1, edRZ, false}, {esPlaneFrame, mlTempGradient, 0, edRZ, false},
        {esSpaceFrame, mlTempChange, 0, edX, false},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(std::string(MemberLoadTypeName[c.type]) + " choice " + std::to_string(c.choice));
        theStructure.setType(c.structure);
        CMemberLoad load;
        load.type(c.type);
        // Starts with the opposite flag, so the check below passes only if writing the choice
        // really sets it, in either direction.
        load.setGlobal(!c.global);
        SetMemberLoadDirection(load, c.choice);
        EXPECT_EQ(load.direction(), c.direction);
        EXPECT_EQ(load.isGlobal(), c.global);
        EXPECT_EQ(MemberLoadDirectionIndex(load), c.choice);
    }
    // A negative choice changes nothing.
    theStructure.setType(esSpaceFrame);
    CMemberLoad load;
    load.type(mlPoint);
    load.direction(edZ);
    // -1 is also the number given for a load without a current choice. Writing that number back
    // therefore leaves such a load as it is.
    SetMemberLoadDirection(load, -1);
    EXPECT_EQ(load.direction(), edZ);
}

// Every type on every kind of structure: the list (name, direction written, global flag written)
// choice by choice, and each choice read back after it was written, then again after a second
// write (the index is stable).
TEST_F(MemberLoadChoices, EveryChoiceOfEveryTypeOnEveryStructure)
{
    struct Choice
    {
        const char* name;
        int direction;
        bool global;
    };
    using List = std::vector<Choice>;
    const List spaceGeneral{{"Axial Force", edX, false}, {"Shear y", edY, false},   {"Shear z", edZ, false},
                            {"Torsion", edRX, false},    {"Moment y", edRY, false}, {"Moment z", edRZ, false},
                            {"Force X", edX, true},      {"Force Y", edY, true},    {"Force Z", edZ, true},
                            {"Moment X", edRX, true},    {"Moment Y", edRY, true},  {"Moment Z", edRZ, true}};
    const List planeGeneral{{"Axial Force", edX, false}, {"Shear y", edY, false}, {"Moment z", edRZ, false},
                            {"Force X", edX, true},      {"Force Y", edY, true},  {"Moment Z", edRZ, true}};
    const List tempChange{{"Axial Force", edX, false}};
    // Holds only for vertical axis 2, which is set before the rows are run.
    const List ice{{"Force Z", edZ, true}};
    struct Case
    {
        ETStructure structure;
        ETMemberLoad type;
        List list;
    };
    std::vector<Case> cases;
    // These five types share the same lists, so each gets a row for both frames and an empty one
    // for both trusses.
    for (ETMemberLoad general : {mlPoint, mlUniform, mlLinear, mlEvenPoints, mlFractionalPoints}) {
        cases.push_back({esSpaceFrame, general, spaceGeneral});
        cases.push_back({esPlaneFrame, general, planeGeneral});
        cases.push_back({esSpaceTruss, general, {}});
        cases.push_back({esPlaneTruss, general, {}});
    }
    for (ETStructure s : {esSpaceFrame, esPlaneFrame}) {
        cases.push_back({s, mlTempChange, tempChange});
        cases.push_back({s, mlIce, ice});
    }
    cases.push_back({esSpaceTruss, mlTempChange, {}});
    cases.push_back({esSpaceTruss, mlIce, ice});
    cases.push_back({esSpaceFrame, mlTempGradient, {{"Moment y", edRY, false}, {"Moment z", edRZ, false}}});
    cases.push_back({esPlaneFrame, mlTempGradient, {{"Moment z", edRZ, false}}});
    cases.push_back({esPlaneTruss, mlTempGradient, {}});
    cases.push_back({esSpaceFrame,
                     mlWind,
                     {{"Shear y", edY, false},
                      {"Shear z", edZ, false},
                      {"Force X", edX, true},
                      {"Force Y", edY, true},
                      {"Force Z", edZ, true}}});
    cases.push_back({esPlaneFrame, mlWind, {{"Shear y", edY, false}, {"Force X", edX, true}, {"Force Y", edY, true}}});
    cases.push_back({esSpaceTruss, mlWind, {}});
    theProject.designCriteria().setVerticalDirection(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MemberLoadTypeName[c.type]) + " on structure " + std::to_string(c.structure));
        theStructure.setType(c.structure);
        // Stops the test on a wrong count, since the loop below uses the same index for the
        // program's list and the expected one.
        ASSERT_EQ(MemberLoadDirectionCount(c.type), int(c.list.size()));
        for (int i = 0; i < int(c.list.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(MemberLoadDirectionName(c.type, i), c.list[std::size_t(i)].name);
            CMemberLoad load;
            load.type(c.type);
            load.setGlobal(c.type == mlIce); // ice weight is created global
            SetMemberLoadDirection(load, i);
            EXPECT_EQ(load.direction(), c.list[std::size_t(i)].direction);
            EXPECT_EQ(load.isGlobal(), c.list[std::size_t(i)].global);
            EXPECT_EQ(MemberLoadDirectionIndex(load), i);
            SetMemberLoadDirection(load, i);
            EXPECT_EQ(MemberLoadDirectionIndex(load), i);
        }
        // Every direction the list does not hold has no choice.
        for (int d = 0; d < 6; ++d) {
            for (bool global : {false, true}) {
                CMemberLoad load;
                load.type(c.type);
                load.direction(IntToETDir(d));
                load.setGlobal(global);
                // Ice weighs along the vertical axis whichever flag it carries.
                int at = -1;
                // Works out the expected number from the list and leaves -1 when nothing matches.
                // For wind on a plane frame, edY gives 0 when local and 2 when global, and edZ
                // gives -1. For ice, edZ gives 0 with either flag.
                for (std::size_t i = 0; i < c.list.size(); ++i)
                    if (c.list[i].direction == IntToETDir(d) && (c.list[i].global == global || c.type == mlIce))
                        at = int(i);
                EXPECT_EQ(MemberLoadDirectionIndex(load), at) << "direction " << d << (global ? " global" : " local");
            }
        }
    }
}

// A load keeps what was stored in it when the structure type or the vertical axis changes later.
// The lists follow the new setting, so the two may no longer fit together.
TEST_F(MemberLoadChoices, LeftoversOfAnotherStructure)
{
    // A local z shear from a space frame, read on a plane frame: its combined number (2) is not a
    // plane-frame choice. Read as a choice it would name the third entry ("Moment z"), so the
    // load has no current choice at all.
    theStructure.setType(esPlaneFrame);
    CMemberLoad load;
    load.type(mlPoint);
    load.direction(edZ);
    EXPECT_EQ(MemberLoadDirectionIndex(load), -1);
    EXPECT_STREQ(MemberLoadDirectionName(mlPoint, 2), "Moment z");
    // The ice weight keeps its stored direction when the vertical axis changes.
    theProject.designCriteria().setVerticalDirection(1);
    CMemberLoad ice;
    ice.type(mlIce);
    // Written while the vertical axis is 1, so the load stores edY.
    SetMemberLoadDirection(ice, 0);
    EXPECT_EQ(ice.direction(), edY);
    theProject.designCriteria().setVerticalDirection(2);
    // The name is worked out from the project when asked for, whereas the load below still has the
    // direction it was given.
    EXPECT_STREQ(MemberLoadDirectionName(mlIce, 0), "Force Z");
    EXPECT_EQ(ice.direction(), edY);
}

TEST(MemberLoadPatterns, EvenlySpacedPoints)
{
    struct Case
    {
        // Positions are offset + k * spacing for k from 0, as long as they do not pass the length.
        double offset, spacing, length;
        std::vector<double> at;
    };
    // Offset 2 and spacing 3 on length 10 give 2, 5 and 8; 11 would lie beyond the end. A point
    // exactly on the end counts, as 240 does. In the last row 3 * 0.1 comes out slightly above 0.3
    // in floating point, yet that end point has to be there.
    const Case cases[] = {
        {2, 3, 10, {2, 5, 8}},
        {2, 3, 1.5, {}},
        {0, 60, 240, {0, 60, 120, 180, 240}},
        {250, 60, 240, {}},
        {0, 0, 240, {}},  // would never reach the end
        {0, -1, 240, {}}, // nor would a negative spacing
        {0, 0.1, 0.3, {0, 0.1, 0.2, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " + k * " + std::to_string(c.spacing));
        const std::vector<double> at = EvenlySpacedPositions(c.offset, c.spacing, c.length);
        // Ends the test on a wrong count, before the loop reads past the shorter list.
        ASSERT_EQ(at.size(), c.at.size());
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.at[i], 1e-9);
    }
}

TEST(MemberLoadPatterns, FractionalSpanPoints)
{
    // Length 12 in 4 parts gives steps of 3. The flag adds the two ends to the inner points. These
    // numbers are exact in floating point, so the lists can be compared without a tolerance.
    EXPECT_EQ(FractionalSpanPositions(4, false, 12), (std::vector<double>{3, 6, 9}));
    EXPECT_EQ(FractionalSpanPositions(4, true, 12), (std::vector<double>{0, 3, 6, 9, 12}));
    EXPECT_EQ(FractionalSpanPositions(2, false, 240), (std::vector<double>{120}));
    // Every n from 2 to 100: n - 1 inner points strictly inside the span, and with ends n + 1
    // points from 0 to L exactly.
    for (int n = 2; n <= 100; ++n) {
        SCOPED_TRACE(n);
        const std::vector<double> inner = FractionalSpanPositions(n, false, 240);
        // Must hold before front() and back() are used, which are not allowed on an empty list.
        ASSERT_EQ(inner.size(), std::size_t(n - 1));
        EXPECT_GT(inner.front(), 0.0);
        EXPECT_LT(inner.back(), 240.0);
        // Needs a tolerance, because 240 / n is not exact for values such as 7.
        EXPECT_NEAR(inner.front(), 240.0 / n, 1e-9);
        const std::vector<double> ends = FractionalSpanPositions(n, true, 240);
        ASSERT_EQ(ends.size(), std::size_t(n + 1));
        EXPECT_EQ(ends.front(), 0.0);
        // Compared exactly: a last point built up from rounded steps could lie a little past the
        // end of the member.
        EXPECT_EQ(ends.back(), 240.0);
    }
}

// The window filter: display switches by structure type, graph styles, and the groups a copy takes.
#include "QMTData/WindowFilter.h"

#include "LoadFixture.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultTypes.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Switches = std::array<bool, CWindowFilter::skCount>;

// Collects the switches of all object kinds so that one comparison covers them. The supports
// switch is not among them and needs its own check.
Switches switchesOf(const CWindowFilter& f)
{
    Switches s{};
    for (int k = 0; k < CWindowFilter::skCount; ++k)
        s[size_t(k)] = f.shows(k);
    return s;
}

} // namespace

TEST(WindowFilterTest, StructureTypeDecidesTheDisplaySwitchesOfANewProject)
{
    struct Case
    {
        int structure;
        Switches shown; // nodes, members, plates, cables, springs, areas, loads
    };
    // The rows differ in two places only: plates are on for the two space types, and areas for the
    // plane frame alone. Nodes, members and loads are on in every row, cables and springs in none.
    const Case cases[] = {
        {esPlaneTruss, {true, true, false, false, false, false, true}},
        {esPlaneFrame, {true, true, false, false, false, true, true}},
        {esSpaceTruss, {true, true, true, false, false, false, true}},
        {esSpaceFrame, {true, true, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        // A new filter for each row, so that no switch is carried over from the structure type
        // before.
        CWindowFilter f;
        f.setStructureDefaults(c.structure);
        EXPECT_EQ(switchesOf(f), c.shown) << "structure type " << c.structure;
        EXPECT_TRUE(f.showsSupports()) << "the supports switch is not one of the kinds, structure type " << c.structure;
        // Loads are not an object kind either: a window whose loads were hidden keeps them hidden.
        CWindowFilter hidden;
        // Hidden before the defaults are applied: the "true" for loads in the table above is the
        // new filter's own setting, which setStructureDefaults() leaves as it finds it.
        hidden.setShow(CWindowFilter::skLoads, false);
        hidden.setStructureDefaults(c.structure);
        EXPECT_FALSE(hidden.CanShowLoads()) << "structure type " << c.structure;
    }
    // An unknown type leaves the switches alone.
    CWindowFilter f;
    // Cables alone is a pattern that none of the four structure types gives, so defaults applied
    // by mistake would show.
    f.setQuick(CWindowFilter::skCables);
    const Switches before = switchesOf(f);
    f.setStructureDefaults(esUnknown);
    f.setStructureDefaults(7);
    EXPECT_EQ(switchesOf(f), before);
}

TEST(WindowFilterTest, AreaSideResultsAreThoseThePlatesOfTheStructureCarry)
{
    struct Case
    {
        int type;
        std::vector<QString> names;
    };
    // The names stand in list order, "None" first. Only the space frame has the out-of-plane shear
    // and the bending moment; the other two types stop after the in-plane shear.
    const Case cases[] = {
        {esSpaceFrame, {"None", "Normal Force", "In-Plane Shear", "Out-of-Plane Shear", "Bending Moment"}},
        {esPlaneFrame, {"None", "Normal Force", "In-Plane Shear"}},
        {esSpaceTruss, {"None", "Normal Force", "In-Plane Shear"}},
    };
    for (const Case& c : cases) {
        CStructure s;
        s.setType(c.type);
        SCOPED_TRACE(c.type);
        ASSERT_EQ(s.areaResults(), int(c.names.size()));
        // Results count from 1, hence k - 1 into the vector of names.
        for (int k = 1; k <= s.areaResults(); ++k) {
            EXPECT_EQ(s.areaResultName(k), c.names[size_t(k - 1)]);
            // Position to type and back to position must end at the same k, so the two lookups
            // have to be changed together.
            EXPECT_EQ(s.areaResultIndex(s.areaResultType(k)), k);
        }
        // One past the end, 6 for the space frame and 4 for the others, answers an empty name.
        EXPECT_EQ(s.areaResultName(s.areaResults() + 1), QString());
    }
    // Each way of taking a side's result has its name, the resultant last.
    EXPECT_STREQ(AreaSubResultNames[0], "Unit Force");
    EXPECT_STREQ(AreaSubResultNames[2], "Resultant");
}

TEST(WindowFilterTest, MemberGraphStyleFollowsStructureAndFraming)
{
    struct Case
    {
        int structure;
        int framing;
        int style;
    };
    // Trusses get style 0 with either framing value tried. Frames get style 3 for framing 10 and
    // style 4 for the others tried, -1 and 2.
    const Case cases[] = {
        {esPlaneTruss, -1, 0}, {esSpaceTruss, 10, 0}, {esPlaneFrame, -1, 4}, {esSpaceFrame, 2, 4},
        {esPlaneFrame, 10, 3}, {esSpaceFrame, 10, 3}, {esUnknown, 10, 9}, // keeps its own
    };
    for (const Case& c : cases) {
        CWindowFilter f(wtMemberGraph);
        // 9 is a marker that no known structure type sets, so finding it afterwards means that the
        // style was left alone.
        f.setMemberGraphStyle(9);
        f.setDefaultMemberGraphStyle(c.structure, c.framing);
        EXPECT_EQ(f.memberGraphStyle(), c.style) << c.structure << "/" << c.framing;
    }
}

// What a member graph plots: its custom plots (each once), else its style's results that the
// structure carries.
TEST(WindowFilterTest, MemberGraphPlotsTheCustomPlotsOrTheStylesResults)
{
    using K = std::vector<int>;
    struct Case
    {
        int structure;
        int style;
        K plots;
        K kinds;
    };
    // In the first row the second emrMomentZ is dropped and the first keeps its place, while
    // emrRenderedStress and 0 plot nothing, which leaves three kinds of six entries. The row with
    // style 1 also has a custom plot, yet gives only emrAxial: there the style's result is used
    // and the custom plot is passed over. The remaining rows have no custom plots and show how the
    // same style gives fewer results for a plane structure than for a space one.
    const Case cases[] = {
        {esSpaceFrame,
         0,
         {emrMomentZ, emrShearY, emrMomentZ, emrRenderedStress, 0, emrDeflection},
         {emrMomentZ, emrShearY, emrDeflection}},
        {esPlaneFrame, 0, {}, {emrAxial, emrShearY, emrMomentZ}},
        {esSpaceFrame, 0, {}, {emrAxial, emrShearY, emrShearZ, emrTorsion, emrMomentY, emrMomentZ}},
        {esSpaceFrame, 1, {emrMomentZ}, {emrAxial}},
        {esPlaneFrame, 2, {}, {emrShearY, emrMomentZ}},
        {esSpaceFrame, 2, {}, {emrShearY, emrMomentZ, emrShearZ, emrMomentY}},
        {esPlaneFrame, 3, {}, {emrShearY, emrMomentZ, emrDeflectionY}},
        {esSpaceFrame, 3, {}, {emrShearY, emrMomentZ, emrDeflectionY, emrShearZ, emrMomentY, emrDeflectionZ}},
        {esPlaneFrame, 5, {}, {emrMomentZ}},
        {esSpaceFrame, 5, {}, {emrTorsion, emrMomentY, emrMomentZ}},
        {esPlaneTruss, 0, {}, {emrAxial}},
        {esSpaceTruss, 3, {}, {emrDeflectionX}},
    };
    for (const Case& c : cases) {
        // A new filter has no custom plots, which is why the rows with an empty list fall back to
        // the results of their style.
        CMemberFilter m;
        m.setMemberGraphStyle(c.style);
        for (size_t p = 0; p < c.plots.size(); ++p)
            m.setPlotType(int(p), c.plots[p]);
        // The order counts as well as the contents, since the vectors are compared element by
        // element.
        EXPECT_EQ(m.graphKinds(c.structure), c.kinds) << c.structure << "/" << c.style;
    }
}

using WindowFilterObjectsTest = LoadFixture;

TEST_F(WindowFilterObjectsTest, CopyTakesOnlyTheNamedGroups)
{
    // Once added, the case belongs to the project, so the test does not delete it.
    auto* lc = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theProject.add(lc));
    CWindowFilter saved(wtResults);
    saved.setQuick(CWindowFilter::skPlates);
    saved.setMemberGraphStyle(3);
    saved.setLoadCase(lc);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.zoom = 2.5;
    camera.angles = {0.1, 0.2, 0.3};
    saved.setCamera(camera);

    CWindowFilter settingsOnly;
    settingsOnly.copyWindowFilter(saved, CWindowFilter::copySettings);
    // The window type travels with the settings: this filter was made without one and now has that
    // of the saved filter.
    EXPECT_EQ(settingsOnly.windowType(), wtResults);
    EXPECT_EQ(switchesOf(settingsOnly), switchesOf(saved));
    EXPECT_EQ(settingsOnly.memberGraphStyle(), 3);
    // The case and the camera are groups of their own and stay as they were in the new filter.
    EXPECT_EQ(settingsOnly.loadCase(), nullptr);
    EXPECT_FALSE(settingsOnly.camera().valid);

    CWindowFilter withoutCamera;
    withoutCamera.copyWindowFilter(saved, CWindowFilter::copySettings | CWindowFilter::copyCases);
    EXPECT_EQ(withoutCamera.loadCase(), lc);
    EXPECT_FALSE(withoutCamera.camera().valid);

    CWindowFilter all;
    all.copyWindowFilter(saved, CWindowFilter::copySettings | CWindowFilter::copyCamera | CWindowFilter::copyCases);
    // The three groups together must make an equal filter; a value set above that belonged to no
    // group would be missed here.
    EXPECT_EQ(all, saved);

    all.reset();
    EXPECT_EQ(all, CWindowFilter());
}

// A filter names what it shows; once the case, its result set, the member or the node leaves the
// project the filter shows none of them (and finds them again when an undo brings them back).
TEST_F(WindowFilterObjectsTest, WhatAFilterShowsIsGoneWhenItLeavesTheProject)
{
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theProject.add(dead));
    // The result set belongs to the case's own list, so it goes when that list is cleared or the
    // case is deleted.
    CResultCase* rc = dead->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    CWindowFilter filter(wtResults);
    filter.setLoadCase(dead);
    filter.setResultCase(rc);
    filter.setMember(m1);
    filter.setSecondMember(m2);
    CNode* free = addNode(0, 0, 999);
    filter.setNode(free);
    ASSERT_EQ(filter.loadCase(), dead);
    ASSERT_EQ(filter.resultCase(), rc);

    // Removing the members and node hands them back; the filter no longer shows them.
    std::unique_ptr<CMember> member(m1), second(m2);
    ASSERT_GT(theModel.remove(m1), 0);
    ASSERT_GT(theModel.remove(m2), 0);
    std::unique_ptr<CNode> node(free);
    ASSERT_GT(theModel.remove(free), 0);
    // All three objects are still alive in the unique_ptrs. The null answers therefore come from
    // the filter looking for them in the model, not from the objects having been deleted.
    EXPECT_EQ(filter.member(), nullptr);
    EXPECT_EQ(filter.secondMember(), nullptr);
    EXPECT_EQ(filter.node(), nullptr);
    ASSERT_TRUE(theModel.add(member.get()));
    // The model owns the member again once add() has succeeded, so the unique_ptr must let go of
    // it; otherwise it would be deleted twice. release() answers the same pointer, which serves as
    // the expected value.
    EXPECT_EQ(filter.member(), member.release()) << "an undo brings the member back";
    ASSERT_TRUE(theModel.add(second.release()));
    ASSERT_TRUE(theModel.add(node.release()));

    // Discarded result sets and a deleted case are gone (never read through a freed pointer).
    dead->results().clear();
    EXPECT_EQ(filter.resultCase(), nullptr);
    ASSERT_TRUE(theProject.remove(dead));
    EXPECT_EQ(filter.loadCase(), nullptr);
    // A null answer of the filter can be passed straight on to isValid(), which answers null in
    // turn.
    EXPECT_EQ(theProject.isValid(filter.loadCase()), nullptr);
    EXPECT_EQ(filter.resultCase(), nullptr);

    // Closing the project deletes every case.
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theProject.add(live));
    filter.setLoadCase(live);
    // Here the case is not removed by a call of its own but goes with the whole project, and the
    // filter must notice that as well.
    theProject.newProject();
    EXPECT_EQ(filter.loadCase(), nullptr);
}

TEST(WindowFilterTest, NodeSwitchesTravelTogether)
{
    CWindowFilter graph(wtNodeGraph);
    graph.setNodeGraphDefaults();
    EXPECT_TRUE(graph.shows(CWindowFilter::skNodes));
    EXPECT_TRUE(graph.showsSupports());
    EXPECT_FALSE(graph.shows(CWindowFilter::skMembers));

    CWindowFilter model;
    model.setShowSupports(false);
    model.setStructureDefaults(esSpaceFrame); // nodes on, supports as they were
    // The model filter shows members and the graph filter does not, so the members check below
    // would fail if more than the node switches were copied.
    graph.copyNodeFilter(model);
    EXPECT_TRUE(graph.shows(CWindowFilter::skNodes));
    EXPECT_FALSE(graph.showsSupports());
    EXPECT_FALSE(graph.shows(CWindowFilter::skMembers)) << "only the node switches are copied";

    // The supports were switched off above, so finding them on shows that setQuick() turned them
    // on and did not merely leave them.
    model.setQuick(CWindowFilter::skNodes);
    EXPECT_TRUE(model.showsSupports()) << "nodes alone bring their supports";
    model.setQuick(99);
    EXPECT_TRUE(model.shows(CWindowFilter::skNodes)) << "an unknown kind changes nothing";
}

TEST(WindowFilterTest, TheRecordReadsBackAndADamagedOneChangesNothing)
{
    CWindowFilter saved(wtResults);
    saved.setShow(CWindowFilter::skAreas, false);
    saved.setShowSupports(false);
    saved.setMemberGraphStyle(3);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.angles = {0.1, 0.2, 0.3};
    camera.zoom = 2.5;
    camera.panCentre = {1, 2, 3};
    saved.setCamera(camera);
    obfstream out;
    saved.write(out);
    const QByteArray bytes = out.data();

    CWindowFilter read;
    ibfstream in(bytes);
    ASSERT_TRUE(read.read(in));
    EXPECT_EQ(read, saved);
    // The reader must stop exactly behind the record, neither short of it nor beyond, so that data
    // following it in a stream would be read from the right place.
    EXPECT_TRUE(in.atEnd());

    // A version this program does not know and a cut record are refused whole.
    QByteArray otherVersion = bytes;
    // The record begins with its 16-bit version. With 9 in the first byte the number is neither 1
    // nor 2, the versions the tests here read, whichever byte comes first.
    otherVersion[0] = 9;
    // Cutting three bytes takes away the two-byte end tag and one byte before it.
    for (const QByteArray& damaged : {otherVersion, bytes.left(bytes.size() - 3)}) {
        CWindowFilter kept(wtNodeGraph);
        ibfstream bad(damaged);
        EXPECT_FALSE(kept.read(bad));
        EXPECT_TRUE(bad.fail());
        // Compared with a new filter of the same type, so a value taken over before the reading
        // failed would show.
        EXPECT_EQ(kept, CWindowFilter(wtNodeGraph));
    }
}

namespace {

// A filter with every kind of field away from its default.
CWindowFilter filterWithEverything()
{
    // A field left at its default would compare equal even if the record dropped it. When a field
    // is added to the filter, it needs a line here with another value, or the tests below will not
    // cover it. No load case is set, because read() refuses a case that the project does not have.
    CWindowFilter f(wtDesign);
    f.setName(QStringLiteral("Elevation A"));
    f.setDrawingMode(3);
    f.setColorMode(2);
    f.setFlag(CWindowFilter::pictureView, true);
    f.setFlag(CWindowFilter::showMemberNames, true);
    f.setFlag(CWindowFilter::showReactionMY, false);
    f.setFlag(CWindowFilter::graphVelocityZ, true);
    CMemberFilter& m = f.memberFilter();
    m.resultType = 5, m.graphType = -3, m.diagram = false, m.contour = true, m.sections = 7;
    m.setMemberGraphStyle(2);
    m.setPlotType(4, 6);
    CCableFilter& c = f.cableFilter();
    c.resultType = 2, c.contour = true, c.sections = 9;
    f.plateFilter().resultType = 11;
    f.plateFilter().graphType = 4;
    f.plateFilter().setPlane(2);
    f.plateFilter().global = false;
    f.plateFilter().principal = true;
    f.areaFilter().resultType = 3;
    f.areaFilter().resultKind = 1;
    f.setSpringResults(false, true);
    f.setUnityValues(true, true);
    f.SetUserScaleFactor(2.5);
    f.setBackgroundImage(QStringLiteral("/home/eng/site.png"));
    f.setNameFilter(CWindowFilter::nodeNameFilter, QStringLiteral("N1*, N2?"));
    f.setNameFilter(CWindowFilter::areaNameFilter, QStringLiteral("Slab*"));
    f.setGraphStartOffset(12.0);
    f.setInfluenceDistance(240.0);
    // Slots 0 and 5 are filled and those between are left alone, so the plots must come back by
    // slot and not merely in order.
    f.setNodePlot(0, 7);
    f.setNodePlot(5, 15);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.angles = {0.5, -0.25, 0};
    camera.zoom = 0.8;
    camera.panCentre = {10, 20, 30};
    camera.extents = {400, 400, 400};
    f.setCamera(camera);
    return f;
}

QByteArray recordOf(const CWindowFilter& f)
{
    obfstream out;
    f.write(out);
    return out.data();
}

// One field of a hand-made tagged record.
void field(obfstream& out, std::uint16_t tag, const QByteArray& bytes)
{
    // A field is its tag, the number of its bytes and then the bytes. The length lets a reader
    // step over a tag it does not know: field(out, 999, "later") writes 999, 5 and the five
    // letters.
    out << tag << std::uint32_t(bytes.size());
    out.write(bytes.constData(), bytes.size());
}

// Writes the values one after another, each in the width of its own type, and returns the bytes.
// The types are part of the layout, so callers have to cast: std::int32_t(77) and
// std::uint16_t(77) give different records.
template <class... T>
QByteArray bytesOf(const T&... values)
{
    obfstream out;
    (out << ... << values);
    return out.data();
}

} // namespace

TEST(WindowFilterTest, EveryFieldTravelsThroughTheRecordAndTheCopy)
{
    const CWindowFilter saved = filterWithEverything();
    CWindowFilter read;
    ibfstream in(recordOf(saved));
    ASSERT_TRUE(read.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read, saved);
    // These values are also read directly, because the comparison above would miss a field that
    // the equality operator itself does not look at.
    EXPECT_EQ(read.nameFilter(CWindowFilter::nodeNameFilter).list(), QStringLiteral("N1*, N2?"));
    EXPECT_EQ(read.plateFilter().planeIndex(), 2);
    EXPECT_EQ(read.memberFilter().getPlotType(4), 6);

    CWindowFilter settings;
    settings.copyWindowFilter(saved, CWindowFilter::copySettings);
    CWindowFilter expected = saved;
    // The saved filter has no cases, so the camera is the only thing a copy of the settings may
    // lack.
    expected.setCamera(CWindowFilter::Camera());
    EXPECT_EQ(settings, expected) << "the settings are everything but the cases and the camera";
}

TEST(WindowFilterTest, TheFirstUntaggedRecordStillReads)
{
    obfstream out;
    // Version 1 has neither tags nor lengths: the values follow each other in a fixed order, so
    // the type and place of each one written here must stay as they are.
    out << std::uint16_t(1) << QStringLiteral("Old view") << std::int32_t(wtResults);
    for (bool shown : {true, false, true, false, false, true, true}) // nodes .. loads
        out << shown;
    // In turn: the supports switch (off), the member graph style 3, the camera's valid flag, three
    // values before the zoom of 1.5, three after it, and a closing 32-bit zero.
    out << false << std::int32_t(3) << true << 0.1 << 0.2 << 0.3 << 1.5 << 4.0 << 5.0 << 6.0 << std::uint32_t(0);
    CWindowFilter read;
    ibfstream in(out.data());
    ASSERT_TRUE(read.read(in));
    EXPECT_EQ(read.name(), QStringLiteral("Old view"));
    EXPECT_EQ(read.windowType(), wtResults);
    EXPECT_TRUE(read.shows(CWindowFilter::skNodes));
    EXPECT_FALSE(read.shows(CWindowFilter::skMembers));
    EXPECT_TRUE(read.shows(CWindowFilter::skAreas));
    EXPECT_FALSE(read.showsSupports());
    EXPECT_EQ(read.memberGraphStyle(), 3);
    EXPECT_TRUE(read.camera().valid);
    EXPECT_DOUBLE_EQ(read.camera().zoom, 1.5);
    // What the old record did not hold keeps its default.
    EXPECT_EQ(read.colorMode(), 0);
    EXPECT_TRUE(read.flag(CWindowFilter::flyByTips));
    // The old record has no extents, so they must equal those of a camera that was never set.
    EXPECT_EQ(read.camera().extents, CWindowFilter::Camera().extents);
}

TEST(WindowFilterTest, UnknownTagsArePassedOverAndMissingOnesKeepTheirDefaults)
{
    obfstream out;
    // Version 2 is the tagged form: the version, then the fields, then tag 0 as the end.
    out << std::uint16_t(2);
    field(out, 999, QByteArray("later", 5));
    field(out, 2, bytesOf(std::int32_t(wtDesign)));
    // Two switches: one of a later program, one known.
    field(out, 5,
          bytesOf(std::uint16_t(2), std::uint16_t(4000), true, std::uint16_t(CWindowFilter::pictureView), true));
    // Tag 12 holds the scale factor, 3.0. The reader must go on from the end given by the field's
    // length; from the end of the double it would take the 77 for the next tag.
    field(out, 12, bytesOf(3.0, std::int32_t(77))); // a known tag that later grew keeps its own bytes
    out << std::uint16_t(0);
    CWindowFilter read;
    ibfstream in(out.data());
    ASSERT_TRUE(read.read(in));
    EXPECT_TRUE(in.atEnd());
    // Built with the setters from the three values the reader should know. Everything else must
    // equal a new filter, including what the unknown tag and the unknown switch could have
    // disturbed.
    CWindowFilter expected(wtDesign);
    expected.setFlag(CWindowFilter::pictureView, true);
    expected.SetUserScaleFactor(3.0);
    EXPECT_EQ(read, expected);
}

TEST(WindowFilterTest, ImplausibleOrCutTaggedRecordsChangeNothing)
{
    const QByteArray good = recordOf(filterWithEverything());
    // Puts one field between a valid version and a valid end tag, so that the field is the only
    // reason for a refusal. record(12, bytesOf(0.0)) is thus a complete record whose scale factor
    // is zero.
    auto record = [](std::uint16_t tag, const QByteArray& bytes) {
        obfstream out;
        out << std::uint16_t(2);
        field(out, tag, bytes);
        out << std::uint16_t(0);
        return out.data();
    };
    obfstream longField;
    // Announces 1000 bytes for tag 1 and ends there, so the length has to be checked against what
    // is left before it is used.
    longField << std::uint16_t(2) << std::uint16_t(1) << std::uint32_t(1000);
    const QByteArray bad[] = {
        record(2, bytesOf(std::int32_t(12))),       // no such window type
        record(3, bytesOf(std::int32_t(-1))),       // no such drawing tool
        record(12, bytesOf(0.0)),                   // no scale
        record(2, QByteArray("\x01", 1)),           // a field shorter than its value
        record(17, bytesOf(std::uint32_t(123456))), // a load case that is not there
        good.left(good.size() - 1),                 // no end tag
        longField.data(),                           // a field longer than the record
    };
    for (const QByteArray& bytes : bad) {
        CWindowFilter kept(wtNodeGraph);
        ibfstream in(bytes);
        EXPECT_FALSE(kept.read(in));
        EXPECT_TRUE(in.fail());
        // The strictest row is the good record short of its last byte: its fields are all there
        // and valid, yet none may be kept. The reader therefore has to hold back what it has read
        // until the end tag has arrived.
        EXPECT_EQ(kept, CWindowFilter(wtNodeGraph));
    }
}

TEST(WindowFilterTest, NameFiltersPassNamesByPattern)
{
    struct Case
    {
        // A filter is a list of patterns, and a name passes if one of them fits the whole name,
        // whatever the case. "*" stands for any run of characters, so "M1*" passes "m17"; "?"
        // stands for one, so "N?" passes "N7" but not "N17". With "A, B*" the name "AB" fails,
        // being longer than "A" and not starting with "B". An empty filter passes "M12".
        const char* filter;
        const char* name;
        bool passes;
    } cases[] = {
        {"", "M12", true},      {"M1*", "M12", true},     {"M1*", "m17", true},  {"M1*", "N1", false},
        {"N?", "N7", true},     {"N?", "N17", false},     {"A, B*", "B2", true}, {"A B", "A", true},
        {"A, B*", "AB", false}, {"Col*", "Beam1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNameFilter(QString::fromLatin1(c.filter)).passes(QString::fromLatin1(c.name)), c.passes)
            << c.filter << " / " << c.name;
    // Commas and blanks both separate patterns, in any number, and list() answers them in one
    // form: " A ,B  C" becomes "A, B, C".
    EXPECT_EQ(CNameFilter(QStringLiteral(" A ,B  C")).list(), QStringLiteral("A, B, C"));
}

// Cut views: the automatic planes and volumes of a small frame, which objects a window with cut
// views shows, the user's cut views in the manager, and the records of the layer set and the
// manager.
#include "QMTData/LayerManager.h"
#include "QMTData/LayerSet.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/ModelState.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "QMTData/WindowFilter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A frame of two bays along X (0, 240, 480), one storey along Y (0, 144) and one bay along Z
// (0, 300): columns at every corner, beams along X and Z at the top, and a plate in the top floor.
struct LayerFixture : ::testing::Test
{
    CNode* base[3][2] = {};
    CNode* top[3][2] = {};
    CMember* column = nullptr;     // at x 0, z 0
    CMember* beamX = nullptr;      // top, from x 0 to 240 at z 0
    CMember* beamZ = nullptr;      // top, from z 0 to 300 at x 480
    CPlanar* floorPlate = nullptr; // top, x 0 to 240

    void SetUp() override
    {
        modelState().reset();
        theStructure.setType(esSpaceFrame);
        const double xs[3] = {0, 240, 480};
        const double zs[2] = {0, 300};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) {
                base[i][k] = add(new CNode(xs[i], 0, zs[k]));
                top[i][k] = add(new CNode(xs[i], 144, zs[k]));
                CMember* c = add(new CMember(base[i][k], top[i][k]));
                if (i == 0 && k == 0)
                    column = c;
            }
        beamX = add(new CMember(top[0][0], top[1][0]));
        add(new CMember(top[1][0], top[2][0]));
        beamZ = add(new CMember(top[2][0], top[2][1]));
        floorPlate = add(new CPlanar(top[0][0], top[1][0], top[1][1], top[0][1]));
    }
    void TearDown() override { modelState().reset(); }
    template <class T>
    static T* add(T* object)
    {
        EXPECT_TRUE(theModel.add(object));
        return object;
    }
    static std::unique_ptr<CLayer> box(const QString& name, CPoint3D min, CPoint3D max)
    {
        return std::make_unique<CLayer>(name, CCutPlane(COrientedBox(CAABB(min, max))));
    }
};

} // namespace

TEST_F(LayerFixture, AutomaticPlanesAndVolumesFollowTheLevelsOfEachAxis)
{
    theLayerManager.generateAutoLayers();
    struct Axis
    {
        int axis;
        int planes;
        int volumes;
    };
    const Axis axes[] = {{0, 3, 2}, {1, 2, 1}, {2, 2, 1}};
    int planes = 0, volumes = 0;
    for (const Axis& a : axes) {
        int p = 0, v = 0;
        for (int i = 1; i <= theLayerManager.layers(lkAuto); ++i) {
            const QString name = theLayerManager.layer(i, lkAuto)->name();
            p += name.contains(str_auto_plane[a.axis]);
            v += name.contains(str_auto_volume[a.axis]);
        }
        EXPECT_EQ(p, a.planes) << "axis " << a.axis;
        EXPECT_EQ(v, a.volumes) << "axis " << a.axis;
        planes += p, volumes += v;
    }
    EXPECT_EQ(theLayerManager.layers(lkAuto), planes + volumes);
    EXPECT_EQ(theLayerManager.layers(lkCustom), 0);
    for (int i = 1; i <= theLayerManager.layers(lkAuto); ++i)
        EXPECT_EQ(theLayerManager.layer(i, lkAuto)->kind(), lkAuto);

    // The Y plane at the top holds the top nodes, beams and floor but no column; the Y volume
    // between the two levels holds everything.
    const CLayer* topPlane = nullptr;
    const CLayer* storey = nullptr;
    for (int i = 1; i <= theLayerManager.layers(lkAuto); ++i) {
        const CLayer* l = theLayerManager.layer(i, lkAuto);
        if (l->name().contains(str_auto_plane[1]) && l->cutPlane().box().Center().y == 144.0)
            topPlane = l;
        if (l->name().contains(str_auto_volume[1]))
            storey = l;
    }
    ASSERT_NE(topPlane, nullptr);
    ASSERT_NE(storey, nullptr);
    const double tol = theProject.designCriteria().nodeTolerance();
    EXPECT_TRUE(topPlane->contains(*top[1][1], tol));
    EXPECT_TRUE(topPlane->contains(*beamX, tol));
    EXPECT_TRUE(topPlane->contains(*floorPlate, tol));
    EXPECT_FALSE(topPlane->contains(*column, tol));
    EXPECT_FALSE(topPlane->contains(*base[0][0], tol));
    for (const CData* o :
         {static_cast<const CData*>(column), static_cast<const CData*>(beamZ), static_cast<const CData*>(base[2][1])})
        EXPECT_TRUE(storey->contains(*o, tol));

    // Nodes within the node tolerance of a level are on it; the model without nodes has none.
    add(new CNode(0, 144 + tol / 2, 600));
    theLayerManager.generateAutoLayers();
    int yPlanes = 0;
    for (int i = 1; i <= theLayerManager.layers(lkAuto); ++i)
        yPlanes += theLayerManager.layer(i, lkAuto)->name().contains(str_auto_plane[1]);
    EXPECT_EQ(yPlanes, 2);
    theModel.clear();
    theLayerManager.generateAutoLayers();
    EXPECT_EQ(theLayerManager.layers(lkAny), 0);
}

TEST_F(LayerFixture, AWindowWithCutViewsShowsOnlyWhatLiesInThem)
{
    // A volume around the left bay's top: x -1 to 250, y 100 to 200, z -1 to 301.
    auto bay = box("Left top", {-1, 100, -1}, {250, 200, 301});
    const CLayer* layer = bay.get();
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(bay));
    CNodalLoad onTop, onBase;
    onTop.node(top[0][1]);
    onBase.node(base[0][1]);
    CMemberLoad onBeam, onColumn;
    onBeam.element(beamX);
    onColumn.element(column);

    CWindowFilter filter;
    struct Case
    {
        const char* what;
        const CData* object;
        bool inside;
    };
    const Case cases[] = {
        {"top node in the bay", top[1][1], true},
        {"top node beyond the bay", top[2][0], false},
        {"base node", base[0][0], false},
        {"beam with both ends inside", beamX, true},
        {"column with one end inside", column, false},
        {"beam with one end beyond", beamZ, false},
        {"floor plate", floorPlate, true},
        {"load on a top node", &onTop, true},
        {"load on a base node", &onBase, false},
        {"load on the beam", &onBeam, true},
        {"load on the column", &onColumn, false},
    };
    // Ignoring cut views (a new window): everything.
    for (const Case& c : cases)
        EXPECT_TRUE(filter.isVisible(c.object)) << c.what;
    EXPECT_FALSE(filter.isVisible(nullptr));

    ASSERT_TRUE(filter.layerSet().addLayer(layer));
    EXPECT_FALSE(filter.layerSet().addLayer(layer)) << "a cut view is in a set once";
    filter.layerSet().setIgnoreLayers(false);
    for (const Case& c : cases)
        EXPECT_EQ(filter.isVisible(c.object), c.inside) << c.what;

    // A second cut view adds what lies in it.
    auto base = box("Base", {-1, -1, -1}, {481, 1, 301});
    ASSERT_TRUE(filter.layerSet().addLayer(base.get()));
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(base));
    EXPECT_TRUE(filter.isVisible(&onBase));
    EXPECT_FALSE(filter.isVisible(column));

    // The region of a cut view changes: the window follows at once.
    theLayerManager.setCutPlane(theLayerManager.findLayer("Left top"),
                                CCutPlane(COrientedBox(CAABB({-1, -1, -1}, {1, 200, 1}))));
    EXPECT_TRUE(filter.isVisible(column));
    EXPECT_FALSE(filter.isVisible(beamX));

    // Cut views that are gone: the window shows everything again.
    theLayerManager.clear();
    for (const Case& c : cases)
        EXPECT_TRUE(filter.isVisible(c.object)) << c.what;
}

TEST_F(LayerFixture, TheUsersCutViewsAreNamedOnceAndRemovedOnRequest)
{
    auto a = box("Mine", {0, 0, 0}, {1, 1, 1});
    CLayer* kept = a.get();
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(a));
    EXPECT_EQ(a, nullptr);
    struct Refused
    {
        const char* what;
        std::unique_ptr<CLayer> layer;
    };
    Refused refused[] = {{"a name taken", box("Mine", {0, 0, 0}, {2, 2, 2})},
                         {"an empty name", box("  ", {0, 0, 0}, {2, 2, 2})},
                         {"no layer", nullptr}};
    for (Refused& r : refused) {
        const CLayer* before = r.layer.get();
        EXPECT_FALSE(theLayerManager.addCustomViewVolume(r.layer)) << r.what;
        EXPECT_EQ(r.layer.get(), before) << "the caller keeps " << r.what;
    }
    EXPECT_EQ(theLayerManager.layers(lkCustom), 1);

    // An automatic cut view of the same name may be copied into the user's own once.
    theLayerManager.generateAutoLayers();
    CLayer* autoLayer = theLayerManager.layer(1, lkAuto);
    auto copy = std::make_unique<CLayer>(*autoLayer);
    auto again = std::make_unique<CLayer>(*autoLayer);
    ASSERT_TRUE(theLayerManager.addLayer(lkCustom, copy));
    EXPECT_FALSE(theLayerManager.addLayer(lkCustom, again));
    CLayer* mine = theLayerManager.findLayer(autoLayer->name());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->kind(), lkCustom) << "the user's own come first";
    CLayerSet set;
    set.addLayer(autoLayer);
    EXPECT_FALSE(set.isIncluded(mine)) << "the copy is another cut view";

    // Renaming keeps names unique per kind.
    EXPECT_FALSE(theLayerManager.renameLayer(mine, "Mine"));
    EXPECT_TRUE(theLayerManager.renameLayer(mine, "Copied"));
    EXPECT_EQ(theLayerManager.findLayer("Copied"), mine);

    EXPECT_EQ(theLayerManager.removeLayer(kept, true), nullptr);
    EXPECT_FALSE(theLayerManager.holds(kept));
    EXPECT_EQ(theLayerManager.removeLayer(kept, true), nullptr) << "a cut view the manager no longer has";
    std::unique_ptr<CLayer> handed = theLayerManager.removeLayer(mine, false);
    EXPECT_EQ(handed.get(), mine);
    EXPECT_EQ(theLayerManager.layers(lkCustom), 0);
}

TEST_F(LayerFixture, RecordsOfTheManagerAndTheLayerSetReadBackEqual)
{
    auto turned = std::make_unique<CLayer>(
        "Turned", CCutPlane(COrientedBox(CPoint3D{10, 20, 30}, 40, 50, 60, CPoint3D{0.1, 0.2, 0.3})));
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(turned));
    auto plain = box("Plain", {0, 0, 0}, {100, 100, 100});
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(plain));
    theLayerManager.generateAutoLayers();

    obfstream out;
    theLayerManager.write(out);
    CLayerManager read;
    ibfstream in(out.data());
    ASSERT_TRUE(read.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.layers(lkAuto), 0) << "automatic cut views are not saved";
    ASSERT_EQ(read.layers(lkCustom), 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(*read.layer(i, lkCustom), *theLayerManager.layer(i, lkCustom));

    // Cut records: the manager is left as it was.
    const QByteArray bytes = out.data();
    for (qsizetype cut : {qsizetype(1), qsizetype(5), bytes.size() - 1}) {
        ibfstream damaged(bytes.left(cut));
        EXPECT_FALSE(read.read(damaged)) << "cut at " << cut;
        EXPECT_EQ(read.layers(lkCustom), 2);
    }

    // The layer set inside the window filter's record.
    CWindowFilter filter;
    filter.layerSet().addLayer(theLayerManager.layer(2, lkCustom));
    filter.layerSet().addLayer(theLayerManager.layer(1, lkAuto));
    filter.layerSet().setIgnoreLayers(false);
    obfstream fout;
    filter.write(fout);
    CWindowFilter back;
    ibfstream fin(fout.data());
    ASSERT_TRUE(back.read(fin));
    EXPECT_EQ(back, filter);
    EXPECT_FALSE(back.layerSet().ignoreLayers());
    ASSERT_EQ(back.layerSet().layers(), 2);
    EXPECT_EQ(back.layerSet().layer(1), theLayerManager.layer(2, lkCustom));
    EXPECT_EQ(back.layerSet().layer(2), theLayerManager.layer(1, lkAuto));
}

// Design groups, design meshes and connection groups through the controller: additions, changes
// and removals as undo steps, the refusals that leave the project as it was, and the design
// objects in project files (round trip, older files, damaged records).
#include "ControllerTestSupport.h"

#include "BVFile/ProjectFileHeader.h"
#include "BVFile/QMTFileType.h"
#include "BVUser/ProjectFile.h"
#include "QMTData/AluminumParameters.h"
#include "QMTData/Area.h"
#include "QMTData/CFSParameters.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/GenericParameters.h"
#include "QMTData/Planar.h"
#include "QMTData/SteelParameters.h"
#include "QMTData/WoodParameters.h"
#include "common/TestEnvironment.h"

#include <QFile>

#include <functional>

namespace {

using bvtest::modelSnapshot;

// Everything the design objects write, check results included.
QByteArray designSnapshot()
{
    obfstream out;
    CDesignObjects::write(out, true);
    return out.data();
}

// A project of four members M1 .. M4 in a row, two plates in the plane z = 0 and an area.
class DesignControllerFixture : public bvtest::ControllerFixture
{
public:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        std::vector<CNode*> n;
        for (int i = 0; i < 5; ++i)
            n.push_back(node(120.0 * i, 0, 0));
        for (int i = 0; i < 4; ++i)
            m.push_back(member(n[size_t(i)], n[size_t(i + 1)]));
        for (int i = 0; i < 2; ++i) {
            auto* p =
                new CPlanar(n[size_t(i)], n[size_t(i + 1)], node(120.0 * (i + 1), 120, 0), node(120.0 * i, 120, 0));
            EXPECT_TRUE(theController.add(p));
            plates.push_back(p);
        }
        CChain boundary;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
            boundary.addPoint(CCoordinate(x, y, 144.0));
        area = new CArea(boundary);
        EXPECT_TRUE(theController.add(area));
        theController.clearUndoList();
        frame.clear();
    }

    CDesignGroup* group(const char* name, int type, std::initializer_list<int> members)
    {
        auto* g = new CDesignGroup(name, type);
        for (int i : members)
            g->addMember(m[size_t(i - 1)]);
        QString why;
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    }

    std::vector<CMember*> m;
    std::vector<CPlanar*> plates;
    CArea* area = nullptr;
};

// Hands a new object to the controller; a refused one is deleted.
bool addOrDelete(CData* o, QString* why)
{
    const bool ok = theController.add(o, why);
    if (!ok)
        delete o;
    return ok;
}

// One kind of design object: how to make one, its manager's count and its undo label.
struct Kind
{
    const char* label;
    std::function<CData*(DesignControllerFixture&)> make;
    std::function<int()> count;
};

TEST_F(DesignControllerFixture, AddModifyAndRemoveAreUndoStepsOfTheirKind)
{
    const Kind kinds[] = {
        {"Edit Design Groups",
         [](DesignControllerFixture& f) {
             auto* g = new CDesignGroup("G1", ecvSteel);
             g->addMember(f.m[0]);
             return static_cast<CData*>(g);
         },
         [] { return theGroupManager.groups(false); }},
        {"Edit Design Meshes",
         [](DesignControllerFixture& f) {
             auto* d = new CDesignMesh("D1");
             d->addPlate(f.plates[0]);
             return static_cast<CData*>(d);
         },
         [] { return theMeshManager.meshes(false); }},
        {"Edit Connection Groups",
         [](DesignControllerFixture& f) {
             auto* c = new CConnectionGroup("CG1");
             c->addConnection(CConnection("C1", ectShear, f.m[1]));
             return static_cast<CData*>(c);
         },
         [] { return theConnectionManager.groups(false); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.label);
        const QByteArray empty = designSnapshot();
        CData* o = k.make(*this);
        ASSERT_TRUE(theController.add(o));
        EXPECT_EQ(theController.undoMenu(), k.label);
        EXPECT_EQ(frame.codes(), std::vector<int>{ccAdd});
        const QByteArray added = designSnapshot();
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(k.count(), 0);
        EXPECT_EQ(designSnapshot(), empty);
        ASSERT_TRUE(theController.redoLastUndo());
        EXPECT_EQ(designSnapshot(), added);

        // A rename through copy flag 1, then the whole copy with no flag.
        std::unique_ptr<CData> copy(o->clone());
        copy->name(QStringLiteral("Renamed"));
        copy->disable(true);
        CData::resetCopyFlags();
        CData::setCopyFlag(CData::flagName, true);
        ASSERT_TRUE(theController.modify(o, copy.get()));
        EXPECT_EQ(o->name(), "Renamed");
        EXPECT_FALSE(o->disabled());
        EXPECT_EQ(theController.undoMenu(), k.label);
        CData::resetCopyFlags();
        ASSERT_TRUE(theController.modify(o, copy.get()));
        EXPECT_TRUE(o->disabled());
        const QByteArray modified = designSnapshot();
        ASSERT_TRUE(theController.undoLastChange());
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(designSnapshot(), added);
        ASSERT_TRUE(theController.redoLastUndo());
        ASSERT_TRUE(theController.redoLastUndo());
        EXPECT_EQ(designSnapshot(), modified);

        ASSERT_TRUE(theController.remove(o));
        EXPECT_EQ(k.count(), 0);
        EXPECT_EQ(theController.undoMenu(), k.label);
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(designSnapshot(), modified);
        ASSERT_TRUE(theController.remove(o));
        frame.clear();
    }
    // The model itself never changed.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
}

TEST_F(DesignControllerFixture, ACopyAddedAsANewGroupGetsAnIdentifierOfItsOwn)
{
    CDesignGroup* g = group("G1", ecvSteel, {1});
    auto* copy = new CDesignGroup(*g);
    copy->name(QStringLiteral("G2"));
    ASSERT_TRUE(theController.add(copy));
    EXPECT_NE(copy->id(), g->id());
    // Undo takes out the copy, not the group it was made from.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theGroupManager.groups(false), 1);
    EXPECT_EQ(theGroupManager.group(1, false), g);
}

TEST_F(DesignControllerFixture, AGroupChangeOverSeveralGroupsIsOneStep)
{
    CDesignGroup* a = group("G1", ecvSteel, {1});
    CDesignGroup* b = group("G2", ecvSteel, {2});
    theController.clearUndoList();
    frame.clear();
    const QByteArray before = designSnapshot();
    CDesignGroup scratch(*a);
    static_cast<CSteelParameters*>(scratch.non_const_parameters())->fy = 36.0;
    CData::resetCopyFlags();
    CData::setCopyFlag(CSteelParameters::flagFy, true);
    theController.startGroupChange(QStringLiteral("Edit Design Groups"));
    EXPECT_TRUE(theController.modify(a, &scratch));
    EXPECT_TRUE(theController.modify(b, &scratch));
    theController.endGroupChange();
    // Each group keeps its own name and members; both take the new Fy.
    EXPECT_EQ(b->name(), "G2");
    EXPECT_EQ(b->member(1), m[1]);
    EXPECT_EQ(static_cast<const CSteelParameters*>(b->parameters())->fy, 36.0);
    EXPECT_EQ(frame.codes(), std::vector<int>{ccModify});
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(designSnapshot(), before);
    EXPECT_FALSE(theController.undoLastChange());
}

TEST_F(DesignControllerFixture, ModifySelectedChangesTheSelectedGroupsNotTheSelectedMembers)
{
    CDesignGroup* a = group("G1", ecvSteel, {1});
    CDesignGroup* b = group("G2", ecvSteel, {2});
    CDesignGroup* c = group("G3", ecvSteel, {3});
    a->select();
    c->select();
    m[0]->select();
    const QByteArray model = modelSnapshot();
    theController.clearUndoList();
    CDesignGroup templ("T", ecvSteel);
    static_cast<CSteelParameters*>(templ.non_const_parameters())->fy = 36.0;
    // 702 is also a release flag of members: a member must not take it from the template.
    CData::setCopyFlag(CSteelParameters::flagFy, true);
    ASSERT_TRUE(theController.modifySelected(&templ));
    CData::resetCopyFlags();
    auto fy = [](const CDesignGroup* g) { return static_cast<const CSteelParameters*>(g->parameters())->fy; };
    EXPECT_EQ(fy(a), 36.0);
    EXPECT_EQ(fy(b), 50.0);
    EXPECT_EQ(fy(c), 36.0);
    EXPECT_EQ(a->name(), "G1");
    EXPECT_EQ(modelSnapshot(), model);
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(fy(a), 50.0);
    EXPECT_EQ(fy(c), 50.0);
    EXPECT_FALSE(theController.undoLastChange());
}

TEST_F(DesignControllerFixture, RefusalsGiveTheReasonAndChangeNothing)
{
    CDesignGroup* g1 = group("G1", ecvSteel, {1});
    auto* d1 = new CDesignMesh("D1");
    d1->addPlate(plates[0]);
    ASSERT_TRUE(theController.add(d1));
    auto* c1 = new CConnectionGroup("CG1");
    ASSERT_TRUE(theController.add(c1));
    // A member, a plate and an area of the model that were removed (undo could bring them back).
    CMember* gone = m[3];
    CPlanar* gonePlate = plates[1];
    ASSERT_TRUE(theController.remove(gone));
    ASSERT_TRUE(theController.remove(gonePlate));
    ASSERT_TRUE(theController.remove(area));
    const QByteArray design = designSnapshot();
    const QByteArray model = modelSnapshot();
    const QString undo = theController.undoMenu();

    struct Case
    {
        const char* what;
        std::function<bool(QString*)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"group name taken", [](QString* why) { return addOrDelete(new CDesignGroup("G1", ecvWood), why); },
         "The name 'G1' is already used by another design group."},
        {"mesh name taken", [](QString* why) { return addOrDelete(new CDesignMesh("D1"), why); },
         "The name 'D1' is already used by another design mesh."},
        {"connection group renamed to a name taken",
         [c1](QString* why) {
             auto* other = new CConnectionGroup("CG2");
             EXPECT_TRUE(theController.add(other));
             CConnectionGroup copy(*other);
             copy.name(QStringLiteral("CG1"));
             const bool ok = theController.modify(other, &copy, why);
             theController.undoLastChange();
             (void)c1;
             return ok;
         },
         "The name 'CG1' is already used by another connection group."},
        {"group without a name", [](QString* why) { return addOrDelete(new CDesignGroup(nullptr, ecvSteel), why); },
         "A design group needs a name."},
        {"group of a removed member",
         [this, gone](QString* why) {
             auto* g = new CDesignGroup("G9", ecvSteel);
             g->addMember(m[0]);
             g->addMember(gone);
             return addOrDelete(g, why);
         },
         "Design group G9 refers to a member that is not in the model."},
        {"group given a removed member",
         [g1, gone](QString* why) {
             CDesignGroup copy(*g1);
             copy.addMember(gone);
             CData::resetCopyFlags();
             CData::setCopyFlag(CDesignGroup::flagMembers, true);
             const bool ok = theController.modify(g1, &copy, why);
             CData::resetCopyFlags();
             return ok;
         },
         "Design group G1 refers to a member that is not in the model."},
        {"mesh given a removed plate",
         [d1, gonePlate](QString* why) {
             CDesignMesh copy(*d1);
             copy.addPlate(gonePlate);
             return theController.modify(d1, &copy, why);
         },
         "Design mesh D1 refers to a plate that is not in the model."},
        {"mesh of a removed area",
         [this](QString* why) {
             auto* d = new CDesignMesh("D9");
             d->setAreaParent(area);
             return addOrDelete(d, why);
         },
         "Design mesh D9 refers to an area that is not in the model."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_FALSE(c.change(&why));
        EXPECT_EQ(why, QString::fromLatin1(c.reason));
        EXPECT_EQ(designSnapshot(), design);
        EXPECT_EQ(modelSnapshot(), model);
        EXPECT_EQ(theController.undoMenu(), undo);
    }
}

TEST_F(DesignControllerFixture, SynchronizeGivesTheModelTheSectionsAndThicknessesTheDesignsChose)
{
    EXPECT_FALSE(theController.synchronizeModelWithDesign()) << "nothing designed";
    CDesignGroup* beams = group("Beams", ecvSteel, {1, 2});
    CDesignGroup* unknown = group("Odd", ecvSteel, {3});
    beams->setCheckResults(QStringLiteral("W12X26"), true);
    unknown->setCheckResults(QStringLiteral("NO SUCH SHAPE"), true);
    auto* deck = new CDesignMesh("Deck");
    deck->addPlate(plates[0]);
    deck->setDesignThickness(8.0);
    deck->setUnityChecksValid(true);
    ASSERT_TRUE(theController.add(deck));
    area->generatesPlates(true);
    auto* slab = new CDesignMesh("Slab");
    slab->setAreaParent(area);
    slab->setDesignThickness(10.0);
    slab->setUnityChecksValid(true);
    ASSERT_TRUE(theController.add(slab));
    ASSERT_TRUE(theGroupManager.hasDesignChanged());
    ASSERT_TRUE(theMeshManager.hasDesignChanged());
    const QByteArray before = modelSnapshot();
    theController.clearUndoList();

    ASSERT_TRUE(theController.synchronizeModelWithDesign());
    for (CMember* member : {m[0], m[1]})
        for (int end : {1, 2})
            EXPECT_EQ(member->property(end).name(), "W12X26") << end;
    EXPECT_EQ(m[2]->property(1).name(), unknown->property(1).name()) << "a shape the database lacks changes nothing";
    EXPECT_FALSE(beams->hasDesignChanged());
    EXPECT_DOUBLE_EQ(plates[0]->thickness(), 8.0);
    EXPECT_DOUBLE_EQ(area->meshThickness(), 10.0);
    EXPECT_FALSE(theMeshManager.hasDesignChanged());
    EXPECT_EQ(theController.undoMenu(), "Synchronize Design Changes");
    EXPECT_FALSE(theController.synchronizeModelWithDesign()) << "in line already";

    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_TRUE(beams->hasDesignChanged());
}

TEST_F(DesignControllerFixture, ARemovedMemberLeavesItsGroupUntilUndo)
{
    CDesignGroup* g = group("G1", ecvSteel, {1, 2});
    ASSERT_TRUE(theController.remove(m[0]));
    EXPECT_EQ(g->members(), 1);
    EXPECT_EQ(g->member(1), m[1]);
    // The group still keeps the member's place: an undo of the removal brings it back.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(g->members(), 2);
    EXPECT_EQ(g->member(1), m[0]);
    EXPECT_EQ(theGroupManager.isMemberGrouped(m[0]), 1);
    // Removing the group keeps the model; members are grouped no more.
    ASSERT_TRUE(theController.remove(g));
    EXPECT_EQ(theGroupManager.isMemberGrouped(m[0]), 0);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
}

// --- project files ------------------------------------------------------------------------------

QString scratchFile(const QString& name)
{
    return bvtest::scratchDir() + "/" + name;
}

QByteArray sealed(const QByteArray& payload)
{
    CProjectFileHeader h;
    h.content = CProjectFileHeader::withLoads;
    h.payloadLength = std::uint64_t(payload.size());
    h.payloadCrc = CProjectFileHeader::crc(payload.constData(), payload.size());
    return h.toBytes() + payload;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class DesignFileFixture : public DesignControllerFixture
{
protected:
    // Two steel groups, a wood group and a group of every other design type with a parameter
    // of its own changed, a mesh of plates and one of the area, a connection group and a
    // connection waiting for a group, with check results on some of them.
    void buildDesign()
    {
        CDesignGroup* s1 = group("Beams", ecvSteel, {1});
        auto* steel = static_cast<CSteelParameters*>(s1->non_const_parameters());
        steel->composite = true;
        steel->setFractions(eblTop, {0.25, 0.5, 0.75});
        steel->setBraceType(eblTop, ebtFractions);
        s1->setCheckResults(QStringLiteral("W12X26"), true);
        group("Girders", ecvSteelEarlier, {2})->select();
        auto* wood = static_cast<CWoodParameters*>(group("Joists", ecvWood, {3})->non_const_parameters());
        wood->overrides[CWoodParameters::COV] = {true, 0.1};
        wood->constrain(ecDepth, 5.5, 11.25);
        static_cast<CConcreteParameters*>(group("Beam C", ecvConcreteBeam, {4})->non_const_parameters())
            ->beamRebar.barSet(3, {4, 5});
        static_cast<CConcreteParameters*>(group("Column C", ecvConcreteColumn, {})->non_const_parameters())
            ->rebarPattern = 3;
        static_cast<CGenericParameters*>(group("Check", ecvGeneric, {})->non_const_parameters())->setCaseType(2);
        static_cast<CCFSParameters*>(group("Purlins", ecvColdFormed, {})->non_const_parameters())->kPhi = 0.3;
        static_cast<CAluminumParameters*>(group("Rails", ecvAluminum, {})->non_const_parameters())->structureType = 1;
        group("Undefined", -1, {});

        auto* plateMesh = new CDesignMesh("Slab");
        plateMesh->addPlate(plates[0]);
        plateMesh->addPlate(plates[1]);
        plateMesh->non_const_parameters()->non_const_designDetails().setBars(esbTopX, 2, 12.0);
        plateMesh->setUnityChecksValid(true);
        ASSERT_TRUE(theController.add(plateMesh));
        auto* areaMesh = new CDesignMesh("Roof Mesh");
        areaMesh->setAreaParent(area);
        ASSERT_TRUE(theController.add(areaMesh));

        auto* connections = new CConnectionGroup("Shear Tabs");
        connections->addConnection(CConnection("C1", ectShear, m[0]));
        connections->setCheckResults(true, false);
        ASSERT_TRUE(theController.add(connections));
        CConnectionGroup::addToWaitingList(new CConnection("C2", ectMoment, m[1]));
    }
};

TEST_F(DesignFileFixture, EveryDesignObjectIsSavedAndReopenedEqual)
{
    buildDesign();
    for (bool withDesign : {true, false}) {
        SCOPED_TRACE(withDesign);
        const QString path = scratchFile("design.bvp");
        const QByteArray model = modelSnapshot();
        theController.setWithDesign(withDesign);
        ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();
        // Without design data the check results stay behind; the objects go all the same.
        if (!withDesign) {
            for (int i = 1; i <= theGroupManager.groups(false); ++i)
                theGroupManager.group(i, false)->setCheckResults(QString(), false);
            theMeshManager.mesh(1, false)->setUnityChecksValid(false);
            theConnectionManager.group(1, false)->setCheckResults(false, false);
        }
        const QByteArray design = designSnapshot();
        theController.closeProject();
        EXPECT_EQ(theGroupManager.groups(false), 0);
        EXPECT_EQ(CConnectionGroup::waitingListCount(false), 0);
        ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0))
            << theController.lastFileError().toStdString();
        EXPECT_EQ(modelSnapshot(), model);
        EXPECT_EQ(designSnapshot(), design);
        EXPECT_EQ(theGroupManager.groups(false), 9);
        EXPECT_EQ(theGroupManager.groups(true), 1);
        EXPECT_EQ(theMeshManager.meshes(false), 2);
        EXPECT_EQ(CConnectionGroup::waitingListCount(false), 1);
        // The look-ups work on the objects read.
        EXPECT_EQ(theGroupManager.isMemberGrouped(static_cast<CMember*>(theModel.element(eeMember, 3, EScope::All))),
                  3);
        EXPECT_TRUE(theMeshManager.isAreaMeshed(theModel.area(1, EScope::All)));
    }
}

TEST_F(DesignFileFixture, AnOlderFileWithoutDesignObjectsOpensWithNone)
{
    // A file as the versions before design objects wrote it: model, structure and project.
    obfstream p;
    p << QStringLiteral("10.0");
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::int64_t>> records;
    auto record = [&](const char(&tag)[5], const std::function<void()>& body) {
        const std::int64_t start = p.tellp() - 0;
        body();
        records.emplace_back(CProjectFile::tag(tag), start, p.tellp() - start);
    };
    record("MODL", [&] { theModel.write(p); });
    record("STRC", [&] { theStructure.write(p); });
    record("PROJ", [&] { theProject.write(p); });
    const std::int64_t tableAt = p.tellp();
    p << std::uint32_t(records.size());
    for (auto [tag, start, length] : records)
        p << tag << std::uint64_t(start) << std::uint64_t(length);
    p << std::uint64_t(tableAt);
    const QByteArray model = modelSnapshot();
    const QString path = scratchFile("before-design.bvp");
    writeBytes(path, sealed(p.data()));

    buildDesign(); // the open project has design objects: the older file replaces them by none
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0))
        << theController.lastFileError().toStdString();
    EXPECT_EQ(modelSnapshot(), model);
    EXPECT_EQ(theGroupManager.groups(false), 0);
    EXPECT_EQ(theMeshManager.meshes(false), 0);
    EXPECT_EQ(theConnectionManager.groups(false), 0);
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 0);
}

TEST_F(DesignFileFixture, ADamagedDesignRecordLeavesTheOpenProject)
{
    buildDesign();
    const QString path = scratchFile("damaged-design.bvp");
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray payload = f.readAll().mid(CProjectFileHeader::kSize);
    f.close();
    // The design record's place from the record table at the payload's end.
    ibfstream in(payload);
    std::uint64_t tableAt = 0;
    in.seekg(payload.size() - 8) >> tableAt;
    in.seekg(std::int64_t(tableAt));
    std::uint32_t count = 0;
    in >> count;
    std::int64_t designAt = -1, designLength = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t tag = 0;
        std::uint64_t start = 0, length = 0;
        in >> tag >> start >> length;
        if (tag == CProjectFile::tag("DSGN")) {
            designAt = std::int64_t(start);
            designLength = std::int64_t(length);
        }
    }
    ASSERT_GT(designAt, 0);

    struct Case
    {
        const char* what;
        std::int64_t offset; // from the record's start
        char byte;
    };
    const Case cases[] = {
        {"record version", 0, char(0x63)},
        {"group count", 3, char(0x7f)},
        {"last byte (the waiting list)", designLength - 1, char(0x55)},
    };
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0));
    const QByteArray model = modelSnapshot();
    const QByteArray design = designSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = payload;
        bad[qsizetype(designAt + c.offset)] = c.byte;
        const QString badPath = scratchFile("damaged-design-2.bvp");
        writeBytes(badPath, sealed(bad));
        EXPECT_FALSE(theController.openProject(badPath, nullptr, nullptr, qftCurrent, false, 1.0));
        EXPECT_EQ(theController.lastFileError(), QStringLiteral("The project file is damaged or incomplete."));
        EXPECT_EQ(modelSnapshot(), model);
        EXPECT_EQ(designSnapshot(), design);
    }
}

} // namespace

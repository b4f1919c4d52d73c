// Projects through the controller: new, open, save and close; the project file's window layout
// record at its place in the stream; safe saving; damaged, truncated and foreign files refused
// with a clear reason and the open project left as it was; a fuzzed reader that never crashes.
#include "ControllerTestSupport.h"

#include "BVFile/ProjectFileHeader.h"
#include "BVFile/QMTFileType.h"
#include "BVUser/ElementSplitting.h"
#include "BVUser/ProjectFile.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/LittleEndian.h"
#include "QMTData/Area.h"
#include "QMTData/LayerManager.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <random>
#include <utility>

namespace {

using bvtest::ControllerFixture;
using bvtest::modelSnapshot;

QString scratchFile(const QString& name)
{
    return bvtest::scratchDir() + "/" + name;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

class ProjectFileFixture : public ControllerFixture
{
protected:
    void buildModel()
    {
        CNode* a = node(0, 0, 0);
        CNode* b = node(120, 0, 0);
        CNode* c = node(120, 120, 0);
        CMember* ab = member(a, b);
        member(b, c)->select();
        a->fixSupport(63);
        // A combined member: its sub-node goes into the file with it.
        ASSERT_TRUE(addSubNode(ab, node(60, 0, 0)));
        theController.modify(esPlaneFrame);
    }
};

TEST_F(ProjectFileFixture, SaveAndOpenRoundTripWithTheLayoutRecord)
{
    buildModel();
    // An area with a hole: a scaled opening scales every chain of it.
    auto square = [](double at, double size) {
        CChain c;
        c.addPoint(CCoordinate(at, at, 0));
        c.addPoint(CCoordinate(at + size, at, 0));
        c.addPoint(CCoordinate(at + size, at + size, 0));
        c.addPoint(CCoordinate(at, at + size, 0));
        return c;
    };
    auto* slab = new CArea(square(0, 120));
    slab->addHole(square(30, 20));
    ASSERT_TRUE(theController.add(slab));
    const QByteArray saved = modelSnapshot();
    const QString path = scratchFile("round.bvp");
    EXPECT_FALSE(theController.isProjectSaved());
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(frame.layoutWrites, 1);
    EXPECT_EQ(theController.DetermineFileType(path), qftCurrent);

    theController.closeProject();
    EXPECT_FALSE(theController.isProjectOpen());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    frame.clear();

    bool layoutRead = false;
    ASSERT_TRUE(theController.openProject(path, nullptr, &layoutRead, qftCurrent, true, 1.0));
    EXPECT_TRUE(layoutRead);
    EXPECT_EQ(frame.readWidth, 1920);
    EXPECT_EQ(modelSnapshot(), saved);
    EXPECT_TRUE(theController.isProjectOpen());
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_FALSE(theController.undoLastChange()) << "an opened project starts with no undo steps";
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccProjectOpened}));

    // Without the layout (examples), and scaled.
    theController.setWithLayout(false);
    frame.layoutReads = 0;
    ASSERT_TRUE(theController.openProject(path, nullptr, &layoutRead, qftCurrent, true, 2.0));
    theController.setWithLayout(true);
    EXPECT_FALSE(layoutRead);
    EXPECT_EQ(frame.layoutReads, 0);
    EXPECT_EQ(theModel.node(2, EScope::All)->x(), 240.0);
    const CArea* scaled = theModel.area(1, EScope::All);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->boundary().point(2)->x(), 240.0);
    ASSERT_EQ(scaled->holes(), 1);
    EXPECT_EQ(scaled->hole(1)->point(3)->x(), 100.0);
    EXPECT_EQ(scaled->hole(1)->point(3)->y(), 100.0);
}

// The user's cut views go into the project file and read back equal; closing the project forgets
// them, and a scaled opening scales them with the model.
TEST_F(ProjectFileFixture, CutViewsRoundTripInTheProjectFile)
{
    buildModel();
    auto turned = std::make_unique<CLayer>(
        "Turned", CCutPlane(COrientedBox(CPoint3D{60, 10, 0}, 130, 20, 5, CPoint3D{0, 0, 0.5})));
    auto plain = std::make_unique<CLayer>("Plain", CCutPlane(COrientedBox(CAABB({-1, -1, -1}, {121, 1, 1}))));
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(turned));
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(plain));
    theLayerManager.generateAutoLayers();
    const int autoLayers = theLayerManager.layers(lkAuto);
    std::vector<CLayer> saved;
    for (int i = 1; i <= theLayerManager.layers(lkCustom); ++i)
        saved.push_back(*theLayerManager.layer(i, lkCustom));
    const QString path = scratchFile("cut-views.bvp");
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();

    theController.closeProject();
    EXPECT_EQ(theLayerManager.layers(lkAny), 0);
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0));
    ASSERT_EQ(theLayerManager.layers(lkCustom), 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(*theLayerManager.layer(i, lkCustom), saved[size_t(i - 1)]);
    EXPECT_EQ(theLayerManager.layers(lkAuto), 0) << "made again from the model, not read";
    theLayerManager.generateAutoLayers();
    EXPECT_EQ(theLayerManager.layers(lkAuto), autoLayers);

    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 2.0));
    const COrientedBox& box = theLayerManager.findLayer("Plain")->cutPlane().box();
    EXPECT_EQ(box.Max().x, 242.0);
    EXPECT_EQ(box.Min().y, -2.0);
    theController.closeProject();
}

// The load switch: saved without loads, the file holds the model and the project settings but no
// load case, and says so in its header; opened without loads, the load cases of a full file are
// left out. Either way the model is the one saved, and the switch back on gives everything again.
TEST_F(ProjectFileFixture, TheLoadSwitchLeavesLoadCasesOutOfSavingAndOpening)
{
    buildModel();
    auto* dead = new CServiceCase("Dead");
    ASSERT_TRUE(theController.add(dead));
    auto* load = new CNodalLoad;
    load->node(theModel.node(2, EScope::All));
    load->direction(edY);
    load->magnitude(-3.0, 0);
    ASSERT_TRUE(theController.add(dead, load));
    theProject.title(QStringLiteral("Bay 4"));
    auto snapshot = [](bool withLoadCases) {
        obfstream out;
        theModel.write(out);
        theStructure.write(out);
        theProject.write(out, withLoadCases);
        return out.data();
    };
    const QByteArray everything = snapshot(true);
    const QByteArray withoutLoads = snapshot(false);
    ASSERT_NE(everything, withoutLoads);
    const QString full = scratchFile("full.bvp");
    const QString bare = scratchFile("bare.bvp");

    struct Case
    {
        const char* name;
        bool saveLoads;
        bool openLoads;
        int cases;
    };
    for (const Case& c : {Case{"everything", true, true, 1}, Case{"saved without loads", false, true, 0},
                          Case{"opened without loads", true, false, 0}}) {
        const QString& path = c.saveLoads ? full : bare;
        theController.initializeFileSaveVariables();
        theController.setWithLoads(c.saveLoads);
        ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << c.name;
        EXPECT_EQ(theProject.loadCases(lcService), 1) << c.name << ": saving changes nothing in memory";
        CProjectFileHeader header;
        ASSERT_TRUE(header.fromBytes(fileBytes(path).left(CProjectFileHeader::kSize))) << c.name;
        EXPECT_EQ((header.content & CProjectFileHeader::withLoads) != 0, c.saveLoads) << c.name;

        theController.initializeFileSaveVariables();
        theController.setWithLoads(c.openLoads);
        ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, true, 1.0)) << c.name;
        EXPECT_EQ(snapshot(true), c.cases ? everything : withoutLoads) << c.name;
        EXPECT_EQ(theProject.title(), QStringLiteral("Bay 4")) << c.name;
        EXPECT_EQ(theProject.loadCases(lcService), c.cases) << c.name;
        if (c.cases) {
            auto* read = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
            ASSERT_EQ(read->nodalLoads(), 1) << c.name;
            EXPECT_EQ(read->nodalLoad(1)->node(), theModel.node(2, EScope::All)) << c.name;
            EXPECT_EQ(read->nodalLoad(1)->magnitude(0), -3.0) << c.name;
        } else {
            // Put the full project back for the next case.
            theController.initializeFileSaveVariables();
            ASSERT_TRUE(theController.openProject(full, nullptr, nullptr, qftCurrent, true, 1.0)) << c.name;
            ASSERT_EQ(theProject.loadCases(lcService), 1) << c.name;
        }
    }
    theController.initializeFileSaveVariables();
}

TEST_F(ProjectFileFixture, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    buildModel();
    const QString path = scratchFile("keep.bvp");
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    const QByteArray old = fileBytes(path);
    node(500, 0, 0);

    // The frame fails to write its layout: nothing is written.
    frame.writeAnswer = 10;
    EXPECT_FALSE(theController.saveProject(path, qftCurrent, false));
    EXPECT_FALSE(theController.lastFileError().isEmpty());
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_FALSE(theController.isProjectSaved());
    frame.writeAnswer = 0;

    // Memory runs out while the file is written: the old file stays, the model is whole.
    frame.layoutThrows = true;
    EXPECT_FALSE(theController.saveProject(path, qftCurrent, false));
    EXPECT_TRUE(theController.lastFileError().startsWith("There was not enough memory to save the project."));
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_FALSE(theController.isProjectSaved());
    frame.layoutThrows = false;
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    EXPECT_NE(fileBytes(path), old) << "the node added since is saved";
    node(501, 0, 0);

    // A folder that cannot be written.
    const QString dir = scratchFile("locked");
    QDir().mkpath(dir);
    const QString locked = dir + "/p.bvp";
    writeBytes(locked, "old contents");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFile(dir + "/probe").open(QIODevice::WriteOnly); // root writes anyway
    if (!writable) {
        EXPECT_FALSE(theController.saveProject(locked, qftCurrent, false));
        EXPECT_EQ(fileBytes(locked), QByteArray("old contents"));
    }
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Only the current format is written.
    EXPECT_FALSE(theController.saveProject(scratchFile("old.bvp"), qftBV90, false));
    EXPECT_EQ(theController.lastFileError(), "Projects are saved in the BV 10.0 Project format only.");

    // A recovery copy leaves the project unsaved.
    EXPECT_TRUE(theController.saveProject(scratchFile("copy.bv!"), qftCurrent, true));
    EXPECT_FALSE(theController.isProjectSaved());
}

TEST_F(ProjectFileFixture, DamagedTruncatedAndForeignFilesLeaveTheOpenProject)
{
    buildModel();
    const QString path = scratchFile("good.bvp");
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    const QByteArray good = fileBytes(path);
    node(999, 0, 0);
    const QByteArray open = modelSnapshot();

    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x10);
    QByteArray longer = good + "tail";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.left(good.size() - 7), "The project file is truncated."},
        {"header only", good.left(CProjectFileHeader::kSize), "The project file is truncated."},
        {"half a header", good.left(20), "The project file is truncated."},
        {"bit flip", flipped, "The project file is damaged (its contents do not match their checksum)."},
        {"trailing bytes", longer, "The project file is damaged (it holds more than it says)."},
        {"foreign", QByteArray("PK\x03\x04 some archive"), "The file is not a project file."},
        {"empty", QByteArray(), "The file is not a project file."},
    };
    for (const Case& c : cases) {
        const QString p = scratchFile("bad.bvp");
        writeBytes(p, c.bytes);
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(c.reason, IDOK);
        EXPECT_FALSE(theController.openProject(p, nullptr, nullptr, qftCurrent, true, 1.0)) << c.name;
        EXPECT_EQ(theController.lastFileError().toStdString(), c.reason) << c.name;
        EXPECT_EQ(modelSnapshot(), open) << c.name;
        EXPECT_TRUE(theController.undoMenu() == "Add Node") << "the undo list stays with the open project";
    }
    // Kinds that are not our format are not read.
    EXPECT_FALSE(theController.openProject(path, nullptr, nullptr, qftBV70, false, 1.0));
    EXPECT_EQ(theController.lastFileError(),
              QString("'%1' is a BV 7.0 Project file, which this version of the program cannot read.").arg(path));
    EXPECT_EQ(modelSnapshot(), open);
}

// A well-formed checksum over damaged contents (a file made by hand) must not get past the
// readers either: random truncations and bit flips, re-sealed with a correct header.
TEST_F(ProjectFileFixture, FuzzedFilesNeverCrashAndNeverChangeTheOpenProject)
{
    buildModel();
    for (int i = 0; i < 30; ++i)
        node(i * 7.0, 300, 0);
    const QString path = scratchFile("fuzz-source.bvp");
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    const QByteArray good = fileBytes(path);
    const QByteArray payload = good.mid(CProjectFileHeader::kSize);
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0));
    const QByteArray open = modelSnapshot();

    std::mt19937 rng(99);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    int opened = 0;
    for (int iteration = 0; iteration < 600; ++iteration) {
        QByteArray p = payload;
        const int kind = pick(3);
        if (kind == 0) {
            p.truncate(pick(int(p.size())));
        } else {
            for (int k = 0, n = 1 + pick(8); k < n; ++k) {
                const int at = pick(int(p.size()));
                p[at] = char(p[at] ^ (1 << pick(8)));
            }
        }
        CProjectFileHeader h;
        h.content = CProjectFileHeader::withLoads | CProjectFileHeader::withLayout;
        h.payloadLength = std::uint64_t(p.size());
        h.payloadCrc = CProjectFileHeader::crc(p.constData(), p.size());
        const bool sealed = kind != 2; // kind 2: the checksum stays the old one
        if (!sealed)
            h.payloadCrc ^= 1;
        const QString fuzzed = scratchFile("fuzzed.bvp");
        writeBytes(fuzzed, h.toBytes() + p);
        if (theController.openProject(fuzzed, nullptr, nullptr, qftCurrent, false, 1.0)) {
            // A flip in a value that any number may take reads as another valid project.
            ++opened;
            ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0));
            ASSERT_EQ(modelSnapshot(), open);
        } else {
            ASSERT_FALSE(theController.lastFileError().isEmpty());
            ASSERT_EQ(modelSnapshot(), open) << "iteration " << iteration;
        }
    }
    EXPECT_LT(opened, 600);
}

// A file of the first format version (each record with its length in front, "END!" last) still
// opens; in the current format, a table of records that does not describe the payload exactly is
// refused even under a correct checksum, and the open project stays.
TEST_F(ProjectFileFixture, FirstFormatFilesOpenAndBadRecordTablesAreRefused)
{
    buildModel();
    const QByteArray saved = modelSnapshot();
    // The first format kept no grids: such a file opens with the default grid. Nor cut views:
    // such a file opens with none of the user's.
    theGridManager.addGrid(ggtPolarZ, "Polar");
    auto mine = std::make_unique<CLayer>("Mine", CCutPlane(COrientedBox(CAABB({0, 0, 0}, {10, 10, 10}))));
    ASSERT_TRUE(theLayerManager.addCustomViewVolume(mine));
    auto seal = [](const QByteArray& payload, std::uint16_t version) {
        CProjectFileHeader h;
        h.formatVersion = version;
        h.content = CProjectFileHeader::withLoads;
        h.payloadLength = std::uint64_t(payload.size());
        h.payloadCrc = CProjectFileHeader::crc(payload.constData(), payload.size());
        return h.toBytes() + payload;
    };

    obfstream first;
    first << QStringLiteral("10.0");
    // Tag and room for the length; answers where the length goes and where the record starts.
    auto record = [&](const char(&tag)[5]) {
        first << CProjectFile::tag(tag);
        const std::int64_t lengthAt = first.tellp();
        first << std::uint64_t(0);
        const std::int64_t start = first.tellp();
        return std::pair{lengthAt, start};
    };
    auto close = [&](std::pair<std::int64_t, std::int64_t> at) {
        const std::int64_t end = first.tellp();
        first.seekp(at.first) << std::uint64_t(end - at.second);
        first.seekp(end);
    };
    auto m = record("MODL");
    theModel.write(first);
    close(m);
    auto st = record("STRC");
    theStructure.write(first);
    close(st);
    auto pr = record("PROJ");
    theProject.write(first);
    close(pr);
    close(record("END!"));
    ASSERT_TRUE(first.good());
    const QString old = scratchFile("first-format.bvp");
    writeBytes(old, seal(first.data(), 1));
    EXPECT_EQ(theController.DetermineFileType(old), qftBV90);
    theController.closeProject();
    ASSERT_TRUE(theController.openProject(old, nullptr, nullptr, qftBV90, false, 1.0))
        << theController.lastFileError().toStdString();
    EXPECT_EQ(modelSnapshot(), saved);
    EXPECT_TRUE(theGridManager == CGridManager());
    EXPECT_EQ(theLayerManager.layers(lkAny), 0);

    const QString path = scratchFile("table.bvp");
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    const QByteArray payload = fileBytes(path).mid(CProjectFileHeader::kSize);
    node(999, 0, 0);
    const QByteArray open = modelSnapshot();
    const std::int64_t size = payload.size();
    const std::uint64_t tableAt =
        littleEndian::load<std::uint64_t>(reinterpret_cast<const unsigned char*>(payload.constData()) + size - 8);
    const std::uint32_t recordCount =
        littleEndian::load<std::uint32_t>(reinterpret_cast<const unsigned char*>(payload.constData()) + tableAt);
    auto patched = [&](std::int64_t at, std::uint64_t value, int bytes) {
        QByteArray p = payload;
        unsigned char b[8];
        littleEndian::store(value, b);
        p.replace(qsizetype(at), bytes, reinterpret_cast<const char*>(b), bytes);
        return p;
    };
    struct Case
    {
        const char* name;
        QByteArray payload;
    };
    const Case cases[] = {
        {"table past the end", patched(size - 8, std::uint64_t(size), 8)},
        {"table inside a record", patched(size - 8, tableAt - 20, 8)},
        {"one record too many", patched(std::int64_t(tableAt), recordCount + 1, 4)},
        {"first record moved", patched(std::int64_t(tableAt) + 8, 0, 8)},
        {"first record longer", patched(std::int64_t(tableAt) + 12, std::uint64_t(size), 8)},
        {"no table", payload.left(qsizetype(tableAt))},
    };
    for (const Case& c : cases) {
        const QString bad = scratchFile("bad-table.bvp");
        writeBytes(bad, seal(c.payload, CProjectFileHeader::kFormatVersion));
        EXPECT_FALSE(theController.openProject(bad, nullptr, nullptr, qftCurrent, false, 1.0)) << c.name;
        EXPECT_EQ(theController.lastFileError(), QStringLiteral("The project file is damaged or incomplete."))
            << c.name;
        EXPECT_EQ(modelSnapshot(), open) << c.name;
    }
}

TEST_F(ControllerFixture, NewAndClosedProjectsForgetModelAndUndoSteps)
{
    node(0, 0, 0);
    EXPECT_TRUE(theController.isProjectOpen());
    theController.openNewProject();
    theController.newProjectSetup(false);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(frame.codes().back(), ccNewProject);
    theController.closeProject();
    EXPECT_FALSE(theController.isProjectOpen());
    EXPECT_EQ(frame.codes().back(), ccProjectClosed);
    theController.resetNewProject();
    EXPECT_TRUE(theController.isProjectOpen());
}

// Clearing the record of analysis runs is one undo step that keeps the results; undo puts the
// cleared runs back before any run recorded since, redo clears them again and keeps the later one.
TEST_F(ControllerFixture, ClearingTheAnalysisHistoryIsOneUndoStepThatKeepsResults)
{
    EXPECT_FALSE(theController.clearAnalysisHistory()) << "nothing to clear";
    EXPECT_TRUE(theController.undoMenu().isEmpty());
    theProject.addAnalysisRun({1, QStringLiteral("one")});
    theProject.addAnalysisRun({2, QStringLiteral("two")});
    theController.successfulAnalysis();
    frame.clear();
    ASSERT_TRUE(theController.clearAnalysisHistory());
    EXPECT_TRUE(theProject.analysisHistory().empty());
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_FALSE(theController.isProjectSaved());
    EXPECT_EQ(frame.codes(), std::vector<int>{ccProjectSettings});
    EXPECT_EQ(theController.undoMenu(), "Clear Analysis History");

    theProject.addAnalysisRun({3, QStringLiteral("three")});
    auto whats = [] {
        QStringList out;
        for (const auto& run : theProject.analysisHistory())
            out << run.what;
        return out;
    };
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(whats(), QStringList({"one", "two", "three"}));
    ASSERT_TRUE(theController.redoLastUndo());
    EXPECT_EQ(whats(), QStringList({"three"}));
}

} // namespace

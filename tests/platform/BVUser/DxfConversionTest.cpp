// DXF import and export through the controller: a model exported and imported into an empty one
// is the same model; each kind of entity, layers, paper space and the options give the objects an
// engineer expects; a drawing with nothing to take changes nothing; the file written opens in
// another DXF reader (ezdxf) with the right entities and layers.
#include "ControllerTestSupport.h"

#include "BVUser/AppState.h"
#include "BVUser/DxfConversion.h"
#include "QMTCore/Drawing.h"
#include "QMTCore/DxfFileWrite.h"
#include "QMTData/Planar.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using bvtest::ControllerFixture;
using bvtest::modelSnapshot;

// Places to a ten-thousandth of an inch, so models can be compared whatever their names and order.
QString at(const CCoordinate& c)
{
    auto r = [](double v) {
        const double x = std::round(v * 1e4) / 1e4;
        return QString::number(x == 0 ? 0.0 : x, 'f', 4);
    };
    return r(c.x()) + " " + r(c.y()) + " " + r(c.z());
}

struct Geometry
{
    std::multiset<QString> nodes, members, plates;
    bool operator==(const Geometry&) const = default;
};

Geometry geometry()
{
    Geometry g;
    for (CNode* n : theModel.nodes(EScope::All))
        g.nodes.insert(at(*n));
    for (const CElement* m : theModel.elements(eeMember, EScope::All)) {
        QStringList ends = {at(*m->node(1)), at(*m->node(2))};
        ends.sort();
        g.members.insert(ends.join(" | "));
    }
    for (const CElement* p : theModel.elements(eePlanar, EScope::All)) {
        QStringList corners;
        for (int k = 1; k <= 4; ++k)
            if (p->node(k))
                corners << at(*p->node(k));
        corners.sort();
        g.plates.insert(corners.join(" | "));
    }
    return g;
}

std::ostream& operator<<(std::ostream& out, const Geometry& g)
{
    out << g.nodes.size() << " nodes, " << g.members.size() << " members, " << g.plates.size() << " plates";
    return out;
}

class DxfConversionTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        appState().dxfExport = dxfExportData();
        appState().dxfImport = dxfImportData();
    }

    // A portal with a loose node, a floor plate, a wall plate (upright) and a triangle.
    void buildModel()
    {
        CNode* a = node(0, 0, 0);
        CNode* b = node(240, 0, 0);
        CNode* c = node(240, 144, 0);
        CNode* d = node(0, 144, 0);
        node(500.5, 20.25, -30);
        member(a, d);
        member(d, c);
        member(c, b);
        member(a, c);
        CNode* e = node(0, 0, 120);
        CNode* f = node(240, 0, 120);
        CNode* g = node(0, 144, 120);
        auto plate = [&](CNode* p, CNode* q, CNode* r, CNode* s) {
            QString why;
            EXPECT_TRUE(theController.add(new CPlanar(p, q, r, s), &why)) << why.toStdString();
        };
        plate(a, b, c, d); // flat in Z
        plate(a, b, f, e); // upright
        plate(a, d, g, nullptr);
    }

    // Exports the model to path with the export record; false with the reason.
    bool exportTo(const QString& path, QString* why = nullptr)
    {
        CDxfFileWrite writer;
        bool ok = writer.Create(path, true);
        if (ok) {
            InsertDxfEntities(writer, appState().dxfExport);
            ok = writer.Close();
        }
        if (why)
            *why = writer.errorString();
        return ok;
    }

    // Reads the drawing and imports it with the options (after the scan).
    bool importFrom(const QString& path, dxfImportData& options, DxfImportCounts* counts = nullptr,
                    QString* why = nullptr)
    {
        CDrawing drawing;
        if (!drawing.LoadDXFFile(path)) {
            if (why)
                *why = drawing.errorString();
            return false;
        }
        CountDxfEntities(drawing, options);
        return ImportDxfEntities(drawing, options, counts, why);
    }

    void emptyProject()
    {
        theController.closeProject();
        theController.openNewProject();
    }

    void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
};

TEST_F(DxfConversionTest, AModelExportedAndImportedIntoAnEmptyOneIsTheSameModel)
{
    buildModel();
    const Geometry model = geometry();
    // As written, and in feet with Y and Z exchanged and read back the same way.
    for (const bool feet : {false, true}) {
        if (feet) {
            emptyProject();
            buildModel();
        }
        appState().dxfExport = dxfExportData();
        appState().dxfExport.coordinateScale = feet ? 1.0 / 12 : 1.0;
        appState().dxfExport.swapYZ = feet;
        const QString path = dir.filePath(feet ? "feet.dxf" : "inches.dxf");
        QString why;
        ASSERT_TRUE(exportTo(path, &why)) << why.toStdString();
        EXPECT_EQ(appState().dxfExport.nodes, 8);
        EXPECT_EQ(appState().dxfExport.members, 4);
        EXPECT_EQ(appState().dxfExport.plates, 3);
        EXPECT_EQ(appState().dxfExport.texts, 0) << "no names in a space structure";

        emptyProject();
        dxfImportData options;
        options.coordinateScale = feet ? 12.0 : 1.0;
        options.swapYZ = feet;
        DxfImportCounts counts;
        ASSERT_TRUE(importFrom(path, options, &counts, &why)) << why.toStdString();
        EXPECT_EQ(options.layerNames, QStringList({"0", "Nodes", "Members", "Plates"}));
        EXPECT_EQ(options.pointCount, 8);
        EXPECT_EQ(options.lineCount, 4);
        EXPECT_EQ(options.solidCount, 3);
        EXPECT_EQ(counts.nodes, 8);
        EXPECT_EQ(counts.members, 4);
        EXPECT_EQ(counts.plates, 3);
        EXPECT_EQ(geometry(), model) << (feet ? "in feet" : "in inches");
    }
}

TEST_F(DxfConversionTest, TheImportIsOneStepThatUndoesWhole)
{
    const QString path = dir.filePath("one.dxf");
    buildModel();
    ASSERT_TRUE(exportTo(path));
    emptyProject();
    const QByteArray empty = modelSnapshot();
    ASSERT_TRUE(importFrom(path, appState().dxfImport));
    EXPECT_EQ(theController.undoMenu(), "Dxf File Import");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(modelSnapshot(), empty);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// A large import tells its progress as it goes; stopped on the way, it takes back all it made.
TEST_F(DxfConversionTest, AnImportReportsItsProgressAndStopsWhenToldToWithNothingMade)
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 2000; ++i)
        text += "0\nLINE\n8\n0\n10\n" + QByteArray::number(i * 24) + "\n20\n0\n30\n0\n11\n"
            + QByteArray::number(i * 24 + 12) + "\n21\n12\n31\n0\n";
    text += "0\nENDSEC\n0\nEOF\n";
    CDrawing drawing;
    ASSERT_TRUE(drawing.loadDXF(text)) << drawing.errorString().toStdString();
    dxfImportData options;
    CountDxfEntities(drawing, options);

    emptyProject();
    const QByteArray empty = modelSnapshot();
    std::vector<double> told;
    QString why;
    EXPECT_FALSE(ImportDxfEntities(drawing, options, nullptr, &why, [&](double fraction) {
        told.push_back(fraction);
        return fraction < 0.5;
    }));
    EXPECT_EQ(why, "The import was cancelled; nothing was imported.");
    EXPECT_EQ(modelSnapshot(), empty) << "nothing made stays";
    EXPECT_TRUE(theController.undoMenu().isEmpty());
    ASSERT_GE(told.size(), 2u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.back(), 0.5);

    told.clear();
    DxfImportCounts counts;
    ASSERT_TRUE(ImportDxfEntities(drawing, options, &counts, &why, [&](double fraction) {
        told.push_back(fraction);
        return true;
    }));
    EXPECT_EQ(counts.members, 2000);
    EXPECT_EQ(counts.nodes, 4000);
    ASSERT_FALSE(told.empty());
    EXPECT_GT(told.back(), 0.9);
    EXPECT_LE(told.back(), 1.0);
}

// A plane structure has its nodes in the X-Y plane: a drawing that would put one off it is refused
// whole with the reason, and the model stays as it was.
TEST_F(DxfConversionTest, APlaneStructureTakesNoPointOffItsPlane)
{
    const QString path = dir.filePath("plane.dxf");
    // A line in the X-Z plane and a point on it.
    write(path,
          "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n50\n"
          "0\nPOINT\n8\nA\n10\n120\n20\n0\n30\n50\n0\nENDSEC\n0\nEOF\n");
    const struct
    {
        const char* what;
        ETStructure type;
        bool swapYZ;
        bool imported;
        const char* end; // the place of the line's far end in the model
    } cases[] = {
        {"a plane frame", esPlaneFrame, false, false, nullptr},
        {"a plane truss", esPlaneTruss, false, false, nullptr},
        {"a plane frame, Y and Z swapped", esPlaneFrame, true, true, "120.0000 50.0000 0.0000"},
        {"a space frame", esSpaceFrame, false, true, "120.0000 0.0000 50.0000"},
        {"a space truss", esSpaceTruss, false, true, "120.0000 0.0000 50.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyProject();
        theStructure.setType(c.type);
        node(-10, 0, 0);
        const QByteArray before = modelSnapshot();
        dxfImportData options;
        options.swapYZ = c.swapYZ;
        DxfImportCounts counts;
        QString why;
        EXPECT_EQ(importFrom(path, options, &counts, &why), c.imported);
        EXPECT_EQ(theStructure.type, c.type);
        if (!c.imported) {
            EXPECT_TRUE(why.contains("off the X-Y plane")) << why.toStdString();
            EXPECT_EQ(modelSnapshot(), before);
            EXPECT_EQ(counts.nodes, 0);
            continue;
        }
        EXPECT_EQ(counts.nodes, 2);
        EXPECT_EQ(counts.members, 1);
        EXPECT_TRUE(geometry().nodes.count(QString::fromLatin1(c.end)));
    }
}

TEST_F(DxfConversionTest, EachKindOfEntityGivesItsObjects)
{
    auto drawing = [](const QByteArray& entities) {
        return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    };
    const struct
    {
        const char* what;
        QByteArray entities;
        int nodes, members, plates;
    } cases[] = {
        {"point", "0\nPOINT\n8\nA\n10\n1\n20\n2\n30\n3\n", 1, 0, 0},
        {"line", "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n", 2, 1, 0},
        {"line of no length", "0\nLINE\n8\nA\n10\n5\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n", 0, 0, 0},
        {"the same line twice",
         "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n0\nLINE\n8\nA\n10\n120\n20\n0\n30\n0\n11\n0\n21\n0"
         "\n31\n0\n",
         2, 1, 0},
        {"closed polyline",
         "0\nLWPOLYLINE\n8\nA\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n", 4, 4, 0},
        // A half circle from (0, 0) to (10, 0) in twelve pieces, then straight back.
        {"polyline with an arc", "0\nLWPOLYLINE\n8\nA\n90\n2\n70\n1\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n", 13, 13, 0},
        {"open polyline", "0\nLWPOLYLINE\n8\nA\n90\n3\n70\n0\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n", 3, 2, 0},
        // Curves in twelve straight pieces.
        {"arc", "0\nARC\n8\nA\n10\n0\n20\n0\n30\n0\n40\n100\n50\n0\n51\n180\n", 13, 12, 0},
        {"circle", "0\nCIRCLE\n8\nA\n10\n0\n20\n0\n30\n0\n40\n100\n", 12, 12, 0},
        {"whole ellipse",
         "0\nELLIPSE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n60\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n", 12, 12,
         0},
        {"solid",
         "0\nSOLID\n8\nA\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n0\n22\n10\n32\n0\n13\n10\n23\n10\n33\n0\n", 4,
         0, 1},
        {"triangle face",
         "0\n3DFACE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n0\n22\n0\n32\n10\n13\n0\n23\n0\n33\n10\n", 3,
         0, 1},
        {"face on a line",
         "0\n3DFACE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n20\n22\n0\n32\n0\n13\n20\n23\n0\n33\n0\n", 0,
         0, 0},
        {"warped face",
         "0\n3DFACE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n10\n22\n10\n32\n5\n13\n0\n23\n10\n33\n0\n", 0,
         0, 0},
    };
    for (const auto& c : cases) {
        emptyProject();
        const QString path = dir.filePath("kind.dxf");
        write(path, drawing(c.entities));
        dxfImportData options;
        DxfImportCounts counts;
        QString why;
        importFrom(path, options, &counts, &why);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), c.nodes) << c.what << " " << why.toStdString();
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), c.members) << c.what;
        EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), c.plates) << c.what;
    }
    // The arc of a polyline runs counter-clockwise: below the chord.
    emptyProject();
    write(dir.filePath("p.dxf"), drawing("0\nLWPOLYLINE\n8\nA\n90\n2\n70\n0\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n"));
    dxfImportData arcs;
    arcs.segmentDivisions = 2;
    ASSERT_TRUE(importFrom(dir.filePath("p.dxf"), arcs));
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
    EXPECT_NE(theModel.nodeAt(CCoordinate(5, -5, 0)), nullptr);
    // The circle's pieces run round it.
    emptyProject();
    write(dir.filePath("c.dxf"), drawing("0\nCIRCLE\n8\nA\n10\n5\n20\n0\n30\n0\n40\n100\n"));
    dxfImportData options;
    options.segmentDivisions = 8;
    ASSERT_TRUE(importFrom(dir.filePath("c.dxf"), options));
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 8);
    for (int i = 1; i <= 8; ++i)
        EXPECT_NEAR(theModel.node(i, EScope::All)->distanceTo(CCoordinate(5, 0, 0)), 100, 1e-9);
}

TEST_F(DxfConversionTest, LayersPaperSpaceAndKindsChooseWhatIsImported)
{
    const QString path = dir.filePath("layers.dxf");
    write(path,
          "0\nSECTION\n2\nENTITIES\n"
          "0\nLINE\n8\nBeams\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n"
          "0\nLINE\n8\nBeams\n10\n120\n20\n0\n30\n0\n11\n240\n21\n0\n31\n0\n"
          "0\nLINE\n8\nColumns\n10\n0\n20\n0\n30\n0\n11\n0\n21\n144\n31\n0\n"
          "0\nLINE\n8\nBeams\n67\n1\n10\n0\n20\n500\n30\n0\n11\n60\n21\n500\n31\n0\n"
          "0\nPOINT\n8\nColumns\n10\n0\n20\n300\n30\n0\n"
          "0\nENDSEC\n0\nEOF\n");
    CDrawing drawing;
    ASSERT_TRUE(drawing.LoadDXFFile(path));
    dxfImportData options;
    CountDxfEntities(drawing, options);
    EXPECT_EQ(options.layerNames, QStringList({"Beams", "Columns"}));
    EXPECT_EQ(options.layerFlags, std::vector<bool>({true, true}));

    // Paper space is left out unless asked for.
    EXPECT_EQ(DxfEntitiesToImport(drawing, options), 4);
    options.ignorePaperSpace = false;
    EXPECT_EQ(DxfEntitiesToImport(drawing, options), 5);
    options.ignorePaperSpace = true;

    // Only the beams, named after their layer.
    options.layerFlags = {true, false};
    options.useLayerNames = true;
    ASSERT_TRUE(ImportDxfEntities(drawing, options));
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
    EXPECT_EQ(theModel.element(eeMember, 1, EScope::All)->name(), "Beams1");
    EXPECT_EQ(theModel.element(eeMember, 2, EScope::All)->name(), "Beams2");
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);

    // The columns' layer next: the column joins the beams' node, its name goes on from the last.
    options.layerFlags = {false, true};
    options.importPoints = false;
    ASSERT_TRUE(ImportDxfEntities(drawing, options));
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(theModel.element(eeMember, 3, EScope::All)->name(), "Columns1");
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 4);

    // Nothing taken: a reason, and the model as it was.
    const QByteArray before = modelSnapshot();
    options.layerFlags = {false, false};
    QString why;
    DxfImportCounts counts;
    EXPECT_FALSE(ImportDxfEntities(drawing, options, &counts, &why));
    EXPECT_TRUE(why.contains("nothing was imported")) << why.toStdString();
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_EQ(counts.nodes + counts.members + counts.plates, 0);
}

TEST_F(DxfConversionTest, TemplatesScaleAndCrossingsShapeTheNewObjects)
{
    const QString path = dir.filePath("x.dxf");
    write(path,
          "0\nSECTION\n2\nENTITIES\n"
          "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n10\n31\n0\n"
          "0\nLINE\n8\n0\n10\n0\n20\n10\n30\n0\n11\n10\n21\n0\n31\n0\n"
          "0\nSOLID\n8\n0\n10\n20\n20\n0\n30\n0\n11\n30\n21\n0\n31\n0\n12\n20\n22\n10\n32\n0\n13\n20\n23\n10\n33\n0\n"
          "0\nENDSEC\n0\nEOF\n");
    dxfImportData options;
    options.nodeTemplate.fixSupport(7);
    options.plateTemplate.thickness(6.5);
    options.coordinateScale = 12;
    options.connectCrossingMembers = true;
    ASSERT_TRUE(importFrom(path, options));
    // The X of two lines: four members meeting at a node in its middle.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
    EXPECT_NE(theModel.nodeAt(CCoordinate(60, 60, 0)), nullptr);
    EXPECT_NE(theModel.nodeAt(CCoordinate(120, 120, 0)), nullptr) << "drawing units times 12";
    EXPECT_TRUE(theModel.node(1, EScope::All)->isFixed(7));
    ASSERT_EQ(theModel.elements(eePlanar, EScope::All).size(), 1);
    const auto* plate = static_cast<const CPlanar*>(theModel.element(eePlanar, 1, EScope::All));
    EXPECT_EQ(plate->nodes(), 3) << "a solid with its last corner given twice is a triangle";
    EXPECT_EQ(plate->thickness(), 6.5);
}

// A new object is named by its layer when the options ask for layer names and it has one, else by
// its template's name as a prefix, with the first number free; with neither the model names it.
TEST_F(DxfConversionTest, NewObjectsAreNamedByTheirLayerOrTheirTemplate)
{
    const QString path = dir.filePath("names.dxf");
    write(path,
          "0\nSECTION\n2\nENTITIES\n"
          "0\nLINE\n8\nFrame\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n"
          "0\nENDSEC\n0\nEOF\n");
    const struct
    {
        const char* what;
        const char* node;
        const char* member;
        bool layerNames;
        QStringList nodes; // the two new ones
        const char* newMember;
    } cases[] = {
        {"no prefix", "", "", false, {"N3", "N4"}, "M2"},
        {"template prefixes", "Base", "Beam", false, {"Base1", "Base2"}, "Beam2"},
        // The nodes a member needs have no layer of their own: the template names them.
        {"layer names first", "Base", "Beam", true, {"Base1", "Base2"}, "Frame1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyProject();
        // A member there already (N1 to N2), named as the first the template would give.
        auto* there = new CMember(node(0, 500, 0), node(0, 620, 0));
        if (*c.member)
            there->name(QString::fromLatin1(c.member) + "1");
        ASSERT_TRUE(theController.add(there));
        dxfImportData options;
        options.nodeTemplate.name(QString::fromLatin1(c.node));
        options.lineMemberTemplate.name(QString::fromLatin1(c.member));
        options.useLayerNames = c.layerNames;
        ASSERT_TRUE(importFrom(path, options));
        ASSERT_EQ(theModel.nodes(EScope::All).size(), 4);
        ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
        const QStringList made = {theModel.node(3, EScope::All)->name(), theModel.node(4, EScope::All)->name()};
        EXPECT_EQ(made, c.nodes) << made.join(' ').toStdString();
        EXPECT_EQ(theModel.element(eeMember, 2, EScope::All)->name(), QString::fromLatin1(c.newMember));
    }
}

// The file written opens in ezdxf, a DXF library of its own, with the entities on their layers.
TEST_F(DxfConversionTest, TheFileWrittenOpensInAnotherDxfReader)
{
    buildModel();
    theController.modify(esPlaneFrame);
    appState().dxfExport.memberLayer = "Steel";
    const QString path = dir.filePath("other.dxf");
    QString why;
    ASSERT_TRUE(exportTo(path, &why)) << why.toStdString();
    EXPECT_EQ(appState().dxfExport.texts, 8 + 4 + 3) << "names as text in a plane structure";

    const char* script =
        "import sys, collections, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print('audit', len(doc.audit().errors))\n"
        "count = collections.Counter((e.dxftype(), e.dxf.layer) for e in doc.modelspace())\n"
        "for (kind, layer), n in sorted(count.items()): print(kind, layer, n)\n"
        // (ezdxf adds a layer of its own for dimension points.)
        "print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')))\n"
        "print('units', doc.header.get('$INSUNITS'), doc.header.get('$MEASUREMENT'))\n";
    auto read = [&](const QString& file) {
        QProcess python;
        python.start("/usr/bin/python3", {"-c", script, file});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('\n');
    };
    const QStringList lines = read(path);
    EXPECT_EQ(lines,
              QStringList({"audit 0", "3DFACE Plates 2", "LINE Steel 4", "POINT Nodes 8", "SOLID Plates 1",
                           "TEXT Text 15", "layers 0 Nodes Plates Steel Text", "units 1 0"}))
        << lines.join(" / ").toStdString();

    // The header records the unit the drawing is written in: feet, metres, or none for a drawing
    // scaled by a factor of no unit.
    const struct
    {
        double inchesPerUnit;
        const char* units;
    } cases[] = {{12.0, "units 2 0"}, {1000.0 / 25.4, "units 6 1"}, {1.0 / 25.4, "units 4 1"}, {7.0, "units 0 0"}};
    for (const auto& c : cases) {
        appState().dxfExport.coordinateScale = 1.0 / c.inchesPerUnit;
        ASSERT_TRUE(exportTo(path, &why)) << why.toStdString();
        EXPECT_EQ(read(path).value(7), QString::fromLatin1(c.units)) << c.inchesPerUnit;
    }
    appState().dxfExport.coordinateScale = 1.0;
}

} // namespace

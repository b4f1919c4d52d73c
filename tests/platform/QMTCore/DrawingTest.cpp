// DXF drawings: what the reader takes from each kind of entity (in world coordinates, with its
// layer and paper-space flag), the files it refuses and why, and a drawing written and read back.
#include "QMTCore/Drawing.h"
#include "QMTCore/DxfFileWrite.h"
#include "QMTCore/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A drawing of the given entities (group code and value lines), with a layer table.
QByteArray dxf(const QByteArray& entities, const QByteArray& layers = "Beams\nColumns")
{
    // The entities are pasted in as they are, so they must end with a line end; otherwise the
    // group code that follows would run into their last value. The layer count under code 70 is
    // fixed at 2, which fits the two names that the callers pass.
    QByteArray s = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n";
    // The order of the names gives the layer numbers the tests expect: with the default list Beams
    // is 0 and Columns is 1.
    for (const QByteArray& name : layers.split('\n'))
        s += "0\nLAYER\n2\n" + name + "\n70\n0\n62\n7\n6\nCONTINUOUS\n";
    s += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    return s;
}

bool near(const CPoint3D& p, double x, double y, double z)
{
    // The tolerance holds for each axis by itself. A coordinate that is not a number fails,
    // because a comparison with NaN is false.
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9;
}

TEST(DrawingTest, ReadsEachKindInWorldCoordinatesWithItsLayer)
{
    CDrawing d;
    // One drawing holds all the kinds together, so the checks below also show that an entity ends
    // where the next begins and that its values do not leak into its neighbour.
    ASSERT_TRUE(d.loadDXF(
        dxf("0\nPOINT\n8\nColumns\n10\n1\n20\n2\n30\n3\n"
            "0\nLINE\n8\nBeams\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n"
            // A closed 2-D polyline at elevation 5, then a 3-D polyline.
            "0\nLWPOLYLINE\n8\nBeams\n90\n3\n70\n1\n38\n5\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n"
            "0\nPOLYLINE\n8\nBeams\n66\n1\n70\n8\n10\n0\n20\n0\n30\n0\n"
            "0\nVERTEX\n8\nBeams\n70\n32\n10\n0\n20\n0\n30\n0\n"
            "0\nVERTEX\n8\nBeams\n70\n32\n10\n0\n20\n0\n30\n144\n0\nSEQEND\n8\nBeams\n"
            "0\nARC\n8\nBeams\n10\n0\n20\n0\n30\n0\n40\n10\n50\n0\n51\n90\n"
            // A circle in a plane whose normal is -Z: its X axis is reversed.
            "0\nCIRCLE\n8\nBeams\n10\n2\n20\n0\n30\n0\n40\n4\n210\n0\n220\n0\n230\n-1\n"
            "0\nELLIPSE\n8\nBeams\n10\n0\n20\n0\n30\n0\n11\n6\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n"
            "6.283185307179586\n"
            "0\nSOLID\n8\nColumns\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n0\n22\n10\n32\n0\n13\n10\n23\n"
            "10\n33\n0\n"
            "0\n3DFACE\n8\nColumns\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n10\n22\n0\n32\n10\n13\n10\n"
            "23\n0\n33\n10\n"
            "0\nTEXT\n8\nBeams\n10\n0\n20\n0\n30\n0\n40\n1\n1\nN1\n")))
        << d.errorString().toStdString();
    EXPECT_EQ(d.layers(), QStringList({"Beams", "Columns"}));

    ASSERT_EQ(d.points().size(), 1u);
    EXPECT_TRUE(near(d.points()[0].at, 1, 2, 3));
    // The layer is an index into layers(), so 1 stands for Columns, the second name of the table.
    EXPECT_EQ(d.points()[0].layer, 1);
    ASSERT_EQ(d.lines().size(), 1u);
    EXPECT_TRUE(near(d.lines()[0].to, 120, 0, 0));
    EXPECT_EQ(d.lines()[0].layer, 0);

    ASSERT_EQ(d.polylines().size(), 2u);
    const CDrawing::Polyline& flat = d.polylines()[0];
    // The value 1 under code 70 closes the outline; the first corner is not repeated, so three
    // vertices remain.
    EXPECT_TRUE(flat.closed);
    ASSERT_EQ(flat.vertices.size(), 3u);
    EXPECT_TRUE(near(flat.vertices[2], 10, 10, 5)) << "the elevation is the vertices' Z";
    EXPECT_TRUE(flat.arcPoints(0, 12).empty()) << "a straight segment";
    const CDrawing::Polyline& spatial = d.polylines()[1];
    EXPECT_FALSE(spatial.closed);
    ASSERT_EQ(spatial.vertices.size(), 2u);
    EXPECT_TRUE(near(spatial.vertices[1], 0, 0, 144));

    ASSERT_EQ(d.arcs().size(), 1u);
    const CDrawing::Arc& arc = d.arcs()[0];
    // The file gives the angles as 0 and 90 degrees. Passing the stored start and end back to
    // pointAt checks the points without depending on the unit the angles are kept in: radius 10
    // gives (10, 0) and (0, 10).
    EXPECT_TRUE(near(arc.pointAt(arc.start), 10, 0, 0));
    EXPECT_TRUE(near(arc.pointAt(arc.end), 0, 10, 0));
    ASSERT_EQ(d.circles().size(), 1u);
    const CDrawing::Arc& circle = d.circles()[0];
    EXPECT_TRUE(near(circle.centre, -2, 0, 0)) << "the centre is given in the circle's own plane";
    // In the circle's own plane angle 0 lies at 2 + 4 = 6 on the X axis; that axis is reversed, so
    // the world has -6.
    EXPECT_TRUE(near(circle.pointAt(0), -6, 0, 0));
    ASSERT_EQ(d.ellipses().size(), 1u);
    const CDrawing::Ellipse& ellipse = d.ellipses()[0];
    // The long half axis is 6 and the ratio 0.5, so the short one is 3: the parameter 0 gives (6,
    // 0) and a quarter turn gives (0, 3).
    EXPECT_TRUE(near(ellipse.pointAt(0), 6, 0, 0));
    EXPECT_TRUE(near(ellipse.pointAt(M_PI / 2), 0, 3, 0));

    ASSERT_EQ(d.solids().size(), 1u);
    const std::vector<CPoint3D>& solid = d.solids()[0].corners;
    ASSERT_EQ(solid.size(), 4u);
    // The file's corners 1, 2, 3, 4 go round as 1, 2, 4, 3.
    EXPECT_TRUE(near(solid[2], 10, 10, 0));
    // The file's third corner is (0, 10) and its fourth (10, 10). Kept in file order the outline
    // would cross itself, so the last two are exchanged on reading.
    EXPECT_TRUE(near(solid[3], 0, 10, 0));
    ASSERT_EQ(d.faces().size(), 1u);
    EXPECT_EQ(d.faces()[0].corners.size(), 3u) << "a repeated fourth corner makes a triangle";

    // The one TEXT shows up in both counters: as a text, and among the entities of which no
    // geometry is kept.
    EXPECT_EQ(d.texts(), 1);
    EXPECT_EQ(d.ignored(), 1);
}

TEST(DrawingTest, ArcSegmentsOfPolylinesBendTheWayTheirBulgeSays)
{
    // From (0, 0) a quarter circle to (10, 10) counter-clockwise (bulge tan 22.5 degrees), then a
    // half circle clockwise (bulge -1) to (10, 30); then a half circle in a plane whose normal is -Z.
    CDrawing d;
    // A bulge is the tangent of a quarter of the arc's angle, so tan 22.5 degrees stands for 90
    // degrees and 1 for 180; a negative sign turns the arc clockwise. It belongs to the segment
    // that starts at the vertex it is given with.
    ASSERT_TRUE(d.loadDXF(dxf("0\nLWPOLYLINE\n8\nBeams\n90\n3\n70\n0\n10\n0\n20\n0\n42\n0.41421356237309503\n"
                              "10\n10\n20\n10\n42\n-1\n10\n10\n20\n30\n"
                              "0\nLWPOLYLINE\n8\nBeams\n90\n2\n70\n0\n210\n0\n220\n0\n230\n-1\n10\n0\n20\n0\n42\n1\n"
                              "10\n10\n20\n0\n")))
        << d.errorString().toStdString();
    ASSERT_EQ(d.polylines().size(), 2u);
    const CDrawing::Polyline& p = d.polylines()[0];
    // There is a bulge for each vertex, not for each segment: this open polyline has three
    // although it has just two segments.
    ASSERT_EQ(p.bulges.size(), 3u);
    // The second argument is the number of parts the arc is cut into, and the result leaves out
    // both ends: 2 parts give one point, and 6 parts give five further down.
    const std::vector<CPoint3D> quarter = p.arcPoints(0, 2);
    ASSERT_EQ(quarter.size(), 1u);
    // Centre (0, 10): the middle of the quarter lies at -45 degrees from it.
    EXPECT_TRUE(near(quarter[0], 10 / std::sqrt(2.0), 10 - 10 / std::sqrt(2.0), 0));
    // The centre is (10, 20) and the radius 10. Clockwise from the lowest point the arc runs over
    // the left side, so its middle is (0, 20); counter-clockwise it would be (20, 20).
    const std::vector<CPoint3D> half = p.arcPoints(1, 2);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_TRUE(near(half[0], 0, 20, 0)) << "clockwise from (10, 10) to (10, 30) passes (0, 20)";
    EXPECT_EQ(p.arcPoints(1, 6).size(), 5u);
    // In the plane whose normal is -Z (its X axis along -X) the half circle from (0, 0) to (10, 0)
    // passes (5, -5) of that plane as one with +Z would: (-5, -5) in the world.
    const CDrawing::Polyline& flipped = d.polylines()[1];
    // The vertices are already turned into world coordinates, so the 10 on the reversed X axis
    // comes back as -10.
    EXPECT_TRUE(near(flipped.vertices[1], -10, 0, 0));
    const std::vector<CPoint3D> mid = flipped.arcPoints(0, 2);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_TRUE(near(mid[0], -5, -5, 0)) << mid[0].x << " " << mid[0].y << " " << mid[0].z;
}

TEST(DrawingTest, PaperSpaceAndBlockDefinitionsAreToldApart)
{
    // The block holds a line of its own, which would make three lines in all if the reader took
    // entities from the BLOCKS section as well.
    const QByteArray blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nBOLT\n70\n0\n10\n0\n20\n0\n30\n0\n"
                              "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n";
    // The two lines differ in code 67: the first leaves it out and counts as model space, the
    // second has 1 there and counts as paper space.
    QByteArray text = dxf("0\nLINE\n8\nBeams\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                          "0\nLINE\n8\nBeams\n67\n1\n10\n0\n20\n0\n30\n0\n11\n0\n21\n1\n31\n0\n"
                          "0\nINSERT\n8\nBeams\n2\nBOLT\n10\n5\n20\n5\n30\n0\n");
    // The blocks go in just before the ENTITIES section, after the tables, so the reader passes
    // through a section it must not take lines from before it reaches the drawing's own.
    text.insert(text.indexOf("0\nSECTION\n2\nENTITIES"), blocks);
    CDrawing d;
    ASSERT_TRUE(d.loadDXF(text)) << d.errorString().toStdString();
    ASSERT_EQ(d.lines().size(), 2u) << "the block's own line is not one of the drawing";
    EXPECT_FALSE(d.lines()[0].paperSpace);
    EXPECT_TRUE(d.lines()[1].paperSpace);
    EXPECT_EQ(d.ignored(), 1) << "the insert of the block";
}

TEST(DrawingTest, FilesThatAreNoDrawingsAreRefusedWithTheReason)
{
    const QByteArray good = dxf("0\nLINE\n8\nBeams\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n");
    const struct
    {
        const char* what;
        // Contents with zero bytes are built with an explicit length, since a QByteArray made from
        // a plain literal would end at the first zero.
        QByteArray contents;
        // A part of the message that names the reason, so a file refused for some other reason
        // fails the test too.
        const char* says;
    } cases[] = {
        {"empty", "", "empty"},
        {"blank lines", "\n\n  \n", "empty"},
        {"binary DXF", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 21) + QByteArray(64, '\x01'), "binary DXF"},
        {"binary bytes", QByteArray("0\nSECTION\n\0\0\x01\x02", 14), "binary data"},
        {"a text file", "Dear engineer,\nthis is a letter.\n", "not a DXF group code"},
        {"cut short", good.left(good.indexOf("0\nENDSEC\n0\nEOF")), "truncated"},
        {"cut in a pair", good.left(good.indexOf("ENDSEC\n0\nEOF")), "truncated"},
        {"no sections", "999\ncomment only\n0\nEOF\n", "no DXF sections"},
        {"a word for a number", dxf("0\nLINE\n8\nBeams\n10\nten\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"),
         "'ten' is not a number"},
        {"no number at all", dxf("0\nPOINT\n10\n1e999\n20\n0\n30\n0\n"), "is not a number"},
        {"a broken section", "0\nSECTION\n2\nENTITIES\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n0\nEOF\n", "section begins"},
    };
    for (const auto& c : cases) {
        // A new drawing for each case, so the check for emptiness is not helped or spoilt by the
        // case before.
        CDrawing d;
        EXPECT_FALSE(d.loadDXF(c.contents)) << c.what;
        EXPECT_TRUE(d.errorString().contains(QLatin1String(c.says))) << c.what << ": " << d.errorString().toStdString();
        // Some cases fail late: the one with 'ten' has gone past a table of two layers before the
        // bad number comes. A refused file must leave nothing of this behind, neither lines nor
        // layers.
        EXPECT_TRUE(d.lines().empty() && d.layers().isEmpty()) << c.what;
    }
    CDrawing d;
    // The undamaged text loads, which shows that the two cut versions made from it above are
    // refused because of the cut.
    EXPECT_TRUE(d.loadDXF(good));
    // CR LF line ends and indented group codes, as drawing programs on Windows write them.
    QByteArray windows = good;
    windows.replace("\n", "\r\n");
    // This indents lines that hold nothing but 0, zero values as well as group codes. The very
    // first 0 has no line end before it and stays as it is, so the reader meets both forms in one
    // file.
    windows.replace("\r\n0\r\n", "\r\n  0\r\n");
    EXPECT_TRUE(d.loadDXF(windows)) << d.errorString().toStdString();
    // The same object has now loaded the drawing twice and still has one line: a load replaces
    // what was there and does not add to it.
    EXPECT_EQ(d.lines().size(), 1u);

    QTemporaryDir dir;
    EXPECT_FALSE(d.LoadDXFFile(dir.filePath("missing.dxf")));
    // The message must name the file, so that the user can tell which one could not be read.
    EXPECT_TRUE(d.errorString().contains("missing.dxf"));
}

// A count of vertices, knots or points sizes what is allocated for an entity: one larger than the
// values the entity holds is a damaged file, refused before anything is allocated.
TEST(DrawingTest, CountsBeyondTheValuesOfTheirEntityAreRefused)
{
    // A sound line follows the damaged entity in each case. That no line is kept afterwards shows
    // that the whole file is refused and not just the entity.
    const QByteArray line = "0\nLINE\n8\nBeams\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
    // The counts are mostly near the top of a 32-bit integer, where sizing an array by them would
    // fail or take gigabytes. The last case is modest: 20 points are claimed and one is there, but
    // 50 lines follow. A limit taken from the length of the whole file would let it pass, so the
    // count has to be held against the values of its own entity.
    const struct
    {
        const char* what;
        QByteArray entity;
        const char* says;
    } cases[] = {
        {"LEADER vertices", "0\nLEADER\n8\nBeams\n76\n2147483647\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n",
         "LEADER claims 2147483647 items under group code 76"},
        {"LWPOLYLINE points", "0\nLWPOLYLINE\n8\nBeams\n90\n2147483647\n70\n0\n10\n0\n20\n0\n10\n5\n20\n5\n",
         "LWPOLYLINE claims 2147483647 items under group code 90"},
        {"SPLINE knots", "0\nSPLINE\n8\nBeams\n72\n2147483647\n73\n1\n40\n0\n10\n0\n20\n0\n30\n0\n",
         "SPLINE claims 2147483647 items under group code 72"},
        {"SPLINE control points", "0\nSPLINE\n8\nBeams\n72\n1\n73\n2147483647\n40\n0\n10\n0\n20\n0\n30\n0\n",
         "group code 73"},
        {"SPLINE fit points", "0\nSPLINE\n8\nBeams\n74\n1073741824\n11\n0\n21\n0\n31\n0\n", "group code 74"},
        {"a count far past a long file", "0\nLWPOLYLINE\n8\nBeams\n90\n20\n10\n0\n20\n0\n" + line.repeated(50),
         "claims 20 items"},
    };
    for (const auto& c : cases) {
        CDrawing d;
        EXPECT_FALSE(d.loadDXF(dxf(c.entity + line))) << c.what;
        EXPECT_TRUE(d.errorString().contains(QLatin1String(c.says))) << c.what << ": " << d.errorString().toStdString();
        EXPECT_TRUE(d.lines().empty()) << c.what;
    }
    // Counts the entity holds, and one of none, are read as before.
    CDrawing d;
    // The first count fits its two points exactly. The second is the smallest 32-bit integer on an
    // entity without points: it claims nothing that is missing, so it is read as a polyline with
    // no vertices, and the line after it is still reached.
    ASSERT_TRUE(d.loadDXF(dxf("0\nLWPOLYLINE\n8\nBeams\n90\n2\n70\n0\n10\n0\n20\n0\n10\n5\n20\n5\n"
                              "0\nLWPOLYLINE\n8\nBeams\n90\n-2147483648\n70\n0\n"
                              + line)))
        << d.errorString().toStdString();
    ASSERT_EQ(d.polylines().size(), 2u);
    EXPECT_EQ(d.polylines()[0].vertices.size(), 2u);
    EXPECT_EQ(d.lines().size(), 1u);
}

// A text longer than a DXF line (a name, a note) is cut to the longest line the reader takes; a
// group code or a number that long is a damaged file. Neither keeps the reader going for ever.
TEST(DrawingTest, OverlongLinesAreCutOrRefused)
{
    const QByteArray name(5000, 'N');
    CDrawing d;
    // The long name stands both in the layer table and on the line, and a text of two million
    // characters comes last, so the reader has to find its way back to the next group code after
    // cutting.
    ASSERT_TRUE(d.loadDXF(dxf("0\nLINE\n8\n" + name
                                  + "\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                                    "0\nMTEXT\n8\nBeams\n10\n0\n20\n0\n30\n0\n1\n"
                                  + QByteArray(2000000, 'M') + "\n",
                              "Beams\n" + name)))
        << d.errorString().toStdString();
    ASSERT_EQ(d.lines().size(), 1u);
    EXPECT_EQ(d.texts(), 1);
    // value gives an empty string for an index outside the list, so a wrong layer number fails the
    // comparison below instead of stopping the program.
    const QString layer = d.layers().value(d.lines()[0].layer);
    EXPECT_EQ(layer, QString(1022, QLatin1Char('N'))) << "the table's layer and the line's are one";
    // Were the name cut to different lengths in the two places, the line would bring in a third
    // layer.
    EXPECT_EQ(d.layers().size(), 2);

    // All 2000 characters are digits, so the value is refused for its length: cutting it would
    // quietly give another number, whereas a shortened name is still usable.
    EXPECT_FALSE(d.loadDXF(dxf("0\nPOINT\n10\n" + QByteArray(2000, '1') + "\n20\n0\n30\n0\n")));
    EXPECT_TRUE(d.errorString().contains("2000 characters long")) << d.errorString().toStdString();
    // The 70000 blanks and the two digits of the code make 70002: the message counts the whole
    // line, blanks in front included.
    EXPECT_FALSE(d.loadDXF(dxf(QByteArray(70000, ' ') + "10\n1\n")));
    EXPECT_TRUE(d.errorString().contains("70002 characters long")) << d.errorString().toStdString();
}

// Gives the tests that write a drawing a temporary folder, which goes away with the fixture, and
// makes sure that no simulated fault outlasts a test.
class DxfWriteTest : public testing::Test
{
protected:
    QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, which never equals the old content the
        // tests compare with, so a lost file shows up as a failure.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The fault hook is shared by the whole process and refers to local variables of the test that
    // sets it. It is cleared here as well, because a failing ASSERT can leave that test before its
    // own reset.
    void TearDown() override { CSafeFile::setFaultForTests({}); }
    QTemporaryDir dir;
};

TEST_F(DxfWriteTest, WhatIsWrittenReadsBackOnItsLayers)
{
    const QString path = dir.filePath("frame.dxf");
    CDxfFileWrite w;
    ASSERT_TRUE(w.Create(path, true)) << w.errorString().toStdString();
    w.point(CPoint3D(1, 2, 3), "Nodes");
    // 120.125 and -7.5 have exact binary values, so a difference after reading back comes from how
    // the numbers are written and not from rounding here.
    w.line(CPoint3D(0, 0, 0), CPoint3D(120.125, 0, -7.5), "Members");
    // The corners are given in order round the outline. The reader exchanges the last two of a
    // SOLID, so the writer has to exchange them as well for the order to survive; the check of
    // corner 2 below depends on both.
    w.solid({CPoint3D(0, 0, 0), CPoint3D(10, 0, 0), CPoint3D(10, 10, 0), CPoint3D(0, 10, 0)}, "Plates");
    // Three corners make a triangle and must come back as three, without the fourth that a SOLID
    // in the file may repeat.
    w.solid({CPoint3D(0, 0, 0), CPoint3D(10, 0, 0), CPoint3D(10, 10, 0)}, "Plates");
    w.face({CPoint3D(0, 0, 0), CPoint3D(10, 0, 0), CPoint3D(10, 0, 10), CPoint3D(0, 0, 10)},
           QString::fromUtf8("Wände"));
    w.text(CPoint3D(5, 5, 0), 2, "N1", "Text");
    ASSERT_TRUE(w.Close()) << w.errorString().toStdString();
    // One point, one line, two solids, one face and one text make 6.
    EXPECT_EQ(w.points() + w.lines() + w.solids() + w.faces() + w.texts(), 6);

    CDrawing d;
    ASSERT_TRUE(d.LoadDXFFile(path)) << d.errorString().toStdString();
    for (const char* layer : {"Nodes", "Members", "Plates", "Text"})
        EXPECT_TRUE(d.layers().contains(layer)) << layer;
    // A name with a letter outside ASCII must survive both the writer's and the reader's encoding.
    EXPECT_TRUE(d.layers().contains(QString::fromUtf8("Wände")));
    ASSERT_EQ(d.points().size(), 1u);
    EXPECT_TRUE(near(d.points()[0].at, 1, 2, 3));
    ASSERT_EQ(d.lines().size(), 1u);
    EXPECT_TRUE(near(d.lines()[0].to, 120.125, 0, -7.5));
    EXPECT_EQ(d.layers()[d.lines()[0].layer], "Members");
    ASSERT_EQ(d.solids().size(), 2u);
    EXPECT_EQ(d.solids()[0].corners.size(), 4u);
    EXPECT_TRUE(near(d.solids()[0].corners[2], 10, 10, 0)) << "corners come back in the order they went";
    EXPECT_EQ(d.solids()[1].corners.size(), 3u);
    ASSERT_EQ(d.faces().size(), 1u);
    EXPECT_TRUE(near(d.faces()[0].corners[2], 10, 0, 10));
    EXPECT_EQ(d.texts(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{"frame.dxf"}) << "no file left beside it";
}

TEST_F(DxfWriteTest, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    const QString path = dir.filePath("old.dxf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the old drawing");
    }
    // The disk fills while the file is written, the disk drops the bytes, the rename fails.
    const struct
    {
        CSafeFile::Step step;
        // An errno value to fail the step with, or kDropBytes for bytes that get lost; 0 lets the
        // step go on.
        int fault;
        const char* says;
    } faults[] = {
        {CSafeFile::Step::Write, ENOSPC, "not enough space"},
        {CSafeFile::Step::Write, CSafeFile::kDropBytes, "old.dxf"},
        {CSafeFile::Step::Rename, EACCES, "permission"},
    };
    for (const auto& f : faults) {
        // The hook is asked about the steps of saving and answers with the fault for the chosen
        // one alone, so the others run as usual and the failure can be put down to that step.
        CSafeFile::setFaultForTests(
            [&](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == f.step ? f.fault : 0; });
        CDxfFileWrite w;
        // Create still succeeds under these faults, so the caller learns of the failure from
        // Close, whose result must not be ignored.
        ASSERT_TRUE(w.Create(path));
        w.line(CPoint3D(0, 0, 0), CPoint3D(1, 0, 0), "Members");
        EXPECT_FALSE(w.Close()) << f.says;
        EXPECT_TRUE(w.errorString().contains(QLatin1String(f.says))) << w.errorString().toStdString();
        EXPECT_EQ(bytesOf(path), "the old drawing");
        // The old drawing is the sole file left: a failed save also has to remove whatever it had
        // written beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.dxf"});
    }
    // Cleared before the next checks, so the refusals below come from the state of the files and
    // not from a simulated fault.
    CSafeFile::setFaultForTests({});

    // A read-only target is refused before anything is gathered.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    CDxfFileWrite w;
    // The superuser may write to a file whatever its mode says, so the refusal can be expected
    // just for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(w.Create(path));
        EXPECT_TRUE(w.errorString().contains("read-only")) << w.errorString().toStdString();
    }
    // A missing folder is reported by Create already, before the caller has handed over any
    // geometry.
    EXPECT_FALSE(w.Create(dir.filePath("no/such/folder/x.dxf")));
    EXPECT_TRUE(w.errorString().contains("does not exist")) << w.errorString().toStdString();
    EXPECT_EQ(bytesOf(path), "the old drawing");
}

} // namespace

// A foundation's wall lines and outline, and the file it is handed to the foundation program in:
// written, read back, and refused when it is not one.
#include "QMTData/Foundation.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Node.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An area side from (x1, z1) to (x2, z2) at the level y, fixed in the vertical direction unless
// told otherwise.
CAreaSide side(double x1, double z1, double x2, double z2, double y = 0, bool fixed = true)
{
    // The arguments are pairs of x and z, while CCoordinate takes x, y, z, so the level goes in
    // the middle.
    CAreaSide s(CCoordinate(x1, y, z1), CCoordinate(x2, y, z2));
    if (fixed)
        s.support().fixSupport(2);
    return s;
}

// addSide reports whether the line was taken. The first is taken with nothing to join; later ones
// must be new, fixed and touch a line already there, so the order of the calls matters.
TEST(Foundation, WallLinesJoinTheLinesTaken)
{
    CFoundation f; // vertical support (Y)
    EXPECT_TRUE(f.addSide(side(0, 0, 120, 0)));
    EXPECT_FALSE(f.addSide(side(0, 0, 120, 0)));               // taken
    EXPECT_FALSE(f.addSide(side(120, 0, 0, 0)));               // taken, turned round
    EXPECT_FALSE(f.addSide(side(300, 0, 400, 0)));             // apart
    EXPECT_FALSE(f.addSide(side(120, 0, 120, 120, 0, false))); // not fixed
    // The end is 1e-7 away from the corner at x = 120 and still counts as meeting it.
    EXPECT_TRUE(f.addSide(side(120, 120, 120.0000001, 0)));    // meets within the tolerance
    EXPECT_TRUE(f.addSide(side(0, 120, 120, 120)));
    ASSERT_EQ(f.sides(), 3);
    // Sides are numbered from 0 in the order they were taken, and refused ones leave no gap: index
    // 2 is the third accepted line, which starts at z = 120.
    EXPECT_DOUBLE_EQ(f.side(2).start.z(), 120);
    EXPECT_EQ(f.checkIntegrity(), QString());
}

TEST(Foundation, NodesInsideTheOutlineOnItsLevelHitIt)
{
    // The foundations are given raw pointers. Holding each node in a unique_ptr keeps its address
    // fixed while the vector grows, and declaring the vector first makes the nodes outlive the
    // foundations.
    std::vector<std::unique_ptr<CNode>> corners;
    CFoundation square;
    // Only the first pair names its type; the others follow from it. The corners run round the
    // square in order.
    for (auto [x, z] : {std::pair{0.0, 0.0}, {120.0, 0.0}, {120.0, 120.0}, {0.0, 120.0}}) {
        corners.push_back(std::make_unique<CNode>(x, 0, z));
        corners.back()->fixSupport(63);
        ASSERT_TRUE(square.addNode(corners.back().get()));
    }
    // Outlines without area: a single wall line and a single node. They are hit only on the line
    // itself or at the point itself.
    CFoundation line;
    ASSERT_TRUE(line.addSide(side(0, 0, 120, 0)));
    CFoundation point;
    ASSERT_TRUE(point.addNode(corners[0].get()));
    struct Case
    {
        const char* what;
        const CFoundation* f;
        double x, y, z;
        bool hit;
    };
    const Case cases[] = {
        {"inside", &square, 60, 0, 60, true},        {"on a side", &square, 120, 0, 60, true},
        {"a corner", &square, 0, 0, 120, true},      {"outside", &square, 130, 0, 60, false},
        {"above", &square, 60, 10, 60, false},       {"on the line", &line, 60, 0, 0, true},
        {"beside the line", &line, 60, 0, 5, false}, {"past its end", &line, 130, 0, 0, false},
        {"the point", &point, 0, 0, 0, true},        {"near the point", &point, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The probe node has no support, so a hit depends on its position alone.
        CNode n(c.x, c.y, c.z);
        EXPECT_EQ(c.f->hitTest(&n), c.hit) << c.what;
    }
    // A foundation without nodes or sides is hit by nothing, and a null node counts as a miss.
    EXPECT_FALSE(CFoundation().hitTest(corners[0].get()));
    EXPECT_FALSE(square.hitTest(nullptr));
}

TEST(Foundation, TheFootprintIsTheOutlineGrownByTheMarginAtTheTopLevel)
{
    std::vector<std::unique_ptr<CNode>> nodes;
    // Creates a fixed node and keeps it in nodes, so the pointer returned stays valid for the
    // whole test.
    const auto supported = [&](double x, double y, double z) {
        nodes.push_back(std::make_unique<CNode>(x, y, z));
        nodes.back()->fixSupport(63);
        return nodes.back().get();
    };
    CFoundation point, pair, lowAndHigh;
    ASSERT_TRUE(point.addNode(supported(10, 5, 20)));
    ASSERT_TRUE(pair.addNode(supported(0, 0, 0)));
    ASSERT_TRUE(pair.addNode(supported(120, 0, 0)));
    ASSERT_TRUE(lowAndHigh.addNode(supported(0, -2, 0)));
    ASSERT_TRUE(lowAndHigh.addNode(supported(0, 3, 60)));
    CFoundation wall;
    ASSERT_TRUE(wall.addSide(side(0, 0, 120, 0, 7)));
    struct Case
    {
        const char* what;
        const CFoundation* f;
        double margin;
        int corners;
        double level, xLo, xHi, zLo, zHi;
    };
    // The limits are the extent of the outline plus the margin on each side. The node at (10, 20)
    // with margin 24 gives x from -14 to 34 and z from -4 to 44. The nodes at levels -2 and 3 give
    // a footprint at 3. Two nodes without a margin enclose no area and give no corners.
    const Case cases[] = {
        {"a pad under one node", &point, 24, 4, 5, -14, 34, -4, 44},
        {"a strip under two nodes", &pair, 10, 4, 0, -10, 130, -10, 10},
        {"at the highest level", &lowAndHigh, 1, 4, 3, -1, 1, -1, 61},
        {"a wall line", &wall, 5, 4, 7, -5, 125, -5, 5},
        {"a line without margin", &pair, 0, 0, 0, 0, 0, 0, 0},
        {"nothing to stand under", nullptr, 10, 0, 0, 0, 0, 0, 0},
    };
    // Stands in for the null pointer in the last case.
    const CFoundation empty;
    for (const Case& c : cases) {
        const std::vector<CPoint3D> top = (c.f ? *c.f : empty).footprint(c.margin);
        ASSERT_EQ(int(top.size()), c.corners) << c.what;
        // Without corners the extremes below would keep their start values and the comparisons
        // would fail.
        if (top.empty())
            continue;
        double xLo = 1e300, xHi = -1e300, zLo = 1e300, zHi = -1e300, turn = 0;
        for (size_t i = 0; i < top.size(); ++i) {
            const CPoint3D& p = top[i];
            const CPoint3D& q = top[(i + 1) % top.size()];
            EXPECT_DOUBLE_EQ(p.y, c.level) << c.what;
            xLo = std::min(xLo, p.x), xHi = std::max(xHi, p.x), zLo = std::min(zLo, p.z), zHi = std::max(zHi, p.z);
            // The sum over all edges is twice the enclosed area, with the sign giving the
            // direction: a 48 by 48 square adds up to 4608, and the same corners in reverse order
            // to -4608.
            turn += (q.x - p.x) * (p.z + q.z); // positive: counterclockwise seen from +Y
        }
        EXPECT_DOUBLE_EQ(xLo, c.xLo) << c.what;
        EXPECT_DOUBLE_EQ(xHi, c.xHi) << c.what;
        EXPECT_DOUBLE_EQ(zLo, c.zLo) << c.what;
        EXPECT_DOUBLE_EQ(zHi, c.zHi) << c.what;
        EXPECT_GT(turn, 0) << c.what;
    }
}

TEST(Foundation, TheExchangeFileCarriesTheFoundationAndBringsTheThicknessBack)
{
    QTemporaryDir dir;
    CNode n(0, 0, 0);
    // The exchange file separates its fields with tabs, so a tab within a name would shift the
    // columns. It is expected back as a space.
    n.name(QStringLiteral("N\t1"));
    n.fixSupport(63);
    CFoundation f;
    f.name(QStringLiteral("F1"));
    f.thickness(18);
    ASSERT_TRUE(f.addNode(&n));
    ASSERT_TRUE(f.addSide(side(0, 0, 120, 0)));
    const QString path = dir.filePath(QStringLiteral("f.vfp"));
    ASSERT_TRUE(f.createPedmontData(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Brevant foundation 1\nname\tF1\nthickness\t18\ndirection\t2\nnode\tN 1\t0\t0\t0\n"
                             "side\t0\t0\t0\t120\t0\t0\nend\n"));
    file.close();

    // Replaces the whole file. The QFile is closed when the lambda returns, so the text is on disk
    // before the next read opens it.
    const auto rewrite = [&](const QByteArray& text) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    // Windows line ends and absent direction, node and side lines are accepted; only the thickness
    // is wanted back.
    rewrite("Brevant foundation 1\r\nname\tF1\r\nthickness\t30.5\r\nend\r\n");
    QString error;
    ASSERT_TRUE(f.readPedmontData(path, &error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(f.thickness(), 30.5);

    // Anything else leaves the foundation as it was, with a reason.
    const std::pair<const char*, QByteArray> bad[] = {
        {"foreign", "Something else\nthickness\t40\n"},
        {"negative", "Brevant foundation 1\nthickness\t-4\n"},
        {"not a number", "Brevant foundation 1\nthickness\tthick\n"},
        {"none", "Brevant foundation 1\nname\tF1\nend\n"},
        {"empty", ""},
    };
    for (const auto& [what, text] : bad) {
        rewrite(text);
        // Cleared for each case, so a reason left by the previous one can't satisfy the check.
        error.clear();
        EXPECT_FALSE(f.readPedmontData(path, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
        EXPECT_DOUBLE_EQ(f.thickness(), 30.5) << what;
    }
    QFile::remove(path);
    EXPECT_FALSE(f.readPedmontData(path, &error));
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(f.createPedmontData(dir.filePath(QStringLiteral("missing/f.vfp")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Foundation, WallLinesAreStoredWithTheFoundation)
{
    CFoundation f;
    f.thickness(20);
    // The walls lie at level 12 rather than 0, so a level lost in the record would show.
    ASSERT_TRUE(f.addSide(side(0, 0, 120, 0, 12)));
    ASSERT_TRUE(f.addSide(side(120, 0, 120, 96, 12)));
    obfstream out;
    f.write(out);
    ibfstream in(out.data());
    CFoundation back;
    ASSERT_TRUE(back.read(in));
    EXPECT_TRUE(back.isEqual(f));
    ASSERT_EQ(back.sides(), 2);
    EXPECT_DOUBLE_EQ(back.side(2).end.z(), 96);
    EXPECT_DOUBLE_EQ(back.side(1).start.y(), 12);

    // A cut-off record fails the read.
    QByteArray cut = out.data();
    // chop works on a copy of the bytes and takes ten off the end, which leaves a record that
    // starts correctly but is incomplete.
    cut.chop(10);
    ibfstream short_(cut);
    CFoundation broken;
    EXPECT_FALSE(broken.read(short_));
}

} // namespace

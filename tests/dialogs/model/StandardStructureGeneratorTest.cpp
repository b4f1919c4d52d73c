#include "common/TestEnvironment.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <QDir>
#include <QFile>

TEST(StandardStructureGenerator, ReadsLinesShapesAndVersion)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("GenerateStandard6.txt"));
    const auto write = [&path](const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    CStandardStructureGenerator g;

    write("~Version 3\r\n[Pratt Truss] {PT ST TRUSS}\r\npratt.bmp\r\n\r\n[Portal]{PF}\r\nportal.bmp\rtrailing");
    ASSERT_TRUE(g.ReadData(path));
    EXPECT_EQ(g.umGetNumberOfMeshes(), 2);
    EXPECT_EQ(g.umGetShapeFileVersion(), 3);
    EXPECT_EQ(g.lines().size(), 6) << "bytes after the last line end form no line";
    EXPECT_EQ(g.shapeLine(1), 1);
    EXPECT_EQ(g.shapeLine(2), 4);
    EXPECT_EQ(g.shapeLine(3), -1);

    write("[A]\n" + QByteArray(300, 'x') + "\n~Version 11\n");
    ASSERT_TRUE(g.ReadData(path));
    EXPECT_EQ(g.lines()[1].size(), CStandardStructureGenerator::kMaxLineLength);
    EXPECT_EQ(g.umGetShapeFileVersion(), -1) << "a version above 10 counts as none";

    EXPECT_FALSE(g.ReadData(path + QStringLiteral(".missing")));
    EXPECT_EQ(g.umGetNumberOfMeshes(), 0) << "a missing file loads nothing";
}

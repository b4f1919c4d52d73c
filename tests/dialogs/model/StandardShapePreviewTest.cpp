// The pictures of the standard shapes: every picture the library ships loads, every shipped shape
// has its picture, picture files are read only from the program folder and only when their header
// fits the file, and the preview fits the picture into the help pane's area.
#include "dialogs/model/StandardShapePreview.h"
#include "QMTCore/DataFiles.h"
#include "QMTData/DataFolder.h"
#include "common/TestEnvironment.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "dialogs/model/StandardWizardPages.h"
#include "dialogs/model/StandardWizardState.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A whole bitmap of w x h pixels in one colour: 24 bits per pixel, or 8 with a colour table.
QByteArray bitmap(int w, int h, bool indexed, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    if (indexed)
        image = image.convertToFormat(QImage::Format_Indexed8);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return data;
}

void put32(QByteArray& d, int at, std::uint32_t v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar*>(d.data()) + at);
}

// A file of the program folder that goes when the test ends.
class ProgramFile
{
public:
    ProgramFile(const QString& name, const QByteArray& data)
        : m_path(finiteExePath() + name + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".bmp"))
    {
        QFile f(m_path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    ~ProgramFile() { QFile::remove(m_path); }
    const QString& path() const { return m_path; }
    QString name() const { return QFileInfo(m_path).fileName(); }

private:
    QString m_path;
};

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    return image;
}

} // namespace

TEST(StandardShapePreview, EveryShippedPictureLoadsAndEveryShapeHasOne)
{
    // The library's pictures: one per shape of the shipped file and one per built-in mesh.
    const QStringList pictures =
        QDir(QStringLiteral(":/BVDialog/pictures")).entryList({QStringLiteral("IDB_GENSTD_*")}, QDir::Files);
    EXPECT_EQ(pictures.size(), 75);
    for (const QString& name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture = StandardShapeResource(QFileInfo(name).completeBaseName().mid(11));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(168, 200));
    }
    for (const char* mesh : {"QUADMESH", "DISKMESH", "CYLMESH"})
        EXPECT_FALSE(StandardShapeResource(QString::fromLatin1(mesh)).isNull()) << mesh;
    CStandardStructureGenerator g;
    ASSERT_TRUE(g.ReadData(BVDataFilePath(QStringLiteral("GenerateStandard6.txt"))));
    for (int shape = 1; shape <= g.umGetNumberOfMeshes(); ++shape) {
        QString path;
        ASSERT_EQ(g.umGetMeshBitmap(shape, path), meshSuccess);
        EXPECT_FALSE(StandardShapeResource(StandardShapeStem(path)).isNull()) << path.toStdString();
    }
    EXPECT_EQ(StandardShapeStem(QStringLiteral("C:\\pictures\\Howe.bmp")), QStringLiteral("HOWE"));
    EXPECT_EQ(StandardShapeStem(QStringLiteral("pictures/mono-pitch.BMP")), QStringLiteral("MONO-PITCH"));
}

TEST(StandardShapePreview, BitmapHeadersMustFitTheFile)
{
    const QByteArray good8 = bitmap(20, 10, true);
    const QByteArray good24 = bitmap(20, 10, false);
    EXPECT_TRUE(CheckBmpHeader(good8));
    EXPECT_TRUE(CheckBmpHeader(good24));
    struct Damage
    {
        const char* what;
        QByteArray data;
    };
    auto with = [](QByteArray d, int at, std::uint32_t v) {
        put32(d, at, v);
        return d;
    };
    const Damage damages[] = {
        {"empty", QByteArray()},
        {"file header cut", good8.left(10)},
        {"not BM", QByteArray("XX") + good8.mid(2)},
        {"rows cut off", good8.left(good8.size() - 40)},
        {"height beyond the rows", with(good24, 22, 5000)},
        {"width beyond the rows", with(good24, 18, 100000)},
        {"no width", with(good24, 18, 0)},
        {"colour table larger than 8 bits allow", with(good8, 46, 1000)},
        {"pixel offset beyond the file", with(good24, 10, 0x7fffffff)},
        {"unknown header size", with(good24, 14, 64000)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        QString why;
        EXPECT_FALSE(CheckBmpHeader(d.data, &why));
        EXPECT_FALSE(why.isEmpty());
    }
    // A damaged file is not read; a picture path leaving the program folder is not either.
    ProgramFile damaged(QStringLiteral("damaged-picture-"), with(good24, 22, 5000));
    EXPECT_TRUE(ReadStandardShapeBitmap(damaged.path()).isNull());
    const QString outside = QDir(bvtest::scratchDir()).filePath(QStringLiteral("outside.bmp"));
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good24);
    f.close();
    QString why;
    EXPECT_TRUE(ReadStandardShapeBitmap(outside, &why).isNull());
    EXPECT_EQ(why, QStringLiteral("outside the program folder"));
    EXPECT_TRUE(
        ReadStandardShapeBitmap(finiteExePath() + QStringLiteral("../") + QFileInfo(outside).fileName()).isNull());
}

TEST(StandardShapePreview, PicturesAreFittedOrDrawnFromTheirFile)
{
    // A built-in mesh: 168 x 200 fitted into 400 x 200 stands in the middle over grey.
    TGenerateStandardPage::resetState();
    TGenerateStandardPage::state().shapeNumber = 1;
    QImage wide = canvas(400, 200);
    {
        QPainter p(&wide);
        DrawStandardShapePreview(&p, 400, 200);
    }
    EXPECT_EQ(wide.pixelColor(10, 100), QColor(192, 192, 192));
    EXPECT_EQ(wide.pixelColor(390, 100), QColor(192, 192, 192));
    EXPECT_NE(wide.pixelColor(200, 100), QColor(192, 192, 192)) << "the picture";
    // Nothing is drawn into an empty area.
    QImage none = canvas(10, 10);
    {
        QPainter p(&none);
        DrawStandardShapePreview(&p, 0, 10);
    }
    EXPECT_EQ(none.pixelColor(5, 5), QColor(1, 2, 3));

    // A file shape without a picture of the library shows its true-colour picture file at its own size.
    ProgramFile own(QStringLiteral("own-picture-"), bitmap(20, 10, false, Qt::red));
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("PreviewShapes.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("~Version 3\n[Own] {PF SF FRAME}\n") + own.name().toLatin1()
            + "\n\nL;\n;\n\n\nSpan\nL =100 0\nPRIM\n1\nMEM 0 0 0 0 0 0 0 0 0 L 0 0 B FIX\n");
    f.close();
    ASSERT_TRUE(theStandardGenerator.ReadData(path));
    CStandardShapeChoice choice;
    choice.fileShape = true;
    choice.fileShapeIndex = 1;
    QImage image = canvas(100, 100);
    {
        QPainter p(&image);
        DrawStandardShapePreview(&p, 100, 100, choice);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(192, 192, 192));
    theStandardGenerator.ReadData();
    TGenerateStandardPage::resetState();
}

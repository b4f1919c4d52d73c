/*
 * Chooses and paints the picture of a standard shape, for the wizard's picture control and for the
 * help pane. The painting functions go through choicePicture, which looks for a library picture by
 * stem, then for a bitmap in the program folder, then for a fixed fallback. Library pictures are
 * scaled into the preview, while pictures read from a file keep their own size there. The wizard
 * state is shared: the help pane writes the shape it showed last into it, and the functions that
 * take no choice read it back.
 */
#include "dialogs/model/StandardShapePreview.h"

#include "QMTCore/DataFiles.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "dialogs/model/StandardWizardPages.h"
#include "dialogs/model/StandardWizardState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

namespace {

// Indexed by shapeNumber, so the order must follow the numbers 0, 1 and 2 of the built-in meshes;
// choicePicture checks that range before it reads here.
const char* const kMeshStems[3] = {"QUADMESH", "DISKMESH", "CYLMESH"};

QImage resourcePicture(const QString& name)
{
    // The order is a preference: a .png hides an .svg of the same name.
    for (const char* suffix : {".png", ".svg"}) {
        const QString path = QStringLiteral(":/BVDialog/pictures/%1%2").arg(name, QLatin1String(suffix));
        if (QFile::exists(path))
            return QImage(path);
    }
    return {};
}

// Draws the picture fitted into (0, 0, w, h): scaled by the smaller ratio, centred along the axis
// with room to spare.
void drawFitted(QPainter& painter, const QImage& image, int w, int h)
{
    const double bw = image.width(), bh = image.height();
    if (bw < 1 || bh < 1)
        return;
    // The smaller ratio keeps the whole picture visible. A 100 by 50 picture in 170 by 202 gets
    // min(1.7, 4.04) = 1.7, so it is drawn 170 by 85 at x = 0 and y = 101 - 42 = 59.
    const double scale = std::min(w / bw, h / bh);
    const int dw = int(bw * scale), dh = int(bh * scale);
    const int x = dw < w ? w / 2 - dw / 2 : 0;
    const int y = dw < w ? 0 : h / 2 - dh / 2;
    painter.drawImage(QRect(x, y, dw, dh), image);
}

std::uint32_t u32(const QByteArray& d, qsizetype at)
{
    // Neither this nor its two siblings checks the range; CheckBmpHeader compares the size before
    // each group of reads.
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(d.constData()) + at);
}
std::int32_t i32(const QByteArray& d, qsizetype at)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(d.constData()) + at);
}
std::uint16_t u16(const QByteArray& d, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(d.constData()) + at);
}

bool refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// The picture of the choice: the library's, else the picture file, else GenerateStandard.bmp;
// ownSize tells whether it came from a file (drawn at its own size by the preview).
QImage choicePicture(const CStandardShapeChoice& choice, bool& fromFile)
{
    fromFile = false;
    if (!choice.fileShape) {
        if (choice.shapeNumber < 0 || choice.shapeNumber > 2)
            return {};
        return resourcePicture(QStringLiteral("IDB_GENSTD_") + QLatin1String(kMeshStems[choice.shapeNumber]));
    }
    QString path;
    // A shape that exists but names no picture still gets the GenerateStandard.bmp path along with
    // the failure, so the search gives up only when the shape number itself is invalid.
    if (theStandardGenerator.umGetMeshBitmap(choice.fileShapeIndex, path) != meshSuccess
        && theStandardGenerator.shapeLine(choice.fileShapeIndex) < 0)
        return {};
    if (QImage own = StandardShapeResource(StandardShapeStem(path)); !own.isNull())
        return own;
    for (const QString& file : {path, finiteExePath() + QStringLiteral("GenerateStandard.bmp")}) {
        QImage image = ReadStandardShapeBitmap(file);
        if (!image.isNull()) {
            fromFile = true;
            return image;
        }
    }
    return resourcePicture(QStringLiteral("IDB_SETUP_WIZ"));
}

CStandardShapeChoice wizardChoice()
{
    const CStandardWizardState& s = TGenerateStandardPage::state();
    return {s.fileShape, s.shapeNumber, s.fileShapeIndex};
}

} // namespace

QImage StandardShapeResource(const QString& stem)
{
    if (stem.isEmpty())
        return {};
    return resourcePicture(QStringLiteral("IDB_GENSTD_") + stem);
}

QString StandardShapeStem(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).completeBaseName().toUpper();
}

bool CheckBmpHeader(const QByteArray& data, QString* why)
{
    const qsizetype size = data.size();
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M')
        return refuse(why, QStringLiteral("not a Windows bitmap"));
    const std::uint32_t offset = u32(data, 10);
    const std::uint32_t header = u32(data, 14);
    // Held in 64 bits so that negating the lowest 32-bit height, and the row arithmetic further
    // down, cannot overflow.
    std::int64_t width = 0, height = 0;
    int bits = 0, compression = 0, entrySize = 4;
    std::int64_t colours = 0;
    if (header == 12) {
        width = u16(data, 18);
        height = u16(data, 20);
        bits = u16(data, 24);
        entrySize = 3;
    } else if (header >= 40 && header <= 124 && 14 + qsizetype(header) <= size) {
        width = i32(data, 18);
        height = i32(data, 22);
        if (height < 0)
            height = -height; // rows from the top
        bits = u16(data, 28);
        compression = int(u32(data, 30));
        colours = u32(data, 46);
    } else {
        return refuse(why, QStringLiteral("unknown bitmap header"));
    }
    if (width < 1 || height < 1 || width > 30000 || height > 30000)
        return refuse(why, QStringLiteral("bad bitmap size"));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return refuse(why, QStringLiteral("bad colour depth"));
    // A count of 0 stands for the full table of the depth. With 8 bits and a 40-byte header the
    // table then ends at 14 + 40 + 256 * 4 = 1078, which must not pass the end of the data.
    if (colours == 0 && bits <= 8)
        colours = std::int64_t(1) << bits;
    if (bits <= 8 && colours > (std::int64_t(1) << bits))
        return refuse(why, QStringLiteral("colour table larger than the depth allows"));
    if (colours > 256)
        return refuse(why, QStringLiteral("colour table too large"));
    const std::int64_t table = 14 + std::int64_t(header) + colours * entrySize;
    if (table > size || offset > std::uint64_t(size))
        return refuse(why, QStringLiteral("colour table beyond the end of the file"));
    if (compression == 0 || compression == 3) {
        // Rows are padded to whole groups of four bytes: 10 pixels of 24 bits are 240 bits, (240 +
        // 31) / 32 = 8 groups, so 32 bytes.
        const std::int64_t row = ((width * bits + 31) / 32) * 4;
        if (std::int64_t(offset) + row * height > size)
            return refuse(why, QStringLiteral("pixel rows beyond the end of the file"));
    } else if (offset >= std::uint64_t(size)) {
        return refuse(why, QStringLiteral("no pixels"));
    }
    return true;
}

QImage ReadStandardShapeBitmap(const QString& path, QString* why)
{
    const QString folder = QDir(finiteExePath()).canonicalPath();
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The canonical form resolves links and ".." parts, so the folder test below compares real
    // locations. It is empty for a file that does not exist.
    const QString file = QFileInfo(p).canonicalFilePath();
    if (file.isEmpty()) {
        refuse(why, QStringLiteral("no such file"));
        return {};
    }
    // The added slash matters: without it a sibling folder whose name merely begins with the
    // program folder's name would pass.
    if (folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
        refuse(why, QStringLiteral("outside the program folder"));
        return {};
    }
    QFile f(file);
    // The size is tested before readAll, so a file above 64 MiB is not loaded into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024) {
        refuse(why, QStringLiteral("cannot be read"));
        return {};
    }
    const QByteArray data = f.readAll();
    if (!CheckBmpHeader(data, why))
        return {};
    QImage image;
    if (!image.loadFromData(data, "BMP") || image.width() < 1 || image.height() < 1) {
        refuse(why, QStringLiteral("not a readable bitmap"));
        return {};
    }
    return image;
}

void DrawStandardShapePreview(QPainter* painter, int width, int height, const CStandardShapeChoice& choice)
{
    if (!painter || width < 1 || height < 1)
        return;
    painter->fillRect(QRect(0, 0, width, height), QColor(192, 192, 192));
    bool fromFile = false;
    const QImage image = choicePicture(choice, fromFile);
    if (image.isNull())
        return;
    if (fromFile)
        painter->drawImage(QPoint(0, 0), image);
    else
        drawFitted(*painter, image, width, height);
}

namespace {

// The help pane shows the standard shapes as the wizard pictures them, and the wizard starts from
// the shape the pane showed last.
[[maybe_unused]] const bool kHelpPanePictures = [] {
    // This initializer runs for its effect, before the first use of the pane's pictures: it hands
    // over the two callbacks, and the bool exists just to give it something to initialize.
    CBVHelpPane::PictureSource source;
    source.draw = [](QPainter& painter, const QSize& size, const CBVHelpPane::PictureSelection& picture) {
        CStandardShapeChoice choice;
        choice.fileShape = picture.standardShape;
        choice.shapeNumber = picture.fixedPicture;
        choice.fileShapeIndex = picture.shapeIndex;
        DrawStandardShapePreview(&painter, size.width(), size.height(), choice);
    };
    // Only the index of the shown kind is replaced, so the wizard keeps its earlier choice of the
    // other kind.
    source.shown = [](const CBVHelpPane::PictureSelection& picture) {
        TGenerateStandardPage::state().fileShape = picture.standardShape;
        if (picture.standardShape)
            TGenerateStandardPage::state().fileShapeIndex = picture.shapeIndex;
        else
            TGenerateStandardPage::state().shapeNumber = picture.fixedPicture;
    };
    CBVHelpPane::setPictureSource(std::move(source));
    return true;
}();

} // namespace

void DrawStandardShapePreview(QPainter* painter, int width, int height)
{
    DrawStandardShapePreview(painter, width, height, wizardChoice());
}

void DrawStandardShapePicture(QPainter* painter)
{
    if (!painter)
        return;
    // The flag is required by choicePicture but plays no part here, since this variant draws each
    // picture at its own size.
    bool fromFile = false;
    const QImage image = choicePicture(wizardChoice(), fromFile);
    if (!image.isNull())
        painter->drawImage(QPoint(0, 0), image);
}

CStandardShapePictureControl::CStandardShapePictureControl(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(170, 202);
}

void CStandardShapePictureControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawStandardShapePicture(&painter);
}

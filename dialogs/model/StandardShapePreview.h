#pragma once
// The picture of a standard shape: in the picture control of every page of the "Generate Standard
// Shapes" wizard and in the help pane while the user browses the standard structures.
//
// Each shape has a picture of the library named "IDB_GENSTD_" followed by a stem: QUADMESH,
// DISKMESH and CYLMESH for the three built-in meshes, and for a shape of the shape file the
// upper-cased stem of the file its picture line names (Howe.bmp: IDB_GENSTD_HOWE). A file shape
// without such a picture shows the picture file itself, read from the program folder, then the
// program folder's GenerateStandard.bmp, then the wizard picture IDB_SETUP_WIZ.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The shape a picture is asked for (the wizard's, or the help pane's own choice).
struct CStandardShapeChoice
{
    bool fileShape = false;
    // 0, 1 or 2 for the built-in meshes.
    int shapeNumber = 0;
    // The file shape, 1 .. the shape count.
    int fileShapeIndex = 1;
};

// Paints the picture of the current shape of the wizard state over light grey, fitted into
// (0, 0, width, height) and centred along the axis with room to spare. Nothing for a null painter
// or a width or height below 1.
void DrawStandardShapePreview(QPainter* painter, int width, int height);
void DrawStandardShapePreview(QPainter* painter, int width, int height, const CStandardShapeChoice& choice);
// The wizard pages' variant: the picture at its own size at the top-left corner, no background.
void DrawStandardShapePicture(QPainter* painter);

// The picture of the library for a stem ("HOWE"); null when there is none.
QImage StandardShapeResource(const QString& stem);
// The stem of a picture path: its file name without the extension, upper-cased (slashes and
// backslashes both separate folders).
QString StandardShapeStem(const QString& path);

// A picture file: the Windows bitmap at path, which must lie inside the program folder. Null (with
// why) for a path outside it, a file that cannot be read, or one whose header does not fit the
// file (see CheckBmpHeader).
QImage ReadStandardShapeBitmap(const QString& path, QString* why = nullptr);
// Whether data is a whole Windows bitmap: a file header beginning "BM", an information (40 bytes
// and more) or core (12 bytes) header with a positive width and height, a colour table and pixel
// rows that all lie within the data. False with why otherwise.
bool CheckBmpHeader(const QByteArray& data, QString* why = nullptr);

// The picture control (id 424) of the wizard's pages: paints DrawStandardShapePicture.
class CStandardShapePictureControl : public QWidget
{
public:
    explicit CStandardShapePictureControl(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {170, 202}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws the pictures of the standard shapes: every shape of the standard shape file generated at
// its sample values (the samples file beside it) into a new model, and the three built-in meshes,
// each drawn from the members and plates that were made, as 168 x 200 pictures named
// IDB_GENSTD_<stem>.png (the upper-cased stem of the shape's picture line).
//
//     bv_make_standard_pictures <shape file> <samples file> <output folder>
//
// Plane shapes are drawn as seen along Z, others from above at an angle, Y up.
#include "BVUser/Controller.h"
#include "BVUser/MeshMakers.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "dialogs/model/StandardShapePreview.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 168;
constexpr int kHeight = 200;

// A node after projection: x runs right and y up, still in model units, and depth grows towards
// the viewer. drawModel turns x and y into pixels and sorts by depth.
struct Point
{
    double x, y, depth;
};

// The view: along Z for a flat model, else turned 35 degrees about Y and tipped 25 degrees.
Point project(const CNode* n, bool flat)
{
    if (flat)
        return {n->x(), n->y(), 0};
    // The turn about Y comes first and the tip then works on its result z1, so the two steps
    // cannot be swapped. A node at (0, 0, 100) gets x1 = -57.4 and z1 = 81.9, then y2 = -34.6 and
    // z2 = 74.2: it lies nearer to the viewer and therefore lower in the picture, which gives the
    // view from above.
    const double yaw = -35 * M_PI / 180, pitch = 25 * M_PI / 180;
    const double x1 = n->x() * std::cos(yaw) + n->z() * std::sin(yaw);
    const double z1 = -n->x() * std::sin(yaw) + n->z() * std::cos(yaw);
    const double y2 = n->y() * std::cos(pitch) - z1 * std::sin(pitch);
    const double z2 = n->y() * std::sin(pitch) + z1 * std::cos(pitch);
    return {x1, y2, z2};
}

// Draws the model's members, cables and plates into a picture.
QImage drawModel()
{
    // Flat means that all nodes share the Z of node 1 within 1e-9; the plane need not be Z = 0.
    // Nodes are numbered from 1, and an empty model counts as flat without any node being looked
    // up.
    bool flat = true;
    const int nodes = theModel.nodes(EScope::All).size();
    for (int i = 1; i <= nodes; ++i)
        flat = flat && std::abs(theModel.node(i, EScope::All)->z() - theModel.node(1, EScope::All)->z()) < 1e-9;
    // One thing to draw, a plate outline or a member or cable line, with its corners already
    // projected.
    struct Face
    {
        std::vector<Point> corners;
        double depth;
        bool plate;
    };
    std::vector<Face> faces;
    for (int kind : {eeMember, eeCable, eePlanar}) {
        for (const CElement* e : theModel.elements(kind, EScope::All)) {
            Face f{{}, 0, kind == eePlanar};
            // A plate is asked for four nodes, a member or cable for two. Missing nodes are left
            // out, so a plate with three nodes becomes a triangle.
            for (int k = 1; k <= (f.plate ? 4 : 2); ++k)
                if (const CNode* n = e->node(k))
                    f.corners.push_back(project(n, flat));
            // The line drawing below reads corners[0] and corners[1] without a check, so nothing
            // with fewer than two corners may get into the list.
            if (f.corners.size() < 2)
                continue;
            // The mean depth of the corners stands for the whole face: a member with ends at
            // depths 0 and 74 sorts at 37.
            for (const Point& p : f.corners)
                f.depth += p.depth / double(f.corners.size());
            faces.push_back(f);
        }
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    // With no faces the extents below would keep their starting values of 1e300 and give no usable
    // scale, so the picture stays plain white, without the frame.
    if (faces.empty())
        return image;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const Face& f : faces)
        for (const Point& p : f.corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    const double margin = 10;
    // One scale for both directions keeps the proportions, and the tighter direction decides. A
    // model 240 wide and 120 high gets min(148 / 240, 180 / 120) = 0.617. The floor of 1e-9 avoids
    // a division by zero when the model has no width or no height, as with a single straight line
    // of members.
    const double scale = std::min((kWidth - 2 * margin) / std::max(maxX - minX, 1e-9),
                                  (kHeight - 2 * margin) / std::max(maxY - minY, 1e-9));
    // The middle of the extents lands in the middle of the picture. For X from 0 to 240 at scale
    // 0.617, ox is 10, so the model spans pixels 10 to 158. Image Y runs downwards, hence the
    // opposite signs for oy and in screen.
    const double ox = kWidth / 2.0 - scale * (minX + maxX) / 2, oy = kHeight / 2.0 + scale * (minY + maxY) / 2;
    auto screen = [&](const Point& p) { return QPointF(ox + scale * p.x, oy - scale * p.y); };
    // Far faces first.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Face& f : faces) {
        if (f.plate) {
            QPainterPath path;
            path.moveTo(screen(f.corners[0]));
            for (std::size_t k = 1; k < f.corners.size(); ++k)
                path.lineTo(screen(f.corners[k]));
            path.closeSubpath();
            painter.setPen(QPen(QColor(70, 90, 140), 0.8));
            painter.setBrush(QColor(200, 214, 236));
            painter.drawPath(path);
        } else {
            painter.setPen(QPen(QColor(0, 0, 128), 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(screen(f.corners[0]), screen(f.corners[1]));
        }
    }
    // The ends of the members, so that spans and panels show.
    painter.setPen(Qt::NoPen);
    // A second pass after all faces are drawn, so that no plate covers a dot.
    painter.setBrush(QColor(0, 0, 128));
    for (const Face& f : faces)
        if (!f.plate)
            for (const Point& p : f.corners)
                painter.drawEllipse(screen(p), 1.8, 1.8);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the one-pixel pen on the outermost pixels, so the frame is
    // neither cut off nor blurred.
    painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
    return image;
}

// Reports a failed write and returns false; main adds the negated result to its failure count.
bool save(const QImage& image, const QDir& folder, const QString& stem)
{
    const QString file = folder.filePath(QStringLiteral("IDB_GENSTD_%1.png").arg(stem));
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform when constructed, so this has to be set before it. Offscreen
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bv_make_standard_pictures <shape file> <samples file> <output folder>\n");
        return 2;
    }
    CStandardStructureGenerator& g = theStandardGenerator;
    if (!g.ReadData(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (!g.readSamples(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[3]));
    int failures = 0;

    // The built-in meshes.
    for (int mesh = 0; mesh < 3; ++mesh) {
        theController.openNewProject();
        const CCoordinate base(0, 0, 0);
        if (mesh == 0) {
            // The corners lie in the XZ plane, so Z varies and drawModel uses the angled view.
            const double x[4] = {0, 120, 120, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 90, 90};
            umMakePlane(x, y, z, 6, 5, nullptr, false);
        } else if (mesh == 1) {
            umMakeDisk(base, CCoordinate(0, 1, 0), CCoordinate(1, 0, 0), 30, 100, 2 * M_PI, 16, 4, nullptr, nullptr,
                       nullptr, false);
        } else {
            umMakeCylinder(base, CCoordinate(0, 1, 0), CCoordinate(1, 0, 0), 60, 150, 2 * M_PI, 6, 16, nullptr, nullptr,
                           nullptr, false);
        }
        // The order must match the branches on mesh above.
        const char* stems[3] = {"QUADMESH", "DISKMESH", "CYLMESH"};
        failures += !save(drawModel(), folder, QString::fromLatin1(stems[mesh]));
        theController.closeProject();
    }

    for (int shape = 1; shape <= g.umGetNumberOfMeshes(); ++shape) {
        QString title, picture;
        g.umGetMeshTitle(shape, title);
        g.umGetMeshBitmap(shape, picture);
        CStandardStructureGenerator::MeshParameterInfo p;
        CStandardStructureGenerator::MeshGradationInfo gr;
        // The gradation call needs p.count, which the parameter call fills in; the || guarantees
        // that order and skips the second call if the first fails. No project is open yet at this
        // point, so continue has nothing to close.
        if (g.umGetParameterData(shape, p) != meshSuccess || g.umGetGradationData(shape, gr, p.count) != meshSuccess) {
            std::fprintf(stderr, "%s: cannot be read\n", qPrintable(title));
            ++failures;
            continue;
        }
        std::array<bool, 2 * CStandardStructureGenerator::kMaxLetters> has{};
        g.sampleValues(shape, p, gr, has);
        bool types[6] = {};
        g.umGetMeshStructureTypes(shape, types);
        // The last allowed type in the list wins, so a space frame is preferred, then a space
        // truss, a plane truss and a plane frame. A shape that allows both plane types is made as
        // a plane truss; one that allows none of the four stays a space frame.
        int type = esSpaceFrame;
        for (int t : {esPlaneFrame, esPlaneTruss, esSpaceTruss, esSpaceFrame})
            if (types[t])
                type = t;
        theController.openNewProject();
        theController.modify(ETStructure(type));
        if (g.umGenerate(shape, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr) != meshSuccess) {
            // A failure is counted and the loop goes on, so one bad shape does not keep the others
            // from being drawn. The project is closed below in either case.
            std::fprintf(stderr, "%s: not generated\n", qPrintable(title));
            ++failures;
        } else {
            failures += !save(drawModel(), folder, StandardShapeStem(picture));
        }
        theController.closeProject();
    }
    return failures == 0 ? 0 : 1;
}

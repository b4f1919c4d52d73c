#pragma once
// A family of database shapes that share a kind, a category and a set of value columns (the W
// shapes, the rectangular tubes, ...).
#include <QHash>
#include <QString>
#include <QStringList>

namespace ShapeDB {

enum ETShapeType {
    kShapeI = 0,       // doubly symmetric I (W, M, S, HP)
    kShapeChannel,     // C, MC
    kShapeAngle,       // L
    kShapeDoubleAngle, // 2L, vertical legs back to back, horizontal legs at the bottom
    kShapeTee,         // WT, MT, ST, flange at the top
    kShapeRectTube,    // rectangular HSS
    kShapeRoundTube,   // round HSS and pipe
    kShapeRectangle,   // solid rectangle (sawn lumber, glulam)
    kShapeCable,       // strand
    kShapeTypeCount
};

// Property sets: what a shape offers its users. A design module or a dialog asks for the shapes
// that support the sets it needs.
enum ETShapePropSet {
    spsSteelDesign = 1, // hot-rolled steel shapes with the tabulated design figures
    spsAnalysis = 2,    // section properties for frame analysis
    spsIShape = 3,
    spsChannel = 4,
    spsAngle = 5,
    spsDoubleAngle = 6,
    spsTee = 7,
    spsRectHSS = 8,
    spsRoundHSS = 9,
    spsColdFormed = 10,
    spsCable = 11,
    spsAluminum = 12,
    spsGlulam = 13, // glued-laminated timber
    spsSawnLumber = 14,
    spsLumberPly = 15 // lumber whose depth is the ply thickness (nominal sizes by ply)
};
// Database files of table version 1 numbered lumber plies 13 and glulam 15.

class CShapeFamily
{
public:
    QString key;
    ETShapeType type = kShapeI;
    QString path;
    unsigned propertySets = 0; // bit n set: supports property set n
    QStringList columns;
    QHash<QString, int> columnIndex;

    // The type of a family kind code of the database file ("I", "C", ...); false when unknown.
    static bool typeFromCode(const QString& code, ETShapeType& type);
};

} // namespace ShapeDB

#pragma once
// CProperty: the section of a member, a cable or a generated member: a database shape named by its
// shape name, a standard parametric shape given by its dimensions (ETStandard, ETStandardDimension),
// a user-defined section of typed values, a custom shape of the model, or a rigid section.
//
// The section values (area, shear areas, moments of inertia, section moduli, depth and width) are
// numbers the property holds: a standard shape computes them from its dimensions whenever a
// dimension or the standard type changes; a database shape receives them from the shape database
// (setValues) together with its shape name; a user section takes them as typed. Inches throughout.
//
// Local axes: x along the member, y the depth direction (strong axis bending Mz), z the width.
// area(0) is the axial area Ax, area(1) and area(2) the shear areas Ay and Az; momentOfInertia(0)
// is the torsion constant J, (1) Iy and (2) Iz. principalSectionModulus: 0 Sy (+z), 1 Sy (-z),
// 2 Sz (+y), 3 Sz (-y). Stiffness factors scale the stiffness per coordinate (cracked sections).
#include <QSharedData>
#include <QString>

#include <array>
#include <cstddef>

class obfstream;
class ibfstream;
namespace ShapeDB {
class CShape;
}

// Kinds of section (CProperty::type). Project files before record version 2 numbered database
// shapes 2, built-up shapes -3 and composite shapes -2; reading maps them to these numbers.
enum ETPropertyType : int {
    eptWood = -3,             // a wood shape of the shape database
    eptDatabase = -2,         // a shape of the shape database (written to STAAD as TABLE ST)
    eptStandard = -1,         // a standard parametric shape
    eptUser = 0,              // values typed by the user
    eptCustom = 1,            // a custom shape of the model (a "blob")
    eptDatabaseBuiltUp = 3,   // a database shape built up of parts
    eptDatabaseComposite = 4, // a composite database shape (its properties depend on the material)
    eptSTAADDatabase = 5      // a shape of the shape database named by a STAAD input file
};

// True for the kinds whose values come from a shape of the shape database.
bool IsDatabaseSectionType(int type);

// Standard parametric shapes.
enum ETStandard : int {
    estSquare = 0,
    estRectangle,
    estRound,
    estPipe,
    estAngle,
    estTee,
    estIBeam,
    estChannel,
    estTube,
    estZee,
    estSpandrel,
    estCount
};

// Dimension slots of the standard shapes, four per shape at most (see Property.cpp for each).
enum ETStandardDimension : int {
    esdSquareSide = 0,
    esdRectWidth = 1,
    esdRectDepth = 2,
    esdRoundDiameter = 3,
    esdPipeInside = 4,
    esdPipeOutside = 5,
    esdAngleHeight = 6,
    esdAngleVertThick = 7,
    esdAngleWidth = 8,
    esdAngleHorzThick = 9,
    esdTeeFlangeWidth = 10,
    esdTeeFlangeThick = 11,
    esdTeeWebThick = 12,
    esdTeeDepth = 13,
    esdIFlangeWidth = 14,
    esdIFlangeThick = 15,
    esdIWebThick = 16,
    esdIDepth = 17,
    esdChannelFlangeWidth = 18,
    esdChannelFlangeThick = 19,
    esdChannelWebThick = 20,
    esdChannelDepth = 21,
    esdTubeWidth = 22,
    esdTubeDepth = 23,
    esdTubeFlangeThick = 24,
    esdTubeWebThick = 25,
    esdZeeFlangeWidth = 26,
    esdZeeFlangeThick = 27,
    esdZeeWebThick = 28,
    esdZeeDepth = 29,
    esdSpandrelHeight = 30,
    esdSpandrelVertThick = 31,
    esdSpandrelWidth = 32,
    esdSpandrelHorzThick = 33,
    esdCount = 34
};

// Names of the standard shapes, by ETStandard.
extern const char* const standardNames[estCount];
// Labels of the dimension boxes of each standard shape, box by box (null: the box is not used).
extern const char* const stdDimName[estCount][4];

class CProperty
{
public:
    // Shape code of a rigid section.
    static constexpr int rigidShapeCode = 6;

    // A 12 x 12 in square standard section.
    CProperty();

    const QString& name() const { return d->m_name; }
    void name(const QString& text) { d->m_name = text; }
    int type() const { return d->m_type; }
    void type(int kind);
    int shapeCode() const { return d->m_shapeCode; }
    void shapeCode(int code) { d->m_shapeCode = code; }
    bool isRigid() const { return d->m_shapeCode == rigidShapeCode; }

    // --- standard shapes
    int standardType() const { return d->m_standardType; }
    // Makes the section the standard shape st; with makeStandard the section also becomes of the
    // standard kind (eptStandard), and a name that only repeated its database shape's is cleared.
    // Computes the values from the dimensions.
    void standardType(int st, bool makeStandard);
    double dimension(int index) const;
    // Stores a dimension; with recompute the values of a standard shape are computed again.
    void dimension(double value, int index, bool recompute);
    // The dimensions the standard type uses (slots) and how many.
    static int dimensionSlots(int standardType, int out[4]);
    // An empty text when the dimensions of the standard shape make a shape, else what is wrong.
    QString checkDimensions() const;
    // The dimension boxes of standard shape st (box 1 to 4 as the shape page shows them), checked
    // as the shape page checks them when it is left: an empty text, or the first thing wrong.
    static QString checkStandardBoxes(int standardType, const double box[4]);

    // --- database shapes
    // Name of the shape in the shape database (empty: none).
    const QString& dbShapeName() const { return d->m_dbShape; }
    // Makes the section a database shape with its values (the shape database calls it); the kind
    // is eptDatabase, or the database kind given (eptWood, eptSTAADDatabase, ...).
    void setUpFromDatabase(const QString& shapeName, int standardType, const std::array<double, 4>& dims, double A,
                           double Ay, double Az, double J, double Iy, double Iz, double depth, double width,
                           int kind = eptDatabase);
    // Makes the section the database shape with the database's own figures: area, shear areas,
    // torsion constant, inertias (the shape's strong axis is the local z axis), section moduli to
    // each side, depth and width, and the dimensions of the standard shape it resembles (none for
    // double angles and strands). A composite shape makes an eptDatabaseComposite section.
    void SetUpFromDBShape(const ShapeDB::CShape& shape);
    // Makes the section a custom one (eptCustom, no shape): axial area, shear areas along z and y,
    // Iz, Iy, the torsion constant J and the section moduli Sy (+z), Sy (-z), Sz (+y), Sz (-y).
    // Depth and width follow from the inertias and moduli (0 where a modulus is 0).
    void setUpAsCustom(double A, double Az, double Ay, double Iz, double Iy, double J, double syPlusZ, double syMinusZ,
                       double szPlusY, double szMinusY);
    // The database shape of the section, or null (not a database section, or a name the shape
    // database does not know).
    const ShapeDB::CShape* GetDBShape() const;
    // True when the section knows its dimensions (standard shapes, database shapes given them).
    bool hasCrossSectionData() const { return d->m_hasCrossSection; }

    // --- values
    double area(int coord = 0) const { return coord >= 0 && coord < 3 ? d->m_area[coord] : 0; }
    double shearArea(int coord) const { return coord == 1 || coord == 2 ? d->m_area[coord] : 0; }
    double momentOfInertia(int coord) const { return coord >= 0 && coord < 3 ? d->m_inertia[coord] : 0; }
    double principalSectionModulus(int i) const { return i >= 0 && i < 4 ? d->m_modulus[i] : 0; }
    double depth() const { return d->m_depth; }
    double width() const { return d->m_width; }
    // Angle of the principal axes to the local axes (radians).
    double alpha() const { return d->m_alpha; }
    // Sets the values of a user section (the kind becomes eptUser unless it is custom).
    void setValues(double A, double Ay, double Az, double J, double Iy, double Iz, double depth, double width);
    void setSectionModuli(double syPlusZ, double syMinusZ, double szPlusY, double szMinusY);
    // Makes the section a parametric one (eptStandard) of the values given, as an exchange file
    // states them; they stand until a dimension or the standard type changes.
    void setParametricValues(double A, double Ay, double Az, double J, double Iy, double Iz, double depth,
                             double width);

    // Rotation of the local axes about x (radians).
    double beta() const { return d->m_beta; }
    void beta(double angle) { d->m_beta = angle; }
    double stiffnessFactor(int coord) const { return coord >= 0 && coord < 3 ? d->m_factor[coord] : 1; }
    void setStiffnessFactor(double factor, int coord);

    // --- taper: depth at end 1 is the section's depth; end 2 has its own.
    bool canTaper() const;
    double taperDepth(int end) const;
    // Sets the depth at end 2, or with atStart the depth of the section itself (a standard shape).
    void setTaperDepth(double value, bool atStart);
    // The section's area, torsion constant and moments of inertia about y and z at another depth,
    // its other dimensions kept: the section of a tapered member along it. A database shape keeps
    // its own figures, scaled as those of the standard shape it resembles change. False when the
    // section cannot be tapered or the depth leaves no shape (zero or less, or no room for its
    // flanges).
    // With S, also the section moduli there (principalSectionModulus order).
    bool valuesAtDepth(double depth, double& A, double& J, double& Iy, double& Iz, double* S = nullptr) const;

    // Same shape: kind, standard type, dimensions, database shape and values; factors, beta and
    // the name aside.
    bool hasSameShape(const CProperty& other) const;
    bool operator==(const CProperty& other) const;

    // Listing text of one item: 1 the name, 2 the category (standard family or kind), 3 the shape
    // (database shape name or the name).
    QString list(int item) const;

    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    explicit CProperty(std::nullptr_t) {}
    void compute();

    // The values, shared by the copies of a section until one of them changes (a large model
    // holds the same few sections in thousands of members).
    struct Fields
    {
        QString m_name;
        int m_type = eptStandard;
        int m_shapeCode = 0;
        int m_standardType = estSquare;
        std::array<double, esdCount> m_dims{};
        QString m_dbShape;
        bool m_hasCrossSection = true;
        std::array<double, 3> m_area{};
        std::array<double, 3> m_inertia{};
        std::array<double, 4> m_modulus{};
        double m_depth = 0;
        double m_width = 0;
        double m_alpha = 0;
        double m_beta = 0;
        std::array<double, 3> m_factor{1, 1, 1};
        double m_taperDepth2 = 0;
        bool operator==(const Fields& other) const = default;
    };
    struct Data : QSharedData, Fields
    {};
    QSharedDataPointer<Data> d;
};

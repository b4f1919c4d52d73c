#pragma once
// A shape of the shape database: its name (and the other name it is known by), its family, its
// published figures by column name, the section properties derived from them, and its outline.
// Axes: x is the strong (major) axis, y the weak one; lengths in inches.
#include "QMTData/DBMaterial.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/ShapeGeometry.h"

#include <vector>

class QPainter;
class QRect;

namespace ShapeDB {

class CShape
{
public:
    CShape(const QString& name, const QString& alias, const CShapeFamily* family, std::vector<double> values);

    const QString& name() const { return mName; }
    // The other name of the shape (the EDI name of a steel shape), or empty.
    const QString& alias() const { return mAlias; }
    ETShapeType type() const { return mFamily->type; }
    const CShapeFamily& family() const { return *mFamily; }
    // The category path ("Steel\AISC\W Shapes"), with a backslash and the name when withName is set.
    QString GetPath(bool withName) const;
    bool SupportsPropertySet(int set) const;

    // A published figure by its column name ("A", "Ix", "bf", ...).
    bool HasProperty(const QString& property) const;
    // The figure, or 0 when the shape has none.
    double GetPropertyValue(const QString& property) const;

    double depth() const;
    double width() const;
    double area() const { return GetPropertyValue(QStringLiteral("A")); }
    double inertiaX() const { return GetPropertyValue(QStringLiteral("Ix")); }
    double inertiaY() const { return GetPropertyValue(QStringLiteral("Iy")); }
    double torsionConstant() const { return GetPropertyValue(QStringLiteral("J")); }
    // Elastic section modulus about axis 0 (x) or 1 (y), to the extreme fibre on the positive or
    // the negative side of the other axis (they differ for tees, channels and angles).
    double sectionModulus(int axis, bool positiveSide) const;
    // Shear area for a shear force along axis 0 (x) or 1 (y).
    double shearArea(int axis) const;

    // Draws the outlines to scale into rect (device pixels), the centroid at the rect's centre,
    // filled, with the centroidal axes z (across) and y (up). Defined by the GUI part of the
    // library (QMTDataGui), so that the model itself does not paint.
    void Draw(QPainter& dc, const QRect& rect) const;

    int NumGeometries() const { return int(mGeometries.size()); }
    const CShapeGeometry* GetGeometry(int index) const;
    // Total length of the outlines.
    double perimeter() const;

    // A composite shape carries the material its figures are based on; the shapes of this
    // database are all plain, so UseMaterial is false and GetMaterial blank.
    bool UseMaterial() const { return !mMaterial.isBlank(); }
    const MatDB::CDBMaterial& GetMaterial() const { return mMaterial; }
    // The file that defines a shape by its geometry (cold-formed shapes); none here.
    QString GetAssociatedFile() const { return {}; }

private:
    double value(const char* property) const;
    // S shapes and C channels: inner flange faces sloped 1 in 6.
    bool slopedFlanges() const;
    void buildOutline();

    QString mName;
    QString mAlias;
    const CShapeFamily* mFamily;
    std::vector<double> mValues;
    std::vector<CShapeGeometry> mGeometries;
    MatDB::CDBMaterial mMaterial;
};

} // namespace ShapeDB

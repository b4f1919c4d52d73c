#pragma once
// CLayer: a cut view, a named region of space (its cut plane) that limits what a window shows.
// Automatic cut views are made from the levels of the model's nodes and made again when the model
// changes; the user's own cut views are kept in the project file.
#include "QMTData/CutPlane.h"

#include <QString>

class CData;
class ibfstream;
class obfstream;

// The kinds of cut view (the kind numbers of CLayerManager).
enum ETLayerKind : int {
    lkAny = 0,
    lkAuto = 1,   // made from the model's node levels
    lkCustom = 2, // the user's own
};

class CLayer
{
public:
    CLayer() = default;
    CLayer(const QString& name, const CCutPlane& plane, int kind = lkCustom)
        : m_name(name), m_kind(kind), m_plane(plane)
    {
    }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    const CCutPlane& cutPlane() const { return m_plane; }
    void setCutPlane(const CCutPlane& plane) { m_plane = plane; }

    // The point lies in the cut view (within tolerance).
    bool contains(const CPoint3D& p, double tolerance) const { return m_plane.contains(p, tolerance); }
    // The object lies in the cut view: a node by its place, an element, area, side, diaphragm or
    // foundation by all its corners, a load by the object it loads. Objects with no place in space
    // (moving loads, cases, groups) lie in every cut view.
    bool contains(const CData& object, double tolerance) const;

    bool operator==(const CLayer& other) const = default;

    // The name and the cut plane (the kind is the list the record belongs to).
    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    QString m_name;
    int m_kind = lkCustom;
    CCutPlane m_plane;
};

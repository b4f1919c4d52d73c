#pragma once
// CAreaSide: one side of an area's boundary, between two points; areas that meet along a side
// share it. It carries a support (CSupport) for the nodes along it and a flag that lets this
// support override the supports given to those nodes by hand.
//
// Copy flags (besides CData's): 1500 the whole support; 1501 the support group, with 1502 .. 1507
// the fixity of X, Y, Z displacement and X, Y, Z rotation one by one; 1509 the override flag.
#include "QMTData/Coordinate.h"
#include "QMTData/Support.h"

#include <QStringList>

class CArea;

class CAreaSide : public CData
{
public:
    enum : int { flagSupports = 1500, flagSupportGroup = 1501, flagSupportX = 1502, flagOverride = 1509 };

    CAreaSide() = default;
    CAreaSide(const CCoordinate& start, const CCoordinate& end) : m_start(start), m_end(end) {}

    int prefixKind() const override { return pkAreaSide; }

    const CCoordinate& startPoint() const { return m_start; }
    const CCoordinate& endPoint() const { return m_end; }
    void setPoints(const CCoordinate& start, const CCoordinate& end)
    {
        m_start = start;
        m_end = end;
    }
    double length() const { return m_start.distanceTo(m_end); }
    // True when the side runs between a and b, in either direction.
    bool joins(const CCoordinate& a, const CCoordinate& b) const;
    // True when p lies on the side.
    bool contains(const CCoordinate& p) const { return p.isOnLine(m_start, m_end); }

    CSupport& support() { return m_support; }
    const CSupport& support() const { return m_support; }
    bool overridesNodeSupport() const { return m_override; }
    void overridesNodeSupport(bool on) { m_override = on; }

    // True when the area's boundary runs along this side.
    bool hasArea(const CArea& area) const;
    // Names of the model's areas along this side, separated by ", ".
    QString getAreaNames() const;

    CData* clone() const override { return new CAreaSide(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    CCoordinate m_start;
    CCoordinate m_end;
    CSupport m_support;
    bool m_override = false;
};

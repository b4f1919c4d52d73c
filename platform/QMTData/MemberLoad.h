#pragma once
// CMemberLoad: a load on a frame member: a concentrated force or moment, a uniform or linearly
// varying distributed load, a temperature change or gradient, wind (on the member and any ice on
// it) or the weight of ice, and the two patterns of concentrated loads that the creation dialog
// spreads into single point loads. Directions are local to the member unless the load is global.
// Positions: 0 the start, 1 the end; offsets are lengths along the member from its start node.
//
// Wind and ice loads compute their magnitude: manual wind is the wind pressure on the member's
// exposed width (its depth plus twice the ice thickness); ice weight is the weight of the ice
// ring around the member. With the ASCE 7 switch the ice thickness is the nominal thickness,
// raised to the design thickness by the height, the occupancy and the topographic factor, and the
// wind pressure follows from the project's wind data and the case's wind criteria.
//
// Copy flags (besides CLoad's): 604 the start offset, 902 the full-length flag, 903 the end
// offset, 904 the ASCE 7 switch, 905 the reversed wind, 906 the ice thickness, 907 the wind
// pressure, 908 the force coefficient Cf.
#include <array>

#include "QMTCore/ObjectPool.h"
#include "QMTData/ElementLoad.h"

class CMember;

class CMemberLoad : public CElementLoad
{
    BV_POOLED_ALLOCATION(CMemberLoad)

public:
    enum : int {
        flagStartOffset = 604,
        flagFullLength = 902,
        flagEndOffset = 903,
        flagASCE7 = 904,
        flagReverse = 905,
        flagIceThickness = 906,
        flagWindPressure = 907,
        flagCf = 908,
    };
    // Unit weight of ice (56 lb/ft^3) in kip/in^3.
    static constexpr double iceUnitWeight = 56.0 / 1000.0 / 1728.0;

    CMemberLoad() = default;
    explicit CMemberLoad(const QString& name) : CElementLoad(name) {}
    // A copy bound to another member (null: the same member as the source).
    CMemberLoad(const CMemberLoad& other, const CMember* member);
    CMemberLoad(const CMemberLoad&) = default;
    CMemberLoad& operator=(const CMemberLoad&) = default;

    CData* clone() const override { return new CMemberLoad(*this); }
    ETLoadKind loadKind() const override { return lkMember; }
    ETElement elementKind() const override { return eeMember; }

    CMember* member() const;
    void member(const CMember& member);
    void member(const CMember* member);
    bool hasObject() const override { return member() != nullptr; }

    ETMemberLoad type() const { return m_type; }
    void type(int type);
    ETDirection direction() const { return m_direction; }
    void direction(int direction);
    bool isGlobal() const { return m_global; }
    void setGlobal(bool global) { m_global = global; }

    // The magnitude at a position: a point load and the uniform and thermal types have one value
    // (any position), a linear load one per end; wind and ice answer their computed load per
    // length.
    double magnitude(ETPosition position = 0) const;
    void magnitude(double value, ETPosition position);
    void magnitude(double) const = delete;
    // The offset at a position: a full-length load, and the types that always cover the whole
    // member, run from 0 to the member's length.
    double offset(ETPosition position = 0) const;
    void offset(double value, ETPosition position);
    void offset(double) const = delete;
    // The offsets as stored, whatever the full-length flag says.
    double storedOffset(ETPosition position) const;

    bool fullLength() const { return m_fullLength; }
    void setFullLength(bool on) { m_fullLength = on; }
    bool onProjectedLength() const { return m_projected; }
    void onProjectedLength(bool on) { m_projected = on; }

    // Wind and ice.
    bool useASCE7IceWind() const { return m_useASCE7; }
    void setUseASCE7IceWind(bool on) { m_useASCE7 = on; }
    double iceThickness() const { return m_iceThickness; }
    void setIceThickness(double t) { m_iceThickness = t; }
    double windPressure() const { return m_windPressure; }
    void setWindPressure(double p) { m_windPressure = p; }
    bool reverseASCE7WindDirection() const { return m_reverse; }
    void setReverseASCE7WindDirection(bool on) { m_reverse = on; }
    // The force coefficient: the user's when one overrides it, else 2.0 (a sharp-edged section).
    double Cf() const { return m_Cf > 0.0 ? m_Cf : 2.0; }
    // A negative value removes the override.
    void setCf(double cf) { m_Cf = cf > 0.0 ? cf : -1.0; }
    bool hasOverrideCf() const { return m_Cf > 0.0; }
    // The ice thickness the load works with: the nominal one, or the ASCE 7 design thickness.
    double designIceThickness() const;

    bool scaleMagnitude(double factor, double add = 0.0) override;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Fields: 3 the member's name, 4 the type's name, 5 the start magnitude, 6 the end magnitude,
    // 7 the description of a wind or ice load.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    // Load per length of a wind or ice load.
    double windIceLoad() const;

    ETMemberLoad m_type = mlUniform;
    ETDirection m_direction = edY;
    bool m_global = false;
    std::array<double, 2> m_magnitudes{};
    std::array<double, 2> m_offsets{};
    bool m_fullLength = true;
    bool m_projected = false;
    bool m_useASCE7 = false;
    double m_iceThickness = 0.0;
    double m_windPressure = 0.0;
    bool m_reverse = false;
    double m_Cf = -1.0;
};

#pragma once
// CModeShapeCase: a case that holds one mode shape of the dynamic analysis (its number from 1),
// with what the analysis found of the mode: its frequency, its participation factors along X, Y
// and Z (the part of a ground motion along the axis that the mode takes, for its shape as
// stored: largest translation 1) and its effective (modal) masses along them.
#include "QMTData/LoadCase.h"

#include <array>

class CModeShapeCase : public CLoadCase
{
public:
    CModeShapeCase() = default;
    explicit CModeShapeCase(int mode);

    CData* clone() const override { return new CModeShapeCase(*this); }
    ETLoadCase kind() const override { return lcModeShape; }
    QString defaultNamePrefix() const override { return QStringLiteral("Mode "); }

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode < 1 ? 1 : mode; }

    // Hz; 0 until an analysis found the mode.
    double frequency() const { return m_frequency; }
    double period() const { return m_frequency > 0.0 ? 1.0 / m_frequency : 0.0; }
    // Along axis 0 X, 1 Y, 2 Z.
    double participation(int axis) const { return axis >= 0 && axis < 3 ? m_participation[size_t(axis)] : 0.0; }
    double modalMass(int axis) const { return axis >= 0 && axis < 3 ? m_modalMass[size_t(axis)] : 0.0; }
    void setModalResults(double frequency, const std::array<double, 3>& participation,
                         const std::array<double, 3>& modalMass);

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_mode = 1;
    double m_frequency = 0.0;
    std::array<double, 3> m_participation{};
    std::array<double, 3> m_modalMass{};
};

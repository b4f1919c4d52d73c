#pragma once
// CResponseCase: a response-spectrum case: a design spectrum and its scale factor along each
// global axis. The settings of the dynamic analysis that every response case shares (the modal
// combination method, the damping, the load case whose loads add mass and the number of modes)
// are class-wide and belong to the project (it saves and reads them).
//
// Copy flags (besides those of CLoadCase): 200 the spectrum, 201, 202, 203 the X, Y, Z factors.
#include <QString>

#include <array>

#include "QMTData/DesignSpectra.h"
#include "QMTData/LoadCase.h"

class CResponseCase : public CLoadCase
{
public:
    enum : int { flagSpectrum = 200, flagFactorX = 201, flagFactorY = 202, flagFactorZ = 203 };

    CResponseCase() = default;
    explicit CResponseCase(const QString& name) : CLoadCase(name) {}

    CData* clone() const override { return new CResponseCase(*this); }
    ETLoadCase kind() const override { return lcResponse; }
    QString defaultNamePrefix() const override { return QStringLiteral("Response "); }

    // Scale factor along axis 0 X, 1 Y, 2 Z (0 for another axis).
    double factor(int axis) const;
    void factor(int axis, double value);

    CDesignSpectra& designSpectrum() { return m_spectrum; }
    const CDesignSpectra& designSpectrum() const { return m_spectrum; }
    // Position of the spectrum in the response-spectrum file (-1: none chosen).
    int spectrumIndex() const { return m_spectrumIndex; }
    void setSpectrumIndex(int index) { m_spectrumIndex = index < 0 ? -1 : index; }

    // Class-wide settings of the dynamic analysis.
    static ETResponseMethod smResponseMethod;
    static double smDampingFactor;  // a fraction (0.05 is 5 %)
    static QString smMassCase;      // name of the case whose loads add mass; empty for none
    static int smMassCaseDirection; // global axis of gravity for that mass: 0 X, 1 Y, 2 Z
    static int smModes;             // number of mode shapes found by the last analysis
    static const QString& massCaseName() { return smMassCase; }
    static void massCaseName(const QString& name) { smMassCase = name; }
    // The class-wide settings as one value, to read a project aside and put them in place later.
    struct Settings
    {
        ETResponseMethod method = rmCQC;
        double damping = 0.05;
        QString massCase;
        int massCaseDirection = 1;
        int modes = 0;
    };
    static Settings settings();
    static void applySettings(const Settings& settings);
    // Puts the class-wide settings back to their defaults (a new project).
    static void resetSettings() { applySettings(Settings{}); }
    static void writeSettings(obfstream& out);
    // Reads settings written by writeSettings; fails the stream for implausible values.
    static bool readSettings(ibfstream& in, Settings& settings);

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Field 85: the quick information of the dynamic cases list.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    std::array<double, 3> m_factors{1.0, 0.0, 0.0};
    CDesignSpectra m_spectrum;
    int m_spectrumIndex = -1;
};

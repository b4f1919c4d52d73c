#pragma once
// CFactoredSourceCase: a combination by load source (an equation combination, and the automatic
// building-code combinations): a factor for each load source, applied to every contributing
// service case of that source, and one case scale factor over the whole equation.
//
// Copy flags (besides those of CDependentCase): 401 the source factors, 402 the case scale factor.
#include <array>

#include "QMTData/DependentCase.h"

class CFactoredSourceCase : public CDependentCase
{
public:
    enum : int { flagCaseFactor = 402 };

    CFactoredSourceCase() { m_factors.fill(0.0); }
    explicit CFactoredSourceCase(const QString& name) : CDependentCase(name) { m_factors.fill(0.0); }

    CData* clone() const override { return new CFactoredSourceCase(*this); }
    ETLoadCase kind() const override { return lcFactoredSource; }
    QString defaultNamePrefix() const override { return QStringLiteral("Equation "); }

    // The factor of a load source; with scaled, times the case factor (0 for an invalid source).
    double factor(ETLoadSource source, bool scaled = false, bool = false) const;
    void setFactor(ETLoadSource source, double value);
    // The factor a contributing case enters the equation with: case factor times its source's.
    double factor(const CLoadCase* lc) const;

    double caseFactor() const { return m_caseFactor; }
    void caseFactor(double value) { m_caseFactor = value; }
    void setCaseFactor(double value) { m_caseFactor = value; }

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    double effectiveFactor(const CLoadCase* lc) const override { return factor(lc); }

private:
    std::array<double, kLoadSources> m_factors;
    double m_caseFactor = 1.0;
};

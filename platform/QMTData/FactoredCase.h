#pragma once
// CFactoredCase: a factored combination, a factor for each contributing service case.
// Copy flags: those of CDependentCase.
#include "QMTData/DependentCase.h"

class CFactoredCase : public CDependentCase
{
public:
    CFactoredCase() = default;
    explicit CFactoredCase(const QString& name) : CDependentCase(name) {}

    CData* clone() const override { return new CFactoredCase(*this); }
    ETLoadCase kind() const override { return lcFactored; }
    QString defaultNamePrefix() const override { return QStringLiteral("Combination "); }

    // The factor of a case (0 when it does not contribute).
    double factor(const CLoadCase* lc, bool = false) const;
    double factor(const CLoadCase* lc, bool unused = false)
    {
        return static_cast<const CFactoredCase*>(this)->factor(lc, unused);
    }
    // Sets the factor of a contributing case; false when the case does not contribute.
    bool factor(const CLoadCase* lc, double value);

protected:
    double effectiveFactor(const CLoadCase* lc) const override { return factor(lc); }
};

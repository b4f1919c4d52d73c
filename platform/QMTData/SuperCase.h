#pragma once
// CSuperCase: a superposition of result sets that the analysis gives (static, dynamic,
// time-history and moving-load results), each with a factor; a nonzero factor includes it.
//
// A component is one result set: a load case and a result time. Result times: -1 first-order
// static results, -2 second-order static results, -3 and -4 the maximum and minimum envelope of a
// moving-load or time-history case, -5 the response-spectrum results.
//
// Copy flags: those of CDependentCase; 400 takes the components with their factors.
#include <cstdint>
#include <vector>

#include "QMTData/DependentCase.h"

class CSuperCase : public CDependentCase
{
public:
    struct superCaseInfo
    {
        std::uint32_t caseId = 0;
        double time = -1.0;
        bool included = false;
        double factor = 0.0;
        // The component's load case, or null when it is no longer in the project.
        CLoadCase* loadCase() const;
        bool operator==(const superCaseInfo&) const = default;
    };

    CSuperCase() = default;
    explicit CSuperCase(const QString& name) : CDependentCase(name) {}

    CData* clone() const override { return new CSuperCase(*this); }
    ETLoadCase kind() const override { return lcSuper; }
    QString defaultNamePrefix() const override { return QStringLiteral("Superposition "); }

    // Brings the components in line with the project: one per result set of every service case,
    // combination and response case; components whose case is gone are dropped, the others keep
    // their factors, new ones start with factor 0 (excluded).
    void updateCaseArray();
    // Number of components, or of the included ones.
    int componentCases(bool includedOnly) const;
    // Component i from 1 (of all, or of the included ones); null when out of range.
    superCaseInfo* caseInfo(int i, bool includedOnly);
    const superCaseInfo* caseInfo(int i, bool includedOnly) const;
    // Adds a component (or changes the factor of an existing one); a nonzero factor includes it.
    void addComponent(const CLoadCase* lc, double time, double factor);
    // The text of a result time of a case.
    static QString resultTimeName(double time, const CLoadCase* lc);

    int contributingCases() const override;
    CLoadCase* contributingCase(int i) const override;
    bool isContributing(const CLoadCase* lc) const override;
    void purgeCases(const CLoadCase* removed = nullptr) override;
    bool linksAreValid(const CProject& project) const override;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Field 29 lists the included components.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    double effectiveFactor(const CLoadCase* lc) const override;

private:
    std::vector<superCaseInfo> m_components;
};

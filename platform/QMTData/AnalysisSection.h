#pragma once
// Settings of the analysis: the custom member-result section counts of the "custom" performance
// setting, the iteration limit of one-way elements and the default static analysis type.
#include "QMTData/IniField.h"

#include <array>

class CAnalysisSection
{
public:
    CAnalysisSection();

    // Internal sections per member for the custom performance setting, in the order no loads,
    // full-span load, partial-span load, concentrated load (3 to 201).
    std::array<int, 4> customSections{};
    // Maximum iterations of one-way (tension- or compression-only) elements (3 to 25).
    int iterationLimit = 10;
    // Static analysis type of new projects: index into the three static analysis type names.
    int staticAnalysisType = 0;

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CAnalysisSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        static constexpr int kSections[4] = {5, 11, 21, 21};
        for (int i = 0; i < 4; ++i)
            v.integer(IniIndexedKey("CustomSections", i), s.customSections[i], kSections[i], 3, 201);
        v.integer(QStringLiteral("IterationLimit"), s.iterationLimit, 10, 3, 25);
        v.integer(QStringLiteral("StaticAnalysisType"), s.staticAnalysisType, 0, 0, 2);
    }
};

#pragma once
// The four symbol sizes of the graphic views, in whole pixels (1 to 300).
#include "QMTData/IniField.h"

class CSizeSection
{
public:
    CSizeSection();

    int smallWidth = 2;   // "Small Width (axes, elements and loads)"
    int largeWidth = 7;   // "Large Width (nodes, vertices and reactions)"
    int smallLength = 15; // "Small Length (axes and releases)"
    int largeLength = 40; // "Large Length (loads, reactions, springs)"

    // Size 0 to 3 in the order above (0 for any other index); setSize ignores other indices.
    int size(int index) const;
    void setSize(int index, int pixels);

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CSizeSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.integer(QStringLiteral("SmallWidth"), s.smallWidth, 2, 1, 300);
        v.integer(QStringLiteral("LargeWidth"), s.largeWidth, 7, 1, 300);
        v.integer(QStringLiteral("SmallLength"), s.smallLength, 15, 1, 300);
        v.integer(QStringLiteral("LargeLength"), s.largeLength, 40, 1, 300);
    }
};

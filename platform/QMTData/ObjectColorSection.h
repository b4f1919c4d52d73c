#pragma once
// Name colours: 16 colours, each with a name prefix; an object whose name begins with a prefix
// (case-sensitive) is drawn in that prefix's colour when the switch is on.
#include "QMTData/IniField.h"

#include <array>

class CObjectColorSection
{
public:
    static constexpr int kCount = 16;
    static constexpr int kPrefixLength = 50; // characters a prefix may hold

    CObjectColorSection();

    bool useObjectColors = true;
    std::array<COLORREF, kCount> colors{};
    std::array<QString, kCount> prefixes;

    // The colour of the first row whose non-empty prefix begins the name; false when none does or
    // the switch is off.
    bool colorFor(const QString& name, COLORREF& color) const;

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CObjectColorSection&) const = default;

    static COLORREF defaultColor(int index);

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.flag(QStringLiteral("UseObjectColors"), s.useObjectColors, true);
        for (int i = 0; i < kCount; ++i) {
            v.color(IniIndexedKey("Color", i), s.colors[i], defaultColor(i));
            v.text(IniIndexedKey("Prefix", i), s.prefixes[i], QString(), kPrefixLength);
        }
    }
};

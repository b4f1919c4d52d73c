#pragma once
// The fonts of reports and graphics, numbered as the report code uses them.
#include "QMTData/BVFont.h"
#include "QMTData/IniField.h"

#include <array>

enum ETFontEntry {
    kFontReportTitles = 0,
    kFontReportTitles2 = 1,
    kFontTableHeading = 2,
    kFontTableSubHeading = 3,
    kFontNormalText = 4,
    kFontGraphicLabels = 5,
    kFontGraphicLegends = 6,
    kFontGreekHeading = 7,
    kFontGreekNormal = 8,
    kFontDesignHeading = 9,
    kFontDesignText = 10,
    kFontDesignFixed = 11,
    kFontCount = 12
};

class CFontSection
{
public:
    CFontSection();

    std::array<CBVFont, kFontCount> fonts;

    // The record of an entry; the normal text font for an index outside the table.
    const CBVFont& font(int index) const;
    CBVFont& font(int index);
    // The label of an entry ("Report Titles", ...).
    static QString label(int index);
    static CBVFont defaultFont(int index);

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CFontSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        for (int i = 0; i < kFontCount; ++i) {
            const CBVFont d = defaultFont(i);
            const QString k = IniIndexedKey("Font", i);
            v.text(k + QStringLiteral("/Face"), s.fonts[i].face, d.face, CBVFont::kFaceLength);
            v.integer(k + QStringLiteral("/Size"), s.fonts[i].size, d.size, 1, 144);
            v.flag(k + QStringLiteral("/Bold"), s.fonts[i].bold, d.bold);
            v.flag(k + QStringLiteral("/Italic"), s.fonts[i].italic, d.italic);
        }
    }
};

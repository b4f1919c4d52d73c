#pragma once
// Settings of the 3-D views: quality, OpenGL switches and the drawing sizes. The camera writes
// the six drawing sizes at every viewport change from the size section (pixels) and the current
// zoom (model units); every drawing routine reads them from here.
#include "QMTData/IniField.h"

class CGraphicsSection
{
public:
    CGraphicsSection();

    int quality = 3;                  // 1 low, 2 medium, 3 high
    bool transparency = true;         // "Transparency"
    bool lighting = true;             // "Lighting"
    bool rubberBand = true;           // "Rubber Band"
    bool blendResultColors = true;    // "Blend result colors"
    bool textureFonts = true;         // "Use Texture Fonts"
    bool hardwareAcceleration = true; // "Use hardware acceleration (if supported by video card)"
    bool antiAliasedText = true;      // "Use anti-aliased text (if supported by video card)"

    float lineWidth = 2.0f;  // small width in pixels (the line width of most drawing)
    float pointSize = 7.0f;  // large width in pixels
    float symbolSize = 1.0f; // small length in model units
    float arrowSize = 4.0f;  // large length in model units
    float braceSize = 0.1f;  // small width in model units
    float largeWidth = 0.5f; // large width in model units

    // The fall-back after a graphics failure: medium quality without hardware acceleration and
    // anti-aliased text.
    void reduceQuality();

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CGraphicsSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.integer(QStringLiteral("Quality"), s.quality, 3, 1, 3);
        v.flag(QStringLiteral("Transparency"), s.transparency, true);
        v.flag(QStringLiteral("Lighting"), s.lighting, true);
        v.flag(QStringLiteral("RubberBand"), s.rubberBand, true);
        v.flag(QStringLiteral("BlendResultColors"), s.blendResultColors, true);
        v.flag(QStringLiteral("TextureFonts"), s.textureFonts, true);
        v.flag(QStringLiteral("HardwareAcceleration"), s.hardwareAcceleration, true);
        v.flag(QStringLiteral("AntiAliasedText"), s.antiAliasedText, true);
        constexpr float kMax = 1.0e9f;
        v.real(QStringLiteral("LineWidth"), s.lineWidth, 2.0f, 0.0f, kMax);
        v.real(QStringLiteral("PointSize"), s.pointSize, 7.0f, 0.0f, kMax);
        v.real(QStringLiteral("SymbolSize"), s.symbolSize, 1.0f, 0.0f, kMax);
        v.real(QStringLiteral("ArrowSize"), s.arrowSize, 4.0f, 0.0f, kMax);
        v.real(QStringLiteral("BraceSize"), s.braceSize, 0.1f, 0.0f, kMax);
        v.real(QStringLiteral("LargeWidth"), s.largeWidth, 0.5f, 0.0f, kMax);
    }
};

#pragma once
// Design defaults: general checks and deflection limits, composite steel beams, reinforced
// concrete and wood members. Lengths in inches, stresses in ksi.
#include "QMTData/IniField.h"

#include <array>

class CDesignSection
{
public:
    // Deflection cases of the span ratios and absolute limits.
    enum ETDeflectionCase { kLiveOnly = 0, kSnowOrWind = 1, kDeadPlusLive = 2, kOther = 3 };

    CDesignSection();

    // General
    double unityLimit = 1.0;                // unity success limit (0.9 to 1.1)
    int searchCount = 5;                    // design search items (1 to 10)
    bool echoParameters = false;            // echo parameters in design group reports
    bool sideswayFrames = true;             // default to sidesway frames
    bool doAllChecks = false;               // do all checks even if the combined check controls
    bool stressCheckGroups = false;         // create stress-check (generic) design groups
    std::array<int, 4> spanRatios{};        // deflection span ratios L/n (1 to 1999), by case
    std::array<double, 4> absoluteLimits{}; // absolute deflection limits, inches (0 = none)
    // Steel (composite beams)
    bool shored = false;
    double slabThickness = 4.0;     // 2.0 to 36.0 in
    double slabStrength = 4.0;      // slab f'c, 2.0 to 10.0 ksi
    double steelBeamSpacing = 96.0; // 6.0 to 500.0 in
    // Concrete
    bool symmetricStirrups = true;
    bool highSeismic = false;
    bool metricRebar = false;
    double mainFy = 60.0;               // 0.1 to 100.0 ksi
    double stirrupFy = 60.0;            // 0.1 to 100.0 ksi
    double concreteBeamSpacing = 120.0; // 6.0 to 200.0 in
    double betaParme = 0.65;            // 0.5 to 1.0
    int stirrupSize = 1;                // index into the 19 rebar size names
    double topCover = 1.5;              // 1.0 to 5.0 in
    double bottomCover = 1.5;           // 1.0 to 5.0 in
    double supportWidth = 12.0;         // 1.0 to 100.0 in
    int slabLayers = 2;                 // 1 or 2
    bool outsideLayerVertical = true;   // the first of the two mat orientations is outside
    // Wood
    bool isRepeat = false;
    bool isTreated = false;
    bool isWet = false;
    bool holeReduction = false;

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CDesignSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.real(QStringLiteral("UnityLimit"), s.unityLimit, 1.0, 0.9, 1.1);
        v.integer(QStringLiteral("SearchCount"), s.searchCount, 5, 1, 10);
        v.flag(QStringLiteral("EchoParameters"), s.echoParameters, false);
        v.flag(QStringLiteral("SideswayFrames"), s.sideswayFrames, true);
        v.flag(QStringLiteral("DoAllChecks"), s.doAllChecks, false);
        v.flag(QStringLiteral("StressCheckGroups"), s.stressCheckGroups, false);
        static constexpr int kRatios[4] = {360, 240, 240, 180};
        for (int i = 0; i < 4; ++i) {
            v.integer(IniIndexedKey("SpanRatio", i), s.spanRatios[i], kRatios[i], 1, 1999);
            v.real(IniIndexedKey("AbsoluteLimit", i), s.absoluteLimits[i], 0.0, 0.0, 1.0e6);
        }
        v.flag(QStringLiteral("Shored"), s.shored, false);
        v.real(QStringLiteral("SlabThickness"), s.slabThickness, 4.0, 2.0, 36.0);
        v.real(QStringLiteral("SlabStrength"), s.slabStrength, 4.0, 2.0, 10.0);
        v.real(QStringLiteral("SteelBeamSpacing"), s.steelBeamSpacing, 96.0, 6.0, 500.0);
        v.flag(QStringLiteral("SymmetricStirrups"), s.symmetricStirrups, true);
        v.flag(QStringLiteral("HighSeismic"), s.highSeismic, false);
        v.flag(QStringLiteral("MetricRebar"), s.metricRebar, false);
        v.real(QStringLiteral("MainFy"), s.mainFy, 60.0, 0.1, 100.0);
        v.real(QStringLiteral("StirrupFy"), s.stirrupFy, 60.0, 0.1, 100.0);
        v.real(QStringLiteral("ConcreteBeamSpacing"), s.concreteBeamSpacing, 120.0, 6.0, 200.0);
        v.real(QStringLiteral("BetaParme"), s.betaParme, 0.65, 0.5, 1.0);
        v.integer(QStringLiteral("StirrupSize"), s.stirrupSize, 1, 0, 18);
        v.real(QStringLiteral("TopCover"), s.topCover, 1.5, 1.0, 5.0);
        v.real(QStringLiteral("BottomCover"), s.bottomCover, 1.5, 1.0, 5.0);
        v.real(QStringLiteral("SupportWidth"), s.supportWidth, 12.0, 1.0, 100.0);
        v.integer(QStringLiteral("SlabLayers"), s.slabLayers, 2, 1, 2);
        v.flag(QStringLiteral("OutsideLayerVertical"), s.outsideLayerVertical, true);
        v.flag(QStringLiteral("IsRepeat"), s.isRepeat, false);
        v.flag(QStringLiteral("IsTreated"), s.isTreated, false);
        v.flag(QStringLiteral("IsWet"), s.isWet, false);
        v.flag(QStringLiteral("HoleReduction"), s.holeReduction, false);
    }
};

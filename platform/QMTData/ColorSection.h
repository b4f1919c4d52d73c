#pragma once
// The colours of the views and reports: an array of COLORREF values read by index. The Default
// Colors preference page names most entries; the others are used by index alone.
#include "QMTData/IniField.h"

#include <array>

enum ETColorEntry {
    kColorCoordinateAxes = 0,
    kColorGrids = 1,
    kColorMembers = 2,
    kColorMemberAxes = 3,
    kColorMemberDiagramLine = 4,
    kColorMemberDiagramFill = 5,
    kColorMemberLegendLabels = 6,
    kColorPlateLegendLabels = 7,
    kColorTitleText = 8,
    kColorMemberLoads = 9,
    kColorNodalLoads = 10,
    kColorNodes = 11,
    kColorPlateAxes = 12,
    kColorPlates = 13,
    kColorPlateLoads = 14,
    kColorMemberReleases = 15,
    kColorMemberSemiRigid = 16,
    kColorNodalSupports = 17,
    kColorSpringSupports = 18,
    kColorWindowBackground = 19,
    kColorRigidDiaphragms = 20,
    kColorAreas = 21,
    kColorCables = 22,
    kColorMovingLoads = 23,
    kColorDesignMeshes = 24,
    kColorAreaVertices = 25,
    kColorMemberBracing = 26,
    kColorAreaSideLoads = 27,
    kColorMemberLabels = 28,
    kColorRigidLinks = 29,
    kColorIceWindLoads = 30,
    kColorSettlementLabels = 31,
    kColorMeshedPlates = 32,
    kColorMeshedNodes = 33,
    kColorAreaLoads = 34,
    kColorGeneratedAreaLoads = 35,
    kColorThermalLoads = 36,
    kColorSpanArrows = 37,
    kColorAreaSides = 38,
    kColorFoundations = 39,
    kColorReportProblem = 40,
    kColorReportWarning = 41,
    kColorReportSolution = 42,
    kColorReportInformation = 43,
    kColorSelectedNodes = 44,
    kColorSteelConnections = 45,
    kColorUnHighlighted = 46,
    kColorSelectedWireframe = 47,
    kColorCount = 48
};

class CColorSection
{
public:
    CColorSection();

    std::array<COLORREF, kColorCount> colors{};

    // The entry's colour; black for an index outside the table.
    COLORREF color(int index) const;
    COLORREF operator[](int index) const { return color(index); }
    // Ignores an index outside the table.
    void setColor(int index, COLORREF value);
    // The label of an entry on the Default Colors page, or an empty text for entries used by
    // index alone.
    static QString label(int index);
    static COLORREF defaultColor(int index);

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CColorSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        for (int i = 0; i < kColorCount; ++i)
            v.color(IniIndexedKey("Entry", i), s.colors[i], defaultColor(i));
    }
};

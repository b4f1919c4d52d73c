#pragma once
// Report defaults: page margins (inches), the page-count warning, member output sections and the
// report switches, named by their labels on the Reports preference page.
#include "QMTData/IniField.h"

class CReportSection
{
public:
    CReportSection();

    int memberSections = 5;          // "Member Output Sections" (1 to 99)
    double leftMargin = 1.0;         // "Left, inches" (above 0, at most 99)
    double rightMargin = 0.75;       // "Right, inches"
    double topMargin = 0.75;         // "Top, inches"
    double bottomMargin = 0.75;      // "Bottom, inches"
    int warnPages = 50;              // "Warn if report pages > N:" (1 or more)
    bool resultsByLoadCase = true;   // "Show Results By Load Case"
    bool tableLines = true;          // "Use Table Lines"
    bool showEmptyItems = false;     // "Show Empty Report Items"
    bool headerFooter = true;        // "Show Header/Footer"
    bool breakPageEachTable = false; // "Break Page at Each Table"
    bool extremeTablesOnly = false;  // "Extreme Result Tables Only"
    bool pageNumber = true;          // "Page Number"

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CReportSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.integer(QStringLiteral("MemberSections"), s.memberSections, 5, 1, 99);
        constexpr double kMin = 1.0e-6;
        v.real(QStringLiteral("LeftMargin"), s.leftMargin, 1.0, kMin, 99.0);
        v.real(QStringLiteral("RightMargin"), s.rightMargin, 0.75, kMin, 99.0);
        v.real(QStringLiteral("TopMargin"), s.topMargin, 0.75, kMin, 99.0);
        v.real(QStringLiteral("BottomMargin"), s.bottomMargin, 0.75, kMin, 99.0);
        v.integer(QStringLiteral("WarnPages"), s.warnPages, 50, 1, 1000000);
        v.flag(QStringLiteral("ResultsByLoadCase"), s.resultsByLoadCase, true);
        v.flag(QStringLiteral("TableLines"), s.tableLines, true);
        v.flag(QStringLiteral("ShowEmptyItems"), s.showEmptyItems, false);
        v.flag(QStringLiteral("HeaderFooter"), s.headerFooter, true);
        v.flag(QStringLiteral("BreakPageEachTable"), s.breakPageEachTable, false);
        v.flag(QStringLiteral("ExtremeTablesOnly"), s.extremeTablesOnly, false);
        v.flag(QStringLiteral("PageNumber"), s.pageNumber, true);
    }
};

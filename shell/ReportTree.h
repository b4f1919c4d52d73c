#pragma once
// CReportTree: provider 1 of the Create tab. The heading "Report Styles" with the custom report
// styles of the style manager, sorted by name; a double-click on a style, or a drag of it out of
// the tree to the right, opens a report window on it.
//
// Item ids: 10000 the heading; n x 256 + 100 custom style n (1 .. 255, its place in the style
// manager).
#include "shell/CreateData.h"
#include "toolkit/TreeCtrl.h"

class CReportTree : public CCreateData
{
public:
    static constexpr int kHeading = 10000;
    static constexpr int kStyleImage = 4; // above the provider's image base
    static constexpr int kMaxStyles = 255;

    explicit CReportTree(CCreateTree* tree);

    // The item id of custom style n, and back (0 for an id of no style).
    static int styleItemId(int style) { return style * 256 + 100; }
    static int styleOfItemId(int id);

    // Fills the heading once per structure type and again whenever the custom styles changed.
    void fill() override;
    void OnWindowChange(const CWindowFilter&) override {}
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnDoubleClick(UINT flags, QPoint point) override;
    QString cursorName() const override { return QStringLiteral("REPORT_CURSOR"); }
    int imageBase() const override { return 10; }

    int lastChosen() const { return m_lastChosen; }

private:
    // Opens a report window on the style of the item id.
    void open(int id);

    int m_structureType = 6;
    int m_styleRevision = -1;
    int m_lastChosen = kHeading;
    HTREEITEM m_heading = nullptr;
};

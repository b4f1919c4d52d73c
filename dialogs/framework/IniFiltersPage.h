#pragma once
// Preferences "Appearance::Filters": the display filter new graphic windows start with, as a
// check tree with sections for the window, nodes, members, plates, springs, cables, areas and
// loads. The window values (data tip delay, displacement factor, nudge angle, zoom and border
// factors, drawing tool, result display points) and the name filters are typed into the tree;
// a value outside its range is refused with a message and the tree shows the stored value again.
#include "QMTData/FilterSection.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/framework/IniPage.h"
#include "toolkit/TreeCtrl.h"

#include <array>

class TCheckTreeCtrl;
class TTreeItem;

class TIniFiltersPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3407, IDC_TREE = 533 };
    static const int smHelpContext[];
    // The longest name filter kept.
    static constexpr int kNameFilterLength = 255;

    TIniFiltersPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    TCheckTreeCtrl* tree() const { return m_tree; }
    // The filter as the page would store it now.
    CWindowFilter filter() const;
    // An edited value label: true when the text was stored (else the message).
    bool endLabelEdit(HTREEITEM item, const QString& text);

private:
    void buildTree();
    TTreeItem check(const TTreeItem& parent, const char* label, int sw);
    void buildWindow(const TTreeItem& root);
    void buildNodes(const TTreeItem& root);
    void buildMembers(const TTreeItem& root);
    void buildPlates(const TTreeItem& root);
    void buildSprings(const TTreeItem& root);
    void buildCables(const TTreeItem& root);
    void buildAreas(const TTreeItem& root);
    void buildLoads(const TTreeItem& root);

    TCheckTreeCtrl* m_tree = nullptr;
    CWindowFilter m_filter;
    CFilterSection m_section;
    // The tree's bound values: the switches, the name filters (by CWindowFilter::ETNameFilter),
    // spring forces, the displacement factor, the drawing tool and the result display points.
    std::array<bool, CWindowFilter::kSwitches> m_flags{};
    std::array<QString, CWindowFilter::kNameFilters> m_names;
    bool m_springForces = false;
    double m_scale = 1.0;
    int m_drawMode = 0;
    int m_points = 11;
};

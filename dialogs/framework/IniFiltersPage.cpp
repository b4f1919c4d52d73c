/*
 * Shows the default filter of new windows as a tree and edits it through buffers held by the page.
 * buildTree first copies the preferred filter into these buffers, then creates rows bound to them.
 * endLabelEdit checks a typed text and writes it through the row's binding, so the buffers hold
 * the current state and the tree is never read back. On apply, filter() puts the buffers onto a
 * copy of the starting filter and updateIni stores it, while four view settings go straight to
 * ini.filter().
 */
#include "dialogs/framework/IniFiltersPage.h"

#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/CheckTree.h"
#include "toolkit/core/MessageBox.h"

#include <QLabel>
#include <QVBoxLayout>

const int TIniFiltersPage::smHelpContext[] = {IDC_TREE, 20236, 0, 0};

namespace {
using F = CWindowFilter;
// Pi/4, about 0.785 radians or 45 degrees; the nudge angle may go this far either way.
constexpr double kQuarterPi = 0.78539816339744831;
constexpr double kMaxScale = 1.0e6;
// In milliseconds, so a flyover tip can be delayed by up to one minute.
constexpr int kMaxDelay = 60000;

// A caption and the index of its switch, which is also the index into m_flags.
struct Label
{
    const char* text;
    int sw;
};
} // namespace

// The page works on its own filter and section values, taken once here. Edits stay in them until
// OnApply, so leaving the sheet without applying changes nothing in ini.
TIniFiltersPage::TIniFiltersPage()
    : TIniPage(IDD, QStringLiteral("Appearance::Filters"), smHelpContext, "preferences;filter"),
      m_filter(CWindowFilter::preferred()), m_section(ini.filter())
{
    m_tree = addCheckTree(QStringLiteral("Change default filter settings for NEW windows."), IDC_TREE,
                          [this](HTREEITEM item, const QString& text) { return endLabelEdit(item, text); });
}

BOOL TIniFiltersPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    buildTree();
    // Building the tree is not an edit, so the flag is cleared after it.
    m_pageModified = false;
    return TRUE;
}

// The row is bound to the flag's place in m_flags, from where filter() later reads it. The new row
// is returned so that callers can hang further rows under it.
TTreeItem TIniFiltersPage::check(const TTreeItem& parent, const char* label, int sw)
{
    return parent.AddChild(TCheckedTreeItem(QString::fromLatin1(label), m_flags[size_t(sw)]));
}

// The buffers must be filled before any row is created, because the rows take their first state
// from them. The switches are copied in full, including those that get no row, so filter() writes
// those back unchanged.
void TIniFiltersPage::buildTree()
{
    for (int sw = 0; sw < F::kSwitches; ++sw)
        m_flags[size_t(sw)] = m_filter.flag(sw);
    for (int n = 0; n < F::kNameFilters; ++n)
        m_names[size_t(n)] = m_filter.nameFilter(n).list();
    m_springForces = m_filter.showSpringReactions();
    m_scale = m_filter.userScaleFactor();
    m_drawMode = m_filter.drawingMode();
    // One number serves members and cables. It is taken from the member filter, and filter()
    // writes it to both.
    m_points = m_filter.memberFilter().sections;

    // Old rows go first, so a second call rebuilds the tree instead of adding to it.
    m_tree->DeleteAllItems();
    const TTreeItem root(m_tree, TVI_ROOT);
    buildNodes(root);
    buildMembers(root);
    buildPlates(root);
    buildSprings(root);
    buildCables(root);
    buildAreas(root);
    buildLoads(root);
    buildWindow(root);
    // Walks the siblings of the first root item, so the top groups open while the groups inside
    // them, such as "Reactions", are not expanded here.
    for (HTREEITEM item = m_tree->GetRootItem(); item; item = m_tree->GetNextSiblingItem(item))
        m_tree->Expand(item, TVE_EXPAND);
    showTreeStart(*m_tree);
}

void TIniFiltersPage::buildWindow(const TTreeItem& root)
{
    const TTreeItem window = root.AddChild(TTreeItem(QStringLiteral("Window")));
    check(window, "Title", F::showTitle);
    check(window, "Fly-by Tips", F::flyByTips);
    // The caption is a plain row and the value an editable child bound to the setting. The same
    // pattern is used below wherever a number has no switch of its own.
    window.AddChild(TTreeItem(QStringLiteral("Flyover Delay (ms)"))).AddChild(TIntTreeItem(m_section.dataTipDelay));
    check(window, "Units", F::showUnits);
    check(window, "Coordinate Axes", F::showAxes);
    check(window, "Undeformed shape", F::showUndisplaced);
    check(window, "Displaced shape, Factor(0 = true shape):", F::showDisplaced).AddChild(TDoubleTreeItem(m_scale));
    check(window, "Toggle group/mesh on select", F::toggleGroups);
    window.AddChild(TTreeItem(QStringLiteral("Nudge Angle (radians, -Pi/4 to Pi/4):")))
        .AddChild(TDoubleTreeItem(m_section.rotationIncrement));
    window.AddChild(TTreeItem(QStringLiteral("Zoom In/Out Factor (1.0 to 2.0):")))
        .AddChild(TDoubleTreeItem(m_section.zoomStep));
    window.AddChild(TTreeItem(QStringLiteral("Border Area Factor (1.0 to 2.0):")))
        .AddChild(TDoubleTreeItem(m_section.borderFactor));
    // The numbers in the caption are the values stored, and endLabelEdit accepts 0 to 4 to match.
    window.AddChild(TTreeItem(QStringLiteral("Draw Mode (0 = None, 1=Members, 2=Plates, 3=Cables, 4=Areas)")))
        .AddChild(TIntTreeItem(m_drawMode));
    check(window, "Picture View", F::pictureView);
    check(window, "Highlight Report", F::highlightReport);
}

void TIniFiltersPage::buildNodes(const TTreeItem& root)
{
    // A design window gets a note in place of the node rows. The node switches and the name filter
    // remain in the buffers and are saved as they were.
    if (m_filter.windowType() == wtDesign) {
        root.AddChild(TTreeItem(QStringLiteral("Nodes not shown")));
        return;
    }
    const TTreeItem nodes = check(root, "Nodes", F::showNodes);
    nodes.AddChild(TEditTreeItem(m_names[F::nodeNameFilter]));
    for (const Label& l : {Label{"Names", F::showNodeNames}, Label{"Location", F::showNodeLocation},
                           Label{"Supports", F::showSupports}, Label{"Mass", F::showNodeMass}})
        check(nodes, l.text, l.sw);
    const TTreeItem reactions = check(nodes, "Reactions", F::showReactions);
    // The order matters: the index of a component is also the bit that asks whether nodes can move
    // that way.
    const Label components[] = {{"Fx", F::showReactionFX}, {"Fy", F::showReactionFY}, {"Fz", F::showReactionFZ},
                                {"Mx", F::showReactionMX}, {"My", F::showReactionMY}, {"Mz", F::showReactionMZ}};
    // A reaction is offered only for a direction the structure allows. For "Mz", i is 5 and the
    // mask is 1 << 5 = 32; when that direction is not available the row is left out and its switch
    // keeps its value.
    for (int i = 0; i < 6; ++i)
        if (theStructure.canNodesDisplace(1 << i))
            check(reactions, components[i].text, components[i].sw);
    check(nodes, "Displacements", F::showNodeDisplacements);
}

void TIniFiltersPage::buildMembers(const TTreeItem& root)
{
    const TTreeItem members = check(root, "Members", F::showMembers);
    members.AddChild(TEditTreeItem(m_names[F::memberNameFilter]));
    // The table sets the order of the rows only. Each entry names its own switch, so rows can be
    // moved without affecting what is stored.
    const Label labels[] = {
        {"Names", F::showMemberNames},
        {"Section", F::showMemberProperty},
        {"Material", F::showMemberMaterial},
        {"Orientation", F::showMemberOrientation},
        {"Local coordinate axes", F::showMemberLocalAxes},
        {"End releases", F::showMemberEndReleases},
        {"Length", F::showMemberLength},
        {"Weight", F::showMemberWeight},
        {"One Way Action", F::showOneWayAction},
        {"Tapers", F::showMemberTaper},
        {"End Zones", F::showMemberEndZone},
        {"Centerline Offsets", F::showCenterlineOffset},
        {"Shrink Members", F::shrinkMembers},
        {"I Factors", F::showIFactors},
        {"Brace Locations", F::showBraceLocations},
        {"Rigid Links", F::showRigidLinks},
        {"Result legend", F::showMemberLegend},
    };
    for (const Label& l : labels)
        check(members, l.text, l.sw);
    // Colouring is no numbered switch: the row is given the field inside m_filter itself, and
    // filter() carries it along when it copies m_filter.
    members.AddChild(TCheckedTreeItem(QStringLiteral("Color members"), m_filter.memberFilter().contour));
    check(members, "Label extremes", F::showMemberExtremeLabels);
    // Bound to m_points, as is the row under "Cables"; endLabelEdit keeps the two texts equal.
    members.AddChild(TTreeItem(QStringLiteral("Result display points (5 to 25):"))).AddChild(TIntTreeItem(m_points));
}

void TIniFiltersPage::buildPlates(const TTreeItem& root)
{
    const TTreeItem plates = check(root, "Plates", F::showPlates);
    plates.AddChild(TEditTreeItem(m_names[F::plateNameFilter]));
    for (const Label& l :
         {Label{"Names", F::showPlateNames}, Label{"Shrink", F::shrinkPlates}, Label{"Material", F::showPlateMaterial},
          Label{"Thickness", F::showPlateThickness}, Label{"Area", F::showPlateArea},
          Label{"Weight", F::showPlateWeight}, Label{"Local coordinate axes", F::showPlateLocalAxes}})
        check(plates, l.text, l.sw);
}

void TIniFiltersPage::buildSprings(const TTreeItem& root)
{
    if (m_filter.windowType() == wtDesign) {
        // The note tells springs that exist but are not drawn from a model without springs.
        root.AddChild(TTreeItem(theModel.elements(eeSpring, EScope::All).size() > 0
                                    ? QStringLiteral("Springs not shown")
                                    : QStringLiteral("No springs exist")));
        return;
    }
    const TTreeItem springs = check(root, "Springs", F::showSpringSupports);
    springs.AddChild(TEditTreeItem(m_names[F::springNameFilter]));
    check(springs, "Names", F::showSpringNames);
    check(springs, "Stiffness", F::showSpringStiffness);
    // This row stands beside "Springs", not under it, and has its own buffer, because filter() has
    // to weigh the forces against the spring displacements.
    root.AddChild(TCheckedTreeItem(QStringLiteral("Spring forces"), m_springForces));
}

void TIniFiltersPage::buildCables(const TTreeItem& root)
{
    const TTreeItem cables = check(root, "Cables", F::showCables);
    cables.AddChild(TEditTreeItem(m_names[F::cableNameFilter]));
    const Label labels[] = {{"Names", F::showCableNames},          {"Section", F::showCableProperty},
                            {"Material", F::showCableMaterial},    {"Local coordinate axes", F::showCableLocalAxes},
                            {"Catenary L", F::showCatenaryLength}, {"Straight L", F::showStraightLength},
                            {"Weight", F::showCableWeight},        {"Result legend", F::showCableLegend}};
    for (const Label& l : labels)
        check(cables, l.text, l.sw);
    // As with the members, the field in m_filter is used directly.
    cables.AddChild(TCheckedTreeItem(QStringLiteral("Color cables"), m_filter.cableFilter().contour));
    check(cables, "Label extremes", F::showCableExtremeLabels);
    cables.AddChild(TTreeItem(QStringLiteral("Result display points (5 to 25):"))).AddChild(TIntTreeItem(m_points));
}

void TIniFiltersPage::buildAreas(const TTreeItem& root)
{
    const TTreeItem areas = check(root, "Areas", F::showAreas);
    check(areas, "Names", F::showAreaNames);
    areas.AddChild(TEditTreeItem(m_names[F::areaNameFilter]));
    for (const Label& l : {Label{"Area", F::showAreaSize}, Label{"Thickness", F::showAreaThickness},
                           Label{"Material", F::showAreaMaterial}, Label{"Span axes", F::showSpanAxes},
                           Label{"Weight", F::showAreaWeight}, Label{"Shrink", F::shrinkAreas},
                           Label{"Sides", F::showAreaSides}, Label{"Vertices", F::showAreaVertices}})
        check(areas, l.text, l.sw);
}

void TIniFiltersPage::buildLoads(const TTreeItem& root)
{
    const TTreeItem loads = check(root, "Loads", F::showLoads);
    const Label labels[] = {{"Nodal loads", F::showNodalLoads},
                            {"Nodal settlements", F::showSettlements},
                            {"Member concentrated loads", F::showMemberPointLoads},
                            {"Member uniform loads", F::showMemberUniformLoads},
                            {"Member linear loads", F::showMemberLinearLoads},
                            {"Member temperature loads", F::showMemberThermalLoads},
                            {"Member ice+wind loads", F::showIceWindLoads},
                            {"Plate pressure loads", F::showPlatePressureLoads},
                            {"Plate thermal loads", F::showPlateThermalLoads},
                            {"Moving loads", F::showMovingLoads},
                            {"Show Values", F::showLoadValues},
                            {"On Hidden Objects", F::showLoadsOnHidden}};
    for (const Label& l : labels)
        check(loads, l.text, l.sw);
}

// The row's state image tells which kind of value it holds, and its binding tells which variable.
// The result says whether the text was accepted; a refused text leaves the page unmarked.
bool TIniFiltersPage::endLabelEdit(HTREEITEM item, const QString& text)
{
    bool stored = false;
    switch (TreeStateImage(*m_tree, item)) {
    case tsText: {
        auto* name = TreeBound<QString>(*m_tree, item);
        if (!name)
            return false;
        // The length is tested on the text as typed, before the blanks around it are removed.
        stored = text.size() <= kNameFilterLength;
        if (stored)
            *name = text.trimmed();
        else
            AfxMessageBox(QStringLiteral("A name filter holds at most %1 characters.").arg(kNameFilterLength),
                          MB_ICONEXCLAMATION);
        break;
    }
    case tsReal: {
        auto* value = TreeBound<double>(*m_tree, item);
        if (!value)
            return false;
        struct Range
        {
            const double* field;
            const char* what;
            double lo, hi;
            bool loOpen;
        };
        // A row knows its variable but not its limits, so the range is found by comparing
        // addresses. Typing 1.5 under the zoom factor matches &m_section.zoomStep and is accepted
        // within 1.0 to 2.0, while 2.5 brings up the refusal with that range. A real value without
        // an entry here is refused in silence, so a new row of this kind needs one.
        const Range ranges[] = {
            {&m_scale, "The displacement factor", 0.0, kMaxScale, true},
            {&m_section.rotationIncrement, "The nudge angle", -kQuarterPi, kQuarterPi, false},
            {&m_section.zoomStep, "The zoom factor", 1.0, 2.0, false},
            {&m_section.borderFactor, "The border area factor", 1.0, 2.0, false},
        };
        for (const Range& r : ranges) {
            if (r.field != value)
                continue;
            stored = parseReal(text, r.lo, r.hi, *value, r.loOpen);
            if (!stored)
                refuseReal(QString::fromLatin1(r.what), r.lo, r.hi, r.loOpen);
        }
        break;
    }
    case tsWhole: {
        int* value = TreeBound<int>(*m_tree, item);
        if (!value)
            return false;
        struct Range
        {
            const int* field;
            const char* what;
            int lo, hi;
        };
        // The same search by address for whole numbers. With 5 to 25 for the display points, 25 is
        // accepted and 30 is refused. The row being edited is left out when its twin is updated,
        // since its own text comes from the edit.
        const Range ranges[] = {
            {&m_section.dataTipDelay, "The flyover delay", 0, kMaxDelay},
            {&m_drawMode, "The draw mode", 0, 4},
            {&m_points, "The number of result display points", 5, 25},
        };
        for (const Range& r : ranges) {
            if (r.field != value)
                continue;
            stored = parseInt(text, r.lo, r.hi, *value);
            if (!stored)
                refuseInt(QString::fromLatin1(r.what), r.lo, r.hi);
        }
        // The two result display points show one value.
        if (stored && value == &m_points)
            for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
                if (TreeBound<int>(*m_tree, *it) == &m_points && *it != item)
                    (*it)->setText(0, QString::number(m_points));
        break;
    }
    // Rows of other kinds have no text to edit.
    default:
        return false;
    }
    if (stored)
        markModified();
    return stored;
}

// Builds the result without touching the page, so it can be called at any time. It starts from a
// copy of m_filter, so settings that have no buffer come through unchanged.
CWindowFilter TIniFiltersPage::filter() const
{
    CWindowFilter f = m_filter;
    for (int sw = 0; sw < F::kSwitches; ++sw)
        f.setFlag(sw, m_flags[size_t(sw)]);
    for (int n = 0; n < F::kNameFilters; ++n)
        f.setNameFilter(n, m_names[size_t(n)]);
    // Forces win over displacements: with both wanted the call gets (true, false), and
    // displacements are passed on only while forces are off.
    f.setSpringResults(m_springForces, f.showSpringDisplacements() && !m_springForces);
    f.SetUserScaleFactor(m_scale);
    f.setDrawingMode(m_drawMode);
    // The member and cable filters get the same count, even if they differed when the page was
    // opened.
    f.memberFilter().sections = m_points;
    f.cableFilter().sections = m_points;
    return f;
}

// The four edited fields are copied one by one, so the page does not put its older copy of the
// whole section over ini.
BOOL TIniFiltersPage::OnApply()
{
    CFilterSection& s = ini.filter();
    s.dataTipDelay = m_section.dataTipDelay;
    s.rotationIncrement = m_section.rotationIncrement;
    s.zoomStep = m_section.zoomStep;
    s.borderFactor = m_section.borderFactor;
    filter().updateIni();
    m_pageModified = false;
    return TRUE;
}

// Report Selected: the item text that names the selection, and the report definition filled with
// model data, results or design checks of what is selected in the view.
#include "QMTData/DataKind.h"
#include "QMTData/ElementLoad.h"
#include "QMTData/ElementLoadIterator.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/NodalLoadIterator.h"
#include "QMTData/Node.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "graphics/GraphicView.h"

#include <array>

namespace {

// Adds a table once: two kinds may ask for the same table (areas and area sides both list the
// areas), and a report shows each table one time.
void addTable(CReport& report, int code)
{
    // The part is compared as well as the code, since an object of another part may carry the same
    // number and must not keep the table out.
    for (int i = 0; i < report.objects(); ++i)
        if (CReportObject* o = report.object(i); o->part() == rpTable && o->code() == code)
            return;
    AddNewTable(report, code);
}

// Unlike addTable this does not look for an earlier one, so a second call with the same code adds
// a second summary.
void addSummary(CReport& report, int code)
{
    report.addObject(std::make_unique<CReportSummary>(code), -1);
}

// A selection of members only is reported as the member results pages.
void memberResultsPage(CReport& report)
{
    // Shared by the model and the result reports, which both return right after it, so these pages
    // stand without further tables.
    report.setElementOption(eeMember, ooSelected);
    report.setResultCaseOption(0);
    report.addObject(std::make_unique<CReportPageSet>(0), -1);
}

// For a kind with nothing selected the report covers all of its objects.
int option(bool selected)
{
    return selected ? ooSelected : ooAll;
}

// Fills the report in the order objects, then loads of the case. A table goes in when the model
// has such objects, when they are selected or nothing at all is, and when the view's filter shows
// them. Some kinds also have their report option narrowed to the selection.
void modelReport(const CGraphicView& view, CReport& report)
{
    const CWindowFilter& f = view.filter();
    auto on = [&f](int sw) { return f.flag(sw); };
    CServiceCase* lc = view.serviceCase();
    SelectionCountData sel;
    theModel.getCurrentSelectionCount(sel, lc, false);
    const bool nothing = sel.total == 0;
    // T adds up the listed kinds only; area sides, area side loads and diaphragm loads are not in
    // it. Tests on T below can therefore differ from those on nothing, which goes by the total.
    const int T = sel.nodes + sel.members + sel.planars + sel.springs + sel.cables + sel.areas + sel.foundations
        + sel.rigidDiaphragms + sel.nodalLoads + sel.memberLoads + sel.planarLoads + sel.movingLoads + sel.areaLoads;
    // Three members and nothing else counted give T = 3 and end here; one node more gives T = 4
    // and the tables below.
    if (T >= 1 && sel.members == T) {
        memberResultsPage(report);
        return;
    }

    // The object kinds.
    struct Kind
    {
        int all, selected, element; // element kind, -1 for none
        int sw;
        std::array<int, 2> tables;
    };
    // Each row holds the count in the model, the count selected, the element kind, the filter
    // switch and the table codes. Nodes must stay the first row, because the loop knows them by
    // index 0.
    const Kind kinds[] = {
        {theModel.nodes(EScope::All).size(), sel.nodes, -1, CWindowFilter::showNodes, {0, -1}},
        {theModel.elements(eeMember, EScope::All).size(), sel.members, eeMember, CWindowFilter::showMembers, {7, -1}},
        {theModel.elements(eeCable, EScope::All).size(), sel.cables, eeCable, CWindowFilter::showCables, {51, -1}},
        {theModel.elements(eePlanar, EScope::All).size(), sel.planars, eePlanar, CWindowFilter::showPlates, {19, -1}},
        {theModel.elements(eeSpring, EScope::All).size(),
         sel.springs,
         eeSpring,
         CWindowFilter::showSpringSupports,
         {17, -1}},
        {theModel.areas(EScope::All).size(), sel.areas, -1, CWindowFilter::showAreas, {58, -1}},
    };
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const Kind& kind = kinds[k];
        if (kind.selected > 0) {
            // Nodes and areas both have element -1, so the index tells them apart. Nodes have an
            // option of their own, and a selection of areas sets none here.
            if (k == 0)
                report.setNodeOption(ooSelected);
            else if (kind.element >= 0)
                report.setElementOption(kind.element, ooSelected);
        }
        // With two plates selected out of a model of nodes and plates, only table 19 is added;
        // with nothing selected, both kinds give their tables if they are shown.
        if (kind.all > 0 && (nothing || kind.selected > 0) && on(kind.sw))
            addTable(report, kind.tables[0]);
    }
    if (theModel.areaSides(EScope::All).size() > 0 && (nothing || sel.areaSides > 0) && on(CWindowFilter::showAreas)) {
        report.setSideOption(option(sel.areaSides > 0));
        addTable(report, 58);
        addTable(report, 76);
    }
    if (theModel.foundations(EScope::All).size() > 0 && (nothing || sel.foundations > 0)
        && on(CWindowFilter::showFoundations))
        addTable(report, 67);
    if (theModel.rigidDiaphragms(EScope::All).size() > 0 && (nothing || sel.rigidDiaphragms > 0)
        && on(CWindowFilter::showRigidDiaphragms))
        addTable(report, 60);

    // The view may have no load case, or one that is not a service case. The object tables above
    // are then the whole report.
    if (!lc)
        return;
    // Loads of the case.
    const int nodal = lc->nodalLoads(), sides = lc->areaSideLoads(), memberLoads = lc->elementLoads(eeMember),
              plateLoads = lc->elementLoads(eePlanar), moving = lc->movingLoads(), areaLoads = lc->areaLoads(),
              diaphragmLoads = lc->rigidDiaphragmLoads();
    // The case itself is added to the report only here. Area side loads are not among the loads
    // that call for it.
    if ((nodal || memberLoads || plateLoads || moving || areaLoads || diaphragmLoads)
        && (nothing || sel.nodalLoads || sel.memberLoads || sel.planarLoads || sel.movingLoads || sel.areaLoads)
        && on(CWindowFilter::showLoads)) {
        report.setLoadCaseOption(1);
        report.addCase(*lc);
        addTable(report, 28);
    }

    // Nodal loads: forces (type 0) and settlements (type 1).
    if (sel.nodalLoads > 0)
        report.setNodalLoadOption(ooSelected);
    if (nodal && (nothing || sel.nodalLoads)
        && (on(CWindowFilter::showNodalLoads) || on(CWindowFilter::showSettlements))) {
        // Index 0 counts forces and index 1 settlements, in the same order as the table codes
        // below.
        int all[2] = {0, 0}, selected[2] = {0, 0};
        for (CNodalLoadIterator it(lc, false); it; ++it) {
            const int type = (*it)->type() == nlSettlement ? 1 : 0;
            ++all[type];
            selected[type] += (*it)->isSelected();
        }
        const int tables[2] = {1, 57};
        // Without selected nodal loads each type present gets its table, otherwise only the types
        // selected. Five forces and two settlements with one settlement selected give selected =
        // {0, 1}, and so table 57 alone.
        for (int type = 0; type < 2; ++type)
            if ((sel.nodalLoads == 0 && all[type] > 0) || selected[type] > 0)
                addTable(report, tables[type]);
    }

    if (sel.areaSideLoads > 0)
        report.setSideOption(ooSelected);
    if (sides && (nothing || sel.areaSideLoads) && on(CWindowFilter::showSideLoads))
        addTable(report, 75);

    // Moving loads get their summary, and their switch then shows member loads too.
    const bool movingSummary = lc->haveMovingLoads();
    // This summary depends on neither the selection nor a filter switch, only on the case having
    // moving loads.
    if (movingSummary)
        addSummary(report, smMovingLoads);

    // Member loads by type.
    const bool memberSwitch = on(CWindowFilter::showMemberPointLoads) || on(CWindowFilter::showMemberUniformLoads)
        || on(CWindowFilter::showMemberLinearLoads) || on(CWindowFilter::showMemberThermalLoads)
        || on(CWindowFilter::showIceWindLoads) || (movingSummary && on(CWindowFilter::showMovingLoads));
    // A first gate for all member loads; each group below is tested again with its own switch.
    if (memberLoads && (nothing || sel.memberLoads) && on(CWindowFilter::showLoads) && memberSwitch) {
        if (sel.memberLoads > 0)
            report.setElementLoadOption(eeMember, ooSelected);
        int all[kMemberLoadTypes] = {}, selected[kMemberLoadTypes] = {};
        // The kind is checked before the cast, because static_cast does not check it. A load whose
        // type lies outside the arrays is not counted, as it would index past their ends.
        for (CElementLoadIterator it(lc, eeMember); it; ++it)
            if (KindOf(**it) == dkMemberLoad) {
                const auto* load = static_cast<const CMemberLoad*>(*it);
                if (load->type() >= 0 && load->type() < kMemberLoadTypes) {
                    ++all[load->type()];
                    selected[load->type()] += load->isSelected();
                }
            }
        // A table may cover two load types; -1 fills the second place when there is only one.
        struct Group
        {
            std::array<int, 2> types;
            int table, sw;
        };
        const Group groups[] = {{{mlPoint, -1}, 8, CWindowFilter::showMemberPointLoads},
                                {{mlUniform, -1}, 9, CWindowFilter::showMemberUniformLoads},
                                {{mlLinear, -1}, 10, CWindowFilter::showMemberLinearLoads},
                                {{mlTempChange, -1}, 11, CWindowFilter::showMemberThermalLoads},
                                {{mlTempGradient, -1}, 12, CWindowFilter::showMemberThermalLoads},
                                {{mlWind, mlIce}, 77, CWindowFilter::showIceWindLoads}};
        // Wind and ice are added up for one table: two wind loads and one ice load, with only the
        // ice load selected, give a = 3 and s = 1, so table 77 is added once.
        for (const Group& g : groups) {
            int a = 0, s = 0;
            for (int type : g.types)
                if (type >= 0) {
                    a += all[type];
                    s += selected[type];
                }
            if (a > 0 && (T == 0 || s > 0) && on(g.sw))
                addTable(report, g.table);
        }
    }

    // Plate loads by type.
    if (plateLoads && (T == 0 || sel.planarLoads)
        && (on(CWindowFilter::showPlatePressureLoads) || on(CWindowFilter::showPlateThermalLoads))) {
        if (sel.planarLoads > 0)
            report.setElementLoadOption(eePlanar, ooSelected);
        int all[3] = {}, selected[3] = {};
        for (CElementLoadIterator it(lc, eePlanar); it; ++it)
            if (KindOf(**it) == dkPlateLoad) {
                const auto* load = static_cast<const CPlanarLoad*>(*it);
                // Depends on the order of the enumeration: every type up to plLinearMesh falls
                // into the first group, the temperature change into the second and all others into
                // the third. A type added to the enumeration lands in a group by its place there.
                const int group = load->type() <= plLinearMesh ? 0 : load->type() == plTempChange ? 1 : 2;
                ++all[group];
                selected[group] += load->isSelected();
            }
        const int tables[3] = {20, 40, 41};
        for (int g = 0; g < 3; ++g)
            if (all[g] > 0 && (T == 0 || selected[g] > 0))
                addTable(report, tables[g]);
    }

    // Loads of areas that are not shown are still listed if the switch for loads on hidden objects
    // is on.
    if (areaLoads && (T == 0 || sel.areaLoads) && (on(CWindowFilter::showAreas) || on(CWindowFilter::showLoadsOnHidden))
        && on(CWindowFilter::showAreaLoads))
        addTable(report, 59);

    // The condition holds when T is 0 or when diaphragm loads are selected.
    if (diaphragmLoads && !(T != 0 && sel.rigidDiaphragmLoads == 0)
        && (on(CWindowFilter::showRigidDiaphragms) || on(CWindowFilter::showLoadsOnHidden))
        && on(CWindowFilter::showDiaphragmLoads))
        addTable(report, 61);
}

// Covers the selection, or the whole model when S is 0. Options are set for every kind first, then
// the cases, and then the tables, which depend on the kind of load case as well as on the
// selection and the filter.
void resultReport(const CGraphicView& view, CReport& report)
{
    const CWindowFilter& f = view.filter();
    auto on = [&f](int sw) { return f.flag(sw); };
    const int nodes = theModel.nodes(EScope::Selected).size(),
              members = theModel.elements(eeMember, EScope::Selected).size(),
              cables = theModel.elements(eeCable, EScope::Selected).size(),
              plates = theModel.elements(eePlanar, EScope::Selected).size(),
              springs = theModel.elements(eeSpring, EScope::Selected).size(),
              sides = theModel.areaSides(EScope::Selected).size();
    const int S = nodes + members + cables + plates + springs + sides;
    // As in the model report, a selection of members alone gets the member pages, and none of the
    // options or cases below are set.
    if (S >= 1 && members == S) {
        memberResultsPage(report);
        return;
    }
    report.setNodeOption(option(nodes >= 1));
    report.setSideOption(option(sides >= 1));
    report.setElementOption(eeMember, option(members > 0));
    report.setElementOption(eeCable, option(cables > 0));
    report.setElementOption(eePlanar, option(plates > 0));
    report.setElementOption(eeSpring, option(springs > 0));
    report.setLoadCaseOption(1);

    CLoadCase* lc = view.loadCase();
    CResultCase* rc = f.resultCase();
    // Both cases are needed: if either is missing, neither is added and the result case option is
    // left alone. The choice of tables goes on all the same.
    if (lc && rc) {
        report.addCase(*lc);
        report.setResultCaseOption(rcoListed);
        // The flush has to come before the view's result case is added, so that it does not act on
        // that case.
        report.flushResultCases();
        report.addResultCase(*rc);
    }
    const int type = lc ? int(lc->kind()) : 0;
    // A mode shape gets this table and, further down, the node tables but none for elements or
    // area sides. A response gets its summary and table in addition to all the others.
    if (type == lcModeShape)
        addTable(report, 33);
    else if (type == lcResponse) {
        addSummary(report, 5);
        addTable(report, 31);
    }

    if (theModel.nodes(EScope::All).size() > 0 && (S == 0 || nodes > 0) && on(CWindowFilter::showNodes)) {
        // The selected node is looked up only when it is the only one, with an index that starts
        // at 1. For none or several the pointer is null and both tables below are added.
        const CNode* only = nodes == 1 ? theModel.node(1, EScope::Selected) : nullptr;
        // A single node for which isFixed(63) holds gets no table 2, and one for which isFree(63)
        // holds gets no table 3.
        if (!(only && only->isFixed(63)))
            addTable(report, 2);
        if (!(only && only->isFree(63)))
            addTable(report, 3);
    }
    if (type != lcModeShape) {
        // Adds the tables of one element kind under a common rule: the model has such elements,
        // they are selected or S is 0, and the filter shows them.
        auto kind = [&](int element, int selected, int sw, std::initializer_list<int> tables) {
            if (theModel.elements(element, EScope::All).size() > 0 && (S == 0 || selected > 0) && on(sw))
                for (int t : tables)
                    addTable(report, t);
        };
        kind(eeMember, members, CWindowFilter::showMembers, {14});
        kind(eeCable, cables, CWindowFilter::showCables, {52});
        // Table 23 is added for plates only if the structure lets them bend.
        if (theStructure.canPlanarsBend())
            kind(eePlanar, plates, CWindowFilter::showPlates, {25, 21, 23});
        else
            kind(eePlanar, plates, CWindowFilter::showPlates, {25, 21});
        kind(eeSpring, springs, CWindowFilter::showSpringSupports, {18});
        // The same rule written out, since area sides are not an element kind and cannot go
        // through the lambda.
        if (theModel.areaSides(EScope::All).size() > 0 && !(S != 0 && sides == 0) && on(CWindowFilter::showAreas)) {
            addTable(report, 73);
            addTable(report, 74);
        }
    }
}

// Needs no view: the filter plays no part here, only the design cases of the project and the
// selected members, groups and meshes.
void designReport(CReport& report)
{
    const int m = theModel.elements(eeMember, EScope::Selected).size(), g = theGroupManager.groups(true),
              s = theMeshManager.meshes(true);
    report.setLoadCaseOption(1);
    report.flushCases();
    // Walks the load case kinds by value, so each kind between lcService and lcSuper takes part.
    // Cases are numbered from 1, and only design cases are added.
    for (int kind = lcService; kind <= lcSuper; ++kind)
        for (int i = 1; i <= theProject.loadCases(ETLoadCase(kind)); ++i)
            if (CLoadCase* lc = theProject.loadCase(ETLoadCase(kind), i); lc && lc->isDesignCase())
                report.addCase(*lc);
    if (theGroupManager.groups(false) > 0) {
        report.setResultCaseOption(0);
        report.setDesignGroupOption(option(g > 0));
        report.setElementOption(eeMember, option(m > 0));
        // With no member, group or mesh selected table 55 stands in for the design pages.
        if (m == 0 && g == 0 && s == 0)
            addTable(report, 55);
        else
            report.addObject(std::make_unique<CReportDesign>(0), -1);
    }
    // Independent of the groups above: a project with both groups and meshes gets objects for
    // both.
    if (theMeshManager.meshes(false) > 0) {
        if (s > 0)
            report.setDesignGroupOption(ooSelected);
        report.addObject(std::make_unique<CReportDesign>(2), -1);
    }
}

} // namespace

// The text for the menu item, with & marking its access key. It can be empty, namely for a single
// rigid link.
QString CGraphicView::reportSelectedText() const
{
    SelectionCountData c;
    theModel.getCurrentSelectionCount(c, serviceCase(), true);
    const int counts[] = {c.nodes,       c.members,     c.planars,     c.springs,         c.cables,
                          c.areas,       c.areaSides,   c.foundations, c.rigidDiaphragms, c.nodalLoads,
                          c.memberLoads, c.movingLoads, c.planarLoads, c.areaLoads};
    // Counts are not negative, so a kind whose count equals T is the only one selected. Two nodes
    // and one plate give T = 3, which no count matches, and the text falls through to the general
    // one.
    int T = 0;
    for (int n : counts)
        T += n;
    // Nothing selected means the whole model, or in a design window the check summary, just as
    // reportSelection then fills the report.
    if (T == 0)
        return windowType() == wtDesign ? QStringLiteral("&Report Check Summary")
                                        : QStringLiteral("&Report Complete Model");
    if (c.nodes == T)
        return QStringLiteral("&Report Selected Node");
    if (c.members == T) {
        if (T > 1)
            return QStringLiteral("&Report Selected Members");
        // T is 1 here, so the first selected member is the only one. Its name is put into the
        // text, or an empty one if the lookup gives null.
        const CElement* member = theModel.element(eeMember, 1, EScope::Selected);
        if (auto* m = dynamic_cast<const CMember*>(member); m && m->isARigidLink())
            return {};
        return QStringLiteral("&Report Member '%1'").arg(member ? member->name() : QString());
    }
    // Foundations are not in the list below, so in the other windows a selection of them alone is
    // called selected items.
    if (c.foundations == T && windowType() == wtModel && c.planars + c.springs + c.cables + c.areas + c.areaSides == 0)
        return QStringLiteral("&Report Selected Foundations");
    const std::pair<int, const char*> others[] = {
        {c.planars, "&Report Selected Plate"},
        {c.springs, "&Report Selected Spring"},
        {c.cables, "&Report Selected Cable"},
        {c.areas, "&Report Selected Area"},
        {c.areaSides, "&Report Selected Area Side"},
        {c.rigidDiaphragms, "&Report Selected Rigid Diaphragm"},
        {c.nodalLoads, "&Report Selected Nodal Load"},
        {c.memberLoads, "&Report Selected Member Load"},
        {c.movingLoads, "&Report Selected Moving Load"},
        {c.planarLoads, "&Report Selected Plate Load"},
        {c.areaLoads, "&Report Selected Area Load"},
    };
    for (const auto& [count, text] : others)
        if (count == T)
            return QString::fromLatin1(text);
    return QStringLiteral("&Report Selected Items");
}

// Chooses the contents by window type and adds to the report it is given. For other window types
// the report stays unchanged.
void CGraphicView::reportSelection(CReport& report) const
{
    switch (windowType()) {
    case wtModel:
        modelReport(*this, report);
        break;
    case wtResults:
        resultReport(*this, report);
        break;
    case wtDesign:
        designReport(report);
        break;
    default:
        break;
    }
}

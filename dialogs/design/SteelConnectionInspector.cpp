/*
 * Fills the Modify tab's rows for the selected connection groups and carries out their edits and
 * actions. Load feeds the selected groups to m_rows, which works from a static table whose entries
 * hold the functions that read, compare, set or press a row. A typed name waits in m_rows until
 * Apply takes it to the model's groups. The Design action instead works on the model's group at
 * once, after checking the module and the results.
 */
#include "dialogs/design/SteelConnectionInspector.h"

#include "BVUser/Controller.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/design/DesignGroupRows.h"
#include "toolkit/core/MessageBox.h"

#include <set>

namespace {

using CI = CSteelConnectionInspector;
using Row = TInspectorRow<CConnectionGroup>;
using Rows = TInspectorRows<CConnectionGroup>;

// One object for the whole class, built on the first call, so each inspector constructed here
// shares the same state.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

bool connectionModule()
{
    return theController.connectionDesignSoftwareIsPresent();
}

// The one selected group of the model; null with none or several.
CConnectionGroup* singleGroup()
{
    // Groups are numbered from 1, so with a count of 1 the selected group is number 1. A count of
    // 0 or 2 gives null, and design() then stops without a message.
    return theConnectionManager.groups(true) == 1 ? theConnectionManager.group(1, true) : nullptr;
}

// The count is tested first because the scratch group stands for a particular group only when one
// is loaded.
bool reportShown(const Rows& r)
{
    return r.count() == 1 && connectionModule() && r.scratch().IsReportValid();
}

// Used as a row's comparison, this makes two groups count as different even when their values are
// equal.
bool never(const CConnectionGroup&, const CConnectionGroup&)
{
    return false;
}

// A design of the one selected group, once the results it needs are there: 1 when it ran.
int design(CConnectionGroup&)
{
    // The group passed in is left unused: the design must run on the model's own selected group,
    // so it is fetched here.
    CConnectionGroup* group = singleGroup();
    if (!group)
        return 2;
    // Tested before the results, so that without the module its absence is the only message shown.
    if (!connectionModule()) {
        AfxMessageBox(QString::fromLatin1(CI::NoConnectionModule), MB_ICONINFORMATION);
        return 2;
    }
    // Shows the reason and gives 2, the same result as the other ways out that run no design.
    auto refuse = [](const char* text) {
        AfxMessageBox(QString::fromLatin1(text), MB_ICONEXCLAMATION);
        return 2;
    };
    // A setting of 0 asks for service results, another value for the strength ones. HasDesignCases
    // splits on the same test.
    if (theProject.designCriteria().connectionResults == 0) {
        if (theProject.loadCases(lcService, true, false) <= 0)
            return refuse(CI::NoServiceResults);
        // Every service case that holds loads must have results (an empty one needs none).
        std::set<const CLoadCase*> withResults;
        // The list with results has its own numbering, so cases are matched by pointer. If the
        // first and third of three cases have results, the third is number 2 here but number 3 in
        // the full list.
        for (int i = 1; i <= theProject.loadCases(lcService, true, false); ++i)
            withResults.insert(theProject.loadCase(lcService, i, true, false));
        for (int i = 1; i <= theProject.loadCases(lcService, false, false); ++i) {
            const CLoadCase* lc = theProject.loadCase(lcService, i, false, false);
            // A case that is not a CServiceCase gives null here and is treated as holding loads,
            // so it needs results.
            const auto* service = dynamic_cast<const CServiceCase*>(lc);
            if (lc && !(service && service->isEmpty()) && !withResults.count(lc))
                return refuse(CI::NotAllServiceResults);
        }
    } else {
        if (theProject.designLoadCases(1, true) == 0)
            return refuse(CI::NoStrengthResults);
        if (!theController.designCasesHaveValidResults())
            return refuse(CI::NotAllStrengthResults);
    }
    // Reached only when the checks of the chosen branch have passed, so a refusal leaves the group
    // undesigned.
    theController.designGroup(group);
    return 1;
}

int viewReport(CConnectionGroup&)
{
    AfxMessageBox(QString::fromLatin1(CI::ReportByModule), MB_ICONINFORMATION);
    return 2;
}

} // namespace

// Asks only whether some results exist, which is less than design() demands. With one of two
// loaded service cases analyzed this is true and the row reads "Perform Design", yet pressing it
// is refused with NotAllServiceResults.
bool CSteelConnectionInspector::HasDesignCases()
{
    if (theProject.designCriteria().connectionResults == 0)
        return theProject.loadCases(lcService, true, false) > 0;
    return theProject.designCases(1, 1) > 0;
}

// The entries stand in the order of the header's row numbers, counted from 1: "  Design..." is the
// ninth entry and rowDesign is 9. Moving an entry means renumbering the enum.
const Row CI::smRows[CI::rowCount] = {
    Row{.label = "Information", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID},
    Row{.label = "  Group Name",
        .cell = ctText,
        .helpId = 21141,
        .copyFlag = 1,
        .cellOf = [](const Rows& r, int) { return r.count() == 1 ? ctText : ctReadOnly; },
        .text = [](const CConnectionGroup& g) { return g.name(); },
        .setText =
            [](CConnectionGroup& g, const QString& text, QString&) {
                // An empty name is turned down before the group is touched, so the old name stays.
                if (text.isEmpty())
                    return false;
                g.name(text);
                return true;
            },
        // Each group has its own name: several read "Varies".
        .same = &never},
    Row{.label = "  Connection Type",
        .helpId = 21142,
        .text = [](const CConnectionGroup& g) { return g.typeName().trimmed(); },
        .same = [](const CConnectionGroup& a, const CConnectionGroup& b) { return a.type() == b.type(); }},
    Row{.label = "  Connection Count",
        .helpId = MODIFY_TAB_HELP_ID,
        .text = [](const CConnectionGroup& g) { return QString::asprintf("%d", g.connectionCount()); }},
    Row{.label = "  Shape",
        .helpId = MODIFY_TAB_HELP_ID,
        .text = [](const CConnectionGroup& g) { return g.memberShapeName(); }},
    Row{.label = "  Connection Axis",
        .helpId = 21147,
        .text =
            [](const CConnectionGroup& g) {
                return QString::fromLatin1(g.isWeakAxisSupportMember() ? "Weak" : "Strong");
            }},
    Row{.label = "  Design Status",
        .helpId = MODIFY_TAB_HELP_ID,
        .text = [](const CConnectionGroup& g) { return g.list(14, 0, 0, 0, 0); },
        .same = [](const CConnectionGroup& a,
                   const CConnectionGroup& b) { return a.IsDesignValid() == b.IsDesignValid(); }},
    Row{.label = "Actions", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID},
    Row{.label = "  Design...",
        .cell = ctEllipsis,
        .helpId = 21143,
        .cellOf = [](const Rows& r, int) { return r.count() == 1 ? ctEllipsis : ctReadOnly; },
        .text =
            [](const CConnectionGroup&) {
                // The text depends on the project's results, not on the group, so the group is
                // ignored.
                return QString::fromLatin1(CI::HasDesignCases() ? "Perform Design" : "No Design Cases");
            },
        .same = &never,
        .press = &design},
    Row{.label = "  Report...",
        .cell = ctEllipsis,
        .helpId = 21144,
        .cellOf = [](const Rows& r, int) { return reportShown(r) ? ctEllipsis : ctReadOnly; },
        .text =
            [](const CConnectionGroup& g) {
                return QString::fromLatin1(connectionModule() && g.IsReportValid() ? "View Report" : "N.A.");
            },
        .same = &never,
        .press = &viewReport},
};

const TInspectorTable<CConnectionGroup> CI::smTable = {
    .rows = CI::smRows,
    .groupLabel = CI::UndoLabel,
};

CSteelConnectionInspector::CSteelConnectionInspector() : m_rows(smTable, state())
{
}

// The groups are added between beginLoad and endLoad. An index that yields no group is skipped, so
// the count covers only groups really added.
void CSteelConnectionInspector::Load()
{
    m_rows.beginLoad();
    for (int i = 1; i <= theConnectionManager.groups(true); ++i)
        if (const CConnectionGroup* g = theConnectionManager.group(i, true))
            m_rows.add(*g);
    m_rows.endLoad();
}

QString CSteelConnectionInspector::RowValue(int row)
{
    // The actions stand for one group only.
    if ((row == rowDesign || row == rowReport) && m_rows.count() != 1)
        return QStringLiteral("N.A.");
    // Exactly one group is loaded at this point, so the text is read straight from the scratch
    // group.
    if (row == rowDesign || row == rowReport)
        return m_rows.rowOf(row).text(m_rows.scratch());
    return m_rows.RowValue(row);
}

bool CSteelConnectionInspector::Apply()
{
    // Only the name is edited here: without its flag nothing is applied (a connection group is
    // never replaced by another's copy).
    std::vector<CConnectionGroup*> targets;
    // Walks the selection as Load does, but collects the model's own groups, which the edit will
    // change.
    for (int i = 1; i <= theConnectionManager.groups(true); ++i)
        if (CConnectionGroup* g = theConnectionManager.group(i, true))
            targets.push_back(g);
    return DesignRows::ApplyScratch(m_rows, targets, UndoLabel);
}

int CSteelConnectionInspector::EllipsisPressed(int row)
{
    return m_rows.EllipsisPressed(row);
}

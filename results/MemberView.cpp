/*
 * Draws the results of one member along its length, for a single result case or as the maximum and
 * minimum of an envelope. FillGraph does the main work: it settles the member, applies a default
 * style when needed, picks the result cases and hands the chart one series per plot. Showing the
 * window, selection changes, refresh and some model messages lead to it. The choices in the filter
 * are shared with the main frame, which seeds a new graph and gets them back from a plain member
 * graph. Other model messages only test whether the results still hold and mark the graph outdated
 * if not.
 */
#include "results/MemberView.h"

#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"
#include "results/ProgramFrame.h"
#include "results/ProjectTitle.h"
#include "toolkit/CmdUI.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The base view's context menu uses the same number for its report item.
constexpr UINT kReportSelected = 38579;
constexpr int kGraphIcon = 148;

// Gives each plot its unit and the flag passed to SetDataPoints: 3 for forces, moments and
// stresses, 0 for displacements and rotations. FillGraph takes the curve names from
// MemberResultsName, not from the texts here.
const SMemberGraphKind kKinds[] = {
    {emrShearY, unForce, 3, "Vy"},
    {emrMomentZ, unMoment, 3, "Mz"},
    {emrMomentY, unMoment, 3, "My"},
    {emrAxial, unForce, 3, "P"},
    {emrShearZ, unForce, 3, "Vz"},
    {emrTorsion, unMoment, 3, "T"},
    {emrDeflectionY, unSmallLength, 0, "Dy"},
    {emrDeflectionZ, unSmallLength, 0, "Dz"},
    {emrDeflectionX, unSmallLength, 0, "Dx"},
    {emrAxialStress, unStress, 3, "Fa"},
    {emrBendingStressYPlusZ, unStress, 3, "Fb+z"},
    {emrBendingStressYMinusZ, unStress, 3, "Fb-z"},
    {emrBendingStressZPlusY, unStress, 3, "Fb+y"},
    {emrBendingStressZMinusY, unStress, 3, "Fb-y"},
    {emrCombinedStressMax, unStress, 3, "FcMax"},
    {emrCombinedStressMin, unStress, 3, "FcMin"},
    {emrTwist, unAngle, 0, "Rx"},
    {emrSlopeY, unAngle, 0, "Ry"},
    {emrSlopeZ, unAngle, 0, "Rz"},
    {emrDeflection, unSmallLength, 0, "D"},
};

} // namespace

// The result points into a constant table and stays valid for the whole run; a kind without a row
// gives null, which callers must test.
const SMemberGraphKind* MemberGraphKind(int kind)
{
    for (const SMemberGraphKind& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

CMemberView::CMemberView(QWidget* parent) : CGraphView(wtMemberGraph, parent)
{
    init();
}

CMemberView::CMemberView(int windowType, QWidget* parent) : CGraphView(windowType, parent)
{
    init();
}

void CMemberView::init()
{
    SettingsFileName(QStringLiteral("MemberView"));
    if (CProgramFrame* frame = CProgramFrame::get()) {
        // Copying the frame's filter overwrites the window type, so the view's own type is saved
        // and put back. Without this an influence graph would take the type held by the frame.
        const int type = filter().windowType();
        filter() = frame->memberGraphFilter();
        filter().setWindowType(type);
    }
    m_resultCase = filter().resultCase();
    mapCommand(kReportSelected, [this] { reportSelected(QStringLiteral("Member Results")); });
    mapUpdateCommandUI(kReportSelected, [this](CCmdUI* ui) {
        // Qt shows the text after the tab as the shortcut of the menu item.
        ui->SetText(ReportMenuText() + QStringLiteral("\tCtrl+Q"));
        ui->Enable(!m_outOfDate && !m_hideReportItem);
    });
}

// Views of another window type, such as the influence graph, do not write their filter back.
CMemberView::~CMemberView()
{
    // The next member graph starts with this one's choices.
    if (CProgramFrame* frame = CProgramFrame::get(); frame && filter().windowType() == wtMemberGraph)
        frame->memberGraphFilter() = filter();
    m_resultCase = nullptr;
}

void CMemberView::showEvent(QShowEvent* event)
{
    CGraphView::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_filled)
        sub->setWindowIcon(LoadResourceIcon(kGraphIcon));
    // The first fill waits for the window to be shown because a virtual call from the constructor
    // would not reach a derived FillGraph. If the fill finds no valid results, m_filled stays
    // false and the next show tries again.
    if (!m_filled) {
        FillGraph(nullptr, 0, 0);
        UpdateWindowTitle();
    }
}

// The case may hold valid results for some times and not others, so the test uses the time of the
// chosen result case.
bool CMemberView::hasValidResults() const
{
    CLoadCase* lc = filter().loadCase();
    CResultCase* rc = filter().resultCase();
    return lc && rc && lc->areResultsValid(rc->time());
}

QStringList CMemberView::titleLines(const QString& what) const
{
    // Only the project title is shortened here, to 249 characters.
    const QString title = ProjectFileTitle().left(249);
    QString caseName;
    if (CResultCase* rc = filter().resultCase()) {
        caseName = rc->name();
        // The maximum and minimum of an envelope are shown under the name of the load case that
        // owns them.
        if ((rc->timeType() == ertEnvelopeMax || rc->timeType() == ertEnvelopeMin) && rc->owner())
            caseName = rc->owner()->name();
    }
    const QString when = GraphTimeStamp();
    return {QStringLiteral("Brevant %1||").arg(theProject.versionString()),
            QStringLiteral("  Member: %1|%2|%3  ").arg(what, title, theProject.engineer()),
            QStringLiteral("  Load Case: %1|%2|%3  ").arg(caseName, theProject.company(), when)};
}

// Gives the case to draw and, for an envelope, its partner. The order matters: FillGraph puts the
// first into the front half of its values and the second into the back half.
std::pair<CResultCase*, CResultCase*> CMemberView::graphCases() const
{
    CResultCase* rc = filter().resultCase();
    if (!rc)
        return {nullptr, nullptr};
    if (rc->type() == ercEnvelope) {
        // An envelope shows its maximum and minimum; an owner without them shows nothing.
        CLoadCase* owner = rc->owner();
        return {owner ? owner->resultCase(-3.0) : nullptr, owner ? owner->resultCase(-4.0) : nullptr};
    }
    return {rc, nullptr};
}

// Until the member is settled, a return leaves the old chart untouched. After ClearGraphData, a
// return leaves the new titles without the curves.
void CMemberView::FillGraph(const char* text, int a, int b)
{
    if (!hasValidResults())
        return;
    CWindowFilter& f = filter();
    CMember* member = f.member();
    bool newMember = false;
    if (!member) {
        // With a selection, the first selected member is taken, otherwise the first member of the
        // model.
        const bool selected = theModel.elements(eeMember, EScope::Selected).size() > 0;
        member = dynamic_cast<CMember*>(theModel.element(eeMember, 1, selected));
        if (!member)
            return;
        f.setMember(member);
        newMember = true;
    }
    m_filled = true;
    // The style is applied again when the framing type differs, the member was just picked, no
    // style has been set yet or the filter has no plots. Otherwise the user's choice of plots
    // stays.
    if (!(member->framingType() == m_framingType && !newMember && m_styleApplied
          && !f.memberFilter().graphKinds(theStructure.type).empty()))
        ApplyMemberGraphStyle();

    ClearGraphData();
    SetTitles(ProjectFileTitle(), titleLines(member->name()));

    const std::vector<int> kinds = f.memberFilter().graphKinds(theStructure.type);
    // Plots beyond the limit are left out, the first ones in the filter's order being kept.
    const int curves = std::min(int(kinds.size()), kMaxCurves);
    const auto [first, second] = graphCases();
    const bool envelope = f.resultCase()->type() == ercEnvelope;
    m_resultCase = first;
    if (!m_resultCase)
        return;
    const CResult* r1 = m_resultCase->result(member);
    const CResult* r2 = envelope && second ? second->result(member) : nullptr;
    // An envelope needs results from both cases, as the loop below reads the second without a
    // test.
    if (!r1 || (envelope && !r2))
        return;
    const int n = r1->locations();
    if (curves < 1 || n < 1 || !SetupGraphCounts(curves, n, 2, envelope))
        return;

    const double length = member->length();
    SetXAnnotations(1, 0.0, member->node(1) ? member->node(1)->name() : QString());
    SetXAnnotations(2, Units::displayValue(unLength, length), member->node(2) ? member->node(2)->name() : QString());

    std::vector<double> x(size_t(n), 0.0);
    // Result locations are taken as evenly spaced: 5 on a length of 20 fall at 0, 5, 10, 15 and 20
    // before conversion to display units. A single location sits at 0.
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = n > 1 ? Units::displayValue(unLength, double(i) / (n - 1) * length) : 0.0;
    SetDataPoints(0, x.data(), QStringLiteral("Distance From Start"), Units::showUnit(unLength), 0);

    // An envelope stores both lines in one array: with 5 locations, the maximum fills places 0 to
    // 4 and the minimum 5 to 9.
    std::vector<double> values(size_t(envelope ? 2 * n : n), 0.0);
    int series = 0;
    for (int kind : kinds) {
        const SMemberGraphKind* k = MemberGraphKind(kind);
        // A kind missing from the table is passed over and uses no series number.
        if (!k || series >= curves)
            continue;
        for (int s = 1; s <= n; ++s) {
            values[size_t(s - 1)] = Units::displayValue(ETUnit(k->unit), MemberResultValue(*r1, kind, s));
            if (envelope)
                values[size_t(n + s - 1)] = Units::displayValue(ETUnit(k->unit), MemberResultValue(*r2, kind, s));
        }
        // Series 0 holds the distances, so the curves start at 1.
        SetDataPoints(++series, values.data(), QString::fromLatin1(MemberResultsName[kind]),
                      Units::showUnit(ETUnit(k->unit)), k->flag);
    }
    ChangeGraph(text, a, b);
    if (f.resultCase())
        UpdateWindowTitle();
}

// Replaces the filter's plots with the defaults for the structure and the member's framing type,
// then passes the filter to the frame. Without a member nothing is recorded, so a later call can
// still do it.
void CMemberView::ApplyMemberGraphStyle()
{
    CMember* member = filter().member();
    if (!member)
        return;
    const int framing = member->framingType();
    // The flag is set before the frame is told, so an OnFilterChanged during that call would not
    // apply the style again.
    m_styleApplied = true;
    filter().setDefaultMemberGraphStyle(theStructure.type, framing);
    m_framingType = framing;
    if (CProgramFrame* frame = CProgramFrame::get(); frame && filter().windowType() == wtMemberGraph) {
        frame->memberGraphFilter() = filter();
        frame->projectBarFollows(filter());
    }
}

QString CMemberView::windowCaption() const
{
    const int type = filter().windowType();
    // A window type outside 0 to 7 would read past the names, so the member graph's name is used
    // instead.
    const QString typeName = QString::fromLatin1(WindowTypeName[type >= 0 && type < 8 ? type : wtMemberGraph]);
    // The member comes first; a node names the window only when the filter has no member.
    if (const CMember* m = filter().member())
        return QStringLiteral("%1 - %2").arg(m->name(), typeName);
    if (const CNode* n = filter().node())
        return QStringLiteral("%1 - %2").arg(n->name(), typeName);
    return QStringLiteral("Member Graph");
}

void CMemberView::UpdateWindowTitle()
{
    const QString caption = windowCaption();
    setWindowTitle(caption);
    // A graph in a window of its own names that window; a graph in a graphic window's tab leaves
    // the graphic window's caption alone.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(caption);
}

void CMemberView::refresh()
{
    FillGraph(nullptr, 0, 0);
    update();
}

void CMemberView::updateSelection()
{
    OnSelectionChange();
}

// Clearing the filter's member makes FillGraph choose again from the selection and treat the
// choice as new, which also renews the style.
int CMemberView::OnSelectionChange()
{
    filter().setMember(nullptr);
    FillGraph(nullptr, 0, 0);
    update();
    return 1;
}

// Sorts the change codes into four groups: test the results, test them and forget the style, show
// a case, or mark the graph outdated at once. Codes below 2 and those not listed do nothing.
void CMemberView::OnModelMessage(int code, LPARAM value)
{
    if (code < 2)
        return;
    if ((code >= 2 && code <= 10) || code == 22) {
        checkValidity();
    } else if (code == 21) {
        // Forgetting the framing type makes the comparison in FillGraph fail, so the next fill
        // applies the default style again.
        m_framingType = -1;
        checkValidity();
    } else if (code == 20 || code == 28) {
        // The value carries a pointer to the load case; zero keeps the case the filter already has
        // and just fills the graph again.
        if (value)
            filter().setLoadCase(reinterpret_cast<CLoadCase*>(value));
        FillGraph(nullptr, 0, 0);
        // Only the result type goes back to the frame's filter, so its other choices are kept.
        if (CProgramFrame* frame = CProgramFrame::get(); frame && filter().windowType() == wtMemberGraph)
            frame->memberGraphFilter().memberFilter().resultType = filter().memberFilter().resultType;
    } else if (code == 31) {
        markOutOfDate();
    }
}

// Works one way only: it can mark the graph outdated, but valid results do not clear the mark.
void CMemberView::checkValidity()
{
    if (!hasValidResults())
        markOutOfDate();
}

void CMemberView::OnActivateView()
{
    CGraphView::OnActivateView();
}

// The main window hears of the filter first, and its answer is returned unchanged. The style is
// then applied once if no fill has done so yet.
LRESULT CMemberView::OnFilterChanged()
{
    const LRESULT answer = CGraphView::OnFilterChanged();
    if (!m_styleApplied)
        ApplyMemberGraphStyle();
    return answer;
}

// The lack of members is tested first, so a model without them reports that rather than missing
// results.
QString CMemberView::emptyGraphText() const
{
    if (theModel.elements(eeMember, EScope::All).size() < 1)
        return QStringLiteral("There are no members available.");
    if (!filter().resultCase())
        return QStringLiteral("There are no results available.");
    return {};
}

// ---------------------------------------------------------------------------------------------
// Report

QString CMemberView::ReportMenuText()
{
    if (const CMember* m = filter().member())
        return QStringLiteral("&Report Member Results: %1").arg(m->name());
    return QStringLiteral("&No Members to Report");
}

void CMemberView::AddResultsToReport(CReport* report)
{
    if (!report)
        return;
    report->setElementOption(eeMember, 1);
    // This changes the model's own selection: every member is unselected and then the graph's
    // member selected. The order matters because that member is in the list being unselected.
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        e->unSelect();
    if (CMember* m = filter().member())
        m->select();
    AddNewTable(*report, 13);
    AddNewTable(*report, 14);
    // The report takes over the case only when both parts are set, so it does not get a load case
    // without its result case.
    if (filter().loadCase() && filter().resultCase()) {
        report->windowFilter().setLoadCase(filter().loadCase());
        report->windowFilter().setResultCase(filter().resultCase());
    }
}

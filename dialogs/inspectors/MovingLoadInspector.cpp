/*
 * Shows the moving loads of one case as a table of rows and writes edits back to the whole case.
 * Loading feeds the loads into the row object and puts the joined member names in a static state
 * object, since a row callback receives a load and not the case. Edits change the scratch load
 * held by the rows and mark the row as edited. Applying then copies the scratch load into a copy
 * of each load of the case and sends it through the dialog controller in one undo group. The row
 * and hide tables are static and shared by every inspector instance.
 */
#include "dialogs/inspectors/MovingLoadInspector.h"

#include "QMTData/Member.h"
#include "QMTData/MovingLoadIterator.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Truck.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/loads/TruckDialog.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"

#include <memory>
#include <vector>

namespace {

using MVI = CMovingLoadInspector;
using Load = CMovingLoad;

// The member text of the latest Load (the case is not the rows' to see).
class CMovingLoadClassState : public CInspectorClassState
{
public:
    QString members;
    void reset() override
    {
        CInspectorClassState::reset();
        members.clear();
    }
};

// One object serves all instances of this inspector, so the member text belongs to whichever one
// loaded last.
CMovingLoadClassState& state()
{
    static CMovingLoadClassState s;
    return s;
}

// The truck list: the two built-in trucks, the user's trucks, "<Add Truck>".
int truckEntries()
{
    return theMovingLoadManager.truckCount() + 3;
}

// Entries count from 1. With two user trucks there are 5: 1 and 2 are built in, 3 and 4 are user
// trucks 1 and 2, and 5 is "<Add Truck>". For that last entry i - 2 is 3, one past the user's
// trucks, so the lookup has to give null for the label to be reached.
QString truckEntry(int i)
{
    if (i == 1 || i == 2)
        return QString::fromLatin1(TruckName[i]);
    if (const CTruck* t = theMovingLoadManager.truck(i - 2))
        return t->name();
    return i == truckEntries() ? QString::fromLatin1(MVI::AddTruck) : QString::fromLatin1(ERROR_TEXT);
}

TInspectorRow<Load> axleRow(const char* label)
{
    return {.label = label, .helpId = 21045};
}

// The axle number is a template argument so that each instance is a plain function taking just a
// load, which the array of function pointers below needs.
template <int Axle>
QString axleText(const Load& l)
{
    return l.list(7, Axle, 0, 0, 0);
}

const std::vector<TInspectorRow<Load>>& rowTable()
{
    static const std::vector<TInspectorRow<Load>> rows = [] {
        std::vector<TInspectorRow<Load>> t;
        t.push_back({.label = "Moving Load", .cell = ctSection, .helpId = 20606});
        TInspectorRow<Load> member{.label = "   Member:", .cell = ctEllipsis, .helpId = 20606};
        member.text = [](const Load&) { return state().members; };
        t.push_back(member);
        // Every moving load of the case carries the first one's truck and flag: not compared.
        TInspectorRow<Load> reversible{
            .label = "   Reversible:", .cell = ctCheck, .helpId = 20614, .copyFlag = CLoad::flagAll};
        reversible.flag = [](const Load& l) { return l.reversible(); };
        reversible.setFlag = [](Load& l, bool on) { l.setReversible(on); };
        reversible.same = [](const Load&, const Load&) { return true; };
        t.push_back(reversible);
        TInspectorRow<Load> truck{
            .label = "   Truck:", .cell = ctDropList, .helpId = 20615, .copyFlag = CLoad::flagAll};
        truck.choices = [](const Load&) { return truckEntries(); };
        // An index below 1 gives the load's own truck name, which covers a truck that the list
        // does not contain.
        truck.choiceName = [](const Load& l, int i) { return i >= 1 ? truckEntry(i) : l.truck().name(); };
        // Trucks are matched by name, so the first of two entries with the same name wins. The
        // loop stops before "<Add Truck>", which is therefore never the current choice; 0 means no
        // entry matches.
        truck.choice = [](const Load& l) {
            for (int i = 1; i < truckEntries(); ++i)
                if (truckEntry(i) == l.truck().name())
                    return i;
            return 0;
        };
        truck.same = [](const Load&, const Load&) { return true; };
        t.push_back(truck);
        t.push_back({.label = "Truck Details:", .cell = ctSection, .helpId = 21045});
        TInspectorRow<Load> lane = axleRow("   Lane Load:");
        lane.text = [](const Load& l) { return l.list(2, 0, 0, 0, 0); };
        t.push_back(lane);
        static constexpr const char* axles[5] = {"   Axle 1:", "   Axle 2:", "   Axle 3:", "   Axle 4:", "   Axle 5:"};
        QString (*const texts[5])(const Load&) = {&axleText<1>, &axleText<2>, &axleText<3>, &axleText<4>, &axleText<5>};
        for (int k = 0; k < 5; ++k) {
            TInspectorRow<Load> axle = axleRow(axles[k]);
            axle.text = texts[k];
            t.push_back(axle);
        }
        TInspectorRow<Load> more = axleRow("   More:");
        // This is the total number of axles, not the number left over: a truck with 7 shows "7
        // total...".
        more.text = [](const Load& l) { return QStringLiteral("%1 total...").arg(l.truck().axleLoads()); };
        t.push_back(more);
        // Rows without a comparison of their own get one that always reports equal, as their
        // values follow from the shared truck or the case.
        for (TInspectorRow<Load>& row : t)
            if (!row.same)
                row.same = [](const Load&, const Load&) { return true; };
        // Row numbers are positions in this table, so the order of the additions above must follow
        // the enum in the header. The assertion checks the size, not the order.
        Q_ASSERT(int(t.size()) == MVI::rowCount);
        return t;
    }();
    return rows;
}

// Reads the scratch load, so the shown axle rows follow a newly picked truck before it is applied.
// With 3 axles, the rules for 4, 5 and 6 hold and hide Axle 4, Axle 5 and More.
template <int Axles>
bool fewerAxles(const TInspectorRows<Load>& r)
{
    return r.scratch().truck().axleLoads() < Axles;
}

const std::vector<THideRule<Load>>& hideRules()
{
    static const std::vector<THideRule<Load>> rules = {
        {.when = [](const TInspectorRows<Load>& r) { return r.count() > 1; }, .rows = {MVI::rowMember}},
        {.when = &fewerAxles<1>, .rows = {MVI::rowAxle1}},
        {.when = &fewerAxles<2>, .rows = {MVI::rowAxle1 + 1}},
        {.when = &fewerAxles<3>, .rows = {MVI::rowAxle1 + 2}},
        {.when = &fewerAxles<4>, .rows = {MVI::rowAxle1 + 3}},
        {.when = &fewerAxles<5>, .rows = {MVI::rowAxle1 + 4}},
        {.when = &fewerAxles<6>, .rows = {MVI::rowMore}},
    };
    return rules;
}

const TInspectorTable<Load>& table()
{
    static const TInspectorTable<Load> t{
        .rows = rowTable(), .hide = hideRules(), .groupLabel = MVI::UndoLabel, .groupForOne = true};
    return t;
}

} // namespace

CMovingLoadInspector::CMovingLoadInspector(CServiceCase* lc) : m_rows(table(), state()), m_lc(lc)
{
}

// Joins the names with commas and stops once the text exceeds 20 characters. Four-character names
// give lengths 4, 10, 16 and 22, so the fourth is followed by "..." even if it is the last. Loads
// without a member are skipped, and an invalid case gives an empty text.
QString CMovingLoadInspector::MemberText(const CServiceCase* lc)
{
    QString text;
    if (!theProject.isValid(lc))
        return text;
    for (int i = 1; i <= lc->movingLoads(false); ++i) {
        const CMovingLoad* l = lc->movingLoad(i, false);
        const CMember* m = l ? l->member() : nullptr;
        if (!m)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += m->name();
        if (text.size() > 20) {
            text += QStringLiteral("...");
            break;
        }
    }
    return text;
}

void CMovingLoadInspector::Load()
{
    m_rows.beginLoad();
    if (theProject.isValid(m_lc)) {
        for (CMovingLoadIterator it(m_lc, true); it; ++it)
            if (const CMovingLoad* l = *it)
                m_rows.add(*l);
        state().members = MemberText(m_lc);
    } else {
        state().members = m_rows.scratch().list(0, 0, 0, 0, 0);
    }
    m_rows.endLoad();
}

int CMovingLoadInspector::CheckState(int row)
{
    // The two sections cannot be collapsed.
    return row == rowReversible ? m_rows.CheckState(row) : -1;
}

bool CMovingLoadInspector::SetCheck(int row, int state)
{
    return row == rowReversible && m_rows.SetCheck(row, state);
}

// Changes just the scratch load; the case's loads stay as they are until Apply. Picking the
// current entry again returns false and marks no edit.
bool CMovingLoadInspector::SelectDropItem(int row, int index)
{
    if (row != rowTruck || !m_rows.IsRowShown(row) || index < 1 || index > truckEntries())
        return false;
    if (index == m_rows.DropCurrent(row))
        return false;
    CMovingLoad& scratch = m_rows.scratch();
    if (index <= 2) {
        scratch.setTruck(CTruck(ETTruck(index)));
    } else if (index < truckEntries()) {
        // Here index runs from 3 to truckCount() + 2, so the truck number stays within 1 to
        // truckCount().
        scratch.setTruck(*theMovingLoadManager.truck(index - 2));
    } else {
        // A new truck: the manager owns it once the dialog is closed with OK.
        auto truck = std::make_unique<CTruck>(trUser);
        const CResourceHandleScope resources(BVDialogModule());
        CTruckDialog dialog(nullptr, truck.get(), true);
        if (dialog.DoModal() != IDOK)
            return false;
        // The copy must come before release(), which leaves the pointer null. On cancel the
        // unique_ptr deletes the new truck and nothing is marked as edited.
        scratch.setTruck(*truck);
        theMovingLoadManager.addTruck(truck.release());
    }
    m_rows.setEdited(rowTruck);
    // The new truck may have a different number of axles, so the hide rules have to run again.
    m_rows.UpdateShownRows();
    return true;
}

int CMovingLoadInspector::EllipsisPressed(int row)
{
    if (row != rowMember || !m_rows.IsRowShown(row))
        return 2;
    // What the dialog changes it applies itself; this inspector then only reloads (Apply finds
    // no edit of its own).
    const CResourceHandleScope resources(BVDialogModule());
    const int result = MovingCaseDialog(dynamic_cast<QWidget*>(AfxGetMainWnd()), edEdit, m_lc);
    // The dialog makes the case's moving loads anew: they stay the ones shown.
    if (result == 1 && theProject.isValid(m_lc))
        for (CMovingLoadIterator it(m_lc, false); it; ++it)
            if (*it)
                (*it)->select();
    return result;
}

bool CMovingLoadInspector::Apply()
{
    if (!theProject.isValid(m_lc) || m_rows.count() == 0 || !m_rows.markCopyFlags())
        return false;
    // The whole case: the truck and flag go to every moving load, each keeping its member.
    std::vector<CMovingLoad*> loads;
    // The pointers are collected first, so no iterator is walking the case while its loads are
    // being modified.
    for (CMovingLoadIterator it(m_lc, false); it; ++it)
        if (*it)
            loads.push_back(*it);
    CGroupChange change(QString::fromLatin1(UndoLabel), true, cgAllOrNothing);
    for (CMovingLoad* load : loads) {
        // Starting from a copy of the load itself lets it keep whatever the copy flags do not
        // cover.
        CMovingLoad changed(*load);
        changed.copy(m_rows.scratch());
        QString reason;
        if (!DialogController().modify(m_lc, load, changed, &reason)) {
            if (!reason.isEmpty())
                BVHelpPane.showTempTip(reason, true);
            return false;
        }
    }
    // Reached only when every load was accepted; a refusal returns earlier and leaves the
    // all-or-nothing group without done().
    change.done();
    return true;
}

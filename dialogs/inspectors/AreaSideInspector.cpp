/*
 * Builds the Modify tab rows for area sides and carries their edits back to the model. The row
 * table, the hide rules and the class state are function statics shared by all inspectors of this
 * class, while m_rows belongs to one inspector. Load fills m_rows from the selected sides, and
 * Apply turns the edited rows into copy flags and passes the scratch side to modifySelected. The
 * copy flags are static state of CData, so they have to be reset and marked before that call.
 */
#include "dialogs/inspectors/AreaSideInspector.h"

#include "QMTData/Model.h"
#include "dialogs/inspectors/SupportRows.h"

#include <vector>

namespace {

CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// This and the setter are free functions because TSupportRows takes their addresses as template
// arguments.
int supportCode(const CAreaSide& s)
{
    return s.support().code();
}

void setSupportCode(CAreaSide& s, int code)
{
    s.support().code(code);
}

using Support = TSupportRows<CAreaSide, &supportCode, &setSupportCode>;
using R = TInspectorRows<CAreaSide>;

// A row's number is its 1-based position here, so the push order must follow the enum: name 1,
// areas 2, section 3, type 4, six fixities 5 to 10, override 11. The assert checks the count only,
// not the order.
const std::vector<TInspectorRow<CAreaSide>>& rowTable()
{
    static const std::vector<TInspectorRow<CAreaSide>> rows = [] {
        std::vector<TInspectorRow<CAreaSide>> t;
        TInspectorRow<CAreaSide> name{
            .label = "Side Name:", .cell = ctText, .helpId = MODIFY_TAB_HELP_ID, .copyFlag = 1, .oneObjectOnly = true};
        name.text = [](const CAreaSide& s) { return s.name(); };
        name.setText = [](CAreaSide& s, const QString& text, QString&) {
            // An unchanged name returns false before the side is touched.
            if (text == s.name())
                return false;
            s.name(text);
            return true;
        };
        t.push_back(name);
        TInspectorRow<CAreaSide> areas{.label = "Area Name(s):", .helpId = MODIFY_TAB_HELP_ID, .oneObjectOnly = true};
        areas.text = [](const CAreaSide& s) { return s.getAreaNames(); };
        t.push_back(areas);
        t.push_back({.label = "Support", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        t.push_back(Support::typeRow(20673));
        for (const TInspectorRow<CAreaSide>& r :
             Support::fixityRows({20637, 20638, 20639, 20652, 20653, 20654}, &Support::fixityCell))
            t.push_back(r);
        TInspectorRow<CAreaSide> override{.label = "   User Node Override:", .cell = ctCheck, .helpId = 21124};
        override.cellOf = &Support::fixityCell;
        override.flag = [](const CAreaSide& s) { return s.overridesNodeSupport(); };
        override.setFlag = [](CAreaSide& s, bool on) { s.overridesNodeSupport(on); };
        t.push_back(override);
        Q_ASSERT(int(t.size()) == CAreaSideInspector::rowCount);
        return t;
    }();
    return rows;
}

const std::vector<THideRule<CAreaSide>>& hideRules()
{
    static const std::vector<THideRule<CAreaSide>> rules = [] {
        std::vector<THideRule<CAreaSide>> h;
        h.push_back({.when = [](const R& r) { return r.count() > 1; },
                     .rows = {CAreaSideInspector::rowName, CAreaSideInspector::rowAreaNames}});
        // The literals 5 to 10 are rowFixity plus the direction, X displacement first and Z
        // rotation last; they must move if rowFixity does.
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edX); }, .rows = {5}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edY); }, .rows = {6}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edZ); }, .rows = {7}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edRX); }, .rows = {8}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edRY); }, .rows = {9}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edRZ); }, .rows = {10}});
        return h;
    }();
    return rules;
}

const TInspectorTable<CAreaSide>& table()
{
    static const TInspectorTable<CAreaSide> t{
        .rows = rowTable(), .hide = hideRules(), .groupLabel = CAreaSideInspector::UndoLabel, .groupForOne = true};
    return t;
}

} // namespace

CAreaSideInspector::CAreaSideInspector() : m_rows(table(), state())
{
}

void CAreaSideInspector::Load()
{
    m_rows.beginLoad();
    // Walks the sides of the whole model, skipping null entries; with none selected the count
    // stays 0 and Apply returns false.
    for (const CAreaSide* side : theModel.areaSides(EScope::All)) {
        if (side && side->isSelected())
            m_rows.add(*side);
    }
    m_rows.endLoad();
}

bool CAreaSideInspector::Apply()
{
    if (m_rows.count() == 0)
        return false;
    CData::resetCopyFlags();
    // The name is flagged for a single side only, otherwise several sides would receive the same
    // one.
    if (m_rows.count() == 1 && m_rows.isEdited(rowName))
        CData::setCopyFlag(CData::flagName, true);
    Support::markFlags(m_rows, rowSupportType, rowFixity);
    if (m_rows.isEdited(rowOverride))
        CData::setCopyFlag(CAreaSide::flagOverride, true);
    // Nothing edited, nothing applied: no empty undo step.
    if (CData::countSetFlags() == 0)
        return false;
    // The flags are this inspector's own (by edit and selection), not the rows' groups.
    CGroupChange change(QString::fromLatin1(UndoLabel));
    QString reason;
    // Runs while the group declared above is open, so the changes fall under its label. A failure
    // without a reason shows no tip and is only returned.
    const bool ok = DialogController().modifySelected(m_rows.scratch(), &reason);
    if (!ok && !reason.isEmpty())
        BVHelpPane.showTempTip(reason, true);
    return ok;
}

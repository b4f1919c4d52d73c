#pragma once
// A small inspector over nodes with one row of every cell kind, for the tests of the inspector
// contract, the row engine and the two-column grid:
//
//   1 "Name:"                text, one node only (flag 1)
//   2 "Location"             section
//   3 "   X:"                text, length (flag 102)
//   4 "   Support:"          drop list "Free", "Pinned", "Fixed" (flag 1500)
//   5 "   Scissor Joint:"    check (flag 1509)
//   6 "   X Displacement:"   tri-state (flag 1500, the fixities)
//   7 "Details"              heading (ends the section)
//   8 "   Mass:"             text, mass, 0 to 1000 kip (flag 1508); hidden on a scissor joint
//   9 "   Mass Preset:"      ellipsis: presses set the mass to 1 kip (flag 1508)
//  10 "   <b>Remark</b>:"    read-only, a label and value holding markup; computed help
//
// With several nodes the name reads "%d Nodes". The nodes are given by the test (the selection, in order); Apply hands
// the scratch to the controller with modifySelected under "Edit Nodes" when several nodes are edited.
#include "QMTData/Node.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <vector>

namespace bvtest {

class SampleInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowLocation,
        rowX,
        rowSupport,
        rowScissor,
        rowFixX,
        rowDetails,
        rowMass,
        rowPreset,
        rowRemark
    };

    explicit SampleInspector(std::vector<const CNode*> nodes) : m_nodes(std::move(nodes)) {}

    // The computed help of row 10: a database path with backslashes and a line feed.
    static constexpr const char* remarkHelp = "Shapes from C:\\Data\\<Steel> & Co.db\nsecond line";

    static CInspectorClassState& classState() { return smState; }
    static int presses() { return smPresses; }
    static void setPressAnswer(int answer) { smPressAnswer = answer; }

    void Load() override
    {
        m_rows.beginLoad();
        for (const CNode* node : m_nodes)
            m_rows.add(*node);
        m_rows.endLoad();
    }
    bool Apply() override { return m_rows.Apply(); }
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

    const CNode& scratch() const { return m_rows.scratch(); }
    const TInspectorRows<CNode>& rows() const { return m_rows; }

private:
    static int supportChoice(const CNode& n) { return n.isFixed(edAll) ? 3 : n.isFixed(edTranslations) ? 2 : 1; }

    // The largest mass row 8 takes (1000 kip as a weight).
    static constexpr double maxMass = 1000.0 / Units::Gravity;
    static inline int smPresses = 0;
    static inline int smPressAnswer = 1;
    static inline const TInspectorRow<CNode> smRowTable[] = {
        {.label = "Name:",
         .cell = ctText,
         .helpId = 20662,
         .copyFlag = CData::flagName,
         .oneObjectOnly = true,
         .text = [](const CNode& n) { return n.name(); },
         .setText =
             [](CNode& n, const QString& text, QString&) {
                 if (text == n.name())
                     return false;
                 n.name(text);
                 return true;
             }},
        {.label = "Location", .cell = ctSection},
        {.label = "   X:",
         .cell = ctText,
         .helpId = 20661,
         .copyFlag = CCoordinate::flagAlignX,
         .unit = unLength,
         .number = [](const CNode& n) { return n.x(); },
         .setNumber =
             [](CNode& n, double v) {
                 n.x(v);
                 return true;
             }},
        {.label = "   Support:",
         .cell = ctDropList,
         .helpId = 20673,
         .copyFlag = CNode::flagSupports,
         .choices = [](const CNode&) { return 3; },
         .choiceName =
             [](const CNode&, int i) {
                 static const char* const names[] = {"Free", "Pinned", "Fixed"};
                 return QString::fromLatin1(i >= 1 && i <= 3 ? names[i - 1] : "");
             },
         .choice = &supportChoice,
         .choose =
             [](CNode& n, int i) {
                 n.supportState(i == 3 ? edAll : i == 2 ? edTranslations : 0);
                 return true;
             }},
        {.label = "   Scissor Joint:",
         .cell = ctCheck,
         .helpId = 20655,
         .copyFlag = CNode::flagScissor,
         .flag = [](const CNode& n) { return n.isScissor(); },
         .setFlag = [](CNode& n, bool on) { n.isScissor(on); }},
        {.label = "   X Displacement:",
         .cell = ctTriState,
         .helpId = 20637,
         .copyFlag = CNode::flagSupports,
         .flag = [](const CNode& n) { return n.isFixed(edX); },
         .setFlag = [](CNode& n, bool on) { on ? n.fixSupport(edX) : n.freeSupport(edX); },
         .yes = "Fixed",
         .no = "Free"},
        {.label = "Details", .cell = ctHeading},
        {.label = "   Mass:",
         .cell = ctText,
         .copyFlag = CNode::flagMasses,
         .unit = unMass,
         .range = urNonNegative,
         .number = [](const CNode& n) { return n.mass(0); },
         .setNumber =
             [](CNode& n, double v) {
                 if (v > maxMass)
                     return false; // refused without a reason of its own
                 n.mass(v, 0);
                 return true;
             }},
        {.label = "   Mass Preset:",
         .cell = ctEllipsis,
         .helpId = 20664,
         .copyFlag = CNode::flagMasses,
         .text = [](const CNode& n) { return Units::show(unMass, n.mass(0), true); },
         .press =
             [](CNode& n) {
                 ++smPresses;
                 if (smPressAnswer == 1)
                     n.mass(1.0 / Units::Gravity, 0);
                 return smPressAnswer;
             }},
        {.label = "   <b>Remark</b>:",
         .cell = ctReadOnly,
         .helpText = [](const CNode&) { return QString::fromLatin1(remarkHelp); },
         .text = [](const CNode&) { return QStringLiteral("<i>&amp;</i>"); }},
    };
    static inline const THideRule<CNode> smHideRules[] = {
        {.when = [](const TInspectorRows<CNode>& r) { return r.scratch().isScissor(); }, .rows = {rowMass}},
    };
    static inline const TInspectorTable<CNode> smTable = {
        .rows = smRowTable, .hide = smHideRules, .countName = "%d Nodes", .groupLabel = "Edit Nodes"};
    static inline CInspectorClassState smState;

    std::vector<const CNode*> m_nodes;
    TInspectorRows<CNode> m_rows{smTable, smState};
};

} // namespace bvtest

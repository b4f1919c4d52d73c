/*
 * Lets the user choose a member's end nodes and tick which end forces and moments are released,
 * then writes both to the member. The constructor builds the controls and, when one existing
 * member is edited, loads its releases into a module-wide memory. OnInitDialog fills the node
 * lists, and OnSetActive sets the boxes from that memory or, in a group edit, from counts over the
 * selected members. A click on a release box runs one of three rules that clear and disable
 * conflicting boxes. The box states are the working data: OnApply reads them back, disabled boxes
 * included.
 */
#include "dialogs/model/MemberConnectionPage.h"

#include "QMTData/Direction.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodeIterator.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdint>

namespace {

// The position in this array is the index i used throughout: for the label text, the remembered
// and shown states, the box ids, the rule a click runs (0 axial, 3 torsion) and the copy flag
// offset. A new order here has to be carried into all of them.
constexpr int kDirections[6] = {edX, edY, edZ, edRX, edRY, edRZ};
constexpr const char* kDirectionText[6] = {"Axial, Fx",   "Shear, Fy", "Shear, Fz",
                                           "Torsion, Mx", "Weak, My",  "Strong, Mz"};

// Searches the array because the direction values are bits, not positions; a value that is not
// exactly one of the six gives -1.
int directionIndex(int direction)
{
    for (int i = 0; i < 6; ++i)
        if (kDirections[i] == direction)
            return i;
    return -1;
}

// The releases remembered for a new member's sheet, per end and direction.
struct Memory
{
    std::int64_t projectId = -1;
    bool released[2][6] = {};
} memory;

// Has to run before releases are loaded into the memory: a project change empties it, so a later
// call would throw away what was just loaded.
void checkProject()
{
    const auto id = std::int64_t(theProject.id());
    if (id == memory.projectId)
        return;
    memory = Memory();
    // Stored after the assignment above, which puts projectId back to -1.
    memory.projectId = id;
}

} // namespace

const int TMemberConnectionPage::smHelpContext[] = {
    IDC_NODE1,    21570, IDC_NODE2,    21571, IDC_AXIAL1,  21572, IDC_AXIAL2,  21572,
    IDC_SHEARY1,  21573, IDC_SHEARY2,  21573, IDC_SHEARZ1, 21574, IDC_SHEARZ2, 21574,
    IDC_TORSION1, 21575, IDC_TORSION2, 21575, IDC_WEAK1,   21576, IDC_WEAK2,   21576,
    IDC_STRONG1,  21577, IDC_STRONG2,  21577, 0,           0};

// The rows follow kDirections. An unknown direction gives 0 and an end other than 2 counts as end
// 1. For example, boxId(2, edRY) finds row 4, column 1, which is IDC_WEAK2.
int TMemberConnectionPage::boxId(int end, int direction)
{
    static const int ids[6][2] = {{IDC_AXIAL1, IDC_AXIAL2},     {IDC_SHEARY1, IDC_SHEARY2}, {IDC_SHEARZ1, IDC_SHEARZ2},
                                  {IDC_TORSION1, IDC_TORSION2}, {IDC_WEAK1, IDC_WEAK2},     {IDC_STRONG1, IDC_STRONG2}};
    const int i = directionIndex(direction);
    return i < 0 ? 0 : ids[i][end == 2 ? 1 : 0];
}

void TMemberConnectionPage::resetRemembered()
{
    memory = Memory();
}

TMemberConnectionPage::TMemberConnectionPage(CMember& member, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Connections"), smHelpContext, "member;connections;releases"),
      m_member(member), m_mode(mode)
{
    checkProject();
    // OnSetActive ticks the boxes from the memory, so this is how the edited member's own releases
    // reach the page. They also stay behind as the starting releases of the next new member.
    if (mode == edEdit)
        for (int end = 1; end <= 2; ++end)
            for (int i = 0; i < 6; ++i)
                memory.released[end - 1][i] = member.isReleased(end, kDirections[i]);

    auto* top = new QVBoxLayout(this);
    auto* nodes = new QGridLayout;
    const char* nodeTexts[2] = {"Node &1:", "Node &2:"};
    for (int end = 0; end < 2; ++end) {
        auto* l = new QLabel(QString::fromLatin1(nodeTexts[end]), this);
        auto* list = new QComboBox(this);
        l->setBuddy(list);
        // List and label ids alternate from 681 to 684, hence the step of 2 per end.
        nodes->addWidget(SetDlgCtrlID(l, IDC_NODE1_LABEL + 2 * end), end, 0);
        nodes->addWidget(SetDlgCtrlID(list, IDC_NODE1 + 2 * end), end, 1);
    }
    auto* presetLabel = new QLabel(QStringLiteral("&Quick preset releases:"), this);
    auto* preset = new QComboBox(this);
    presetLabel->setBuddy(preset);
    nodes->addWidget(SetDlgCtrlID(presetLabel, IDC_PRESET_LABEL), 2, 0);
    nodes->addWidget(SetDlgCtrlID(preset, IDC_PRESET), 2, 1);
    nodes->setColumnStretch(1, 1);
    top->addLayout(nodes);

    auto* releases = new QHBoxLayout;
    for (int end = 1; end <= 2; ++end) {
        auto* group = new QGroupBox(QStringLiteral("Releases at Node %1:").arg(end), this);
        auto* column = new QVBoxLayout(group);
        for (int i = 0; i < 6; ++i) {
            auto* box = new QCheckBox(QString::fromLatin1(kDirectionText[i]), group);
            column->addWidget(SetDlgCtrlID(box, boxId(end, kDirections[i])));
            // The signal clicked comes from the user, not from a state set by code, so a rule can
            // clear other boxes without setting off further rules.
            connect(box, &QCheckBox::clicked, this, [this, i] {
                SetModified(TRUE);
                if (i == 0)
                    axialRule();
                else if (i == 3)
                    torsionRule();
                else
                    shearAndBendingRule();
            });
        }
        column->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Wa&rping"), group), IDC_WARPING1 + end - 1));
        releases->addWidget(group);
    }
    top->addLayout(releases);
    top->addStretch(1);
}

// While this is true the three rules return at once and OnApply writes no releases, so the boxes
// only display the fixed pattern.
bool TMemberConnectionPage::oneWay() const
{
    return m_member.isTensionOnly() || m_member.isCompressionOnly();
}

// An indeterminate box does not count as checked, so in a group edit a mixed state sets off no
// rule.
bool TMemberConnectionPage::checked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

// Clearing matters as much as disabling, because OnApply also reads disabled boxes and writes an
// unchecked one as not released.
void TMemberConnectionPage::clearAndDisable(int id)
{
    CheckDlgButton(id, BST_UNCHECKED);
    EnableDlgItem(id, FALSE);
}

BOOL TMemberConnectionPage::OnInitDialog()
{
    // Done before the lists are filled, since a member with exposed sub nodes gets its node lists
    // disabled below.
    if (m_mode == edNew && m_member.hasExposedSubNodes())
        m_member.removeExposedSubNodes();
    if (m_mode == edEditSelected) {
        for (int id : {int(IDC_NODE1), int(IDC_NODE2), int(IDC_NODE1_LABEL), int(IDC_NODE2_LABEL)})
            EnableDlgItem(id, FALSE);
    } else {
        for (int end = 1; end <= 2; ++end) {
            auto* list = dlgItem<QComboBox>(IDC_NODE1 + 2 * (end - 1));
            list->clear();
            // If the member's node is not met in the loop, the first node is preselected; an empty
            // list gets no selection.
            int current = 0;
            int i = 0;
            for (CNodeIterator it; it; ++it, ++i) {
                list->addItem((*it)->name(), QVariant::fromValue(static_cast<void*>(*it)));
                if (*it == m_member.node(end))
                    current = i;
            }
            list->setCurrentIndex(list->count() > 0 ? current : -1);
            if (m_member.hasExposedSubNodes())
                list->setEnabled(false);
        }
    }
    ShowDlgItem(IDC_PRESET, FALSE);
    EnableDlgItem(IDC_PRESET, FALSE);
    ShowDlgItem(IDC_PRESET_LABEL, FALSE);
    EnableDlgItem(IDC_PRESET_LABEL, FALSE);
    ShowDlgItem(IDC_WARPING1, FALSE);
    ShowDlgItem(IDC_WARPING2, FALSE);
    return TRUE;
}

BOOL TMemberConnectionPage::OnSetActive()
{
    if (oneWay()) {
        // A one-way member carries only its axial force: the pattern is fixed.
        for (int end = 1; end <= 2; ++end)
            for (int i = 0; i < 6; ++i) {
                const int id = boxId(end, kDirections[i]);
                // Bending is released at both ends but torsion at node 1 only, since freeing it at
                // both would let the member spin about its own axis.
                const bool on = i >= 4 || (i == 3 && end == 1);
                dlgItem<QCheckBox>(id)->setTristate(false);
                CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
                EnableDlgItem(id, FALSE);
            }
        return CBVPropertyPage::OnSetActive();
    }
    for (int i = 0; i < 6; ++i) {
        const bool allowed = theStructure.canMembersDisplace(kDirections[i]);
        for (int end = 1; end <= 2; ++end) {
            const int id = boxId(end, kDirections[i]);
            EnableDlgItem(id, allowed);
            if (!allowed)
                CheckDlgButton(id, BST_UNCHECKED);
        }
    }
    if (m_mode != edEditSelected) {
        for (int end = 1; end <= 2; ++end)
            for (int i = 0; i < 6; ++i)
                if (memory.released[end - 1][i] && theStructure.canMembersDisplace(kDirections[i]))
                    CheckDlgButton(boxId(end, kDirections[i]), BST_CHECKED);
    } else {
        int count[2][6] = {};
        int members = 0;
        for (CElement* e : theModel.elements(eeMember, EScope::Selected)) {
            const auto* m = static_cast<const CMember*>(e);
            ++members;
            for (int end = 1; end <= 2; ++end)
                for (int i = 0; i < 6; ++i)
                    count[end - 1][i] += m->isReleased(end, kDirections[i]) ? 1 : 0;
        }
        for (int end = 1; end <= 2; ++end)
            for (int i = 0; i < 6; ++i) {
                const int id = boxId(end, kDirections[i]);
                if (!theStructure.canMembersDisplace(kDirections[i]))
                    continue;
                const int n = count[end - 1][i];
                // With 5 members selected, 0 released gives unchecked, 5 gives checked and 3 gives
                // indeterminate. Zero is tested first, so an empty selection shows unchecked.
                const UINT state = n == 0 ? BST_UNCHECKED : n == members ? BST_CHECKED : BST_INDETERMINATE;
                // Only a mixed box gets the third state, which lets the user click back to it and
                // leave the members as they are.
                dlgItem<QCheckBox>(id)->setTristate(state == BST_INDETERMINATE);
                CheckDlgButton(id, state);
                m_shown[end - 1][i] = int(state);
            }
    }
    shearAndBendingRule();
    axialRule();
    torsionRule();
    return CBVPropertyPage::OnSetActive();
}

// Both boxes are enabled again first, so that unticking one frees the other. If both are checked,
// box1 wins: box2 is already cleared when the second test reads it.
void TMemberConnectionPage::pairRule(int box1, int box2, int direction)
{
    const bool allowed = theStructure.canMembersDisplace(direction);
    EnableDlgItem(box1, allowed);
    EnableDlgItem(box2, allowed);
    if (checked(box1))
        clearAndDisable(box2);
    if (checked(box2))
        clearAndDisable(box1);
}

void TMemberConnectionPage::axialRule()
{
    if (!oneWay())
        pairRule(IDC_AXIAL1, IDC_AXIAL2, edX);
}

void TMemberConnectionPage::torsionRule()
{
    if (!oneWay())
        pairRule(IDC_TORSION1, IDC_TORSION2, edRX);
}

void TMemberConnectionPage::shearAndBendingRule()
{
    if (oneWay())
        return;
    EnableDlgItem(IDC_WEAK1, theStructure.canMembersDisplace(edRY));
    EnableDlgItem(IDC_WEAK2, theStructure.canMembersDisplace(edRY));
    EnableDlgItem(IDC_STRONG1, theStructure.canMembersDisplace(edRZ));
    EnableDlgItem(IDC_STRONG2, theStructure.canMembersDisplace(edRZ));
    pairRule(IDC_SHEARY1, IDC_SHEARY2, edY);
    pairRule(IDC_SHEARZ1, IDC_SHEARZ2, edZ);
    // Bending free at both ends leaves the shear in that plane nothing to hold it.
    const struct
    {
        // Bending about one local axis goes with shear along the other: My with Fz, Mz with Fy.
        int bend1, bend2, shear1, shear2;
    } planes[2] = {{IDC_WEAK1, IDC_WEAK2, IDC_SHEARZ1, IDC_SHEARZ2},
                   {IDC_STRONG1, IDC_STRONG2, IDC_SHEARY1, IDC_SHEARY2}};
    for (const auto& p : planes) {
        if (checked(p.bend1) && checked(p.bend2)) {
            clearAndDisable(p.shear1);
            clearAndDisable(p.shear2);
        }
        // Read after the step above, so when both bendings are released the shear is already
        // cleared and both stay. Otherwise one bending plus one shear release is the limit in a
        // plane: with Fy free at node 1 and Mz free at node 2, Mz at node 1 is cleared and
        // disabled.
        const bool shear = checked(p.shear1) || checked(p.shear2);
        if (checked(p.bend1) && shear)
            clearAndDisable(p.bend2);
        if (checked(p.bend2) && shear)
            clearAndDisable(p.bend1);
    }
}

BOOL TMemberConnectionPage::OnApply()
{
    if (m_mode != edEditSelected) {
        CNode* chosen[2] = {nullptr, nullptr};
        for (int end = 0; end < 2; ++end) {
            const auto* list = dlgItem<QComboBox>(IDC_NODE1 + 2 * end);
            if (list->currentIndex() >= 0)
                chosen[end] = static_cast<CNode*>(list->currentData().value<void*>());
        }
        // Two lists without a selection leave both pointers null, which also counts as equal and
        // is refused.
        if (chosen[0] == chosen[1]) {
            MessageBox(nullptr, QStringLiteral("Please select two distinct nodes."), QStringLiteral("Member Check"),
                       MB_OK | MB_ICONERROR);
            return FALSE;
        }
        for (int end = 0; end < 2; ++end)
            if (chosen[end])
                m_member.node(end + 1, chosen[end]);
        CData::setCopyFlag(CMember::flagReleaseCodes, true);
        CData::setCopyFlag(CMember::flagNode1, true);
        CData::setCopyFlag(CMember::flagNode2, true);
    }
    if (!oneWay()) {
        for (int i = 0; i < 6; ++i) {
            // A direction the structure does not allow is skipped, so the member keeps whatever
            // release it already has there.
            if (!theStructure.canMembersDisplace(kDirections[i]))
                continue;
            for (int end = 1; end <= 2; ++end) {
                const UINT state = IsDlgButtonChecked(boxId(end, kDirections[i]));
                if (state == BST_INDETERMINATE)
                    continue;
                // A group edit copies only the releases the user changed.
                if (m_mode == edEditSelected && int(state) == m_shown[end - 1][i])
                    continue;
                m_member.setRelease(end, kDirections[i], state == BST_CHECKED);
                if (m_mode == edEditSelected) {
                    // The flags run through the six directions of end 1, then those of end 2: My
                    // at end 2 is 700 + 4 + 6 = 710.
                    CData::setCopyFlag(CMember::flagReleaseStart + i + 6 * (end - 1), true);
                    CData::setCopyFlag(CMember::flagReleaseGroup, true);
                }
            }
        }
    }
    // This comes after the writes because isStable asks the member itself, which must already hold
    // the new releases.
    if (m_mode != edEditSelected && !m_member.isStable()) {
        MessageBox(nullptr, QStringLiteral("You have too many end releases, the member is not stable."),
                   QStringLiteral("Member Check"), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

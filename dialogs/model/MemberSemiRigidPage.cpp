/*
 * Edits a member's semi-rigid connections one slot at a time, a slot being a member end with a
 * rotation direction, numbered direction + 2 * end. The working values live in the file-wide
 * remembered, which outlives the page: the constructor fills it from the member or the selected
 * members, kindChosen and valueEdited change it, and showSlot redraws the controls from it.
 * OnApply then copies to m_member just the slots marked in m_changed. OnInitDialog must come
 * before showSlot, as it fills the slot list and gives the edits their units. While m_updating is
 * set, signals from the controls are ignored.
 */
#include "dialogs/model/MemberSemiRigidPage.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Direction.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/core/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>

namespace {

// Indexed by slot: node 2 about ry is 1 + 2 * 1 = 3. With one direction in use, slots 0 and 2 are
// worked on and 1 and 3 stay as they are. The semiRigid flag decides whether value counts; value
// is not cleared when the flag falls.
struct SlotMemory
{
    // -1 until a page ties the memory to a project.
    std::int64_t projectId = -1;
    CSemiRigidConnection value[4];
    bool semiRigid[4] = {false, false, false, false};
    bool differs[4] = {false, false, false, false};
} remembered;

// rz comes first because a structure with a single direction uses index 0 alone.
constexpr int kRotation[2] = {edRZ, edRY}; // direction index 0 rz, 1 ry

// The loops over ends and directions stop here, so ry is neither listed, compared nor written
// unless the structure is a space frame.
int directions()
{
    return theStructure.type == esSpaceFrame ? 2 : 1;
}

// Button i reports kind i - 1: Normal gives -1, and the order of the other three must follow the
// type numbers of CSemiRigidConnection.
constexpr int kRadio[4] = {TMemberSemiRigidPage::IDC_NORMAL, TMemberSemiRigidPage::IDC_CONSTANT,
                           TMemberSemiRigidPage::IDC_BILINEAR, TMemberSemiRigidPage::IDC_POWER};

} // namespace

// Pairs of control id and help id, closed by a pair of zeros. The first bilinear stiffness and the
// initial stiffness of the power model share help id 21606.
const int TMemberSemiRigidPage::smHelpContext[] = {IDC_SLOT,
                                                   21600,
                                                   IDC_NORMAL,
                                                   21601,
                                                   IDC_CONSTANT,
                                                   21602,
                                                   IDC_BILINEAR,
                                                   21603,
                                                   IDC_POWER,
                                                   21604,
                                                   IDC_CONSTANT_K,
                                                   21605,
                                                   IDC_BILINEAR_K1,
                                                   21606,
                                                   IDC_BILINEAR_K2,
                                                   21607,
                                                   IDC_BILINEAR_M,
                                                   21608,
                                                   IDC_POWER_K,
                                                   21606,
                                                   IDC_POWER_MU,
                                                   21609,
                                                   IDC_POWER_N,
                                                   21610,
                                                   0,
                                                   0};

// Puts the project id back to -1 along with the values, so nothing typed earlier reaches the next
// page.
void TMemberSemiRigidPage::resetRemembered()
{
    remembered = SlotMemory();
}

TMemberSemiRigidPage::TMemberSemiRigidPage(CMember& member, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Semi-Rigid"), smHelpContext, "member;semi-rigid"), m_member(member),
      m_mode(mode)
{
    // Values typed in one project must not turn up in another, so a change of id empties the
    // memory before the member is read.
    const auto id = std::int64_t(theProject.id());
    if (id != remembered.projectId) {
        remembered = SlotMemory();
        remembered.projectId = id;
    }
    if (mode == edEdit) {
        for (int e = 0; e < 2; ++e)
            for (int d = 0; d < directions(); ++d) {
                const int s = d + 2 * e;
                if (const CSemiRigidConnection* c = member.semiRigidConnection(e + 1, kRotation[d])) {
                    remembered.value[s] = *c;
                    remembered.semiRigid[s] = true;
                } else {
                    // Only the flag falls; the earlier value stays in the slot.
                    remembered.semiRigid[s] = false;
                }
            }
    } else if (mode == edEditSelected) {
        // The flags may be left over from an earlier group edit, and the comparison below only
        // sets them, so they are cleared first.
        for (bool& f : remembered.differs)
            f = false;
        const CMember* first = nullptr;
        // Comparing each member with the first is enough: members that all equal the first also
        // equal one another.
        for (CElement* element : theModel.elements(eeMember, EScope::Selected)) {
            const auto* m = static_cast<const CMember*>(element);
            if (!first) {
                first = m;
                continue;
            }
            // Counts the slots known to differ so far, not just those found with this member,
            // since the flags stay set. Once all are set (4 in a space frame, otherwise 2),
            // further members cannot change the result and the loop ends.
            int differing = 0;
            for (int e = 0; e < 2; ++e)
                for (int d = 0; d < directions(); ++d) {
                    const int s = d + 2 * e;
                    // Null means no connection at that slot. Two nulls agree, a null and a
                    // connection differ, and two connections are compared by value.
                    const CSemiRigidConnection* a = first->semiRigidConnection(e + 1, kRotation[d]);
                    const CSemiRigidConnection* b = m->semiRigidConnection(e + 1, kRotation[d]);
                    if ((a == nullptr) != (b == nullptr) || (a && !(*a == *b)))
                        remembered.differs[s] = true;
                    differing += remembered.differs[s] ? 1 : 0;
                }
            if (differing == 2 * directions())
                break;
        }
        // Slots all selected members share show what they have.
        if (first)
            for (int e = 0; e < 2; ++e)
                for (int d = 0; d < directions(); ++d) {
                    const int s = d + 2 * e;
                    if (remembered.differs[s])
                        continue;
                    const CSemiRigidConnection* c = first->semiRigidConnection(e + 1, kRotation[d]);
                    remembered.semiRigid[s] = c != nullptr;
                    if (c)
                        remembered.value[s] = *c;
                }
    }

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* slotLabel = new QLabel(QStringLiteral("&Select node and direction:"), this);
    auto* slotList = new QComboBox(this);
    slotLabel->setBuddy(slotList);
    left->addWidget(SetDlgCtrlID(slotLabel, IDC_SLOT_LABEL));
    left->addWidget(SetDlgCtrlID(slotList, IDC_SLOT));
    connect(slotList, &QComboBox::currentIndexChanged, this, [this, slotList](int index) {
        if (m_updating || index < 0)
            return;
        // Undoes the packing of OnInitDialog, direction in the upper 16 bits and end in the lower:
        // 65537 gives end 1 and direction 1, which is node 2 about ry.
        const int data = slotList->itemData(index).toInt();
        const int end = data & 0xFFFF;
        const int direction = data >> 16;
        if (end == m_end && direction == m_direction)
            return;
        m_end = end;
        m_direction = direction;
        showSlot();
    });
    auto* group = new QGroupBox(QStringLiteral("Properties for selected semi-rigid connection:"), this);
    auto* inGroup = new QVBoxLayout(group);
    auto* radios = new QButtonGroup(this);
    const char* texts[4] = {"&Normal (rigid or released)", "&Constant stiffness", "&Bilinear stiffness",
                            "&3 parameter power model"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(texts[i]), group);
        radios->addButton(r);
        inGroup->addWidget(SetDlgCtrlID(r, kRadio[i]));
        // Qt sends clicked for a user's click and not for setChecked, so clearing the buttons in
        // showSlot does not count as a choice.
        connect(r, &QRadioButton::clicked, this, [this, i] { kindChosen(i - 1); });
    }
    auto* grid = new QGridLayout;
    // Grid row of each edit. Edits 0, 1 and 2 share one cell, as do 3 and 4, and 5 and 6; this
    // works because showSlot shows at most one edit per row.
    const int rowOf[7] = {0, 0, 0, 1, 1, 2, 2};
    for (int r = 0; r < 3; ++r)
        grid->addWidget(SetDlgCtrlID(new QLabel(group), IDC_LABEL1 + r), r, 0);
    for (int i = 0; i < 7; ++i) {
        m_edit[i] = new CUnitsEditCtrl(1, group);
        // The ids run without a gap from IDC_CONSTANT_K (1210) to IDC_POWER_MU (1216), so an id
        // minus IDC_CONSTANT_K is the index into m_edit. An id inserted between them would break
        // showSlot and valueEdited.
        grid->addWidget(SetDlgCtrlID(m_edit[i], IDC_CONSTANT_K + i), rowOf[i], 1);
        connect(m_edit[i], &QLineEdit::textEdited, this, [this, i] { valueEdited(i); });
    }
    inGroup->addLayout(grid);
    left->addWidget(group);
    left->addStretch(1);
    m_pictureLabel = DialogPictureLabel(this);
    top->addWidget(SetDlgCtrlID(m_pictureLabel, IDC_PICTURE));
}

BOOL TMemberSemiRigidPage::OnInitDialog()
{
    // Filling the list changes its current index, which could run the slot handler before the
    // edits have their units.
    m_updating = true;
    auto* list = dlgItem<QComboBox>(IDC_SLOT);
    list->clear();
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d < directions(); ++d)
            list->addItem(QStringLiteral("Node %1: Rotation: %2")
                              .arg(e + 1)
                              .arg(QString::fromLatin1(LocalDirName[ETDirToInt(kRotation[d])])),
                          d * 65536 + e);
    list->setCurrentIndex(0);
    m_end = m_direction = 0;
    // Units and ranges follow the order of m_edit, not the rows on screen, so the shape factor is
    // the third entry and the two moments are the last.
    const ETUnit units[7] = {unRotationalStiffness,
                             unRotationalStiffness,
                             unNumber,
                             unRotationalStiffness,
                             unRotationalStiffness,
                             unMoment,
                             unMoment};
    const ETUnitRange ranges[7] = {urNonNegative, urNonNegative, urAny,   urNonNegative,
                                   urNonNegative, urSigned,      urSigned};
    for (int i = 0; i < 7; ++i)
        m_edit[i]->SetupControl(IDC_CONSTANT_K + i, m_edit[i]->parentWidget(), units[i], ranges[i]);
    // The shape factor was set up as urAny and gets its limits here. The upper limit is wider than
    // what is stored: valueEdited turns 20 and more into 2.
    m_edit[2]->ChangeRange(2, 1000);
    m_picture = QStringLiteral("IDB_ZONE_NONE");
    ShowDialogPicture(m_pictureLabel, m_picture);
    m_updating = false;
    return TRUE;
}

BOOL TMemberSemiRigidPage::OnSetActive()
{
    // The tests run at each activation and so follow the state of structure and member at that
    // moment. A truss is turned away without a message.
    if (theStructure.truss)
        return FALSE;
    if (m_member.isTensionOnly() || m_member.isCompressionOnly()) {
        MessageBox(nullptr,
                   QStringLiteral("One-way members cannot use semi-rigid connections. Please change the option "
                                  "before trying to define a semi-rigid connection."),
                   QStringLiteral("Brevant"), MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    showSlot();
    return CBVPropertyPage::OnSetActive();
}

void TMemberSemiRigidPage::showSlot()
{
    m_updating = true;
    const int s = slot();
    // An exclusive button group does not let its checked button be cleared, so exclusiveness is
    // lifted while all four are unchecked. Without this, a slot with differing connections would
    // go on showing the kind of the slot before it.
    if (auto* normal = dlgItem<QRadioButton>(IDC_NORMAL); normal->group()) {
        normal->group()->setExclusive(false);
        for (int id : kRadio)
            dlgItem<QRadioButton>(id)->setChecked(false);
        normal->group()->setExclusive(true);
    }
    // Everything is hidden first; the branch for the kind then brings back its own rows.
    for (int i = 0; i < 7; ++i) {
        ShowDlgItem(IDC_CONSTANT_K + i, FALSE);
        EnableDlgItem(IDC_CONSTANT_K + i, FALSE);
    }
    for (int r = 0; r < 3; ++r) {
        ShowDlgItem(IDC_LABEL1 + r, FALSE);
        EnableDlgItem(IDC_LABEL1 + r, FALSE);
    }
    // Sets label r and shows the edit beside it. The edit must lie in that row according to rowOf,
    // as edit 4 does in row 1, or label and box come apart.
    const auto row = [&](int r, const char* text, int edit, double value) {
        SetDlgItemText(IDC_LABEL1 + r, QString::fromLatin1(text));
        ShowDlgItem(IDC_LABEL1 + r, TRUE);
        EnableDlgItem(IDC_LABEL1 + r, TRUE);
        ShowDlgItem(IDC_CONSTANT_K + edit, TRUE);
        EnableDlgItem(IDC_CONSTANT_K + edit, TRUE);
        m_edit[edit]->SetValue(value);
    };
    const CSemiRigidConnection& c = remembered.value[s];
    // The flags outlive the page, so they count here in a group edit alone.
    if (m_mode == edEditSelected && remembered.differs[s]) {
        m_picture = QStringLiteral("IDB_SEMI_VARIES");
    } else if (remembered.semiRigid[s]) {
        switch (c.type()) {
        case CSemiRigidConnection::bilinear:
            CheckDlgButton(IDC_BILINEAR, BST_CHECKED);
            m_picture = QStringLiteral("IDB_SEMI_BILIN_R");
            row(0, "&Initial rigidity:", 1, c.bilinearStiffness1());
            row(1, "&Final rigidity:", 3, c.bilinearStiffness2());
            row(2, "&Transition moment:", 5, c.bilinearMomentBreak());
            break;
        case CSemiRigidConnection::powerModel:
            CheckDlgButton(IDC_POWER, BST_CHECKED);
            m_picture = QStringLiteral("IDB_SEMI_3PARAM");
            row(0, "&Shape factor:", 2, c.powerModelN());
            row(1, "&Initial rigidity:", 4, c.powerModelInitialStiffness());
            row(2, "&Ultimate moment:", 6, c.powerModelMu());
            break;
        // Any type other than the two above is shown as a constant stiffness.
        default:
            CheckDlgButton(IDC_CONSTANT, BST_CHECKED);
            m_picture = QStringLiteral("IDB_SEMI_CONST_R");
            row(0, "&Rigidity:", 0, c.constantStiffness());
            break;
        }
    } else {
        CheckDlgButton(IDC_NORMAL, BST_CHECKED);
        m_picture = QStringLiteral("IDB_ZONE_NONE");
    }
    ShowDialogPicture(m_pictureLabel, m_picture);
    m_updating = false;
}

void TMemberSemiRigidPage::kindChosen(int kind)
{
    if (m_updating)
        return;
    const int s = slot();
    const bool semiRigid = kind >= 0;
    // Clicking the kind a slot already has must not mark it for writing. A differing slot has no
    // kind yet, so any click there is a change. For Normal the stored type is not looked at.
    const bool same = !remembered.differs[s] && semiRigid == remembered.semiRigid[s]
        && (!semiRigid || remembered.value[s].type() == kind);
    if (same)
        return;
    m_changed[s] = true;
    remembered.semiRigid[s] = semiRigid;
    if (semiRigid)
        remembered.value[s].type(kind);
    // The slot now has one definite kind; this must come before showSlot, which would otherwise
    // still draw it as varying.
    remembered.differs[s] = false;
    SetModified(TRUE);
    showSlot();
}

// Runs at each keystroke. Text that is not valid is passed over, so the slot keeps its last valid
// number while the user is still typing.
void TMemberSemiRigidPage::valueEdited(int index)
{
    if (m_updating)
        return;
    CUnitsEditCtrl* edit = m_edit[index];
    const int s = slot();
    CSemiRigidConnection& c = remembered.value[s];
    if (index == 2) {
        // The shape factor: a whole number; out of its range it falls back to 2.
        if (!edit->HasValidData(nullptr, false))
            return;
        const double typed = edit->GetValue();
        // A typed 3.7 becomes 3 and 25 becomes 2. Both differ from what was typed, so the message
        // names the number used; a plain 5 passes silently.
        int n = int(std::floor(typed));
        if (n >= 20 || n < 0)
            n = 2;
        if (double(n) != typed)
            AfxMessageBox(QStringLiteral("Only positive, integer values are acceptable here, %1 will be used.").arg(n),
                          MB_OK | MB_ICONEXCLAMATION);
        m_changed[s] = true;
        c.powerModelN(n);
        SetModified(TRUE);
        return;
    }
    if (!edit->HasValidData(nullptr, false))
        return;
    const double v = edit->GetValue();
    switch (index) {
    case 0:
        c.constantStiffness(v);
        break;
    case 1:
        c.bilinearStiffness1(v);
        break;
    case 3:
        c.bilinearStiffness2(v);
        break;
    case 4:
        c.powerModelInitialStiffness(v);
        break;
    case 5:
        c.bilinearMomentBreak(v);
        break;
    case 6:
        c.powerModelMu(v);
        break;
    default:
        return;
    }
    m_changed[s] = true;
    SetModified(TRUE);
}

BOOL TMemberSemiRigidPage::OnApply()
{
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d < directions(); ++d) {
            // The copy flags count ry before rz at each end, while the slots count rz first. Slot
            // 3, node 2 about ry, has flag 722 + 2 + 0 = 724, and slot 2 has 725.
            const int s = d + 2 * e;
            if (!m_changed[s])
                continue;
            // 722 end 1 ry, 723 end 1 rz, 724 end 2 ry, 725 end 2 rz.
            CData::setCopyFlag(CMember::flagSemiRigid1Y + 2 * e + (kRotation[d] == edRZ ? 1 : 0), true);
            // A slot set to normal has to be removed explicitly, since skipping it would leave the
            // old connection on the member.
            if (remembered.semiRigid[s])
                m_member.setSemiRigid(e + 1, kRotation[d], remembered.value[s]);
            else
                m_member.removeSemiRigid(e + 1, kRotation[d]);
        }
    return TRUE;
}

/*
 * Lets the user edit the end zones and the beta angle of one member, or of all selected members
 * together. Both pages work on a member handed in by the caller and keep their values in
 * module-level variables, so a choice outlives the page. The end zone page updates these variables
 * as the user clicks and types, redraws itself from them, and writes zones to the member in
 * OnApply. The orientation page reads its box in OnKillActive and changes the member there,
 * leaving just the copy flag to OnApply.
 */
#include "dialogs/model/EndZoneOrientationPages.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/SensibleDefault.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogPicture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdint>

namespace {

// Index 0 stands for end 1 of the member and index 1 for end 2, hence the e + 1 in calls to the
// member. The percentage is kept as the user sees it, so 75 here is 0.75 in the member.
struct ZoneMemory
{
    // Stays -1 until a page is built, which then takes the project's id and proposes the widths.
    std::int64_t projectId = -1;
    int type[2] = {eezNone, eezNone};
    double percent[2] = {75, 75};
    double width[2] = {1.0, 1.0};
    bool varies[2] = {false, false};
} zones;

// The width a zone starts with in a project: 6 in, or 150 mm, in the user's units.
double proposedZoneWidth()
{
    // Both proposals are given in inches: 150 / 25.4 is about 5.906.
    return SensibleDefault(unSmallLength, 6.0, 150.0 / 25.4);
}

// Kept between pages, so a new member starts with the angle set last.
double rememberedBeta = 0;

} // namespace

// --- end zones

const int TMemberEndZonePage::smHelpContext[] = {
    IDC_NONE, 21580, IDC_RIGID, 21581, IDC_PANEL, 21582, IDC_NODE, 21583, IDC_PERCENT, 21584, IDC_WIDTH, 21585, 0, 0};

void TMemberEndZonePage::resetRemembered()
{
    // This also puts projectId back to -1, so the next page built proposes the widths again.
    zones = ZoneMemory();
}

// Settles the remembered zones before any control exists, then builds the controls, which
// OnInitDialog and showEnd fill later. A new member starts with the zones last used in the same
// project.
TMemberEndZonePage::TMemberEndZonePage(CMember& member, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("End Zones"), smHelpContext, "member;end zones"), m_member(member),
      m_mode(mode)
{
    // The zones belong to one project: another id drops them and proposes widths afresh.
    const auto id = std::int64_t(theProject.id());
    if (id != zones.projectId) {
        zones = ZoneMemory();
        zones.projectId = id;
        zones.width[0] = zones.width[1] = proposedZoneWidth();
    }
    // An end without a zone keeps the remembered percentage and width, which are then ready if the
    // user picks a zone type.
    if (mode == edEdit) {
        for (int e = 0; e < 2; ++e) {
            zones.type[e] = member.endZoneType(e + 1);
            if (zones.type[e] == eezNone)
                continue;
            // The member holds a fraction: 0.5 becomes 50 in the box.
            zones.percent[e] = member.endZonePercent(e + 1) * 100;
            zones.width[e] = member.endZoneDistance(e + 1);
            // A zone without a positive width is treated as no zone.
            if (zones.width[e] <= 0)
                zones.type[e] = eezNone;
            if (zones.percent[e] <= 0 || zones.percent[e] > 200)
                zones.percent[e] = 75;
        }
    }
    // The flags live in the remembered zones, so marks from an earlier group edit must be cleared.
    zones.varies[0] = zones.varies[1] = false;
    if (mode == edEditSelected) {
        const CMember* first = nullptr;
        // Members are compared with the first one by type only. Equal types with different widths
        // count as alike, and the width and percentage shown are then those of the first member.
        // The loop stops early once both ends are known to differ.
        for (CElementIterator it(eeMember, true); it && !(zones.varies[0] && zones.varies[1]); ++it) {
            const auto* m = static_cast<const CMember*>(*it);
            if (!first) {
                first = m;
                continue;
            }
            for (int e = 0; e < 2; ++e)
                if (m->endZoneType(e + 1) != first->endZoneType(e + 1))
                    zones.varies[e] = true;
        }
        // The ends all selected members share show their type.
        if (first)
            for (int e = 0; e < 2; ++e)
                if (!zones.varies[e]) {
                    zones.type[e] = first->endZoneType(e + 1);
                    if (zones.type[e] != eezNone) {
                        zones.width[e] = first->endZoneDistance(e + 1);
                        const double p = first->endZonePercent(e + 1) * 100;
                        zones.percent[e] = p > 0 && p <= 200 ? p : 75;
                    }
                }
    }

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* nodeRow = new QHBoxLayout;
    auto* nodeLabel = new QLabel(QStringLiteral("&Select node:"), this);
    auto* nodes = new QComboBox(this);
    nodeLabel->setBuddy(nodes);
    nodeRow->addWidget(nodeLabel);
    nodeRow->addWidget(SetDlgCtrlID(nodes, IDC_NODE), 1);
    left->addLayout(nodeRow);
    // The combo index, 0 or 1, is used directly as the end index. Filling the list changes the
    // index too, which m_filling filters out.
    connect(nodes, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling || index < 0)
            return;
        m_end = index;
        showEnd();
    });
    auto* group = new QButtonGroup(this);
    const struct
    {
        int id;
        const char* text;
        int type;
    } buttons[3] = {{IDC_NONE, "&Normal (no end zone)", eezNone},
                    {IDC_RIGID, "&Rigid", eezRigid},
                    {IDC_PANEL, "&Flexible panel zone", eezFlexible}};
    for (const auto& b : buttons) {
        auto* r = new QRadioButton(QString::fromLatin1(b.text), this);
        group->addButton(r);
        left->addWidget(SetDlgCtrlID(r, b.id));
        // Each lambda captures its own copy of the type, since b is gone after the loop. Qt does
        // not emit clicked for setChecked, so clearing the buttons in showEnd is not taken for a
        // choice.
        const int type = b.type;
        connect(r, &QRadioButton::clicked, this, [this, type] { typeChosen(type); });
    }
    auto* grid = new QGridLayout;
    auto* percentLabel = new QLabel(QStringLiteral("&Percent stiffness:"), this);
    m_percent = new CUnitsEditCtrl(1, this);
    percentLabel->setBuddy(m_percent);
    grid->addWidget(SetDlgCtrlID(percentLabel, IDC_PERCENT_LABEL), 0, 0);
    grid->addWidget(SetDlgCtrlID(m_percent, IDC_PERCENT), 0, 1);
    auto* widthLabel = new QLabel(QStringLiteral("&Width of panel:"), this);
    m_width = new CUnitsEditCtrl(1, this);
    widthLabel->setBuddy(m_width);
    grid->addWidget(SetDlgCtrlID(widthLabel, IDC_WIDTH_LABEL), 1, 0);
    grid->addWidget(SetDlgCtrlID(m_width, IDC_WIDTH), 1, 1);
    left->addLayout(grid);
    left->addStretch(1);
    // Qt emits textEdited for the user's typing, not for text set with setText. The argument tells
    // boxEdited which box it was.
    connect(m_percent, &QLineEdit::textEdited, this, [this] { boxEdited(0); });
    connect(m_width, &QLineEdit::textEdited, this, [this] { boxEdited(1); });
    m_pictureLabel = DialogPictureLabel(this);
    top->addWidget(SetDlgCtrlID(m_pictureLabel, IDC_PICTURE));
}

BOOL TMemberEndZonePage::OnInitDialog()
{
    // An existing member keeps its exposed sub-nodes; this applies to a new one only.
    if (m_mode == edNew && m_member.hasExposedSubNodes())
        m_member.removeExposedSubNodes();
    auto* nodes = dlgItem<QComboBox>(IDC_NODE);
    // The first item added to an empty combo box becomes current and emits currentIndexChanged.
    // The flag stops that from calling showEnd before the boxes are set up.
    m_filling = true;
    nodes->clear();
    for (int end = 1; end <= 2; ++end) {
        const CNode* n = m_member.node(end);
        // A group has no single node name to show. A missing node gives an empty name.
        nodes->addItem(m_mode == edEditSelected
                           ? QStringLiteral("Node %1: (varies)").arg(end)
                           : QStringLiteral("Node %1: %2").arg(end).arg(n ? n->name() : QString()));
    }
    nodes->setCurrentIndex(0);
    m_filling = false;
    m_percent->SetupControl(IDC_PERCENT, this, unNumber, urAny);
    m_percent->ChangeRange(1, 200);
    m_width->SetupControl(IDC_WIDTH, this, unSmallLength, urPositive);
    // A starting picture; showEnd replaces it with the one for the actual type when the page
    // becomes active.
    m_picture = QStringLiteral("IDB_ZONE_NONE");
    ShowDialogPicture(m_pictureLabel, m_picture);
    return TRUE;
}

BOOL TMemberEndZonePage::OnSetActive()
{
    if (theStructure.truss)
        return FALSE;
    showEnd();
    return CBVPropertyPage::OnSetActive();
}

// Redraws the whole page from the remembered zones for the end in m_end. It runs on activation,
// after a change of node and after a choice of type, and sets m_filling so that values it writes
// are not taken for edits.
void TMemberEndZonePage::showEnd()
{
    m_filling = true;
    const int e = m_end;
    for (int id : {int(IDC_NONE), int(IDC_RIGID), int(IDC_PANEL)})
        CheckDlgButton(id, BST_UNCHECKED);
    if (m_mode == edEditSelected && zones.varies[e]) {
        // QButtonGroup keeps one button checked: clear them with exclusivity off.
        if (auto* none = dlgItem<QRadioButton>(IDC_NONE); none && none->group()) {
            none->group()->setExclusive(false);
            for (int id : {int(IDC_NONE), int(IDC_RIGID), int(IDC_PANEL)})
                dlgItem<QRadioButton>(id)->setChecked(false);
            none->group()->setExclusive(true);
        }
        m_picture = QStringLiteral("IDB_ZONE_UNKNOWN");
    } else {
        const int type = zones.type[e];
        CheckDlgButton(type == eezRigid ? IDC_RIGID : type == eezFlexible ? IDC_PANEL : IDC_NONE, BST_CHECKED);
        m_picture = type == eezRigid ? QStringLiteral("IDB_ZONE_RIGID")
            : type == eezFlexible    ? QStringLiteral("IDB_ZONE_PANEL")
                                     : QStringLiteral("IDB_ZONE_NONE");
    }
    m_percent->SetValue(zones.percent[e]);
    m_width->SetValue(zones.width[e]);
    // The percentage applies to a flexible zone only, the width to a rigid one as well. A mixed
    // end counts as having no zone here, so both boxes stay disabled until the user picks a type.
    const int type = (m_mode == edEditSelected && zones.varies[e]) ? eezNone : zones.type[e];
    for (int id : {int(IDC_PERCENT), int(IDC_PERCENT_LABEL)})
        EnableDlgItem(id, type == eezFlexible);
    for (int id : {int(IDC_WIDTH), int(IDC_WIDTH_LABEL)})
        EnableDlgItem(id, type != eezNone);
    ShowDialogPicture(m_pictureLabel, m_picture);
    m_filling = false;
}

// Clicking the type already held changes nothing, except on a mixed end: there even the remembered
// type is a real choice, because not all members have it.
void TMemberEndZonePage::typeChosen(int type)
{
    if (m_filling)
        return;
    const int e = m_end;
    if (type == zones.type[e] && !zones.varies[e])
        return;
    m_changed[e] = true;
    // Cleared before the redraw, since showEnd shows no type for an end still marked as mixed.
    zones.varies[e] = false;
    zones.type[e] = type;
    SetModified(TRUE);
    showEnd();
}

// Keeps the remembered value in step with the typing, so nothing has to be read from the boxes
// when the user changes node or applies.
void TMemberEndZonePage::boxEdited(int which)
{
    if (m_filling)
        return;
    CUnitsEditCtrl* box = which == 0 ? m_percent : m_width;
    if (!box->HasValidData(nullptr, false))
        return; // kept at its last valid value until corrected
    m_changed[m_end] = true;
    (which == 0 ? zones.percent : zones.width)[m_end] = box->GetValue();
    SetModified(TRUE);
}

BOOL TMemberEndZonePage::OnApply()
{
    for (int e = 0; e < 2; ++e) {
        // An end the user left alone keeps its data, and its copy flag is not set here.
        if (!m_changed[e] || (m_mode == edEditSelected && zones.varies[e]))
            continue;
        CData::setCopyFlag(e == 0 ? CMember::flagEndZone1 : CMember::flagEndZone2, true);
        // The percentage goes back to a fraction: 75 is passed as 0.75.
        m_member.setEndZone(zones.type[e], e + 1, zones.width[e], zones.percent[e] / 100.0);
    }
    return TRUE;
}

// --- orientation

const int TMemberOrientationPage::smHelpContext[] = {IDC_BETA, 21586, IDC_PICTURE, 21587, 0, 0};

void TMemberOrientationPage::resetRemembered()
{
    rememberedBeta = 0;
}

TMemberOrientationPage::TMemberOrientationPage(CMember& member, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Orientation"), smHelpContext, "member;orientation;beta"), m_member(member),
      m_mode(mode)
{
    // A new member keeps the remembered angle; otherwise the member's own angle replaces it.
    if (mode != edNew)
        rememberedBeta = member.property(1).beta();
    auto* top = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* betaLabel = new QLabel(QStringLiteral("&Beta angle:"), this);
    m_beta = new CUnitsEditCtrl(1, this);
    betaLabel->setBuddy(m_beta);
    grid->addWidget(SetDlgCtrlID(betaLabel, IDC_BETA_LABEL), 0, 0);
    grid->addWidget(SetDlgCtrlID(m_beta, IDC_BETA), 0, 1);
    // OnInitDialog and OnSetActive both hide this box.
    auto* theta = new CUnitsEditCtrl(1, this);
    grid->addWidget(SetDlgCtrlID(theta, IDC_THETA), 1, 1);
    grid->setRowStretch(2, 1);
    top->addLayout(grid, 1);
    auto* picture = DialogPictureLabel(this);
    picture->setMinimumSize(160, 160);
    top->addWidget(SetDlgCtrlID(picture, IDC_PICTURE));
    connect(m_beta, &QLineEdit::textEdited, this, [this] { SetModified(TRUE); });
}

BOOL TMemberOrientationPage::OnInitDialog()
{
    m_beta->SetupControl(IDC_BETA, this, unAngle, urAny);
    ShowDlgItem(IDC_THETA, FALSE);
    ShowDialogPicture(dlgItem<QLabel>(IDC_PICTURE), QStringLiteral("IDB_THETA_ANGLE"));
    return TRUE;
}

BOOL TMemberOrientationPage::OnSetActive()
{
    ShowDlgItem(IDC_THETA, FALSE);
    if (theStructure.type != esSpaceFrame) {
        // The remembered angle is cleared as well, so it does not come back with a later space
        // frame member.
        rememberedBeta = 0;
        m_beta->SetValue(0);
        EnableDlgItem(IDC_BETA, FALSE);
        EnableDlgItem(IDC_BETA_LABEL, FALSE);
        return CBVPropertyPage::OnSetActive();
    }
    EnableDlgItem(IDC_BETA, TRUE);
    EnableDlgItem(IDC_BETA_LABEL, TRUE);
    // The selected members are compared only until the user has changed the angle. After that the
    // remembered angle is shown, as comparing them again would replace the user's entry.
    if (m_mode == edEditSelected && !m_changed) {
        bool same = true;
        const CMember* previous = nullptr;
        // Each member is compared with the one before it, and the first difference ends the loop.
        // With nothing selected, previous stays null and the box is shown as for mixed angles.
        for (CElementIterator it(eeMember, true); it && same; ++it) {
            const auto* m = static_cast<const CMember*>(*it);
            if (previous && !equal(m->property(1).beta(), previous->property(1).beta()))
                same = false;
            previous = m;
        }
        m_groupShown = same && previous;
        if (m_groupShown) {
            rememberedBeta = previous->property(1).beta();
            // OnKillActive compares the box with this value to tell whether the user changed it.
            m_shown = rememberedBeta;
            m_beta->SetValue(rememberedBeta);
        } else {
            m_beta->SetGroup();
        }
    } else {
        m_beta->SetValue(rememberedBeta);
    }
    return CBVPropertyPage::OnSetActive();
}

// Moves the angle from the box into the member when the page is left; an invalid entry returns
// FALSE and keeps the user here. An empty box in a group edit leaves the angles alone, so it must
// be let through before the validity check.
BOOL TMemberOrientationPage::OnKillActive()
{
    if (theStructure.type != esSpaceFrame)
        return CBVPropertyPage::OnKillActive();
    if (m_mode == edEditSelected && m_beta->text().trimmed().isEmpty())
        return CBVPropertyPage::OnKillActive();
    if (!m_beta->HasValidData(nullptr, true))
        return FALSE;
    const double beta = m_beta->GetValue();
    // A group edit copies only an angle the user changed.
    if (m_mode != edEditSelected || !m_groupShown || !equal(beta, m_shown)) {
        rememberedBeta = beta;
        m_member.changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
        // From now on OnSetActive shows the remembered angle, and OnApply sets the copy flag in a
        // group edit.
        m_changed = true;
    }
    return CBVPropertyPage::OnKillActive();
}

// Relies on OnKillActive having put the angle into the member already, and only marks it for
// copying.
BOOL TMemberOrientationPage::OnApply()
{
    if (theStructure.type == esSpaceFrame && (m_mode != edEditSelected || m_changed))
        CData::setCopyFlag(CMember::flagOrientation, true);
    return TRUE;
}

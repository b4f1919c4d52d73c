/*
 * Implements three property pages that edit a spring's name, kind and stiffness, its node and
 * direction, and the one-way action and centerline offsets of an element. The pages share the
 * file-wide memory, which carries values from page to page and on to the next dialog; the kind
 * chosen on the first page decides which axes and options the others offer. OnSetActive fills the
 * controls, OnKillActive validates them, and OnApply writes to the element and sets copy flags for
 * the fields to be taken over. In a group edit, the selection tests decide whether a common value
 * or a group mark is shown, and values left unchanged are not flagged.
 */
#include "dialogs/model/SpringPages.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>

namespace {

// Limits both typing in the name field and the text taken from it in OnKillActive.
constexpr int kNameLength = 49;

// What the pages remember for the rest of the run.
struct SMemory
{
    // The kind all pages work with. The properties page writes it; the direction page tests axes
    // against it and the options page decides with it whether one-way action is offered.
    int kind = CSpring::displacement;
    bool infinite = false;
    int infiniteBox = BST_UNCHECKED;
    // One value per kind, indexed by kindIndex, because the two kinds are measured in different
    // units.
    double stiffness[2] = {1.0, 1.0};
    // The direction belonging to the "Other" entry. It is kept apart from shown, so that choosing
    // a standard direction does not overwrite it.
    double custom[3] = {0, 0, 0};
    // The direction now in the X, Y and Z fields, standard or not; OnApply builds the spring's
    // cosines from it.
    double shown[3] = {0, 0, 0};
    // Index into kStandard and, at the same time, the position in the direction list; 0 means
    // "Other".
    int standard = 0;
    int oneWay = eowTwoWay;
    double offset[2] = {0, 0}; // z, y
    // Found by the selection tests.
    int groupKind = CSpring::displacement;
    double groupStiffness = 0;
    // 1 when all are infinite, 0 when none is, 2 when the selected springs differ.
    int groupInfinite = 2;
    int groupOneWay = eowTwoWay;
    double groupOffset[2] = {0, 0};
    bool offsetShared[2] = {true, true};
    // The start value is meant to match no open project, so that the first checkProject call takes
    // over the real id.
    std::int64_t projectId = -1;
};
SMemory memory;

// Another project is open: the kind, the infinite flag and the standard direction go back.
void checkProject()
{
    const auto id = std::int64_t(theProject.id());
    if (id == memory.projectId)
        return;
    // Stiffnesses, the custom direction, one-way action and offsets are not touched here; they
    // carry over to the next project until ResetSpringPagesMemory clears everything.
    memory.projectId = id;
    memory.kind = CSpring::displacement;
    memory.infinite = false;
    memory.standard = 0;
}

int kindIndex(int kind)
{
    return kind == CSpring::rotational ? 1 : 0;
}

ETUnit stiffnessUnit(int kind)
{
    return kind == CSpring::rotational ? unRotationalStiffness : unForcePerLength;
}

// Whether a spring of kind may act along (or about) axis 0 X, 1 Y, 2 Z.
bool allowed(int kind, int axis)
{
    // The shift relies on the flags for X, Y and Z being consecutive bits, for displacements and
    // for rotations alike.
    const int base = kind == CSpring::rotational ? edRX : edX;
    return theStructure.canNodesDisplace(base << axis);
}

// One entry of the direction list: its text and the direction cosines it stands for.
struct SStandard
{
    const char* text;
    double v[3];
};
// The square root of one half, so that a diagonal in the X-Y plane has length 1.
constexpr double kDiagonal = 0.70710678;
// The order matters. Entry 0 is a placeholder for a free direction, and the two Z entries come
// last so that a planar structure can simply stop at index 6.
const SStandard kStandard[9] = {
    {"Other", {0, 0, 0}},
    {"+X", {1, 0, 0}},
    {"-X", {-1, 0, 0}},
    {"+Y", {0, 1, 0}},
    {"-Y", {0, -1, 0}},
    {"+X-Y", {kDiagonal, -kDiagonal, 0}},
    {"-X-Y", {-kDiagonal, -kDiagonal, 0}},
    {"+Z", {0, 0, 1}},
    {"-Z", {0, 0, -1}},
};

bool rotationalInPlaneFrame()
{
    return memory.kind == CSpring::rotational && theStructure.type == esPlaneFrame;
}

int selectedNodes()
{
    return theModel.nodes(EScope::Selected).size();
}

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

} // namespace

void ResetSpringPagesMemory()
{
    memory = SMemory();
}

// Returns the list index of the first standard direction whose components each lie within 0.01, or
// 0 for a free one. For example, (0.71, -0.71, 0) gives 5, "+X-Y", while (0.71, 0.71, 0) matches
// no entry and gives 0. A planar structure ignores z and never gets a Z entry.
int FindStandardSpringDirection(double x, double y, double z)
{
    const bool plane = theStructure.planar;
    const int last = plane ? 6 : 8;
    for (int i = 1; i <= last; ++i) {
        const double* v = kStandard[i].v;
        if (std::fabs(x - v[0]) < 0.01 && std::fabs(y - v[1]) < 0.01 && (plane || std::fabs(z - v[2]) < 0.01))
            return i;
    }
    return 0;
}

// Leaves the first selected spring's kind in memory.groupKind, even when the answer is false. In
// CSpring, direction() is the kind, displacement or rotational; the axis is held in the cosines.
// With no spring selected the result is true and groupKind keeps its earlier value.
bool SelectedSpringsShareKind()
{
    bool first = true;
    for (CElement* e : theModel.elements(eeSpring, EScope::Selected)) {
        const auto* s = static_cast<const CSpring*>(e);
        if (first) {
            memory.groupKind = s->direction();
            first = false;
        } else if (s->direction() != memory.groupKind) {
            return false;
        }
    }
    return true;
}

// Compares kind, stiffness and the infinite flag together, since equal numbers mean nothing when
// the units differ. The first spring's values stay in memory as the common ones; they are valid
// for display only when the result is true.
bool SelectedSpringsShareStiffness()
{
    bool first = true;
    for (CElement* element : theModel.elements(eeSpring, EScope::Selected)) {
        const auto* s = static_cast<const CSpring*>(element);
        if (first) {
            memory.groupKind = s->direction();
            memory.groupStiffness = s->stiffness();
            memory.groupInfinite = s->isInfinite() ? 1 : 0;
            first = false;
        } else if (s->direction() != memory.groupKind || s->stiffness() != memory.groupStiffness
                   || (s->isInfinite() ? 1 : 0) != memory.groupInfinite) {
            memory.groupInfinite = 2;
            return false;
        }
    }
    return true;
}

// Springs pointing opposite ways, such as +X and -X, count as different, because the cosines are
// compared with their signs.
bool SelectedSpringsShareDirection()
{
    const CSpring* first = nullptr;
    for (CElementIterator it(eeSpring, true); it; ++it) {
        const auto* s = static_cast<const CSpring*>(*it);
        if (!first) {
            first = s;
            continue;
        }
        for (int a = 0; a < 3; ++a)
            if (!equal(s->cosine(a), first->cosine(a)))
                return false;
    }
    return true;
}

// Looks at members if any are selected, otherwise at springs. A selection holding both counts as
// not shared, even if all the actions agree. The common action is left in memory.groupOneWay.
bool SelectedElementsShareOneWayAction()
{
    const bool members = theModel.elements(eeMember, EScope::Selected).size() > 0;
    const bool springs = theModel.elements(eeSpring, EScope::Selected).size() > 0;
    if (members && springs)
        return false;
    bool first = true;
    for (CElement* e : theModel.elements(members ? eeMember : eeSpring, EScope::Selected)) {
        if (first) {
            memory.groupOneWay = e->oneWayAction();
            first = false;
        } else if (e->oneWayAction() != memory.groupOneWay) {
            return false;
        }
    }
    return true;
}

// Tests the two offsets separately, index 0 for z and 1 for y. Members with z offsets 2 and 2 but
// y offsets 1 and 3 leave offsetShared as true, false. The result only says that at least one is
// shared, so a caller has to look at offsetShared before using groupOffset.
bool SelectedMembersShareOffsets()
{
    bool first = true;
    memory.offsetShared[0] = memory.offsetShared[1] = true;
    for (CElement* element : theModel.elements(eeMember, EScope::Selected)) {
        const auto* m = static_cast<const CMember*>(element);
        const double v[2] = {m->centerlineOffset(edZ), m->centerlineOffset(edY)};
        for (int i = 0; i < 2; ++i) {
            if (first)
                memory.groupOffset[i] = v[i];
            else if (!equal(v[i], memory.groupOffset[i]))
                memory.offsetShared[i] = false;
        }
        first = false;
    }
    return memory.offsetShared[0] || memory.offsetShared[1];
}

// --- properties

const int TSpringPropertiesPage::smHelpContext[] = {
    IDC_NAME, 21520, IDC_DISPLACEMENT, 21521, IDC_ROTATIONAL, 21521, IDC_INFINITE, 21522, IDC_STIFFNESS, 21523, 0, 0};

// In a single edit the spring's values go into memory before any page is shown, because the pages
// fill their controls from there. A new spring starts with what was remembered instead.
TSpringPropertiesPage::TSpringPropertiesPage(CSpring& spring, ETDialog mode, bool prefix)
    : CBVPropertyPage(IDD, QStringLiteral("Properties"), smHelpContext, "spring;properties"), m_spring(spring),
      m_mode(mode), m_prefix(prefix)
{
    checkProject();
    if (mode == edEdit) {
        // Only the magnitude is remembered, as the stiffness field is set up for positive values.
        memory.stiffness[kindIndex(spring.direction())] = std::fabs(spring.stiffness());
        memory.kind = spring.direction();
        memory.infinite = spring.isInfinite();
    }
    auto* top = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = label(this, QStringLiteral("&Name:"));
    nameRow->addWidget(SetDlgCtrlID(nameLabel, IDC_NAME_LABEL));
    auto* name = new QLineEdit(this);
    nameLabel->setBuddy(name);
    name->setMaxLength(kNameLength);
    nameRow->addWidget(SetDlgCtrlID(name, IDC_NAME), 1);
    top->addLayout(nameRow);

    auto* kinds = new QGroupBox(QStringLiteral("Spring type:"), this);
    auto* kindRow = new QVBoxLayout(kinds);
    auto* group = new QButtonGroup(this);
    auto* displacement = new QRadioButton(QStringLiteral("&Displacement spring"), kinds);
    auto* rotational = new QRadioButton(QStringLiteral("&Rotational spring"), kinds);
    group->addButton(displacement);
    group->addButton(rotational);
    kindRow->addWidget(SetDlgCtrlID(displacement, IDC_DISPLACEMENT));
    kindRow->addWidget(SetDlgCtrlID(rotational, IDC_ROTATIONAL));
    top->addWidget(kinds);
    connect(displacement, &QRadioButton::clicked, this, [this] { kindClicked(); });
    connect(rotational, &QRadioButton::clicked, this, [this] { kindClicked(); });

    auto* infinite = new QCheckBox(QStringLiteral("&Infinite stiffness"), this);
    top->addWidget(SetDlgCtrlID(infinite, IDC_INFINITE));
    connect(infinite, &QCheckBox::clicked, this, [this] { infiniteClicked(); });
    auto* stiffRow = new QHBoxLayout;
    auto* stiffLabel = label(this, QStringLiteral("&Stiffness:"));
    stiffRow->addWidget(SetDlgCtrlID(stiffLabel, IDC_STIFFNESS_LABEL));
    m_stiffness = new CUnitsEditCtrl(1, this);
    stiffLabel->setBuddy(m_stiffness);
    stiffRow->addWidget(SetDlgCtrlID(m_stiffness, IDC_STIFFNESS), 1);
    top->addLayout(stiffRow);
    top->addStretch(1);
}

// Leaves the title alone when the page stands in no sheet or edits a prefix. For a new spring the
// wording follows the number of selected nodes; with none or one selected it is singular.
void TSpringPropertiesPage::writeCaption()
{
    CPropertySheet* sheet = GetSheet();
    if (!sheet || m_prefix)
        return;
    switch (m_mode) {
    case edNew:
        sheet->SetTitle(
            (selectedNodes() < 2 ? QStringLiteral("New Spring Element: %1") : QStringLiteral("New Spring Elements: %1"))
                .arg(m_spring.name()));
        break;
    case edEdit:
        sheet->SetTitle(QStringLiteral("Edit Spring Element: %1").arg(m_spring.name()));
        break;
    default:
        sheet->SetTitle(QStringLiteral("Edit Spring Element Group"));
        break;
    }
}

BOOL TSpringPropertiesPage::OnInitDialog()
{
    // While this is set, the click handlers return at once, so filling the controls cannot change
    // memory.
    m_filling = true;
    m_stiffness->SetupControl(IDC_STIFFNESS, this, unForcePerLength, urPositive);
    if (m_mode == edEditSelected) {
        SetDlgItemText(IDC_NAME, QStringLiteral("Group"));
        EnableDlgItem(IDC_NAME_LABEL, FALSE);
        EnableDlgItem(IDC_NAME, FALSE);
    } else {
        SetDlgItemText(IDC_NAME, m_spring.name());
    }
    if (m_prefix)
        SetDlgItemText(IDC_NAME_LABEL, QStringLiteral("&Prefix:"));
    writeCaption();
    // In a group edit the kind is not known yet; OnSetActive takes it from the selection.
    if (m_mode != edEditSelected)
        CheckRadioButton(IDC_DISPLACEMENT, IDC_ROTATIONAL,
                         memory.kind == CSpring::rotational ? IDC_ROTATIONAL : IDC_DISPLACEMENT);
    m_filling = false;
    return TRUE;
}

// The unit is changed first, so that the value is set in the unit of its own kind.
void TSpringPropertiesPage::showStiffnessOfKind()
{
    m_stiffness->ChangeUnit(stiffnessUnit(memory.kind));
    m_stiffness->SetValue(memory.stiffness[kindIndex(memory.kind)]);
}

BOOL TSpringPropertiesPage::OnSetActive()
{
    m_filling = true;
    // In a truss the rotational kind is ruled out. This comes before the stiffness is shown, so
    // that a remembered rotational kind cannot bring its unit along.
    if (theStructure.truss) {
        memory.kind = CSpring::displacement;
        CheckRadioButton(IDC_DISPLACEMENT, IDC_ROTATIONAL, IDC_DISPLACEMENT);
        EnableDlgItem(IDC_ROTATIONAL, FALSE);
    }
    auto* box = dlgItem<QCheckBox>(IDC_INFINITE);
    if (m_mode == edEditSelected) {
        // The result is not needed: if the kinds differ, the first selected spring's kind is used,
        // and the stiffness test below then fails as well and shows the group mark.
        SelectedSpringsShareKind();
        memory.kind = memory.groupKind;
        CheckRadioButton(IDC_DISPLACEMENT, IDC_ROTATIONAL,
                         memory.kind == CSpring::rotational ? IDC_ROTATIONAL : IDC_DISPLACEMENT);
        EnableDlgItem(IDC_DISPLACEMENT, FALSE);
        EnableDlgItem(IDC_ROTATIONAL, FALSE);
        m_stiffness->ChangeUnit(stiffnessUnit(memory.kind));
        if (SelectedSpringsShareStiffness()) {
            m_stiffness->SetValue(memory.groupStiffness);
            box->setTristate(false);
            box->setCheckState(memory.groupInfinite == 1 ? Qt::Checked : Qt::Unchecked);
        } else {
            m_stiffness->SetGroup();
            // The third state stands for a selection that differs, and is offered only in that
            // case.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
    } else {
        showStiffnessOfKind();
        box->setCheckState(memory.infinite ? Qt::Checked : Qt::Unchecked);
    }
    // Records what the page displayed, so that OnApply can tell in a group edit whether the user
    // changed anything. It has to follow all the filling above.
    m_shownText = m_stiffness->text();
    m_shownBox = int(box->checkState());
    const bool checked = box->checkState() == Qt::Checked;
    EnableDlgItem(IDC_STIFFNESS, !checked);
    EnableDlgItem(IDC_STIFFNESS_LABEL, !checked);
    m_filling = false;
    return CBVPropertyPage::OnSetActive();
}

void TSpringPropertiesPage::kindClicked()
{
    if (m_filling)
        return;
    const int kind = IsDlgButtonChecked(IDC_ROTATIONAL) == BST_CHECKED ? CSpring::rotational : CSpring::displacement;
    // A click on the kind already chosen must not replace the stiffness in the field with the
    // remembered one.
    if (kind == memory.kind)
        return;
    memory.kind = kind;
    showStiffnessOfKind();
}

void TSpringPropertiesPage::infiniteClicked()
{
    if (m_filling)
        return;
    const UINT state = IsDlgButtonChecked(IDC_INFINITE);
    // A partly checked box counts as not infinite, and the stiffness field stays usable with it.
    memory.infinite = state == BST_CHECKED;
    EnableDlgItem(IDC_STIFFNESS, state != BST_CHECKED);
    EnableDlgItem(IDC_STIFFNESS_LABEL, state != BST_CHECKED);
}

BOOL TSpringPropertiesPage::OnKillActive()
{
    if (m_mode != edEditSelected) {
        const QString name = GetDlgItemText(IDC_NAME).left(kNameLength);
        // The name is written, flagged and put in the title only when it differs, so merely
        // leaving the page does not mark it as changed.
        if (name != m_spring.name()) {
            m_spring.name(name);
            CData::setCopyFlag(CData::flagName, true);
            writeCaption();
        }
    }
    // An infinite spring needs no number, and in a group edit a blank field means that the
    // stiffnesses stay as they are. Otherwise an invalid entry keeps the user on the page.
    const bool needed = IsDlgButtonChecked(IDC_INFINITE) != BST_CHECKED
        && (m_mode != edEditSelected || !m_stiffness->text().trimmed().isEmpty());
    if (needed && !m_stiffness->HasValidData(nullptr, true))
        return FALSE;
    return CBVPropertyPage::OnKillActive();
}

BOOL TSpringPropertiesPage::OnApply()
{
    const UINT box = IsDlgButtonChecked(IDC_INFINITE);
    if (m_mode == edEditSelected) {
        memory.infiniteBox = int(box);
        // Only what the user changed is applied to the selection (the kind goes with the stiffness
        // it is measured in).
        const bool changed = m_stiffness->text() != m_shownText || int(box) != m_shownBox;
        if (!changed)
            return TRUE;
        const bool haveText = !m_stiffness->text().trimmed().isEmpty();
        // A box that is clear or partly checked lets a typed stiffness count. Kind and stiffness
        // are set together because the number has meaning only in the unit of its kind.
        if (box != BST_CHECKED) {
            memory.kind =
                IsDlgButtonChecked(IDC_ROTATIONAL) == BST_CHECKED ? CSpring::rotational : CSpring::displacement;
            m_spring.direction(memory.kind);
            if (haveText) {
                if (!m_stiffness->HasValidData(nullptr, true))
                    return FALSE;
                const double k = m_stiffness->GetValue();
                m_spring.stiffness(k);
                memory.stiffness[kindIndex(memory.kind)] = k;
            }
        } else {
            m_spring.setInfinite(true);
        }
        // Clearing the box while the stiffness stays blank gives no value to apply, so no flag is
        // set.
        if (haveText || box == BST_CHECKED) {
            CData::setCopyFlag(CSpring::flagStiffness, true);
            if (GetCheckedRadioButton(IDC_DISPLACEMENT, IDC_ROTATIONAL) != 0)
                CData::setCopyFlag(1903, true);
        }
        return TRUE;
    }
    CData::setCopyFlag(CSpring::flagStiffness, true);
    if (!m_stiffness->HasValidData(nullptr, true))
        return FALSE;
    const double k = m_stiffness->GetValue();
    m_spring.stiffness(k);
    // Remembered under its kind, so that the next new spring of this kind starts with it.
    memory.stiffness[kindIndex(memory.kind)] = k;
    m_spring.direction(memory.kind);
    if (memory.infinite)
        m_spring.setInfinite(true);
    return TRUE;
}

// --- direction

const int TSpringDirectionPage::smHelpContext[] = {IDC_NODE, 21524, IDC_STANDARD, 21525, IDC_X, 21526,
                                                   IDC_Y,    21526, IDC_Z,        21526, 0,     0};

// Prepares a usable start direction before building the controls. A new spring takes the
// remembered custom direction, others take the cosines of the spring passed in. Axes are tested
// against memory.kind, so in a single edit the properties page has to be constructed first to put
// the spring's kind there.
TSpringDirectionPage::TSpringDirectionPage(CSpring& spring, ETDialog mode, bool prefix)
    : CBVPropertyPage(IDD, QStringLiteral("Location"), smHelpContext, "spring;direction"), m_spring(spring),
      m_mode(mode), m_prefix(prefix)
{
    checkProject();
    double d[3];
    for (int a = 0; a < 3; ++a)
        d[a] = mode == edNew ? memory.custom[a] : spring.cosine(a);
    // With nothing remembered, every axis starts at 1 and the forbidden ones are then cleared. If
    // only X and Y are allowed, (1, 1, 0) is normalized to about (0.707, 0.707, 0), which is
    // listed as "Other".
    if (d[0] == 0 && d[1] == 0 && d[2] == 0)
        d[0] = d[1] = d[2] = 1;
    for (int a = 0; a < 3; ++a)
        if (!allowed(memory.kind, a))
            d[a] = 0;
    NormalizeDirectionCosines(d[0], d[1], d[2]);
    for (int a = 0; a < 3; ++a)
        memory.custom[a] = memory.shown[a] = d[a];
    memory.standard = FindStandardSpringDirection(d[0], d[1], d[2]);

    auto* top = new QVBoxLayout(this);
    auto* nodeRow = new QHBoxLayout;
    auto* nodeLabel = label(this, QStringLiteral("&At Node:"));
    auto* nodeList = new QComboBox(this);
    nodeLabel->setBuddy(nodeList);
    nodeRow->addWidget(SetDlgCtrlID(nodeLabel, IDC_NODE_LABEL));
    nodeRow->addWidget(SetDlgCtrlID(nodeList, IDC_NODE), 1);
    top->addLayout(nodeRow);
    auto* directions = new QGroupBox(QStringLiteral("Direction:"), this);
    auto* grid = new QGridLayout(directions);
    auto* standard = new QComboBox(directions);
    grid->addWidget(SetDlgCtrlID(standard, IDC_STANDARD), 0, 0, 1, 2);
    // The activated signal comes only from the user's choice, so setting the list from code does
    // not run standardChosen; OnSetActive calls it itself.
    connect(standard, qOverload<int>(&QComboBox::activated), this, [this] {
        SetModified(TRUE);
        standardChosen();
    });
    const char* texts[] = {"&X:", "&Y:", "&Z:"};
    for (int a = 0; a < 3; ++a) {
        auto* l = label(directions, QString::fromLatin1(texts[a]));
        // The loop relies on the ids of the three labels, and those of the three fields, being
        // consecutive in X, Y, Z order.
        grid->addWidget(SetDlgCtrlID(l, IDC_X_LABEL + a), a + 1, 0);
        m_value[a] = new CUnitsEditCtrl(1, directions);
        l->setBuddy(m_value[a]);
        grid->addWidget(SetDlgCtrlID(m_value[a], IDC_X + a), a + 1, 1);
    }
    top->addWidget(directions);
    top->addStretch(1);
}

// Tells whether the node list offers a real choice, and must agree with the cases in OnInitDialog:
// in the others the list is hidden or holds only "All Selected", with no node number behind it.
bool TSpringDirectionPage::nodeChoice() const
{
    return !m_prefix && (m_mode == edEdit || (m_mode == edNew && selectedNodes() == 0));
}

BOOL TSpringDirectionPage::OnInitDialog()
{
    for (int a = 0; a < 3; ++a) {
        m_value[a]->SetupControl(IDC_X + a, m_value[a]->parentWidget(), unNumber, urAny);
        // A direction cosine lies between -1 and 1.
        m_value[a]->ChangeRange(-1, 1);
    }
    auto* nodes = dlgItem<QComboBox>(IDC_NODE);
    if (m_prefix) {
        ShowDlgItem(IDC_NODE_LABEL, FALSE);
        ShowDlgItem(IDC_NODE, FALSE);
    } else if (m_mode == edEditSelected || (m_mode == edNew && selectedNodes() > 0)) {
        nodes->addItem(QStringLiteral("All Selected"));
        nodes->setCurrentIndex(0);
        nodes->setEnabled(false);
    } else {
        int current = 0;
        // Model nodes are numbered from 1 and list rows from 0, so node i stands in row i - 1. The
        // node number is stored with the row, and OnApply looks the node up by it.
        for (int i = 1; i <= theModel.nodes(EScope::All).size(); ++i) {
            const CNode* n = theModel.node(i, EScope::All);
            nodes->addItem(n->name(), i);
            if (m_mode == edEdit && n == m_spring.node())
                current = i - 1;
        }
        nodes->setCurrentIndex(nodes->count() > 0 ? current : -1);
    }
    return TRUE;
}

void TSpringDirectionPage::showShown()
{
    for (int a = 0; a < 3; ++a)
        m_value[a]->SetValue(memory.shown[a]);
}

BOOL TSpringDirectionPage::OnSetActive()
{
    const int kind = memory.kind;
    bool any = false;
    // The kind may have changed on the properties page since this page was last shown, so
    // components along axes it does not allow are cleared first.
    for (int a = 0; a < 3; ++a) {
        if (!allowed(kind, a))
            memory.custom[a] = memory.shown[a] = 0;
        else if (memory.shown[a] != 0)
            any = true;
    }
    // Nothing usable is left, for example after changing from a displacement along X to a rotation
    // allowed only about Z. Each allowed axis then gets 1, here (0, 0, 1); OnApply normalizes the
    // result.
    if (!any)
        for (int a = 0; a < 3; ++a)
            if (allowed(kind, a))
                memory.custom[a] = memory.shown[a] = 1;

    auto* list = dlgItem<QComboBox>(IDC_STANDARD);
    list->clear();
    m_groupDirection = false;
    if (rotationalInPlaneFrame()) {
        // A plane frame turns about Z only.
        list->addItem(QStringLiteral("+Z"));
        list->setEnabled(false);
        // The single entry shown here is not kStandard's "+Z". Index 0 makes OnApply's direction
        // come from memory.shown, which the steps above have limited to the allowed axis.
        memory.standard = 0;
        list->setCurrentIndex(0);
        showShown();
        for (int a = 0; a < 3; ++a)
            EnableDlgItem(IDC_X + a, FALSE);
        return CBVPropertyPage::OnSetActive();
    }
    list->setEnabled(true);
    // A planar structure gets entries 0 to 6, without the two Z directions.
    const int last = theStructure.planar ? 6 : 8;
    for (int i = 0; i <= last; ++i)
        list->addItem(QString::fromLatin1(kStandard[i].text));
    m_sharedShown = m_mode == edEditSelected;
    if (m_mode == edEditSelected && !SelectedSpringsShareDirection()) {
        m_sharedShown = false;
        // While this is set, OnApply leaves the directions alone. Choosing an entry from the list
        // clears it in standardChosen.
        m_groupDirection = true;
        list->setCurrentIndex(-1);
        for (int a = 0; a < 3; ++a) {
            m_value[a]->SetGroup();
            EnableDlgItem(IDC_X + a, FALSE);
            EnableDlgItem(IDC_X_LABEL + a, FALSE);
        }
        return CBVPropertyPage::OnSetActive();
    }
    // A remembered "+Z" (7) does not exist in a planar list, so "Other" is selected.
    // standardChosen then sees a choice different from memory.standard and brings back the custom
    // direction.
    list->setCurrentIndex(memory.standard <= last ? memory.standard : 0);
    showShown();
    standardChosen();
    return CBVPropertyPage::OnSetActive();
}

// Brings the fields and memory into line with the selected list entry. Called for the user's
// choice and from OnSetActive; when the entry equals memory.standard, the stored direction stays
// and only the controls are refreshed.
void TSpringDirectionPage::standardChosen()
{
    auto* list = dlgItem<QComboBox>(IDC_STANDARD);
    const int choice = list->currentIndex();
    if (choice < 0)
        return;
    for (int a = 0; a < 3; ++a) {
        // The numbers can be edited only under "Other". A standard direction shows its components
        // in disabled fields, with the labels of the usable axes still enabled.
        const bool ok = allowed(memory.kind, a) && (a < 2 || !theStructure.planar);
        EnableDlgItem(IDC_X + a, choice == 0 && ok);
        EnableDlgItem(IDC_X_LABEL + a, ok);
    }
    if (choice != memory.standard) {
        if (choice == 0) {
            for (int a = 0; a < 3; ++a)
                memory.shown[a] = memory.custom[a];
        } else {
            // Leaving "Other" first saves the shown direction as the custom one. Going from one
            // standard direction to another must not do so, or the custom direction would be lost.
            if (memory.standard == 0)
                for (int a = 0; a < 3; ++a)
                    memory.custom[a] = memory.shown[a];
            for (int a = 0; a < 3; ++a)
                memory.shown[a] = kStandard[choice].v[a];
        }
        memory.standard = choice;
    }
    m_groupDirection = false;
    showShown();
}

// Only a free direction has to be read from the fields; a standard one is already in memory.shown.
// All fields are checked before the first is stored, so a bad Z entry does not leave X and Y half
// updated.
BOOL TSpringDirectionPage::OnKillActive()
{
    auto* list = dlgItem<QComboBox>(IDC_STANDARD);
    if (rotationalInPlaneFrame())
        return CBVPropertyPage::OnKillActive();
    const int choice = list->currentIndex();
    if (choice < 0 && m_mode == edEditSelected)
        return CBVPropertyPage::OnKillActive();
    memory.standard = choice < 0 ? 0 : choice;
    if (memory.standard != 0)
        return CBVPropertyPage::OnKillActive();
    // Without a Z coordinate the third field is neither checked nor read.
    const int count = theStructure.usesCoordinate(2) ? 3 : 2;
    for (int a = 0; a < count; ++a)
        if (!m_value[a]->HasValidData(nullptr, true))
            return FALSE;
    for (int a = 0; a < count; ++a)
        memory.shown[a] = memory.custom[a] = m_value[a]->GetValue();
    return CBVPropertyPage::OnKillActive();
}

BOOL TSpringDirectionPage::OnApply()
{
    if (m_mode == edEditSelected && m_groupDirection)
        return TRUE;
    double d[3];
    bool any = false;
    for (int a = 0; a < 3; ++a) {
        // Filtered once more, as the kind can change on the properties page after this page has
        // stored its direction.
        d[a] = allowed(memory.kind, a) ? memory.shown[a] : 0.0;
        any = any || d[a] != 0;
    }
    // A direction of length zero cannot be normalized, so this test has to come before the call
    // below.
    if (!any || d[0] * d[0] + d[1] * d[1] + d[2] * d[2] <= 0) {
        AfxMessageBox(QStringLiteral("Please enter a valid spring direction."), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    NormalizeDirectionCosines(d[0], d[1], d[2]);
    // In a group edit with a common direction, an unchanged result sets no flag, so the springs
    // are not written again.
    if (m_sharedShown && equal(d[0], m_spring.cosine(0)) && equal(d[1], m_spring.cosine(1))
        && equal(d[2], m_spring.cosine(2)))
        return TRUE; // the direction all selected springs share, left as it was
    if (nodeChoice()) {
        const auto* nodes = dlgItem<QComboBox>(IDC_NODE);
        // An empty model leaves the list without a current row, and the spring's node then stays
        // as it is.
        if (CNode* n =
                nodes->currentIndex() >= 0 ? theModel.node(nodes->currentData().toInt(), EScope::All) : nullptr) {
            m_spring.node(1, n);
            CData::setCopyFlag(CSpring::flagNode, true);
        }
    }
    CData::setCopyFlag(CSpring::flagDirection, true);
    for (int a = 0; a < 3; ++a)
        m_spring.cosine(a, d[a]);
    return TRUE;
}

// --- options

const int TElementOptionsPage::smHelpContext[] = {IDC_LINEAR,   21527, IDC_TENSION, 21528, IDC_COMPRESSION, 21529,
                                                  IDC_PICTURE,  21530, IDC_OFFSETS, 21531, IDC_OFFSET_Z,    21531,
                                                  IDC_OFFSET_Y, 21531, 0,           0};

// Serves springs and members alike. The cast gives null for anything but a member, and m_member is
// what later decides whether offsets are shown, read and applied.
TElementOptionsPage::TElementOptionsPage(CElement& element, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Options"), smHelpContext, "element;options"), m_element(element),
      m_member(dynamic_cast<CMember*>(&element)), m_mode(mode)
{
    checkProject();
    if (mode == edEdit) {
        memory.oneWay = element.oneWayAction();
        if (m_member) {
            memory.offset[0] = m_member->centerlineOffset(edZ);
            memory.offset[1] = m_member->centerlineOffset(edY);
        }
    }
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* group = new QButtonGroup(this);
    const char* texts[] = {"&Linear && elastic (normal)", "&Tension only", "&Compression only"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(texts[i]), this);
        group->addButton(b);
        // The three button ids have to be consecutive, in the order of the texts.
        left->addWidget(SetDlgCtrlID(b, IDC_LINEAR + i));
        connect(b, &QRadioButton::clicked, this, [this] {
            SetModified(TRUE);
            showPicture();
        });
    }
    auto* offsets = new QGroupBox(QStringLiteral("Centerline Offsets:"), this);
    auto* grid = new QGridLayout(offsets);
    auto* zLabel = label(offsets, QStringLiteral("Offset &z:"));
    grid->addWidget(SetDlgCtrlID(zLabel, IDC_OFFSET_Z_LABEL), 0, 0);
    m_offset[0] = new CUnitsEditCtrl(1, offsets);
    zLabel->setBuddy(m_offset[0]);
    grid->addWidget(SetDlgCtrlID(m_offset[0], IDC_OFFSET_Z), 0, 1);
    auto* yLabel = label(offsets, QStringLiteral("Offset &y:"));
    grid->addWidget(SetDlgCtrlID(yLabel, IDC_OFFSET_Y_LABEL), 1, 0);
    m_offset[1] = new CUnitsEditCtrl(1, offsets);
    yLabel->setBuddy(m_offset[1]);
    grid->addWidget(SetDlgCtrlID(m_offset[1], IDC_OFFSET_Y), 1, 1);
    left->addWidget(SetDlgCtrlID(offsets, IDC_OFFSETS));
    left->addStretch(1);
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setMinimumSize(120, 120);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setFrameShape(QFrame::StyledPanel);
    top->addWidget(SetDlgCtrlID(m_pictureLabel, IDC_PICTURE));
}

// Centerline offsets belong to members only, and are not offered in a truss.
bool TElementOptionsPage::showsOffsets() const
{
    return m_member && !theStructure.truss;
}

BOOL TElementOptionsPage::OnInitDialog()
{
    // A group edit starts with no button checked; OnSetActive checks one only if the selection
    // agrees.
    if (m_mode != edEditSelected)
        CheckRadioButton(IDC_LINEAR, IDC_COMPRESSION,
                         memory.oneWay == eowTensionOnly           ? IDC_TENSION
                             : memory.oneWay == eowCompressionOnly ? IDC_COMPRESSION
                                                                   : IDC_LINEAR);
    const bool offsets = showsOffsets();
    for (int id :
         {int(IDC_OFFSETS), int(IDC_OFFSET_Z_LABEL), int(IDC_OFFSET_Z), int(IDC_OFFSET_Y_LABEL), int(IDC_OFFSET_Y)})
        ShowDlgItem(id, offsets);
    // In a planar structure only the y offset can be entered; z stays visible but disabled.
    if (offsets && theStructure.planar) {
        EnableDlgItem(IDC_OFFSET_Z_LABEL, FALSE);
        EnableDlgItem(IDC_OFFSET_Z, FALSE);
    }
    m_offset[0]->SetupControl(IDC_OFFSET_Z, m_offset[0]->parentWidget(), unSmallLength, urAny);
    m_offset[1]->SetupControl(IDC_OFFSET_Y, m_offset[1]->parentWidget(), unSmallLength, urAny);
    return TRUE;
}

BOOL TElementOptionsPage::OnSetActive()
{
    // Members always offer the one-way actions; a spring does while it acts along a direction.
    if (m_member || memory.kind == CSpring::displacement) {
        for (int i = 0; i < 3; ++i)
            EnableDlgItem(IDC_LINEAR + i, TRUE);
        if (m_mode == edEditSelected && SelectedElementsShareOneWayAction()) {
            // Relies on the one-way values counting from 0 in the same order as the buttons. The
            // value shown is kept, so that OnKillActive can recognize a real change.
            CheckRadioButton(IDC_LINEAR, IDC_COMPRESSION, IDC_LINEAR + memory.groupOneWay);
            m_shownOption = memory.groupOneWay;
        }
    } else {
        // A rotational spring is always shown as linear, with the choice disabled.
        CheckRadioButton(IDC_LINEAR, IDC_COMPRESSION, IDC_LINEAR);
        for (int i = 0; i < 3; ++i)
            EnableDlgItem(IDC_LINEAR + i, FALSE);
    }
    if (m_member) {
        if (m_mode == edEditSelected) {
            SelectedMembersShareOffsets();
            // Each offset is decided by itself, so a common z value is shown even when the y
            // values differ.
            for (int i = 0; i < 2; ++i) {
                if (memory.offsetShared[i])
                    m_offset[i]->SetValue(memory.groupOffset[i]);
                else
                    m_offset[i]->SetGroup();
            }
        } else {
            m_offset[0]->SetValue(memory.offset[0]);
            m_offset[1]->SetValue(memory.offset[1]);
        }
    }
    showPicture();
    SetModified(FALSE);
    return CBVPropertyPage::OnSetActive();
}

void TElementOptionsPage::showPicture()
{
    const int checked = GetCheckedRadioButton(IDC_LINEAR, IDC_COMPRESSION);
    m_picture = checked == IDC_TENSION ? QStringLiteral("IDB_TENSION_ELEMENT")
        : checked == IDC_COMPRESSION   ? QStringLiteral("IDB_COMPRESSION_ELEMENT")
                                       : QStringLiteral("IDB_ELASTIC_ELEMENT");
    ShowDialogPicture(m_pictureLabel, m_picture);
}

BOOL TElementOptionsPage::OnKillActive()
{
    const int checked = GetCheckedRadioButton(IDC_LINEAR, IDC_COMPRESSION);
    const int option = checked == IDC_TENSION ? eowTensionOnly
        : checked == IDC_COMPRESSION          ? eowCompressionOnly
                                              : eowTwoWay;
    // In a group edit only a choice the user made changes the elements.
    if (m_mode != edEditSelected || (checked != 0 && option != m_shownOption)) {
        // Reached outside a group edit, or when a button is checked that differs from the action
        // shown. With a mixed selection and no choice made, no button is checked, and the elements
        // keep their own actions.
        m_optionChanged = true;
        memory.oneWay = option;
        m_element.oneWayAction(option);
    }
    if (showsOffsets()) {
        const int dirs[2] = {edZ, edY};
        // Validates both offsets before the next loop stores either one. In a group edit a
        // disabled or blank field is passed over, blank meaning that the members keep their own
        // values. The id arithmetic relies on the y field's id being two above that of the z
        // field.
        for (int i = 0; i < 2; ++i) {
            if (!IsDlgItemEnabled(IDC_OFFSET_Z + 2 * i) && m_mode == edEditSelected)
                continue;
            if (m_mode == edEditSelected && m_offset[i]->text().trimmed().isEmpty())
                continue;
            if (!m_offset[i]->HasValidData(nullptr, true))
                return FALSE;
        }
        for (int i = 0; i < 2; ++i) {
            if (m_mode == edEditSelected && m_offset[i]->text().trimmed().isEmpty())
                continue;
            const double v = m_offset[i]->GetValue();
            memory.offset[i] = v;
            // In a group edit an offset counts as changed only if it differs from the one m_member
            // holds; otherwise it is always written.
            if (m_mode != edEditSelected || !equal(v, m_member->centerlineOffset(dirs[i])))
                m_offsetChanged[i] = true;
        }
    }
    return CBVPropertyPage::OnKillActive();
}

// Depends on OnKillActive having run, since that stores the offsets and notes what changed. Each
// offset has its own flag, so changing y for a group does not carry z along to the other members.
BOOL TElementOptionsPage::OnApply()
{
    if (m_optionChanged)
        CData::setCopyFlag(CElement::flagOneWay, true);
    if (m_member) {
        if (m_offsetChanged[0]) {
            m_member->setCenterlineOffset(edZ, memory.offset[0]);
            CData::setCopyFlag(CMember::flagOffsetZ, true);
        }
        if (m_offsetChanged[1]) {
            m_member->setCenterlineOffset(edY, memory.offset[1]);
            CData::setCopyFlag(CMember::flagOffsetY, true);
        }
    }
    return TRUE;
}

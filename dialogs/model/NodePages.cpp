/*
 * Implements four property pages that edit a node's location, shift or alignment, support and
 * mass. Each page fills its controls in OnInitDialog and writes them in OnApply to the CNode it
 * holds by reference, together with CData copy flags that mark which fields count as changed. The
 * location, move and mass pages keep their values in static members, so these outlast a page; the
 * support page keeps its state in the object. Whether the structure is planar or spatial decides
 * which controls can be used.
 */
#include "dialogs/model/NodePages.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"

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

namespace {

// Limits both what the name field accepts and what takeName stores.
constexpr int kNameLength = 49;

bool planeStructure()
{
    return theStructure.planar;
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    return l;
}

// theta of (x, y) in the X-Y plane from +X towards +Y; straight up or down when x is (nearly) 0.
double thetaOf(double x, double y, bool exactTest)
{
    // The axis case comes first because its answer depends on y alone: (0, 5) gives pi/2, while
    // (0, -5) and also (0, 0) give -pi/2. Other points go to atan2, so (3, 3) gives pi/4.
    const bool onAxis = exactTest ? equal(x, 0.0) : zero(x, TOLERANCE);
    if (onAxis)
        return y > 0 ? M_PI / 2 : -M_PI / 2;
    return std::atan2(y, x);
}

} // namespace

// --- location

int TNodeLocationPage::ms_system = TNodeLocationPage::Cartesian;
// x, y and z are the leading values; r, theta and phi are worked out from them when a system is
// shown, and readFields turns them back into x, y and z. ms_z serves the Cartesian and the
// cylindrical system alike.
double TNodeLocationPage::ms_x = 0;
double TNodeLocationPage::ms_y = 0;
double TNodeLocationPage::ms_z = 0;
double TNodeLocationPage::ms_r = 0;
double TNodeLocationPage::ms_theta = 0;
double TNodeLocationPage::ms_phi = 0;
// -1 stands for no project seen yet, so the next page built takes its project as a new one.
std::int64_t TNodeLocationPage::ms_projectId = -1;

const int TNodeLocationPage::smHelpContext[] = {IDC_NAME,   21500,         IDC_CARTESIAN, 21501,      IDC_CYLINDRICAL,
                                                21502,      IDC_SPHERICAL, 21503,         IDC_VALUE1, 21504,
                                                IDC_VALUE2, 21504,         IDC_VALUE3,    21504,      0,
                                                0};

void TNodeLocationPage::resetRemembered()
{
    ms_system = Cartesian;
    ms_x = ms_y = ms_z = ms_r = ms_theta = ms_phi = 0;
    ms_projectId = -1;
}

TNodeLocationPage::TNodeLocationPage(CNode& node, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Location"), smHelpContext, "node;location"), m_node(node), m_mode(mode)
{
    // Another project starts in the Cartesian system again. The remembered x and y are carried
    // over; z is cleared only for a planar structure.
    if (std::int64_t(theProject.id()) != ms_projectId) {
        ms_projectId = std::int64_t(theProject.id());
        ms_system = Cartesian;
        if (planeStructure())
            ms_z = 0;
    }

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = label(this, QStringLiteral("&Name:"));
    nameRow->addWidget(SetDlgCtrlID(nameLabel, IDC_NAME_LABEL));
    auto* name = new QLineEdit(this);
    nameLabel->setBuddy(name);
    name->setMaxLength(kNameLength);
    nameRow->addWidget(SetDlgCtrlID(name, IDC_NAME));
    left->addLayout(nameRow);
    // editingFinished comes when Enter is pressed or the field loses the focus, so the sheet's
    // title follows the name without changing at each keystroke.
    connect(name, &QLineEdit::editingFinished, this, [this] { takeName(); });

    auto* systems = new QGroupBox(QStringLiteral("Coordinate system:"), this);
    auto* systemRow = new QHBoxLayout(systems);
    auto* group = new QButtonGroup(this);
    const char* texts[] = {"C&artesian", "&Cylindrical", "&Spherical"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(texts[i]), systems);
        group->addButton(b);
        // Elsewhere the button is found as IDC_CARTESIAN + ms_system, so the three ids have to be
        // consecutive and in the order of the system values.
        systemRow->addWidget(SetDlgCtrlID(b, IDC_CARTESIAN + i));
        connect(b, &QRadioButton::clicked, this, [this] { onSystemClicked(); });
    }
    left->addWidget(systems);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* l = label(this, QString());
        grid->addWidget(SetDlgCtrlID(l, IDC_LABEL1 + i), i, 0);
        m_value[i] = new CUnitsEditCtrl(1, this);
        l->setBuddy(m_value[i]);
        grid->addWidget(SetDlgCtrlID(m_value[i], IDC_VALUE1 + i), i, 1);
    }
    left->addLayout(grid);
    left->addStretch(1);

    m_pictureLabel = DialogPictureLabel(this);
    top->addWidget(SetDlgCtrlID(m_pictureLabel, IDC_PICTURE));
}

bool TNodeLocationPage::twoDimensional() const
{
    return planeStructure();
}

BOOL TNodeLocationPage::OnInitDialog()
{
    // Keeps onSystemClicked from reading fields that are still being filled.
    m_filling = true;
    // Only edEdit starts from the node's own position. The other modes show the remembered
    // coordinates.
    if (m_mode == edEdit) {
        ms_x = m_node.x();
        ms_y = m_node.y();
        ms_z = twoDimensional() ? 0.0 : m_node.z();
    }
    SetDlgItemText(IDC_NAME, m_node.name());
    writeCaption();

    const bool spherical = ms_system == Spherical;
    // The radius depends on the system: (3, 4, 12) gives 5 in the cylindrical one, measured in the
    // X-Y plane, and 13 in the spherical one.
    ms_r = std::sqrt(ms_x * ms_x + ms_y * ms_y + (spherical ? ms_z * ms_z : 0.0));
    ms_theta = thetaOf(ms_x, ms_y, false);
    ms_phi = 0;
    // phi is measured from +Z: z = 12 and r = 13 give acos(12/13), about 0.395. At the origin the
    // quotient would be 0/0, so phi is set to 0 there.
    if (spherical)
        ms_phi = zero(ms_r, TOLERANCE) ? 0.0 : std::acos(ms_z / ms_r);

    // The controls get their unit and range before display changes units and sets values in them.
    for (int i = 0; i < 3; ++i)
        m_value[i]->SetupControl(IDC_VALUE1 + i, this, unLength, urSigned);
    display();
    m_filling = false;
    return TRUE;
}

void TNodeLocationPage::display()
{
    const bool plane = twoDimensional();
    SetDlgItemText(IDC_CYLINDRICAL, plane ? QStringLiteral("&Polar") : QStringLiteral("&Cylindrical"));
    EnableDlgItem(IDC_SPHERICAL, !plane);
    EnableDlgItem(IDC_LABEL3, !plane);
    EnableDlgItem(IDC_VALUE3, !plane);
    // A planar structure has no spherical system. The change has to come before the switch, or the
    // switch would fill the disabled third field with phi.
    if (plane && ms_system == Spherical)
        ms_system = Cylindrical;

    // In a plane the third field is left blank instead of showing 0; readFields doesn't read it
    // then.
    const auto show3 = [&](double value) {
        if (plane)
            m_value[2]->setText(QString());
        else
            m_value[2]->SetValue(value);
    };
    switch (ms_system) {
    case Cartesian:
        // The same three fields serve every system, so the unit is set before the value: the
        // second one holds a length here and an angle in the other systems.
        m_value[1]->ChangeUnit(unLength);
        m_value[2]->ChangeUnit(unLength);
        m_value[0]->SetValue(ms_x);
        m_value[1]->SetValue(ms_y);
        show3(ms_z);
        SetDlgItemText(IDC_LABEL1, QStringLiteral("&X:"));
        SetDlgItemText(IDC_LABEL2, QStringLiteral("&Y:"));
        SetDlgItemText(IDC_LABEL3, QStringLiteral("&Z:"));
        m_picture = plane ? QStringLiteral("IDB_CARTESIAN_2D") : QStringLiteral("IDB_CARTESIAN_3D");
        break;
    case Cylindrical:
        m_value[1]->ChangeUnit(unAngle);
        m_value[2]->ChangeUnit(unLength);
        m_value[0]->SetValue(ms_r);
        m_value[1]->SetValue(ms_theta);
        show3(ms_z);
        SetDlgItemText(IDC_LABEL1, QStringLiteral("&R:"));
        SetDlgItemText(IDC_LABEL2, QStringLiteral("&Theta:"));
        SetDlgItemText(IDC_LABEL3, QStringLiteral("&Z:"));
        m_picture = plane ? QStringLiteral("IDB_POLAR_2D") : QStringLiteral("IDB_CYLINDRICAL_3D");
        break;
    default:
        m_value[1]->ChangeUnit(unAngle);
        m_value[2]->ChangeUnit(unAngle);
        m_value[0]->SetValue(ms_r);
        m_value[1]->SetValue(ms_theta);
        m_value[2]->SetValue(ms_phi);
        SetDlgItemText(IDC_LABEL1, QStringLiteral("&Rho:"));
        SetDlgItemText(IDC_LABEL2, QStringLiteral("&Theta:"));
        SetDlgItemText(IDC_LABEL3, QStringLiteral("&Phi:"));
        m_picture = QStringLiteral("IDB_SPHERICAL_3D");
        break;
    }
    // Needed even after a click, because the system may have been changed above.
    CheckRadioButton(IDC_CARTESIAN, IDC_SPHERICAL, IDC_CARTESIAN + ms_system);
    ShowDialogPicture(m_pictureLabel, m_picture);
}

// Collects the fields in v first and touches the remembered coordinates only once every needed
// field is valid, so a false answer leaves them as they were. The fields are taken to be in
// ms_system, which therefore must not change before this call.
bool TNodeLocationPage::readFields(bool report)
{
    const bool plane = twoDimensional();
    const int count = (plane && ms_system != Spherical) ? 2 : 3;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (!m_value[i]->HasValidData(nullptr, report))
            return false;
        v[i] = m_value[i]->GetValue();
    }
    switch (ms_system) {
    case Cartesian:
        ms_x = v[0];
        ms_y = v[1];
        if (!plane)
            ms_z = v[2];
        break;
    case Cylindrical:
        ms_r = v[0];
        ms_theta = v[1];
        if (!plane)
            ms_z = v[2];
        // Coordinates worked out from a radius and angles are rounded, while typed ones are stored
        // as they are. The typed radius and theta stay unrounded as well.
        ms_x = round(ms_r * std::cos(ms_theta), 4);
        ms_y = round(ms_r * std::sin(ms_theta), 4);
        break;
    default:
        ms_r = v[0];
        ms_theta = v[1];
        ms_phi = v[2];
        // phi is the angle from +Z, so sin(phi) scales the part in the X-Y plane: rho 10 and phi 0
        // give (0, 0, 10) whatever theta is.
        ms_x = round(ms_r * std::cos(ms_theta) * std::sin(ms_phi), 4);
        ms_y = round(ms_r * std::sin(ms_theta) * std::sin(ms_phi), 4);
        ms_z = round(ms_r * std::cos(ms_phi), 4);
        break;
    }
    return true;
}

// Converts through x, y and z: readFields works them out in the old system, then the radius and
// angles are derived for the chosen one, and only then does ms_system change and display refill
// the fields.
void TNodeLocationPage::onSystemClicked()
{
    if (m_filling)
        return;
    const int chosen = IsDlgButtonChecked(IDC_CARTESIAN) ? Cartesian
        : IsDlgButtonChecked(IDC_CYLINDRICAL)            ? Cylindrical
                                                         : Spherical;
    if (chosen == ms_system)
        return;
    // What the fields hold goes over to the new system; a field that holds no value keeps the
    // user in the old one, with the edit's message.
    if (!readFields(true)) {
        // The click has already moved the mark, so it is put back on the system the fields still
        // belong to.
        m_filling = true;
        CheckRadioButton(IDC_CARTESIAN, IDC_SPHERICAL, IDC_CARTESIAN + ms_system);
        m_filling = false;
        return;
    }
    const bool spherical = chosen == Spherical;
    // Has to be worked out anew because z counts only in the spherical radius: going from
    // cylindrical r = 5, z = 12 to spherical gives 13.
    ms_r = std::sqrt(ms_x * ms_x + ms_y * ms_y + (spherical ? ms_z * ms_z : 0.0));
    ms_theta = thetaOf(ms_x, ms_y, true);
    if (spherical)
        ms_phi = equal(ms_r, 0.0) ? 0.0 : std::acos(ms_z / ms_r);
    ms_system = chosen;
    m_filling = true;
    display();
    m_filling = false;
}

// Runs when the field is finished, when the page is left and on apply. An unchanged name returns
// early, so flagName is set only when the user really changed the name.
void TNodeLocationPage::takeName()
{
    const QString name = GetDlgItemText(IDC_NAME).left(kNameLength);
    if (name == m_node.name())
        return;
    CData::setCopyFlag(CData::flagName, true);
    m_node.name(name);
    writeCaption();
}

void TNodeLocationPage::writeCaption()
{
    // Without a sheet there is no title to write, and the call does nothing.
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetTitle(
            (m_mode == edNew ? QStringLiteral("New Node: %1") : QStringLiteral("Edit Node: %1")).arg(m_node.name()));
}

BOOL TNodeLocationPage::OnKillActive()
{
    // Only the name is taken when the page is left; the coordinates wait for OnApply.
    takeName();
    return CBVPropertyPage::OnKillActive();
}

BOOL TNodeLocationPage::OnApply()
{
    // Comes before the coordinates are checked, so a new name is kept even when a bad coordinate
    // makes this return FALSE.
    takeName();
    if (!readFields(true))
        return FALSE;
    CData::setCopyFlag(CCoordinate::flagLocation, true);
    m_node.x(ms_x);
    m_node.y(ms_y);
    // A planar structure leaves the node's z untouched instead of writing the remembered one.
    if (!twoDimensional())
        m_node.z(ms_z);
    return TRUE;
}

// --- move

bool TNodeMovePage::ms_align = false;
// One set of numbers for both modes: distances when moving, target coordinates when aligning.
double TNodeMovePage::ms_value[3] = {0, 0, 0};

const int TNodeMovePage::smHelpContext[] = {IDC_MOVE,    21505, IDC_ALIGN,   21506, IDC_VALUE_X, 21507,
                                            IDC_VALUE_Y, 21507, IDC_VALUE_Z, 21507, 0,           0};

void TNodeMovePage::resetRemembered()
{
    ms_align = false;
    ms_value[0] = ms_value[1] = ms_value[2] = 0;
}

TNodeMovePage::TNodeMovePage(CNode& node)
    : CBVPropertyPage(IDD, QStringLiteral("Move"), smHelpContext, "node;move"), m_node(node)
{
    auto* top = new QVBoxLayout(this);
    auto* modes = new QButtonGroup(this);
    auto* move = new QRadioButton(QStringLiteral("&Move each node a fixed distance"), this);
    auto* align = new QRadioButton(QStringLiteral("&Align nodes"), this);
    modes->addButton(move);
    modes->addButton(align);
    top->addWidget(SetDlgCtrlID(move, IDC_MOVE));
    top->addWidget(SetDlgCtrlID(align, IDC_ALIGN));
    connect(move, &QRadioButton::clicked, this, [this] { modeChanged(); });
    connect(align, &QRadioButton::clicked, this, [this] { modeChanged(); });

    auto* grid = new QGridLayout;
    const char* moveTexts[] = {"Move &X by:", "Move &Y by:", "Move &Z by:"};
    const char* alignTexts[] = {"Align &X at:", "Align &Y at:", "Align &Z at:"};
    // Each row has a label for moving and a check box for aligning beside one shared edit;
    // modeChanged shows one of the two.
    for (int i = 0; i < 3; ++i) {
        auto* l = label(this, QString::fromLatin1(moveTexts[i]));
        grid->addWidget(SetDlgCtrlID(l, IDC_MOVE_X_LABEL + i), i, 0);
        auto* box = new QCheckBox(QString::fromLatin1(alignTexts[i]), this);
        grid->addWidget(SetDlgCtrlID(box, IDC_ALIGN_X + i), i, 1);
        connect(box, &QCheckBox::clicked, this, [this] { axisChanged(); });
        m_value[i] = new CUnitsEditCtrl(1, this);
        l->setBuddy(m_value[i]);
        grid->addWidget(SetDlgCtrlID(m_value[i], IDC_VALUE_X + i), i, 2);
    }
    top->addLayout(grid);
    top->addStretch(1);
}

bool TNodeMovePage::twoDimensional() const
{
    return planeStructure();
}

BOOL TNodeMovePage::OnInitDialog()
{
    for (int i = 0; i < 3; ++i)
        m_value[i]->SetupControl(IDC_VALUE_X + i, this, unLength, urSigned);
    m_value[0]->SetValue(ms_value[0]);
    m_value[1]->SetValue(ms_value[1]);
    // Qt treats auto-exclusive buttons of one parent as a group, so ticking Y clears X. The Z
    // controls are hidden and disabled as well, so the keyboard can't reach them.
    if (twoDimensional()) {
        // One axis at a time in a plane.
        dlgItem<QCheckBox>(IDC_ALIGN_X)->setAutoExclusive(true);
        dlgItem<QCheckBox>(IDC_ALIGN_Y)->setAutoExclusive(true);
        for (int id : {int(IDC_ALIGN_Z), int(IDC_MOVE_Z_LABEL), int(IDC_VALUE_Z)}) {
            ShowDlgItem(id, FALSE);
            EnableDlgItem(id, FALSE);
        }
    } else {
        m_value[2]->SetValue(ms_value[2]);
    }
    CheckRadioButton(IDC_MOVE, IDC_ALIGN, ms_align ? IDC_ALIGN : IDC_MOVE);
    modeChanged();
    return TRUE;
}

// Stores the mode in ms_align at once, not on apply, so it is remembered even if the page is never
// applied.
void TNodeMovePage::modeChanged()
{
    const bool plane = twoDimensional();
    ms_align = IsDlgButtonChecked(IDC_ALIGN) == BST_CHECKED;
    for (int i = 0; i < 3; ++i) {
        const bool used = i < 2 || !plane;
        ShowDlgItem(IDC_MOVE_X_LABEL + i, !ms_align && used);
        ShowDlgItem(IDC_ALIGN_X + i, ms_align && used);
    }
    if (ms_align) {
        // When aligning, the check boxes decide which edits can be used; when moving, every axis
        // the structure has is open.
        axisChanged();
    } else {
        for (int i = 0; i < 3; ++i)
            EnableDlgItem(IDC_VALUE_X + i, i < 2 || !plane);
        EnableDlgItem(IDC_MOVE_Z_LABEL, !plane);
    }
}

void TNodeMovePage::axisChanged()
{
    // In space at most two axes can be ticked, as aligning all three would put the nodes on one
    // point. With X and Y ticked the count is 2 and Z is disabled; clearing X makes it 1 and opens
    // Z again.
    if (!twoDimensional()) {
        int checked = 0;
        for (int i = 0; i < 3; ++i)
            checked += IsDlgButtonChecked(IDC_ALIGN_X + i) == BST_CHECKED ? 1 : 0;
        bool disabledOne = false;
        for (int i = 0; i < 3; ++i) {
            const bool isChecked = IsDlgButtonChecked(IDC_ALIGN_X + i) == BST_CHECKED;
            const bool disable = checked == 2 && !isChecked && !disabledOne;
            disabledOne = disabledOne || disable;
            EnableDlgItem(IDC_ALIGN_X + i, !disable);
        }
    }
    for (int i = 0; i < 3; ++i)
        EnableDlgItem(IDC_VALUE_X + i, IsDlgButtonChecked(IDC_ALIGN_X + i) == BST_CHECKED);
}

BOOL TNodeMovePage::OnApply()
{
    const int count = twoDimensional() ? 2 : 3;
    double v[3] = {0, 0, 0};
    // Every axis the structure has must hold a valid number, even one whose box isn't ticked.
    // Nothing is remembered or written to the node before all of them pass.
    for (int i = 0; i < count; ++i) {
        if (!m_value[i]->HasValidData(nullptr, true))
            return FALSE;
        v[i] = m_value[i]->GetValue();
    }
    for (int i = 0; i < count; ++i)
        ms_value[i] = v[i];
    if (!ms_align) {
        // A move by nothing changes nothing: OK on the page as it opened applies nothing.
        if (v[0] == 0 && v[1] == 0 && v[2] == 0)
            return TRUE;
        // Marks the node's coordinates as distances: v = {12, 0, 0} means 12 further along X, not
        // a position at x = 12.
        CData::setCopyFlag(CCoordinate::flagMoveBy, true);
        m_node.x(v[0]);
        m_node.y(v[1]);
        if (count == 3)
            m_node.z(v[2]);
        return TRUE;
    }
    // Only ticked axes are written and flagged. With none ticked the page changes nothing and
    // still answers TRUE.
    for (int i = 0; i < count; ++i) {
        if (IsDlgButtonChecked(IDC_ALIGN_X + i) != BST_CHECKED)
            continue;
        if (i == 0)
            m_node.x(v[0]);
        else if (i == 1)
            m_node.y(v[1]);
        else
            m_node.z(v[2]);
        // Counts on the flags for X, Y and Z having consecutive numbers.
        CData::setCopyFlag(CCoordinate::flagAlignX + i, true);
    }
    return TRUE;
}

// --- support

namespace {
// The index is also the bit number of the freedom in a support state: Y Rotation at index 4
// belongs to bit 16.
const char* const kDirectionText[6] = {"X Translation", "Y Translation", "Z Translation",
                                       "X Rotation",    "Y Rotation",    "Z Rotation"};
// The pictures of the typical support types, in the order of StructureSupportType of each type.
const char* const kSupportPictures[esCount][8] = {
    {},
    {"IDB_NODE_2DT_FREE", "IDB_NODE_2DT_PIN", "IDB_NODE_2DT_ROLLX", "IDB_NODE_2DT_ROLLY", "IDB_NODE_2DT_OTHER"},
    {"IDB_NODE_2DF_FREE", "IDB_NODE_2DF_PIN", "IDB_NODE_2DF_FIX", "IDB_NODE_2DF_ROLLX", "IDB_NODE_2DF_ROLLY",
     "IDB_NODE_2DF_GUIDEX", "IDB_NODE_2DF_GUIDEY", "IDB_NODE_2DF_OTHER"},
    {"IDB_NODE_3DT_FREE", "IDB_NODE_3DT_PIN", "IDB_NODE_3DT_OTHER"},
    {"IDB_NODE_3DF_FREE", "IDB_NODE_3DF_PIN", "IDB_NODE_3DF_FIX", "IDB_NODE_3DF_OTHER"},
};
// Counts a type's entries up to and including the first whose state is -1, and never more than 10:
// with -1 at index 3 the answer is 4. Types outside the range give 0, on which the callers leave
// the type list alone.
int supportEntries(int type)
{
    if (type < esPlaneTruss || type > esSpaceFrame)
        return 0;
    int n = 0;
    while (n < 10 && (n == 0 || StructureSupportType[type][n - 1].state != -1))
        ++n;
    return n;
}
} // namespace

const int TNodeSupportPage::smHelpContext[] = {IDC_FREE,
                                               21508,
                                               IDC_SUPPORT_TYPE,
                                               21509,
                                               IDC_TYPE_LIST,
                                               21509,
                                               IDC_DIRECTION,
                                               21510,
                                               IDC_DIRECTION + 1,
                                               21510,
                                               IDC_DIRECTION + 2,
                                               21510,
                                               IDC_DIRECTION + 3,
                                               21510,
                                               IDC_DIRECTION + 4,
                                               21510,
                                               IDC_DIRECTION + 5,
                                               21510,
                                               IDC_PICTURE,
                                               21511,
                                               0,
                                               0};

TNodeSupportPage::TNodeSupportPage(CNode& node, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Support"), smHelpContext, "node;support"), m_node(node), m_mode(mode),
      m_free(node.isFree(edAll)), m_state(node.supportState())
{
    // The selected nodes may have different supports, so the page starts neither free nor with a
    // typical type; -1 means the freedoms are set one by one.
    if (mode == edEditSelected) {
        m_state = -1;
        m_free = false;
    }
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* group = new QButtonGroup(this);
    auto* free = new QRadioButton(QStringLiteral("&Free from external restraints."), this);
    auto* typed = new QRadioButton(QStringLiteral("&Support type:"), this);
    group->addButton(free);
    group->addButton(typed);
    left->addWidget(SetDlgCtrlID(free, IDC_FREE));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(SetDlgCtrlID(typed, IDC_SUPPORT_TYPE));
    auto* list = new QComboBox(this);
    typeRow->addWidget(SetDlgCtrlID(list, IDC_TYPE_LIST), 1);
    left->addLayout(typeRow);
    connect(free, &QRadioButton::clicked, this, [this] { onFreeOrTypeClicked(); });
    connect(typed, &QRadioButton::clicked, this, [this] { onFreeOrTypeClicked(); });
    // activated comes only from the user's choice, so setCurrentIndex in refresh doesn't lead back
    // into onTypeChosen.
    connect(list, qOverload<int>(&QComboBox::activated), this, [this] { onTypeChosen(); });

    left->addWidget(
        SetDlgCtrlID(label(this, QStringLiteral("Indicate the degrees of freedom that are fixed:")), IDC_FIXED_LABEL));
    auto* grid = new QGridLayout;
    // Translations fill the left column and rotations the right: i = 4 lands in row 1, column 1.
    for (int i = 0; i < 6; ++i)
        grid->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(kDirectionText[i]), this), IDC_DIRECTION + i),
                        i % 3, i / 3);
    left->addLayout(grid);
    left->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Warping"), this), IDC_WARPING));
    left->addStretch(1);
    m_pictureLabel = DialogPictureLabel(this);
    top->addWidget(SetDlgCtrlID(m_pictureLabel, IDC_PICTURE));
}

BOOL TNodeSupportPage::OnInitDialog()
{
    ShowDlgItem(IDC_WARPING, FALSE);
    EnableDlgItem(IDC_WARPING, FALSE);
    // The third state means that a direction is left alone: OnApply neither fixes nor frees it and
    // sets no flag for it.
    if (m_mode == edEditSelected)
        for (int i = 0; i < 6; ++i)
            dlgItem<QCheckBox>(IDC_DIRECTION + i)->setTristate(true);
    CheckRadioButton(IDC_FREE, IDC_SUPPORT_TYPE, m_free ? IDC_FREE : IDC_SUPPORT_TYPE);
    refresh(true);
    return TRUE;
}

// Brings the list, the picture and the check boxes in line with m_free and m_state. refill also
// rebuilds the list's items, which is needed once when the page opens.
void TNodeSupportPage::refresh(bool refill)
{
    auto* list = dlgItem<QComboBox>(IDC_TYPE_LIST);
    list->setEnabled(true);
    if (refill)
        list->clear();
    // A free node is shown as state 0. The real state is put back at the end, so that showing it
    // doesn't lose it.
    const int kept = m_state;
    if (m_free)
        m_state = 0;

    const int type = theStructure.type;
    const int entries = supportEntries(type);
    if (entries > 0) {
        int match = -1;
        for (int e = 0; e < entries; ++e) {
            const _SNodeSupport& s = StructureSupportType[type][e];
            // Entry 0 is left out of the list, since the free radio button stands for it. Each
            // item carries its entry number as data because its list index is one lower.
            if (refill && e > 0)
                list->addItem(QString::fromLatin1(SupportTypeName[s.nameIndex]), e);
            if (match < 0 && s.state == m_state)
                match = e;
        }
        // A state that matches no entry is shown as the last one.
        if (match < 0)
            match = entries - 1;
        // Entry 3 is list item 2. Free nodes have no item of their own, so the first one is shown
        // in the disabled list.
        list->setCurrentIndex(m_free || match == 0 ? 0 : match - 1);
        m_picture = QString::fromLatin1(kSupportPictures[type][match]);
        ShowDialogPicture(m_pictureLabel, m_picture);
    }

    // A typical support dictates its freedoms, so the boxes show them and are locked: state 3 has
    // bits 1 and 2, which ticks X and Y Translation.
    if (m_state != -1) {
        for (int i = 0; i < 6; ++i) {
            const int bit = 1 << i;
            if (theStructure.canNodesDisplace(bit))
                CheckDlgButton(IDC_DIRECTION + i, (m_state & bit) ? BST_CHECKED : BST_UNCHECKED);
            EnableDlgItem(IDC_DIRECTION + i, FALSE);
        }
        EnableDlgItem(IDC_FIXED_LABEL, FALSE);
    } else {
        // Here the user ticks the freedoms. The boxes keep what they last showed, so the previous
        // type serves as a starting point.
        EnableDlgItem(IDC_FIXED_LABEL, TRUE);
        for (int i = 0; i < 6; ++i) {
            const int bit = 1 << i;
            const bool allowed = theStructure.canNodesDisplace(bit);
            EnableDlgItem(IDC_DIRECTION + i, allowed);
            // Only at the first refresh of a group edit; doing it again later would wipe out what
            // the user has ticked.
            if (allowed && m_firstRefresh && m_mode == edEditSelected)
                CheckDlgButton(IDC_DIRECTION + i, BST_INDETERMINATE);
        }
    }
    m_firstRefresh = false;
    m_state = kept;
    list->setEnabled(!m_free);
}

void TNodeSupportPage::onFreeOrTypeClicked()
{
    // The type list is read again afterwards, so switching from free to a support takes up the
    // type shown in it.
    m_free = IsDlgButtonChecked(IDC_FREE) == BST_CHECKED;
    onTypeChosen();
}

void TNodeSupportPage::onTypeChosen()
{
    auto* list = dlgItem<QComboBox>(IDC_TYPE_LIST);
    const int type = theStructure.type;
    // An empty list has no current item, and m_state then stays as it is.
    if (list->currentIndex() >= 0 && supportEntries(type) > 0) {
        const int entry = list->currentData().toInt();
        m_state = StructureSupportType[type][entry].state;
    }
    refresh(false);
}

BOOL TNodeSupportPage::OnApply()
{
    // The boxes are what gets applied, not m_state; refresh has already carried a chosen type or
    // the free state over to them.
    for (int i = 0; i < 6; ++i) {
        const UINT state = IsDlgButtonChecked(IDC_DIRECTION + i);
        if (state == BST_CHECKED)
            m_node.fixSupport(1 << i);
        else if (state == BST_UNCHECKED)
            m_node.freeSupport(1 << i);
        // In a group edit each direction is flagged by itself, so one left undecided keeps
        // whatever each node has.
        if (m_mode == edEditSelected && state != BST_INDETERMINATE)
            CData::setCopyFlag(CNode::flagSupportX + i, true);
    }
    CData::setCopyFlag(m_mode == edEditSelected ? CNode::flagSupportGroup : CNode::flagSupports, true);
    return TRUE;
}

// --- mass

double TNodeMassPage::ms_mass = 0;
double TNodeMassPage::ms_rotational = 0;

const int TNodeMassPage::smHelpContext[] = {IDC_SET_FOR_GROUP, 21512, IDC_MASS, 21513, IDC_ROTATIONAL, 21514, 0, 0};

void TNodeMassPage::resetRemembered()
{
    ms_mass = ms_rotational = 0;
}

TNodeMassPage::TNodeMassPage(CNode& node, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Mass"), smHelpContext, "node;mass"), m_node(node), m_mode(mode)
{
    // Editing one node replaces the remembered masses with its own, and a later page starts from
    // them. mass takes 0 for the translational and edAll for the rotational value, as in OnApply.
    if (mode == edEdit) {
        ms_mass = node.mass(0);
        ms_rotational = node.mass(edAll);
    }
    auto* top = new QVBoxLayout(this);
    auto* box = new QCheckBox(QStringLiteral("&Set mass for all nodes in group"), this);
    top->addWidget(SetDlgCtrlID(box, IDC_SET_FOR_GROUP));
    connect(box, &QCheckBox::clicked, this, [this] { groupClicked(); });
    auto* grid = new QGridLayout;
    auto* massLabel = label(this, QStringLiteral("&Translational mass:"));
    grid->addWidget(SetDlgCtrlID(massLabel, IDC_MASS_LABEL), 0, 0);
    m_mass = new CUnitsEditCtrl(1, this);
    massLabel->setBuddy(m_mass);
    grid->addWidget(SetDlgCtrlID(m_mass, IDC_MASS), 0, 1);
    auto* rotationalLabel = label(this, QStringLiteral("&Rotational mass:"));
    grid->addWidget(SetDlgCtrlID(rotationalLabel, IDC_ROTATIONAL_LABEL), 1, 0);
    m_rotational = new CUnitsEditCtrl(1, this);
    rotationalLabel->setBuddy(m_rotational);
    grid->addWidget(SetDlgCtrlID(m_rotational, IDC_ROTATIONAL), 1, 1);
    top->addLayout(grid);
    top->addStretch(1);
}

BOOL TNodeMassPage::OnInitDialog()
{
    m_mass->SetupControl(IDC_MASS, this, unMass, urNonNegative);
    m_rotational->SetupControl(IDC_ROTATIONAL, this, unRotationalMass, urNonNegative);
    CheckDlgButton(IDC_SET_FOR_GROUP, BST_UNCHECKED);
    // The check box matters only to a group. There the fields start disabled and unfilled, so that
    // no mass seems to belong to all selected nodes.
    if (m_mode != edEditSelected) {
        ShowDlgItem(IDC_SET_FOR_GROUP, FALSE);
        m_mass->SetValue(ms_mass);
        m_rotational->SetValue(ms_rotational);
    } else {
        for (int id : {int(IDC_MASS_LABEL), int(IDC_MASS), int(IDC_ROTATIONAL_LABEL), int(IDC_ROTATIONAL)})
            EnableDlgItem(id, FALSE);
    }
    return TRUE;
}

void TNodeMassPage::groupClicked()
{
    const bool on = IsDlgButtonChecked(IDC_SET_FOR_GROUP) == BST_CHECKED;
    for (int id : {int(IDC_MASS_LABEL), int(IDC_MASS), int(IDC_ROTATIONAL_LABEL), int(IDC_ROTATIONAL)})
        EnableDlgItem(id, on);
    // Ticking the box offers the remembered masses; clearing it only disables the fields.
    if (on) {
        m_mass->SetValue(ms_mass);
        m_rotational->SetValue(ms_rotational);
    }
}

BOOL TNodeMassPage::OnApply()
{
    // Without the tick a group keeps its masses: no flag is set, and the fields aren't even
    // checked.
    if (m_mode == edEditSelected && IsDlgButtonChecked(IDC_SET_FOR_GROUP) != BST_CHECKED)
        return TRUE;
    // Both fields are checked before either is stored; if the first fails, the second isn't looked
    // at.
    if (!m_mass->HasValidData(nullptr, true) || !m_rotational->HasValidData(nullptr, true))
        return FALSE;
    ms_mass = m_mass->GetValue();
    ms_rotational = m_rotational->GetValue();
    CData::setCopyFlag(CNode::flagMasses, true);
    m_node.mass(ms_mass, 0);
    m_node.mass(ms_rotational, edAll);
    return TRUE;
}

/*
 * Edits a rigid diaphragm on a working copy. The constructor lays out the controls, OnInitDialog
 * fills them from m_given, and the handlers for kind, plane and node choice keep m_work and the
 * enabled boxes in step. OnOK reads the boxes into m_work, checks the name, the node count and
 * conflicts with other diaphragms, and only then assigns m_work to m_given. A simple diaphragm is
 * defined by a normal direction and a coordinate, an advanced one by a chosen list of nodes. Axes
 * are handled as indices 0 to 2 for X, Y and Z.
 */
#include "dialogs/model/RigidDiaphragmDlg.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodePtrArray.h"
#include "dialogs/model/NodeListDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const int CRigidDiaphragmDlg::smHelpContext[] = {
    IDC_NAME,       21901, IDC_PLANE, 21902, IDC_SIMPLE,     21903, IDC_ADVANCED, 21903, IDC_SPECIFY, 21904,
    IDC_COORDINATE, 21904, IDC_SMART, 21905, IDC_SMART_LIST, 21905, IDC_CHOOSE,   21906, IDC_COUNT,   21906,
    IDC_MASS,       21907, IDC_X,     21908, IDC_Y,          21908, IDC_Z,        21908, 0,           0};

namespace {

// The dialog is only the first parent: adding the box to a group box's layout makes that group box
// its parent. OnInitDialog therefore passes parentWidget() to SetupControl.
CUnitsEditCtrl* unitEdit(CBVDialog& dialog, int id)
{
    auto* edit = new CUnitsEditCtrl(1, &dialog);
    dialog.SetDlgCtrlID(edit, id);
    return edit;
}

QString countText(int nodes)
{
    return QStringLiteral("%1 nodes included").arg(nodes);
}

} // namespace

// m_work is copied from the diaphragm here, so the handlers can change it freely and a cancelled
// dialog leaves m_given as it was.
CRigidDiaphragmDlg::CRigidDiaphragmDlg(CRigidDiaphragm& diaphragm, QWidget* parent)
    : CBVDialog(IDD, parent, smHelpContext, "rigid diaphragm"), m_given(diaphragm), m_work(diaphragm)
{
    setWindowTitle(QStringLiteral("Rigid Diaphragm"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    auto* name = new QLineEdit(this);
    nameLabel->setBuddy(name);
    head->addWidget(nameLabel, 0, 0);
    head->addWidget(SetDlgCtrlID(name, IDC_NAME), 0, 1);
    auto* planeLabel = new QLabel(QStringLiteral("&Plane: "), this);
    auto* plane = new QComboBox(this);
    planeLabel->setBuddy(plane);
    head->addWidget(planeLabel, 1, 0);
    head->addWidget(SetDlgCtrlID(plane, IDC_PLANE), 1, 1);
    top->addLayout(head);

    auto* kind = new QGroupBox(this);
    auto* kindLayout = new QGridLayout(kind);
    kindLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Simple diaphragm"), kind), IDC_SIMPLE), 0, 0,
                          1, 3);
    auto* specify = new QRadioButton(QStringLiteral("S&pecify Coordinate:"), kind);
    kindLayout->addWidget(SetDlgCtrlID(specify, IDC_SPECIFY), 1, 1);
    m_coordinate = unitEdit(*this, IDC_COORDINATE);
    kindLayout->addWidget(m_coordinate, 1, 2);
    auto* smart = new QRadioButton(QStringLiteral("S&mart Coordinate:"), kind);
    kindLayout->addWidget(SetDlgCtrlID(smart, IDC_SMART), 2, 1);
    kindLayout->addWidget(SetDlgCtrlID(new QComboBox(kind), IDC_SMART_LIST), 2, 2);
    kindLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Advanced diaphragm."), kind), IDC_ADVANCED), 3,
                          0, 1, 3);
    kindLayout->addWidget(SetDlgCtrlID(new QPushButton(QStringLiteral("C&hoose Nodes ..."), kind), IDC_CHOOSE), 4, 1);
    kindLayout->addWidget(SetDlgCtrlID(new QLabel(countText(0), kind), IDC_COUNT), 4, 2);
    kindLayout->setColumnMinimumWidth(0, 16);
    // The two pairs of radios are groups of their own.
    auto* kindGroup = new QButtonGroup(this);
    // All four radios have the same parent, and by default Qt lets only one of such siblings be
    // checked. Without the groups, choosing the coordinate radio would clear the one for the
    // simple diaphragm.
    kindGroup->addButton(dlgItem<QRadioButton>(IDC_SIMPLE));
    kindGroup->addButton(dlgItem<QRadioButton>(IDC_ADVANCED));
    auto* coordinateGroup = new QButtonGroup(this);
    coordinateGroup->addButton(specify);
    coordinateGroup->addButton(smart);
    top->addWidget(kind);

    auto* mass = new QGroupBox(this);
    auto* massLayout = new QGridLayout(mass);
    massLayout->addWidget(new QLabel(QStringLiteral("Mass:"), mass), 0, 0);
    m_mass = unitEdit(*this, IDC_MASS);
    massLayout->addWidget(m_mass, 0, 1, 1, 3);
    massLayout->addWidget(new QLabel(QStringLiteral("Location"), mass), 1, 0);
    static const char* const axes[3] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        massLayout->addWidget(new QLabel(QString::fromLatin1(axes[a]), mass), 1, a + 1, Qt::AlignHCenter);
        // Needs IDC_X, IDC_Y and IDC_Z to be consecutive, as do the other places that add an axis
        // index to IDC_X.
        m_location[a] = unitEdit(*this, IDC_X + a);
        massLayout->addWidget(m_location[a], 2, a + 1);
    }
    top->addWidget(mass);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);

    // clicked and activated report what the user does. OnInitDialog sets the controls from code
    // and so calls OnKindChanged and OnPlaneChanged itself.
    for (int id : {int(IDC_SIMPLE), int(IDC_ADVANCED), int(IDC_SPECIFY), int(IDC_SMART)})
        connect(dlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this] { OnKindChanged(); });
    connect(dlgItem<QComboBox>(IDC_PLANE), &QComboBox::activated, this, [this] { OnPlaneChanged(); });
    connect(dlgItem<QPushButton>(IDC_CHOOSE), &QPushButton::clicked, this, [this] { OnChooseNodes(); });
}

// Reads the radio button, not m_work, so the answer means something only once OnInitDialog has
// checked one of the pair.
bool CRigidDiaphragmDlg::isAdvanced() const
{
    return IsDlgButtonChecked(IDC_ADVANCED) == BST_CHECKED;
}

BOOL CRigidDiaphragmDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    // The boxes stay in the group boxes the layout put them in.
    m_coordinate->SetupControl(IDC_COORDINATE, m_coordinate->parentWidget(), unLength, urAny);
    m_mass->SetupControl(IDC_MASS, m_mass->parentWidget(), unMass, urNonNegative);
    for (int a = 0; a < 3; ++a)
        m_location[a]->SetupControl(IDC_X + a, m_location[a]->parentWidget(), unLength, urAny);
    m_mass->SetValue(m_given.mass());
    for (int a = 0; a < 3; ++a)
        m_location[a]->SetValue(m_given.massLocation().coordinate(a));

    auto* plane = dlgItem<QComboBox>(IDC_PLANE);
    // The position of an entry is the axis of the normal: 0 for X, 1 for Y, 2 for Z.
    // normalDirection and currentIndex are exchanged without translation, so this sequence must
    // stay.
    plane->addItems(
        {QStringLiteral("YZ (X normal)"), QStringLiteral("ZX (Y normal)"), QStringLiteral("XY (Z normal)")});
    plane->setCurrentIndex(m_given.normalDirection());
    dlgItem<QComboBox>(IDC_SMART_LIST)->addItem(QStringLiteral("<< No suggestions >>"));

    auto* name = dlgItem<QLineEdit>(IDC_NAME);
    name->setText(m_given.name());
    name->setFocus();
    name->selectAll();

    CheckRadioButton(IDC_SIMPLE, IDC_ADVANCED, m_given.simple() ? IDC_SIMPLE : IDC_ADVANCED);
    CheckRadioButton(IDC_SPECIFY, IDC_SMART, IDC_SPECIFY);
    // For an advanced diaphragm the box starts at 0 and then takes the coordinate of the first
    // selected node, if there is one.
    if (m_given.simple()) {
        m_coordinate->SetValue(m_given.planeCoordinate());
    } else {
        m_coordinate->SetValue(0.0);
        takeSelectedNodeCoordinate();
    }
    // Coordinates suggested from the model are not offered.
    EnableDlgItem(IDC_SMART, FALSE);
    ShowDlgItem(IDC_SMART, FALSE);
    ShowDlgItem(IDC_SMART_LIST, FALSE);
    if (!m_given.simple())
        SetDlgItemText(IDC_COUNT, countText(m_given.nodes()));
    // Brings the enabled boxes in line with the values just set. For an advanced diaphragm
    // OnPlaneChanged takes the selected node's coordinate a second time, along the same normal, so
    // the boxes do not change.
    OnKindChanged();
    OnPlaneChanged();
    return TRUE;
}

void CRigidDiaphragmDlg::takeSelectedNodeCoordinate()
{
    // The first selected node sets both the coordinate box and the mass location along the normal;
    // with nothing selected both keep their contents. The axis comes from m_work, so a new normal
    // has to be stored there before the call, as OnPlaneChanged does.
    const CNode* first = theModel.node(1, EScope::Selected);
    if (!first)
        return;
    const int normal = m_work.normalDirection();
    m_coordinate->SetValue(first->coordinate(normal));
    m_location[normal]->SetValue(first->coordinate(normal));
}

void CRigidDiaphragmDlg::OnKindChanged()
{
    const bool advanced = isAdvanced();
    if (advanced) {
        m_work.defineAsAdvanced();
        for (int id : {int(IDC_SPECIFY), int(IDC_SMART), int(IDC_COORDINATE), int(IDC_SMART_LIST)})
            EnableDlgItem(id, FALSE);
        EnableDlgItem(IDC_COUNT, TRUE);
        EnableDlgItem(IDC_CHOOSE, TRUE);
    } else {
        // Uses the direction and coordinate that m_work already has. A coordinate typed into the
        // box is not read here but in OnOK.
        m_work.defineAsSimple(m_work.normalDirection(), m_work.planeCoordinate());
        EnableDlgItem(IDC_SPECIFY, TRUE);
        EnableDlgItem(IDC_COUNT, FALSE);
        EnableDlgItem(IDC_CHOOSE, FALSE);
        // The coordinate box and the smart list exclude each other. OnInitDialog checks
        // IDC_SPECIFY and hides the other radio, so the box is the one in use.
        const bool specify = IsDlgButtonChecked(IDC_SPECIFY) == BST_CHECKED;
        EnableDlgItem(IDC_COORDINATE, specify);
        EnableDlgItem(IDC_SMART_LIST, !specify);
    }
}

void CRigidDiaphragmDlg::OnPlaneChanged()
{
    const int normal = dlgItem<QComboBox>(IDC_PLANE)->currentIndex();
    m_work.normalDirection(normal);
    // All three are enabled first, to release the axis that was the normal before: going from XY
    // to YZ, the Z box becomes editable again and the X box is disabled at the end.
    for (int a = 0; a < 3; ++a)
        EnableDlgItem(IDC_X + a, TRUE);
    if (isAdvanced())
        takeSelectedNodeCoordinate();
    // The mass lies in the diaphragm's plane.
    EnableDlgItem(IDC_X + m_work.normalDirection(), FALSE);
}

void CRigidDiaphragmDlg::OnChooseNodes()
{
    CNodeListDlg dialog(m_work.normalDirection(), CRigidDiaphragm::ms_Tolerance, this);
    CNodePtrArray nodes;
    // Nodes the diaphragm already has are offered for editing; with none, the nodes selected in
    // the model are the proposal. Both m_work.node and the array count from 1.
    if (m_work.nodes() > 0) {
        for (int i = 1; i <= m_work.nodes(); ++i)
            nodes.Add(m_work.node(i));
    } else {
        for (CNode* n : theModel.nodes(EScope::Selected))
            nodes.Add(n);
    }
    dialog.SetNodes(nodes);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetNodes(nodes);
    SetDlgItemText(IDC_COUNT, countText(nodes.count));
    // The confirmed list replaces the old one as a whole. An empty list leaves the diaphragm
    // without nodes and skips the block below, so the coordinate stays; OnOK then refuses it for
    // having fewer than three.
    m_work.removeAllNodes();
    for (int i = 1; i <= nodes.count; ++i)
        m_work.addNode(nodes[i]);
    // The first node fixes the plane. Its coordinate along the normal goes to both boxes and to
    // m_work, so that OnOK later reads back the same value.
    if (const CNode* first = m_work.node(1)) {
        const int normal = m_work.normalDirection();
        const double at = first->coordinate(normal);
        m_location[normal]->SetValue(at);
        m_coordinate->SetValue(at);
        m_work.planeCoordinate(at);
        m_work.defineAsAdvanced();
    }
}

void CRigidDiaphragmDlg::OnOK()
{
    // Every entry must be readable (and the mass not negative) before anything is taken: the
    // box that is not says what is wrong.
    for (CUnitsEditCtrl* edit : {m_mass, m_coordinate, m_location[0], m_location[1], m_location[2]})
        if (!edit->HasValidData(nullptr, true)) {
            edit->setFocus();
            return;
        }
    const QString name = GetDlgItemText(IDC_NAME);
    // From here on m_work changes even if a check below refuses the entries. That does no harm to
    // m_given, and the next OK writes all these values again.
    m_work.name(name);
    m_work.mass(m_mass->GetValue());
    const int normal = dlgItem<QComboBox>(IDC_PLANE)->currentIndex();
    double at[3];
    for (int a = 0; a < 3; ++a)
        at[a] = m_location[a]->GetValue();
    // Along the normal the coordinate box decides, not the disabled location box. With normal 2, a
    // location of 3, 4, 0 and a coordinate of 12, the mass is placed at 3, 4, 12.
    at[normal] = m_coordinate->GetValue();
    m_work.massLocation(at[0], at[1], at[2]);
    // The definition comes before the checks, because the node count and the conflict test below
    // work on m_work and have to see the new plane.
    if (!isAdvanced()) {
        m_work.defineAsSimple(normal, m_coordinate->GetValue());
    } else {
        m_work.planeCoordinate(m_coordinate->GetValue());
        m_work.defineAsAdvanced();
    }

    // A name already in the model is refused unless it is the one this diaphragm came with, so OK
    // with an unchanged name passes.
    if (theModel.rigidDiaphragm(name) && m_given.name() != name) {
        AfxMessageBox(QStringLiteral("There is already a rigid diaphragm in the model named '%1'\n\nTwo rigid "
                                     "diaphragms cannot share the same name.")
                          .arg(name));
        auto* edit = dlgItem<QLineEdit>(IDC_NAME);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    // Both kinds need three nodes. The longer text for a simple diaphragm points to the
    // coordinate, since there the user enters no nodes.
    if (m_work.nodes() < 3) {
        AfxMessageBox(isAdvanced() ? QStringLiteral("There must be three or more nodes in the diaphragm!")
                                   : QStringLiteral("There must be three or more nodes in the diaphragm!\n\nMake "
                                                    "sure that there are at least three nodes at the\ncoordinate "
                                                    "value you have entered.  You may need to\nenter a different "
                                                    "value."));
        return;
    }
    // The name test lets a match with the edited diaphragm itself pass. It compares with m_given,
    // which still has its old name here, and not with m_work, which may have a new one.
    if (const CRigidDiaphragm* other = theModel.getConflictingRigidDiaphragm(m_work, &m_given);
        other && other->name() != m_given.name()) {
        AfxMessageBox(QStringLiteral("This rigid diaphragm would conflict with the existing one named '%1'\n\nTwo "
                                     "rigid diaphragms cannot share the same nodes.")
                          .arg(other->name()));
        return;
    }
    // The only assignment to m_given in this dialog, reached after all the checks have passed.
    m_given = m_work;
    CBVDialog::OnOK();
}

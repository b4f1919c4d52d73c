/*
 * Builds the dialog that turns a model about an axis, keeps its boxes in step with the radio
 * buttons and lists, and carries out the turn through the dialog controller. The constructor
 * creates and connects the widgets; OnInitDialog then gives them units, ranges and values. The Ev
 * handlers copy node positions and axis directions into the boxes. OnOK reads the boxes into the
 * static members, scales the axis to unit length and calls rotate, which moves the nodes first and
 * then each area followed by its loads.
 */
#include "dialogs/model/RotateDialog.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/LoadCaseIterator.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace parts = ModelToolParts;
using ModelToolParts::hasZ;

const int TRotateDialog::smHelpContext[] = {0};
// A quarter turn until OnOK stores another angle. OnOK stores it before trying the turn, so a
// refused angle is offered again too.
double TRotateDialog::mR = std::numbers::pi / 2;
double TRotateDialog::mX = 0.0;
double TRotateDialog::mY = 0.0;
double TRotateDialog::mZ = 0.0;
double TRotateDialog::mXA = 0.0;
double TRotateDialog::mYA = 0.0;
double TRotateDialog::mZA = 1.0;

namespace {

// The lists carry node ids as item data, so the node is looked up by id and not by its place in
// the list. Null when there is no list or no current entry; callers must test for it.
CNode* chosenNode(const QComboBox* list)
{
    return list && list->currentIndex() >= 0 ? modelLookup::node(list->currentData().toUInt()) : nullptr;
}

// Works on the offset from the centre and adds the centre back. The offset is copied first because
// p is overwritten while the rows are computed. With centre (1,0,0) and a quarter turn about Z,
// (3,0,0) has offset (2,0,0), which turns to (0,2,0) and gives (1,2,0).
void turn(const TRotateDialog::Matrix& r, const double c[3], double p[3])
{
    const double d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    for (int i = 0; i < 3; ++i)
        p[i] = r[i][0] * d[0] + r[i][1] * d[1] + r[i][2] * d[2] + c[i];
}

} // namespace

// Every widget needs its control id before the connections at the end, which find the widgets
// through dlgItem.
TRotateDialog::TRotateDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "rotate")
{
    setWindowTitle(QStringLiteral("Rotate Model"));
    // The centre starts at the first selected node.
    if (const CNode* node = theModel.node(1, EScope::Selected)) {
        // These are the values OnInitDialog later puts into the centre boxes, so whatever centre
        // an earlier dialog left is replaced here.
        mX = node->x();
        mY = node->y();
        mZ = hasZ() ? node->z() : 0.0;
        m_nodeSelected = true;
    } else {
        mX = mY = mZ = 0.0;
        m_nodeSelected = false;
    }

    auto* top = new QVBoxLayout(this);
    auto* what = new QGroupBox(this);
    auto* whatLayout = new QHBoxLayout(what);
    whatLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Rotate &Entire Model"), what), IDC_ENTIRE));
    whatLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Rotate &Selected Items"), what), IDC_SELECTED));
    top->addWidget(what);

    auto* angleRow = new QHBoxLayout;
    m_angle = new CUnitsEditCtrl(1, this);
    SetDlgCtrlID(m_angle, IDC_ANGLE);
    auto* angleLabel = new QLabel(QStringLiteral("&Rotation Angle:"), this);
    angleLabel->setBuddy(m_angle);
    angleRow->addWidget(angleLabel);
    angleRow->addWidget(m_angle, 1);
    top->addLayout(angleRow);

    auto* centre = new QGroupBox(QStringLiteral("Center of Rotation:"), this);
    auto* centreGrid = new QGridLayout(centre);
    centreGrid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Node:"), centre), IDC_NODE_RADIO), 0, 0);
    centreGrid->addWidget(SetDlgCtrlID(new QComboBox(centre), IDC_NODE_LIST), 0, 1, 1, 2);
    centreGrid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Point:"), centre), IDC_POINT_RADIO), 1, 0);
    const char* const centreLabels[3] = {"&X:", "&Y:", "&Z:"};
    for (int i = 0; i < 3; ++i) {
        m_centre[i] = new CUnitsEditCtrl(1, centre);
        // Relies on IDC_X, IDC_Y and IDC_Z being consecutive (1007 to 1009); OnInitDialog counts
        // the same way.
        SetDlgCtrlID(m_centre[i], IDC_X + i);
        auto* label = new QLabel(QString::fromLatin1(centreLabels[i]), centre);
        label->setBuddy(m_centre[i]);
        centreGrid->addWidget(label, 1 + i, 1, Qt::AlignRight);
        centreGrid->addWidget(m_centre[i], 1 + i, 2);
    }
    top->addWidget(centre);

    auto* axis = new QGroupBox(QStringLiteral("Rotation axis"), this);
    auto* axisGrid = new QGridLayout(axis);
    axisGrid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("Spe&cify axis direction:"), axis), IDC_AXIS_RADIO), 0, 0);
    axisGrid->addWidget(SetDlgCtrlID(new QComboBox(axis), IDC_AXIS_LIST), 0, 1, 1, 2);
    const char* const axisLabels[3] = {"&X component:", "&Y component:", "&Z component:"};
    for (int i = 0; i < 3; ++i) {
        m_axis[i] = new CUnitsEditCtrl(1, axis);
        // IDC_XA, IDC_YA and IDC_ZA must stay consecutive too.
        SetDlgCtrlID(m_axis[i], IDC_XA + i);
        auto* label = new QLabel(QString::fromLatin1(axisLabels[i]), axis);
        label->setBuddy(m_axis[i]);
        axisGrid->addWidget(label, 1 + i, 1, Qt::AlignRight);
        axisGrid->addWidget(m_axis[i], 1 + i, 2);
    }
    axisGrid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("N&odes define direction:"), axis), IDC_NODES_RADIO), 4, 0);
    axisGrid->addWidget(SetDlgCtrlID(new QComboBox(axis), IDC_NODE1), 4, 1);
    axisGrid->addWidget(SetDlgCtrlID(new QComboBox(axis), IDC_NODE2), 4, 2);
    top->addWidget(axis);

    parts::addButtons(*this, top);

    for (int id : {int(IDC_NODE_RADIO), int(IDC_POINT_RADIO)})
        connect(dlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this] { EvUseButton(); });
    for (int id : {int(IDC_AXIS_RADIO), int(IDC_NODES_RADIO)})
        connect(dlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this] { EvTypeCheck(); });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so
    // OnInitDialog has to call the handlers itself after it fills and sets the lists.
    connect(dlgItem<QComboBox>(IDC_NODE_LIST), qOverload<int>(&QComboBox::activated), this, [this] { EvNewNode(); });
    connect(dlgItem<QComboBox>(IDC_AXIS_LIST), qOverload<int>(&QComboBox::activated), this,
            [this] { EvAxisComboChange(); });
    for (int id : {int(IDC_NODE1), int(IDC_NODE2)})
        connect(dlgItem<QComboBox>(id), qOverload<int>(&QComboBox::activated), this, [this] { EvNodeChange(); });
}

// Lists every node in model order, which counts from 1, with its id as item data so that findData
// and chosenNode can work by id.
void TRotateDialog::fillNodeList(int id)
{
    auto* list = dlgItem<QComboBox>(id);
    list->clear();
    const int n = theModel.nodes(EScope::All).size();
    for (int i = 1; i <= n; ++i) {
        const CNode* node = theModel.node(i, EScope::All);
        list->addItem(node->name(), QVariant::fromValue(node->id()));
    }
}

// Sets units and values before any handler runs, since the handlers write into the same boxes. The
// radio buttons are set before EvUseButton and EvTypeCheck, which read them to decide what is
// enabled.
BOOL TRotateDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_somethingSelected = parts::somethingSelected();
    EnableDlgItem(IDC_SELECTED, m_somethingSelected);
    CheckRadioButton(IDC_ENTIRE, IDC_SELECTED, m_somethingSelected ? IDC_SELECTED : IDC_ENTIRE);

    m_angle->SetupControl(IDC_ANGLE, m_angle->parentWidget(), unAngle, urAny);
    m_angle->SetValue(mR);
    const double centre[3] = {mX, mY, mZ};
    for (int i = 0; i < 3; ++i) {
        m_centre[i]->SetupControl(IDC_X + i, m_centre[i]->parentWidget(), unLength, urAny);
        m_centre[i]->SetValue(centre[i]);
    }

    const int nodes = theModel.nodes(EScope::All).size();
    // Without nodes the centre can only be a typed point; m_nodeSelected is then false as well, so
    // the point radio gets checked below.
    if (nodes == 0) {
        EnableDlgItem(IDC_NODE_LIST, FALSE);
        EnableDlgItem(IDC_NODE_RADIO, FALSE);
    } else {
        fillNodeList(IDC_NODE_LIST);
        if (const CNode* first = theModel.node(1, EScope::Selected)) {
            auto* list = dlgItem<QComboBox>(IDC_NODE_LIST);
            list->setCurrentIndex(list->findData(QVariant::fromValue(first->id())));
            EvNewNode();
        }
    }
    CheckRadioButton(IDC_NODE_RADIO, IDC_POINT_RADIO, m_nodeSelected ? IDC_NODE_RADIO : IDC_POINT_RADIO);
    CheckDlgButton(m_nodeSelected ? IDC_POINT_RADIO : IDC_NODE_RADIO, BST_UNCHECKED);
    EvUseButton();

    const double axis[3] = {mXA, mYA, mZA};
    for (int i = 0; i < 3; ++i) {
        m_axis[i]->SetupControl(IDC_XA + i, m_axis[i]->parentWidget(), unNumber, urAny);
        // Components are limited to -1 to 1. They need not form a unit vector, as OnOK scales
        // them.
        m_axis[i]->ChangeRange(-1.0, 1.0);
        m_axis[i]->SetValue(axis[i]);
    }
    auto* axisList = dlgItem<QComboBox>(IDC_AXIS_LIST);
    // The first entry means X in a space structure but Z in a plane one. EvAxisComboChange
    // therefore tests hasZ before it looks at the index.
    if (hasZ())
        axisList->addItems({QStringLiteral("X-Axis"), QStringLiteral("Y-Axis"), QStringLiteral("Z-Axis"),
                            QStringLiteral("User Defined")});
    else
        axisList->addItem(QStringLiteral("Z-Axis"));
    axisList->setCurrentIndex(0);

    // Two nodes are needed for a direction, and the fallback index 1 for the second list exists
    // only then.
    if (nodes > 1) {
        for (int id : {int(IDC_NODE1), int(IDC_NODE2)})
            fillNodeList(id);
        auto* first = dlgItem<QComboBox>(IDC_NODE1);
        auto* second = dlgItem<QComboBox>(IDC_NODE2);
        const CNode* a = theModel.node(1, EScope::Selected);
        const CNode* b = theModel.node(2, EScope::Selected);
        // The first two selected nodes are proposed; where one is lacking, the first or second
        // entry of the list stands in.
        first->setCurrentIndex(a ? first->findData(QVariant::fromValue(a->id())) : 0);
        second->setCurrentIndex(b ? second->findData(QVariant::fromValue(b->id())) : 1);
    }

    // The two node radios sit in one group with the axis radios: set them one pair at a time.
    const bool byNodes = hasZ() && theModel.nodes(EScope::Selected).size() == 2;
    // Exactly two selected nodes in a space structure are taken as a wish to turn about the line
    // through them; otherwise the dialog starts with the axis list.
    CheckDlgButton(IDC_NODES_RADIO, byNodes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AXIS_RADIO, byNodes ? BST_UNCHECKED : BST_CHECKED);
    EnableDlgItem(IDC_NODES_RADIO, hasZ() && nodes >= 2);
    EvTypeCheck();
    return TRUE;
}

// A centre taken from a node locks the coordinate boxes, which then just show its position. The Z
// box stays locked in a plane structure in either case.
void TRotateDialog::EvUseButton()
{
    const bool byNode = IsDlgButtonChecked(IDC_NODE_RADIO) == BST_CHECKED;
    EnableDlgItem(IDC_NODE_LIST, byNode && theModel.nodes(EScope::All).size() > 0);
    m_centre[0]->setEnabled(!byNode);
    m_centre[1]->setEnabled(!byNode);
    m_centre[2]->setEnabled(!byNode && hasZ());
}

// Writes the node's position into the boxes as well as the static members, because OnOK reads the
// centre from the boxes whichever radio is checked.
void TRotateDialog::EvNewNode()
{
    const CNode* node = chosenNode(dlgItem<QComboBox>(IDC_NODE_LIST));
    if (!node)
        return;
    mX = node->x();
    mY = node->y();
    mZ = hasZ() ? node->z() : 0.0;
    m_centre[0]->SetValue(mX);
    m_centre[1]->SetValue(mY);
    m_centre[2]->SetValue(mZ);
}

// Enables either the axis list or the two node lists, then runs the matching handler so the
// components agree with the source just chosen.
void TRotateDialog::EvTypeCheck()
{
    const bool byAxis = IsDlgButtonChecked(IDC_AXIS_RADIO) == BST_CHECKED;
    EnableDlgItem(IDC_AXIS_LIST, byAxis);
    EnableDlgItem(IDC_NODE1, !byAxis);
    EnableDlgItem(IDC_NODE2, !byAxis);
    if (byAxis)
        EvAxisComboChange();
    else
        EvNodeChange();
}

// The components can be typed only for "User Defined"; they are locked first and unlocked in that
// one case.
void TRotateDialog::EvAxisComboChange()
{
    for (CUnitsEditCtrl* edit : m_axis)
        edit->setEnabled(false);
    // A plane structure turns only about Z, so the axis is fixed here and the boxes are left as
    // they are.
    if (!hasZ()) {
        mXA = 0.0;
        mYA = 0.0;
        mZA = 1.0;
        return;
    }
    const int chosen = dlgItem<QComboBox>(IDC_AXIS_LIST)->currentIndex();
    if (chosen >= 0 && chosen <= 2) {
        mXA = chosen == 0 ? 1.0 : 0.0;
        mYA = chosen == 1 ? 1.0 : 0.0;
        mZA = chosen == 2 ? 1.0 : 0.0;
        m_axis[0]->SetValue(mXA);
        m_axis[1]->SetValue(mYA);
        m_axis[2]->SetValue(mZA);
    } else {
        // The boxes keep the last direction shown, which gives the user a starting point to edit.
        for (CUnitsEditCtrl* edit : m_axis)
            edit->setEnabled(true);
    }
}

// The axis points from the second node to the first, so swapping the two lists reverses the sense
// of the turn. Nodes at (3,4,0) and (0,0,0) give length 5 and the axis (0.6, 0.8, 0).
void TRotateDialog::EvNodeChange()
{
    const CNode* a = chosenNode(dlgItem<QComboBox>(IDC_NODE1));
    const CNode* b = chosenNode(dlgItem<QComboBox>(IDC_NODE2));
    double d[3] = {0.0, 0.0, 0.0};
    if (a && b) {
        d[0] = a->x() - b->x();
        d[1] = a->y() - b->y();
        d[2] = hasZ() ? a->z() - b->z() : 0.0;
    }
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The same node in both lists, or two at one place, has no direction; the zeros avoid a
    // division by zero and are turned away later by the length test in OnOK.
    for (double& v : d)
        v = length > 0.0 ? v / length : 0.0;
    mXA = d[0];
    mYA = d[1];
    mZA = d[2];
    for (int i = 0; i < 3; ++i)
        m_axis[i]->SetValue(d[i]);
}

// The axis-angle rotation matrix, to be applied to column vectors; it is a true rotation only if
// (ax, ay, az) has length 1. A positive angle is counterclockwise seen from the tip of the axis:
// for Z and a quarter turn c is 0 and s is 1, so (1,0,0) becomes (0,1,0).
TRotateDialog::Matrix TRotateDialog::rotation(double ax, double ay, double az, double t)
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {{{ax * ax + (1 - ax * ax) * c, ax * ay * (1 - c) - az * s, ax * az * (1 - c) + ay * s},
             {ax * ay * (1 - c) + az * s, ay * ay + (1 - ay * ay) * c, ay * az * (1 - c) - ax * s},
             {ax * az * (1 - c) - ay * s, ay * az * (1 - c) + ax * s, az * az + (1 - az * az) * c}}};
}

// Checks all entries before storing any, so an unreadable box leaves the static members alone.
// Every early return skips the base class OnOK, which keeps the dialog open.
void TRotateDialog::OnOK()
{
    if (!m_angle->HasValidData(nullptr, true) || !m_centre[0]->HasValidData(nullptr, true)
        || !m_centre[1]->HasValidData(nullptr, true) || (hasZ() && !m_centre[2]->HasValidData(nullptr, true)))
        return;
    // In a plane structure the axis boxes are not used, so their contents cannot hold up the OK.
    if (hasZ())
        for (CUnitsEditCtrl* edit : m_axis)
            if (!edit->HasValidData(nullptr, true))
                return;
    mR = m_angle->GetValue();
    mX = m_centre[0]->GetValue();
    mY = m_centre[1]->GetValue();
    mZ = hasZ() ? m_centre[2]->GetValue() : 0.0;
    if (hasZ()) {
        mXA = m_axis[0]->GetValue();
        mYA = m_axis[1]->GetValue();
        mZA = m_axis[2]->GetValue();
    } else {
        mXA = 0.0;
        mYA = 0.0;
        mZA = 1.0;
    }
    const double length = std::sqrt(mXA * mXA + mYA * mYA + mZA * mZA);
    // Written as a negated comparison so that a length that is not a number is refused along with
    // zero.
    if (!(length > 0.0)) {
        AfxMessageBox(QStringLiteral("Please enter a nonzero rotation axis."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // rotation needs a unit axis. Typed components (1, 1, 0) have length 1.414 and become about
    // (0.707, 0.707, 0); the static members keep the typed values.
    const double axis[3] = {mXA / length, mYA / length, mZA / length};
    const double centre[3] = {mX, mY, mZ};
    const bool selectedOnly = m_somethingSelected && IsDlgButtonChecked(IDC_SELECTED) == BST_CHECKED;
    QString reason;
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message box can appear.
        const CWaitCursor wait;
        ok = rotate(selectedOnly, centre, axis, mR, reason);
    }
    if (!ok) {
        AfxMessageBox(QStringLiteral("Rotation was cancelled because: '%1'  You might try a different rotation angle "
                                     "to avoid this problem.")
                          .arg(reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    parts::deselectAllNodes();
    CBVDialog::OnOK();
}

// Works in three stages: compute all new node positions, apply them one by one through the
// controller, then carry the areas and the loads on them along. Any refusal goes through refused,
// which takes back everything since the mark. The axis must already have length 1.
bool TRotateDialog::rotate(bool selectedOnly, const double centre[3], const double axis[3], double angle,
                           QString& reason)
{
    const Matrix r = rotation(axis[0], axis[1], axis[2], angle);
    const bool z = hasZ();
    const std::vector<CNode*> nodes = parts::nodesToMove(selectedOnly);
    const std::vector<CArea*> areas = parts::areas(selectedOnly);

    // Every new position first, from the positions before the turn.
    std::vector<std::array<double, 3>> turned(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        double p[3] = {nodes[i]->x(), nodes[i]->y(), z ? nodes[i]->z() : 0.0};
        turn(r, centre, p);
        // In a plane structure the turn is computed with z as 0 and the node's own z is kept
        // unchanged.
        turned[i] = {p[0], p[1], z ? p[2] : nodes[i]->z()};
    }

    CDialogController& controller = DialogController();
    CGroupChange step(QStringLiteral("Rotate Model"));
    // Taken before the first modify, so that going back to it undoes the nodes, areas and loads
    // changed so far.
    const CChangeMark mark = controller.changeMark();
    const auto refused = [&] {
        controller.takeBackTo(mark);
        CData::resetCopyFlags();
        return false;
    };
    // The copy flags belong to CData as a whole and not to one object, so they stay set until
    // reset. Each kind of change below names its own flags first, and both ways out of this method
    // reset them.
    CData::resetCopyFlags();
    CData::setCopyFlag(CCoordinate::flagLocation, true);
    const std::vector<const CNode*> moved(nodes.begin(), nodes.end());
    // Must be collected before the first node moves, since the check after the loop compares
    // against the state before the turn.
    const std::vector<const CElement*> collapsedBefore = theModel.collapsedElementsAt(moved);
    CNode place;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        place.name(nodes[i]->name());
        place.set(turned[i][0], turned[i][1], turned[i][2]);
        // A text in reason counts as a refusal even when modify returns true, so nothing may be
        // left over from the node before.
        reason.clear();
        if (!controller.modify(nodes[i], place, &reason) || !reason.isEmpty())
            return refused();
    }
    // Nodes turn one at a time and may pass through each other's places (a half turn of a member
    // about its middle); only where they all stand in the end may no element be left without
    // length, as when a selected node lands on one of its member that stays put.
    reason = CController::collapsedElementReason(moved, collapsedBefore);
    if (!reason.isEmpty())
        return refused();

    for (CArea* area : areas) {
        CData::resetCopyFlags();
        for (int flag :
             {int(CArea::flagBoundary), int(CArea::flagCorridors), int(CArea::flagHoles), int(CArea::flagSpan)})
            CData::setCopyFlag(flag, true);
        // Inside this loop the name moved means the turned copy of the area and hides the list of
        // nodes above. The area's points go through the same matrix and centre as the nodes, which
        // keeps them together.
        const std::unique_ptr<CArea> moved = parts::carried(*area, [&](CCoordinate& p) {
            double q[3] = {p.x(), p.y(), z ? p.z() : 0.0};
            turn(r, centre, q);
            p.set(q[0], q[1], z ? q[2] : p.z());
        });
        if (!area->usesGlobalSpanDirection()) {
            // A span direction of the area's own turns with it; a global axis stays what it names.
            const CVector3D span = area->spanDirection();
            // A direction has no position, so it turns about the origin. Turned by a quarter about
            // Z with the centre (10,0,0), the span (1,0,0) would come out as (10,-9,0) instead of
            // (0,1,0).
            const double origin[3] = {0.0, 0.0, 0.0};
            double q[3] = {span.x, span.y, z ? span.z : 0.0};
            turn(r, origin, q);
            moved->spanDirection(q[0], q[1], z ? q[2] : span.z);
        }
        // The area has to be in its new place before its loads are handled, because they choose
        // their directions from it.
        if (!controller.modify(area, *moved, &reason))
            return refused();
        // The loads on the area take directions that suit its new place.
        for (CLoadCaseIterator it(lcService); it; ++it) {
            // Cases that are not a CServiceCase are passed over.
            auto* lc = dynamic_cast<CServiceCase*>(*it);
            if (!lc)
                continue;
            for (int i = 1; i <= lc->loads(lkArea); ++i) {
                auto* load = dynamic_cast<CAreaLoad*>(lc->load(lkArea, i));
                if (!load || load->area() != area)
                    continue;
                // The directions are chosen on a copy, and the load itself changes only through
                // the controller, so that refused can take it back.
                std::unique_ptr<CAreaLoad> copy(static_cast<CAreaLoad*>(load->clone()));
                copy->chooseGoodDirections();
                // Replaces the area's flags, so that only the direction is taken from the copy;
                // the next area sets its own flags again.
                CData::resetCopyFlags();
                CData::setCopyFlag(CAreaLoad::flagDirection, true);
                if (!controller.modify(lc, load, *copy, &reason))
                    return refused();
            }
        }
    }
    CData::resetCopyFlags();
    return true;
}

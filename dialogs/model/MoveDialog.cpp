/*
 * Shifts nodes and areas by a distance along each axis, with radio buttons choosing what moves.
 * OnInitDialog picks the radio button and loads the edits, OnMoveButton keeps the edits in step
 * with that choice, and OnOK reads them back into the static distances before move applies them.
 * move changes the nodes first and the areas second through the controller, and goes back to its
 * starting mark at the first refusal. The copy flags of CData are shared state: move sets them for
 * each kind of object and clears them on every way out.
 */
#include "dialogs/model/MoveDialog.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace parts = ModelToolParts;

const int TMoveDialog::smHelpContext[] = {0};
// Shared by all instances: a later dialog opens with the last distances unless exactly one node is
// selected, when OnInitDialog overwrites them.
double TMoveDialog::mX = 0.0;
double TMoveDialog::mY = 0.0;
double TMoveDialog::mZ = 0.0;

using ModelToolParts::hasZ;

TMoveDialog::TMoveDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "move")
{
    setWindowTitle(QStringLiteral("Move Model"));
    auto* top = new QVBoxLayout(this);
    auto* what = new QGroupBox(this);
    auto* whatLayout = new QVBoxLayout(what);
    whatLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Move &Entire Model"), what), IDC_ENTIRE));
    whatLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Move &Selected Items"), what), IDC_SELECTED));
    whatLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Move Origin to This Node"), what), IDC_ORIGIN));
    top->addWidget(what);
    auto* distances = new QGroupBox(QStringLiteral("Distances To Move:"), this);
    auto* grid = new QGridLayout(distances);
    const char* const labels[3] = {"&X:", "&Y:", "&Z:"};
    for (int i = 0; i < 3; ++i) {
        m_edits[i] = new CUnitsEditCtrl(1, distances);
        // The ids are computed, so IDC_X, IDC_Y and IDC_Z have to stay consecutive: i = 2 gives
        // 1006.
        SetDlgCtrlID(m_edits[i], IDC_X + i);
        auto* label = new QLabel(QString::fromLatin1(labels[i]), distances);
        label->setBuddy(m_edits[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_edits[i], i, 1);
    }
    top->addWidget(distances);
    parts::addButtons(*this, top);
    // Qt emits clicked for a user's click and not for setChecked, which is why OnInitDialog calls
    // OnMoveButton itself.
    for (int id : {int(IDC_ENTIRE), int(IDC_SELECTED), int(IDC_ORIGIN)})
        connect(dlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this] { OnMoveButton(); });
}

BOOL TMoveDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_somethingSelected = parts::somethingSelected();
    if (theModel.nodes(EScope::Selected).size() == 1) {
        const CNode* node = theModel.node(1, EScope::Selected);
        EnableDlgItem(IDC_ORIGIN, TRUE);
        CheckRadioButton(IDC_ENTIRE, IDC_ORIGIN, IDC_ORIGIN);
        // The move that brings the node to the origin is its negated position: a node at (10, 5,
        // 2) gives -10, -5, -2.
        mX = -node->x();
        mY = -node->y();
        mZ = -node->z();
    } else {
        EnableDlgItem(IDC_ORIGIN, FALSE);
        EnableDlgItem(IDC_SELECTED, m_somethingSelected);
        CheckRadioButton(IDC_ENTIRE, IDC_ORIGIN, m_somethingSelected ? IDC_SELECTED : IDC_ENTIRE);
    }
    const double values[3] = {mX, mY, mZ};
    for (int i = 0; i < 3; ++i) {
        m_edits[i]->SetupControl(IDC_X + i, m_edits[i]->parentWidget(), unLength, urAny);
        m_edits[i]->SetValue(values[i]);
    }
    if (!hasZ())
        m_edits[2]->SetValue(0.0);
    OnMoveButton();
    return TRUE;
}

void TMoveDialog::OnMoveButton()
{
    // With the origin choice the distances follow from the node and can't be typed. Going back to
    // another choice unlocks the edits with those numbers still in them.
    if (IsDlgButtonChecked(IDC_ORIGIN) == BST_CHECKED) {
        if (const CNode* node = theModel.node(1, EScope::Selected)) {
            mX = -node->x();
            mY = -node->y();
            mZ = hasZ() ? -node->z() : 0.0;
            m_edits[0]->SetValue(mX);
            m_edits[1]->SetValue(mY);
            m_edits[2]->SetValue(mZ);
        }
        for (CUnitsEditCtrl* edit : m_edits)
            edit->setEnabled(false);
        return;
    }
    m_edits[0]->setEnabled(true);
    m_edits[1]->setEnabled(true);
    m_edits[2]->setEnabled(hasZ());
}

void TMoveDialog::OnOK()
{
    for (int i = 0; i < (hasZ() ? 3 : 2); ++i)
        if (!m_edits[i]->HasValidData(nullptr, true))
            return;
    mX = m_edits[0]->GetValue();
    mY = m_edits[1]->GetValue();
    mZ = hasZ() ? m_edits[2]->GetValue() : 0.0;
    if (zero(mX, TOLERANCE) && zero(mY, TOLERANCE) && zero(mZ, TOLERANCE)) {
        AfxMessageBox(QStringLiteral("Please enter a nonzero move distance in at least one direction."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool selectedOnly = m_somethingSelected && IsDlgButtonChecked(IDC_SELECTED) == BST_CHECKED;
    QString reason;
    bool ok = false;
    {
        // The block ends the wait cursor before a message box can open.
        const CWaitCursor wait;
        ok = move(selectedOnly, reason);
    }
    if (!ok) {
        AfxMessageBox(reason.isEmpty() ? QStringLiteral("The model could not be moved.") : reason,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    parts::deselectAllNodes();
    CBVDialog::OnOK();
}

bool TMoveDialog::move(bool selectedOnly, QString& reason)
{
    CDialogController& controller = DialogController();
    CGroupChange step(QStringLiteral("Move Model"));
    // Taken before the first change, so that takeBackTo covers every node and area modified since.
    const CChangeMark mark = controller.changeMark();
    const auto refused = [&] {
        controller.takeBackTo(mark);
        CData::resetCopyFlags();
        return false;
    };
    if (!selectedOnly) {
        // The origin radio moves the node exactly onto the origin, whatever the edits rounded.
        if (IsDlgButtonChecked(IDC_ORIGIN) == BST_CHECKED)
            if (const CNode* node = theModel.node(1, EScope::Selected)) {
                // An edit that was only rounded is recognised by lying within 0.01 of the exact
                // value: for a node at x = 10.1234 an edit holding -10.12 is 0.0034 off, so mX
                // becomes -10.1234.
                if (equal(mX, -node->x(), 0.01) && equal(mY, -node->y(), 0.01)
                    && equal(mZ, hasZ() ? -node->z() : 0.0, 0.01)) {
                    mX = -node->x();
                    mY = -node->y();
                    mZ = hasZ() ? -node->z() : 0.0;
                }
            }
    }
    const std::vector<CArea*> areas = parts::areas(selectedOnly);

    CData::resetCopyFlags();
    // One node carries the change for all of them: under flagMoveBy its coordinates are distances
    // to add, not a new position.
    CNode by;
    by.set(mX, mY, mZ);
    CData::setCopyFlag(CCoordinate::flagMoveBy, true);
    const std::vector<CNode*> nodes = parts::nodesToMove(selectedOnly);
    const std::vector<const CNode*> moved(nodes.begin(), nodes.end());
    // Has to be collected before the loop moves anything, so that the check afterwards can tell
    // elements that were already collapsed from those this move collapses.
    const std::vector<const CElement*> collapsedBefore = theModel.collapsedElementsAt(moved);
    for (CNode* node : nodes)
        if (!controller.modify(node, by, &reason))
            return refused();
    // A selected node may land where a node of its member that stays put stands.
    reason = CController::collapsedElementReason(moved, collapsedBefore);
    if (!reason.isEmpty())
        return refused();

    // The areas need flags of their own; without this reset flagMoveBy would still be set while
    // they are modified.
    CData::resetCopyFlags();
    for (int flag : {int(CArea::flagBoundary), int(CArea::flagCorridors), int(CArea::flagHoles), int(CArea::flagSpan)})
        CData::setCopyFlag(flag, true);
    for (CArea* area : areas) {
        // The shifted copy lives for one pass of the loop. Inside the loop this name hides the
        // list of moved nodes.
        const std::unique_ptr<CArea> moved =
            parts::carried(*area, [this](CCoordinate& p) { p.set(p.x() + mX, p.y() + mY, p.z() + mZ); });
        if (!controller.modify(area, *moved, &reason))
            return refused();
    }
    CData::resetCopyFlags();
    return true;
}

/*
 * Edits one rigid diaphragm load on a property page and keeps the six magnitudes last used for the
 * next one. The constructor fills the remembered array from the load or cuts it down to the
 * diaphragm's plane, OnInitDialog copies it into the fields, and OnApply reads the fields back
 * into both the array and the load. The chosen diaphragm decides which components are open and
 * which nodes are offered, so a change of diaphragm refreshes both. For a group of loads the two
 * lists are locked and a blank field means no change.
 */
#include "dialogs/loads/RigidDiaphragmLoadPage.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Direction.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

const int TRigidDiaphragmLoadPage::smHelpContext[] = {0};

namespace {
// Indexed like the fields: 0 to 2 are forces along X, Y and Z, 3 to 5 the moments about them. The
// array outlives the page, so what one page writes here the next new load starts with.
double remembered[6] = {};
const char* const kLabels[6] = {"Fx:", "Fy:", "Fz:", "Mx:", "My:", "Mz:"};
} // namespace

void TRigidDiaphragmLoadPage::resetRemembered()
{
    std::fill(std::begin(remembered), std::end(remembered), 0.0);
}

// With the normal along Z (2), components 0 and 1 pass, 2 fails, and of the moments just 5 passes,
// since 5 - 3 is 2.
bool TRigidDiaphragmLoadPage::actsInPlane(int component, int normal)
{
    // In the plane: the forces along the two other axes and the moment about the normal.
    return component < 3 ? component != normal : component - 3 == normal;
}

TRigidDiaphragmLoadPage::TRigidDiaphragmLoadPage(CRigidDiaphragmLoad& load, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Load"), smHelpContext, "rigid diaphragm load"), m_load(load), m_mode(mode)
{
    // The load's own values replace the remembered ones, so that OnInitDialog can fill the fields
    // from the same array for a new and an edited load.
    if (mode == edEdit) {
        for (int c = 0; c < 6; ++c)
            remembered[c] = m_load.rdl_magnitude(IntToETDir(c));
    } else if (const CRigidDiaphragm* d = m_load.diaphragm()) {
        // A value kept from a diaphragm with another normal would land in a disabled field, which
        // OnApply still reads. With normal Z a remembered Fx stays and a remembered Fz becomes 0.
        for (int c = 0; c < 6; ++c)
            if (!actsInPlane(c, d->normalDirection()))
                remembered[c] = 0.0;
    }

    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    m_diaphragm = new QComboBox(this);
    head->addWidget(new QLabel(QStringLiteral("Rigid Diaphragm:"), this), 0, 0);
    head->addWidget(SetDlgCtrlID(m_diaphragm, IDC_DIAPHRAGM), 0, 1);
    head->setColumnStretch(1, 1);
    top->addLayout(head);
    auto* values = new QGridLayout;
    for (int c = 0; c < 6; ++c) {
        m_value[c] = new CUnitsEditCtrl(1, this);
        auto* label = new QLabel(QString::fromLatin1(kLabels[c]), this);
        label->setBuddy(m_value[c]);
        // Forces take the left pair of columns and moments the right: My (c = 4) gets row 1, label
        // in column 2, field in column 3. The control numbers are counted up from those of Fx, so
        // they must stay consecutive in the enum.
        values->addWidget(SetDlgCtrlID(label, IDC_LABEL_FX + c), c % 3, (c / 3) * 2);
        values->addWidget(SetDlgCtrlID(m_value[c], IDC_FX + c), c % 3, (c / 3) * 2 + 1);
    }
    top->addLayout(values);
    auto* nodeRow = new QGridLayout;
    m_node = new QComboBox(this);
    // The label's doubled colon is a plain misspelling; shown with one.
    nodeRow->addWidget(new QLabel(QStringLiteral("Locate Load at Node:"), this), 0, 0);
    nodeRow->addWidget(SetDlgCtrlID(m_node, IDC_NODE), 0, 1);
    nodeRow->setColumnStretch(1, 1);
    top->addLayout(nodeRow);
    auto* hintGroup = new QGroupBox(QStringLiteral("Hint:"), this);
    auto* hint =
        new QLabel(QStringLiteral("Enter the magnitude and location for the load.  The location must lie on the "
                                  "diaphragm."),
                   hintGroup);
    hint->setWordWrap(true);
    (new QVBoxLayout(hintGroup))->addWidget(SetDlgCtrlID(hint, IDC_HINT));
    top->addWidget(hintGroup);
    top->addStretch(1);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list in OnInitDialog does not run the handler.
    connect(m_diaphragm, qOverload<int>(&QComboBox::activated), this, [this] { OnDiaphragmChanged(); });
}

CRigidDiaphragm* TRigidDiaphragmLoadPage::chosenDiaphragm() const
{
    // The item data is the diaphragm's index in the model, counted from 1. With nothing selected
    // it converts to 0, which gives null.
    const int index = m_diaphragm->currentData().toInt();
    return index > 0 ? theModel.rigidDiaphragm(index, EScope::All) : nullptr;
}

void TRigidDiaphragmLoadPage::fillNodes(const CRigidDiaphragm* diaphragm)
{
    m_node->clear();
    const CNode* location = m_load.location();
    if (diaphragm) {
        const int count = theModel.nodes(EScope::All).size();
        for (int i = 1; i <= count; ++i) {
            const CNode* n = theModel.node(i, EScope::All);
            if (n && diaphragm->isNodeInPlane(*n)) {
                m_node->addItem(n->name(), QVariant::fromValue(n->id()));
                if (n == location)
                    m_node->setCurrentIndex(m_node->count() - 1);
            }
        }
    }
    // Qt selects the first item added to an empty combo box by itself. Unless the load's own node
    // is listed, that selection is cleared, so the load never lands on a node nobody chose.
    if (!location || m_node->findData(QVariant::fromValue(location->id())) < 0)
        m_node->setCurrentIndex(-1);
}

void TRigidDiaphragmLoadPage::enableComponents(const CRigidDiaphragm* diaphragm)
{
    // Without a diaphragm there is no normal to judge by, and all six components stay open.
    for (int c = 0; c < 6; ++c) {
        const bool on = !diaphragm || actsInPlane(c, diaphragm->normalDirection());
        EnableDlgItem(IDC_FX + c, on);
        EnableDlgItem(IDC_LABEL_FX + c, on);
    }
}

BOOL TRigidDiaphragmLoadPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    for (int c = 0; c < 6; ++c)
        m_value[c]->SetupControl(IDC_FX + c, m_value[c]->parentWidget(), c < 3 ? unForce : unMoment, urAny);
    const CRigidDiaphragm* diaphragm = m_load.diaphragm();
    fillNodes(diaphragm);
    // The remembered values are not put into the fields for a group, because OnApply writes every
    // field that is not blank.
    if (m_mode == edEditSelected) {
        for (int c = 0; c < 6; ++c)
            m_value[c]->SetGroup();
        EnableDlgItem(IDC_NODE, FALSE);
    } else {
        for (int c = 0; c < 6; ++c)
            m_value[c]->SetValue(remembered[c]);
        EnableDlgItem(IDC_NODE);
    }
    enableComponents(diaphragm);
    const int count = theModel.rigidDiaphragms(EScope::All).size();
    for (int i = 1; i <= count; ++i) {
        const CRigidDiaphragm* d = theModel.rigidDiaphragm(i, EScope::All);
        // A missing diaphragm still gets an entry, which keeps the list position equal to i - 1.
        m_diaphragm->addItem(d ? d->name() : QString(), i);
        if (d && d == diaphragm && m_mode != edEditSelected)
            m_diaphragm->setCurrentIndex(i - 1);
    }
    if (m_mode == edEditSelected)
        EnableDlgItem(IDC_DIAPHRAGM, FALSE);
    if (CPropertySheet* sheet = GetSheet())
        sheet->setWindowTitle(m_mode == edNew        ? QStringLiteral("Create New Rigid Diaphragm Load(s)")
                                  : m_mode == edEdit ? QStringLiteral("Edit Single Rigid Diaphragm Load")
                                                     : QStringLiteral("Edit Rigid Diaphragm Load Group"));
    return TRUE;
}

void TRigidDiaphragmLoadPage::OnDiaphragmChanged()
{
    const CRigidDiaphragm* diaphragm = chosenDiaphragm();
    fillNodes(diaphragm);
    // The components of the new plane: those outside it are off and carry nothing.
    enableComponents(diaphragm);
    // Going from normal Z to normal X clears Fx and Mz, keeps Fy, and opens Fz and Mx.
    for (int c = 0; c < 6; ++c)
        if (diaphragm && !actsInPlane(c, diaphragm->normalDirection()))
            m_value[c]->SetValue(0.0);
}

BOOL TRigidDiaphragmLoadPage::OnApply()
{
    bool ok = true;
    for (int c = 0; c < 6; ++c) {
        if (m_mode == edEditSelected && m_value[c]->text().trimmed().isEmpty())
            continue; // left as the selected loads have it
        // A bad field does not end the loop, so the template load may already hold some of the new
        // values when the page returns FALSE.
        if (!m_value[c]->HasValidData(nullptr, true)) {
            ok = false;
            continue;
        }
        CData::setCopyFlag(CLoad::flagMagnitude, true);
        remembered[c] = m_value[c]->GetValue();
        m_load.rdl_magnitude(remembered[c], IntToETDir(c));
    }
    // A load of nothing loads nothing.
    if (ok && m_mode != edEditSelected
        && std::all_of(std::begin(remembered), std::end(remembered), [](double v) { return v == 0.0; })) {
        AfxMessageBox(QStringLiteral("Please enter a non-zero load magnitude."), MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The selected loads keep their own nodes: the list cannot be changed for a group.
    if (m_mode != edEditSelected) {
        // Identifier 0 stands for no node chosen.
        const std::uint32_t nodeId = m_node->currentIndex() >= 0 ? m_node->currentData().value<std::uint32_t>() : 0;
        const CNode* node = nodeId ? modelLookup::node(nodeId) : nullptr;
        if (!node) {
            if (ok)
                AfxMessageBox(QStringLiteral("Please choose the node at which the load acts."), MB_ICONEXCLAMATION);
            ok = false;
        } else {
            CData::setCopyFlag(CRigidDiaphragmLoad::flagLocation, true);
            m_load.location(node);
        }
        if (CRigidDiaphragm* d = chosenDiaphragm())
            m_load.diaphragm(d);
    }
    return ok ? TRUE : FALSE;
}

/*
 * Lays out one row of boxes per bar set and a stirrup spacing row under them, starting from the
 * caller's parameters. The bar rows are handed their sets in the constructor, while the spacing is
 * filled in by OnInitDialog. The parameters are held by reference, so they must outlive the
 * dialog.
 */
#include "QMTData/gui/ConcBeamRebarDlg.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/gui/RebarBoxes.h"
#include "toolkit/core/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Listed by set index k, which also picks the control ids and the barSet slot; a label moved here
// alone would name another set's boxes.
const char* const kSetLabels[CConcreteBeamDetail::kSets] = {
    "Top &Left:", "&Top Center:", "Top &Right:", "&Bottom Center:", "Bottom &Ends:", "&Side (each side):",
};

} // namespace

TConcBeamRebarDlg::TConcBeamRebarDlg(CConcreteParameters& params, QWidget* parent)
    : CDialog(IDD, parent), m_params(params)
{
    setWindowTitle(QStringLiteral("Beam Reinforcement"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Set 3, "Bottom Center", gets the ids 1004 and 1014. Ten sets would fit before the count ids
    // ran into the size ids at 1011.
    for (int k = 0; k < CConcreteBeamDetail::kSets; ++k)
        AddBarSetRow(*this, grid, k, kSetLabels[k], IDC_COUNT + k, IDC_SIZE + k, params.beamRebar.barSet(k));
    auto* spacingLabel = new QLabel(QStringLiteral("Stirrup S&pacing:"), this);
    m_spacing = new CUnitsEditCtrl(1, this);
    spacingLabel->setBuddy(m_spacing);
    grid->addWidget(spacingLabel, CConcreteBeamDetail::kSets, 0);
    grid->addWidget(SetDlgCtrlID(m_spacing, IDC_STIRRUP_SPACING), CConcreteBeamDetail::kSets, 1, 1, 3);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

BOOL TConcBeamRebarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spacing->SetupControl(IDC_STIRRUP_SPACING, this, unSmallLength, urNonNegative);
    m_spacing->SetValue(m_params.stirrupSpacing);
    return TRUE;
}

void TConcBeamRebarDlg::OnOK()
{
    SRebarSet sets[CConcreteBeamDetail::kSets];
    for (int k = 0; k < CConcreteBeamDetail::kSets; ++k)
        if (!ReadBarSetRow(*this, IDC_COUNT + k, IDC_SIZE + k, sets[k]))
            return;
    if (!m_spacing->HasValidData(nullptr, true))
        return;
    // Reached only when all rows and the spacing were accepted, so a refusal at a late row leaves
    // no half-updated parameters.
    for (int k = 0; k < CConcreteBeamDetail::kSets; ++k)
        m_params.beamRebar.barSet(k, sets[k]);
    m_params.stirrupSpacing = m_spacing->GetValue();
    CDialog::OnOK();
}

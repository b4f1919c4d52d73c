/*
 * Edits the bar size and spacing of each layer in a slab's reinforcement. The layer number k ties
 * everything together: it selects the label, the grid row, the control ids and the entry in the
 * details. The constructor creates the controls and sets the sizes, OnInitDialog sets up the
 * spacing boxes and fills them, and OnOK checks them all before writing to the caller's details.
 * Those are held by reference and must outlive the dialog.
 */
#include "QMTData/gui/SlabDetailsDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/gui/RebarBoxes.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order must follow the layer numbers used by barSize and setBars. Each label has its own
// shortcut letter: x, y, B and a.
const char* const kTwoLayers[esbCount] = {"Top &x Bars:", "Top &y Bars:", "&Bottom x Bars:", "Bottom y B&ars:"};
// A single layer uses numbers 0 and 1, the same entries and ids as the top bars.
const char* const kOneLayer[2] = {"&x Bars:", "&y Bars:"};

} // namespace

CSlabDetailsDialog::CSlabDetailsDialog(QWidget* parent, bool unityChecksValid, bool twoLayers,
                                       CConcreteSlabDetails& details)
    : CDialog(IDD, parent), m_details(details), m_twoLayers(twoLayers)
{
    setWindowTitle(QStringLiteral("Wall/Slab Reinforcement"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Size"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Spacing"), this), 0, 2);
    // layers() depends on m_twoLayers, which is why that is set in the initializer list. Row 0
    // holds the headings, so layer k goes into row k + 1.
    for (int k = 0; k < layers(); ++k) {
        auto* label = new QLabel(QString::fromLatin1(twoLayers ? kTwoLayers[k] : kOneLayer[k]), this);
        QComboBox* size = NewBarSizeBox(*this, IDC_SIZE + k, details.barSize(k));
        label->setBuddy(size);
        m_spacing[k] = new CUnitsEditCtrl(1, this);
        grid->addWidget(label, k + 1, 0);
        grid->addWidget(size, k + 1, 1);
        grid->addWidget(SetDlgCtrlID(m_spacing[k], IDC_SPACING + k), k + 1, 2);
    }
    layout->addLayout(grid);
    auto* checks = new QLabel(QStringLiteral("The unity checks of the mesh are those of its present bars: new bars "
                                             "need a new unity check."),
                              this);
    checks->setWordWrap(true);
    layout->addWidget(SetDlgCtrlID(checks, IDC_CHECKS));
    checks->setVisible(unityChecksValid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

BOOL CSlabDetailsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int k = 0; k < layers(); ++k) {
        m_spacing[k]->SetupControl(IDC_SPACING + k, this, unSmallLength, urNonNegative);
        m_spacing[k]->SetValue(m_details.barSpacing(k));
    }
    return TRUE;
}

void CSlabDetailsDialog::OnOK()
{
    // All boxes are checked in a pass of their own before anything is stored. If layer 3 has a bad
    // spacing, layers 0 to 2 are not written either, and the details stay whole.
    for (int k = 0; k < layers(); ++k)
        if (!m_spacing[k]->HasValidData(nullptr, true))
            return;
    for (int k = 0; k < layers(); ++k) {
        const auto* size = dlgItem<QComboBox>(IDC_SIZE + k);
        // A list with no selection has index -1, which is stored as size 0; a missing list keeps
        // the size the layer already has.
        m_details.setBars(k, size ? std::max(0, size->currentIndex()) : m_details.barSize(k), m_spacing[k]->GetValue());
    }
    CDialog::OnOK();
}

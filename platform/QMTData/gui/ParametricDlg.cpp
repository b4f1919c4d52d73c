/*
 * Edits a section as a standard shape: a type list and up to four dimension boxes. The section
 * itself is the store: showType reads its dimensions whenever a type is chosen, and OnOK writes
 * the type and dimensions back only after the boxes have been read successfully.
 * CProperty::dimensionSlots maps box positions to the section's dimension slots for the chosen
 * type, and both directions use it. The section is held by reference and must outlive the dialog.
 */
#include "QMTData/gui/ParametricDlg.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Property.h"
#include "QMTData/gui/StandardShapeBoxes.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CParametricDlg::CParametricDlg(CProperty& section, QWidget* parent) : CDialog(IDD, parent), m_section(section)
{
    setWindowTitle(QStringLiteral("Parametric Shape"));
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel(QStringLiteral("&Shape:"), this);
    auto* type = new QComboBox(this);
    // Items are added in type order, so the list's current index is itself the standard type;
    // sorting or filtering the list would break showType and OnOK.
    for (int i = 0; i < estCount; ++i)
        type->addItem(QString::fromLatin1(standardNames[i]), i);
    typeLabel->setBuddy(type);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(SetDlgCtrlID(type, IDC_TYPE), 1);
    layout->addLayout(typeRow);
    // The activated signal comes only from a user's choice, not from setCurrentIndex, which is why
    // OnInitDialog calls showType itself.
    connect(type, &QComboBox::activated, this, [this] { showType(); });
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        m_box[i] = new CUnitsEditCtrl(1, this);
        l->setBuddy(m_box[i]);
        grid->addWidget(SetDlgCtrlID(l, labelId(i)), i, 0);
        grid->addWidget(SetDlgCtrlID(m_box[i], boxId(i)), i, 1);
    }
    SizeStandardBoxes(*grid, 0, m_box);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

BOOL CParametricDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        m_box[i]->SetupControl(boxId(i), m_box[i]->parentWidget(), unSmallLength, urPositive);
    // A section that is neither standard nor has cross-section data starts on type 0.
    const bool known = m_section.type() == eptStandard || m_section.hasCrossSectionData();
    auto* type = dlgItem<QComboBox>(IDC_TYPE);
    type->setCurrentIndex(known ? m_section.standardType() : 0);
    showType();
    return TRUE;
}

void CParametricDlg::showType()
{
    const int st = std::max(0, dlgItem<QComboBox>(IDC_TYPE)->currentIndex());
    int slot[4];
    const int n = CProperty::dimensionSlots(st, slot);
    double values[4] = {0, 0, 0, 0};
    // Box i shows dimension slot[i], not dimension i. With n = 2, values[0] and values[1] are
    // filled and the other two stay 0. The values come from the section, not from what was typed
    // for the previous type.
    for (int i = 0; i < n; ++i)
        values[i] = m_section.dimension(slot[i]);
    const int boxes[4] = {boxId(0), boxId(1), boxId(2), boxId(3)};
    const int labels[4] = {labelId(0), labelId(1), labelId(2), labelId(3)};
    ShowStandardBoxes(*this, st, n, boxes, labels, m_box, values);
}

void CParametricDlg::OnOK()
{
    const int st = std::max(0, dlgItem<QComboBox>(IDC_TYPE)->currentIndex());
    int slot[4];
    const int n = CProperty::dimensionSlots(st, slot);
    double values[4];
    // Leaving here keeps the dialog open with the section untouched, since nothing has been
    // written yet.
    if (!ReadStandardBoxes(st, m_box, values))
        return;
    m_section.standardType(st, true);
    for (int i = 0; i < n; ++i)
        m_section.dimension(values[i], slot[i], true);
    CDialog::OnOK();
}

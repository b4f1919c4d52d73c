/*
 * Fills in a caller's template load: its case, its kind and direction, and one magnitude. The
 * constructor first moves the template to a direction the structure allows and stores its
 * magnitude in the remembered slot that fits it; OnInitDialog then shows that slot and lists the
 * permitted choices. A new choice changes the template at once and swaps unit and value through
 * the slots, while the case and magnitude are written only in OnOK. The remembered array belongs
 * to the caller and is shared by reference, so values written to it outlive the dialog.
 */
#include "dialogs/loads/ConcentratedLoadDlg.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/ConcentratedLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/loads/ServiceCaseChoice.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The first six rows are loads and the last six settlements, each in the direction order X, Y, Z,
// RX, RY, RZ. OnInitDialog relies on this when it takes the direction as index modulo 6: row 10,
// "Rotation Y", gives 4, the same as row 4, "Moment Y". Keep both halves in step.
const CConcentratedLoadDlg::Choice CConcentratedLoadDlg::kChoices[12] = {
    {"Force X", edX, nlLoad},
    {"Force Y", edY, nlLoad},
    {"Force Z", edZ, nlLoad},
    {"Moment X", edRX, nlLoad},
    {"Moment Y", edRY, nlLoad},
    {"Moment Z", edRZ, nlLoad},
    {"Settlement X", edX, nlSettlement},
    {"Settlement Y", edY, nlSettlement},
    {"Settlement Z", edZ, nlSettlement},
    {"Rotation X", edRX, nlSettlement},
    {"Rotation Y", edRY, nlSettlement},
    {"Rotation Z", edRZ, nlSettlement},
};

namespace {
// The unit of each remembered slot: force, moment, settlement, rotation.
constexpr ETUnit kSlotUnit[4] = {unForce, unMoment, unSmallLength, unAngle};

// Settlements start at slot 2 and a rotational direction adds 1, so Moment X gives 0 + 1 = 1 and
// Rotation Z gives 2 + 1 = 3. The order must match kSlotUnit and the remembered array.
int slotOf(int kind, int direction)
{
    return (kind == nlSettlement ? 2 : 0) + (isTranslation(direction) ? 0 : 1);
}
} // namespace

CConcentratedLoadDlg::CConcentratedLoadDlg(UINT idd, QWidget* parent, CConcentratedLoad& load, Remembered& remembered,
                                           const int* helpContext, const char* keywords, const Texts& texts)
    : CBVDialog(idd, parent, helpContext, keywords), m_load(load), m_remembered(remembered)
{
    // A direction that is fixed in the structure would have no entry in the list, so the first
    // free translation replaces it. If no translation is free, the direction stays as it came.
    if (!theStructure.canNodesDisplace(m_load.direction())) {
        for (int d : {edX, edY, edZ})
            if (theStructure.canNodesDisplace(d)) {
                m_load.direction(d);
                break;
            }
    }
    // The slot is worked out after the direction is settled, and the template's own magnitude
    // takes precedence over what was remembered there.
    m_remembered[std::size_t(slot())] = m_load.magnitude(0);

    setWindowTitle(texts.caption);
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_case = new QComboBox(this);
    auto* caseLabel = new QLabel(QStringLiteral("Load &case:"), this);
    caseLabel->setBuddy(m_case);
    head->addWidget(caseLabel);
    head->addWidget(SetDlgCtrlID(m_case, IDC_CASE), 1);
    top->addLayout(head);

    auto* row = new QHBoxLayout;
    auto* directionGroup = new QGroupBox(QStringLiteral("Direction:"), this);
    SetDlgCtrlID(directionGroup, IDC_DIRECTION_GROUP);
    m_direction = new QComboBox(directionGroup);
    (new QVBoxLayout(directionGroup))->addWidget(SetDlgCtrlID(m_direction, IDC_DIRECTION));
    row->addWidget(directionGroup);
    auto* magnitudeGroup = new QGroupBox(QStringLiteral("Load Magnitude:"), this);
    SetDlgCtrlID(magnitudeGroup, IDC_MAGNITUDE_GROUP);
    m_magnitude = new CUnitsEditCtrl(1, magnitudeGroup);
    (new QVBoxLayout(magnitudeGroup))->addWidget(SetDlgCtrlID(m_magnitude, IDC_MAGNITUDE));
    row->addWidget(magnitudeGroup);
    top->addLayout(row);

    auto* selectionGroup = new QGroupBox(texts.selectionGroup, this);
    SetDlgCtrlID(selectionGroup, IDC_SELECTION_GROUP);
    (new QVBoxLayout(selectionGroup))->addWidget(SetDlgCtrlID(new QLabel(selectionGroup), IDC_SELECTION));
    top->addWidget(selectionGroup);

    auto* hintGroup = new QGroupBox(QStringLiteral("Hint:"), this);
    auto* hint = new QLabel(texts.hint, hintGroup);
    hint->setWordWrap(true);
    (new QVBoxLayout(hintGroup))->addWidget(SetDlgCtrlID(hint, IDC_HINT));
    top->addWidget(hintGroup);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    top->addWidget(buttons);
    setMinimumWidth(420);

    // The activated signal comes only from a user's choice, so selecting the current entry while
    // OnInitDialog fills the list does not run the handler.
    connect(m_direction, qOverload<int>(&QComboBox::activated), this, [this] { OnDirectionChanged(); });
}

int CConcentratedLoadDlg::slot() const
{
    return slotOf(m_load.type(), m_load.direction());
}

// Sets the unit before the value, so that the number is shown in the unit of its own slot.
void CConcentratedLoadDlg::showSlot()
{
    m_magnitude->ChangeUnit(kSlotUnit[slot()]);
    m_magnitude->SetValue(m_remembered[std::size_t(slot())]);
}

BOOL CConcentratedLoadDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    FillServiceCaseList(*m_case, m_load);

    // The length unit lasts only until showSlot puts in the unit of the current slot.
    m_magnitude->SetupControl(IDC_MAGNITUDE, m_magnitude->parentWidget(), unLength, urAny);
    showSlot();

    for (int i = 0; i < 12; ++i) {
        if (!theStructure.canNodesDisplace(IntToETDir(i % 6)))
            continue;
        // The table index travels as item data because skipped directions make the list position
        // differ from it.
        m_direction->addItem(QString::fromLatin1(kChoices[i].text), i);
        if (kChoices[i].direction == m_load.direction() && kChoices[i].kind == m_load.type())
            m_direction->setCurrentIndex(m_direction->count() - 1);
    }
    SetDlgItemText(IDC_SELECTION, selectionLine());
    return TRUE;
}

void CConcentratedLoadDlg::OnDirectionChanged()
{
    const int index = m_direction->currentData().toInt();
    if (index < 0 || index >= 12)
        return;
    // This must come before the template's kind and direction change, since slot() still has to
    // name the slot the typed value belongs to. Zero or invalid input leaves the remembered value
    // as it was.
    if (keepsTypedValue() && m_magnitude->HasValidData(nullptr, false) && !zero(m_magnitude->GetValue()))
        m_remembered[std::size_t(slot())] = m_magnitude->GetValue();
    m_load.type(kChoices[index].kind);
    const bool holdsText = !m_magnitude->text().isEmpty();
    const int newSlot = slotOf(kChoices[index].kind, kChoices[index].direction);
    if (holdsText) {
        m_magnitude->ChangeUnit(kSlotUnit[newSlot]);
        m_magnitude->SetValue(m_remembered[std::size_t(newSlot)]);
    }
    m_load.direction(kChoices[index].direction);
}

void CConcentratedLoadDlg::OnOK()
{
    // The message does not stop the OK. The case is also taken before the magnitude is checked, so
    // it stays in the template when the magnitude is refused.
    if (TakeChosenCase(*m_case, m_load))
        AfxMessageBox(OtherCaseMessage());
    if (!m_magnitude->HasValidData(nullptr, true))
        return;
    const double value = m_magnitude->GetValue();
    if (zero(value)) {
        AfxMessageBox(QStringLiteral("Please enter a non zero load magnitude."), MB_ICONSTOP);
        return;
    }
    // Reached only with a valid, non-zero value, so a refused entry changes neither the remembered
    // slot nor the template's magnitude.
    m_remembered[std::size_t(slot())] = value;
    m_load.magnitude(value, 0);
    CBVDialog::OnOK();
}

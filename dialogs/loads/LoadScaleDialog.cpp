/*
 * Asks for a multiplier M and an added term A, and stores them for the caller to read back.
 * Whether A is offered depends on the selected loads: unitKind classifies one load, sharedUnitKind
 * reduces the selection to a single unit or -1, and OnInitDialog sets up the A field from that
 * result. OnOK then validates only the fields that can be used.
 */
#include "dialogs/loads/LoadScaleDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/ConcentratedLoad.h"
#include "QMTData/DataKind.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ServiceCase.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/core/MessageBox.h"

const int CLoadScaleDialog::smHelpContext[] = {0};

CLoadScaleDialog::CLoadScaleDialog(QWidget* parent, CServiceCase& lc)
    : CBVDialog(IDD, parent, smHelpContext, "scale loads"), m_case(lc)
{
    setWindowTitle(QStringLiteral("Scale Loads"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_factorEdit = new CUnitsEditCtrl(1, this);
    m_addEdit = new CUnitsEditCtrl(1, this);
    auto* factorLabel = new QLabel(QStringLiteral("&Multiply loads by, M:"), this);
    factorLabel->setBuddy(m_factorEdit);
    auto* addLabel = new QLabel(QStringLiteral("and &add, A:"), this);
    addLabel->setBuddy(m_addEdit);
    grid->addWidget(factorLabel, 0, 0);
    grid->addWidget(SetDlgCtrlID(m_factorEdit, IDC_FACTOR), 0, 1);
    grid->addWidget(addLabel, 1, 0);
    grid->addWidget(SetDlgCtrlID(m_addEdit, IDC_ADD), 1, 1);
    top->addLayout(grid);
    top->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("New Magnitude = M * (Old Magnitude) + A"), this), IDC_FORMULA));
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

// Positive results are units, while 0 and -1 are reserved for the two special answers, so a unit
// with the value 0 could not be returned from here. Each cast relies on KindOf matching the load's
// real class.
int CLoadScaleDialog::unitKind(const CLoad& load)
{
    switch (KindOf(load)) {
    case dkNodalLoad:
    case dkAreaSideLoad: {
        const auto& c = static_cast<const CConcentratedLoad&>(load);
        const bool force = isTranslation(c.direction());
        // A settlement is an imposed movement, so it is measured as a length or an angle instead
        // of a force or a moment.
        if (c.type() == nlSettlement)
            return force ? unSmallLength : unAngle;
        return force ? unForce : unMoment;
    }
    case dkMemberLoad: {
        const auto& m = static_cast<const CMemberLoad&>(load);
        // Relies on the order of the direction values: those before edRX are treated as forces,
        // the rest as moments.
        const bool force = m.direction() < edRX;
        switch (m.type()) {
        case mlUniform:
        case mlLinear:
            return force ? unForcePerLength : unMomentPerLength;
        case mlTempChange:
            return unTemperatureChange;
        case mlTempGradient:
            return unTemperatureGradient;
        case mlWind:
            return m.useASCE7IceWind() ? 0 : unPressure;
        case mlIce:
            return unSmallLength;
        default:
            return force ? unForce : unMoment;
        }
    }
    case dkPlateLoad:
        switch (static_cast<const CPlanarLoad&>(load).type()) {
        case plHydrostatic:
            return unWeightDensity;
        case plTempChange:
            return unTemperatureChange;
        case plTempGradient:
            return unTemperatureGradient;
        default:
            return unPressure;
        }
    case dkAreaLoad:
        return static_cast<const CAreaLoad&>(load).loadType() == CAreaLoad::altWind ? 0 : unPressure;
    // One selected load of any other kind is enough to make sharedUnitKind give up, which leaves
    // only M available.
    default:
        return -1;
    }
}

// Two uniform force loads plus an ASCE 7 wind load share unForcePerLength, because the wind load
// yields 0 and is passed over. Adding a nodal force to that selection gives -1.
int CLoadScaleDialog::sharedUnitKind(const CServiceCase& lc)
{
    int shared = 0;
    for (int kind = 0; kind < kLoadKinds; ++kind) {
        // Moving loads are left out, so they neither supply a unit nor prevent a shared one.
        if (kind == lkMoving)
            continue;
        const int count = lc.loads(ETLoadKind(kind), true);
        for (int i = 1; i <= count; ++i) {
            const CLoad* load = lc.load(ETLoadKind(kind), i, true);
            const int unit = load ? unitKind(*load) : 0;
            if (unit == 0)
                continue;
            if (unit < 0 || (shared != 0 && unit != shared))
                return -1;
            shared = unit;
        }
    }
    // Still 0 here means no load supplied a unit; it becomes -1 so that callers have a single
    // value for "no A".
    return shared == 0 ? -1 : shared;
}

BOOL CLoadScaleDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_factorEdit->SetupControl(IDC_FACTOR, m_factorEdit->parentWidget(), unNumber, urAny);
    m_factorEdit->SetValue(m_factor);
    const int unit = sharedUnitKind(m_case);
    m_canAdd = unit > 0;
    if (m_canAdd) {
        // The field takes the shared unit before its value is set, so A is entered in the unit of
        // the magnitudes it is added to.
        m_addEdit->SetupControl(IDC_ADD, m_addEdit->parentWidget(), ETUnit(unit), urAny);
        m_addEdit->SetValue(m_addend);
    } else {
        m_addEdit->SetupControl(IDC_ADD, m_addEdit->parentWidget(), unNumber, urAny);
        // The disabled field is blank rather than 0, while m_addend keeps its initial 0.0 for the
        // caller.
        m_addEdit->clear();
    }
    EnableDlgItem(IDC_ADD, m_canAdd);
    return TRUE;
}

// Inputs are stored before the zero checks, so factor() and addend() are meaningful only once the
// dialog has been accepted.
void CLoadScaleDialog::OnOK()
{
    if (!m_factorEdit->HasValidData(nullptr, true))
        return;
    m_factor = m_factorEdit->GetValue();
    // Without A, a zero M would wipe out the magnitudes. With A it is allowed: M = 0 and A = 5 set
    // a magnitude of 12 to 0 * 12 + 5 = 5.
    if (m_factor == 0.0 && !m_canAdd) {
        AfxMessageBox(QStringLiteral("Please enter a nonzero factor."));
        return;
    }
    if (m_canAdd) {
        if (!m_addEdit->HasValidData(nullptr, true))
            return;
        m_addend = m_addEdit->GetValue();
        if (m_factor == 0.0 && m_addend == 0.0) {
            AfxMessageBox(QStringLiteral("Please enter a nonzero factor or add term."));
            return;
        }
    }
    CBVDialog::OnOK();
}

/*
 * Builds the options dialog, loads it, keeps its controls consistent and commits the result. The
 * constructor creates the widgets and gives the ones addressed later an id; OnInitDialog then
 * fills in the values, because ranges and enabled states depend on the current project, model and
 * structure. OnModalAnalysisCheck, OnResponseTypeCheck and OnUseMassCaseCheck form a chain, each
 * calling the next, so a change high up refreshes everything below it. OnOK gathers the response
 * settings in a local copy, then fills the public members and passes that copy to
 * DialogController.
 */
#include "dialogs/framework/AnalysisOptionsDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Holds only the closing 0, so no control of this dialog has a help entry.
const int CAnalysisOptionsDialog::smHelpContext[] = {0};

namespace {

// Decides whether OnOK checks and stores the two tolerances. Nonlinear elements in the model are
// enough by themselves; otherwise the static analysis type must be 1 or 2. A model without such
// elements and with type 0 gives false, the same case in which OnInitDialog disables the fields.
bool nonlinearTolerancesCount()
{
    const int type = int(theProject.designCriteria().staticAnalysisType());
    return theModel.hasNonlinearElements() || type == 1 || type == 2;
}

} // namespace

CAnalysisOptionsDialog::CAnalysisOptionsDialog(QWidget* parent, bool /*result*/, bool wantModeShapes,
                                               int modeShapeCount, double forceTolerance, double displacementTolerance,
                                               int steppingPoints, bool nonlinearModal)
    : CBVDialog(IDD, parent, smHelpContext, "analysis options"), m_wantModeShapes(wantModeShapes),
      m_modeShapeCount(modeShapeCount), m_forceTolerance(forceTolerance),
      m_displacementTolerance(displacementTolerance), m_steppingPoints(steppingPoints), m_nonlinearModal(nonlinearModal)
{
    setWindowTitle(QStringLiteral("Advanced Analysis Options"));
    auto* top = new QVBoxLayout(this);
    // The id matters as much as the widget: EnableDlgItem finds controls by id, so a field without
    // one could not be switched on and off with its label.
    auto edit = [this](QWidget* host, int id) {
        auto* e = new CUnitsEditCtrl(1, host);
        e->SetupControl(id, this, unNumber, urNonNegative);
        SetDlgCtrlID(e, id);
        return e;
    };
    // The buddy receives the focus when the label's & shortcut is pressed. It may be null for text
    // that only finishes a sentence, such as "direction." after the direction list.
    auto label = [this](QWidget* host, const char* text, int id, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), host);
        SetDlgCtrlID(l, id);
        l->setBuddy(buddy);
        return l;
    };

    // The doubled && shows as one ampersand; a single one would mark a shortcut key.
    auto* modal = new QGroupBox(QStringLiteral(" Dynamic Modal && Response Analysis "), this);
    auto* modalGrid = new QGridLayout(modal);
    m_modes = new QCheckBox(QStringLiteral("&Calculate dynamic mode shapes"), modal);
    SetDlgCtrlID(m_modes, IDC_MODES);
    modalGrid->addWidget(m_modes, 0, 0, 1, 4);
    m_count = edit(modal, IDC_MODE_COUNT);
    modalGrid->addWidget(label(modal, "&Number of mode shapes:", IDC_MODE_COUNT_LABEL, m_count), 1, 0);
    modalGrid->addWidget(m_count, 1, 1);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    auto* up = new QToolButton(modal);
    up->setArrowType(Qt::UpArrow);
    SetDlgCtrlID(up, IDC_SPIN_UP);
    auto* down = new QToolButton(modal);
    down->setArrowType(Qt::DownArrow);
    SetDlgCtrlID(down, IDC_SPIN_DOWN);
    spin->addWidget(up);
    spin->addWidget(down);
    modalGrid->addLayout(spin, 1, 2);
    m_mass = new QCheckBox(QStringLiteral("&Include mass from a load case or combination:"), modal);
    SetDlgCtrlID(m_mass, IDC_MASS);
    modalGrid->addWidget(m_mass, 2, 0, 1, 4);
    m_massCase = new QComboBox(modal);
    SetDlgCtrlID(m_massCase, IDC_MASS_CASE);
    modalGrid->addWidget(m_massCase, 3, 0, 1, 4);
    m_direction = new QComboBox(modal);
    SetDlgCtrlID(m_direction, IDC_DIRECTION);
    modalGrid->addWidget(label(modal, "&Use loads in global", IDC_DIRECTION_LABEL, m_direction), 4, 0);
    modalGrid->addWidget(m_direction, 4, 1);
    modalGrid->addWidget(label(modal, "direction.", IDC_DIRECTION_TAIL, nullptr), 4, 2);
    top->addWidget(modal);

    auto* response = new QGroupBox(QStringLiteral(" Dynamic Response Analysis "), this);
    auto* responseGrid = new QGridLayout(response);
    // Both radio buttons have the same parent, which makes them exclusive: checking one clears the
    // other.
    m_cqc = new QRadioButton(QStringLiteral("C&QC method"), response);
    SetDlgCtrlID(m_cqc, IDC_CQC);
    m_srss = new QRadioButton(QStringLiteral("&SRSS method"), response);
    SetDlgCtrlID(m_srss, IDC_SRSS);
    m_damping = edit(response, IDC_DAMPING);
    responseGrid->addWidget(m_cqc, 0, 0);
    responseGrid->addWidget(label(response, "% &Damping:", IDC_DAMPING_LABEL, m_damping), 0, 1);
    responseGrid->addWidget(m_damping, 0, 2);
    responseGrid->addWidget(m_srss, 1, 0);
    top->addWidget(response);

    auto* nonlinear = new QGroupBox(QStringLiteral("Nonlinear Analysis "), this);
    auto* nonlinearGrid = new QGridLayout(nonlinear);
    m_forceTol = edit(nonlinear, IDC_FORCE_TOLERANCE);
    m_displacementTol = edit(nonlinear, IDC_DISPLACEMENT_TOLERANCE);
    nonlinearGrid->addWidget(label(nonlinear, "&Force tolerance:", IDC_FORCE_TOLERANCE_LABEL, m_forceTol), 0, 0);
    nonlinearGrid->addWidget(m_forceTol, 0, 1);
    nonlinearGrid->addWidget(
        label(nonlinear, "Displacement &tolerance:", IDC_DISPLACEMENT_TOLERANCE_LABEL, m_displacementTol), 1, 0);
    nonlinearGrid->addWidget(m_displacementTol, 1, 1);
    top->addWidget(nonlinear);

    auto* moving = new QGroupBox(QStringLiteral("Moving Load Analysis "), this);
    auto* movingGrid = new QGridLayout(moving);
    m_stepping = edit(moving, IDC_STEPPING);
    movingGrid->addWidget(label(moving, "&Load stepping points per member:", IDC_STEPPING_LABEL, m_stepping), 0, 0);
    movingGrid->addWidget(m_stepping, 0, 1);
    top->addWidget(moving);

    top->addWidget(
        new QLabel(QStringLiteral("Note: Static analysis options are in the Project Manager, Design Criteria"), this));
    top->addWidget(addButtonBox(false));

    // The clicked signal comes from the user and not from setChecked, so OnInitDialog has to call
    // OnModalAnalysisCheck itself after setting the boxes.
    connect(m_modes, &QCheckBox::clicked, this, [this] { OnModalAnalysisCheck(); });
    connect(m_cqc, &QRadioButton::clicked, this, [this] { OnResponseTypeCheck(); });
    connect(m_srss, &QRadioButton::clicked, this, [this] { OnResponseTypeCheck(); });
    connect(m_mass, &QCheckBox::clicked, this, [this] { OnUseMassCaseCheck(); });
    connect(up, &QToolButton::clicked, this, [this] { OnVScroll(+1); });
    connect(down, &QToolButton::clicked, this, [this] { OnVScroll(-1); });
}

BOOL CAnalysisOptionsDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_forceTol->ChangeRange(0, 1);
    m_forceTol->SetValue(m_forceTolerance);
    m_displacementTol->ChangeRange(0, 1);
    m_displacementTol->SetValue(m_displacementTolerance);

    const bool nonlinear = theModel.hasNonlinearElements();
    if (nonlinear) {
        // Matters when mode shapes are not allowed: the box is cleared here and the code below
        // leaves it so. When they are allowed, the state is replaced further down by
        // m_wantModeShapes, or cleared if the model offers no mode shapes.
        m_modes->setChecked(m_nonlinearModal);
        if (!m_nonlinearModal) {
            for (int id : {IDC_MODES, IDC_MODE_COUNT, IDC_MODE_COUNT_LABEL, IDC_SPIN_UP, IDC_SPIN_DOWN, IDC_MASS,
                           IDC_MASS_CASE, IDC_DIRECTION, IDC_DIRECTION_LABEL, IDC_DIRECTION_TAIL, IDC_CQC, IDC_SRSS,
                           IDC_DAMPING, IDC_DAMPING_LABEL})
                EnableDlgItem(id, FALSE);
        }
    } else if (theProject.designCriteria().staticAnalysisType() == 0) {
        for (int id : {IDC_FORCE_TOLERANCE, IDC_FORCE_TOLERANCE_LABEL, IDC_DISPLACEMENT_TOLERANCE,
                       IDC_DISPLACEMENT_TOLERANCE_LABEL})
            EnableDlgItem(id, FALSE);
    }

    m_maxModeShapes = theModel.maximumModeShapes();
    // Brings the count into 1 to the maximum, and to 1 even when the maximum is 0. With a maximum
    // of 12, a count of 0 becomes 1 and 50 becomes 12.
    m_modeShapeCount = std::min(std::max(m_modeShapeCount, 1), std::max(m_maxModeShapes, 1));
    m_count->SetValue(m_modeShapeCount);

    m_massCase->clear();
    // Load cases are numbered from 1, and a number without a case is skipped. The list may
    // therefore end up empty, which m_haveStaticCases records for the mass controls.
    for (int i = 1; i <= theProject.staticLoadCases(false); ++i)
        if (CLoadCase* lc = theProject.staticLoadCase(i))
            m_massCase->addItem(lc->name(), lc->id());
    m_haveStaticCases = m_massCase->count() > 0;
    if (m_maxModeShapes > 0) {
        if (!nonlinear || m_nonlinearModal)
            m_modes->setChecked(m_wantModeShapes);
        (CResponseCase::smResponseMethod == rmCQC ? m_cqc : m_srss)->setChecked(true);
        // The list index is the stored direction: 0 for X, 1 for Y, 2 for Z. Z is offered only
        // when the structure uses its third coordinate, so the order of these items must not
        // change.
        m_direction->clear();
        m_direction->addItem(QStringLiteral("X"));
        m_direction->addItem(QStringLiteral("Y"));
        if (theStructure.usesCoordinate(2))
            m_direction->addItem(QStringLiteral("Z"));
        // A stored direction of 2 with only X and Y in the list becomes min(2, 1) = 1, so Y is
        // selected instead of nothing.
        m_direction->setCurrentIndex(std::min(CResponseCase::smMassCaseDirection, m_direction->count() - 1));
        // The mass case is remembered by name. If no case has that name, the first one is
        // selected; with an empty list the selection stays at -1, which OnOK tests for.
        const int named = m_massCase->findText(CResponseCase::smMassCase);
        m_massCase->setCurrentIndex(named >= 0 ? named : 0);
        m_mass->setChecked(!CResponseCase::smMassCase.isEmpty() && m_haveStaticCases);
        if (!m_haveStaticCases)
            m_mass->setEnabled(false);
        m_damping->ChangeRange(0, 100);
        // The factor is stored as a fraction and edited as a percentage: 0.05 shows as 5, and OnOK
        // divides by 100 again.
        m_damping->SetValue(CResponseCase::smDampingFactor * 100.0);
    } else {
        m_modes->setText(QStringLiteral("Modal analysis not available."));
        m_modes->setChecked(false);
        m_modes->setEnabled(false);
    }
    // Has to follow the settings above, because it derives the enabled states from the checked
    // states of the mode shape, mass and CQC controls. With the mode shape box cleared, it
    // disables everything that depends on it.
    OnModalAnalysisCheck();

    m_stepping->ChangeRange(1, 1000);
    m_stepping->SetValue(m_steppingPoints);
    // Without a moving load case the field is only disabled. It still holds m_steppingPoints, and
    // OnOK still checks it and reads it back.
    const bool moving = theProject.movingLoadCases(false) >= 1;
    EnableDlgItem(IDC_STEPPING, moving);
    EnableDlgItem(IDC_STEPPING_LABEL, moving);
    return TRUE;
}

void CAnalysisOptionsDialog::OnModalAnalysisCheck()
{
    const bool on = m_modes->isChecked();
    for (int id : {IDC_MODE_COUNT, IDC_MODE_COUNT_LABEL, IDC_SPIN_UP, IDC_SPIN_DOWN})
        EnableDlgItem(id, on);
    // Needs both conditions: with no static load case there is nothing to choose as a mass source,
    // even when mode shapes are wanted.
    m_mass->setEnabled(on && m_haveStaticCases);
    OnResponseTypeCheck();
}

// Enables the combination methods with the mode shape box, and the damping only while CQC is the
// chosen method. It ends by refreshing the mass controls, so callers need not do that themselves.
void CAnalysisOptionsDialog::OnResponseTypeCheck()
{
    const bool on = m_modes->isChecked();
    m_cqc->setEnabled(on);
    m_srss->setEnabled(on);
    const bool damping = on && m_cqc->isChecked();
    EnableDlgItem(IDC_DAMPING, damping);
    EnableDlgItem(IDC_DAMPING_LABEL, damping);
    OnUseMassCaseCheck();
}

// The last link of the chain. It tests the mode shape box as well as the mass box, because the
// mass box keeps its check mark while it is disabled.
void CAnalysisOptionsDialog::OnUseMassCaseCheck()
{
    const bool on = m_modes->isChecked() && m_mass->isChecked();
    for (int id : {IDC_MASS_CASE, IDC_DIRECTION, IDC_DIRECTION_LABEL, IDC_DIRECTION_TAIL})
        EnableDlgItem(id, on);
}

void CAnalysisOptionsDialog::OnVScroll(int step)
{
    if (!m_count->HasValidData())
        return;
    // Steps from the value in the field, not from m_modeShapeCount, so typed numbers count. At a
    // maximum of 12, a step up from 12 gives 13, which beeps and leaves the field alone.
    const int next = int(std::lround(m_count->GetValue())) + step;
    if (next < 1 || next > m_maxModeShapes) {
        QApplication::beep();
        return;
    }
    m_count->SetValue(next);
}

void CAnalysisOptionsDialog::OnOK()
{
    // Every entry is checked before anything is written.
    const bool want = m_modes->isChecked();
    // Keeps the earlier count when mode shapes are not wanted; the field is then neither checked
    // nor read.
    int count = m_modeShapeCount;
    if (want) {
        if (!m_count->HasValidData(nullptr, true))
            return;
        // Rounds to the nearest whole number before the limits are tested: 7.6 counts as 8, while
        // 0.4 becomes 0 and is refused. Each refusal returns before CBVDialog::OnOK, so the dialog
        // stays open.
        count = int(std::lround(m_count->GetValue()));
        if (count < 1) {
            AfxMessageBox(QStringLiteral("Please enter a positive number of mode shapes"), MB_ICONEXCLAMATION);
            return;
        }
        if (count > m_maxModeShapes) {
            AfxMessageBox(QStringLiteral("The maximum number of mode shapes is %1, please enter a smaller value.")
                              .arg(m_maxModeShapes),
                          MB_ICONEXCLAMATION);
            return;
        }
    }
    // Starts from the current settings, so whatever is not changed below is handed back as it was.
    // Choosing SRSS, for example, keeps the stored damping.
    CResponseCase::Settings settings = CResponseCase::settings();
    if (want) {
        if (m_srss->isChecked()) {
            settings.method = rmSRSS;
        } else if (m_cqc->isChecked()) {
            if (!m_damping->HasValidData(nullptr, true))
                return;
            settings.method = rmCQC;
            settings.damping = m_damping->GetValue() / 100.0;
        }
    }
    // There are three outcomes: a checked box with a selection stores the case name and direction,
    // a checked box without one leaves the stored pair alone, and a cleared box empties the name.
    // OnInitDialog reads the empty name as an unchecked box.
    if (m_mass->isChecked() && m_massCase->currentIndex() >= 0) {
        // Keeps the stored index within the axes of the structure: no selection (-1) becomes 0,
        // and 2 becomes 1 where the third coordinate is not used.
        int direction = std::max(m_direction->currentIndex(), 0);
        if (!theStructure.usesCoordinate(2) && direction >= 2)
            direction = 1;
        settings.massCaseDirection = direction;
        settings.massCase = m_massCase->currentText();
    } else if (!m_mass->isChecked()) {
        settings.massCase.clear();
    }
    const bool tolerances = nonlinearTolerancesCount();
    if (tolerances && (!m_forceTol->HasValidData(nullptr, true) || !m_displacementTol->HasValidData(nullptr, true)))
        return;
    if (!m_stepping->HasValidData(nullptr, true))
        return;

    // Nothing below can refuse the input, so the members and the response settings change
    // together.
    m_wantModeShapes = want;
    if (want)
        m_modeShapeCount = count;
    if (tolerances) {
        m_forceTolerance = m_forceTol->GetValue();
        m_displacementTolerance = m_displacementTol->GetValue();
    }
    m_steppingPoints = m_stepping->GetValue();
    // The lambda holds its own copy of the settings, so it does not depend on the locals of this
    // function.
    DialogController().modifyProjectSettings([settings] { CResponseCase::applySettings(settings); },
                                             QStringLiteral("Analysis Options"));
    CBVDialog::OnOK();
}

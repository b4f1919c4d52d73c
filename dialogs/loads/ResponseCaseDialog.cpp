/*
 * Edits one response case together with the project-wide settings for dynamic analysis. The
 * constructor builds the controls and takes the starting values, OnInitDialog fills them, and
 * methodStep and massStep enable or disable the dependent ones. OnOK checks the input, then writes
 * factors and spectrum to the case and passes mode count, method, damping and mass source to the
 * project in one step. File-scope values carry the last factors, include state and spectrum from
 * one dialog to the next.
 */
#include "dialogs/loads/ResponseCaseDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/SpectrumProblem.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/framework/DialogController.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace CaseDialogParts;

namespace {

// Shared by all instances for the rest of the run. An edit overwrites them with the values of its
// case, so OnInitDialog has a single source in every mode. The spectrum is kept as a row of the
// list, not as a name.
bool keptInclude = true;
double keptFactor[3] = {1.0, 0.0, 0.0};
int keptSpectrum = 0;

// Position 0, 1, 2 means X, Y, Z here and in every loop over the factors. The same index picks the
// case's factor, the copy flag and the displacement bit, so the order must not change.
const int kFactorIds[3] = {CResponseCaseDialog::IDC_X, CResponseCaseDialog::IDC_Y, CResponseCaseDialog::IDC_Z};
const int kFactorLabels[3] = {CResponseCaseDialog::IDC_X_LABEL, CResponseCaseDialog::IDC_Y_LABEL,
                              CResponseCaseDialog::IDC_Z_LABEL};

// Decides whether Z is offered as a mass direction. OnInitDialog and OnOK both ask it, so the list
// and the stored index agree.
bool usesZ()
{
    return theStructure.type == esSpaceFrame || theStructure.type == esSpaceTruss;
}

} // namespace

// Pairs of control id and help number, closed by a pair of zeros. The three factors share one help
// number.
const int CResponseCaseDialog::smHelpContext[] = {IDC_NAME,
                                                  22650,
                                                  IDC_INCLUDE,
                                                  22651,
                                                  IDC_SPECTRUM,
                                                  22652,
                                                  IDC_X,
                                                  22653,
                                                  IDC_Y,
                                                  22653,
                                                  IDC_Z,
                                                  22653,
                                                  IDC_MODES,
                                                  22654,
                                                  IDC_MASS,
                                                  22655,
                                                  IDC_MASS_CASE,
                                                  22656,
                                                  IDC_MASS_DIRECTION,
                                                  22657,
                                                  IDC_CQC,
                                                  22658,
                                                  IDC_SRSS,
                                                  22659,
                                                  IDC_DAMPING,
                                                  22660,
                                                  0,
                                                  0};

// Must repeat the initial values given where these variables are defined.
void CResponseCaseDialog::resetRemembered()
{
    keptInclude = true;
    keptFactor[0] = 1.0;
    keptFactor[1] = keptFactor[2] = 0.0;
    keptSpectrum = 0;
}

// Takes the smallest of the model's maximum, the node count times the directions per node, and 20.
// A plane frame with 6 nodes gives 12 if the model allows that many; with 15 nodes the product is
// 30 and the limit of 20 applies.
int CResponseCaseDialog::defaultModeShapes()
{
    const int perNode = (theStructure.type == esPlaneTruss || theStructure.type == esPlaneFrame) ? 2 : 3;
    return std::min(theModel.maximumModeShapes(), std::min(theModel.nodes(EScope::All).size() * perNode, 20));
}

CResponseCaseDialog::CResponseCaseDialog(QWidget* parent, CResponseCase& scratch, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "response case"), m_case(scratch), m_mode(mode)
{
    setWindowTitle(QStringLiteral("Dynamic Response Case"));
    m_name = scratch.name();
    // The spectrum can't be taken over here, because its row is known only once OnInitDialog has
    // read the names.
    if (mode == edEdit) {
        keptInclude = !scratch.ignoreFlag();
        for (int i = 0; i < 3; ++i)
            keptFactor[i] = scratch.factor(i);
    }
    // The project's count, or the count offered for a project without mode shapes yet; either is
    // written to the project on OK only.
    m_modeShapes = theProject.wantAutoModeShapes() ? theProject.autoModeShapeCount() : defaultModeShapes();

    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), SetDlgCtrlID(new QLineEdit(this), IDC_NAME));
    form->addRow(SetDlgCtrlID(new QCheckBox(QStringLiteral("Include in &analysis"), this), IDC_INCLUDE));
    form->addRow(QStringLiteral("&Design spectra:"), SetDlgCtrlID(new QComboBox(this), IDC_SPECTRUM));
    top->addLayout(form);
    auto* factors = new QGroupBox(QStringLiteral("Direction && Scale Factors:"), this);
    auto* factorRow = new QHBoxLayout(factors);
    const char* labels[3] = {"&X:", "&Y:", "&Z:"};
    for (int i = 0; i < 3; ++i) {
        m_factor[i] = new CUnitsEditCtrl(1, factors);
        auto* label = new QLabel(QString::fromLatin1(labels[i]), factors);
        // A QFormLayout makes its own labels the buddies of their fields; labels placed in other
        // layouts need this call for their Alt key to reach the edit.
        label->setBuddy(m_factor[i]);
        factorRow->addWidget(SetDlgCtrlID(label, kFactorLabels[i]));
        factorRow->addWidget(SetDlgCtrlID(m_factor[i], kFactorIds[i]));
    }
    top->addWidget(factors);

    auto* project = new QGroupBox(QStringLiteral("Project-wide Settings for Dynamic Analysis"), this);
    auto* grid = new QGridLayout(project);
    m_modes = new CUnitsEditCtrl(1, project);
    auto* modesLabel = new QLabel(QStringLiteral("&Number of mode shapes:"), project);
    modesLabel->setBuddy(m_modes);
    grid->addWidget(modesLabel, 0, 0);
    grid->addWidget(SetDlgCtrlID(m_modes, IDC_MODES), 0, 1);
    grid->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("&Include mass from a load case or combination:"), project),
                     IDC_MASS),
        1, 0, 1, 3);
    grid->addWidget(SetDlgCtrlID(new QComboBox(project), IDC_MASS_CASE), 2, 0, 1, 3);
    auto* massDirection = new QComboBox(project);
    auto* massDirectionLabel = new QLabel(QStringLiteral("&Use loads in global"), project);
    massDirectionLabel->setBuddy(massDirection);
    grid->addWidget(SetDlgCtrlID(massDirectionLabel, IDC_MASS_LABEL1), 3, 0);
    grid->addWidget(SetDlgCtrlID(massDirection, IDC_MASS_DIRECTION), 3, 1);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("direction."), project), IDC_MASS_LABEL2), 3, 2);
    auto* method = new QGroupBox(QStringLiteral(" Dynamic Response Method"), project);
    auto* methodLayout = new QGridLayout(method);
    methodLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("C&QC method"), method), IDC_CQC), 0, 0);
    methodLayout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&SRSS method"), method), IDC_SRSS), 1, 0);
    m_damping = new CUnitsEditCtrl(1, method);
    auto* dampingLabel = new QLabel(QStringLiteral("% &Damping:"), method);
    dampingLabel->setBuddy(m_damping);
    methodLayout->addWidget(SetDlgCtrlID(dampingLabel, IDC_DAMPING_LABEL), 0, 1);
    methodLayout->addWidget(SetDlgCtrlID(m_damping, IDC_DAMPING), 0, 2);
    grid->addWidget(method, 4, 0, 1, 3);
    top->addWidget(project);
    addOkCancel(*this, top);

    // Qt emits clicked for user actions, not for setChecked, so OnInitDialog has to call
    // methodStep itself after filling the controls.
    connect(dlgItem<QRadioButton>(IDC_CQC), &QRadioButton::clicked, this, [this] { methodStep(); });
    connect(dlgItem<QRadioButton>(IDC_SRSS), &QRadioButton::clicked, this, [this] { methodStep(); });
    connect(dlgItem<QCheckBox>(IDC_MASS), &QCheckBox::clicked, this, [this] { massStep(); });
    // A spectrum picked by the user is remembered at once, without waiting for OK.
    connect(dlgItem<QComboBox>(IDC_SPECTRUM), qOverload<int>(&QComboBox::activated), this, [](int index) {
        if (index >= 0)
            keptSpectrum = index;
    });
}

BOOL CResponseCaseDialog::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_name);
    CheckDlgButton(IDC_INCLUDE, keptInclude);
    for (int i = 0; i < 3; ++i) {
        m_factor[i]->SetupControl(kFactorIds[i], m_factor[i]->parentWidget(), unNumber, urAny);
        m_factor[i]->SetValue(keptFactor[i]);
    }

    const QString path = ini.file().spectrumFile;
    const QStringList names = CDesignSpectra::spectrumNames(path);
    auto* spectra = dlgItem<QComboBox>(IDC_SPECTRUM);
    spectra->addItems(names);
    // Stays -1 if no name matches; otherwise the first match, ignoring case, ends the loop.
    int found = -1;
    for (int i = 0; i < names.size() && found < 0; ++i)
        if (names[i].compare(m_case.designSpectrum().name(), Qt::CaseInsensitive) == 0)
            found = i;
    if (names.isEmpty())
        MessageBox(nullptr,
                   QStringLiteral("The response spectra definition file could not be found.  You may wish to replace "
                                  "the file with a backup."),
                   QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    if (m_mode == edEdit && found >= 0)
        keptSpectrum = found;
    // The remembered row may lie beyond a list that is now shorter: row 7 with 5 names selects row
    // 4.
    if (!names.isEmpty())
        spectra->setCurrentIndex(std::clamp(keptSpectrum, 0, int(names.size()) - 1));

    for (int i = 0; i < 3; ++i) {
        // The shift gives bits 1, 2 and 4 for X, Y and Z. A direction in which no node can move
        // has its factor disabled, and OnOK then ignores what the edit shows.
        const bool can = theStructure.canNodesDisplace(1 << i);
        EnableDlgItem(kFactorIds[i], can);
        EnableDlgItem(kFactorLabels[i], can);
    }
    m_modes->SetupControl(IDC_MODES, m_modes->parentWidget(), unNumber, urPositive);
    m_modes->SetValue(m_modeShapes);
    // Any method other than CQC shows as SRSS, so exactly one of the two buttons starts checked.
    CheckDlgButton(IDC_CQC, CResponseCase::smResponseMethod == rmCQC);
    CheckDlgButton(IDC_SRSS, CResponseCase::smResponseMethod != rmCQC);

    auto* direction = dlgItem<QComboBox>(IDC_MASS_DIRECTION);
    direction->addItems({QStringLiteral("X"), QStringLiteral("Y")});
    if (usesZ())
        direction->addItem(QStringLiteral("Z"));
    // The row number is the stored direction. A stored 2 (Z) in a structure without Z is shown as
    // row 1, Y.
    direction->setCurrentIndex(std::clamp(CResponseCase::smMassCaseDirection, 0, direction->count() - 1));

    auto* massCase = dlgItem<QComboBox>(IDC_MASS_CASE);
    int chosen = 0;
    // Load cases count from 1 and rows from 0, hence the i - 1. The id travels as item data so
    // OnOK can find the case, while the settings hold its name; a name not found leaves the first
    // row chosen.
    for (int i = 1; i <= theProject.staticLoadCases(); ++i) {
        const CLoadCase* lc = theProject.staticLoadCase(i);
        massCase->addItem(lc->name(), QVariant::fromValue(uint(lc->id())));
        if (lc->name() == CResponseCase::smMassCase)
            chosen = i - 1;
    }
    massCase->setCurrentIndex(massCase->count() ? chosen : -1);
    const bool anyStatic = theProject.staticLoadCases() > 0;
    // Without a static load case there is nothing to choose, so the box is cleared and disabled,
    // and massStep disables the controls below it.
    CheckDlgButton(IDC_MASS, !CResponseCase::smMassCase.isEmpty() && anyStatic);
    EnableDlgItem(IDC_MASS, anyStatic);

    m_damping->SetupControl(IDC_DAMPING, m_damping->parentWidget(), unNumber, urNonNegative);
    // Damping is stored as a fraction and shown in percent: 0.05 appears as 5, and OnOK divides by
    // 100 again.
    m_damping->ChangeRange(0.0, 100.0);
    m_damping->SetValue(CResponseCase::smDampingFactor * 100.0);
    // Comes last because it reads the radio buttons and, through massStep, the mass box.
    methodStep();
    return TRUE;
}

// Damping can be entered only for CQC, the one method for which OnOK stores it. Ending in massStep
// lets a single call settle every dependent control.
void CResponseCaseDialog::methodStep()
{
    EnableDlgItem(IDC_CQC, true);
    EnableDlgItem(IDC_SRSS, true);
    const bool cqc = IsDlgButtonChecked(IDC_CQC) == BST_CHECKED;
    EnableDlgItem(IDC_DAMPING, cqc);
    EnableDlgItem(IDC_DAMPING_LABEL, cqc);
    massStep();
}

void CResponseCaseDialog::massStep()
{
    const bool mass = IsDlgButtonChecked(IDC_MASS) == BST_CHECKED;
    for (int id : {int(IDC_MASS_CASE), int(IDC_MASS_DIRECTION), int(IDC_MASS_LABEL1), int(IDC_MASS_LABEL2)})
        EnableDlgItem(id, mass);
}

void CResponseCaseDialog::OnOK()
{
    // The flags are static and would otherwise still carry marks from an earlier use, so this
    // precedes every setCopyFlag below.
    CData::resetCopyFlags();
    applyName(*this, m_name, m_case);
    const bool include = applyInclude(*this, m_case);
    // Disabled factors are skipped, since the user could not correct them. Each early return comes
    // before CBVDialog::OnOK, so the dialog is not accepted.
    for (auto* edit : m_factor)
        if (edit->isEnabled() && !edit->HasValidData(nullptr, true))
            return;
    double factor[3];
    // For a disabled direction the case's own factor is used, not the remembered one shown in the
    // edit.
    for (int i = 0; i < 3; ++i)
        factor[i] = m_factor[i]->isEnabled() ? m_factor[i]->GetValue() : m_case.factor(i);
    auto* spectra = dlgItem<QComboBox>(IDC_SPECTRUM);
    // Reading into a copy leaves the case's spectrum intact if the file can't be read. With no row
    // selected the file isn't read at all.
    CDesignSpectra spectrum = m_case.designSpectrum();
    if (spectra->currentIndex() >= 0) {
        const QString path = ini.file().spectrumFile;
        const ETFileError error = spectrum.read_from_file(path, spectra->currentIndex());
        if (error != feNone) {
            QString text = QStringLiteral("Unable to read '%1', error is '%2'")
                               .arg(path, QString::fromLatin1(FileErrorName[error]).trimmed());
            if (const QString why = SpectrumFileProblem(path, spectra->currentIndex()); !why.isEmpty())
                text += QStringLiteral("\n\n") + why;
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
            return;
        }
    }
    if (!m_modes->HasValidData(nullptr, true))
        return;
    // The conversion drops the fraction, so 12.9 becomes 12, and 0.4 becomes 0 and is raised to 1.
    const int modes = std::max(1, int(m_modes->GetValue()));
    const bool cqc = IsDlgButtonChecked(IDC_CQC) == BST_CHECKED;
    if (cqc && !m_damping->HasValidData(nullptr, true))
        return;

    // Everything was read: the case, then the project-wide settings.
    for (int i = 0; i < 3; ++i) {
        // Relies on the three factor flags having consecutive values in X, Y, Z order.
        CData::setCopyFlag(CResponseCase::flagFactorX + i);
        keptFactor[i] = factor[i];
        if (theStructure.canNodesDisplace(1 << i))
            m_case.factor(i, factor[i]);
    }
    CData::setCopyFlag(CResponseCase::flagSpectrum);
    // Spectrum and row are written together; with an empty list the case keeps both as they were.
    if (spectra->currentIndex() >= 0) {
        m_case.designSpectrum() = spectrum;
        m_case.setSpectrumIndex(spectra->currentIndex());
        keptSpectrum = spectra->currentIndex();
    }
    keptInclude = include;

    m_modeShapes = modes;
    // Starting from the current settings preserves what the branches below don't set: choosing
    // SRSS keeps the stored damping for a later return to CQC.
    CResponseCase::Settings after = CResponseCase::settings();
    if (cqc) {
        after.method = rmCQC;
        after.damping = m_damping->GetValue() / 100.0;
    } else {
        after.method = rmSRSS;
    }
    if (IsDlgButtonChecked(IDC_MASS) == BST_CHECKED) {
        int direction = dlgItem<QComboBox>(IDC_MASS_DIRECTION)->currentIndex();
        if (direction >= 2 && !usesZ())
            direction = 1;
        // Turns the -1 of a list without a selection into X.
        after.massCaseDirection = std::max(direction, 0);
        auto* massCase = dlgItem<QComboBox>(IDC_MASS_CASE);
        // If the id matches no load case, the name already in the settings stays.
        if (const CLoadCase* lc = theProject.loadCaseById(massCase->currentData().toUInt()))
            after.massCase = lc->name();
    } else {
        // An empty name means that no mass is taken from loads; OnInitDialog tests for it when
        // setting the box.
        after.massCase.clear();
    }
    // Mode count and settings change inside one call, under one label. Passing true with the count
    // makes the next dialog start from the project's number instead of defaultModeShapes.
    DialogController().modifyProjectSettings(
        [&] {
            theProject.setAutoModeShapes(true, modes);
            CResponseCase::applySettings(after);
        },
        QStringLiteral("Dynamic Analysis Settings"));
    CBVDialog::OnOK();
}

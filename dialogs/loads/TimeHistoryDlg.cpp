/*
 * Fills the dialog from a scratch service case and writes it back as a time-history case.
 * OnInitDialog loads six number edits, the step count and a working copy of the forcing function;
 * the file dialog works with that copy. sourceStep switches the controls between the harmonic and
 * the file source. OnOK checks every entry it will use before it writes the first value, so a
 * refusal leaves the case as it was, and then sets the copy flags.
 */
#include "dialogs/loads/TimeHistoryDlg.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/loads/ForceFuncFileDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CaseDialogParts;

namespace {

bool keptInclude = false;

// This order is shared by kRanges, by m_edit and by the values in OnInitDialog, and a change must
// be made in all of them. Index 3, for example, is the damping everywhere, with a range from 0 to
// 10000.
const int kEditIds[6] = {CTimeHistoryDlg::IDC_INCREMENT, CTimeHistoryDlg::IDC_GAMMA, CTimeHistoryDlg::IDC_BETA,
                         CTimeHistoryDlg::IDC_DAMPING,   CTimeHistoryDlg::IDC_AO,    CTimeHistoryDlg::IDC_W};
// The range of each value, and what it is called in a refusal.
const struct
{
    double min, max;
} kRanges[6] = {{1e-07, 1e+06}, {0.001, 1.0}, {0.001, 1.0}, {0.0, 10000.0}, {1e-07, 1e+06}, {0.0001, 10000.0}};

} // namespace

// Gamma and beta share one help number; the two zeros end the table.
const int CTimeHistoryDlg::smHelpContext[] = {IDC_NAME,      22680, IDC_INCLUDE, 22681, IDC_STEPS, 22682,
                                              IDC_INCREMENT, 22683, IDC_GAMMA,   22684, IDC_BETA,  22684,
                                              IDC_DAMPING,   22685, IDC_SOURCE,  22686, 0,         0};

// Serves as a marker as well as a prompt: OnOK compares the file field with this text to find out
// that no file was chosen. Both uses must take it from here.
const QString& CTimeHistoryDlg::noFileText()
{
    static const QString text = QStringLiteral("<< Click button to choose file >>");
    return text;
}

void CTimeHistoryDlg::resetRemembered()
{
    keptInclude = false;
}

CTimeHistoryDlg::CTimeHistoryDlg(QWidget* parent, CServiceCase& scratch, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "time history"), m_case(scratch), m_mode(mode)
{
    setWindowTitle(QStringLiteral("Dynamic Time History Case"));
    auto* top = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    auto* name = new QLineEdit(this);
    nameLabel->setBuddy(name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(SetDlgCtrlID(name, IDC_NAME), 1);
    nameRow->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Include in &analysis"), this), IDC_INCLUDE));
    top->addLayout(nameRow);

    auto* columns = new QHBoxLayout;
    auto* timeForm = new QFormLayout;
    timeForm->addRow(QStringLiteral("&Number of time steps:"), SetDlgCtrlID(new QLineEdit(this), IDC_STEPS));
    const char* labels[4] = {"&Time increment:", "&Gamma:", "&Beta:", "&Damping, delta:"};
    // Makes the first four edits; the last two, Ao and w, are made below as children of the
    // forcing group.
    for (int i = 0; i < 4; ++i) {
        m_edit[i] = new CUnitsEditCtrl(1, this);
        if (i == 0) {
            auto* row = new QHBoxLayout;
            row->addWidget(SetDlgCtrlID(m_edit[i], kEditIds[i]), 1);
            row->addWidget(new QLabel(QStringLiteral("seconds"), this));
            // A row of a layout gets no buddy of its own: without one the label shows its '&'.
            auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
            label->setBuddy(m_edit[i]);
            timeForm->addRow(label, row);
        } else {
            timeForm->addRow(QString::fromLatin1(labels[i]), SetDlgCtrlID(m_edit[i], kEditIds[i]));
        }
    }
    columns->addLayout(timeForm, 1);

    auto* forcing = new QGroupBox(QStringLiteral("Forcing function"), this);
    auto* grid = new QGridLayout(forcing);
    auto* source = new QComboBox(forcing);
    source->addItems({QStringLiteral("Harmonic"), QStringLiteral("From file")});
    grid->addWidget(new QLabel(QStringLiteral("Forcing function data source:"), forcing), 0, 0);
    grid->addWidget(SetDlgCtrlID(source, IDC_SOURCE), 0, 1, 1, 2);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Ao * sin( w * t )"), forcing), IDC_HARMONIC_TEXT), 1, 0, 1,
                    3);
    m_edit[4] = new CUnitsEditCtrl(1, forcing);
    m_edit[5] = new CUnitsEditCtrl(1, forcing);
    auto* aoLabel = new QLabel(QStringLiteral("&Ao:"), forcing);
    aoLabel->setBuddy(m_edit[4]);
    grid->addWidget(SetDlgCtrlID(aoLabel, IDC_AO_LABEL), 2, 0);
    grid->addWidget(SetDlgCtrlID(m_edit[4], IDC_AO), 2, 1);
    auto* wLabel = new QLabel(QStringLiteral("&w:"), forcing);
    wLabel->setBuddy(m_edit[5]);
    grid->addWidget(SetDlgCtrlID(wLabel, IDC_W_LABEL), 3, 0);
    grid->addWidget(SetDlgCtrlID(m_edit[5], IDC_W), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("radians/sec."), forcing), 3, 2);
    auto* fileLabel = new QLabel(QStringLiteral("&Specify the file containing forcing data:"), forcing);
    grid->addWidget(SetDlgCtrlID(fileLabel, IDC_FILE_LABEL), 4, 0, 1, 3);
    auto* file = new QLineEdit(forcing);
    // Read-only, so the field's text comes from sourceStep or from the browse button and the
    // comparison with noFileText cannot be upset by typing.
    file->setReadOnly(true);
    fileLabel->setBuddy(file);
    grid->addWidget(SetDlgCtrlID(file, IDC_FILE), 5, 0, 1, 2);
    grid->addWidget(SetDlgCtrlID(new QPushButton(QStringLiteral("..."), forcing), IDC_BROWSE), 5, 2);
    columns->addWidget(forcing, 1);
    top->addLayout(columns);
    addOkCancel(*this, top);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
    // why OnInitDialog has to call sourceStep itself.
    connect(source, qOverload<int>(&QComboBox::activated), this, [this] { sourceStep(); });
    connect(dlgItem<QPushButton>(IDC_BROWSE), &QPushButton::clicked, this, [this] {
        CForceFuncFileDlg dialog(this, m_function);
        if (dialog.DoModal() == IDOK)
            SetDlgItemText(IDC_FILE, m_function.fileName());
    });
}

BOOL CTimeHistoryDlg::OnInitDialog()
{
    // The check box is the inverse of the case's ignore flag. In other modes than edit it starts
    // checked.
    if (m_mode == edEdit)
        keptInclude = !m_case.ignoreFlag();
    else
        keptInclude = true;
    m_name = m_case.name();
    SetDlgItemText(IDC_NAME, m_name);
    CheckDlgButton(IDC_INCLUDE, keptInclude);
    // The dialog works on its own copy, so choosing a file changes nothing in the case before
    // OnOK.
    m_function = m_case.forcingFunction();
    // A time increment of 0 lies below the smallest allowed value, 1e-07, and would be refused at
    // OK; 1 second is shown in its place.
    const double values[6] = {m_case.timeIncrement() == 0.0 ? 1.0 : m_case.timeIncrement(),
                              m_case.gamma(),
                              m_case.beta(),
                              m_case.damping(),
                              m_case.Ao(),
                              m_case.omega()};
    auto* source = dlgItem<QComboBox>(IDC_SOURCE);
    source->setCurrentIndex(m_function.isHarmonic() ? 0 : 1);
    sourceStep();
    for (int i = 0; i < 6; ++i) {
        m_edit[i]->SetupControl(kEditIds[i], m_edit[i]->parentWidget(), unNumber, urAny);
        // The control is set up without a limit of its own kind and then narrowed to the range of
        // its index, before the value goes in.
        m_edit[i]->ChangeRange(kRanges[i].min, kRanges[i].max);
        m_edit[i]->SetValue(values[i]);
    }
    // A case with 0 steps shows 2, the least that OnOK accepts; one with 50 shows 50.
    SetDlgItemText(IDC_STEPS, QString::number(std::max(m_case.timeSteps(), 2)));
    return TRUE;
}

// Labels are switched together with their fields. The file field is filled only for the file
// source, so a case opened as harmonic gets its file name or the prompt when the user first
// switches over.
void CTimeHistoryDlg::sourceStep()
{
    const bool file = dlgItem<QComboBox>(IDC_SOURCE)->currentIndex() == 1;
    for (int id : {int(IDC_HARMONIC_TEXT), int(IDC_AO), int(IDC_W), int(IDC_AO_LABEL), int(IDC_W_LABEL)})
        EnableDlgItem(id, !file);
    for (int id : {int(IDC_FILE_LABEL), int(IDC_FILE), int(IDC_BROWSE)})
        EnableDlgItem(id, file);
    if (file)
        SetDlgItemText(IDC_FILE, m_function.fileName().isEmpty() ? noFileText() : m_function.fileName());
}

void CTimeHistoryDlg::OnOK()
{
    bool ok = false;
    // The whole trimmed text must be an integer: " 100 " gives 100, while "1.5", an empty field
    // and "1" are refused. The focus then returns to the field.
    const int steps = GetDlgItemText(IDC_STEPS).trimmed().toInt(&ok);
    if (!ok || steps < 2 || steps > 10000) {
        AfxMessageBox(QStringLiteral("Please enter an integer between 2 and 10000."), MB_OK | MB_ICONEXCLAMATION);
        dlgItem<QLineEdit>(IDC_STEPS)->setFocus();
        return;
    }
    const bool file = dlgItem<QComboBox>(IDC_SOURCE)->currentIndex() == 1;
    // Ao and w, at indexes 4 and 5, are checked only for a harmonic function, so an unreadable
    // entry in those disabled edits cannot block a file case.
    for (int i = 0; i < 6; ++i)
        if ((i < 4 || !file) && !m_edit[i]->HasValidData(nullptr, true))
            return;
    if (file && GetDlgItemText(IDC_FILE) == noFileText()) {
        AfxMessageBox(QStringLiteral("Please choose a data file or switch to a harmonic forcing function"), MB_OK);
        return;
    }
    m_case.timeSteps(steps);
    m_case.timeIncrement(m_edit[0]->GetValue());
    m_case.gamma(m_edit[1]->GetValue());
    m_case.beta(m_edit[2]->GetValue());
    m_case.damping(m_edit[3]->GetValue());
    if (file) {
        // The working copy holds the chosen file's data, but it may still be marked harmonic if
        // the case was opened that way.
        CForcingFunction f = m_function;
        f.setHarmonic(false);
        m_case.forcingFunction(f);
        // The file types follow thFileFactor in the order of the function's kinds: kind 0 gives
        // thFileFactor itself and kind 1 the next value.
        m_case.setTimeHistoryType(thFileFactor + int(f.kind()));
    } else {
        // Starts from the case's own function and not from m_function, so a file chosen before
        // switching back to harmonic is dropped.
        CForcingFunction f = m_case.forcingFunction();
        f.setHarmonic(true);
        f.setAo(m_edit[4]->GetValue());
        f.setOmega(m_edit[5]->GetValue());
        m_case.forcingFunction(f);
        m_case.setTimeHistoryType(thHarmonic);
    }
    // Must come before the flags below and before applyName and applyInclude, or the flags they
    // set would be lost.
    CData::resetCopyFlags();
    // Relies on the flags being numbered without gaps: 103 to 109 are seven, for the four numbers,
    // the step count, the function and the type.
    for (int flag = CServiceCase::flagTimeSteps; flag <= CServiceCase::flagTimeHistoryType; ++flag)
        CData::setCopyFlag(flag);
    applyName(*this, m_name, m_case);
    const bool include = applyInclude(*this, m_case);
    keptInclude = include;
    CBVDialog::OnOK();
}

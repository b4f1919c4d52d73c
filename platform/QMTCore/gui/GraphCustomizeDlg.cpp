/*
 * Builds the form for a graph's look and carries the values between its controls and the dialog's
 * own copy of the settings. The constructor creates the controls and ties each input to an id.
 * OnInitDialog then uses those ids to load the copy into the controls, and OnOK uses them to read
 * the controls back. The caller's settings object is not written, so the result has to be fetched
 * with settings() after the dialog ends.
 */
#include "QMTCore/gui/GraphCustomizeDlg.h"

#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

CGraphCustomizeDlg::CGraphCustomizeDlg(const SGraphSettings& settings, QWidget* parent)
    : CDialog(parent), m_settings(settings)
{
    SetWindowText(QStringLiteral("Customize Graph"));
    auto* layout = new QVBoxLayout(this);
    // Rows appear in the order of these calls. The id is the only link to a box afterwards, as no
    // pointer is kept.
    auto check = [&](int id, const char* text) {
        auto* box = new QCheckBox(QString::fromLatin1(text), this);
        SetDlgCtrlID(box, id);
        layout->addWidget(box);
    };
    check(IDC_TITLES, "Show the &title lines");
    check(IDC_GRID, "Show &grid lines");
    check(IDC_LEGEND, "Show the &legend");
    check(IDC_SHADE, "&Shade force and stress diagrams");
    check(IDC_EXTREMES, "Label the largest and smallest &values");
    check(IDC_MARKS, "Mark the &nodes along the distance axis");
    auto* form = new QFormLayout;
    auto* width = new QSpinBox(this);
    // The spin box clamps what it is given: a stored width of 9 shows as 6, and OK then saves 6.
    width->setRange(1, 6);
    SetDlgCtrlID(width, IDC_LINE_WIDTH);
    form->addRow(QStringLiteral("Line &width (pixels):"), width);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

BOOL CGraphCustomizeDlg::OnInitDialog()
{
    CheckDlgButton(IDC_TITLES, m_settings.showTitles);
    CheckDlgButton(IDC_GRID, m_settings.gridLines);
    CheckDlgButton(IDC_LEGEND, m_settings.legend);
    CheckDlgButton(IDC_SHADE, m_settings.shade);
    CheckDlgButton(IDC_EXTREMES, m_settings.extremes);
    CheckDlgButton(IDC_MARKS, m_settings.annotations);
    if (auto* width = dlgItem<QSpinBox>(IDC_LINE_WIDTH))
        width->setValue(m_settings.lineWidth);
    return CDialog::OnInitDialog();
}

void CGraphCustomizeDlg::OnOK()
{
    // The controls are read before CDialog::OnOK so that m_settings is complete when the base
    // class ends the dialog.
    m_settings.showTitles = IsDlgButtonChecked(IDC_TITLES) != 0;
    m_settings.gridLines = IsDlgButtonChecked(IDC_GRID) != 0;
    m_settings.legend = IsDlgButtonChecked(IDC_LEGEND) != 0;
    m_settings.shade = IsDlgButtonChecked(IDC_SHADE) != 0;
    m_settings.extremes = IsDlgButtonChecked(IDC_EXTREMES) != 0;
    m_settings.annotations = IsDlgButtonChecked(IDC_MARKS) != 0;
    if (auto* width = dlgItem<QSpinBox>(IDC_LINE_WIDTH))
        m_settings.lineWidth = width->value();
    CDialog::OnOK();
}

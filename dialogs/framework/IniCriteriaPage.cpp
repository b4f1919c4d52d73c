/*
 * Edits the defaults for a project's axes and its generated service load cases. OnInitDialog fills
 * the controls from the desktop and data settings, and OnApply writes them back to the same two
 * sections. In between, a new choice of either axis runs checkAxes, which keeps north off the
 * vertical axis. OnApply does not compare the axes itself, so it relies on that check having run
 * on each selection.
 */
#include "dialogs/framework/IniCriteriaPage.h"

#include "QMTData/Ini.h"
#include "QMTData/LoadTypes.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

const int TIniCriteriaPage::smHelpContext[] = {IDC_VERTICAL, 21135,           IDC_NORTH, 21136, IDC_SERVICE_CASES,
                                               21137,        IDC_SKEWED_WIND, 21138,     0,     0};

// The position in this list is the value stored in generateServiceCases, so reordering the names
// would change the meaning of stored settings.
const char* const TIniCriteriaPage::GenerateCasesName[4] = {"None", "Dead and Live", "Dead, Live and Wind",
                                                            "Dead, Live, Wind and Seismic"};
// The two directions of an axis stand side by side, in the order X, Y, Z. The positions are the
// stored values, and checkAxes counts on this order when it moves north to another axis.
const char* const TIniCriteriaPage::NorthDirectionName[6] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};

TIniCriteriaPage::TIniCriteriaPage()
    : TIniPage(IDD, QStringLiteral("Behavior::Project"), smHelpContext, "preferences;project")
{
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Generate Service Cases:"), SetDlgCtrlID(new QComboBox(this), IDC_SERVICE_CASES));
    form->addRow(QStringLiteral("&Vertical Axis:"), SetDlgCtrlID(new QComboBox(this), IDC_VERTICAL));
    form->addRow(QStringLiteral("&North Axis:"), SetDlgCtrlID(new QComboBox(this), IDC_NORTH));
    top->addLayout(form);
    top->addWidget(SetDlgCtrlID(
        new QCheckBox(QStringLiteral("Generate &skewed wind service load cases (not used in code combinations)"), this),
        IDC_SKEWED_WIND));
    top->addStretch(1);
    mapNotify(CBN_SELCHANGE, IDC_SERVICE_CASES, [this] { markModified(); });
    // Both axis boxes run the check, since a conflict can arise from either side.
    mapNotify(CBN_SELCHANGE, IDC_VERTICAL, [this] {
        checkAxes();
        markModified();
    });
    mapNotify(CBN_SELCHANGE, IDC_NORTH, [this] {
        checkAxes();
        markModified();
    });
    mapCommand(IDC_SKEWED_WIND, [this] { markModified(); });
}

BOOL TIniCriteriaPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    auto* cases = dlgItem<QComboBox>(IDC_SERVICE_CASES);
    for (const char* name : GenerateCasesName)
        cases->addItem(QString::fromLatin1(name));
    cases->setCurrentIndex(ini.desktop().generateServiceCases);
    auto* vertical = dlgItem<QComboBox>(IDC_VERTICAL);
    for (int i = 0; i < 3; ++i)
        vertical->addItem(QString::fromLatin1(AxisName[i]), i);
    vertical->setCurrentIndex(vertical->findData(ini.data().verticalAxis));
    auto* north = dlgItem<QComboBox>(IDC_NORTH);
    for (int i = 0; i < 6; ++i)
        north->addItem(QString::fromLatin1(NorthDirectionName[i]), i);
    north->setCurrentIndex(north->findData(ini.data().northDirection));
    CheckDlgButton(IDC_SKEWED_WIND, ini.data().skewedWindCases ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void TIniCriteriaPage::checkAxes()
{
    auto* vertical = dlgItem<QComboBox>(IDC_VERTICAL);
    auto* north = dlgItem<QComboBox>(IDC_NORTH);
    const int v = vertical->currentData().toInt();
    const int n = north->currentData().toInt();
    // A north direction carries a sign and the vertical axis does not, so the direction is reduced
    // to its axis before comparing.
    if (CDataSection::northAxis(n) != v)
        return;
    AfxMessageBox(QStringLiteral("North and vertical axes must be different"), MB_ICONEXCLAMATION);
    // North gives way, even when the vertical axis was the one just changed. Adding 2 moves to the
    // next axis with the same sign: +Y (2) becomes +Z (4). From 4 or 5 there is no next axis, so
    // both +Z and -Z go to +X (0).
    north->setCurrentIndex(north->findData(n < 4 ? n + 2 : 0));
}

BOOL TIniCriteriaPage::OnApply()
{
    const int cases = dlgItem<QComboBox>(IDC_SERVICE_CASES)->currentIndex();
    // An empty selection gives -1, which is skipped so that the stored choice stays.
    if (cases >= 0 && cases < 4)
        ini.desktop().generateServiceCases = cases;
    ini.data().skewedWindCases = IsDlgButtonChecked(IDC_SKEWED_WIND) == BST_CHECKED;
    // The item data holds the numbers that OnInitDialog looks up with findData, so the same
    // selection comes back the next time.
    ini.data().verticalAxis = dlgItem<QComboBox>(IDC_VERTICAL)->currentData().toInt();
    ini.data().northDirection = dlgItem<QComboBox>(IDC_NORTH)->currentData().toInt();
    m_pageModified = false;
    return TRUE;
}

/*
 * Shows a source member's property groups as four rows of check box and value text, then turns the
 * ticked boxes into copy flags. The constructor builds the controls, OnInitDialog fills the texts
 * from the source, and OnOK sets the flags and hands the source to
 * CControllerHandOver::modifySelected. The flags are static state of CData, shared with other
 * dialogs, so they have to be reset before the choices are recorded.
 */
#include "dialogs/model/PasteMemberProperties.h"

#include "QMTCore/Units.h"
#include "QMTData/Direction.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps only a reference to the source, so the member must outlive the dialog. The value labels
// stay empty until OnInitDialog.
CPasteMemberProperties::CPasteMemberProperties(QWidget* parent, const CMember& source)
    : CDialog(IDD, parent), m_source(source)
{
    setWindowTitle(QStringLiteral("Paste Member Properties"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Choose the properties to be copied to the selected members."), this));
    auto* grid = new QGridLayout;
    // Each row ties a check box id to the id of its value label. A further row also needs the loop
    // bound below, a text in OnInitDialog and a flag in OnOK.
    const struct
    {
        const char* text;
        int box, shown;
    } rows[4] = {{"Shape:", IDC_SHAPE, IDC_SHAPE_TEXT},
                 {"Material:", IDC_MATERIAL, IDC_MATERIAL_TEXT},
                 {"Beta:", IDC_BETA, IDC_BETA_TEXT},
                 {"Additional Properties:", IDC_ADDITIONAL, IDC_ADDITIONAL_TEXT}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(rows[r].text), this), rows[r].box), r, 0,
                        Qt::AlignTop);
        grid->addWidget(SetDlgCtrlID(new QLabel(this), rows[r].shown), r, 1);
    }
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

// Each release is listed as direction and end, end 1 first: Mz released at both ends gives "Mz 1,
// Mz 2, ".
QString CPasteMemberProperties::additionalSummary(const CMember& member)
{
    static const char* const names[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    QString releases;
    for (int end = 1; end <= 2; ++end)
        for (int d = 0; d < 6; ++d)
            if (member.isReleased(end, IntToETDir(d)))
                releases += QStringLiteral("%1 %2, ").arg(QString::fromLatin1(names[d])).arg(end);
    if (releases.isEmpty())
        releases = QStringLiteral("None");
    // Only 0 to 2 index the option names; a value outside that range is shown as option 0 instead
    // of reading past them.
    const int oneWay = member.oneWayAction();
    return QStringLiteral("Releases:  ") + releases
        + QStringLiteral("\nOne-Way Action:  %1")
              .arg(QString::fromLatin1(OneWayOptionName[oneWay >= 0 && oneWay < 3 ? oneWay : 0]))
        + QStringLiteral("\nOffset y = %1, Offset z = %2")
              .arg(Units::show(unSmallLength, member.centerlineOffset(edY)),
                   Units::show(unSmallLength, member.centerlineOffset(edZ)));
}

BOOL CPasteMemberProperties::OnInitDialog()
{
    SetDlgItemText(IDC_SHAPE_TEXT, m_source.property(1).name());
    SetDlgItemText(IDC_MATERIAL_TEXT, m_source.material().name());
    SetDlgItemText(IDC_BETA_TEXT, Units::show(unAngle, m_source.property(1).beta()));
    SetDlgItemText(IDC_ADDITIONAL_TEXT, additionalSummary(m_source));
    for (int id : {int(IDC_SHAPE), int(IDC_MATERIAL), int(IDC_BETA), int(IDC_ADDITIONAL)})
        CheckDlgButton(id, BST_UNCHECKED);
    return TRUE;
}

void CPasteMemberProperties::OnOK()
{
    // Flags left from an earlier edit would otherwise be copied to the selected members too.
    CData::resetCopyFlags();
    if (IsDlgButtonChecked(IDC_SHAPE) == BST_CHECKED)
        CData::setCopyFlag(CMember::flagSection, true);
    if (IsDlgButtonChecked(IDC_MATERIAL) == BST_CHECKED)
        CData::setCopyFlag(CElement::flagMaterial, true);
    if (IsDlgButtonChecked(IDC_BETA) == BST_CHECKED)
        CData::setCopyFlag(CMember::flagOrientation, true);
    // One box stands for four flags, matching what additionalSummary shows. Shape and Additional
    // Properties together therefore set five.
    if (IsDlgButtonChecked(IDC_ADDITIONAL) == BST_CHECKED) {
        CData::setCopyFlag(CMember::flagReleaseCodes, true);
        CData::setCopyFlag(CElement::flagOneWay, true);
        CData::setCopyFlag(CMember::flagOffsetY, true);
        CData::setCopyFlag(CMember::flagOffsetZ, true);
    }
    // A refusal is shown and the dialog stays open, so that the user can choose again.
    if (CData::countSetFlags() > 0 && !CControllerHandOver::modifySelected(m_source))
        return;
    // Reached when no flag was set, in which case the controller is not called, or when
    // modifySelected succeeded.
    CDialog::OnOK();
}

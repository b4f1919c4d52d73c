/*
 * Shows the stored soil spring settings together with a summary of the selected plates, and on
 * Finish writes the choices back and starts the generation. Activation scans the selection once
 * for three results: the number of plates, their total area and whether a spring already lies
 * along a plate's normal. The last of these decides whether the superposition buttons are enabled.
 * The settings object returned by SoilSpringSettings is the only link between the page and the
 * generator, so it has to be filled before GenerateSoilSprings runs.
 */
#include "tools/SpringGenerationPage2.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"
#include "tools/NodeSprings.h"
#include "tools/SoilSpringGenerator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

const int TSpringGenerationPage2::smHelpContext[] = {IDC_MODULUS, 9536, IDC_PLUS_Z,  9537, IDC_MINUS_Z,   9537,
                                                     IDC_COMBINE, 9538, IDC_REPLACE, 9539, IDC_TOLERANCE, 9540,
                                                     0,           0};

namespace {
// An edit at least as wide as the value it shows with its unit ("345.600 lb/in^3").
void fitToText(QLineEdit* edit)
{
    // initFrom fills only what all widgets have in common, so the frame width has to be set
    // separately; otherwise the style would not allow for the frame when it turns the text size
    // into an edit size.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    // The text's width with the blanks the edit keeps on each side of it and a cursor.
    const QSize text(metrics.horizontalAdvance(edit->text() + QLatin1Char(' ')) + 8, metrics.height());
    const int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
    // The larger of the two widths wins, so a short value never makes the edit narrower than its
    // own minimum hint.
    edit->setMinimumWidth(std::max(width, edit->minimumSizeHint().width()));
}
} // namespace

TSpringGenerationPage2::TSpringGenerationPage2()
    : CToolPage(IDD, QStringLiteral("Soil Spring Generator"), smHelpContext), m_modulus(new CUnitsEditCtrl(1, this)),
      m_tolerance(new CUnitsEditCtrl(1, this))
{
    auto* outer = new QHBoxLayout(this);
    QLabel* picture = DialogPictureLabel(this);
    ShowDialogPicture(picture, QStringLiteral("IDB_SOIL_SPRINGS"));
    outer->addWidget(SetDlgCtrlID(picture, IDC_PICTURE), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);

    auto* soil = new QGroupBox(QStringLiteral("Soil Definition:"), this);
    auto* soilGrid = new QGridLayout(soil);
    auto* modulusLabel = new QLabel(QStringLiteral("&Subgrade Modulus:"), soil);
    modulusLabel->setBuddy(m_modulus);
    soilGrid->addWidget(modulusLabel, 0, 0);
    // Adding the edit to this grid moves it from the page into the group box, which is why
    // OnInitDialog asks the edit for its parent instead of passing the page.
    soilGrid->addWidget(SetDlgCtrlID(m_modulus, IDC_MODULUS), 0, 1);
    soilGrid->addWidget(new QLabel(QStringLiteral("Soil is in contact with the plate's:"), soil), 1, 0, 1, 2);
    auto* faces = new QHBoxLayout;
    // Radio buttons exclude each other only among siblings. The face pair belongs to this box and
    // the superposition pair to the next one, so a choice in one leaves the other alone.
    faces->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("+z &Face"), soil), IDC_PLUS_Z));
    faces->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("-z F&ace"), soil), IDC_MINUS_Z));
    faces->addStretch(1);
    soilGrid->addLayout(faces, 2, 0, 1, 2);
    column->addWidget(soil);

    auto* superposition = new QGroupBox(QStringLiteral("Superposition:"), this);
    auto* superLayout = new QVBoxLayout(superposition);
    superLayout->addWidget(SetDlgCtrlID(
        new QRadioButton(QStringLiteral("&Combine stiffness on existing springs"), superposition), IDC_COMBINE));
    superLayout->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("&Replace existing springs"), superposition), IDC_REPLACE));
    column->addWidget(superposition);

    // Stays empty until OnSetActive writes the summary of the selection.
    auto* info = new QLabel(this);
    info->setWordWrap(true);
    column->addWidget(SetDlgCtrlID(info, IDC_INFO));

    auto* toleranceRow = new QHBoxLayout;
    auto* toleranceLabel = new QLabel(QStringLiteral("&Angle Tolerance:"), this);
    toleranceLabel->setBuddy(m_tolerance);
    toleranceRow->addWidget(toleranceLabel);
    toleranceRow->addWidget(SetDlgCtrlID(m_tolerance, IDC_TOLERANCE));
    toleranceRow->addStretch(1);
    column->addLayout(toleranceRow);
    column->addStretch(1);
}

BOOL TSpringGenerationPage2::OnInitDialog()
{
    CToolPage::OnInitDialog();
    m_modulus->SetupControl(IDC_MODULUS, m_modulus->parentWidget(), unWeightDensity, urPositive);
    m_tolerance->SetupControl(IDC_TOLERANCE, m_tolerance->parentWidget(), unAngle, urPositive);
    // Beyond a right angle a spring across the normal, or against it, would count as along it.
    m_tolerance->ChangeRange(0, M_PI / 2);
    return TRUE;
}

// Reloads the controls from the stored settings on each activation, so edits not yet stored by
// Finish are replaced. The widths are fitted after the values are set because they are measured
// from the text shown.
BOOL TSpringGenerationPage2::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_FINISH);
    const SSoilSpringSettings& settings = SoilSpringSettings();
    m_modulus->SetValue(settings.modulus);
    m_tolerance->SetValue(settings.tolerance);
    fitToText(m_modulus);
    fitToText(m_tolerance);

    // Springs already along the normal of a selected plate: only then is there a choice between
    // combining with them and replacing them.
    const CNodeSprings springs;
    bool aligned = false;
    int plates = 0;
    double area = 0;
    // Elements are numbered from 1. The loop goes on after an aligned spring is found, because the
    // plate count and the area still need the rest of the selection; only the node search stops.
    for (int i = 1, count = theModel.elements(eePlanar, EScope::Selected).size(); i <= count; ++i) {
        auto* plate = dynamic_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::Selected));
        // An element that is not a CPlanar adds nothing to the count or the area.
        if (!plate)
            continue;
        ++plates;
        area += plate->area();
        double m[3][3];
        plate->transformationMatrix(m);
        // Nodes are also numbered from 1, and an absent one is skipped. Row m[2] serves as the
        // plate's normal, and the angle allowed is the stored tolerance. One matching node on one
        // plate is enough.
        for (int k = 1; k <= 4 && !aligned; ++k)
            if (const CNode* node = plate->node(k))
                aligned = HasAlignedSpring(springs, node, m[2], settings.tolerance);
    }
    // With no aligned spring there is nothing to combine with or replace, so both buttons are
    // disabled and cleared.
    EnableDlgItem(IDC_COMBINE, aligned);
    EnableDlgItem(IDC_REPLACE, aligned);
    if (aligned) {
        CheckRadioButton(IDC_COMBINE, IDC_REPLACE, settings.combine ? IDC_COMBINE : IDC_REPLACE);
    } else {
        CheckDlgButton(IDC_COMBINE, BST_UNCHECKED);
        CheckDlgButton(IDC_REPLACE, BST_UNCHECKED);
    }
    CheckRadioButton(IDC_PLUS_Z, IDC_MINUS_Z, settings.plusZ ? IDC_PLUS_Z : IDC_MINUS_Z);

    // One plate reads "1 plate is selected", while 0 or 3 read "0 plates are" and "3 plates are".
    QString text = QStringLiteral("%1 %2 selected covering an area of %3.")
                       .arg(plates)
                       .arg(plates == 1 ? QStringLiteral("plate is") : QStringLiteral("plates are"))
                       .arg(Units::show(unSectionArea, area, true));
    if (aligned)
        text += QStringLiteral("  Springs exist in the model in same direction as soil springs.");
    SetDlgItemText(IDC_INFO, text);
    return CToolPage::OnSetActive();
}

// Returning FALSE keeps the wizard open when an edit refuses its value. The modulus is checked
// first and the tolerance only if it passes, so the user hears about one edit at a time. Neither
// number is stored unless both are valid.
BOOL TSpringGenerationPage2::OnWizardFinish()
{
    SSoilSpringSettings& settings = SoilSpringSettings();
    settings.combine = IsDlgButtonChecked(IDC_COMBINE) == BST_CHECKED;
    settings.plusZ = IsDlgButtonChecked(IDC_PLUS_Z) == BST_CHECKED;
    // The edit tells the user what is wrong with a value it refuses.
    if (!m_modulus->HasValidData(nullptr, true) || !m_tolerance->HasValidData(nullptr, true))
        return FALSE;
    settings.modulus = m_modulus->GetValue();
    settings.tolerance = m_tolerance->GetValue();
    // The generator is passed no arguments, so this call has to follow the assignments above.
    GenerateSoilSprings();
    return TRUE;
}

/*
 * Edits a service case: its name, load source, structure weight, live load pattern and wind
 * criteria. OnInitDialog shows the scratch case and then runs sourceChanged as if the source had
 * just been picked, which sets and enables the dependent controls through selfWeightRadio,
 * selfWeightStep and windGroupStep. A new source reaches the scratch at once, while the fields and
 * check boxes wait for OnOK, which checks them, stores them and marks what it took with copy
 * flags. The choices kept at file level seed the next new case, and keptSource also holds the
 * source shown while the dialog is open.
 */
#include "dialogs/loads/ServiceCaseDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Ini.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/loads/WindDialogEx.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

using namespace CaseDialogParts;

namespace {

// The choices a new case starts with: those of the case last opened or created.
bool keptInclude = true;
// Written by sourceChanged as soon as the user picks a source, not on OK. It is -1 for a moment in
// OnInitDialog, meaning that no source has been handled yet.
ETLoadSource keptSource = lsDead;

// The position in these two arrays is the axis (0 X, 1 Y, 2 Z). The same index picks the entry of
// m_factor, the case's gravity factor and the bit 1 << i passed to canNodesDisplace, so the order
// must not change.
const int kFactorIds[3] = {CServiceCaseDialog::IDC_SW_X, CServiceCaseDialog::IDC_SW_Y, CServiceCaseDialog::IDC_SW_Z};
const int kFactorLabels[3] = {CServiceCaseDialog::IDC_SW_X_LABEL, CServiceCaseDialog::IDC_SW_Y_LABEL,
                              CServiceCaseDialog::IDC_SW_Z_LABEL};
// Labels and fields that windGroupStep enables or grays together; a new wind control has to be
// added here to follow the others.
const int kWindControls[] = {CServiceCaseDialog::IDC_EXPOSURE,  CServiceCaseDialog::IDC_EXPOSURE_LABEL,
                             CServiceCaseDialog::IDC_ENCLOSURE, CServiceCaseDialog::IDC_ENCLOSURE_LABEL,
                             CServiceCaseDialog::IDC_WIDTH,     CServiceCaseDialog::IDC_WIDTH_LABEL,
                             CServiceCaseDialog::IDC_SIDE,      CServiceCaseDialog::IDC_SIDE_LABEL,
                             CServiceCaseDialog::IDC_INTERNAL,  CServiceCaseDialog::IDC_INTERNAL_LABEL,
                             CServiceCaseDialog::IDC_ROOF,      CServiceCaseDialog::IDC_ROOF_LABEL,
                             CServiceCaseDialog::IDC_ADVANCED};

} // namespace

// Pairs of a control and its help number, closed by a pair of zeros. The three factor fields share
// one number.
const int CServiceCaseDialog::smHelpContext[] = {
    IDC_NAME,          22610, IDC_SOURCE,  22611, IDC_PATTERN,     22612, IDC_INCLUDE,     22613,
    IDC_BUILDING_CODE, 22614, IDC_SW_NONE, 22615, IDC_SW_VERTICAL, 22616, IDC_SW_FACTORED, 22617,
    IDC_SW_X,          22618, IDC_SW_Y,    22618, IDC_SW_Z,        22618, IDC_EXPOSURE,    22619,
    IDC_ENCLOSURE,     22620, IDC_WIDTH,   22621, IDC_SIDE,        22622, IDC_INTERNAL,    22623,
    IDC_ROOF,          22624, 0,           0};

void CServiceCaseDialog::resetRemembered()
{
    keptInclude = true;
    keptSource = lsDead;
}

// The source the case came with is recorded here, before sourceChanged overwrites it in the
// scratch. OnOK needs it to tell whether the source has changed.
CServiceCaseDialog::CServiceCaseDialog(QWidget* parent, CServiceCase& scratch, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "service case"), m_case(scratch), m_mode(mode),
      m_openedSource(scratch.loadSource())
{
    setWindowTitle(QStringLiteral("Service Case"));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);

    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Load case &name:"), SetDlgCtrlID(new QLineEdit(this), IDC_NAME));
    form->addRow(QStringLiteral("&Source of loads:"), SetDlgCtrlID(new QComboBox(this), IDC_SOURCE));
    auto* pattern = new QLineEdit(this);
    form->addRow(SetDlgCtrlID(new QLabel(QStringLiteral("Pattern ID:"), this), IDC_PATTERN_LABEL),
                 SetDlgCtrlID(pattern, IDC_PATTERN));
    left->addLayout(form);
    left->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Include in &analysis"), this), IDC_INCLUDE));
    left->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("&Use in 'Building Code Combinations'."), this), IDC_BUILDING_CODE));

    auto* weight = new QGroupBox(QStringLiteral("Self Weight (dead load):"), this);
    auto* weightLayout = new QGridLayout(weight);
    const char* radios[3] = {"&Don't add the structure weight to this load case.",
                             "&Include the structure weight in the - vertical axis direction.",
                             "&Factor the structure weight by these amounts:"};
    const int radioIds[3] = {IDC_SW_NONE, IDC_SW_VERTICAL, IDC_SW_FACTORED};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(radios[i]), weight);
        // Qt refuses to uncheck the checked button of an auto-exclusive group, but sourceChanged
        // clears all three. With this off, a click on a checked radio would uncheck it;
        // selfWeightRadio sets all three states again after each click.
        radio->setAutoExclusive(false);
        weightLayout->addWidget(SetDlgCtrlID(radio, radioIds[i]), i, 0, 1, 2);
        // Copied for the lambda, which runs long after the loop and the local array are gone.
        const int id = radioIds[i];
        connect(radio, &QRadioButton::clicked, this, [this, id] { selfWeightRadio(id); });
    }
    const char* factorLabels[3] = {"&X direction factor:", "&Y direction factor:", "&Z direction factor:"};
    for (int i = 0; i < 3; ++i) {
        m_factorEdit[i] = new CUnitsEditCtrl(1, weight);
        auto* label = new QLabel(QString::fromLatin1(factorLabels[i]), weight);
        label->setBuddy(m_factorEdit[i]);
        weightLayout->addWidget(SetDlgCtrlID(label, kFactorLabels[i]), 3 + i, 0);
        weightLayout->addWidget(SetDlgCtrlID(m_factorEdit[i], kFactorIds[i]), 3 + i, 1);
    }
    left->addWidget(weight);

    auto* wind = new QGroupBox(QStringLiteral("Wind Criteria (ASCE 7)"), this);
    auto* windForm = new QFormLayout(wind);
    auto addRow = [&](int labelId, const char* label, QWidget* field, int fieldId) {
        windForm->addRow(SetDlgCtrlID(new QLabel(QString::fromLatin1(label), wind), labelId),
                         SetDlgCtrlID(field, fieldId));
    };
    addRow(IDC_EXPOSURE_LABEL, "Exposure Category:", new QComboBox(wind), IDC_EXPOSURE);
    addRow(IDC_ENCLOSURE_LABEL, "Enclosure Class:", new QComboBox(wind), IDC_ENCLOSURE);
    m_width = new CUnitsEditCtrl(1, wind);
    m_side = new CUnitsEditCtrl(1, wind);
    addRow(IDC_WIDTH_LABEL, "Projected Width:", m_width, IDC_WIDTH);
    addRow(IDC_SIDE_LABEL, "Side Length:", m_side, IDC_SIDE);
    addRow(IDC_INTERNAL_LABEL, "Internal Pressure:", new QComboBox(wind), IDC_INTERNAL);
    addRow(IDC_ROOF_LABEL, "Roof Pressure:", new QComboBox(wind), IDC_ROOF);
    auto* advanced = new QPushButton(QStringLiteral("Advanced Settings"), wind);
    windForm->addRow(SetDlgCtrlID(advanced, IDC_ADVANCED));
    columns->addWidget(wind, 1, Qt::AlignTop);
    addOkCancel(*this, top);

    connect(dlgItem<QComboBox>(IDC_SOURCE), qOverload<int>(&QComboBox::activated), this, [this] { sourceChanged(); });
    connect(advanced, &QPushButton::clicked, this, [this] {
        CWindDialogEx dialog(m_case.windLoadDesign());
        dialog.DoModal();
    });
}

BOOL CServiceCaseDialog::OnInitDialog()
{
    // Opening an existing case makes its include choice and source the remembered ones. A new case
    // goes the other way and takes the remembered include choice, stored inverted as the ignore
    // flag.
    if (m_mode == edEdit) {
        keptInclude = !m_case.ignoreFlag();
        keptSource = m_case.loadSource();
    } else {
        // A new case is what the box shows.
        m_case.ignoreFlag(!keptInclude);
    }
    m_name = m_case.name();
    SetDlgItemText(IDC_NAME, m_name);
    for (int i = 0; i < 3; ++i) {
        m_factorEdit[i]->SetupControl(kFactorIds[i], m_factorEdit[i]->parentWidget(), unNumber, urAny);
        // The working copy of the factors: showFactors writes it to the fields, and what the user
        // types comes back into it in OnOK.
        m_factor[i] = m_case.gravityFactor(i);
    }
    showFactors();
    m_selfWeightType = m_case.selfWeight();
    // For a source that cannot carry structure weight the dialog starts with "Don't add", whatever
    // type the case holds.
    if (!CanHaveSelfWeight(keptSource))
        m_selfWeightType = swNone;

    auto* source = dlgItem<QComboBox>(IDC_SOURCE);
    const bool skewed = ini.data().skewedWindCases;
    for (int s = 0; s < kLoadSources; ++s) {
        // Sources 16 to 27 are left out for a new case unless the skewed wind cases are switched
        // on. An existing case sees the full list, so its own source can be found. After the gap
        // positions and source numbers differ (source 28 would sit at position 16), which is why
        // the number is stored as item data.
        if (m_mode == edNew && !skewed && s >= 16 && s <= 27)
            continue;
        source->addItem(QString::fromLatin1(LoadSourceName[s]).trimmed(), s);
    }
    // The remembered source may be one of those left out of the list; the first entry is then
    // shown, and sourceChanged takes it over as the source.
    const int shown = source->findData(keptSource);
    source->setCurrentIndex(shown < 0 ? 0 : shown);

    CheckDlgButton(IDC_BUILDING_CODE, !m_case.isExcludedFromBuildingCode());
    CheckDlgButton(IDC_INCLUDE, keptInclude);

    const CASCE_7_10_WindDesign& wind = m_case.windLoadDesign();
    m_width->SetupControl(IDC_WIDTH, m_width->parentWidget(), unLength, urNonNegative);
    m_side->SetupControl(IDC_SIDE, m_side->parentWidget(), unLength, urNonNegative);
    m_width->SetValue(wind.projectedWidth);
    m_side->SetValue(wind.sideLength);
    auto* exposure = dlgItem<QComboBox>(IDC_EXPOSURE);
    for (int i = 0; i < 3; ++i)
        exposure->addItem(QString::fromLatin1(WindCategoryNames[i]).trimmed(), i);
    auto* enclosure = dlgItem<QComboBox>(IDC_ENCLOSURE);
    for (int i = 0; i < 2; ++i)
        enclosure->addItem(QString::fromLatin1(EnclosureNames[i]).trimmed(), i);
    dlgItem<QComboBox>(IDC_INTERNAL)
        ->addItems({QStringLiteral("Inward"), QStringLiteral("Outward"), QStringLiteral("None")});
    dlgItem<QComboBox>(IDC_ROOF)->addItems({QStringLiteral("First Value"), QStringLiteral("Second Value")});
    SetDlgItemText(IDC_PATTERN, QString::number(m_case.liveLoadPattern()));

    // The source step runs in full for the source shown.
    keptSource = -1;
    // The lists must be filled by now: windGroupStep, called from here, selects their entries by
    // index, and a selection in an empty combo box has no effect.
    sourceChanged();
    windGroupStep();
    selfWeightStep();
    EnableDlgItem(IDC_INCLUDE, theProject.designCriteria().useCombinationsForDesign());
    return TRUE;
}

void CServiceCaseDialog::showFactors()
{
    for (int i = 0; i < 3; ++i)
        m_factorEdit[i]->SetValue(m_factor[i]);
}

void CServiceCaseDialog::sourceChanged()
{
    auto* box = dlgItem<QComboBox>(IDC_SOURCE);
    // With no selection the source is -1, and the validity test below then leaves the case and its
    // weight settings alone.
    const ETLoadSource source = box->currentIndex() < 0 ? -1 : box->currentData().toInt();
    if (IsValidLoadSource(source) && source != keptSource) {
        CheckDlgButton(IDC_SW_NONE, BST_UNCHECKED);
        CheckDlgButton(IDC_SW_VERTICAL, BST_UNCHECKED);
        CheckDlgButton(IDC_SW_FACTORED, BST_UNCHECKED);
        keptSource = source;
        // The case needs the new source before windGroupStep asks it whether it is a wind or ice
        // load.
        m_case.setLoadSource(source);
        const bool weight = CanHaveSelfWeight(source);
        for (int id : {IDC_SW_NONE, IDC_SW_VERTICAL, IDC_SW_FACTORED})
            EnableDlgItem(id, weight);
        if (!weight) {
            // The earlier choice is not kept for a return. Going from a dead load with factors to
            // a source without weight and back ends at "Don't add" with all factors 0.
            m_selfWeightType = swNone;
            CheckDlgButton(IDC_SW_NONE, BST_CHECKED);
            selfWeightStep();
        } else {
            // The type is saved first because -1 replaces it. The -1 gets past the test in
            // selfWeightRadio that skips an unchanged "none", so the factors are cleared and shown
            // in that case too.
            const int type = m_selfWeightType;
            m_selfWeightType = -1; // as if the radio of the current type had just been clicked
            selfWeightRadio(type == swVertical ? IDC_SW_VERTICAL : type == swFactored ? IDC_SW_FACTORED : IDC_SW_NONE);
        }
        windGroupStep();
    }
    // This part runs even when the source is unchanged, as it depends on the source shown alone.
    const bool pattern = keptSource == lsLive;
    EnableDlgItem(IDC_PATTERN, pattern);
    EnableDlgItem(IDC_PATTERN_LABEL, pattern);
    if (!IsASCE7Source(keptSource)) {
        CheckDlgButton(IDC_BUILDING_CODE, BST_UNCHECKED);
        EnableDlgItem(IDC_BUILDING_CODE, false);
    } else {
        EnableDlgItem(IDC_BUILDING_CODE, true);
        // The tick is read from the case again, because a source outside ASCE 7 has cleared the
        // box. OnOK is what writes it to the case, so a tick changed by hand returns to the stored
        // state when the source list is used.
        CheckDlgButton(IDC_BUILDING_CODE, !m_case.isExcludedFromBuildingCode());
    }
}

void CServiceCaseDialog::selfWeightRadio(int id)
{
    // The radios are not auto-exclusive, so all three are set here to keep exactly one checked.
    CheckDlgButton(IDC_SW_NONE, id == IDC_SW_NONE);
    CheckDlgButton(IDC_SW_VERTICAL, id == IDC_SW_VERTICAL);
    CheckDlgButton(IDC_SW_FACTORED, id == IDC_SW_FACTORED);
    switch (id) {
    case IDC_SW_NONE:
        if (m_selfWeightType != swNone) {
            m_selfWeightType = swNone;
            m_factor[0] = m_factor[1] = m_factor[2] = 0.0;
            showFactors();
        }
        break;
    case IDC_SW_VERTICAL: {
        m_selfWeightType = swVertical;
        const int vertical = theProject.designCriteria().getVerticalDirection();
        // Any direction other than 0 or 1 counts as Z. The weight acts against the vertical axis,
        // hence -1: with Y vertical the factors become 0, -1, 0.
        const int axis = vertical == 0 ? 0 : vertical == 1 ? 1 : 2;
        for (int i = 0; i < 3; ++i)
            m_factor[i] = i == axis ? -1.0 : 0.0;
        showFactors();
        break;
    }
    default:
        // The factors are left as they stand, so switching from the vertical choice with Y up
        // starts the user at 0, -1, 0.
        m_selfWeightType = swFactored;
        break;
    }
    selfWeightStep();
}

void CServiceCaseDialog::selfWeightStep()
{
    for (int i = 0; i < 3; ++i) {
        // The bits are 1, 2 and 4 for X, Y and Z. A factor can be typed just for an axis along
        // which the nodes can move; OnOK stores 0 for the others.
        const bool on = m_selfWeightType == swFactored && theStructure.canNodesDisplace(1 << i);
        EnableDlgItem(kFactorIds[i], on);
        EnableDlgItem(kFactorLabels[i], on);
    }
}

void CServiceCaseDialog::windGroupStep()
{
    const bool on = m_case.isWindLoad() || m_case.isIceLoad();
    for (int id : kWindControls)
        EnableDlgItem(id, on);
    // The criteria are shown (grayed when they do not apply), so that the boxes never show a choice
    // the case does not hold.
    const CASCE_7_10_WindDesign& wind = m_case.windLoadDesign();
    // The fields go back to the criteria held by the case, so a width typed but not yet confirmed
    // with OK is replaced when the source changes.
    m_width->SetValue(wind.projectedWidth);
    m_side->SetValue(wind.sideLength);
    dlgItem<QComboBox>(IDC_EXPOSURE)->setCurrentIndex(wind.exposureCategory);
    dlgItem<QComboBox>(IDC_ENCLOSURE)->setCurrentIndex(wind.enclosure);
    // The list position follows the sign: -1 gives Inward (0), 1 gives Outward (1), and a value
    // within TOLERANCE of zero gives None (2). OnOK maps the positions back to -1, 1 and 0, so
    // both places must change together.
    dlgItem<QComboBox>(IDC_INTERNAL)
        ->setCurrentIndex(std::fabs(wind.internalPressure) <= TOLERANCE ? 2
                              : wind.internalPressure < 0.0             ? 0
                                                                        : 1);
    dlgItem<QComboBox>(IDC_ROOF)->setCurrentIndex(wind.roofSecondValue ? 1 : 0);
}

// Each early return leaves the dialog open, since the base class is called last. The scratch may
// by then hold part of the input.
void CServiceCaseDialog::OnOK()
{
    CData::resetCopyFlags();
    applyName(*this, m_name, m_case);
    const bool include = applyInclude(*this, m_case);
    // The box says "use" while the case stores "excluded", so an unchecked box means excluded.
    const bool excluded = IsDlgButtonChecked(IDC_BUILDING_CODE) != BST_CHECKED;
    if (excluded != m_case.isExcludedFromBuildingCode()) {
        CData::setCopyFlag(CServiceCase::flagBuildingCode);
        m_case.excludeFromBuildingCode(excluded);
    }
    // Compared with the source at opening, because sourceChanged has already put the new one into
    // the scratch and a comparison with the case would find no difference.
    if (keptSource != m_openedSource) {
        CData::setCopyFlag(CServiceCase::flagLoadSource);
        m_case.setLoadSource(keptSource);
    }
    if (CanHaveSelfWeight(keptSource)) {
        if (m_selfWeightType == swFactored) {
            // Disabled fields belong to axes without movement and are not checked, as their
            // content is not used.
            for (auto* edit : m_factorEdit)
                if (edit->isEnabled() && !edit->HasValidData(nullptr, true))
                    return;
            for (int i = 0; i < 3; ++i)
                m_factor[i] = theStructure.canNodesDisplace(1 << i) ? m_factorEdit[i]->GetValue() : 0.0;
            m_case.selfWeight(swFactored);
            m_case.gravityFactor(m_factor[0], m_factor[1], m_factor[2]);
        } else {
            // For these two types the case gets the type alone; the factors in the dialog are not
            // passed on.
            m_case.selfWeight(m_selfWeightType == swVertical ? swVertical : swNone);
        }
        CData::setCopyFlag(CServiceCase::flagSelfWeight);
    } else if (keptSource != m_openedSource && m_case.selfWeight() != swNone) {
        // The new source carries no structure weight, and the dialog shows "Don't add": the
        // weight the case had goes with its old source.
        m_case.selfWeight(swNone);
        CData::setCopyFlag(CServiceCase::flagSelfWeight);
    }
    if (keptSource == lsLive) {
        bool ok = false;
        // Text that is no whole number, an empty field or a number too large for int counts as
        // pattern 0. So "7" gives 7, "abc" gives 0 and "-3" is refused with the message.
        int pattern = GetDlgItemText(IDC_PATTERN).left(48).trimmed().toInt(&ok);
        if (!ok)
            pattern = 0;
        if (pattern < 0) {
            AfxMessageBox(QStringLiteral("Please enter a Pattern ID as a number >= 0."), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CData::setCopyFlag(CServiceCase::flagLiveLoadPattern);
        m_case.setLiveLoadPattern(pattern);
    }
    if (m_case.isWindLoad() || m_case.isIceLoad()) {
        // Both lengths are checked before the first one is stored, so a bad side length does not
        // leave a new width in the criteria.
        for (auto* edit : {m_width, m_side})
            if (!edit->HasValidData(nullptr, true))
                return;
        CASCE_7_10_WindDesign& wind = m_case.windLoadDesign();
        wind.projectedWidth = m_width->GetValue();
        wind.sideLength = m_side->GetValue();
        // The item data equals the list position here, which is what lets windGroupStep select by
        // the stored value.
        wind.exposureCategory = dlgItem<QComboBox>(IDC_EXPOSURE)->currentData().toInt();
        wind.enclosure = dlgItem<QComboBox>(IDC_ENCLOSURE)->currentData().toInt();
        const int internal = dlgItem<QComboBox>(IDC_INTERNAL)->currentIndex();
        wind.internalPressure = internal == 0 ? -1.0 : internal == 1 ? 1.0 : 0.0;
        wind.roofSecondValue = dlgItem<QComboBox>(IDC_ROOF)->currentIndex() == 1;
        CData::setCopyFlag(CServiceCase::flagWindDesign);
    }
    // Remembered after the last possible return, so a refused OK does not change what the next new
    // case starts with.
    keptInclude = include;
    CBVDialog::OnOK();
}

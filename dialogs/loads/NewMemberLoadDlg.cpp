/*
 * Asks for one member load and writes the entries into the CMemberLoad given by the caller. The
 * load's type drives the form: typeChanged settles a direction that fits it, then layOutMagnitudes
 * and layOutPositions show the fields it needs. Magnitudes shown come from the shared remembered
 * values, so typed ones must be stored there before a new layout. For wind and ice,
 * refreshComputed pushes the fields into the load and shows the resulting force per length. OnOK
 * reads and checks the fields by type and closes the dialog once nothing is refused.
 */
#include "dialogs/loads/NewMemberLoadDlg.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/MemberLoadDirections.h"
#include "dialogs/loads/ServiceCaseChoice.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using D = CNewMemberLoadDlg;

const int CNewMemberLoadDlg::smHelpContext[] = {
    D::IDC_CASE,
    22000,
    D::IDC_TYPE,
    22001,
    D::IDC_DIRECTION,
    22002,
    D::IDC_PROJECTED,
    22003,
    D::IDC_FULL_LENGTH,
    22004,
    D::IDC_START,
    22005,
    D::IDC_END,
    22006,
    D::IDC_COUNT,
    22007,
    D::IDC_VALUE1,
    22008,
    D::IDC_VALUE2,
    22009,
    D::IDC_ASCE7,
    22010,
    0,
};

namespace {

// The entries of the dialog, offered again the next time it opens (internal units).
struct Remembered
{
    // Point and distributed loads, and forces and moments, have separate slots because their units
    // differ.
    double pointForce = -1.0;
    double pointMoment = 1.0;
    double startForce = -0.1;
    double endForce = -0.2;
    double startMoment = 1.0;
    double endMoment = 2.0;
    double tempChange = 1.0;
    double tempGradient = 1.0;
    double iceThickness = 0.5;
    // The value is in kips and inches: 20 / (144 x 1000) = 1/7200, about 0.00014.
    double windPressure = 1.0 / 7200.0; // 20 psf
    double cf = 2.0;
    int spanPoints = 2;
};
// One set serves the dialogs of this class and outlives them; resetRemembered brings back the
// starting values.
Remembered remembered;

bool isPointType(ETMemberLoad type)
{
    return type == mlPoint || type == mlEvenPoints || type == mlFractionalPoints;
}

// A label for a field, with the field as its buddy (so that its mnemonic works).
QLabel* labelFor(CDialog* dialog, int id, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, dialog);
    label->setBuddy(buddy);
    dialog->SetDlgCtrlID(label, id);
    return label;
}

} // namespace

void CNewMemberLoadDlg::resetRemembered()
{
    remembered = Remembered{};
}

// The load is held by reference and edited directly, starting with its direction here. It must
// outlive the dialog, and changes made before Cancel remain in it.
CNewMemberLoadDlg::CNewMemberLoadDlg(QWidget* parent, CMemberLoad& load)
    : CBVDialog(IDD, parent, smHelpContext, "member load"), m_load(load)
{
    // The direction the structure allows: a global one along the nodes' free directions, a local
    // one among the forces the members carry.
    const int dir = m_load.direction();
    if (m_load.isGlobal() && !theStructure.canNodesDisplace(dir)) {
        // The first free direction in this order wins, so Y is preferred. If none is free, the
        // direction stays as it is. The local list further down tries Z before X.
        for (int d : {edY, edX, edZ, edRX, edRY, edRZ})
            if (theStructure.canNodesDisplace(d)) {
                m_load.direction(d);
                break;
            }
    } else if (!m_load.isGlobal() && !theStructure.canMembersDisplace(dir)) {
        for (int d : {edY, edZ, edX, edRX, edRY, edRZ})
            if (theStructure.canMembersDisplace(d)) {
                m_load.direction(d);
                break;
            }
    }

    setWindowTitle(QStringLiteral("Create New Member Load(s)"));
    auto* top = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    m_case = new QComboBox(this);
    m_type = new QComboBox(this);
    head->addWidget(new QLabel(QStringLiteral("Load &case:"), this), 0, 0);
    static_cast<QLabel*>(head->itemAtPosition(0, 0)->widget())->setBuddy(m_case);
    head->addWidget(SetDlgCtrlID(m_case, IDC_CASE), 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Member load type:"), this), 1, 0);
    head->addWidget(SetDlgCtrlID(m_type, IDC_TYPE), 1, 1);
    head->setColumnStretch(1, 1);
    top->addLayout(head);

    auto* directionGroup = new QGroupBox(QStringLiteral("Load Direction (use magnitude sign to reverse):"), this);
    SetDlgCtrlID(directionGroup, IDC_DIRECTION_GROUP);
    auto* directionLayout = new QVBoxLayout(directionGroup);
    m_direction = new QComboBox(directionGroup);
    directionLayout->addWidget(SetDlgCtrlID(m_direction, IDC_DIRECTION));
    directionLayout->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("&On projected member length"), directionGroup), IDC_PROJECTED));
    top->addWidget(directionGroup);

    auto* offsetGroup = new QGroupBox(QStringLiteral("Offset Along Length:"), this);
    SetDlgCtrlID(offsetGroup, IDC_OFFSET_GROUP);
    auto* offsets = new QGridLayout(offsetGroup);
    offsets->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("&Full length"), offsetGroup), IDC_FULL_LENGTH), 0, 0,
                       1, 3);
    m_start = new CUnitsEditCtrl(1, offsetGroup);
    m_end = new CUnitsEditCtrl(1, offsetGroup);
    m_count = new CUnitsEditCtrl(1, offsetGroup);
    offsets->addWidget(labelFor(this, IDC_START_LABEL, QStringLiteral("&Start at:"), m_start), 1, 0);
    offsets->addWidget(SetDlgCtrlID(m_start, IDC_START), 1, 1);
    offsets->addWidget(SetDlgCtrlID(m_count, IDC_COUNT), 1, 2);
    offsets->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("span points"), offsetGroup), IDC_SPAN_POINTS), 1, 3);
    offsets->addWidget(labelFor(this, IDC_END_LABEL, QStringLiteral("&End at:"), m_end), 2, 0);
    offsets->addWidget(SetDlgCtrlID(m_end, IDC_END), 2, 1);
    offsets->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Place loads at span ends also."), offsetGroup), IDC_SPAN_ENDS), 3, 0,
        1, 4);
    offsets->setColumnStretch(1, 1);
    top->addWidget(offsetGroup);

    auto* magnitudeGroup = new QGroupBox(QStringLiteral("Load Magnitude:"), this);
    SetDlgCtrlID(magnitudeGroup, IDC_MAGNITUDE_GROUP);
    auto* magnitudes = new QGridLayout(magnitudeGroup);
    magnitudes->addWidget(
        SetDlgCtrlID(
            new QCheckBox(QStringLiteral("Use ASCE7 (Design Criteria and Service Case settings)"), magnitudeGroup),
            IDC_ASCE7),
        0, 0, 1, 3);
    m_value1 = new CUnitsEditCtrl(1, magnitudeGroup);
    m_value2 = new CUnitsEditCtrl(1, magnitudeGroup);
    m_cf = new CUnitsEditCtrl(1, magnitudeGroup);
    magnitudes->addWidget(labelFor(this, IDC_VALUE1_LABEL, QStringLiteral("&Value 1:"), m_value1), 1, 0);
    magnitudes->addWidget(SetDlgCtrlID(m_value1, IDC_VALUE1), 1, 1);
    magnitudes->addWidget(SetDlgCtrlID(new QLabel(magnitudeGroup), IDC_COMPUTED1), 1, 2);
    magnitudes->addWidget(labelFor(this, IDC_VALUE2_LABEL, QStringLiteral("&Value 2:"), m_value2), 2, 0);
    magnitudes->addWidget(SetDlgCtrlID(m_value2, IDC_VALUE2), 2, 1);
    magnitudes->addWidget(SetDlgCtrlID(new QLabel(magnitudeGroup), IDC_COMPUTED2), 2, 2);
    magnitudes->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Reverse direction of wind pressure."), magnitudeGroup), IDC_REVERSE),
        3, 0, 1, 3);
    magnitudes->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Override Cf:"), magnitudeGroup), IDC_OVERRIDE_CF),
                          4, 0);
    magnitudes->addWidget(SetDlgCtrlID(m_cf, IDC_CF), 4, 1);
    magnitudes->setColumnStretch(1, 1);
    magnitudes->setColumnMinimumWidth(2, 110);
    top->addWidget(magnitudeGroup);

    auto* selectionGroup = new QGroupBox(QStringLiteral("Members Selected:"), this);
    SetDlgCtrlID(selectionGroup, IDC_SELECTION_GROUP);
    auto* selection = new QVBoxLayout(selectionGroup);
    selection->addWidget(SetDlgCtrlID(new QLabel(selectionGroup), IDC_SELECTION));
    selection->addWidget(SetDlgCtrlID(new QLabel(selectionGroup), IDC_LENGTH));
    top->addWidget(selectionGroup);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    top->addWidget(buttons);

    // These signals fire on user action, not when code sets an index or a check state, so
    // OnInitDialog and typeChanged can set the controls without running the handlers.
    connect(m_case, qOverload<int>(&QComboBox::activated), this, [this] { OnCaseChanged(); });
    connect(m_type, qOverload<int>(&QComboBox::activated), this, [this] { OnTypeChanged(); });
    connect(m_direction, qOverload<int>(&QComboBox::activated), this, [this] { OnDirectionChanged(); });
    connect(dlgItem<QCheckBox>(IDC_FULL_LENGTH), &QCheckBox::clicked, this, [this] { OnFullLength(); });
    connect(dlgItem<QCheckBox>(IDC_ASCE7), &QCheckBox::clicked, this, [this] { OnASCE7(); });
    connect(dlgItem<QCheckBox>(IDC_REVERSE), &QCheckBox::clicked, this, [this] { OnReverse(); });
    connect(dlgItem<QCheckBox>(IDC_OVERRIDE_CF), &QCheckBox::clicked, this, [this] { OnOverrideCf(); });
    // editingFinished comes when the field is left or Enter is pressed, so the computed figure is
    // not worked out at each keystroke.
    for (CUnitsEditCtrl* edit : {m_value1, m_value2, m_cf})
        connect(edit, &QLineEdit::editingFinished, this, [this] { OnValueLeft(); });
}

int CNewMemberLoadDlg::spanPoints() const
{
    return remembered.spanPoints;
}

// Units and starting values go in first, then the check boxes, then typeChanged, because the
// layout reads the boxes and rewrites the fields. The selected members are described last.
BOOL CNewMemberLoadDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    FillServiceCaseList(*m_case, m_load);

    for (int t = 0; t < kMemberLoadTypes; ++t)
        m_type->addItem(QString::fromLatin1(MemberLoadTypeName[t]), t);
    // The type is found by the data stored with its item, and an unknown one falls back to the
    // first entry. m_typeIndex keeps the last accepted choice, to which typeChanged returns after
    // a refusal.
    const int typeIndex = m_type->findData(int(m_load.type()));
    m_type->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
    m_typeIndex = m_type->currentIndex();

    // Force is a starting unit for the two value fields; layOutMagnitudes changes it to suit the
    // load type. The other fields keep the unit given here.
    m_value1->SetupControl(IDC_VALUE1, m_value1->parentWidget(), unForce, urAny);
    m_value2->SetupControl(IDC_VALUE2, m_value2->parentWidget(), unForce, urAny);
    m_start->SetupControl(IDC_START, m_start->parentWidget(), unLength, urNonNegative);
    m_end->SetupControl(IDC_END, m_end->parentWidget(), unLength, urNonNegative);
    m_cf->SetupControl(IDC_CF, m_cf->parentWidget(), unNumber, urNonNegative);
    m_count->SetupControl(IDC_COUNT, m_count->parentWidget(), unNumber, urPositive);
    // OnOK accepts counts above 100, but they are not offered again: 250 entered last time comes
    // back as 2.
    if (remembered.spanPoints < 2 || remembered.spanPoints > 100)
        remembered.spanPoints = 2;
    m_count->SetValue(remembered.spanPoints);
    m_start->SetValue(0.0);
    m_end->SetValue(0.0);

    CheckDlgButton(IDC_FULL_LENGTH, m_load.fullLength() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ASCE7, m_load.useASCE7IceWind() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_REVERSE, m_load.reverseASCE7WindDirection() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OVERRIDE_CF, m_load.hasOverrideCf() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PROJECTED, BST_UNCHECKED);
    CheckDlgButton(IDC_SPAN_ENDS, BST_UNCHECKED);

    m_initialising = true;
    // Passing true skips the test of the case's load source, so a load whose type and case do not
    // match can still be opened. OnOK tests the pair again.
    typeChanged(true);
    m_initialising = false;

    const int selected = theModel.elements(eeMember, EScope::Selected).size();
    double length = 0.0;
    if (selected == 1) {
        if (const CElement* m = theModel.element(eeMember, 1, EScope::Selected)) {
            m_load.member(dynamic_cast<const CMember*>(m));
            SetDlgItemText(IDC_SELECTION, m->name());
            length = m->length();
        } else {
            SetDlgItemText(IDC_SELECTION, QStringLiteral("<error>"));
            SetDlgItemText(IDC_LENGTH, QStringLiteral("<error>"));
            return TRUE;
        }
    } else {
        SetDlgItemText(IDC_SELECTION, QStringLiteral("%1 Members").arg(selected));
        const CElement* first = theModel.element(eeMember, 1, EScope::Selected);
        length = first ? first->length() : 0.0;
        // A length of 0 stands for no common length and ends the loop. Lengths 120, 120 and 96
        // keep 120 at the second member and drop to 0 at the third, which is shown as varies.
        for (int i = 2; i <= selected && length != 0.0; ++i) {
            const CElement* m = theModel.element(eeMember, i, EScope::Selected);
            if (!m || !equal(m->length(), length))
                length = 0.0;
        }
    }
    if (zero(length)) {
        SetDlgItemText(IDC_LENGTH, QStringLiteral("Length: [varies]"));
    } else {
        SetDlgItemText(
            IDC_LENGTH,
            QStringLiteral("Length = %1 (%2)").arg(Units::show(unLength, length), Units::show(unSmallLength, length)));
        remembered.cf = m_load.Cf();
    }
    // typeChanged ran before a single selected member was attached to the load, so the figure is
    // worked out again.
    if (m_load.type() == mlWind || m_load.type() == mlIce)
        refreshComputed();
    return TRUE;
}

// Relies on the translations coming before edRX in the enumeration. It asks the load, not the
// combo, so a new direction must be stored in the load first.
bool CNewMemberLoadDlg::isForce() const
{
    return m_load.direction() < edRX;
}

// The load type is not tested against the new case here. A wind load left in a case without a wind
// source is stopped in OnOK.
void CNewMemberLoadDlg::OnCaseChanged()
{
    TakeChosenCase(*m_case, m_load);
}

void CNewMemberLoadDlg::OnTypeChanged()
{
    typeChanged(false);
}

// Stores the type, settles a direction for it, refills the direction list and lays out the fields.
// The order matters, because the list index and the force or moment labels depend on the stored
// type and direction. The source test comes before any of this, so a refused type leaves the load
// alone.
void CNewMemberLoadDlg::typeChanged(bool initialising)
{
    const auto type = ETMemberLoad(m_type->currentData().toInt());
    if (!initialising) {
        const auto* lc = dynamic_cast<const CServiceCase*>(m_load.loadCase());
        QString refusal;
        if (type == mlWind && !(lc && lc->isWindLoad()))
            refusal = QStringLiteral("Wind loads should only be applied in a service case using a 'wind' load source.");
        else if (type == mlIce && !(lc && lc->isIceLoad()))
            refusal = QStringLiteral("Ice loads should only be applied in a service case using an 'ice' load source.");
        if (!refusal.isEmpty()) {
            AfxMessageBox(refusal, MB_ICONEXCLAMATION);
            // Setting the index from code does not emit activated, so going back to the last
            // accepted type does not start another round.
            m_type->setCurrentIndex(m_typeIndex);
            return;
        }
    }
    m_typeIndex = m_type->currentIndex();
    m_load.type(type);
    if (type == mlTempChange) {
        m_load.direction(edX);
    } else if (type == mlTempGradient) {
        // Rotation about z is tried first, then about y. If the structure allows neither, the old
        // direction stays and the list lookup below settles it.
        if (theStructure.canMembersDisplace(edRZ))
            m_load.direction(edRZ);
        else if (theStructure.canMembersDisplace(edRY))
            m_load.direction(edRY);
    } else if (type == mlIce) {
        const int vertical = theProject.designCriteria().getVerticalDirection();
        // A setting outside 0 to 2 names no axis, so the direction is then left as it was.
        if (vertical >= 0 && vertical <= 2)
            m_load.direction(IntToETDir(vertical));
        // Ice weighs down along the global vertical axis, whatever the member's own axes.
        m_load.setGlobal(true);
    }

    m_direction->clear();
    const int count = MemberLoadDirectionCount(type);
    for (int i = 0; i < count; ++i) {
        const char* name = MemberLoadDirectionName(type, i);
        m_direction->addItem(QString::fromLatin1(name ? name : ""));
    }
    if (count > 0) {
        const int index = MemberLoadDirectionIndex(m_load);
        if (index >= 0 && index < count) {
            m_direction->setCurrentIndex(index);
        } else {
            // The load's direction is not among this type's choices: it takes the one shown.
            m_direction->setCurrentIndex(0);
            SetMemberLoadDirection(m_load, 0);
        }
    }

    SetDlgItemText(IDC_DIRECTION_GROUP,
                   type == mlWind      ? QStringLiteral("Wind Direction (use magnitude sign to reverse):")
                       : type == mlIce ? QStringLiteral("Ice: Always vertical, like self-weight")
                                       : QStringLiteral("Load Direction (use magnitude sign to reverse):"));
    // The box can stay checked while it is disabled, which is why OnOK also asks whether it is
    // enabled.
    EnableDlgItem(IDC_PROJECTED, (type == mlUniform || type == mlLinear) && m_load.isGlobal());
    layOutMagnitudes();
    layOutPositions();
}

// The new direction is stored first, so isForce already tells the new kind while the fields still
// have their old unit. That gap is what allows the typed numbers to be carried over before
// layOutMagnitudes changes the units.
void CNewMemberLoadDlg::OnDirectionChanged()
{
    SetMemberLoadDirection(m_load, m_direction->currentIndex());
    const ETMemberLoad type = m_load.type();
    if (type == mlPoint || type == mlUniform || type == mlLinear || type == mlEvenPoints
        || type == mlFractionalPoints) {
        // The numbers typed stay in the fields: they are kept in the slots of the new kind.
        const bool force = isForce();
        // Carries over the number shown, not the quantity: a 5 in a force field is still a 5 when
        // the field turns into a moment. The field's present unit gives the number shown, and the
        // new unit turns it into an internal value. Blank or invalid text leaves the slot as it
        // was.
        const auto keep = [](CUnitsEditCtrl* edit, double& slot, ETUnit newUnit) {
            if (edit->text().trimmed().isEmpty() || !edit->HasValidData(nullptr, false))
                return;
            slot = Units::internalValue(newUnit, Units::displayValue(edit->Unit(), edit->GetValue()));
        };
        if (isPointType(type)) {
            keep(m_value1, force ? remembered.pointForce : remembered.pointMoment, force ? unForce : unMoment);
        } else {
            const ETUnit unit = force ? unForcePerLength : unMomentPerLength;
            keep(m_value1, force ? remembered.startForce : remembered.startMoment, unit);
            if (type == mlLinear)
                keep(m_value2, force ? remembered.endForce : remembered.endMoment, unit);
        }
        layOutMagnitudes();
    }
    EnableDlgItem(IDC_PROJECTED, (type == mlUniform || type == mlLinear) && m_load.isGlobal());
}

// Hides the magnitude controls, then shows those of the current type, so the cases need not undo
// one another. The fields are refilled from remembered, which replaces text typed since; a caller
// that wants to keep such text must store it first, as OnDirectionChanged does.
void CNewMemberLoadDlg::layOutMagnitudes()
{
    for (int id : {IDC_ASCE7, IDC_VALUE1_LABEL, IDC_VALUE1, IDC_VALUE2_LABEL, IDC_VALUE2, IDC_REVERSE, IDC_OVERRIDE_CF,
                   IDC_CF, IDC_COMPUTED1, IDC_COMPUTED2})
        ShowDlgItem(id, FALSE);
    const auto value1 = [this](const QString& label, ETUnit unit, double value) {
        SetDlgItemText(IDC_VALUE1_LABEL, label);
        // The unit is changed before the value is set, so that the internal value is shown in the
        // new unit.
        m_value1->ChangeUnit(unit);
        m_value1->SetValue(value);
        ShowDlgItem(IDC_VALUE1_LABEL);
        ShowDlgItem(IDC_VALUE1);
    };
    const auto value2 = [this](const QString& label, ETUnit unit, double value) {
        SetDlgItemText(IDC_VALUE2_LABEL, label);
        m_value2->ChangeUnit(unit);
        m_value2->SetValue(value);
        ShowDlgItem(IDC_VALUE2_LABEL);
        ShowDlgItem(IDC_VALUE2);
    };
    const bool force = isForce();
    const bool asce7 = IsDlgButtonChecked(IDC_ASCE7) == BST_CHECKED;
    switch (m_load.type()) {
    case mlPoint:
    case mlEvenPoints:
    case mlFractionalPoints:
        if (force)
            value1(QStringLiteral("&Force:"), unForce, remembered.pointForce);
        else
            value1(QStringLiteral("&Moment:"), unMoment, remembered.pointMoment);
        break;
    case mlUniform:
        if (force)
            value1(QStringLiteral("&Force:"), unForcePerLength, remembered.startForce);
        else
            value1(QStringLiteral("&Moment:"), unMomentPerLength, remembered.startMoment);
        break;
    case mlLinear:
        if (force) {
            value1(QStringLiteral("Start &force:"), unForcePerLength, remembered.startForce);
            value2(QStringLiteral("E&nd force:"), unForcePerLength, remembered.endForce);
        } else {
            value1(QStringLiteral("Start &moment:"), unMomentPerLength, remembered.startMoment);
            value2(QStringLiteral("En&d moment:"), unMomentPerLength, remembered.endMoment);
        }
        break;
    case mlTempChange:
        value1(QStringLiteral("&Temp. change:"), unTemperatureChange, remembered.tempChange);
        break;
    case mlTempGradient:
        value1(QStringLiteral("&Temp. gradient:"), unTemperatureGradient, remembered.tempGradient);
        break;
    case mlWind:
        ShowDlgItem(IDC_ASCE7);
        value1(asce7 ? QStringLiteral("&Ice (nominal):") : QStringLiteral("&Ice thickness:"), unSmallLength,
               remembered.iceThickness);
        ShowDlgItem(IDC_VALUE2_LABEL);
        // With ASCE7 the pressure is not typed. The second label, without its field, becomes the
        // caption for the figure refreshComputed shows in that row, and Cf can be edited while the
        // load has an override.
        if (asce7) {
            ShowDlgItem(IDC_REVERSE);
            SetDlgItemText(IDC_VALUE2_LABEL, QStringLiteral("Wind (automatic)"));
            ShowDlgItem(IDC_OVERRIDE_CF);
            ShowDlgItem(IDC_CF);
            m_cf->SetValue(remembered.cf);
            EnableDlgItem(IDC_CF, m_load.hasOverrideCf());
        } else {
            value2(QStringLiteral("&Wind pressure:"), unPressure, remembered.windPressure);
        }
        break;
    case mlIce:
        ShowDlgItem(IDC_ASCE7);
        value1(asce7 ? QStringLiteral("&Ice (nominal):") : QStringLiteral("&Ice thickness:"), unSmallLength,
               remembered.iceThickness);
        // The field stays hidden for ice, but OnOK reads it when ASCE7 and the override box are
        // both checked, so it is given a number here.
        m_cf->SetValue(remembered.cf);
        break;
    }
    // Comes last because refreshComputed reads the thickness and pressure just put into the
    // fields.
    if (m_load.type() == mlWind || m_load.type() == mlIce)
        refreshComputed();
}

// The end field has two meanings: an end position for uniform and linear loads, and a spacing for
// evenly spaced ones. Temperature, wind and ice loads show no position, and their full length box
// stays disabled.
void CNewMemberLoadDlg::layOutPositions()
{
    EnableDlgItem(IDC_FULL_LENGTH, FALSE);
    for (int id : {IDC_START_LABEL, IDC_START, IDC_END_LABEL, IDC_END, IDC_COUNT, IDC_SPAN_POINTS, IDC_SPAN_ENDS})
        ShowDlgItem(id, FALSE);
    const auto start = [this](const QString& label) {
        SetDlgItemText(IDC_START_LABEL, label);
        ShowDlgItem(IDC_START_LABEL);
        ShowDlgItem(IDC_START);
    };
    const auto end = [this](const QString& label) {
        SetDlgItemText(IDC_END_LABEL, label);
        ShowDlgItem(IDC_END_LABEL);
        ShowDlgItem(IDC_END);
    };
    switch (m_load.type()) {
    case mlPoint:
        start(QStringLiteral("&Offset:"));
        break;
    case mlUniform:
    case mlLinear:
        EnableDlgItem(IDC_FULL_LENGTH);
        if (IsDlgButtonChecked(IDC_FULL_LENGTH) != BST_CHECKED) {
            start(QStringLiteral("&Start at:"));
            end(QStringLiteral("&End at:"));
        }
        break;
    case mlEvenPoints:
        start(QStringLiteral("&Offset:"));
        end(QStringLiteral("&Spacing:"));
        break;
    case mlFractionalPoints:
        SetDlgItemText(IDC_START_LABEL, QStringLiteral("&Loads @ 1/"));
        // The label's mnemonic must lead to the count, as the start field is hidden. The early
        // return below keeps the line after the switch from handing the label back to the start
        // field.
        dlgItem<QLabel>(IDC_START_LABEL)->setBuddy(m_count);
        ShowDlgItem(IDC_START_LABEL);
        ShowDlgItem(IDC_COUNT);
        ShowDlgItem(IDC_SPAN_POINTS);
        ShowDlgItem(IDC_SPAN_ENDS);
        return;
    default:
        break;
    }
    dlgItem<QLabel>(IDC_START_LABEL)->setBuddy(m_start);
}

// The load does the calculation: the entries are stored in it and its magnitude is read back as
// force per length. A negative or invalid thickness is not stored, so the figure then rests on the
// thickness the load already had.
void CNewMemberLoadDlg::refreshComputed()
{
    ETUnitError error = ueNone;
    if (m_value1->HasValidData(&error, false) && m_value1->GetValue() >= 0.0)
        m_load.setIceThickness(m_value1->GetValue());
    if (IsDlgButtonChecked(IDC_ASCE7) != BST_CHECKED && m_value2->HasValidData(&error, false))
        m_load.setWindPressure(m_value2->GetValue());
    const QString computed = Units::show(unForcePerLength, m_load.magnitude(0));
    if (m_load.type() == mlWind) {
        SetDlgItemText(IDC_COMPUTED2, computed);
        ShowDlgItem(IDC_COMPUTED2);
    } else if (m_load.type() == mlIce) {
        SetDlgItemText(IDC_COMPUTED1, computed);
        ShowDlgItem(IDC_COMPUTED1);
    }
}

void CNewMemberLoadDlg::OnFullLength()
{
    // Unchecking leaves the load's flag alone and just shows the positions; readSpan clears the
    // flag once both have been read.
    if (IsDlgButtonChecked(IDC_FULL_LENGTH) == BST_CHECKED)
        m_load.setFullLength(true);
    layOutPositions();
}

void CNewMemberLoadDlg::OnASCE7()
{
    // The load is updated before the layout, because layOutMagnitudes ends in refreshComputed,
    // which asks the load for its magnitude.
    m_load.setUseASCE7IceWind(IsDlgButtonChecked(IDC_ASCE7) == BST_CHECKED);
    layOutMagnitudes();
}

void CNewMemberLoadDlg::OnReverse()
{
    m_load.setReverseASCE7WindDirection(IsDlgButtonChecked(IDC_REVERSE) == BST_CHECKED);
    refreshComputed();
}

void CNewMemberLoadDlg::OnOverrideCf()
{
    // A Cf of -1 takes the override away, so a negative remembered value cannot serve as one and
    // is replaced by 2.0.
    if (IsDlgButtonChecked(IDC_OVERRIDE_CF) == BST_CHECKED) {
        if (remembered.cf < 0.0)
            remembered.cf = 2.0;
        m_load.setCf(remembered.cf);
        EnableDlgItem(IDC_CF);
    } else {
        m_load.setCf(-1.0);
        EnableDlgItem(IDC_CF, FALSE);
    }
    m_cf->SetValue(m_load.Cf());
    refreshComputed();
}

void CNewMemberLoadDlg::OnValueLeft()
{
    if (m_load.type() == mlWind || m_load.type() == mlIce)
        refreshComputed();
}

// For most magnitudes in OnOK an empty field means keep what the load has, not zero. A point
// load's magnitude is read regardless.
bool CNewMemberLoadDlg::holdsText(const CUnitsEditCtrl* edit) const
{
    return !edit->text().isEmpty();
}

// On failure value is left as it was, so a caller has to stop there instead of using it.
bool CNewMemberLoadDlg::read(CUnitsEditCtrl* edit, double& value)
{
    if (!edit->HasValidData(nullptr, true))
        return false;
    value = edit->GetValue();
    return true;
}

// The span of a uniform or linear load: the whole member, or from the start to the end position.
bool CNewMemberLoadDlg::readSpan()
{
    if (IsDlgButtonChecked(IDC_FULL_LENGTH) == BST_CHECKED) {
        m_load.setFullLength(true);
        return true;
    }
    // With either position blank, the load keeps its span and full length flag, and the entry is
    // accepted.
    if (!holdsText(m_start) || !holdsText(m_end))
        return true;
    double start = 0.0, end = 0.0;
    if (!read(m_start, start) || !read(m_end, end))
        return false;
    // Equal positions are refused too: a load from 24 to 24 covers no length.
    if (!(start < end)) {
        AfxMessageBox(QStringLiteral("Please make sure the end offset is greater than the start offset."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The flag and both offsets are written after the checks, so a refused span changes nothing in
    // the load.
    m_load.setFullLength(false);
    m_load.offset(start, 0);
    m_load.offset(end, 1);
    return true;
}

// Handles the entries by load type. Values go into the load and into remembered as they are read,
// so some may already be stored when a later one is refused. The dialog then stays open, and the
// load can be relied on once the base class OnOK has been reached.
void CNewMemberLoadDlg::OnOK()
{
    // Returns void, so that return refuse(...) shows the message and leaves OnOK in one statement.
    const auto refuse = [](const char* text) { AfxMessageBox(QString::fromLatin1(text), MB_ICONEXCLAMATION); };
    m_load.onProjectedLength(IsDlgButtonChecked(IDC_PROJECTED) == BST_CHECKED && IsDlgItemEnabled(IDC_PROJECTED));
    double start = 0.0, end = 0.0;
    // Both positions are checked before the type is looked at, even if their fields are hidden. A
    // blank field leaves 0.0, which puts a point load at the start of the member.
    if ((holdsText(m_start) && !read(m_start, start)) || (holdsText(m_end) && !read(m_end, end)))
        return;
    const bool force = isForce();
    const ETMemberLoad type = m_load.type();
    const auto* lc = dynamic_cast<const CServiceCase*>(m_load.loadCase());
    const bool windCase = lc && lc->isWindLoad();
    const bool iceCase = lc && lc->isIceLoad();
    const bool asce7 = IsDlgButtonChecked(IDC_ASCE7) == BST_CHECKED;

    switch (type) {
    case mlPoint: {
        double v = 0.0;
        if (!read(m_value1, v))
            return;
        (force ? remembered.pointForce : remembered.pointMoment) = v;
        m_load.magnitude(v, 0);
        if (zero(v))
            return refuse("Please enter a non-zero load magnitude.");
        m_load.offset(start, 0);
        break;
    }
    case mlUniform:
        if (holdsText(m_value1)) {
            double v = 0.0;
            if (!read(m_value1, v))
                return;
            (force ? remembered.startForce : remembered.startMoment) = v;
            m_load.magnitude(v, 0);
            // Compared exactly, unlike the zero test for point loads, so a very small force per
            // length still passes.
            if (v == 0.0)
                return refuse("Please enter a non-zero load magnitude.");
        }
        if (!readSpan())
            return;
        break;
    case mlLinear:
        // Both ends are taken together or not at all. One end may be zero, for a load that grows
        // from or falls to nothing, but not both.
        if (holdsText(m_value1) && holdsText(m_value2)) {
            double v1 = 0.0, v2 = 0.0;
            if (!read(m_value1, v1) || !read(m_value2, v2))
                return;
            (force ? remembered.startForce : remembered.startMoment) = v1;
            (force ? remembered.endForce : remembered.endMoment) = v2;
            m_load.magnitude(v1, 0);
            m_load.magnitude(v2, 1);
            if (zero(v1) && zero(v2))
                return refuse("Please enter a non-zero load magnitude for at least one end.");
        }
        if (!readSpan())
            return;
        break;
    case mlTempChange:
    case mlTempGradient:
        // A gradient must be about y or z. If the load has neither and y is possible, the user has
        // to choose; otherwise z is set without asking.
        if (type == mlTempGradient && m_load.direction() != edRY && m_load.direction() != edRZ) {
            if (theStructure.canMembersDisplace(edRY))
                return refuse("Please select thermal gradient direction.");
            m_load.direction(edRZ);
        }
        if (holdsText(m_value1)) {
            double v = 0.0;
            if (!read(m_value1, v))
                return;
            (type == mlTempChange ? remembered.tempChange : remembered.tempGradient) = v;
            m_load.magnitude(v, 0);
        }
        break;
    case mlWind:
    case mlIce: {
        m_load.setUseASCE7IceWind(asce7);
        // The case may have changed since the type was picked, so its source is tested again.
        // ASCE7 wind needs a wind case, while ASCE7 ice is accepted in a wind or an ice case.
        if (type == mlWind && asce7 && !windCase)
            return refuse("ASCE7 Wind loads are only calculated within 'Wind' Service Load Cases.  Please change the "
                          "load case or use 'manual' wind pressure input.");
        if (type == mlIce && asce7 && !windCase && !iceCase)
            return refuse("ASCE7 Ice loads are only calculated within 'Wind' or 'Ice' Service Load Cases.  Please "
                          "change the load case or use 'manual' ice and wind values.");
        // Typed values belong to a case of their own source too.
        if (type == mlWind && !asce7 && !windCase)
            return refuse("Wind loads should only be applied in a service case using a 'wind' load source.");
        if (type == mlIce && !asce7 && !iceCase)
            return refuse("Ice loads should only be applied in a service case using an 'ice' load source.");
        if (holdsText(m_value1)) {
            double t = 0.0;
            if (!read(m_value1, t))
                return;
            remembered.iceThickness = t;
            if (t < 0.0)
                return refuse("Please enter a non-negative value for the ice thickness.");
            m_load.setIceThickness(t);
        }
        if (asce7) {
            if (IsDlgButtonChecked(IDC_OVERRIDE_CF) == BST_CHECKED) {
                double cf = 0.0;
                if (!read(m_cf, cf))
                    return;
                // The limits apply to wind loads, and 0.01 and 10 themselves pass.
                if (type == mlWind && (cf < 0.01 || cf > 10.0))
                    return refuse("Please enter a positive Cf value.  Typical values range from 0.5 to 2.0");
                remembered.cf = cf;
                m_load.setCf(cf);
            } else {
                m_load.setCf(-1.0);
            }
            m_load.setReverseASCE7WindDirection(IsDlgButtonChecked(IDC_REVERSE) == BST_CHECKED);
            // The pressure is not typed with ASCE7, so its field and the tests on it are passed
            // over.
            break;
        }
        if (holdsText(m_value2)) {
            double p = 0.0;
            if (!read(m_value2, p))
                return;
            remembered.windPressure = p;
            m_load.setWindPressure(p);
        }
        // Pressures are small numbers in internal units, so this test brings its own tolerance: 20
        // psf is about 0.00014, while 1e-8 is about 0.0014 psf.
        if (type == mlWind && zero(m_load.windPressure(), 1e-8))
            return refuse("Please enter a non-zero value for the wind pressure.");
        if (type == mlIce && zero(m_load.iceThickness()) && zero(m_load.windPressure(), 1e-8))
            return refuse("Please enter a non-zero value for either the ice thickness or the wind load.");
        break;
    }
    case mlEvenPoints:
    case mlFractionalPoints: {
        if (holdsText(m_value1)) {
            double v = 0.0;
            if (!read(m_value1, v))
                return;
            (force ? remembered.pointForce : remembered.pointMoment) = v;
            m_load.magnitude(v, 0);
            if (zero(v))
                return refuse("Please enter a non-zero load magnitude.");
        }
        if (type == mlEvenPoints) {
            // Slot 0 takes the offset of the first load and slot 1 the spacing, read from the end
            // field. If one of them is blank neither is taken, and the test below looks at the
            // spacing already stored.
            if (holdsText(m_start) && holdsText(m_end)) {
                m_load.offset(start, 0);
                m_load.offset(end, 1);
            }
            // Also a spacing kept from before: the loads would never reach the member's end.
            if (!(m_load.storedOffset(1) > TOLERANCE))
                return refuse("Please enter a non-zero load spacing.");
            break;
        }
        if (holdsText(m_count)) {
            double n = 0.0;
            if (!read(m_count, n))
                return;
            // Fractions are dropped, so 3.7 becomes 3, and 1.9 becomes 1 and is refused. The cap
            // is tested before the conversion, because converting a double too large for int is
            // undefined behaviour.
            const double whole = std::trunc(n);
            remembered.spanPoints = whole > 1.0e6 ? 1000000 : int(whole);
            if (remembered.spanPoints < 2)
                return refuse("Please enter a value 2 or greater for the fractional span locations.");
        }
        // Covers a blank count field, where the remembered value is used as it is.
        if (remembered.spanPoints < 2)
            return refuse("Please enter a value 2 or greater for the fractional span locations.");
        m_spanEnds = IsDlgButtonChecked(IDC_SPAN_ENDS) == BST_CHECKED;
        // The count and the span end choice are packed into the two offsets. For 4 span points
        // slot 0 gets 0.04 and slot 1 gets 0.044, or 0.048 with loads at the span ends, so the
        // ratio of 1.1 or 1.2 carries the choice. Code that reads these offsets has to use the
        // same factors.
        m_load.offset(remembered.spanPoints / 100.0, 0);
        m_load.offset(remembered.spanPoints * (m_spanEnds ? 1.2 : 1.1) / 100.0, 1);
        break;
    }
    }
    CBVDialog::OnOK();
}

/*
 * Lets the user define a plate load as a uniform, per-node, hydrostatic or linearly varying
 * pressure, or as a temperature change or gradient. A file-wide store of remembered entries feeds
 * the fields: the constructor may overwrite it from an edited load, OnInitDialog shows it, and
 * accepted input goes back into it. The checked type radio decides which fields layOut enables.
 * For the two types that vary across the mesh, the load computes the node pressures, which are
 * then read back into the node fields. OnOK checks the fields of the chosen type and writes them
 * to the caller's load.
 */
#include "dialogs/loads/PlanarLoadDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/SensibleDefault.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/loads/ServiceCaseChoice.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using P = TPlanarLoadDialog;

// Pairs of control id and help topic, closed by a single 0. The three axis radios share one topic.
const int TPlanarLoadDialog::smHelpContext[] = {
    P::IDC_CASE,
    22030,
    P::IDC_UNIFORM,
    22031,
    P::IDC_LINEAR,
    22032,
    P::IDC_HYDROSTATIC,
    22033,
    P::IDC_LINEAR_MESH,
    22034,
    P::IDC_TEMP_CHANGE,
    22035,
    P::IDC_TEMP_GRADIENT,
    22036,
    P::IDC_AXIS_X,
    22037,
    P::IDC_AXIS_Y,
    22037,
    P::IDC_AXIS_Z,
    22037,
    P::IDC_LEVEL,
    22038,
    P::IDC_DENSITY,
    22039,
    P::IDC_START_COORD,
    22040,
    P::IDC_START_PRESSURE,
    22041,
    P::IDC_NODE1,
    22042,
    P::IDC_TEMP_CHANGE_VALUE,
    22043,
    0,
};

namespace {

// A remembered pressure or density that stands for the default until the user enters one.
constexpr double kDefault = std::numeric_limits<double>::quiet_NaN();

// The default pressure: a floor load of 100 psf, or 5 kPa, in the user's units (one internal unit
// would be 144 ksf). The default density: water's, 62.4 pcf or 9.81 kN/m^3.
double defaultPressure()
{
    // Pressures are held in kip per square inch: 1 psf is 0.001 kip over 144 square inches, so 100
    // psf comes to about 6.94e-4.
    constexpr double psf = 0.001 / 144.0;
    // One kN is 0.2248 kip and one metre 39.37 inches, so 5 kPa comes to about 7.25e-4, close to
    // the 100 psf used for the other unit system.
    constexpr double kPa = 0.2248089431 / (39.37007874 * 39.37007874);
    return SensibleDefault(unPressure, 100.0 * psf, 5.0 * kPa);
}

double defaultDensity()
{
    // The same units per cubic inch: 62.4 pcf and 9.81 kN/m^3 both come to about 3.61e-5, so water
    // weighs the same whichever default is picked.
    constexpr double pcf = 0.001 / 1728.0;
    constexpr double kNPerCubicMetre = 0.2248089431 / (39.37007874 * 39.37007874 * 39.37007874);
    return SensibleDefault(unWeightDensity, 62.4 * pcf, 9.81 * kNPerCubicMetre);
}

// The value shown for a remembered one: the default while none was entered.
double shown(double remembered, double (*fallback)())
{
    // NaN compares unequal even to itself, so the test has to be isnan and not a comparison with
    // kDefault. The fallback is a function so that the default is worked out when the value is
    // shown, in the units then in force.
    return std::isnan(remembered) ? fallback() : remembered;
}

// What the fields start from, in internal units. NaN marks an entry whose default depends on the
// user's units; the others start at fixed numbers, such as a start pressure of 0.0006, which is
// 86.4 psf. Pass the node, density and start and end pressure entries through shown() before
// displaying them, as they may be NaN.
struct Remembered
{
    int type = plUniform;
    int axis = 1;
    double node[4] = {kDefault, kDefault, kDefault, kDefault};
    double level = 0.0;
    double density = kDefault;
    double startPressure = 0.0006;
    double endPressure = 0.0003;
    double startCoord = 0.0;
    double endCoord = 0.0;
    double tempChange = 10.0;
    double tempGradient = 10.0;
};
// One store for all uses of this dialog: values taken from an edited load stay here and are
// offered the next time a load is created.
Remembered remembered;

// The pressure slots a uniform, per-node or thermal load does not use.
void resetPressureSlots(bool nodes)
{
    // The first node is left alone because the constructor has already set it from the load. Pass
    // false for a load whose other three node pressures must survive, as the linear type does.
    if (nodes)
        remembered.node[1] = remembered.node[2] = remembered.node[3] = 0.0;
    remembered.level = 0.0;
    remembered.density = kDefault;
    // NaN makes the two mesh pressures show the unit-dependent default, not the fixed numbers a
    // fresh store begins with.
    remembered.startPressure = remembered.endPressure = kDefault;
    remembered.startCoord = remembered.endCoord = 0.0;
}

} // namespace

void TPlanarLoadDialog::resetRemembered()
{
    remembered = Remembered{};
}

// Seeds the remembered entries from the load when editing, then builds the controls. The fields
// stay empty here: OnInitDialog gives them their units first and their values after that, so a
// change to a starting value belongs in the store and not in the widgets.
TPlanarLoadDialog::TPlanarLoadDialog(QWidget* parent, CPlanarLoad& load, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "plate load"), m_load(load), m_mode(mode)
{
    if (mode == edEdit || mode == edEditSelected) {
        // Start from the load edited.
        remembered.node[0] = m_load.magnitude(0);
        const bool stretch = theStructure.canPlanarsStretch();
        const bool bend = theStructure.canPlanarsBend();
        // Takes nodes 2 to 4 from the load; node 1 was taken before the branches. It also clears
        // both temperatures, as the loads that use it are pressures.
        const auto otherNodes = [&] {
            for (int k = 1; k < 4; ++k)
                remembered.node[k] = m_load.magnitude(k);
            remembered.tempChange = remembered.tempGradient = 0.0;
        };
        if (m_load.type() == plTempChange && stretch) {
            remembered.type = plTempChange;
            remembered.tempChange = m_load.magnitude(0);
            remembered.tempGradient = 0.0;
            resetPressureSlots(true);
        } else if (m_load.type() == plTempGradient && bend) {
            remembered.type = plTempGradient;
            remembered.tempGradient = m_load.magnitude(0);
            remembered.tempChange = 0.0;
            resetPressureSlots(true);
        } else if (m_load.isUniform() && bend) {
            // Asks isUniform() and not type(), and does so ahead of the linear and mesh branches,
            // so a load that reports itself uniform opens as one pressure whatever type it
            // carries.
            remembered.type = plUniform;
            remembered.tempChange = remembered.tempGradient = 0.0;
            resetPressureSlots(true);
        } else if (m_load.type() == plLinear && bend) {
            remembered.type = plLinear;
            otherNodes();
            resetPressureSlots(false);
        } else if (m_load.type() == plLinearMesh && bend) {
            remembered.type = plLinearMesh;
            otherNodes();
            // The inputs of the variation are taken as well as the node pressures it produced,
            // since the start and end fields are what the user edits for this type.
            remembered.startPressure = m_load.startPressure();
            remembered.endPressure = m_load.endPressure();
            remembered.startCoord = m_load.startCoordinate();
            remembered.endCoord = m_load.endCoordinate();
            remembered.axis = m_load.axis();
            remembered.level = 0.0;
            remembered.density = kDefault;
        } else if (bend) {
            remembered.type = plHydrostatic;
            otherNodes();
            // Level, density and axis are the inputs of this type. The start and end entries are
            // not touched here, so they keep what was remembered before.
            remembered.level = m_load.fluidLevel();
            remembered.density = m_load.density();
            remembered.axis = m_load.axis();
        }
    }
    if (!theStructure.canPlanarsBend()) {
        // Plates that only stretch take a temperature change alone.
        remembered.type = plTempChange;
        remembered.tempChange = remembered.tempGradient = 0.0;
        remembered.node[1] = remembered.node[2] = remembered.node[3] = 0.0;
        remembered.level = 0.0;
        remembered.density = kDefault;
    }

    setWindowTitle(QStringLiteral("Create Plate Load"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_case = new QComboBox(this);
    auto* caseLabel = new QLabel(QStringLiteral("Load &case:"), this);
    caseLabel->setBuddy(m_case);
    head->addWidget(caseLabel);
    head->addWidget(SetDlgCtrlID(m_case, IDC_CASE), 1);
    top->addLayout(head);

    auto* columns = new QHBoxLayout;
    auto* typeGroup = new QGroupBox(QStringLiteral("Load Type:"), this);
    auto* types = new QVBoxLayout(typeGroup);
    const char* const typeTexts[6] = {"&Uniform pressure",     "&Linear pressure",       "&Hydrostatic (across mesh)",
                                      "L&inear (across mesh)", "&Change in temperature", "&Gradient temperature"};
    // The radio ids run on from IDC_UNIFORM in the order of the texts, and checkedType() turns an
    // id back into a load type by subtraction. Texts, ids and the pl... values must therefore keep
    // the same order: the third radio has offset 2, which has to equal plHydrostatic.
    for (int t = 0; t < 6; ++t) {
        auto* radio = new QRadioButton(QString::fromLatin1(typeTexts[t]), typeGroup);
        types->addWidget(SetDlgCtrlID(radio, IDC_UNIFORM + t));
        // Picking a type rearranges the fields and computes nothing; the node pressures follow
        // when an axis is clicked, a field is left or OK is pressed.
        connect(radio, &QRadioButton::clicked, this, [this] { layOut(); });
    }
    columns->addWidget(typeGroup);

    auto* right = new QVBoxLayout;
    // The axis radios have a box of their own: radios exclude the others of their parent.
    auto* axisBox = new QWidget(this);
    auto* axes = new QHBoxLayout(axisBox);
    axes->setContentsMargins(0, 0, 0, 0);
    axes->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Pressure variation direction:"), axisBox), IDC_AXIS_LABEL));
    for (int a = 0; a < 3; ++a) {
        auto* radio = new QRadioButton(QString::fromLatin1(a == 0 ? "&X" : a == 1 ? "&Y" : "&Z"), axisBox);
        axes->addWidget(SetDlgCtrlID(radio, IDC_AXIS_X + a));
        // Both updates can be called without asking for the type, since each returns at once
        // unless its own type is checked.
        connect(radio, &QRadioButton::clicked, this, [this] {
            updateHydrostatic();
            updateLinearMesh();
        });
    }
    right->addWidget(axisBox);
    auto* across = new QGridLayout;
    m_level = new CUnitsEditCtrl(1, this);
    m_density = new CUnitsEditCtrl(1, this);
    auto* levelLabel = new QLabel(QStringLiteral("&Fluid level:"), this);
    levelLabel->setBuddy(m_level);
    auto* densityLabel = new QLabel(QStringLiteral("&Density:"), this);
    densityLabel->setBuddy(m_density);
    across->addWidget(SetDlgCtrlID(levelLabel, IDC_LEVEL_LABEL), 0, 0);
    across->addWidget(SetDlgCtrlID(m_level, IDC_LEVEL), 0, 1);
    across->addWidget(SetDlgCtrlID(densityLabel, IDC_DENSITY_LABEL), 0, 2);
    across->addWidget(SetDlgCtrlID(m_density, IDC_DENSITY), 0, 3);
    m_startCoord = new CUnitsEditCtrl(1, this);
    m_endCoord = new CUnitsEditCtrl(1, this);
    m_startPressure = new CUnitsEditCtrl(1, this);
    m_endPressure = new CUnitsEditCtrl(1, this);
    across->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Start"), this), IDC_START_LABEL), 1, 1);
    across->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("End"), this), IDC_END_LABEL), 1, 2);
    across->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Coord:"), this), IDC_COORD_LABEL), 2, 0);
    across->addWidget(SetDlgCtrlID(m_startCoord, IDC_START_COORD), 2, 1);
    across->addWidget(SetDlgCtrlID(m_endCoord, IDC_END_COORD), 2, 2);
    across->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Pres.:"), this), IDC_PRESSURE_LABEL), 3, 0);
    across->addWidget(SetDlgCtrlID(m_startPressure, IDC_START_PRESSURE), 3, 1);
    across->addWidget(SetDlgCtrlID(m_endPressure, IDC_END_PRESSURE), 3, 2);
    right->addLayout(across);

    auto* pressures = new QGroupBox(QStringLiteral("Pressure Value(s):"), this);
    auto* nodesGrid = new QGridLayout(pressures);
    // Two nodes to a row, each taking a label column and a field column: k = 3 puts its label at
    // row 1, column 2 and its field at row 1, column 3. The sign note then spans all four columns
    // of row 2.
    for (int k = 0; k < 4; ++k) {
        m_node[k] = new CUnitsEditCtrl(1, pressures);
        auto* label = new QLabel(QStringLiteral("At node &%1:").arg(k + 1), pressures);
        label->setBuddy(m_node[k]);
        nodesGrid->addWidget(SetDlgCtrlID(label, IDC_NODE1_LABEL + k), k / 2, (k % 2) * 2);
        nodesGrid->addWidget(SetDlgCtrlID(m_node[k], IDC_NODE1 + k), k / 2, (k % 2) * 2 + 1);
    }
    auto* sign = new QLabel(QStringLiteral("A positive pressure acts along the plate's local z axis (normal to the "
                                           "plate, by the right-hand rule over its nodes in order), a negative one "
                                           "against it."),
                            pressures);
    sign->setWordWrap(true);
    nodesGrid->addWidget(SetDlgCtrlID(sign, IDC_PRESSURE_SIGN), 2, 0, 1, 4);
    right->addWidget(pressures);
    auto* temperature = new QGroupBox(QStringLiteral("Temperature Value:"), this);
    auto* temps = new QHBoxLayout(temperature);
    m_tempChange = new CUnitsEditCtrl(1, temperature);
    m_tempGradient = new CUnitsEditCtrl(1, temperature);
    auto* tempLabel = new QLabel(QStringLiteral("&Value:"), temperature);
    tempLabel->setBuddy(m_tempChange);
    temps->addWidget(SetDlgCtrlID(tempLabel, IDC_TEMP_LABEL));
    temps->addWidget(SetDlgCtrlID(m_tempChange, IDC_TEMP_CHANGE_VALUE));
    temps->addWidget(SetDlgCtrlID(m_tempGradient, IDC_TEMP_GRADIENT_VALUE));
    right->addWidget(temperature);
    columns->addLayout(right, 1);
    top->addLayout(columns);

    auto* selection = new QGroupBox(QStringLiteral("Plates Selected:"), this);
    auto* lines = new QVBoxLayout(selection);
    lines->addWidget(SetDlgCtrlID(new QLabel(selection), IDC_SELECTION));
    lines->addWidget(SetDlgCtrlID(new QLabel(selection), IDC_AREA));
    top->addWidget(selection);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    top->addWidget(buttons);

    // Leaving one of these fields recomputes the node pressures. This writes to m_load while the
    // dialog is still open, not just on OK.
    for (CUnitsEditCtrl* e : {m_level, m_density})
        connect(e, &QLineEdit::editingFinished, this, [this] { updateHydrostatic(); });
    for (CUnitsEditCtrl* e : {m_startCoord, m_endCoord, m_startPressure, m_endPressure})
        connect(e, &QLineEdit::editingFinished, this, [this] { updateLinearMesh(); });
}

// Runs in a fixed order: the case list, the unit and range of each field, the radios, the
// selection summary, the values and last the layout, which depends on the checked type.
BOOL TPlanarLoadDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    FillServiceCaseList(*m_case, m_load);

    // A fluid level may have either sign, while the start and end coordinates are limited to zero
    // and above.
    m_level->SetupControl(IDC_LEVEL, m_level->parentWidget(), unLength, urAny);
    m_density->SetupControl(IDC_DENSITY, m_density->parentWidget(), unWeightDensity, urSigned);
    m_startCoord->SetupControl(IDC_START_COORD, m_startCoord->parentWidget(), unLength, urNonNegative);
    m_endCoord->SetupControl(IDC_END_COORD, m_endCoord->parentWidget(), unLength, urNonNegative);
    m_startPressure->SetupControl(IDC_START_PRESSURE, m_startPressure->parentWidget(), unPressure, urAny);
    m_endPressure->SetupControl(IDC_END_PRESSURE, m_endPressure->parentWidget(), unPressure, urAny);
    for (int k = 0; k < 4; ++k)
        m_node[k]->SetupControl(IDC_NODE1 + k, m_node[k]->parentWidget(), unPressure, urAny);
    m_tempChange->SetupControl(IDC_TEMP_CHANGE_VALUE, m_tempChange->parentWidget(), unTemperatureChange, urSigned);
    m_tempGradient->SetupControl(IDC_TEMP_GRADIENT_VALUE, m_tempGradient->parentWidget(), unTemperatureGradient,
                                 urSigned);
    // Both temperature fields sit in the same row. For a pressure type layOut() disables the two
    // but hides neither, so without this step they would stand side by side when the dialog opens
    // on a pressure.
    ShowDlgItem(IDC_TEMP_GRADIENT_VALUE, FALSE);
    EnableDlgItem(IDC_TEMP_GRADIENT_VALUE, FALSE);

    // The clamp keeps the id within the six radios, since the type is added straight to the first
    // id.
    CheckRadioButton(IDC_UNIFORM, IDC_TEMP_GRADIENT, IDC_UNIFORM + std::clamp(remembered.type, 0, 5));
    CheckRadioButton(IDC_AXIS_X, IDC_AXIS_Z,
                     remembered.axis == 0       ? IDC_AXIS_X
                         : remembered.axis == 1 ? IDC_AXIS_Y
                                                : IDC_AXIS_Z);
    // Plates that cannot bend take no pressure and no gradient, which leaves the temperature
    // change as the one type to choose.
    if (!theStructure.canPlanarsBend())
        for (int id : {IDC_TEMP_GRADIENT, IDC_UNIFORM, IDC_LINEAR, IDC_HYDROSTATIC, IDC_LINEAR_MESH})
            EnableDlgItem(id, FALSE);
    if (!theStructure.canPlanarsStretch())
        EnableDlgItem(IDC_TEMP_CHANGE, FALSE);

    // Model indices run from 1 to the count, here and in the loops below.
    const int selected = theModel.elements(eePlanar, EScope::Selected).size();
    double area = 0.0;
    if (selected == 1) {
        const CElement* plate = theModel.element(eePlanar, 1, EScope::Selected);
        if (!plate) {
            SetDlgItemText(IDC_SELECTION, QStringLiteral("<error>"));
            SetDlgItemText(IDC_AREA, QStringLiteral("<error>"));
        } else {
            SetDlgItemText(IDC_SELECTION, plate->name());
            area = static_cast<const CPlanar*>(plate)->area();
        }
    } else {
        SetDlgItemText(IDC_SELECTION, QStringLiteral("%1 Plates").arg(selected));
        // The cast gives null for a missing element or one that is not a CPlanar, and such an
        // entry adds nothing to the area.
        for (int i = 1; i <= selected; ++i)
            if (auto* plate = dynamic_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::Selected)))
                area += plate->area();
    }
    // Skipped when the single selected plate could not be found, so that its "<error>" text stays.
    // With nothing selected the line reads "Area: [ZERO]".
    if (selected != 1 || theModel.element(eePlanar, 1, EScope::Selected)) {
        if (zero(area))
            SetDlgItemText(IDC_AREA, QStringLiteral("Area: [ZERO]"));
        else
            SetDlgItemText(
                IDC_AREA,
                QStringLiteral("Area = %1 (%2)").arg(Units::show(unArea, area), Units::show(unSectionArea, area)));
    }

    // The entries that can be NaN go through shown(); level, coordinates and temperatures hold
    // plain numbers and are set directly.
    for (int k = 0; k < 4; ++k)
        m_node[k]->SetValue(shown(remembered.node[k], defaultPressure));
    m_level->SetValue(remembered.level);
    m_density->SetValue(shown(remembered.density, defaultDensity));
    m_startCoord->SetValue(remembered.startCoord);
    m_endCoord->SetValue(remembered.endCoord);
    m_startPressure->SetValue(shown(remembered.startPressure, defaultPressure));
    m_endPressure->SetValue(shown(remembered.endPressure, defaultPressure));
    m_tempChange->SetValue(remembered.tempChange);
    m_tempGradient->SetValue(remembered.tempGradient);
    // Called last, when the type radio is set, to enable the fields that go with it.
    layOut();
    return TRUE;
}

int TPlanarLoadDialog::checkedType() const
{
    const int id = GetCheckedRadioButton(IDC_UNIFORM, IDC_TEMP_GRADIENT);
    // An id of 0 means that no radio is checked, and the load then counts as uniform.
    return id ? id - IDC_UNIFORM : plUniform;
}

int TPlanarLoadDialog::checkedAxis() const
{
    const int id = GetCheckedRadioButton(IDC_AXIS_X, IDC_AXIS_Z);
    // Z is the fallback, so it is also the answer when no axis radio is checked.
    return id == IDC_AXIS_X ? 0 : id == IDC_AXIS_Y ? 1 : 2;
}

// Tells whether a fourth node pressure is wanted. One plate with more than three nodes is enough:
// for three triangles and one quadrilateral the fourth field is open. Which plates are asked
// depends on the mode, because a new load goes to the selected plates while an edited one already
// has its own.
bool TPlanarLoadDialog::fourthNodeCounts() const
{
    const auto four = [](const CPlanar* plate) { return plate && plate->nodes() > 3; };
    if (m_mode == edNew) {
        const int selected = theModel.elements(eePlanar, EScope::Selected).size();
        for (int i = 1; i <= selected; ++i)
            if (four(dynamic_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::Selected))))
                return true;
        return false;
    }
    // A single edited load answers for its own plate, whatever is selected in the model.
    if (m_mode == edEdit)
        return four(m_load.planar());
    // In the remaining mode the plates come from the loads of this load's service case. If the
    // case is not a CServiceCase the loop does not run and three nodes are assumed.
    const auto* lc = dynamic_cast<const CServiceCase*>(m_load.loadCase());
    const int loads = lc ? lc->elementLoads(eePlanar, true) : 0;
    for (int i = 1; i <= loads; ++i)
        if (auto* load = dynamic_cast<const CPlanarLoad*>(lc->elementLoad(eePlanar, i, true));
            load && four(load->planar()))
            return true;
    return false;
}

// Matches the enabled and visible controls to the checked type. It changes no values, so what was
// typed for one type is still there when the user returns to it.
void TPlanarLoadDialog::layOut()
{
    const int type = checkedType();
    const bool thermal = type == plTempChange || type == plTempGradient;
    if (thermal) {
        const bool change = type == plTempChange;
        ShowDlgItem(IDC_TEMP_CHANGE_VALUE, change);
        EnableDlgItem(IDC_TEMP_CHANGE_VALUE, change);
        ShowDlgItem(IDC_TEMP_GRADIENT_VALUE, !change);
        EnableDlgItem(IDC_TEMP_GRADIENT_VALUE, !change);
        SetDlgItemText(IDC_TEMP_LABEL,
                       change ? QStringLiteral("Temperature Change:") : QStringLiteral("Temperature Gradient:"));
        for (int k = 0; k < 4; ++k) {
            EnableDlgItem(IDC_NODE1 + k, FALSE);
            EnableDlgItem(IDC_NODE1_LABEL + k, FALSE);
        }
        EnableDlgItem(IDC_PRESSURE_SIGN, FALSE);
    } else {
        EnableDlgItem(IDC_PRESSURE_SIGN, TRUE);
        EnableDlgItem(IDC_TEMP_CHANGE_VALUE, FALSE);
        EnableDlgItem(IDC_TEMP_GRADIENT_VALUE, FALSE);
        const bool four = fourthNodeCounts();
        for (int k = 0; k < 4; ++k) {
            // A uniform pressure uses the first field alone and a linear one the first three, or
            // four if a plate has a fourth node. The types that vary across the mesh open none, as
            // their node pressures are computed and just displayed.
            const bool on = type == plUniform ? k == 0 : type == plLinear ? (k < 3 || four) : false;
            EnableDlgItem(IDC_NODE1 + k, on);
            EnableDlgItem(IDC_NODE1_LABEL + k, on);
        }
    }
    const bool hydro = type == plHydrostatic;
    const bool mesh = type == plLinearMesh;
    for (int id : {IDC_AXIS_LABEL, IDC_AXIS_X, IDC_AXIS_Y, IDC_AXIS_Z})
        EnableDlgItem(id, hydro || mesh);
    // The level and density row and the start and end grid are hidden as well as disabled, so a
    // type shows just the inputs it needs.
    for (int id : {IDC_LEVEL_LABEL, IDC_LEVEL, IDC_DENSITY_LABEL, IDC_DENSITY}) {
        ShowDlgItem(id, hydro);
        EnableDlgItem(id, hydro);
    }
    for (int id : {IDC_START_LABEL, IDC_END_LABEL, IDC_COORD_LABEL, IDC_PRESSURE_LABEL, IDC_START_COORD, IDC_END_COORD,
                   IDC_START_PRESSURE, IDC_END_PRESSURE}) {
        ShowDlgItem(id, mesh);
        EnableDlgItem(id, mesh);
    }
}

// Reads the node pressures back from m_load, so call it right after the load has been given its
// variation. The results also go into the store, and a later linear load starts from them.
void TPlanarLoadDialog::showNodePressures()
{
    const bool four = fourthNodeCounts();
    for (int k = 0; k < 4; ++k) {
        // For triangles alone the fourth field and its remembered value keep what they had.
        if (k == 3 && !four)
            break;
        m_node[k]->SetValue(m_load.magnitude(k));
        remembered.node[k] = m_load.magnitude(k);
    }
}

// A result of true means that nothing stands in the way, which includes the case of another type
// being checked; false means that a field does not hold valid data. The type is tested first
// because the fields of an unchosen type must not change the load.
bool TPlanarLoadDialog::updateHydrostatic()
{
    if (checkedType() != plHydrostatic)
        return true;
    if (!m_level->HasValidData(nullptr, true) || !m_density->HasValidData(nullptr, true))
        return false;
    // Reached when both fields are valid, so a bad entry leaves the store and the load as they
    // were.
    remembered.level = m_level->GetValue();
    remembered.density = m_density->GetValue();
    remembered.axis = checkedAxis();
    m_load.setHydrostatic(remembered.axis, remembered.density, remembered.level);
    showNodePressures();
    return true;
}

// The counterpart of updateHydrostatic() for the start and end fields, with the same meaning of
// the result. All four fields are checked before the first is stored, so the store never holds
// half of a new variation.
bool TPlanarLoadDialog::updateLinearMesh()
{
    if (checkedType() != plLinearMesh)
        return true;
    for (CUnitsEditCtrl* e : {m_startCoord, m_endCoord, m_startPressure, m_endPressure})
        if (!e->HasValidData(nullptr, true))
            return false;
    remembered.startCoord = m_startCoord->GetValue();
    remembered.endCoord = m_endCoord->GetValue();
    remembered.startPressure = m_startPressure->GetValue();
    remembered.endPressure = m_endPressure->GetValue();
    remembered.axis = checkedAxis();
    // The axis comes first, then the two pressures, then the two coordinates. All four numbers are
    // doubles, so swapped arguments would still compile.
    m_load.setLinearVarying(remembered.axis, remembered.startPressure, remembered.endPressure, remembered.startCoord,
                            remembered.endCoord);
    showNodePressures();
    return true;
}

// Fills the load from the fields of the checked type. Each early return leaves the dialog open for
// a correction, because the base class's OnOK at the end is what accepts it.
void TPlanarLoadDialog::OnOK()
{
    if (TakeChosenCase(*m_case, m_load)) {
        CData::setCopyFlag(CLoad::flagCase, true);
        AfxMessageBox(OtherCaseMessage(), MB_ICONINFORMATION);
    }
    // The copy flags are set through CData itself and not on m_load, so they are not tied to this
    // one load.
    CData::setCopyFlag(CLoad::flagAll, true);
    CData::setCopyFlag(CLoad::flagMagnitude, true);
    CData::setCopyFlag(CLoad::flagType, true);
    const int type = checkedType();
    // A pressure of nothing loads nothing.
    const auto refuseZero = [] {
        AfxMessageBox(QStringLiteral("Please enter a non-zero load magnitude."), MB_ICONEXCLAMATION);
    };
    // Leaves value untouched on failure, so a remembered entry passed in directly keeps its last
    // valid number.
    const auto read = [](CUnitsEditCtrl* e, double& value) {
        if (!e->HasValidData(nullptr, true))
            return false;
        value = e->GetValue();
        return true;
    };
    // The temperatures are not tested for zero; that test is made for uniform and linear
    // pressures.
    if (type == plTempChange) {
        if (!read(m_tempChange, remembered.tempChange))
            return;
        m_load.setThermalIncrease(remembered.tempChange);
    } else if (type == plTempGradient) {
        if (!read(m_tempGradient, remembered.tempGradient))
            return;
        m_load.setThermalGradient(remembered.tempGradient);
    } else {
        // Read for each of the four pressure types, so the first node field has to hold valid data
        // even where its value goes unused, as with a hydrostatic load.
        double first = 0.0;
        if (!read(m_node[0], first))
            return;
        if (type == plUniform) {
            // The limit is in kip per square inch, far below any practical load: 1 psf is about
            // 6.9e-6 and passes easily.
            if (zero(first, 1e-12))
                return refuseZero();
            remembered.node[0] = first;
            m_load.magnitude(first, 0);
            m_load.type(plUniform);
            m_load.setUniform(true);
        } else if (type == plLinear) {
            const int count = fourthNodeCounts() ? 4 : 3;
            // All fields are read into this array first, so a bad entry at node 3 leaves the store
            // and the load unchanged. With three nodes the fourth value stays 0 and is not written
            // to the load.
            double values[4] = {first, 0.0, 0.0, 0.0};
            for (int k = 1; k < count; ++k)
                if (!read(m_node[k], values[k]))
                    return;
            // Refused only if every node in use is zero; pressures of 0.0004, 0 and 0 are
            // accepted.
            if (std::all_of(values, values + count, [](double v) { return zero(v, 1e-12); }))
                return refuseZero();
            for (int k = 0; k < count; ++k) {
                remembered.node[k] = values[k];
                m_load.magnitude(values[k], k);
            }
            m_load.type(plLinear);
        } else if (type == plLinearMesh) {
            // Computes the load again from what the fields now hold. The call may even be the
            // first, since choosing the type alone does not compute anything.
            if (!updateLinearMesh())
                return;
            m_load.type(plLinearMesh);
        } else {
            if (!updateHydrostatic())
                return;
            m_load.type(plHydrostatic);
        }
    }
    CBVDialog::OnOK();
}

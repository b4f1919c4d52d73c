/*
 * Lets the user describe a pressure on an area and stores it in the caller's load when OK is
 * accepted. The constructor builds the controls, OnInitDialog fills them from m_load, and nearly
 * every later choice runs UpdateControls, which works out from the radio buttons and lists what is
 * visible and enabled and ends with setHint. Until OK the choices live in the controls alone; the
 * wind preview is therefore computed on a copy of the load. OnOK checks the numbers first and then
 * writes the case, type, placement, direction and pressures in one pass.
 */
#include "dialogs/loads/AreaLoad.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/loads/ServiceCaseChoice.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

using A = TAreaLoad;

// Control IDs alternate with help topics up to the closing zero. Controls that belong together
// share a topic, such as the two coordinates or the Yes and No answers.
const int TAreaLoad::smHelpContext[] = {
    A::IDC_CASE,
    22050,
    A::IDC_UNIFORM,
    22051,
    A::IDC_LINEAR,
    22052,
    A::IDC_WIND,
    22053,
    A::IDC_DIRECTION,
    22054,
    A::IDC_AXIS,
    22055,
    A::IDC_UNIFORM_PRESSURE,
    22056,
    A::IDC_CORRIDOR_PRESSURE,
    22057,
    A::IDC_START_COORDINATE,
    22058,
    A::IDC_START_PRESSURE,
    22059,
    A::IDC_END_COORDINATE,
    22058,
    A::IDC_END_PRESSURE,
    22059,
    A::IDC_MEMBERS,
    22060,
    A::IDC_PLATES,
    22060,
    A::IDC_PROJECTED,
    22061,
    A::IDC_SURFACE,
    22062,
    A::IDC_YES,
    22063,
    A::IDC_NO,
    22063,
    0,
};

namespace {

// The component of p along the global axis of an axis direction code (0 .. 5); 0 for none.
double along(const CVector3D& p, int code)
{
    // The remainder drops the sense of the direction: codes 1 and 4 both give 1 and read the same
    // component, with its sign as stored.
    return code < 0 ? 0.0 : p.coordinate(code % 3);
}

QString generalHint()
{
    return QStringLiteral("Area loads will be converted to member or plate loads during analysis.  Change the sign of "
                          "the magnitude to reverse the load direction.");
}

// Which way a positive pressure acts: along the direction of load, which is the area's normal for
// loads on plates and for "Normal to Area" (item: the chosen direction, -1 for none).
QString positiveHint(const CAreaLoad& load, bool plates, int item)
{
    // The area's normal is the last entry of the direction list when the area has one: with 4
    // directions that is item 3. Testing item < 0 here also keeps -1 from reaching
    // directionAxisDirection() below.
    const bool normal = plates || item < 0 || (!load.areaNormal().is_zero() && item == load.directionAxisCount() - 1);
    const CVector3D d = normal ? load.areaNormal() : load.directionAxisDirection(item);
    // A zero vector has no direction to name, so the text leaves it out.
    if (d.is_zero())
        return QStringLiteral("A positive pressure acts along the area's normal, its local z axis.");
    if (normal)
        return QStringLiteral("A positive pressure acts along the area's normal, its local z axis (%1 here).")
            .arg(d.directionText());
    return QStringLiteral("A positive pressure acts along %1.").arg(d.directionText());
}

} // namespace

// Builds the controls and their connections; the values follow in OnInitDialog. The load is held
// by reference, so it must outlive the dialog.
TAreaLoad::TAreaLoad(QWidget* parent, CAreaLoad& load, ETDialog mode, bool multiple)
    : CBVDialog(IDD, parent, smHelpContext, "area load"), m_load(load), m_mode(mode), m_multiple(multiple)
{
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    m_case = new QComboBox(this);
    head->addWidget(SetDlgCtrlID(m_case, IDC_CASE), 0, 0);
    head->addWidget(SetDlgCtrlID(new QLabel(this), IDC_CASE_TEXT), 0, 1);
    head->addWidget(SetDlgCtrlID(new QLabel(this), IDC_AREA_TEXT), 1, 0, 1, 2);
    top->addLayout(head);

    auto* middle = new QHBoxLayout;
    auto* typeGroup = new QGroupBox(QStringLiteral("Type of Load:"), this);
    auto* types = new QVBoxLayout(typeGroup);
    for (auto [id, text] :
         {std::pair{int(IDC_UNIFORM), "&Uniform Pressure"}, std::pair{int(IDC_LINEAR), "&Linear Pressure"},
          std::pair{int(IDC_WIND), "&Wind (ASCE 7)"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), typeGroup);
        types->addWidget(SetDlgCtrlID(radio, id));
        // clicked is not emitted when code checks a button, so UpdateControls and backToUniform
        // can switch the type without starting another update.
        connect(radio, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    }
    middle->addWidget(typeGroup);
    auto* placeGroup = new QGroupBox(QStringLiteral("Place Loads On:"), this);
    auto* places = new QVBoxLayout(placeGroup);
    for (auto [id, text] : {std::pair{int(IDC_MEMBERS), "&Members"}, std::pair{int(IDC_PLATES), "&Plates"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), placeGroup);
        places->addWidget(SetDlgCtrlID(radio, id));
        connect(radio, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    }
    places->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Projected Load?"), placeGroup), IDC_PROJECTED));
    middle->addWidget(placeGroup);
    top->addLayout(middle);

    auto* grid = new QGridLayout;
    m_direction = new QComboBox(this);
    auto* directionLabel = new QLabel(QStringLiteral("&Direction of Load:"), this);
    // The buddy is the control that gets the focus when the label's Alt key is pressed, since a
    // label cannot take it.
    directionLabel->setBuddy(m_direction);
    grid->addWidget(directionLabel, 0, 0);
    grid->addWidget(SetDlgCtrlID(m_direction, IDC_DIRECTION), 0, 1, 1, 2);
    m_axis = new QComboBox(this);
    auto* axisLabel = new QLabel(QStringLiteral("Linear &Axis:"), this);
    axisLabel->setBuddy(m_axis);
    grid->addWidget(SetDlgCtrlID(axisLabel, IDC_AXIS_TEXT), 1, 0);
    grid->addWidget(SetDlgCtrlID(m_axis, IDC_AXIS), 1, 1, 1, 2);
    m_uniform = new CUnitsEditCtrl(1, this);
    m_corridor = new CUnitsEditCtrl(1, this);
    auto* uniformLabel = new QLabel(QStringLiteral("&Uniform Pressure:"), this);
    uniformLabel->setBuddy(m_uniform);
    auto* corridorLabel = new QLabel(QStringLiteral("&Corridor Pressure:"), this);
    corridorLabel->setBuddy(m_corridor);
    grid->addWidget(SetDlgCtrlID(uniformLabel, IDC_UNIFORM_TEXT), 2, 0);
    grid->addWidget(SetDlgCtrlID(m_uniform, IDC_UNIFORM_PRESSURE), 2, 1);
    grid->addWidget(SetDlgCtrlID(corridorLabel, IDC_CORRIDOR_TEXT), 3, 0);
    grid->addWidget(SetDlgCtrlID(m_corridor, IDC_CORRIDOR_PRESSURE), 3, 1);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Coordinate"), this), IDC_COORDINATE_HEAD), 4, 1);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Pressure"), this), IDC_PRESSURE_HEAD), 4, 2);
    m_startCoordinate = new CUnitsEditCtrl(1, this);
    m_startPressure = new CUnitsEditCtrl(1, this);
    m_endCoordinate = new CUnitsEditCtrl(1, this);
    m_endPressure = new CUnitsEditCtrl(1, this);
    auto* startLabel = new QLabel(QStringLiteral("&Start:"), this);
    startLabel->setBuddy(m_startCoordinate);
    auto* endLabel = new QLabel(QStringLiteral("&End:"), this);
    endLabel->setBuddy(m_endCoordinate);
    grid->addWidget(SetDlgCtrlID(startLabel, IDC_START_TEXT), 5, 0);
    grid->addWidget(SetDlgCtrlID(m_startCoordinate, IDC_START_COORDINATE), 5, 1);
    grid->addWidget(SetDlgCtrlID(m_startPressure, IDC_START_PRESSURE), 5, 2);
    grid->addWidget(SetDlgCtrlID(endLabel, IDC_END_TEXT), 6, 0);
    grid->addWidget(SetDlgCtrlID(m_endCoordinate, IDC_END_COORDINATE), 6, 1);
    grid->addWidget(SetDlgCtrlID(m_endPressure, IDC_END_PRESSURE), 6, 2);
    m_surface = new QComboBox(this);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Surface:"), this), IDC_SURFACE_TEXT), 7, 0);
    grid->addWidget(SetDlgCtrlID(m_surface, IDC_SURFACE), 7, 1, 1, 2);
    // The answer's radios have a box of their own: radios exclude the others of their parent.
    auto* answer = new QWidget(this);
    auto* outward = new QHBoxLayout(answer);
    outward->setContentsMargins(0, 0, 0, 0);
    outward->addWidget(SetDlgCtrlID(new QLabel(answer), IDC_OUTWARD_TEXT), 1);
    for (auto [id, text] : {std::pair{int(IDC_YES), "Yes"}, std::pair{int(IDC_NO), "No"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), answer);
        outward->addWidget(SetDlgCtrlID(radio, id));
        connect(radio, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    }
    grid->addWidget(answer, 8, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    top->addLayout(grid);

    auto* hintGroup = new QGroupBox(QStringLiteral("Hint:"), this);
    auto* hint = new QLabel(hintGroup);
    hint->setWordWrap(true);
    hint->setMinimumHeight(90);
    hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    (new QVBoxLayout(hintGroup))->addWidget(SetDlgCtrlID(hint, IDC_HINT));
    top->addWidget(hintGroup);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
    setMinimumWidth(460);

    // activated reports the user's choices only. UpdateControls sets the direction list itself,
    // and with currentIndexChanged that would call it again from within.
    connect(m_case, qOverload<int>(&QComboBox::activated), this, [this] { OnCaseChanged(); });
    for (QComboBox* list : {m_direction, m_axis, m_surface})
        connect(list, qOverload<int>(&QComboBox::activated), this, [this] { UpdateControls(); });
    // editingFinished comes on Enter or when the focus leaves, not at each keystroke.
    for (CUnitsEditCtrl* edit :
         {m_uniform, m_corridor, m_startCoordinate, m_endCoordinate, m_startPressure, m_endPressure})
        connect(edit, &QLineEdit::editingFinished, this, [this] { UpdateControls(); });
}

// Takes the sign of the dot product of the area's normal and the vector from the middle of the
// model's bounding box to the area's centroid. It is a proposal for the Yes and No buttons that
// the user can overrule.
bool TAreaLoad::outwardGuess(const CAreaLoad& load)
{
    // Without an area there is nothing to measure, and the answer defaults to outward.
    const CArea* area = load.area();
    if (!area)
        return true;
    const CVector3D n = load.areaNormal();
    const CCoordinate c = area->centroid(false);
    const CCoordinate lo = theModel.minimumCoordinate(), hi = theModel.maximumCoordinate();
    // For a model from x = 0 to 10, a wall at x = 10 gives 10 - 5 = 5 and one at x = 0 gives -5.
    // With a normal along +x the first counts as outward and the second as inward.
    const CVector3D fromMiddle(c.x() - 0.5 * (lo.x() + hi.x()), c.y() - 0.5 * (lo.y() + hi.y()),
                               c.z() - 0.5 * (lo.z() + hi.z()));
    // An area whose plane passes through the middle gives 0 and so counts as not outward.
    return n.dot(fromMiddle) > 0.0;
}

// The case picked in the list, or the load's own case while nothing is picked. The result is null
// if there is no such case or it is not a service case, so callers test it.
CServiceCase* TAreaLoad::chosenCase() const
{
    if (m_case->currentIndex() < 0)
        return dynamic_cast<CServiceCase*>(m_load.loadCase());
    // The list items carry the case's ID, not its position, so the order of the list does not
    // matter here.
    return dynamic_cast<CServiceCase*>(theProject.loadCaseById(m_case->currentData().value<std::uint32_t>()));
}

BOOL TAreaLoad::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    setWindowTitle(m_mode == edEdit               ? QStringLiteral("Edit Area Load")
                       : m_mode == edEditSelected ? QStringLiteral("Edit Area Load Group")
                                                  : QStringLiteral("Create New Area Load"));
    FillServiceCaseList(*m_case, m_load);
    const auto* lc = dynamic_cast<const CServiceCase*>(m_load.loadCase());
    // Wind can be picked only for a wind case; OnCaseChanged applies the same rule when another
    // case is chosen.
    EnableDlgItem(IDC_WIND, lc && lc->isWindLoad());
    SetDlgItemText(IDC_CASE_TEXT, lc ? QStringLiteral("Load Case:  %1").arg(lc->name()) : QString());
    // The text follows the number of selected areas, while the name comes from the load's own
    // area, which may be null.
    const int areas = theModel.areas(EScope::Selected).size();
    const CArea* area = m_load.area();
    SetDlgItemText(IDC_AREA_TEXT,
                   areas == 1       ? QStringLiteral("Area to Load:  %1").arg(area ? area->name() : QString())
                       : areas == 0 ? QStringLiteral("Area to Load:  None Selected")
                                    : QStringLiteral("Area to Load:  Selected Areas"));
    // Any type other than linear or wind is shown as uniform.
    const int type = m_load.loadType();
    CheckDlgButton(type == CAreaLoad::altLinear     ? IDC_LINEAR
                       : type == CAreaLoad::altWind ? IDC_WIND
                                                    : IDC_UNIFORM,
                   BST_CHECKED);
    CheckDlgButton(IDC_PROJECTED, m_load.onProjectedArea() ? BST_CHECKED : BST_UNCHECKED);
    // Each item's data is its index in windAreaNames, which setHint and OnOK read back as the
    // surface number.
    for (int s = 0; s < 7; ++s)
        m_surface->addItem(QString::fromLatin1(windAreaNames[s]), s);
    // The clamp keeps the index within the seven items: a stored -1 shows the first surface and 7
    // the last.
    m_surface->setCurrentIndex(std::clamp(m_load.windSurface(), 0, 6));

    // Where the loads can go: members, or the plates of the model or of the area's mesh.
    bool plates = m_load.loadPlates();
    // At most one of the two buttons is disabled. With neither plates nor members in the model and
    // no mesh on the area, the first branch wins and the load is placed on members.
    if (theModel.elements(eePlanar, EScope::All).size() == 0 && !(area && area->generatesPlates())) {
        plates = false;
        EnableDlgItem(IDC_PLATES, FALSE);
    } else if (theModel.elements(eeMember, EScope::All).size() == 0) {
        plates = true;
        EnableDlgItem(IDC_MEMBERS, FALSE);
    }
    CheckDlgButton(plates ? IDC_PLATES : IDC_MEMBERS, BST_CHECKED);
    // A new load proposes an answer; an edited one shows the answer it holds.
    const bool outward = m_mode == edNew ? outwardGuess(m_load) : m_load.areaNormalIsOutward();
    CheckDlgButton(outward ? IDC_YES : IDC_NO, BST_CHECKED);

    // Each edit learns its kind of quantity, pressure or length, before it is given a value below.
    m_uniform->SetupControl(IDC_UNIFORM_PRESSURE, m_uniform->parentWidget(), unPressure, urAny);
    m_corridor->SetupControl(IDC_CORRIDOR_PRESSURE, m_corridor->parentWidget(), unPressure, urAny);
    m_startCoordinate->SetupControl(IDC_START_COORDINATE, m_startCoordinate->parentWidget(), unLength, urAny);
    m_startPressure->SetupControl(IDC_START_PRESSURE, m_startPressure->parentWidget(), unPressure, urAny);
    m_endCoordinate->SetupControl(IDC_END_COORDINATE, m_endCoordinate->parentWidget(), unLength, urAny);
    m_endPressure->SetupControl(IDC_END_PRESSURE, m_endPressure->parentWidget(), unPressure, urAny);
    m_uniform->SetValue(m_load.magnitude(0));
    m_corridor->SetValue(m_load.corridorMagnitude());

    // The item data is the index that directionAxisDirection() expects. Later code treats a list
    // without a current item as direction -1.
    const int directions = m_load.directionAxisCount();
    for (int i = 0; i < directions; ++i)
        m_direction->addItem(m_load.directionAxisName(i), i);
    m_direction->setCurrentIndex(m_load.directionAxisIndex(m_load.loadDirection()));
    const int axes = m_load.linearAxisCount();
    for (int i = 0; i < axes; ++i)
        m_axis->addItem(m_load.linearAxisName(i), i);
    // The load keeps its pressures in the w of three points. The linear axis is not read as such
    // but derived from the step between the first two points.
    CVector3D points[3];
    m_load.getMagnitudes(points);
    const CVector3D span = points[1] - points[0];
    const int axisIndex = m_load.linearAxisIndex(span);
    // If the step matches none of the axes, as when the two points coincide, the first axis is
    // proposed.
    m_axis->setCurrentIndex(axisIndex >= 0 ? axisIndex : 0);
    const int code = span.direction();
    m_startPressure->SetValue(points[0].w);
    m_endPressure->SetValue(points[1].w);
    // For points (0, 2, 0) and (0, 8, 0) the step is (0, 6, 0), so the y components 2 and 8 appear
    // as start and end. Without a direction both show 0.
    m_startCoordinate->SetValue(along(points[0], code));
    m_endCoordinate->SetValue(along(points[1], code));
    // Comes last because it reads the buttons and lists filled above.
    UpdateControls();
    return TRUE;
}

// Adjusts the controls to the new case but leaves the load alone; OnOK hands the case over.
void TAreaLoad::OnCaseChanged()
{
    // Wind belongs to wind cases.
    const CServiceCase* lc = chosenCase();
    const bool wind = lc && lc->isWindLoad();
    EnableDlgItem(IDC_WIND, wind);
    // Disabling the button does not uncheck it. Without this step OnOK would still find wind
    // checked and store a wind load in a case that is not a wind case.
    if (!wind && IsDlgButtonChecked(IDC_WIND) == BST_CHECKED) {
        CheckDlgButton(IDC_WIND, BST_UNCHECKED);
        CheckDlgButton(IDC_UNIFORM, BST_CHECKED);
    }
    UpdateControls();
}

// Explains why wind cannot be used and puts the dialog back to a uniform pressure.
void TAreaLoad::backToUniform(const QString& why)
{
    AfxMessageBox(why, MB_ICONEXCLAMATION);
    CheckDlgButton(IDC_WIND, BST_UNCHECKED);
    CheckDlgButton(IDC_UNIFORM, BST_CHECKED);
    // UpdateControls has already passed its uniform part, with wind still checked, when it calls
    // this method. The uniform controls must therefore be shown here or they would stay hidden.
    for (int id : {IDC_UNIFORM_PRESSURE, IDC_CORRIDOR_PRESSURE, IDC_UNIFORM_TEXT, IDC_CORRIDOR_TEXT})
        ShowDlgItem(id);
}

// Starts from a known state, with the type-dependent controls hidden, and then shows those of the
// chosen type. The result does not depend on which type was shown before, so it can be called at
// any time after OnInitDialog has filled the lists.
void TAreaLoad::UpdateControls()
{
    for (int id : {IDC_UNIFORM_PRESSURE, IDC_CORRIDOR_PRESSURE, IDC_START_COORDINATE, IDC_START_PRESSURE,
                   IDC_END_COORDINATE, IDC_END_PRESSURE, IDC_AXIS, IDC_SURFACE, IDC_UNIFORM_TEXT, IDC_CORRIDOR_TEXT,
                   IDC_AXIS_TEXT, IDC_COORDINATE_HEAD, IDC_PRESSURE_HEAD, IDC_START_TEXT, IDC_END_TEXT,
                   IDC_SURFACE_TEXT, IDC_OUTWARD_TEXT, IDC_YES, IDC_NO})
        ShowDlgItem(id, FALSE);
    ShowDlgItem(IDC_DIRECTION);
    // Undoes the disabling done further down for wind, which would otherwise last after a change
    // to another type.
    EnableDlgItem(IDC_DIRECTION);
    EnableDlgItem(IDC_UNIFORM_PRESSURE);
    EnableDlgItem(IDC_CORRIDOR_PRESSURE);

    const int directions = m_load.directionAxisCount();
    // Clears the check as well as disabling the box, so that no hidden choice remains from an
    // earlier direction.
    const auto noProjection = [this] {
        EnableDlgItem(IDC_PROJECTED, FALSE);
        CheckDlgButton(IDC_PROJECTED, BST_UNCHECKED);
    };
    // With fewer than two directions there is nothing to choose.
    if (directions < 2) {
        EnableDlgItem(IDC_DIRECTION, FALSE);
        noProjection();
    } else if (m_direction->count() > 0) {
        const int item = m_direction->currentIndex() >= 0 ? m_direction->currentData().toInt() : -1;
        // Loads on plates act along the normal, and without a chosen direction there is nothing to
        // project along.
        if (IsDlgButtonChecked(IDC_PLATES) == BST_CHECKED || item < 0) {
            noProjection();
        } else {
            const CVector3D d = m_load.directionAxisDirection(item);
            // For unit vectors a dot product of 1 or -1 means that the load is parallel to the
            // normal, where projected and true area are the same. A vertical load on a 45 degree
            // slope gives about 0.71 and keeps the option.
            if (equal(std::fabs(d.dot(m_load.areaNormal())), 1.0))
                noProjection();
            else
                EnableDlgItem(IDC_PROJECTED);
        }
    }

    if (IsDlgButtonChecked(IDC_UNIFORM) == BST_CHECKED)
        for (int id : {IDC_UNIFORM_PRESSURE, IDC_CORRIDOR_PRESSURE, IDC_UNIFORM_TEXT, IDC_CORRIDOR_TEXT})
            ShowDlgItem(id);
    if (IsDlgButtonChecked(IDC_LINEAR) == BST_CHECKED)
        for (int id : {IDC_AXIS, IDC_START_COORDINATE, IDC_START_PRESSURE, IDC_END_COORDINATE, IDC_END_PRESSURE,
                       IDC_AXIS_TEXT, IDC_COORDINATE_HEAD, IDC_PRESSURE_HEAD, IDC_START_TEXT, IDC_END_TEXT})
            ShowDlgItem(id);
    if (IsDlgButtonChecked(IDC_WIND) == BST_CHECKED) {
        const CServiceCase* lc = chosenCase();
        // The case's two lengths are tested before the project's roof height, so one message
        // appears at a time. A null case skips the first test.
        if (lc && (zero(lc->windLoadDesign().sideLength) || zero(lc->windLoadDesign().projectedWidth))) {
            backToUniform(QStringLiteral("You must enter projected width and building length (L and B) in the load "
                                         "case properties dialog before you can define a wind load.  See Load..Load "
                                         "Case Manager for this."));
        } else if (zero(theProject.designCriteria().getWindRoofHeight())) {
            backToUniform(
                QStringLiteral("You must enter the 'Mean Roof Height' (H) in the project design criteria "
                               "before you can define a wind load.  See the Modify tab of the Project Manager "
                               "for this."));
        } else {
            for (int id : {IDC_SURFACE, IDC_SURFACE_TEXT, IDC_OUTWARD_TEXT, IDC_YES, IDC_NO})
                ShowDlgItem(id);
            // Wind acts along the area's normal.
            if (directions > 0)
                m_direction->setCurrentIndex(directions - 1);
            EnableDlgItem(IDC_DIRECTION, FALSE);
            SetDlgItemText(IDC_OUTWARD_TEXT,
                           QStringLiteral("Area normal is outward? %1")
                               .arg(m_load.directionAxisDirection(directions - 1).directionText()));
        }
    }
    // Must stay last: backToUniform may have changed the type above, and the hint has to match the
    // type that is now checked.
    setHint();
}

// Writes either the general text with the sense of a positive pressure or, for wind, the computed
// pressures and the values behind them.
void TAreaLoad::setHint()
{
    CServiceCase* lc = chosenCase();
    const int surface = m_surface->currentIndex() >= 0 ? m_surface->currentData().toInt() : -1;
    // The wind text needs the case's criteria, so without a case the general text is used.
    if (IsDlgButtonChecked(IDC_WIND) != BST_CHECKED || !lc) {
        const int item = m_direction->currentIndex() >= 0 ? m_direction->currentData().toInt() : -1;
        SetDlgItemText(IDC_HINT,
                       generalHint() + QStringLiteral("\r\n")
                           + positiveHint(m_load, IsDlgButtonChecked(IDC_PLATES) == BST_CHECKED, item));
        return;
    }
    // Without a valid surface the text already shown is left as it is.
    if (surface < 0 || surface > 6)
        return;
    // The pressures of the load as it would be with these choices; the load itself is written on OK.
    CAreaLoad trial(m_load);
    // The case, type, surface, answer and direction are set on the copy before
    // setupWindPressures() is called, so that the pressures follow the current controls and not
    // the stored load.
    trial.loadCase(lc);
    trial.loadType(CAreaLoad::altWind);
    trial.windSurface(surface);
    const bool outward = IsDlgButtonChecked(IDC_YES) == BST_CHECKED;
    trial.areaNormalIsOutward(outward);
    const int directions = trial.directionAxisCount();
    if (directions > 0)
        trial.loadDirection(trial.directionAxisDirection(directions - 1));
    double external = 0.0, internal = 0.0;
    // Both numbers are passed in to be filled with the results.
    trial.setupWindPressures(external, internal);
    CVector3D direction = trial.loadDirection();
    // Turns everything to the outward sense when the normal points inward. External 20 and
    // internal 5 along an inward normal become -20 and -5, with a total of -25, and the named
    // direction is reversed to match.
    if (!outward) {
        direction.scale(-1.0);
        external = -external;
        internal = -internal;
    }
    const CASCE_7_10_WindDesign& wind = lc->windLoadDesign();
    QString hint = QStringLiteral("Pressures are based on load case and design criteria settings.");
    hint += QStringLiteral("\r\nWind Outward Direction: %1\r\n").arg(direction.directionText());
    hint += QStringLiteral("L = %1, B = %2, H = %3")
                .arg(Units::show(unLength, wind.sideLength), Units::show(unLength, wind.projectedWidth),
                     Units::show(unLength, theProject.designCriteria().getWindRoofHeight()));
    // The angle is shown for these two surfaces alone.
    if (surface == 4 || surface == 5)
        hint += QStringLiteral("\r\nTheta = %1").arg(Units::show(unAngle, trial.theta()));
    hint += QStringLiteral("\r\nTotal = %1\r\n(%2 external + %3 internal), positive is outward.")
                .arg(Units::show(unPressure, external + internal), Units::show(unPressure, external),
                     Units::show(unPressure, internal));
    SetDlgItemText(IDC_HINT, hint);
}

// A failed check returns without calling the base class, so the dialog stays open with the load
// unchanged.
void TAreaLoad::OnOK()
{
    const bool uniform = IsDlgButtonChecked(IDC_UNIFORM) == BST_CHECKED;
    const bool linear = IsDlgButtonChecked(IDC_LINEAR) == BST_CHECKED;
    const bool wind = IsDlgButtonChecked(IDC_WIND) == BST_CHECKED;
    // The values are checked before anything is written.
    std::vector<CUnitsEditCtrl*> read;
    // Just the edits of the chosen type are checked, so a bad entry in a hidden one cannot block
    // OK. For wind the list stays empty, as its pressures are not typed in.
    if (uniform)
        read = {m_uniform, m_corridor};
    else if (linear)
        read = {m_startCoordinate, m_startPressure, m_endCoordinate, m_endPressure};
    for (CUnitsEditCtrl* edit : read)
        if (!edit->HasValidData(nullptr, true))
            return;
    // A uniform load is refused only if both its pressures are zero, so a corridor pressure alone
    // will do. A linear load may be zero at one end: 0 to 50 passes, 0 to 0 does not.
    if ((uniform && zero(m_uniform->GetValue(), 1e-12) && zero(m_corridor->GetValue(), 1e-12))
        || (linear && zero(m_startPressure->GetValue(), 1e-12) && zero(m_endPressure->GetValue(), 1e-12))) {
        AfxMessageBox(QStringLiteral("Please enter a non-zero load magnitude."), MB_ICONEXCLAMATION);
        return;
    }

    // Writing begins here. No return follows before the end, so the load is not left half written
    // by a failed check.
    const bool otherCase = TakeChosenCase(*m_case, m_load);
    if (otherCase)
        CData::setCopyFlag(CLoad::flagCase, true);
    CData::setCopyFlag(CLoad::flagAll, true);
    if (otherCase)
        AfxMessageBox(OtherCaseMessage());
    if (uniform)
        m_load.loadType(CAreaLoad::altUniform);
    else if (linear)
        m_load.loadType(CAreaLoad::altLinear);
    else if (wind) {
        // A wind load stores the surface and the answer about the normal instead of typed
        // pressures.
        m_load.loadType(CAreaLoad::altWind);
        m_load.windSurface(m_surface->currentData().toInt());
        m_load.areaNormalIsOutward(IsDlgButtonChecked(IDC_YES) == BST_CHECKED);
    }
    // The box must be both checked and enabled, so a projection that UpdateControls has ruled out
    // is not stored.
    m_load.onProjectedArea(IsDlgButtonChecked(IDC_PROJECTED) == BST_CHECKED && IsDlgItemEnabled(IDC_PROJECTED));
    const bool plates = IsDlgButtonChecked(IDC_PLATES) == BST_CHECKED;
    m_load.loadPlates(plates);
    // For the other types the corridor pressure already in the load is left untouched.
    if (uniform)
        m_load.corridorMagnitude(m_corridor->GetValue());
    if (m_direction->count() > 0) {
        const int item = m_direction->currentIndex() >= 0 ? m_direction->currentData().toInt() : -1;
        // Loads on plates take the area's normal whatever the list shows, and so does a load on
        // members without a chosen direction. This is the same rule that positiveHint() describes
        // to the user.
        m_load.loadDirection(!plates && item >= 0 ? m_load.directionAxisDirection(item) : m_load.areaNormal());
    }
    CVector3D points[3];
    // Reads the present points first, so that whatever is not set below keeps its value. A uniform
    // load changes just the pressures and leaves the positions.
    m_load.getMagnitudes(points);
    if (uniform) {
        for (CVector3D& p : points)
            p.w = m_uniform->GetValue();
    } else if (linear) {
        const double a = m_startCoordinate->GetValue(), b = m_endCoordinate->GetValue();
        points[0].w = m_startPressure->GetValue();
        // The third point shares the end pressure, so the change in pressure lies between the
        // first point and the other two.
        points[1].w = points[2].w = m_endPressure->GetValue();
        // Along the axis chosen, whichever way it points.
        const int code =
            m_axis->currentIndex() >= 0 ? m_load.linearAxisDirection(m_axis->currentData().toInt()).direction() : -1;
        // Without a direction the points keep their coordinates and only the pressures change.
        if (code >= 0) {
            // The reverse of what OnInitDialog reads: with code 4, start 2 and end 8 the axis is 4
            // % 3 = 1, giving (0, 2, 0) and (0, 8, 0).
            const int axis = code % 3;
            points[0].set(axis == 0 ? a : 0.0, axis == 1 ? a : 0.0, axis == 2 ? a : 0.0);
            points[1].set(axis == 0 ? b : 0.0, axis == 1 ? b : 0.0, axis == 2 ? b : 0.0);
        }
    }
    // Wind pressures follow from the case and the design criteria, so the points read above are
    // not written back.
    if (!wind)
        m_load.setMagnitudes(points);
    // Called last, once the load holds all the choices.
    CBVDialog::OnOK();
}

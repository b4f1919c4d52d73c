/*
 * Builds the origin, axis, dimension and mesh pages of the shape wizard and passes their entries
 * along through the single object that state() returns. Constructors make the controls,
 * OnInitDialog gives the edits their units and start values, and OnSetActive redoes what depends
 * on earlier pages. Going on, a page checks its edits first, then writes the shared state and
 * returns the id of the page to follow; -1 or FALSE keeps the user where they are. For a file
 * shape the path ends in OnWizardFinish of the mesh page, which hands the collected origin, turn,
 * dimensions and mesh numbers to the generator under a progress dialog that endRun closes.
 */
#include "dialogs/model/StandardWizardPages.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogMode.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/PlanarPages.h"
#include "dialogs/model/StandardShapePreview.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "dialogs/model/StandardWizardState.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

// --- the common page --------------------------------------------------------------------------

TGenerateStandardPage::TGenerateStandardPage(UINT id, const QString& caption, const int* help, const char* keywords)
    : CBVPropertyPage(id, caption, help, keywords)
{
    auto* row = new QHBoxLayout(this);
    auto* picture = new CStandardShapePictureControl(this);
    SetDlgCtrlID(picture, IDC_PICTURE);
    row->addWidget(picture, 0, Qt::AlignTop);
    // Derived pages lay out their own controls in this empty widget. It must exist before their
    // constructor bodies run, which holds because the base constructor runs first. The stretch of
    // 1 gives it the spare width, while the picture keeps its own size at the top.
    m_body = new QWidget(this);
    row->addWidget(m_body, 1);
}

// The object is a function static, built at the first call, and callers get a reference to that
// one instance. A change made through it is therefore seen by the other pages at once.
CStandardWizardState& TGenerateStandardPage::state()
{
    static CStandardWizardState kept;
    return kept;
}

void TGenerateStandardPage::resetState()
{
    // Assigns into the existing object instead of replacing it, so references obtained from
    // state() earlier stay valid and see the default values.
    state() = CStandardWizardState();
}

bool TGenerateStandardPage::usesZ()
{
    return theStructure.usesCoordinate(2);
}

QRadioButton* TGenerateStandardPage::radio(QWidget* parent, int id, const QString& text)
{
    // The parent decides which buttons exclude each other: Qt makes radio buttons with the same
    // parent exclusive. Buttons that form a separate choice need a separate parent, as the place
    // group and the axis group of the origin page have.
    auto* r = new QRadioButton(text, parent);
    SetDlgCtrlID(r, id);
    return r;
}

void TGenerateStandardPage::fillNodes(QComboBox* list)
{
    list->clear();
    for (const CNode* n : theModel.nodes(EScope::All)) {
        // The entry keeps the node's id, not its pointer, and chosenNode looks the node up in the
        // model again at every use. The id is stored as uint; chooseNode has to wrap it in the
        // same type for findData to match.
        list->addItem(n->name(), QVariant::fromValue(uint(n->id())));
    }
}

CNode* TGenerateStandardPage::chosenNode(QComboBox* list)
{
    // Searches by the text shown even when an entry was picked, so typed and picked names take the
    // same path. The match is exact, including case: "n1" does not find "N1". If two entries have
    // the same text, the first one is taken. Unknown or empty text that matches no entry gives
    // null, which callers must test.
    const int i = list->findText(list->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return nullptr;
    return modelLookup::node(std::uint32_t(list->itemData(i).toUInt()));
}

void TGenerateStandardPage::chooseNode(QComboBox* list, const CNode* node)
{
    // A null node, or one that is not in the list, gives index -1 and leaves nothing selected. The
    // list must be filled before this is called.
    list->setCurrentIndex(node ? list->findData(QVariant::fromValue(uint(node->id()))) : -1);
}

// The group is created under body() but not put into a layout; the caller does that. The edits
// have no unit yet and need SetupControl in OnInitDialog. The ids are fixed, and readPlace finds
// the radio button and the list by them, so a page can hold only one such group.
QGroupBox* TGenerateStandardPage::nodeOrPoint(const QString& title, std::array<CUnitsEditCtrl*, 3>& edits)
{
    auto* where = new QGroupBox(title, body());
    auto* grid = new QGridLayout(where);
    grid->addWidget(radio(where, IDC_NODE_RADIO, QStringLiteral("&Node:")), 0, 0);
    auto* nodes = new QComboBox(where);
    nodes->setEditable(true);
    grid->addWidget(SetDlgCtrlID(nodes, IDC_NODE_LIST), 0, 1, 1, 2);
    grid->addWidget(radio(where, IDC_POINT_RADIO, QStringLiteral("&Point:")), 1, 0);
    const char* texts[3] = {"&X:", "&Y:", "&Z:"};
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    for (int a = 0; a < 3; ++a) {
        auto* l = new QLabel(QString::fromLatin1(texts[a]), where);
        grid->addWidget(l, 2 + a, 1, Qt::AlignRight);
        edits[std::size_t(a)] = new CUnitsEditCtrl(1, where);
        // Makes the label's mnemonic, such as Alt+X, move the focus to the edit.
        l->setBuddy(edits[std::size_t(a)]);
        grid->addWidget(SetDlgCtrlID(edits[std::size_t(a)], ids[a]), 2 + a, 2);
    }
    return where;
}

bool TGenerateStandardPage::readPlace(const std::array<CUnitsEditCtrl*, 3>& edits, double p[3])
{
    // Clearing all three first means that a skipped Z comes out as 0. The array is also changed
    // when the method returns false, so callers pass a local one and copy it to the state only on
    // success.
    p[0] = p[1] = p[2] = 0;
    // In node mode the coordinates come from the model and not from the edits, which merely
    // display them. The place is then exact, however the edits round their text.
    if (IsDlgButtonChecked(IDC_NODE_RADIO)) {
        auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
        const CNode* node = chosenNode(nodes);
        if (!node) {
            warn(QStringLiteral("Node name is not recognized, please select a node from the list."));
            nodes->setFocus();
            return false;
        }
        p[0] = node->x();
        p[1] = node->y();
        p[2] = usesZ() ? node->z() : 0.0;
        return true;
    }
    for (int a = 0; a < 3; ++a) {
        // Without Z the edit is disabled, so its content is neither checked nor read.
        if (a == 2 && !usesZ())
            continue;
        if (!edits[std::size_t(a)]->HasValidData(nullptr, true))
            return false;
        p[a] = edits[std::size_t(a)]->GetValue();
    }
    return true;
}

CUnitsEditCtrl* TGenerateStandardPage::unitEdit(QWidget* parent, QGridLayout* grid, int row, int labelId,
                                                const QString& text, int id)
{
    auto* label = new QLabel(text, parent);
    // A labelId of 0 leaves the label without a control id, for labels that need not be found
    // later.
    if (labelId)
        SetDlgCtrlID(label, labelId);
    auto* edit = new CUnitsEditCtrl(1, parent);
    label->setBuddy(edit);
    // The column depends on what the grid already holds: with three or more columns the label goes
    // to column 1 and the edit to column 2, otherwise to 0 and 1. Wider rows must therefore be
    // added before this is called if the edits are to line up with them.
    grid->addWidget(label, row, grid->columnCount() > 2 ? 1 : 0, Qt::AlignRight);
    grid->addWidget(SetDlgCtrlID(edit, id), row, grid->columnCount() > 2 ? 2 : 1);
    return edit;
}

void TGenerateStandardPage::warn(const QString& text)
{
    MessageBox(nullptr, text, QStringLiteral("Brevant"), MB_OK | MB_ICONEXCLAMATION);
}

bool TGenerateStandardPage::plateStep()
{
    // The pages work on this local copy, and only OK copies it into the state. On Cancel it is
    // dropped and the earlier template stays as it was. It is declared before the sheet and the
    // pages so that it outlives them.
    CPlanar scratch(theController.lastPlanar());
    scratch.name(QStringLiteral("@@"));
    TPropertySheet sheet(QStringLiteral("Edit Plate Element"), this, 0, 0);
    TPlanarPropertiesPage properties(scratch, edEdit, false);
    TMaterialPage material(scratch, edEdit, TMaterialPage::Plate);
    sheet.AddPage(&properties);
    sheet.AddPage(&material);
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
    if (sheet.DoModal() != IDOK)
        return false;
    state().plateTemplate = scratch;
    // Tells the finish step that the template holds the user's plate; while this is false, the
    // controller's last plate is used instead.
    state().plateTemplateSet = true;
    return true;
}

void TGenerateStandardPage::endRun(bool ok)
{
    // Asked while the progress dialog is still up, before the next call closes it. A cancelled run
    // is not reported, because the user already knows that it is incomplete.
    const bool cancelled = ProgressDialogWasCancelled();
    KillProgressDialog(0);
    if (ok || cancelled)
        return;
    warn(QStringLiteral("The structure could not be generated completely.  What was generated stays in the model "
                        "and can be undone in one step."));
}

// --- Origin -----------------------------------------------------------------------------------

const int TGenerateOriginPage::smHelpContext[] = {IDC_NODE_LIST, 22850,      IDC_X, 22851,     IDC_Y, 22851, IDC_Z,
                                                  22851,         IDC_AXIS_Z, 22852, IDC_ANGLE, 22853, 0,     0};

TGenerateOriginPage::TGenerateOriginPage()
    : TGenerateStandardPage(IDD, QStringLiteral("Generate Standard: Origin"), smHelpContext, "generate standard;origin")
{
    // Positions in a selection count from 1, so this is the first selected node. The size is
    // tested first, so position 1 is asked for only when it exists.
    const CNode* first = theModel.nodes(EScope::Selected).size() > 0 ? theModel.node(1, EScope::Selected) : nullptr;
    double* v = state().originValues;
    // The constructor overwrites the origin kept from an earlier run with the selected node, or
    // with zeros when nothing is selected. The angle and the axis choice are left alone and are
    // offered again.
    v[0] = first ? first->x() : 0.0;
    v[1] = first ? first->y() : 0.0;
    v[2] = first && usesZ() ? first->z() : 0.0;

    auto* box = new QVBoxLayout(body());
    QGroupBox* where = nodeOrPoint(QStringLiteral("Origin:"), m_point);
    auto* nodeRadio = dlgItem<QRadioButton>(IDC_NODE_RADIO);
    auto* pointRadio = dlgItem<QRadioButton>(IDC_POINT_RADIO);
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    box->addWidget(where);
    auto* turn = new QGroupBox(QStringLiteral("Rotate Generated Model About:"), body());
    auto* turnBox = new QHBoxLayout(turn);
    turnBox->addWidget(radio(turn, IDC_AXIS_X, QStringLiteral("X Axis")));
    turnBox->addWidget(radio(turn, IDC_AXIS_Y, QStringLiteral("Y Axis")));
    turnBox->addWidget(radio(turn, IDC_AXIS_Z, QStringLiteral("Z Axis")));
    turnBox->addWidget(new QLabel(QStringLiteral("by"), turn));
    m_angle = new CUnitsEditCtrl(1, turn);
    turnBox->addWidget(SetDlgCtrlID(m_angle, IDC_ANGLE));
    box->addWidget(turn);
    // A disk or cylinder is turned by its own axes.
    turn->setVisible(state().fileShape);
    box->addStretch(1);
    (first ? nodeRadio : pointRadio)->setChecked(true);

    // The clicked signal, like activated below, comes from the user and not from setChecked or
    // setCurrentIndex. That is why byNode can set the radio buttons itself without calling itself
    // again.
    connect(nodeRadio, &QRadioButton::clicked, this, [this] { byNode(true); });
    connect(pointRadio, &QRadioButton::clicked, this, [this] { byNode(false); });
    connect(nodes, qOverload<int>(&QComboBox::activated), this, [this, nodes] {
        if (const CNode* n = chosenNode(nodes)) {
            // Picking a node copies its coordinates into the edits for display. Switching to the
            // point afterwards starts from these values.
            const double p[3] = {n->x(), n->y(), usesZ() ? n->z() : 0.0};
            showPoint(p);
        }
    });
}

void TGenerateOriginPage::showPoint(const double p[3])
{
    for (int a = 0; a < 3; ++a)
        m_point[std::size_t(a)]->SetValue(p[a]);
}

void TGenerateOriginPage::byNode(bool on)
{
    // Sets the button as well as the enabled controls, so a caller other than the button's own
    // handler, such as OnInitDialog, leaves the two in step. Z stays disabled where the structure
    // does not use it.
    dlgItem<QRadioButton>(on ? IDC_NODE_RADIO : IDC_POINT_RADIO)->setChecked(true);
    EnableDlgItem(IDC_NODE_LIST, on);
    EnableDlgItem(IDC_X, !on);
    EnableDlgItem(IDC_Y, !on);
    EnableDlgItem(IDC_Z, !on && usesZ());
}

BOOL TGenerateOriginPage::OnInitDialog()
{
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    for (int a = 0; a < 3; ++a)
        m_point[std::size_t(a)]->SetupControl(ids[a], m_point[std::size_t(a)]->parentWidget(), unLength, urAny);
    m_angle->SetupControl(IDC_ANGLE, m_angle->parentWidget(), unAngle, urAny);
    showPoint(state().originValues);
    m_angle->SetValue(state().rotationValue);
    const bool plane = !theStructure.space;
    const int axisIds[3] = {IDC_AXIS_X, IDC_AXIS_Y, IDC_AXIS_Z};
    for (int id : axisIds)
        EnableDlgItem(id, !plane);
    // A plane structure can only be turned about Z, so the third button is checked whatever was
    // kept and all three are disabled. Elsewhere the kept choice is clamped to 0..2, which keeps
    // it a valid index into axisIds.
    dlgItem<QRadioButton>(axisIds[plane ? 2 : std::clamp(state().rotationChoice, 0, 2)])->setChecked(true);
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    fillNodes(nodes);
    const CNode* first = theModel.nodes(EScope::Selected).size() > 0 ? theModel.node(1, EScope::Selected) : nullptr;
    chooseNode(nodes, first);
    if (first) {
        const double p[3] = {first->x(), first->y(), usesZ() ? first->z() : 0.0};
        showPoint(p);
    }
    const bool anyNode = theModel.nodes(EScope::All).size() > 0;
    EnableDlgItem(IDC_NODE_RADIO, anyNode);
    // In a model without nodes the page falls back to the point even if the node button was
    // checked, since there would be nothing to choose from.
    byNode(anyNode && IsDlgButtonChecked(IDC_NODE_RADIO));
    return TGenerateStandardPage::OnInitDialog();
}

BOOL TGenerateOriginPage::OnSetActive()
{
    // The first page of a disk, a cylinder and a file shape.
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    const QString title = state().fileShape ? QStringLiteral("Mesh Origin") : QStringLiteral("Rotation Origin");
    GetSheet()->SetTitle(title);
    setWindowTitle(title);
    return TGenerateStandardPage::OnSetActive();
}

LRESULT TGenerateOriginPage::OnWizardNext()
{
    double p[3] = {0, 0, 0};
    // Both checks come before the first write to the state, so a refused entry leaves the state as
    // it was. The angle is checked only for a file shape, because its group is hidden for the
    // others.
    if (!readPlace(m_point, p))
        return -1;
    if (state().fileShape && !m_angle->HasValidData(nullptr, true))
        return -1;
    CStandardWizardState& s = state();
    for (int a = 0; a < 3; ++a)
        s.originValues[a] = p[a];
    s.origin = CCoordinate(p[0], p[1], p[2]);
    if (s.fileShape) {
        s.rotationValue = m_angle->GetValue();
        s.rotationAngle = s.rotationValue;
    }
    s.rotationChoice = IsDlgButtonChecked(IDC_AXIS_X) ? 0 : IsDlgButtonChecked(IDC_AXIS_Y) ? 1 : 2;
    if (!theStructure.space)
        s.rotationChoice = 2;
    // The comparisons turn the choice into a unit vector: choice 1 gives (0, 1, 0). For a disk or
    // cylinder this is provisional, and the rotation axis page or the assignment below replaces
    // it.
    s.rotationAxis = CCoordinate(s.rotationChoice == 0, s.rotationChoice == 1, s.rotationChoice == 2);
    if (s.fileShape)
        return TGenerateGeneralParameterPage::IDD;
    if (usesZ())
        return TGenerateRotationAxisPage::IDD;
    // Without Z the shape lies in the XY plane and can only turn about Z, so the axis is fixed
    // here and its page is skipped. OnWizardBack of the starting axis page makes the same test on
    // the way back; the two must agree.
    s.rotationAxis = CCoordinate(0, 0, 1);
    return TGenerateStartAxisPage::IDD;
}

// --- Rotation Axis and Starting Axis ----------------------------------------------------------

TGenerateAxisPage::TGenerateAxisPage(UINT id, const QString& caption, const int* help, bool start)
    : TGenerateStandardPage(id, caption, help, "generate standard;axis"), m_start(start)
{
    // Start values that hold until a list entry or a pair of nodes sets the direction. They remain
    // in the edits if the list is still empty, as it is on the starting axis page during
    // OnInitDialog.
    for (double& c : m_components)
        c = start ? 0.0 : 1.0;
    auto* grid = new QGridLayout(body());
    auto* listRadio = radio(body(), IDC_LIST_RADIO, QStringLiteral("&Specify axis direction:"));
    grid->addWidget(listRadio, 0, 0, 1, 2);
    auto* list = new QComboBox(body());
    grid->addWidget(SetDlgCtrlID(list, IDC_LIST), 0, 2);
    const char* texts[3] = {"&X component:", "&Y component:", "&Z component:"};
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    for (int a = 0; a < 3; ++a) {
        auto* l = new QLabel(QString::fromLatin1(texts[a]), body());
        grid->addWidget(l, 1 + a, 1, Qt::AlignRight);
        m_edits[std::size_t(a)] = new CUnitsEditCtrl(1, body());
        l->setBuddy(m_edits[std::size_t(a)]);
        grid->addWidget(SetDlgCtrlID(m_edits[std::size_t(a)], ids[a]), 1 + a, 2);
    }
    auto* nodesRadio = radio(body(), IDC_NODES_RADIO, QStringLiteral("&Nodes define direction:"));
    grid->addWidget(nodesRadio, 4, 0, 1, 2);
    auto* node1 = new QComboBox(body());
    auto* node2 = new QComboBox(body());
    grid->addWidget(SetDlgCtrlID(node1, IDC_NODE1), 5, 1, 1, 2);
    grid->addWidget(SetDlgCtrlID(node2, IDC_NODE2), 6, 1, 1, 2);
    grid->setRowStretch(7, 1);
    listRadio->setChecked(true);
    connect(listRadio, &QRadioButton::clicked, this, [this] { byNodes(false); });
    connect(nodesRadio, &QRadioButton::clicked, this, [this] { byNodes(true); });
    connect(list, qOverload<int>(&QComboBox::activated), this, [this] { applyEntry(); });
    for (QComboBox* n : {node1, node2})
        connect(n, qOverload<int>(&QComboBox::activated), this, [this] { byNodes(true); });
}

int TGenerateAxisPage::entryAxis(int index) const
{
    auto* list = dlgItem<QComboBox>(IDC_LIST);
    const QString text = list->itemText(index);
    // An index of -1 or an empty list gives empty text, which counts as no axis, just like "User
    // Defined".
    if (text.isEmpty() || text == QStringLiteral("User Defined"))
        return -1;
    if (!m_start)
        return index <= 2 ? index : -1;
    // The starting axis list may lack entries, so the index does not tell the axis and the first
    // letter does: "Y-Axis" gives 'Y' - 'X' = 1 even when it stands at index 0. New entries of
    // that list must begin with X, Y or Z or be excluded above.
    return text.at(0).toLatin1() - 'X';
}

void TGenerateAxisPage::applyEntry()
{
    auto* list = dlgItem<QComboBox>(IDC_LIST);
    const int axis = entryAxis(list->currentIndex());
    if (axis >= 0) {
        for (int a = 0; a < 3; ++a) {
            m_components[a] = a == axis ? 1.0 : 0.0;
            m_edits[std::size_t(a)]->SetValue(m_components[a]);
        }
    }
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    // The components are open for typing only when no global axis is chosen, and then only for the
    // coordinates the structure uses.
    for (int a = 0; a < 3; ++a)
        EnableDlgItem(ids[a], axis < 0 && theStructure.usesCoordinate(a));
}

void TGenerateAxisPage::byNodes(bool on)
{
    dlgItem<QRadioButton>(on ? IDC_NODES_RADIO : IDC_LIST_RADIO)->setChecked(true);
    EnableDlgItem(IDC_LIST, !on);
    EnableDlgItem(IDC_NODE1, on);
    EnableDlgItem(IDC_NODE2, on);
    // Leaving node mode goes through applyEntry, which decides anew which component edits are
    // enabled.
    if (!on) {
        applyEntry();
        return;
    }
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    for (int id : ids)
        EnableDlgItem(id, false);
    const CNode* a = chosenNode(dlgItem<QComboBox>(IDC_NODE1));
    const CNode* b = chosenNode(dlgItem<QComboBox>(IDC_NODE2));
    double d[3] = {0, 0, 0};
    if (a && b) {
        // From the first node to the second (starting axis), or back (rotation axis).
        const CNode* from = m_start ? a : b;
        const CNode* to = m_start ? b : a;
        d[0] = to->x() - from->x();
        d[1] = to->y() - from->y();
        d[2] = usesZ() ? to->z() - from->z() : 0.0;
    }
    // The direction is scaled to length 1, which also fits the edits' range of -1 to 1. On the
    // starting axis page, nodes at (0, 0, 0) and (3, 4, 0) have length 5 and give (0.6, 0.8, 0);
    // the rotation axis page gives (-0.6, -0.8, 0). A missing node or two nodes at one place leave
    // length 0 and so zero components, which OnWizardNext refuses.
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int k = 0; k < 3; ++k) {
        m_components[k] = length > 0 ? d[k] / length : 0.0;
        m_edits[std::size_t(k)]->SetValue(m_components[k]);
    }
}

BOOL TGenerateAxisPage::OnInitDialog()
{
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    for (int a = 0; a < 3; ++a) {
        CUnitsEditCtrl* e = m_edits[std::size_t(a)];
        e->SetupControl(ids[a], e->parentWidget(), unNumber, urAny);
        e->ChangeRange(-1, 1);
        e->SetValue(m_components[a]);
    }
    auto* node1 = dlgItem<QComboBox>(IDC_NODE1);
    auto* node2 = dlgItem<QComboBox>(IDC_NODE2);
    // A direction needs two nodes. With fewer the lists stay empty and the button is disabled;
    // with two or more, the default indices 0 and 1 below exist.
    const bool several = theModel.nodes(EScope::All).size() > 1;
    if (several) {
        fillNodes(node1);
        fillNodes(node2);
        const int selected = theModel.nodes(EScope::Selected).size();
        if (selected >= 1)
            chooseNode(node1, theModel.node(1, EScope::Selected));
        else
            node1->setCurrentIndex(0);
        if (selected >= 2)
            chooseNode(node2, theModel.node(2, EScope::Selected));
        else
            node2->setCurrentIndex(1);
    }
    EnableDlgItem(IDC_NODES_RADIO, several);
    // The rotation axis list is the same at every run and is filled here with Z preset. The
    // starting axis list depends on the rotation axis and is filled in OnSetActive.
    if (!m_start) {
        auto* list = dlgItem<QComboBox>(IDC_LIST);
        list->addItems({QStringLiteral("X-Axis"), QStringLiteral("Y-Axis"), QStringLiteral("Z-Axis"),
                        QStringLiteral("User Defined")});
        list->setCurrentIndex(2);
    }
    const BOOL result = TGenerateStandardPage::OnInitDialog();
    // Exactly two selected nodes are taken as the wish to define the direction by them. The call
    // comes after the lists are filled, because it reads them to work out the components.
    byNodes(several && theModel.nodes(EScope::Selected).size() == 2);
    return result;
}

LRESULT TGenerateAxisPage::OnWizardNext()
{
    // The edits are the source in all three ways of giving the direction, since list entries and
    // nodes write their result there too. The values are collected locally, so a refused entry
    // changes neither m_components nor the state.
    double c[3];
    for (int a = 0; a < 3; ++a) {
        if (!m_edits[std::size_t(a)]->HasValidData(nullptr, true))
            return -1;
        c[a] = m_edits[std::size_t(a)]->GetValue();
    }
    if (!usesZ())
        c[2] = 0;
    if (c[0] == 0 && c[1] == 0 && c[2] == 0) {
        warn(QStringLiteral("Please specify an axis direction that is not zero."));
        return -1;
    }
    for (int a = 0; a < 3; ++a)
        m_components[a] = c[a];
    CStandardWizardState& s = state();
    if (!m_start) {
        s.rotationAxis = CCoordinate(c[0], c[1], c[2]);
        return TGenerateStartAxisPage::IDD;
    }
    // The components go on as entered, without scaling: a typed (1, 1, 0) is stored as such.
    s.startAxis = CCoordinate(c[0], c[1], c[2]);
    // The ids of the cylinder page and the disk page.
    return s.cylinder ? 3028 : 3029;
}

const int TGenerateRotationAxisPage::smHelpContext[] = {IDC_LIST, 22854,     IDC_X, 22855,     IDC_Y, 22855, IDC_Z,
                                                        22855,    IDC_NODE1, 22856, IDC_NODE2, 22856, 0,     0};

TGenerateRotationAxisPage::TGenerateRotationAxisPage()
    : TGenerateAxisPage(IDD, QStringLiteral("Generate Standard: Rotation Axis"), smHelpContext, false)
{
}

BOOL TGenerateRotationAxisPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TGenerateAxisPage::OnSetActive();
}

LRESULT TGenerateRotationAxisPage::OnWizardBack()
{
    return TGenerateOriginPage::IDD;
}

const int TGenerateStartAxisPage::smHelpContext[] = {IDC_LIST, 22857,     IDC_X, 22855,     IDC_Y, 22855, IDC_Z,
                                                     22855,    IDC_NODE1, 22856, IDC_NODE2, 22856, 0,     0};

TGenerateStartAxisPage::TGenerateStartAxisPage()
    : TGenerateAxisPage(IDD, QStringLiteral("Generate Standard: Starting Axis"), smHelpContext, true)
{
}

BOOL TGenerateStartAxisPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL result = TGenerateAxisPage::OnSetActive();
    // The global axes the structure uses and the rotation axis does not run along.
    auto* list = dlgItem<QComboBox>(IDC_LIST);
    // Rebuilt whenever the page is shown, because the user may have gone back and changed the
    // rotation axis.
    list->clear();
    const CCoordinate& r = state().rotationAxis;
    const double c[3] = {r.x(), r.y(), r.z()};
    const char* names[3] = {"X-Axis", "Y-Axis", "Z-Axis"};
    int last = -1;
    for (int a = 0; a < 3; ++a) {
        // The rotation axis runs along axis a exactly when its two other components are 0. For (0,
        // 0, 1) only a = 2 passes this test, so Z is dropped and the list reads X-Axis, Y-Axis,
        // User Defined.
        const bool parallel = c[(a + 1) % 3] == 0 && c[(a + 2) % 3] == 0;
        if (theStructure.usesCoordinate(a) && !parallel) {
            list->addItem(QString::fromLatin1(names[a]));
            last = list->count() - 1;
        }
    }
    list->addItem(QStringLiteral("User Defined"));
    // Presets the last global axis, which is Y in the case of a rotation about Z. If no global
    // axis was added, index 0 is "User Defined".
    list->setCurrentIndex(last >= 0 ? last : 0);
    // A direction given by nodes must survive the refilling of the list; applyEntry would
    // overwrite its components and enable the edits.
    if (!IsDlgButtonChecked(IDC_NODES_RADIO))
        applyEntry();
    return result;
}

LRESULT TGenerateStartAxisPage::OnWizardBack()
{
    return usesZ() ? LRESULT(TGenerateRotationAxisPage::IDD) : LRESULT(TGenerateOriginPage::IDD);
}

// --- Dimensions and Mesh of a file shape ------------------------------------------------------

TGenerateLetterPage::TGenerateLetterPage(UINT id, const QString& caption, const int* help, int firstEdit,
                                         int firstLabel, int ninthEdit)
    : TGenerateStandardPage(id, caption, help, "generate standard;dimensions"), m_firstEdit(firstEdit),
      m_firstLabel(firstLabel), m_ninthEdit(ninthEdit)
{
    auto* grid = new QGridLayout(body());
    // All nine pairs are created at once, and showFields later hides those the shape does not
    // need. The ids come from members set in the initializer list, so editId and labelId already
    // work here.
    for (int k = 0; k < kFields; ++k) {
        auto* label = new QLabel(body());
        label->setWordWrap(true);
        SetDlgCtrlID(label, labelId(k));
        m_edits[std::size_t(k)] = new CUnitsEditCtrl(1, body());
        label->setBuddy(m_edits[std::size_t(k)]);
        grid->addWidget(label, k, 0);
        grid->addWidget(SetDlgCtrlID(m_edits[std::size_t(k)], editId(k)), k, 1);
    }
    grid->setRowStretch(kFields, 1);
    grid->setColumnStretch(0, 1);
}

int TGenerateLetterPage::editId(int k) const
{
    // Edits and labels take alternate ids. With a first edit of 408 and a first label of 409, k =
    // 7 gives 422 and 423; the ninth pair stands apart at m_ninthEdit and the id after it.
    return k < 8 ? m_firstEdit + 2 * k : m_ninthEdit;
}

int TGenerateLetterPage::labelId(int k) const
{
    return k < 8 ? m_firstLabel + 2 * k : m_ninthEdit + 1;
}

void TGenerateLetterPage::showFields(int count, const QString* descriptions)
{
    for (int k = 0; k < kFields; ++k) {
        const bool shown = k < count;
        ShowDlgItem(labelId(k), shown);
        ShowDlgItem(editId(k), shown);
        if (shown) {
            // Read only for k below count, so the array needs no more than count entries. Callers
            // limit count to kFields.
            QString text = descriptions[k];
            SetDlgItemText(labelId(k), text);
        }
    }
}

const int TGenerateGeneralParameterPage::smHelpContext[] = {
    IDC_FIRST_EDIT, 22858, IDC_FIRST_EDIT + 2, 22858, IDC_NINTH_EDIT, 22858, 0, 0};

TGenerateGeneralParameterPage::TGenerateGeneralParameterPage()
    : TGenerateLetterPage(IDD, QStringLiteral("Generate Standard: Dimensions"), smHelpContext, IDC_FIRST_EDIT,
                          IDC_FIRST_LABEL, IDC_NINTH_EDIT)
{
}

BOOL TGenerateGeneralParameterPage::OnInitDialog()
{
    const auto& p = state().parameters;
    for (int k = 0; k < kFields; ++k) {
        // The test against count comes first, so the generator is asked only about names the shape
        // really has. Unused fields get the length unit and stay hidden.
        const bool angle = k < p.count && theStandardGenerator.umAngleParameter(p.names[std::size_t(k)]);
        CUnitsEditCtrl* e = m_edits[std::size_t(k)];
        e->SetupControl(editId(k), e->parentWidget(), angle ? unAngle : unLength, urAny);
        e->SetValue(p.values[std::size_t(k)]);
    }
    return TGenerateLetterPage::OnInitDialog();
}

BOOL TGenerateGeneralParameterPage::OnSetActive()
{
    const auto& p = state().parameters;
    showFields(std::min(p.count, int(kFields)), p.descriptions.data());
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TGenerateLetterPage::OnSetActive();
}

LRESULT TGenerateGeneralParameterPage::OnWizardNext()
{
    CStandardWizardState& s = state();
    const int count = std::min(s.parameters.count, int(kFields));
    // Two passes: all shown fields are checked before any is stored, so one bad field leaves the
    // earlier values complete. Hidden fields are not checked, as the user could not correct them.
    for (int k = 0; k < count; ++k)
        if (!m_edits[std::size_t(k)]->HasValidData(nullptr, true))
            return -1;
    for (int k = 0; k < count; ++k) {
        const double v = m_edits[std::size_t(k)]->GetValue();
        s.parameterValues[std::size_t(k)] = v;
        s.parameters.values[std::size_t(k)] = v;
    }
    // Runs on the values just stored, because the generator judges the set as a whole. If it
    // refuses, the new values stay in the state and the page stays open for correction.
    if (theStandardGenerator.umCheckParameterData(s.fileShapeIndex, s.parameters, s.gradations, this) != meshSuccess)
        return -1;
    return TGenerateGeneralGradationPage::IDD;
}

LRESULT TGenerateGeneralParameterPage::OnWizardBack()
{
    return TGenerateOriginPage::IDD;
}

const int TGenerateGeneralGradationPage::smHelpContext[] = {
    IDC_FIRST_EDIT, 22859, IDC_FIRST_EDIT + 2, 22859, IDC_NINTH_EDIT, 22859, 0, 0};

TGenerateGeneralGradationPage::TGenerateGeneralGradationPage()
    : TGenerateLetterPage(IDD, QStringLiteral("Generate Standard: Mesh"), smHelpContext, IDC_FIRST_EDIT,
                          IDC_FIRST_LABEL, IDC_NINTH_EDIT)
{
}

BOOL TGenerateGeneralGradationPage::OnInitDialog()
{
    const auto& g = state().gradations;
    for (int k = 0; k < kFields; ++k) {
        CUnitsEditCtrl* e = m_edits[std::size_t(k)];
        e->SetupControl(editId(k), e->parentWidget(), unNumber, urAny);
        e->SetValue(g.values[std::size_t(k)]);
    }
    return TGenerateLetterPage::OnInitDialog();
}

BOOL TGenerateGeneralGradationPage::OnSetActive()
{
    const auto& g = state().gradations;
    showFields(std::min(g.count, int(kFields)), g.descriptions.data());
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TGenerateLetterPage::OnSetActive();
}

BOOL TGenerateGeneralGradationPage::OnWizardFinish()
{
    CStandardWizardState& s = state();
    const int count = std::min(s.gradations.count, int(kFields));
    for (int k = 0; k < count; ++k)
        if (!m_edits[std::size_t(k)]->HasValidData(nullptr, true))
            return FALSE;
    for (int k = 0; k < count; ++k) {
        const double v = m_edits[std::size_t(k)]->GetValue();
        // The mesh numbers are whole: the conversion cuts off the fraction, so 4.7 is stored as 4.
        s.gradationValues[std::size_t(k)] = int(v);
        s.gradations.values[std::size_t(k)] = int(v);
    }
    if (theStandardGenerator.umCheckGradationData(s.fileShapeIndex, s.gradations, s.parameters.count, this)
        != meshSuccess)
        return FALSE;
    // Tanks, walls and footings are concrete plates a foot thick: a copy of the kept template, so
    // that the next mesh keeps the user's plate.
    CPlanar plate = s.plateTemplate;
    // If plateStep was never confirmed, the template holds no choice of the user and the
    // controller's last plate is taken.
    if (!s.plateTemplateSet)
        plate = theController.lastPlanar();
    // Starts as mcOther, so the plate is left unchanged unless the generator names one of the
    // three concrete categories.
    ETMeshCategory category = mcOther;
    theStandardGenerator.umGetMeshGroupType(s.fileShapeIndex, &category);
    if (category == mcPlatesTanks || category == mcWalls || category == mcFootings) {
        plate.thickness(12.0);
        plate.material(g_DefaultConcreteMaterial);
    }
    CPropertySheet* sheet = GetSheet();
    // Hidden before the run so that the progress dialog stands alone. From here on the method has
    // to reach endRun, which closes that dialog.
    sheet->hide();
    StartProgressDialog(QStringLiteral("Generating Standard Structure"), true, false, false, nullptr, 0);
    const bool ok = theStandardGenerator.umGenerate(s.fileShapeIndex, s.parameters, s.gradations, s.origin, this,
                                                    CCoordinate(s.rotationAxis), s.rotationAngle, &plate)
        == meshSuccess;
    endRun(ok);
    // TRUE even after a failed or cancelled run: endRun has dealt with the outcome, and the sheet
    // is already hidden, so there is no page to return to.
    return TRUE;
}

LRESULT TGenerateGeneralGradationPage::OnWizardBack()
{
    return TGenerateGeneralParameterPage::IDD;
}

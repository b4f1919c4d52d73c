/*
 * Builds the wizard pages that turn a quadrilateral, a disk or a cylinder into a mesh of plates.
 * OnWizardNext and OnWizardBack return the id of the page to go to: the shape page leads to the
 * node page or the rectangle page, and both put four corners into state() and go on to the count
 * page. The disk and cylinder pages share one base class and take origin and axes from state(),
 * which has to be filled before they finish. Both finishing routes read the counts, run plateStep
 * and hand a lambda to makeMesh. The file-wide memory keeps M and N from one run to the next.
 */
#include "dialogs/model/StandardMeshPages.h"

#include "BVUser/Controller.h"
#include "QMTCore/SensibleDefault.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/PlanarGeometry.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/StandardWizardState.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A length the mesh pages propose: count feet, or count metres, as the user's length unit makes
// sense of it (a default of one internal unit would show as 0.083 ft).
double proposedLength(double count)
{
    // Both candidates are in inches, the internal length unit: proposedLength(2) offers 24 (two
    // feet) or about 78.74 (two metres).
    return SensibleDefault(unLength, count * 12.0, count / 0.0254);
}

// What the mesh pages keep for the run of the program; a length of 0 is one not given yet.
struct SMeshMemory
{
    // Length runs along the first axis of the chosen plane and width along the second, so which
    // coordinates they belong to depends on the page's m_plane.
    double length = 0, width = 0;
    double origin[3] = {0, 0, 0};
    // M and N of the quadrilateral, disk and cylinder meshes.
    int m[3] = {1, 1, 1};
    // Index 0 is the quadrilateral, 1 the disk and 2 the cylinder; the finishing pages pick their
    // slot with the same numbers.
    int n[3] = {1, 1, 1};
    // Tells which page wrote the four corners last, so that Back on the count page returns to that
    // one.
    bool fromRectangle = false;
};
SMeshMemory memory;

// The selected nodes when there are exactly four, in model order.
std::vector<CNode*> fourSelected()
{
    // An empty result stands for any other count than four; callers test empty() and need no size
    // check.
    std::vector<CNode*> nodes;
    if (theModel.nodes(EScope::Selected).size() != 4)
        return nodes;
    // Model indexes start at 1, unlike the vector that is filled here.
    for (int i = 1; i <= 4; ++i)
        nodes.push_back(theModel.node(i, EScope::Selected));
    return nodes;
}

// The order of the corners matters: the same four nodes can pass in one order and fail in another,
// which is why the node page tries several.
bool wellShaped(const std::array<const CNode*, 4>& corners)
{
    double x[4], y[4], z[4];
    for (int k = 0; k < 4; ++k) {
        x[k] = corners[std::size_t(k)]->x();
        y[k] = corners[std::size_t(k)]->y();
        z[k] = corners[std::size_t(k)]->z();
    }
    return wellShapedQuadrilateral(x, y, z);
}

} // namespace

// Puts back every default at once, the counts of 1 included. Pages already built keep their own
// fields and members, since they copy from memory only when constructed or initialised.
void ResetStandardMeshMemory()
{
    memory = SMeshMemory();
}

// --- Shape ------------------------------------------------------------------------------------

const int TGenerateQuadrilateralPage::smHelpContext[] = {
    IDC_RECTANGULAR, 22860, IDC_QUADRILATERAL, 22860, IDC_SPLIT, 22861, 0, 0};

TGenerateQuadrilateralPage::TGenerateQuadrilateralPage()
    : TGenerateStandardPage(IDD, QStringLiteral("Generate Standard: Shape"), smHelpContext, "generate standard;mesh")
{
    auto* box = new QVBoxLayout(body());
    auto* kind = new QGroupBox(QStringLiteral("Select Mesh Type:"), body());
    auto* kindBox = new QVBoxLayout(kind);
    auto* rect = radio(kind, IDC_RECTANGULAR, QStringLiteral("&Rectangular"));
    auto* quad = radio(kind, IDC_QUADRILATERAL, QStringLiteral("&Quadrilateral"));
    kindBox->addWidget(rect);
    kindBox->addWidget(quad);
    box->addWidget(kind);
    auto* quadHint = new QLabel(QStringLiteral("Generates a mesh of elements based on any four nodes or coordinate "
                                               "points.  The mesh need not be rectangular."),
                                body());
    auto* rectHint = new QLabel(
        QStringLiteral("Generates a simple rectangular mesh of elements.  This option requires minimal input."),
        body());
    // Both hints sit in the layout together; showHint leaves just the one for the chosen mesh type
    // visible.
    for (QLabel* l : {quadHint, rectHint}) {
        l->setWordWrap(true);
        box->addWidget(l);
    }
    SetDlgCtrlID(quadHint, IDC_QUAD_HINT);
    SetDlgCtrlID(rectHint, IDC_RECT_HINT);
    auto* split = new QCheckBox(QStringLiteral("Split Crossing Members/Plates (slow)"), body());
    box->addWidget(SetDlgCtrlID(split, IDC_SPLIT));
    box->addStretch(1);
    connect(rect, &QRadioButton::clicked, this, [this] { showHint(); });
    connect(quad, &QRadioButton::clicked, this, [this] { showHint(); });
}

void TGenerateQuadrilateralPage::showHint()
{
    const bool quad = IsDlgButtonChecked(IDC_QUADRILATERAL);
    ShowDlgItem(IDC_QUAD_HINT, quad);
    ShowDlgItem(IDC_RECT_HINT, !quad);
}

// Exactly four selected nodes preselect the quadrilateral, any other count the rectangle. Checking
// a radio button from code does not emit clicked, so showHint has to be called here to match the
// hint to the choice.
BOOL TGenerateQuadrilateralPage::OnInitDialog()
{
    dlgItem<QRadioButton>(theModel.nodes(EScope::Selected).size() == 4 ? IDC_QUADRILATERAL : IDC_RECTANGULAR)
        ->setChecked(true);
    CheckDlgButton(IDC_SPLIT, state().split ? 1 : 0);
    showHint();
    return TGenerateStandardPage::OnInitDialog();
}

BOOL TGenerateQuadrilateralPage::OnSetActive()
{
    // The first page of the quadrilateral mesh.
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return TGenerateStandardPage::OnSetActive();
}

LRESULT TGenerateQuadrilateralPage::OnWizardNext()
{
    // The split choice travels in the wizard state and is read again when the count page makes the
    // mesh.
    state().split = IsDlgButtonChecked(IDC_SPLIT) != 0;
    return IsDlgButtonChecked(IDC_QUADRILATERAL) ? LRESULT(TGenerateQuadrilateralNodePage::IDD)
                                                 : LRESULT(TGenerateQuadrilateralRectPage::IDD);
}

// --- Mesh Nodes -------------------------------------------------------------------------------

const int TGenerateQuadrilateralNodePage::smHelpContext[] = {IDC_CORNER, 22862, IDC_NODE_LIST, 22850, IDC_X, 22851,
                                                             IDC_Y,      22851, IDC_Z,         22851, 0,     0};

// Corners start from four selected nodes if some order of them is well shaped, and otherwise from
// the bounding box of the model. The choice is made once, when the page is built, so a later
// change of the selection does not reach it.
TGenerateQuadrilateralNodePage::TGenerateQuadrilateralNodePage()
    : TGenerateStandardPage(IDD, QStringLiteral("Generate Standard: Mesh Nodes"), smHelpContext,
                            "generate standard;mesh nodes")
{
    // Four selected nodes in the first order that makes a well-shaped quadrilateral.
    const std::vector<CNode*> selected = fourSelected();
    bool bound = false;
    if (!selected.empty()) {
        // The first three rows are the three different closed loops through four points; the last
        // is the second one walked backwards. For nodes picked as (0,0), (1,0), (0,1), (1,1) the
        // first two rows cross over themselves, and the third, 0 1 3 2, goes round the square.
        static const int orders[4][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 1, 3, 2}, {3, 1, 2, 0}};
        for (const auto& order : orders) {
            const std::array<const CNode*, 4> c = {selected[std::size_t(order[0])], selected[std::size_t(order[1])],
                                                   selected[std::size_t(order[2])], selected[std::size_t(order[3])]};
            if (!wellShaped(c))
                continue;
            for (int k = 0; k < 4; ++k) {
                Corner& corner = m_corners[std::size_t(k)];
                corner.p[0] = c[std::size_t(k)]->x();
                corner.p[1] = c[std::size_t(k)]->y();
                corner.p[2] = c[std::size_t(k)]->z();
                corner.bound = true;
                // The id is kept rather than the pointer; showCorner looks the node up again each
                // time.
                corner.node = c[std::size_t(k)]->id();
            }
            bound = true;
            break;
        }
    }
    // Reached with any other count than four selected nodes, and also when none of the orders
    // passed.
    if (!bound) {
        double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
        if (!theModel.boundingBox(min, max, EScope::All))
            min[0] = min[1] = min[2] = max[0] = max[1] = max[2] = 0;
        // Z goes with X, so the proposal is a flat but possibly sloping rectangle. A model from
        // (0,0,0) to (10,5,3) gives (0,0,0), (10,0,3), (10,5,3), (0,5,0). An empty model gives
        // four corners at the origin.
        const double xs[4] = {min[0], max[0], max[0], min[0]};
        const double ys[4] = {min[1], min[1], max[1], max[1]};
        const double zs[4] = {min[2], max[2], max[2], min[2]};
        for (int k = 0; k < 4; ++k) {
            Corner& corner = m_corners[std::size_t(k)];
            corner.p[0] = xs[k];
            corner.p[1] = ys[k];
            corner.p[2] = usesZ() ? zs[k] : 0.0;
        }
    }

    auto* grid = new QGridLayout(body());
    auto* cornerLabel = new QLabel(QStringLiteral("&Mesh corner:"), body());
    auto* corners = new QComboBox(body());
    cornerLabel->setBuddy(corners);
    for (int k = 1; k <= 4; ++k)
        corners->addItem(QStringLiteral("Corner %1").arg(k));
    grid->addWidget(cornerLabel, 0, 0);
    grid->addWidget(SetDlgCtrlID(corners, IDC_CORNER), 0, 1, 1, 2);
    grid->addWidget(nodeOrPoint(QStringLiteral("Corner:"), m_edits), 1, 0, 1, 3);
    // These lookups have to follow the nodeOrPoint call above, which puts the controls on the
    // page.
    auto* nodeRadio = dlgItem<QRadioButton>(IDC_NODE_RADIO);
    auto* pointRadio = dlgItem<QRadioButton>(IDC_POINT_RADIO);
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    grid->setRowStretch(2, 1);
    // The activated signal comes from the user's choice only, so the setCurrentIndex call inside
    // showCorner does not lead back here.
    connect(corners, qOverload<int>(&QComboBox::activated), this, [this](int i) { showCorner(i); });
    connect(nodeRadio, &QRadioButton::clicked, this, [this] { bind(true); });
    connect(pointRadio, &QRadioButton::clicked, this, [this] { bind(false); });
    connect(nodes, qOverload<int>(&QComboBox::activated), this, [this] { bind(true); });
    // Covers names typed into the list. Binding waits until the text equals an entry exactly, case
    // included, so a half-typed name leaves the corner as it was.
    connect(nodes, &QComboBox::editTextChanged, this, [this, nodes](const QString& text) {
        if (nodes->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0 && IsDlgButtonChecked(IDC_NODE_RADIO))
            bind(true);
    });
}

// Moves the coordinates typed for the shown corner into m_corners. A bound corner has nothing to
// read, since its fields only mirror the node. With report false the fields are checked quietly,
// as when switching corners; OnWizardNext passes true.
bool TGenerateQuadrilateralNodePage::storeShown(bool report)
{
    Corner& c = m_corners[std::size_t(m_shown)];
    if (c.bound)
        return true;
    // Values collect in a copy first, so one invalid field leaves all three stored coordinates
    // unchanged.
    double p[3] = {c.p[0], c.p[1], usesZ() ? c.p[2] : 0.0};
    for (int a = 0; a < 3; ++a) {
        if (a == 2 && !usesZ())
            continue;
        if (!m_edits[std::size_t(a)]->HasValidData(nullptr, report))
            return false;
        p[a] = m_edits[std::size_t(a)]->GetValue();
    }
    for (int a = 0; a < 3; ++a)
        c.p[a] = p[a];
    return true;
}

// Switches the page to corner i, counted from 0. The corner being left is stored first, and
// entries that are not valid are dropped in favour of its former coordinates.
void TGenerateQuadrilateralNodePage::showCorner(int i)
{
    storeShown(false);
    // Has to change after storeShown, which still writes to the old corner, and before the
    // controls are filled, because signals from the node list end in bind, which writes to corner
    // m_shown.
    m_shown = std::clamp(i, 0, 3);
    dlgItem<QComboBox>(IDC_CORNER)->setCurrentIndex(m_shown);
    const Corner& c = m_corners[std::size_t(m_shown)];
    const CNode* node = c.bound ? modelLookup::node(c.node) : nullptr;
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    if (node) {
        chooseNode(nodes, node);
    }
    dlgItem<QRadioButton>(node ? IDC_NODE_RADIO : IDC_POINT_RADIO)->setChecked(true);
    EnableDlgItem(IDC_NODE_LIST, node != nullptr);
    for (int a = 0; a < 3; ++a) {
        // A node's coordinates are read fresh from the model and shown locked; a free point shows
        // the stored ones, open for editing on the axes the structure uses.
        m_edits[std::size_t(a)]->SetValue(node ? (a == 0 ? node->x() : a == 1 ? node->y() : node->z()) : c.p[a]);
        EnableDlgItem(CDlgItems::id(m_edits[std::size_t(a)]), !node && theStructure.usesCoordinate(a));
    }
}

// Ties the shown corner to the node in the list or sets it free. Setting it free keeps the
// coordinates, so the node's position becomes the starting point for typing. With on true but no
// recognised node the corner stays unbound while the node button remains checked; OnWizardNext
// catches that case.
void TGenerateQuadrilateralNodePage::bind(bool on)
{
    Corner& c = m_corners[std::size_t(m_shown)];
    const CNode* node = on ? chosenNode(dlgItem<QComboBox>(IDC_NODE_LIST)) : nullptr;
    c.bound = on && node;
    if (node) {
        c.node = node->id();
        c.p[0] = node->x();
        c.p[1] = node->y();
        c.p[2] = usesZ() ? node->z() : 0.0;
    }
    dlgItem<QRadioButton>(on ? IDC_NODE_RADIO : IDC_POINT_RADIO)->setChecked(true);
    EnableDlgItem(IDC_NODE_LIST, on);
    for (int a = 0; a < 3; ++a) {
        if (node)
            m_edits[std::size_t(a)]->SetValue(c.p[a]);
        EnableDlgItem(CDlgItems::id(m_edits[std::size_t(a)]), !on && theStructure.usesCoordinate(a));
    }
}

BOOL TGenerateQuadrilateralNodePage::OnInitDialog()
{
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    // The unit has to be set up before the SetValue calls further down, as they pass lengths in
    // internal units.
    for (int a = 0; a < 3; ++a)
        m_edits[std::size_t(a)]->SetupControl(ids[a], m_edits[std::size_t(a)]->parentWidget(), unLength, urAny);
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    fillNodes(nodes);
    nodes->setCurrentIndex(-1);
    EnableDlgItem(IDC_NODE_RADIO, theModel.nodes(EScope::All).size() > 0);
    // showCorner(0) at the end begins by storing whatever the fields hold into corner 0. Filling
    // them with that corner's own values beforehand makes this first store harmless.
    m_shown = 0;
    const Corner first = m_corners[0];
    for (int a = 0; a < 3; ++a)
        m_edits[std::size_t(a)]->SetValue(first.p[a]);
    const BOOL result = TGenerateStandardPage::OnInitDialog();
    showCorner(0);
    return result;
}

BOOL TGenerateQuadrilateralNodePage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TGenerateStandardPage::OnSetActive();
}

LRESULT TGenerateQuadrilateralNodePage::OnWizardNext()
{
    // Only the shown corner can be in the state "by node, but no node recognised", so the test is
    // made once, before the loop moves on to other corners. The returned -1 keeps the wizard on
    // this page.
    if (IsDlgButtonChecked(IDC_NODE_RADIO)) {
        auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
        if (!chosenNode(nodes)) {
            warn(QStringLiteral("Node name is not recognized, please select a node from the list."));
            nodes->setFocus();
            return -1;
        }
        // Takes over a name that was typed but has not been bound to the corner yet.
        bind(true);
    }
    for (int k = 0; k < 4; ++k) {
        // Each corner is brought into view before its check, so that a refused value is on the
        // screen when the page stays open.
        showCorner(k);
        if (!storeShown(true))
            return -1;
        const Corner& c = m_corners[std::size_t(k)];
        state().corners[std::size_t(k)] = CCoordinate(c.p[0], c.p[1], usesZ() ? c.p[2] : 0.0);
    }
    memory.fromRectangle = false;
    return TGenerateQuadrilateralNMPage::IDD;
}

LRESULT TGenerateQuadrilateralNodePage::OnWizardBack()
{
    return TGenerateQuadrilateralPage::IDD;
}

// --- Mesh Geometry ----------------------------------------------------------------------------

const int TGenerateQuadrilateralRectPage::smHelpContext[] = {IDC_XY,        22863, IDC_L, 22864, IDC_W, 22864,
                                                             IDC_NODE_LIST, 22850, IDC_X, 22851, 0,     0};

// Proposes plane, extents and origin. Four selected nodes give them from their bounding box;
// otherwise a square of the default length in the X-Y plane is proposed, and the length, width and
// origin of an earlier run are overwritten.
TGenerateQuadrilateralRectPage::TGenerateQuadrilateralRectPage()
    : TGenerateStandardPage(IDD, QStringLiteral("Generate Standard:  Mesh Geometry"), smHelpContext,
                            "generate standard;mesh geometry")
{
    const std::vector<CNode*> selected = fourSelected();
    if (!selected.empty()) {
        // Reversed limits make the first node replace both, so no special case is needed for it.
        double min[3] = {1e300, 1e300, 1e300}, max[3] = {-1e300, -1e300, -1e300};
        for (const CNode* n : selected) {
            const double p[3] = {n->x(), n->y(), n->z()};
            for (int a = 0; a < 3; ++a) {
                min[a] = std::min(min[a], p[a]);
                max[a] = std::max(max[a], p[a]);
            }
        }
        const double ext[3] = {max[0] - min[0], max[1] - min[1], max[2] - min[2]};
        // The axis without extent decides the plane, and length and width follow that plane's axis
        // order. Nodes at x = 5 with y from 0 to 10 and z from 0 to 4 give extents (0, 10, 4):
        // plane Y-Z, length 10, width 4. The comparison with 0 is exact, so a tiny deviation
        // counts as a skew set.
        if (usesZ() && ext[2] != 0) {
            if (ext[0] == 0) {
                m_plane = 0;
                memory.length = ext[1];
                memory.width = ext[2];
            } else if (ext[1] == 0) {
                m_plane = 1;
                memory.length = ext[2];
                memory.width = ext[0];
            } else {
                // The nodes lie in no coordinate plane, so their extents do not describe a
                // rectangle. Sizes from an earlier run stay if both are positive.
                m_plane = 0;
                if (memory.length <= 0 || memory.width <= 0)
                    memory.length = memory.width = proposedLength(1);
            }
        } else {
            m_plane = 2;
            memory.length = ext[0];
            memory.width = ext[1];
        }
        for (int a = 0; a < 3; ++a)
            memory.origin[a] = min[a];
        // The lowest corner of the box need not coincide with one of the four nodes, so the origin
        // is given as a point.
        m_byNode = false;
    } else {
        m_plane = 2;
        memory.origin[0] = memory.origin[1] = memory.origin[2] = 0;
        memory.length = memory.width = proposedLength(1);
        m_byNode = theModel.nodes(EScope::Selected).size() > 0;
    }

    auto* box = new QVBoxLayout(body());
    auto* planes = new QGroupBox(QStringLiteral("Plane:"), body());
    auto* planeBox = new QHBoxLayout(planes);
    planeBox->addWidget(radio(planes, IDC_XY, QStringLiteral("&X-Y")));
    planeBox->addWidget(radio(planes, IDC_YZ, QStringLiteral("&Y-Z")));
    planeBox->addWidget(radio(planes, IDC_ZX, QStringLiteral("&Z-X")));
    box->addWidget(planes);
    auto* extents = new QGroupBox(QStringLiteral("Mesh Extents:"), body());
    auto* extentGrid = new QGridLayout(extents);
    m_l = unitEdit(extents, extentGrid, 0, 0, QStringLiteral("&L:"), IDC_L);
    m_w = unitEdit(extents, extentGrid, 1, 0, QStringLiteral("&W:"), IDC_W);
    box->addWidget(extents);
    QGroupBox* where = nodeOrPoint(QStringLiteral("Origin:"), m_origin);
    auto* nodeRadio = dlgItem<QRadioButton>(IDC_NODE_RADIO);
    auto* pointRadio = dlgItem<QRadioButton>(IDC_POINT_RADIO);
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    box->addWidget(where);
    box->addStretch(1);
    connect(nodeRadio, &QRadioButton::clicked, this, [this] { byNode(true); });
    connect(pointRadio, &QRadioButton::clicked, this, [this] { byNode(false); });
    // Picking a node fills the origin fields and memory with its coordinates; a name that is not
    // recognised changes nothing.
    connect(nodes, qOverload<int>(&QComboBox::activated), this, [this, nodes] {
        if (const CNode* n = chosenNode(nodes)) {
            const double p[3] = {n->x(), n->y(), usesZ() ? n->z() : 0.0};
            for (int a = 0; a < 3; ++a) {
                memory.origin[a] = p[a];
                m_origin[std::size_t(a)]->SetValue(p[a]);
            }
        }
    });
}

// Only switches between the two ways of giving the origin. The coordinates stay as they are, so
// going from node to point leaves the last values ready for editing.
void TGenerateQuadrilateralRectPage::byNode(bool on)
{
    m_byNode = on;
    dlgItem<QRadioButton>(on ? IDC_NODE_RADIO : IDC_POINT_RADIO)->setChecked(true);
    EnableDlgItem(IDC_NODE_LIST, on);
    EnableDlgItem(IDC_X, !on);
    EnableDlgItem(IDC_Y, !on);
    EnableDlgItem(IDC_Z, !on && usesZ());
}

BOOL TGenerateQuadrilateralRectPage::OnInitDialog()
{
    m_l->SetupControl(IDC_L, m_l->parentWidget(), unLength, urAny);
    m_w->SetupControl(IDC_W, m_w->parentWidget(), unLength, urAny);
    m_l->SetValue(memory.length);
    m_w->SetValue(memory.width);
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    for (int a = 0; a < 3; ++a) {
        m_origin[std::size_t(a)]->SetupControl(ids[a], m_origin[std::size_t(a)]->parentWidget(), unLength, urAny);
        m_origin[std::size_t(a)]->SetValue(memory.origin[a]);
    }
    if (!usesZ())
        m_plane = 2;
    // m_plane is the number of the axis normal to the plane: 0 for Y-Z, 1 for Z-X, 2 for X-Y.
    // Other uses of it rely on the same numbering.
    const int planeIds[3] = {IDC_YZ, IDC_ZX, IDC_XY};
    dlgItem<QRadioButton>(planeIds[m_plane])->setChecked(true);
    EnableDlgItem(IDC_YZ, usesZ());
    EnableDlgItem(IDC_ZX, usesZ());
    auto* nodes = dlgItem<QComboBox>(IDC_NODE_LIST);
    fillNodes(nodes);
    const CNode* first = theModel.nodes(EScope::Selected).size() > 0 ? theModel.node(1, EScope::Selected) : nullptr;
    chooseNode(nodes, first);
    // The first selected node serves as origin at the start, so the fields must show its position
    // instead of the zeros set above.
    if (first && m_byNode) {
        const double p[3] = {first->x(), first->y(), usesZ() ? first->z() : 0.0};
        for (int a = 0; a < 3; ++a)
            m_origin[std::size_t(a)]->SetValue(p[a]);
    }
    const bool anyNode = theModel.nodes(EScope::All).size() > 0;
    EnableDlgItem(IDC_NODE_RADIO, anyNode);
    const BOOL result = TGenerateStandardPage::OnInitDialog();
    // The node choice is taken back to a point when the model has no nodes at all.
    byNode(anyNode && m_byNode);
    return result;
}

BOOL TGenerateQuadrilateralRectPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TGenerateStandardPage::OnSetActive();
}

// Reads the rectangle and turns it into four corners. Memory and state() are written only after
// all entries are accepted, so a refused entry leaves both untouched. The shape itself is tested
// later, when the count page finishes.
LRESULT TGenerateQuadrilateralRectPage::OnWizardNext()
{
    if (!m_l->HasValidData(nullptr, true) || !m_w->HasValidData(nullptr, true))
        return -1;
    double o[3] = {0, 0, 0};
    if (!readPlace(m_origin, o))
        return -1;
    const double l = m_l->GetValue(), w = m_w->GetValue();
    memory.length = l;
    memory.width = w;
    for (int a = 0; a < 3; ++a)
        memory.origin[a] = o[a];
    // The plane's first and second axes: X-Y, Y-Z, Z-X.
    m_plane = IsDlgButtonChecked(IDC_YZ) ? 0 : IsDlgButtonChecked(IDC_ZX) ? 1 : 2;
    // The axes follow in cyclic order: plane 2 gives 0 and 1, plane 0 gives 1 and 2, plane 1 gives
    // 2 and 0. For Z-X, length therefore runs along Z and width along X.
    const int first = m_plane == 2 ? 0 : m_plane == 0 ? 1 : 2;
    const int second = m_plane == 2 ? 1 : m_plane == 0 ? 2 : 0;
    double c[4][3];
    for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a)
            c[k][a] = o[a];
    // Corners go round the rectangle: origin, end of length, far corner, end of width. Z-X with
    // origin 0, length 10 and width 4 gives (0,0,0), (0,0,10), (4,0,10), (4,0,0).
    c[1][first] += l;
    c[2][first] += l;
    c[2][second] += w;
    c[3][second] += w;
    for (int k = 0; k < 4; ++k)
        state().corners[std::size_t(k)] = CCoordinate(c[k][0], c[k][1], c[k][2]);
    memory.fromRectangle = true;
    return TGenerateQuadrilateralNMPage::IDD;
}

LRESULT TGenerateQuadrilateralRectPage::OnWizardBack()
{
    return TGenerateQuadrilateralPage::IDD;
}

// --- the pages that end with a mesh -----------------------------------------------------------

TGenerateMeshCountPage::TGenerateMeshCountPage(UINT id, const QString& caption, const int* help, QString notPositive)
    : TGenerateStandardPage(id, caption, help, "generate standard;mesh"), m_notPositive(std::move(notPositive))
{
}

// Takes three grid rows, for M, N and the line with the element count; the caller's next free row
// is row + 3.
void TGenerateMeshCountPage::addCounts(QGridLayout* grid, int row, const QString& mText, const QString& nText)
{
    m_m = unitEdit(body(), grid, row, 0, mText, IDC_M);
    m_n = unitEdit(body(), grid, row + 1, 0, nText, IDC_N);
    auto* count = new QLabel(body());
    grid->addWidget(SetDlgCtrlID(count, IDC_COUNT), row + 2, 0, 1, 2);
    // textChanged also fires when code sets a value, so updateCount can be called before both
    // fields are ready; m_ready holds it off until then.
    for (CUnitsEditCtrl* e : {m_m, m_n})
        connect(e, &QLineEdit::textChanged, this, [this] { updateCount(); });
}

// Must run once from OnInitDialog of the derived page, after addCounts has created the fields.
// Until m_ready is set here the count line is not updated.
void TGenerateMeshCountPage::setupCounts(int m, int n)
{
    m_m->SetupControl(IDC_M, m_m->parentWidget(), unNumber, urAny);
    m_n->SetupControl(IDC_N, m_n->parentWidget(), unNumber, urAny);
    m_m->SetValue(m);
    m_n->SetValue(n);
    m_ready = true;
    updateCount();
}

void TGenerateMeshCountPage::updateCount()
{
    if (!m_ready)
        return;
    const bool valid = m_m->HasValidData(nullptr, false) && m_n->HasValidData(nullptr, false);
    // Each value is cut to a whole number before multiplying, as readCounts does: 2.9 by 3 shows 6
    // elements, not 8. The product is a double because two large entries, such as 100000 by
    // 100000, would overflow an int.
    const double product = valid ? double(int(m_m->GetValue())) * int(m_n->GetValue()) : 0.0;
    SetDlgItemText(IDC_COUNT,
                   product >= 1 ? QStringLiteral("%1 elements will be generated.").arg(qint64(product))
                                : m_notPositive);
}

// Returns the counts through m and n, each from 1 to 1000, and leaves them alone on failure.
// Fractions are dropped after the range check, so 2.9 becomes 2 and 1000.5 is refused.
bool TGenerateMeshCountPage::readCounts(int& m, int& n)
{
    if (!m_m->HasValidData(nullptr, true) || !m_n->HasValidData(nullptr, true))
        return false;
    const double mv = m_m->GetValue(), nv = m_n->GetValue();
    if (!(mv >= 1 && nv >= 1 && mv <= 1000 && nv <= 1000)) {
        // If both values are at least 1, the failed test can only be the upper limit; otherwise
        // the page's own text for non-positive sizes is shown.
        warn(mv >= 1 && nv >= 1 ? QStringLiteral("Please enter mesh sizes of at most 1000.") : m_notPositive);
        return false;
    }
    m = int(mv);
    n = int(nv);
    return true;
}

// Runs make at once, inside a change group and with the sheet hidden, and passes its result to
// endRun. Since make is finished before the method returns, callers may capture their locals by
// reference.
void TGenerateMeshCountPage::makeMesh(const QString& label, const QString& progress, const std::function<bool()>& make)
{
    // Lives to the end of the method, so it spans the two prefix calls, the whole run and endRun.
    CPrefixGuard prefixes;
    smartPrefix(pkPlanar, ini.data().defaultPlanarName);
    smartPrefix(pkNode, QStringLiteral("N"));
    CPropertySheet* sheet = GetSheet();
    sheet->hide();
    bool ok = false;
    {
        // The inner block ends the group before endRun is called, whether or not make succeeded.
        CGroupChange group(label);
        StartProgressDialog(progress, true, false, false, nullptr, 0);
        SetProgressDialogData(0, 1, 0);
        ok = make();
    }
    endRun(ok);
}

// --- Mesh -------------------------------------------------------------------------------------

const int TGenerateQuadrilateralNMPage::smHelpContext[] = {IDC_M, 22865, IDC_N, 22865, 0, 0};

TGenerateQuadrilateralNMPage::TGenerateQuadrilateralNMPage()
    : TGenerateMeshCountPage(IDD, QStringLiteral("Generate Standard: Mesh"), smHelpContext,
                             QStringLiteral("Please enter positive mesh sizes."))
{
    auto* grid = new QGridLayout(body());
    addCounts(grid, 0, QStringLiteral("&M elements (length):"), QStringLiteral("&N elements (width):"));
    grid->setRowStretch(3, 1);
}

BOOL TGenerateQuadrilateralNMPage::OnInitDialog()
{
    const BOOL result = TGenerateMeshCountPage::OnInitDialog();
    setupCounts(memory.m[0], memory.n[0]);
    return result;
}

BOOL TGenerateQuadrilateralNMPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TGenerateMeshCountPage::OnSetActive();
}

// Checks go from cheap to costly: counts, shape of the corners, plate data, then the mesh. FALSE
// at any of them keeps the wizard open.
BOOL TGenerateQuadrilateralNMPage::OnWizardFinish()
{
    int m = 0, n = 0;
    if (!readCounts(m, n))
        return FALSE;
    // Stored before the later checks, so the counts are remembered even if the corners are
    // refused.
    memory.m[0] = m;
    memory.n[0] = n;
    double x[4], y[4], z[4];
    for (int k = 0; k < 4; ++k) {
        // The corners come from either the node page or the rectangle page; from here on both
        // routes are treated alike.
        const CCoordinate& c = state().corners[std::size_t(k)];
        x[k] = c.x();
        y[k] = c.y();
        z[k] = c.z();
    }
    if (!wellShapedQuadrilateral(x, y, z)) {
        warn(QStringLiteral("The defined mesh has a negative area or is poorly shaped.  Please redefine the corners."));
        return FALSE;
    }
    if (!plateStep())
        return FALSE;
    // A local copy, because its address goes to umMakePlane and has to stay valid for the whole
    // run.
    const CPlanar plate = state().plateTemplate;
    const bool split = state().split;
    makeMesh(QStringLiteral("Generate Plate Mesh"), QStringLiteral("Generating Plane Mesh"),
             [&] { return DialogController().umMakePlane(x, y, z, m, n, &plate, split); });
    return TRUE;
}

LRESULT TGenerateQuadrilateralNMPage::OnWizardBack()
{
    return memory.fromRectangle ? LRESULT(TGenerateQuadrilateralRectPage::IDD)
                                : LRESULT(TGenerateQuadrilateralNodePage::IDD);
}

// --- Disk and Cylinder ------------------------------------------------------------------------

TGenerateRoundMeshPage::TGenerateRoundMeshPage(UINT id, const QString& caption, const int* help, bool cylinder)
    : TGenerateMeshCountPage(id, caption, help,
                             cylinder ? QStringLiteral("Please enter positive mesh dimensions.")
                                      : QStringLiteral("Please enter positive mesh sizes.")),
      m_cylinder(cylinder)
{
    // One layout serves both shapes. The first size is the radius of a cylinder or the inner
    // radius of a disk, the second the length or the outer radius. The counts fill rows 3 to 5,
    // which is why the check box sits in row 6.
    auto* grid = new QGridLayout(body());
    m_size1 = unitEdit(body(), grid, 0, 0, cylinder ? QStringLiteral("&Radius:") : QStringLiteral("&Inner radius:"),
                       cylinder ? int(TGenerateCylinderPage::IDC_RADIUS) : int(IDC_SIZE1));
    m_size2 = unitEdit(body(), grid, 1, 0, cylinder ? QStringLiteral("&Length:") : QStringLiteral("&Outer radius:"),
                       cylinder ? int(TGenerateCylinderPage::IDC_LENGTH) : int(IDC_SIZE2));
    m_angle = unitEdit(body(), grid, 2, 0, QStringLiteral("Interior &angle:"), IDC_ANGLE);
    addCounts(grid, 3, cylinder ? QStringLiteral("&M, longitudinal elements:") : QStringLiteral("&M, radial elements:"),
              QStringLiteral("&N, circumferential elements:"));
    auto* split = new QCheckBox(QStringLiteral("Split Crossing Members/Plates (slow)"), body());
    grid->addWidget(SetDlgCtrlID(split, IDC_SPLIT), 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
}

BOOL TGenerateRoundMeshPage::OnInitDialog()
{
    // The ids are asked from the controls, as the cylinder page gives these two fields ids of its
    // own.
    m_size1->SetupControl(CDlgItems::id(m_size1), m_size1->parentWidget(), unLength, urAny);
    m_size2->SetupControl(CDlgItems::id(m_size2), m_size2->parentWidget(), unLength, urAny);
    m_angle->SetupControl(IDC_ANGLE, m_angle->parentWidget(), unAngle, urAny);
    m_size1->SetValue(proposedLength(1));
    // A disk starts with an outer radius twice the inner one, so the proposed values pass the
    // radius test in OnWizardFinish.
    m_size2->SetValue(proposedLength(m_cylinder ? 1 : 2));
    // Angles are held in radians; the default is a full turn.
    m_angle->SetValue(2 * M_PI);
    CheckDlgButton(IDC_SPLIT, state().split ? 1 : 0);
    const BOOL result = TGenerateMeshCountPage::OnInitDialog();
    const int k = m_cylinder ? 2 : 1;
    setupCounts(memory.m[k], memory.n[k]);
    return result;
}

BOOL TGenerateRoundMeshPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TGenerateMeshCountPage::OnSetActive();
}

BOOL TGenerateRoundMeshPage::OnWizardFinish()
{
    int m = 0, n = 0;
    if (!readCounts(m, n))
        return FALSE;
    // The slot has to match the one OnInitDialog reads, or disk and cylinder would take over each
    // other's counts.
    const int k = m_cylinder ? 2 : 1;
    memory.m[k] = m;
    memory.n[k] = n;
    for (CUnitsEditCtrl* e : {m_size1, m_size2, m_angle})
        if (!e->HasValidData(nullptr, true))
            return FALSE;
    const double size1 = m_size1->GetValue(), size2 = m_size2->GetValue(), angle = m_angle->GetValue();
    // Equal radii are refused too, as the ring would have no width. For a cylinder the two sizes
    // are radius and length and need no such relation.
    if (!m_cylinder && !(size1 < size2)) {
        warn(QStringLiteral("Outer radius must be larger than inner radius."));
        return FALSE;
    }
    CStandardWizardState& s = state();
    // Angle and split are put into the state before plateStep, so they are kept there even if that
    // step ends the attempt.
    s.rotationAngle = angle;
    s.split = IsDlgButtonChecked(IDC_SPLIT) != 0;
    if (!plateStep())
        return FALSE;
    const CPlanar plate = s.plateTemplate;
    if (m_cylinder)
        makeMesh(QStringLiteral("Generate Cylinder Mesh"), QStringLiteral("Generating Cylinder Mesh"), [&] {
            // Origin and both axes come from the wizard state and are not checked here. The
            // captured locals and s stay valid because makeMesh calls the lambda before it
            // returns.
            return DialogController().umMakeCylinder(s.origin, s.rotationAxis, s.startAxis, size1, size2, angle, m, n,
                                                     &plate, nullptr, nullptr, s.split);
        });
    else
        makeMesh(QStringLiteral("Generate Disk Mesh"), QStringLiteral("Generating Disk Mesh"), [&] {
            // The disk call takes n, the circumferential count, before m, the radial one, the
            // reverse of the cylinder call. Swapping them would still compile, both being int, but
            // would exchange the two divisions.
            return DialogController().umMakeDisk(s.origin, s.rotationAxis, s.startAxis, size1, size2, angle, n, m,
                                                 &plate, nullptr, nullptr, s.split);
        });
    return TRUE;
}

// Disk and cylinder come from the same page, so unlike the quadrilateral no record of the route is
// needed.
LRESULT TGenerateRoundMeshPage::OnWizardBack()
{
    return TGenerateStartAxisPage::IDD;
}

const int TGenerateDiskPage::smHelpContext[] = {IDC_SIZE1, 22866, IDC_SIZE2, 22866, IDC_ANGLE, 22867,
                                                IDC_M,     22865, IDC_N,     22865, 0,         0};

TGenerateDiskPage::TGenerateDiskPage()
    : TGenerateRoundMeshPage(IDD, QStringLiteral("Generate Standard: Disk"), smHelpContext, false)
{
}

const int TGenerateCylinderPage::smHelpContext[] = {IDC_RADIUS, 22866, IDC_LENGTH, 22866, IDC_ANGLE, 22867,
                                                    IDC_M,      22865, IDC_N,      22865, 0,         0};

// The true at the end selects the cylinder's labels, field ids, memory slot and mesh call in the
// shared base; everything else is common with the disk.
TGenerateCylinderPage::TGenerateCylinderPage()
    : TGenerateRoundMeshPage(IDD, QStringLiteral("Generate Standard: Cylinder"), smHelpContext, true)
{
}

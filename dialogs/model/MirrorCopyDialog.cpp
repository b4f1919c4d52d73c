/*
 * Turns a choice of normal and up to three points into a mirror plane. The state lives in
 * m_normal, m_skewed and m_point: typed coordinates enter it through readEdits, picked nodes
 * through nodeChosen, and the normal list through normalChosen. refresh writes the points back to
 * the fields and enables those that apply, while buildPlane derives m_plane from the state and not
 * from the controls. The plane is rebuilt after each of these changes to keep the displayed normal
 * current, and once more on OK.
 */
#include "dialogs/model/MirrorCopyDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Pairs of control id and help number, closed by zeros. Ids step by 10 per point, so editId(2, 1),
// the Y field of point 3, is 3304 + 20 + 1 = 3325.
const int TMirrorCopyDialog::smHelpContext[] = {IDC_NORMAL,
                                                21830,
                                                nodeId(0),
                                                21831,
                                                nodeId(1),
                                                21831,
                                                nodeId(2),
                                                21831,
                                                editId(0, 0),
                                                21832,
                                                editId(0, 1),
                                                21832,
                                                editId(0, 2),
                                                21832,
                                                editId(1, 0),
                                                21832,
                                                editId(1, 1),
                                                21832,
                                                editId(1, 2),
                                                21832,
                                                editId(2, 0),
                                                21832,
                                                editId(2, 1),
                                                21832,
                                                editId(2, 2),
                                                21832,
                                                0,
                                                0};

namespace {
// Decides whether the third coordinate takes part; the normal list, the Z fields and readEdits all
// ask here, so they agree.
bool withZ()
{
    return !theStructure.planar;
}
} // namespace

TMirrorCopyDialog::TMirrorCopyDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "mirror copy")
{
    setWindowTitle(QStringLiteral("Mirror Copy Plane Definition"));
    auto* top = new QVBoxLayout(this);
    auto* normalRow = new QHBoxLayout;
    normalRow->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Normal Direction:"), this), IDC_NORMAL_LABEL));
    auto* normal = new QComboBox(this);
    normalRow->addWidget(SetDlgCtrlID(normal, IDC_NORMAL), 1);
    top->addLayout(normalRow);
    auto* points = new QHBoxLayout;
    for (int p = 0; p < 3; ++p) {
        auto* group = new QGroupBox(QStringLiteral("Thru Point %1").arg(p + 1), this);
        SetDlgCtrlID(group, IDC_POINT1_GROUP + 10 * p);
        auto* grid = new QGridLayout(group);
        auto* nodes = new QComboBox(group);
        grid->addWidget(SetDlgCtrlID(nodes, nodeId(p)), 0, 0, 1, 2);
        const char* texts[3] = {"X:", "Y:", "Z:"};
        for (int a = 0; a < 3; ++a) {
            // The labels count up to the Z label: the Y label of point 2 gets 3309 - 2 + 1 + 10 =
            // 3318. The last one, 3329, stays below IDC_CALCULATED_LABEL.
            grid->addWidget(
                SetDlgCtrlID(new QLabel(QString::fromLatin1(texts[a]), group), IDC_POINT1_Z_LABEL - 2 + a + 10 * p),
                a + 1, 0);
            m_edit[p][a] = new CUnitsEditCtrl(1, group);
            grid->addWidget(SetDlgCtrlID(m_edit[p][a], editId(p, a)), a + 1, 1);
            // editingFinished comes on Enter or when the field loses focus, so a half-typed number
            // does not rebuild the plane.
            connect(m_edit[p][a], &QLineEdit::editingFinished, this, [this] {
                readEdits();
                showPlane();
            });
        }
        // activated reports only the user's choices, so the setCurrentIndex calls in OnInitDialog
        // do not run nodeChosen.
        connect(nodes, qOverload<int>(&QComboBox::activated), this, [this, p] { nodeChosen(p); });
        points->addWidget(group);
    }
    top->addLayout(points);
    auto* calculated = new QHBoxLayout;
    calculated->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Calculated Normal:"), this), IDC_CALCULATED_LABEL), 0,
                          Qt::AlignTop);
    calculated->addWidget(SetDlgCtrlID(new QLabel(this), IDC_CALCULATED), 1);
    top->addLayout(calculated);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    top->addLayout(buttons);
    connect(normal, qOverload<int>(&QComboBox::activated), this, [this] { normalChosen(); });
}

BOOL TMirrorCopyDialog::OnInitDialog()
{
    for (int p = 0; p < 3; ++p)
        for (int a = 0; a < 3; ++a)
            m_edit[p][a]->SetupControl(editId(p, a), m_edit[p][a]->parentWidget(), unLength, urAny);
    auto* normal = dlgItem<QComboBox>(IDC_NORMAL);
    // The axis travels as item data because positions shift: "Skewed" is fourth with Z but third
    // without it. Its -1 is what normalChosen tests for.
    normal->addItem(QStringLiteral("Global-X"), 0);
    normal->addItem(QStringLiteral("Global-Y"), 1);
    if (withZ())
        normal->addItem(QStringLiteral("Global-Z"), 2);
    normal->addItem(QStringLiteral("Skewed"), -1);
    normal->setCurrentIndex(0);
    if (!withZ())
        for (int p = 0; p < 3; ++p) {
            // The Z labels are set only here, since refresh enables and disables the fields but
            // leaves the labels alone.
            EnableDlgItem(IDC_POINT1_Z_LABEL + 10 * p, FALSE);
            EnableDlgItem(editId(p, 2), FALSE);
        }
    for (int p = 0; p < 3; ++p) {
        auto* nodes = dlgItem<QComboBox>(nodeId(p));
        // Model nodes are numbered from 1, so data 0 is free to mean typed coordinates.
        nodes->addItem(QStringLiteral("<Enter X,Y,Z>"), 0);
        for (int i = 1; i <= theModel.nodes(EScope::All).size(); ++i)
            nodes->addItem(theModel.node(i, EScope::All)->name(), i);
        nodes->setCurrentIndex(0);
    }
    // Fills the fields with the starting points, all at the origin, and shows the Global-X plane
    // through them.
    refresh();
    return CBVDialog::OnInitDialog();
}

// Brings the controls in line with the state. All nine fields are overwritten from m_point, so
// typed text must have gone through readEdits first; an entry it rejected is replaced by the last
// good value.
void TMirrorCopyDialog::refresh()
{
    for (int p = 0; p < 3; ++p) {
        for (int a = 0; a < 3; ++a)
            m_edit[p][a]->SetValue(m_point[p][a]);
        // True for "<Enter X,Y,Z>" and also when nothing is selected. A point taken from a node
        // shows its coordinates but locks them.
        const bool typed = dlgItem<QComboBox>(nodeId(p))->currentIndex() < 1;
        // A global normal needs only point 1; points 2 and 3 count only for a skewed plane.
        const bool used = m_skewed || p == 0;
        const bool listOn = used && (p < 2 || withZ());
        EnableDlgItem(nodeId(p), listOn);
        for (int a = 0; a < 3; ++a)
            EnableDlgItem(editId(p, a), used && typed && (a < 2 || withZ()));
    }
    showPlane();
}

// m_plane changes only on success, so after a failure it still holds the last plane that could be
// built, and only the return value tells the two cases apart.
bool TMirrorCopyDialog::buildPlane(QString& text)
{
    const CPoint3D p1(m_point[0][0], m_point[0][1], m_point[0][2]);
    const CPoint3D p2(m_point[1][0], m_point[1][1], m_point[1][2]);
    const CPoint3D p3(m_point[2][0], m_point[2][1], m_point[2][2]);
    CPlane3D plane;
    if (!m_skewed) {
        plane = CPlane3D(p1, m_normal == 0 ? CVector3D::X_AXIS : m_normal == 1 ? CVector3D::Y_AXIS : CVector3D::Z_AXIS);
    } else {
        const CVector3D a(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
        const CVector3D b(p3.x - p1.x, p3.y - p1.y, p3.z - p1.z);
        // Two directions from point 1 must differ to span a plane. Points (0,0,0), (1,1,0) and
        // (2,2,0) give a = (1,1,0) and b = (2,2,0), which are parallel, so no plane results.
        if (a.is_parallel(b, TOLERANCE) || !plane.usePoints(p1, p2, p3)) {
            text = QStringLiteral("Points are co-linear");
            return false;
        }
    }
    m_plane = plane;
    const CVector3D& n = plane.n();
    text = QString::asprintf("X: %4.3f\nY: %4.3f\nZ: %4.3f", n.x, n.y, n.z);
    return true;
}

void TMirrorCopyDialog::showPlane()
{
    QString text;
    // The result can be ignored because text is filled either way, with the normal or with the
    // reason there is none.
    buildPlane(text);
    SetDlgItemText(IDC_CALCULATED, text);
}

// Fields without valid data are skipped and their coordinate keeps its former value; no message is
// asked for here.
void TMirrorCopyDialog::readEdits()
{
    for (int p = 0; p < 3; ++p)
        for (int a = 0; a < 3; ++a)
            if ((a < 2 || withZ()) && m_edit[p][a]->HasValidData())
                m_point[p][a] = m_edit[p][a]->GetValue();
}

void TMirrorCopyDialog::normalChosen()
{
    auto* normal = dlgItem<QComboBox>(IDC_NORMAL);
    const int data = normal->currentData().toInt();
    if (data >= 0) {
        m_normal = data;
        m_skewed = false;
    } else {
        // m_normal keeps the last global axis but buildPlane does not read it while m_skewed is
        // set.
        m_skewed = true;
    }
    refresh();
}

void TMirrorCopyDialog::nodeChosen(int point)
{
    const int index = dlgItem<QComboBox>(nodeId(point))->currentData().toInt();
    // Going back to typed entry copies nothing, so the fields unlock with the last node's
    // coordinates as a starting point.
    if (index > 0)
        if (const CNode* node = theModel.node(index, EScope::All)) {
            m_point[point][0] = node->x();
            m_point[point][1] = node->y();
            m_point[point][2] = node->z();
        }
    refresh();
}

void TMirrorCopyDialog::OnOK()
{
    // Reads the fields again, so an entry that has not yet been reported by editingFinished still
    // counts.
    readEdits();
    QString text;
    // This call also stores the plane that the caller fetches with plane(). Returning before the
    // base OnOK is what keeps the dialog open.
    if (!buildPlane(text)) {
        AfxMessageBox(QStringLiteral("The current plane is undefined: %1.  Correct the problem before leaving or press "
                                     "Cancel.")
                          .arg(text),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    CBVDialog::OnOK();
}

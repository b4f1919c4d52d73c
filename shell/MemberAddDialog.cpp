/*
 * A dialog that adds members one after another, each from a start and an end point. Whatever way
 * an end is given, by node, by coordinates or by length and angles, it ends up in m_start and
 * m_end, and the member is made from these two points alone. The length and angles are derived
 * from the points, except while the user types them, when the end point is derived from them
 * instead. After a member is made, the dialog moves on to the next one in the same direction and
 * stores its values, so that a later dialog starts from them.
 */
#include "shell/MemberAddDialog.h"

#include "BVUser/Controller.h"
#include "QMTCore/Matrix44.h"
#include "QMTCore/Quaternion.h"
#include "QMTCore/Units.h"
#include "QMTCore/Vector3D.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MainFrame.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A typed node name is cut to this many characters before it is looked up.
constexpr int kNameLength = 50;

// A box and its label, kept together so that both are enabled and disabled as one.
struct EditIds
{
    int edit;
    int label;
};
// In these three tables index 0, 1 and 2 stand for X, Y and Z, matching the index that coordinate
// and setCoordinate take. The loops over them rely on this order.
constexpr EditIds kStartEdits[3] = {{CMemberAddDialog::IDC_START_X, CMemberAddDialog::IDC_START_X_LABEL},
                                    {CMemberAddDialog::IDC_START_Y, CMemberAddDialog::IDC_START_Y_LABEL},
                                    {CMemberAddDialog::IDC_START_Z, CMemberAddDialog::IDC_START_Z_LABEL}};
constexpr EditIds kEndEdits[3] = {{CMemberAddDialog::IDC_END_X, CMemberAddDialog::IDC_END_X_LABEL},
                                  {CMemberAddDialog::IDC_END_Y, CMemberAddDialog::IDC_END_Y_LABEL},
                                  {CMemberAddDialog::IDC_END_Z, CMemberAddDialog::IDC_END_Z_LABEL}};
constexpr EditIds kAngleEdits[3] = {{CMemberAddDialog::IDC_ANGLE_X, CMemberAddDialog::IDC_ANGLE_X_LABEL},
                                    {CMemberAddDialog::IDC_ANGLE_Y, CMemberAddDialog::IDC_ANGLE_Y_LABEL},
                                    {CMemberAddDialog::IDC_ANGLE_Z, CMemberAddDialog::IDC_ANGLE_Z_LABEL}};

CPoint3D pointOf(const CNode& n)
{
    return {n.x(), n.y(), n.z()};
}

bool usesZ()
{
    return theStructure.usesCoordinate(2);
}

// The text of a node in the lists: its name and where it stands.
QString nodeItemText(const CNode& n)
{
    // The four texts go in with a single arg call, so a node name that contains something like
    // "%2" is left as it is.
    return QStringLiteral("%1 (%2, %3, %4)")
        .arg(n.name(), Units::show(unLength, n.x()), Units::show(unLength, n.y()), Units::show(unLength, n.z()));
}

} // namespace

// One set of values shared by all dialogs of this class; it lasts until the program ends and is
// not written to disk here.
CMemberAddDialog::Remembered& CMemberAddDialog::remembered()
{
    static Remembered values;
    return values;
}

// Builds the controls and maps their commands. Values are put into the boxes only in OnInitDialog,
// after the units of each box have been set up.
CMemberAddDialog::CMemberAddDialog(QWidget* parent) : CDialog(IDD, parent)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Quick Add Members"));
    const Remembered& r = remembered();
    // The points, length and angles come back from the last member made; the way the ends are
    // given is not among the remembered values.
    m_start = r.start;
    m_end = r.end;
    m_length = r.length;
    m_angles = r.angles;

    auto* top = new QVBoxLayout(this);
    // Named by their ids, so that SetupControl finds each where the layout put it.
    const auto unitEdit = [this](int id) {
        auto* e = new CUnitsEditCtrl(1, this);
        e->setObjectName(QString::number(id));
        return e;
    };
    // Puts three labelled boxes on one grid line: X in columns 0 and 1, Y in 2 and 3, Z in 4 and
    // 5. This is why the radio buttons that stand alone on a line span six columns.
    const auto addEdits = [this, unitEdit](QGridLayout* grid, int line, const EditIds(&ids)[3], const QString(&texts)[3]) {
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(texts[i], this);
            auto* e = unitEdit(ids[i].edit);
            label->setBuddy(e);
            grid->addWidget(SetDlgCtrlID(label, ids[i].label), line, 2 * i);
            grid->addWidget(SetDlgCtrlID(e, ids[i].edit), line, 2 * i + 1);
        }
    };

    auto* startBox = new QGroupBox(QStringLiteral("Start"), this);
    auto* startGrid = new QGridLayout(startBox);
    startGrid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("&Start from an existing node:"), startBox), IDC_START_AT_NODE), 0,
        0, 1, 2);
    auto* startList = new QComboBox(startBox);
    startList->setEditable(true);
    // A typed name must not become an item of the list, since such an item would carry no node
    // identifier.
    startList->setInsertPolicy(QComboBox::NoInsert);
    startGrid->addWidget(SetDlgCtrlID(startList, IDC_START_NODE), 0, 2, 1, 4);
    startGrid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("S&tart coordinate:"), startBox), IDC_START_AT_POINT), 1, 0, 1, 6);
    addEdits(startGrid, 2, kStartEdits,
             {QStringLiteral("Start X:"), QStringLiteral("Start Y:"), QStringLiteral("Start Z:")});
    top->addWidget(startBox);

    auto* endBox = new QGroupBox(QStringLiteral("End"), this);
    auto* endGrid = new QGridLayout(endBox);
    endGrid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("&End at an existing node:"), endBox), IDC_END_AT_NODE), 0, 0, 1,
        2);
    auto* endList = new QComboBox(endBox);
    endList->setEditable(true);
    endList->setInsertPolicy(QComboBox::NoInsert);
    endGrid->addWidget(SetDlgCtrlID(endList, IDC_END_NODE), 0, 2, 1, 4);
    endGrid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("E&nd coordinate:"), endBox), IDC_END_AT_POINT), 1,
                       0, 1, 6);
    addEdits(endGrid, 2, kEndEdits, {QStringLiteral("End X:"), QStringLiteral("End Y:"), QStringLiteral("End Z:")});
    endGrid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Length and angle:"), endBox), IDC_END_BY_ANGLES),
                       3, 0, 1, 6);
    auto* lengthLabel = new QLabel(QStringLiteral("Length:"), this);
    auto* length = unitEdit(IDC_LENGTH);
    lengthLabel->setBuddy(length);
    endGrid->addWidget(SetDlgCtrlID(lengthLabel, IDC_LENGTH_LABEL), 4, 0);
    endGrid->addWidget(SetDlgCtrlID(length, IDC_LENGTH), 4, 1);
    addEdits(endGrid, 5, kAngleEdits,
             {QStringLiteral("X Angle:"), QStringLiteral("Y Angle:"), QStringLiteral("Z Angle:")});
    top->addWidget(endBox);

    // The two groups of radio buttons are exclusive each among themselves.
    for (QGroupBox* box : {startBox, endBox})
        for (QRadioButton* radio : box->findChildren<QRadioButton*>())
            radio->setAutoExclusive(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* create = addButton(IDC_CREATE_MEMBER, QStringLiteral("Create &Member"));
    // Enter creates the member, in line with OnOK, which does the same.
    create->setDefault(true);
    buttons->addWidget(create);
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Close")));
    top->addLayout(buttons);

    // Each radio button switches the mode, brings the newly chosen controls in line with the
    // current point and then enables them. The point itself does not change, so switching back and
    // forth loses nothing.
    mapCommand(IDC_START_AT_NODE, [this] {
        m_startMode = modeNode;
        pickNodeAt(startEnd);
        enableEntryControls();
    });
    mapCommand(IDC_START_AT_POINT, [this] {
        m_startMode = modePoint;
        showPoint(startEnd);
        enableEntryControls();
    });
    mapCommand(IDC_END_AT_NODE, [this] {
        m_endMode = modeNode;
        pickNodeAt(endEnd);
        enableEntryControls();
    });
    mapCommand(IDC_END_AT_POINT, [this] {
        m_endMode = modePoint;
        showPoint(endEnd);
        enableEntryControls();
    });
    mapCommand(IDC_END_BY_ANGLES, [this] {
        m_endMode = modeAngles;
        edit(IDC_LENGTH)->SetValue(m_length);
        for (int i = 0; i < 3; ++i)
            edit(kAngleEdits[i].edit)->SetValue(m_angles.coordinate(i));
        enableEntryControls();
    });
    mapNotify(CBN_SELENDOK, IDC_START_NODE, [this] { nodeChosen(startEnd); });
    mapNotify(CBN_SELENDOK, IDC_END_NODE, [this] { nodeChosen(endEnd); });
    // Leaving any of the three boxes reads all three again and then renews the length and angles,
    // so that these follow the typed point.
    for (const EditIds& ids : kStartEdits)
        mapNotify(EN_KILLFOCUS, UINT(ids.edit), [this] {
            readPoint(startEnd);
            updateLengthAndAngles();
        });
    for (const EditIds& ids : kEndEdits)
        mapNotify(EN_KILLFOCUS, UINT(ids.edit), [this] {
            readPoint(endEnd);
            updateLengthAndAngles();
        });
    // Here the dependence runs the other way: the typed angles move the end point. Each handler
    // captures its own box id, so that the box being left is the one checked.
    for (const EditIds& ids : kAngleEdits)
        mapNotify(EN_KILLFOCUS, UINT(ids.edit), [this, id = ids.edit] {
            CUnitsEditCtrl* e = edit(id);
            // A disabled box can lose the focus too, and must not change the end point.
            if (!e->isEnabled() || !e->HasValidData(nullptr, true))
                return;
            // All three angles are taken, since the direction depends on them together; a box
            // without valid data leaves its former angle in place.
            for (int i = 0; i < 3; ++i)
                if (edit(kAngleEdits[i].edit)->HasValidData())
                    m_angles.setCoordinate(i, edit(kAngleEdits[i].edit)->GetValue());
            endFromLengthAndAngles();
        });
    mapNotify(EN_KILLFOCUS, IDC_LENGTH, [this] {
        CUnitsEditCtrl* e = edit(IDC_LENGTH);
        if (!e->isEnabled() || !e->HasValidData(nullptr, true))
            return;
        // Only the length changes; the end slides along the direction that the angles already
        // give.
        m_length = e->GetValue();
        endFromLengthAndAngles();
    });
    mapCommand(IDC_CREATE_MEMBER, [this] { onCreateMember(); });
}

QComboBox* CMemberAddDialog::list(int which) const
{
    return dlgItem<QComboBox>(which == startEnd ? IDC_START_NODE : IDC_END_NODE);
}

CUnitsEditCtrl* CMemberAddDialog::edit(int id) const
{
    return dlgItem<CUnitsEditCtrl>(id);
}

// Sets up the boxes, picks the starting mode and points, and fills the controls from them.
// Selected nodes take precedence over the remembered points.
BOOL CMemberAddDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The unit kind must be set before any SetValue below. Coordinates and angles may have any
    // sign; the length must be positive.
    for (int i = 0; i < 3; ++i) {
        edit(kStartEdits[i].edit)->SetupControl(kStartEdits[i].edit, this, unLength, urAny);
        edit(kEndEdits[i].edit)->SetupControl(kEndEdits[i].edit, this, unLength, urAny);
        edit(kAngleEdits[i].edit)->SetupControl(kAngleEdits[i].edit, this, unAngle, urAny);
    }
    edit(IDC_LENGTH)->SetupControl(IDC_LENGTH, this, unLength, urPositive);

    // Without nodes there is nothing to pick, so the node choices are disabled and a node mode
    // falls back to coordinates. An end given by angles can stay, since it needs no node.
    if (theModel.nodes(EScope::All).size() == 0) {
        for (int id : {int(IDC_START_AT_NODE), int(IDC_START_NODE), int(IDC_END_AT_NODE), int(IDC_END_NODE)})
            EnableDlgItem(id, FALSE);
        m_startMode = modePoint;
        if (m_endMode == modeNode)
            m_endMode = modePoint;
    } else {
        fillNodeLists();
        bool seeded = false;
        // Nodes count from 1. The first selected node becomes the start and the second, if there
        // is one, the end; with a single selected node the end keeps its remembered place.
        if (const CNode* first = theModel.node(1, EScope::Selected)) {
            m_start = pointOf(*first);
            m_startMode = modeNode;
            selectNodeInList(startEnd, first);
            seeded = true;
        }
        if (const CNode* second =
                theModel.nodes(EScope::Selected).size() >= 2 ? theModel.node(2, EScope::Selected) : nullptr) {
            m_end = pointOf(*second);
            m_endMode = modeNode;
            selectNodeInList(endEnd, second);
            seeded = true;
        }
        // Needed only when a point has changed; otherwise the remembered length and angles still
        // belong to the remembered points.
        if (seeded)
            updateLengthAndAngles();
    }
    CheckRadioButton(IDC_START_AT_NODE, IDC_START_AT_POINT,
                     m_startMode == modeNode ? IDC_START_AT_NODE : IDC_START_AT_POINT);
    // Preselects the node that stands at the point, if there is one, so that the list and the
    // point agree.
    if (m_startMode == modeNode)
        pickNodeAt(startEnd);
    const int endRadio = m_endMode == modeNode ? IDC_END_AT_NODE
        : m_endMode == modeAngles              ? IDC_END_BY_ANGLES
                                               : IDC_END_AT_POINT;
    for (int id : {int(IDC_END_AT_NODE), int(IDC_END_AT_POINT), int(IDC_END_BY_ANGLES)})
        CheckDlgButton(id, id == endRadio);
    if (m_endMode == modeNode)
        pickNodeAt(endEnd);
    showPoint(startEnd);
    showPoint(endEnd);
    // These boxes are filled in every case, because updateLengthAndAngles may have been skipped
    // above, or may have left them alone for two equal points.
    edit(IDC_LENGTH)->SetValue(m_length);
    for (int i = 0; i < 3; ++i)
        edit(kAngleEdits[i].edit)->SetValue(m_angles.coordinate(i));
    // Comes last, when both modes are settled.
    enableEntryControls();
    return TRUE;
}

// The base class is not called, so Enter makes a member and leaves the dialog open for the next
// one.
void CMemberAddDialog::OnOK()
{
    onCreateMember();
}

// Rebuilds both lists from the model, once when the dialog opens and again after each member made,
// since a new member can bring new nodes. Item i - 1 holds node i.
void CMemberAddDialog::fillNodeLists()
{
    for (int which : {startEnd, endEnd}) {
        QComboBox* combo = list(which);
        combo->clear();
        const int n = theModel.nodes(EScope::All).size();
        QStringList texts;
        texts.reserve(n);
        for (int i = 1; i <= n; ++i)
            texts << nodeItemText(*theModel.node(i, EScope::All));
        combo->addItems(texts);
        // The item data is the node's identifier (the node is looked up when it is used).
        for (int i = 1; i <= n; ++i)
            combo->setItemData(i - 1, QVariant::fromValue(theModel.node(i, EScope::All)->id()));
        // Filling an empty combo box selects its first item by itself; this clears that, so that
        // no node seems chosen.
        combo->setCurrentIndex(-1);
    }
    // In a model that started empty, the first member brings the first nodes, and from then on the
    // node choices can be used.
    if (theModel.nodes(EScope::All).size() > 0) {
        EnableDlgItem(IDC_START_AT_NODE, TRUE);
        EnableDlgItem(IDC_END_AT_NODE, TRUE);
    }
}

// When no node stands at the point, the list keeps the choice it had.
void CMemberAddDialog::pickNodeAt(int which)
{
    const CPoint3D& p = which == startEnd ? m_start : m_end;
    if (const CNode* n = theModel.nodeAt(p.x, p.y, p.z))
        selectNodeInList(which, n);
}

void CMemberAddDialog::selectNodeInList(int which, const CNode* node)
{
    QComboBox* combo = list(which);
    // The search goes by identifier and not by text, so nodes whose texts look alike are not mixed
    // up.
    const int index = combo->findData(QVariant::fromValue(node->id()));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Enables just the controls that belong to the two modes. In a structure without Z, a start by
// coordinates opens X and Y only, and an end by angles opens the length and the Z angle only. It
// must run after each change of mode and whenever nodes may have appeared.
void CMemberAddDialog::enableEntryControls()
{
    const bool z = usesZ();
    const auto enable = [this](const EditIds& ids, bool on) {
        EnableDlgItem(ids.edit, on);
        EnableDlgItem(ids.label, on);
    };
    for (int i = 0; i < 3; ++i) {
        enable(kStartEdits[i], m_startMode == modePoint && (i < 2 || z));
        enable(kEndEdits[i], m_endMode == modePoint && (i < 2 || z));
        // A structure in one plane turns its members about Z only.
        enable(kAngleEdits[i], m_endMode == modeAngles && (i == 2 || z));
    }
    enable({IDC_LENGTH, IDC_LENGTH_LABEL}, m_endMode == modeAngles);
    const bool haveNodes = theModel.nodes(EScope::All).size() > 0;
    EnableDlgItem(IDC_START_NODE, haveNodes && m_startMode == modeNode);
    EnableDlgItem(IDC_END_NODE, haveNodes && m_endMode == modeNode);
}

// Two points closer than the tolerance give no direction; the result is then false and angles is
// left untouched.
bool CMemberAddDialog::anglesOf(const CPoint3D& start, const CPoint3D& end, CPoint3D& angles)
{
    const CVector3D v(start, end);
    if (v.is_zero(TOLERANCE))
        return false;
    angles = CQuaternion(0.0, v).EulerAngles();
    return true;
}

// Turns a vector of the given length along X by the angles and adds it to the start. With all
// angles zero, a start of (1, 2, 0) and a length of 5 give (6, 2, 0). The angles go in with their
// signs reversed; since onCreateMember passes the result back through anglesOf, a change of
// convention in one needs the same change in the other.
CPoint3D CMemberAddDialog::endOf(const CPoint3D& start, double length, const CPoint3D& angles)
{
    const CQuaternion turn = CQuaternion::FromEulerAngles(-angles.x, -angles.y, -angles.z);
    const CPoint3D tip = turn.QuatToMat().RightMultiply(CPoint3D(length, 0, 0));
    return {start.x + tip.x, start.y + tip.y, start.z + tip.z};
}

// From (0, 0, 0) to (3, 4, 0) the length becomes 5. When the points coincide it returns false and
// keeps the former length and angles, both in the fields and in the boxes.
bool CMemberAddDialog::updateLengthAndAngles()
{
    if (!anglesOf(m_start, m_end, m_angles))
        return false;
    m_length = CVector3D(m_start, m_end).length();
    edit(IDC_LENGTH)->SetValue(m_length);
    for (int i = 0; i < 3; ++i)
        edit(kAngleEdits[i].edit)->SetValue(m_angles.coordinate(i));
    return true;
}

// The length and angles are not derived again here, so what the user has just typed stays as
// typed.
void CMemberAddDialog::endFromLengthAndAngles()
{
    m_end = endOf(m_start, m_length, m_angles);
    showPoint(endEnd);
}

void CMemberAddDialog::showPoint(int which)
{
    const CPoint3D& p = which == startEnd ? m_start : m_end;
    const EditIds(&ids)[3] = which == startEnd ? kStartEdits : kEndEdits;
    for (int i = 0; i < 3; ++i)
        edit(ids[i].edit)->SetValue(p.coordinate(i));
}

// Boxes that are disabled or hold no valid data are passed over, so those coordinates keep their
// former values. In a plane structure this holds for Z.
void CMemberAddDialog::readPoint(int which)
{
    CPoint3D& p = which == startEnd ? m_start : m_end;
    const EditIds(&ids)[3] = which == startEnd ? kStartEdits : kEndEdits;
    for (int i = 0; i < 3; ++i) {
        CUnitsEditCtrl* e = edit(ids[i].edit);
        if (e->isEnabled() && e->HasValidData())
            p.setCoordinate(i, e->GetValue());
    }
}

// Moves the point to the node picked in the list. The coordinate boxes are not refreshed here;
// they are filled when the user switches to coordinates.
void CMemberAddDialog::nodeChosen(int which)
{
    QComboBox* combo = list(which);
    if (combo->currentIndex() < 0)
        return;
    const auto id = combo->currentData().value<std::uint32_t>();
    // The list holds only an identifier, so the node is searched for anew; if it is no longer in
    // the model, the point stays where it was.
    for (const CNode* n : theModel.nodes(EScope::All))
        if (n->id() == id) {
            (which == startEnd ? m_start : m_end) = pointOf(*n);
            break;
        }
    updateLengthAndAngles();
}

// Brings m_start or m_end up to date from the controls, or returns false when the input does not
// do. An end given by angles passes unchecked, as onCreateMember works it out itself.
bool CMemberAddDialog::checkEndpoint(int which)
{
    const int mode = which == startEnd ? m_startMode : m_endMode;
    if (mode != modeNode) {
        if (mode == modePoint) {
            const EditIds(&ids)[3] = which == startEnd ? kStartEdits : kEndEdits;
            for (const EditIds& e : ids)
                if (edit(e.edit)->isEnabled() && !edit(e.edit)->HasValidData(nullptr, true))
                    return false;
            // Reads only after all enabled boxes have passed, so a bad box does not leave the
            // point half changed.
            readPoint(which);
        }
        return true;
    }
    QComboBox* combo = list(which);
    const QString end = which == startEnd ? QStringLiteral("starting") : QStringLiteral("ending");
    const CNode* node = nullptr;
    // An item chosen from the list stands while the text is still its text; a typed text is a name.
    if (combo->currentIndex() >= 0 && combo->currentText() == combo->itemText(combo->currentIndex())) {
        const auto id = combo->currentData().value<std::uint32_t>();
        for (const CNode* n : theModel.nodes(EScope::All))
            if (n->id() == id) {
                node = n;
                break;
            }
    } else {
        // Cut first and trimmed after, so the name looked up has at most 50 characters and no
        // blanks at either end. An empty name is not looked up and gets its own message.
        const QString name = combo->currentText().left(kNameLength).trimmed();
        node = name.isEmpty() ? nullptr : theModel.nodeByName(name);
        if (!node) {
            AfxMessageBox(
                name.isEmpty()
                    ? QStringLiteral("Please type a %1 node name, or select one from the list.").arg(end)
                    : QStringLiteral(
                          "'%1' is not a recognizable %2 node, please select a node from the list or retype the name.")
                          .arg(name, end),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        selectNodeInList(which, node);
    }
    // Reached with null when the item chosen from the list stands for a node that the model no
    // longer has.
    if (!node) {
        AfxMessageBox(QStringLiteral("Please type a %1 node name, or select one from the list.").arg(end),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    (which == startEnd ? m_start : m_end) = pointOf(*node);
    return true;
}

// Checks the input, makes the member and prepares the next one. On each early return the model is
// unchanged and the dialog stays open for a correction.
void CMemberAddDialog::onCreateMember()
{
    // The end is not checked when the start has failed, so the user sees one message at a time.
    if (!checkEndpoint(startEnd) || !checkEndpoint(endEnd))
        return;
    if (m_endMode == modeAngles) {
        // The end follows the length and angles as they stand now.
        CUnitsEditCtrl* length = edit(IDC_LENGTH);
        if (!length->HasValidData(nullptr, true))
            return;
        m_length = length->GetValue();
        // Angles that are disabled, as X and Y are in a plane structure, keep their present
        // values.
        for (int i = 0; i < 3; ++i)
            if (CUnitsEditCtrl* e = edit(kAngleEdits[i].edit); e->isEnabled()) {
                if (!e->HasValidData(nullptr, true))
                    return;
                m_angles.setCoordinate(i, e->GetValue());
            }
        endFromLengthAndAngles();
    }
    // Has to come after the end point is final in every mode, because it compares the two points
    // themselves.
    if (!updateLengthAndAngles() || zero(CVector3D(m_start, m_end).length(), TOLERANCE)) {
        AfxMessageBox(QStringLiteral("The new member's length is zero, please modify the definition and try again."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CCoordinate a(m_start.x, m_start.y, m_start.z);
    const CCoordinate b(m_end.x, m_end.y, m_end.z);
    bool overlaps = false;
    // Declared outside the block below, so that the wait cursor is gone before a message box can
    // open.
    const CMember* made = nullptr;
    {
        const CWaitCursor wait;
        theController.resetGenerateMessageCounts();
        // Asked before the member is made, as afterwards the new member itself would lie between
        // the points. The answer does not stop the attempt; it only chooses the message if nothing
        // was made.
        overlaps = theController.doesAMemberOverlap(a, b);
        made = theController.generateDrawnMember(a, b, false, CController::esmAtNodes);
    }
    if (made) {
        // The order matters: the lists must know the new nodes before advanceToNextMember selects
        // one of them, and the values are remembered only after the advance, so that the next
        // dialog continues the row.
        fillNodeLists();
        advanceToNextMember();
        rememberValues();
    } else {
        AfxMessageBox(overlaps ? QStringLiteral("The member would overlap a member of the model; it was not generated.")
                               : QStringLiteral("The member could not be generated."),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    // Done whether or not a member was made.
    if (CMainFrame* frame = GetMainFrame())
        frame->windows().redrawActiveGraphicView();
}

// Continues the row: after a member from (0, 0, 0) to (3, 0, 0), the next runs from (3, 0, 0) to
// (6, 0, 0).
void CMemberAddDialog::advanceToNextMember()
{
    // Must be taken before m_start is overwritten on the next line.
    const CVector3D step(m_start, m_end);
    m_start = m_end;
    m_end = m_start + step;
    updateLengthAndAngles();
    // The new start is the old end, where a node usually stands now; if none is found, the start
    // is given by its coordinates instead.
    const CNode* atStart = theModel.nodeAt(m_start.x, m_start.y, m_start.z);
    m_startMode = atStart ? modeNode : modePoint;
    CheckRadioButton(IDC_START_AT_NODE, IDC_START_AT_POINT, atStart ? IDC_START_AT_NODE : IDC_START_AT_POINT);
    if (atStart)
        selectNodeInList(startEnd, atStart);
    // The new end is a computed point, so it is shown as coordinates, even if the last one was
    // given by a node or by angles.
    m_endMode = modePoint;
    for (int id : {int(IDC_END_AT_NODE), int(IDC_END_AT_POINT), int(IDC_END_BY_ANGLES)})
        CheckDlgButton(id, id == IDC_END_AT_POINT);
    showPoint(startEnd);
    showPoint(endEnd);
    enableEntryControls();
}

void CMemberAddDialog::rememberValues()
{
    Remembered& r = remembered();
    r.start = m_start;
    r.end = m_end;
    r.length = m_length;
    r.angles = m_angles;
}

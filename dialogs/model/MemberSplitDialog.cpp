/*
 * Splits the highlighted members into pieces or attaches nodes that lie on them. List rows carry
 * member ids rather than pointers, and the sort, the cell text and highlightedMembers() resolve
 * them through the model each time. OnInitDialog fills the controls, and the radio buttons go
 * through showMethod() to show the edit of the chosen method. OnOK reads that edit only, turns it
 * into a method with a value list and calls split(), or calls fixNodes() when there is nothing to
 * read. splitFractions() does the arithmetic per member and touches no dialog state.
 */
#include "dialogs/model/MemberSplitDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/SortNames.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace parts = ModelToolParts;

const int TMemberSplitDialog::smHelpContext[] = {IDC_LIST,          21700, IDC_PARTS,       21701, IDC_EVEN, 21702,
                                                 IDC_FRACTIONS,     21703, IDC_LENGTHS,     21704, IDC_FIX,  21705,
                                                 IDC_FRACTION_EDIT, 21706, IDC_LENGTH_EDIT, 21707, 0,        0};
int TMemberSplitDialog::smSortState[3] = {1, 1, 1};

namespace {

// Size of the read buffers in OnOK and the limit passed to GetListValues, so both must stay the
// same number. Twenty split points give at most 21 pieces.
constexpr int kMaxValues = 20;

// Travels to compareMembers as an address packed in an LPARAM. It lives on the stack of
// OnColumnClick, so it is valid only while SortItems runs.
struct SortRequest
{
    int kind;
    bool descending;
};

// The row data are member ids, so each comparison looks both members up again. An id that no
// longer resolves compares as equal instead of being dereferenced.
int compareMembers(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const CMember* ma = modelLookup::member(std::uint32_t(a));
    const CMember* mb = modelLookup::member(std::uint32_t(b));
    if (!ma || !mb)
        return 0;
    return r.kind == TMemberSplitDialog::colName ? parts::compareNames(*ma, *mb, r.descending)
                                                 : parts::compareValues(ma->length(), mb->length(), r.descending);
}

} // namespace

// Builds and wires the controls only. Units, ranges and starting values follow in OnInitDialog.
TMemberSplitDialog::TMemberSplitDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "split members")
{
    setWindowTitle(QStringLiteral("Split Members"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("Select &members to split:"), this);
    left->addWidget(listLabel);
    m_list = new CBVListCtrl(this);
    listLabel->setBuddy(m_list);
    SetDlgCtrlID(m_list, IDC_LIST);
    // Removing LVS_SINGLESEL lets several members be highlighted for one split. LVS_SHOWSELALWAYS
    // keeps the highlight visible while the user types in the edits on the right.
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    m_list->setMinimumSize(220, 260);
    left->addWidget(m_list, 1);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* method = new QGroupBox(QStringLiteral("Split Method"), this);
    auto* grid = new QGridLayout(method);
    grid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Evenly into equal-length parts"), method), IDC_EVEN),
                    0, 0, 1, 2);
    m_parts = new CUnitsEditCtrl(1, method);
    SetDlgCtrlID(m_parts, IDC_PARTS);
    grid->addWidget(m_parts, 1, 0);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("parts."), method), IDC_PARTS_LABEL), 1, 1);
    grid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("Fractions of overall length"), method), IDC_FRACTIONS), 2, 0, 1,
        2);
    m_fractions = new CUnitsEditCtrl(1, method);
    SetDlgCtrlID(m_fractions, IDC_FRACTION_EDIT);
    grid->addWidget(m_fractions, 3, 0, 1, 2);
    grid->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("Specified lengths for each piece"), method), IDC_LENGTHS), 4, 0,
        1, 2);
    m_lengths = new CUnitsEditCtrl(1, method);
    SetDlgCtrlID(m_lengths, IDC_LENGTH_EDIT);
    grid->addWidget(m_lengths, 5, 0, 1, 2);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("(separate w/commas)"), method), IDC_HINT), 6, 0, 1, 2);
    grid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Fix disconnected nodes"), method), IDC_FIX), 7, 0, 1,
                    2);
    right->addWidget(method);
    right->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("&Define pieces as a combined member."), this), IDC_COMBINED));
    right->addStretch(1);
    parts::addButtons(*this, right, true);
    top->addLayout(right);

    // Qt emits clicked for a user's click but not for setChecked, so OnInitDialog calls OnEven
    // itself for the first display.
    connect(dlgItem<QRadioButton>(IDC_EVEN), &QRadioButton::clicked, this, [this] { OnEven(); });
    connect(dlgItem<QRadioButton>(IDC_FRACTIONS), &QRadioButton::clicked, this, [this] { OnFractions(); });
    connect(dlgItem<QRadioButton>(IDC_LENGTHS), &QRadioButton::clicked, this, [this] { OnLengths(); });
    connect(dlgItem<QRadioButton>(IDC_FIX), &QRadioButton::clicked, this, [this] { OnFix(); });
    connect(m_list, &CListCtrl::columnClick, this, [this](int column) { OnColumnClick(column); });
}

BOOL TMemberSplitDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_parts->SetupControl(IDC_PARTS, m_parts->parentWidget(), unNumber, urPositive);
    // Two is the lowest count that divides anything; one part would be the member as it is.
    m_parts->ChangeRange(2, 1000);
    m_parts->SetValue(m_pieces);
    m_fractions->SetupControl(IDC_FRACTION_EDIT, m_fractions->parentWidget(), unNumber, urAny);
    // The range takes in the member ends themselves; OnOK applies the stricter test that leaves
    // out 0 and 1, where no split is possible.
    m_fractions->ChangeRange(0.0, 1.0);
    // The suggestion gives three pieces: a quarter, a half and a quarter of the member.
    const double fractions[2] = {0.25, 0.75};
    m_fractions->SetListValues(2, fractions);
    m_lengths->SetupControl(IDC_LENGTH_EDIT, m_lengths->parentWidget(), unLength, urNonNegative);

    m_list->InsertColumn(colName, QStringLiteral("Member"), LVCFMT_LEFT, 132);
    m_list->InsertColumn(colLength, QStringLiteral("Length"), LVCFMT_RIGHT, 65);
    // The user sees display columns, so columnAt() turns the position into the column kind before
    // the text is chosen. A row whose member is gone shows blank.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) -> QString {
        const CMember* m = modelLookup::member(std::uint32_t(data));
        if (!m)
            return {};
        return m_list->columnAt(sub) == colName ? m->name() : Units::show(unLength, m->length(), true);
    });
    const CMember* firstSelected = nullptr;
    const int n = theModel.elements(eeMember, EScope::All).size();
    // Model element numbers start at 1, so the loop includes n.
    for (int i = 1; i <= n; ++i) {
        const auto* m = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
        if (m->isARigidLink() || m->isADragStrut())
            continue;
        parts::addObjectRow(m_list, *m, 2);
        if (m->isSelected() && !firstSelected)
            firstSelected = m;
    }
    // The suggested lengths come from the first selected member in model order. A length of 240
    // suggests 60 and 80, which leaves a last piece of 100. With no selection or a zero length, 60
    // and 120 are used.
    const double length = firstSelected ? firstSelected->length() : 0.0;
    const double lengths[2] = {length > 0.0 ? length / 4 : 60.0, length > 0.0 ? length / 3 : 120.0};
    m_lengths->SetListValues(2, lengths);

    CheckRadioButton(IDC_EVEN, IDC_FIX, IDC_EVEN);
    OnEven();
    CheckDlgButton(IDC_COMBINED, BST_UNCHECKED);
    // Neither choice is offered in a truss. split() tests the truss flag again before it combines
    // pieces.
    if (theStructure.truss) {
        EnableDlgItem(IDC_COMBINED, FALSE);
        EnableDlgItem(IDC_FIX, FALSE);
    }
    return TRUE;
}

// Hiding an edit does not clear it, so text typed for one method is still there when the user
// comes back to it. An empty hint hides the hint label.
void TMemberSplitDialog::showMethod(bool parts, bool fractions, bool lengths, const QString& hint)
{
    ShowDlgItem(IDC_PARTS, parts);
    ShowDlgItem(IDC_PARTS_LABEL, parts);
    ShowDlgItem(IDC_FRACTION_EDIT, fractions);
    ShowDlgItem(IDC_LENGTH_EDIT, lengths);
    ShowDlgItem(IDC_HINT, !hint.isEmpty());
    if (!hint.isEmpty())
        SetDlgItemText(IDC_HINT, hint);
}

void TMemberSplitDialog::OnEven()
{
    showMethod(true, false, false, QString());
}

void TMemberSplitDialog::OnFractions()
{
    showMethod(false, true, false, QStringLiteral("Separate by commas, like '0.2, 0.73,...'"));
}

void TMemberSplitDialog::OnLengths()
{
    showMethod(false, false, true, QStringLiteral("Separate by commas, like '2 ft, 7 ft,...'"));
}

void TMemberSplitDialog::OnFix()
{
    showMethod(false, false, false, QStringLiteral("Fixes nodes 'on' but not connected."));
}

void TMemberSplitDialog::OnColumnClick(int displayColumn)
{
    const int kind = m_list->columnAt(displayColumn);
    // The kind indexes smSortState below, so other columns must be turned away first.
    if (kind != colName && kind != colLength)
        return;
    SortRequest request{kind, parts::nextDescending(smSortState[kind])};
    m_list->SortItems(compareMembers, reinterpret_cast<LPARAM>(&request));
}

// Ids that no longer resolve are dropped. With nothing highlighted the result is empty, and both
// split() and fixNodes() then change nothing.
std::vector<CMember*> TMemberSplitDialog::highlightedMembers() const
{
    std::vector<CMember*> members;
    for (std::uint32_t id : parts::highlightedIds(m_list))
        if (CMember* m = modelLookup::member(id))
            members.push_back(m);
    return members;
}

// Returns only the points between the pieces, so n points mean n + 1 pieces and an empty result
// means no split. Only the even method uses pieces, and only the lengths method uses length.
std::vector<double> TMemberSplitDialog::splitFractions(ETMethod method, int pieces, const std::vector<double>& values,
                                                       double length)
{
    std::vector<double> t;
    switch (method) {
    case smEven:
        // Four pieces give 0.25, 0.5 and 0.75; the ends are left to the caller.
        for (int i = 1; i < pieces; ++i)
            t.push_back(double(i) / pieces);
        break;
    case smFractions:
        // Values equal within tolerance are kept once, since a repeated point would make a piece
        // of no length. The entry 0.5, 0.2, 0.5 becomes 0.2, 0.5.
        for (double v : values)
            if (std::none_of(t.begin(), t.end(), [v](double u) { return equal(u, v); }))
                t.push_back(v);
        std::sort(t.begin(), t.end());
        break;
    case smLengths: {
        // A member without length would divide by zero below; it gets no split points.
        if (!(length > 0.0))
            break;
        double remaining = length;
        double total = 0.0;
        // Each length is added to a running total, which becomes the next split point. Lengths 3
        // and 4 on a member of 10 give 0.3 and 0.7, with a rest of 3. Lengths 4 and 8 give only
        // 0.4, because the second piece passes node 2.
        for (double piece : values) {
            remaining -= piece;
            total += piece;
            if (remaining < 0.0 || equal(remaining, 0.0))
                break; // this piece reaches node 2
            if (total / length > 0.9999)
                break; // too short a rest: the previous piece runs to node 2
            t.push_back(total / length);
        }
        break;
    }
    }
    return t;
}

// Each branch needs its radio button checked and its edit valid. A failed edit falls through to
// the last branch, which returns with the dialog open. All values are read and checked before the
// model is touched.
void TMemberSplitDialog::OnOK()
{
    ETMethod method = smEven;
    std::vector<double> values;
    int pieces = 0;
    if (IsDlgButtonChecked(IDC_EVEN) == BST_CHECKED && m_parts->HasValidData(nullptr, true)) {
        pieces = int(m_parts->GetValue());
        m_pieces = pieces;
    } else if (IsDlgButtonChecked(IDC_FRACTIONS) == BST_CHECKED && m_fractions->HasValidData(nullptr, true)) {
        double read[kMaxValues];
        const int count = m_fractions->GetListValues(kMaxValues, read);
        // Written as a negated range test so that a value that is not a number is refused too. One
        // bad value refuses the whole list.
        for (int i = 0; i < count; ++i)
            if (!(read[i] > 0.0 && read[i] < 1.0)) {
                AfxMessageBox(QStringLiteral("Fractions must be in the range of (0 - 1)."), MB_OK | MB_ICONEXCLAMATION);
                m_fractions->ShowValueInRed();
                return;
            }
        values.assign(read, read + count);
        method = smFractions;
        // Here pieces only serves the test for at least two below; split() counts the real pieces
        // from the fractions it gets back.
        pieces = count + 1;
    } else if (IsDlgButtonChecked(IDC_LENGTHS) == BST_CHECKED && m_lengths->HasValidData(nullptr, true)) {
        double read[kMaxValues];
        const int count = m_lengths->GetListValues(kMaxValues, read);
        values.assign(read, read + count);
        method = smLengths;
        pieces = count + 1;
    } else {
        // Fixing nodes has no edit to validate, so it is handled here together with the refused
        // entries.
        if (IsDlgButtonChecked(IDC_FIX) == BST_CHECKED) {
            fixNodes();
            CBVDialog::OnOK();
        }
        return; // the edit has said what is wrong
    }
    // An empty list makes one piece: nothing is split, but the dialog still closes.
    if (pieces >= 2)
        split(method, pieces, values);
    CBVDialog::OnOK();
}

// The members are collected before the loop, so pieces made on the way are not split again. The
// group change lives to the end of the method and covers the whole batch.
void TMemberSplitDialog::split(ETMethod method, int pieces, const std::vector<double>& values)
{
    const std::vector<CMember*> members = highlightedMembers();
    const bool combined = IsDlgButtonChecked(IDC_COMBINED) == BST_CHECKED && !theStructure.truss;
    const bool z = theStructure.usesCoordinate(ecZ);
    const CWaitCursor wait;
    CDialogController& controller = DialogController();
    CGroupChange step(QStringLiteral("Split Members"));
    for (CMember* m : members) {
        const CNode* n1 = m->node(1);
        const CNode* n2 = m->node(2);
        if (!n1 || !n2)
            continue;
        // Worked out for each member because given lengths depend on its own length. A first
        // length of 3 divides a member of 10 but gives no point on a member of 2, which is then
        // skipped.
        const std::vector<double> t = splitFractions(method, pieces, values, m->length());
        const int n = int(t.size()) + 1;
        if (n < 2)
            continue;
        const double a[3] = {n1->x(), n1->y(), z ? n1->z() : 0.0};
        const double b[3] = {n2->x(), n2->y(), z ? n2->z() : 0.0};
        auto at = [&](double f) {
            return CCoordinate(a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2]));
        };
        std::vector<CCoordinate> starts;
        std::vector<CCoordinate> ends;
        // Piece i runs from point i - 1 to point i, with the nodes as outer ends. Fractions 0.25
        // and 0.75 give starts 0, 0.25, 0.75 and ends 0.25, 0.75, 1. Neighbours take their common
        // point from the same fraction, so the coordinates match exactly.
        for (int i = 0; i < n; ++i) {
            starts.push_back(at(i == 0 ? 0.0 : t[std::size_t(i - 1)]));
            ends.push_back(i == n - 1 ? at(1.0) : at(t[std::size_t(i)]));
        }
        // The combined member needs only the end points, the last of which is the position of node
        // 2. Separate pieces need both lists.
        if (combined)
            controller.InsertNodesInCombinedMember(m, ends.data(), n, nullptr);
        else
            controller.SplitMemberUp(n, starts.data(), ends.data(), m, true, true, nullptr);
    }
}

// Looks for nodes within the project's node tolerance of each member's line and attaches them as
// sub nodes.
void TMemberSplitDialog::fixNodes()
{
    const CWaitCursor wait;
    CDialogController& controller = DialogController();
    const double tolerance = theProject.designCriteria().nodeTolerance();
    // The undo step starts with the first node found, so a run that finds none leaves no empty
    // step and invalidates no results.
    bool opened = false;
    for (CMember* m : highlightedMembers()) {
        const CLine3D line = m->line3D();
        std::vector<CNode*> on;
        const int n = theModel.nodes(EScope::All).size();
        for (int i = 1; i <= n; ++i) {
            CNode* node = theModel.node(i, EScope::All);
            // The end nodes and the sub nodes already exposed are connected, so they are not added
            // twice.
            if (node == m->node(1) || node == m->node(2) || m->containsExposedSubNode(node))
                continue;
            if (line.is_on_segment(CPoint3D(node->x(), node->y(), node->z()), tolerance))
                on.push_back(node);
        }
        if (on.empty())
            continue;
        if (!opened) {
            controller.startGroupChange(QStringLiteral("Fix Nodes On Members"));
            controller.invalidateAllResults(-1, false);
            opened = true;
        }
        // Attaching starts only after the scan of all nodes for this member is done, so the member
        // does not change while it is being tested.
        for (CNode* node : on)
            controller.addSubNode(m, node, nullptr);
    }
    if (opened)
        controller.endGroupChange();
}

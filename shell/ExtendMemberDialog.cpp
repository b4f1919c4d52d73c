/*
 * Offers the directions the selected members can take and, on OK, draws new members beyond their
 * free ends and may merge them with the old ones. Both steps rest on canExtendAt and
 * findFirstCrossing: OnInitDialog searches along a very long line to decide which options to
 * enable, while OnOK searches just the extension itself. The choices pass from one run of the
 * dialog to the next through a single static Settings, which OnInitDialog reads and OnOK writes.
 */
#include "shell/ExtendMemberDialog.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/CombineMembers.h"
#include "BVUser/Controller.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace {

// Start value of the search for the nearest crossing. A distance still at this value means that
// none was found, so it has to stay far above kSearchLength.
constexpr double kNoCrossing = 1e12;
// A search far beyond any model: does the member cross anything at all along its line?
constexpr double kSearchLength = 1e6;

CPoint3D pointOf(const CNode& n)
{
    return CPoint3D(n.x(), n.y(), n.z());
}

// Both nodes are dereferenced, so callers test hasBothNodes() first.
CLine3D lineOf(const CMember& m)
{
    return CLine3D(pointOf(*m.node(1)), pointOf(*m.node(2)));
}

bool hasBothNodes(const CMember& m)
{
    return m.node(1) && m.node(2);
}

// A linear search by id. The answer is null when no member has the id any more, as can happen once
// members have been combined, so the result has to be tested.
CMember* memberById(std::uint32_t id)
{
    const int n = theModel.elements(eeMember, EScope::All).size();
    for (int i = 1; i <= n; ++i)
        if (CElement* e = theModel.element(eeMember, i, EScope::All); e->id() == id)
            return static_cast<CMember*>(e);
    return nullptr;
}

} // namespace

// One object for the whole program, made on the first call; references to it stay valid after the
// dialog has closed.
CExtendMemberDialog::Settings& CExtendMemberDialog::settings()
{
    static Settings remembered;
    return remembered;
}

CExtendMemberDialog::CExtendMemberDialog(QWidget* parent) : CDialog(IDD, parent)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Extend Members"));
    auto* top = new QVBoxLayout(this);
    auto* lengthRow = new QHBoxLayout;
    m_length = new CUnitsEditCtrl(1, this);
    auto* lengthLabel = new QLabel(QStringLiteral("Extend by:"), this);
    lengthLabel->setBuddy(m_length);
    lengthRow->addWidget(lengthLabel);
    lengthRow->addWidget(SetDlgCtrlID(m_length, IDC_LENGTH));
    top->addLayout(lengthRow);
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionRows = new QVBoxLayout(options);
    optionRows->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Extend forward"), options), IDC_FORWARD));
    optionRows->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Extend backward"), options), IDC_BACKWARD));
    optionRows->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Stop at first intersection"), options), IDC_STOP));
    optionRows->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Combine members"), options), IDC_COMBINE));
    top->addWidget(options);
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

bool CExtendMemberDialog::canExtendAt(const CMember& member, int end)
{
    const CNode* node = member.node(end);
    if (!node || !hasBothNodes(member))
        return false;
    const int meeting = theModel.elementsAt(node, EScope::All);
    // The member itself is counted among the elements at its node, so a count of 1 means that the
    // end is free.
    if (meeting <= 1)
        return true;
    const CLine3D line = lineOf(member);
    for (int i = 1; i <= meeting; ++i) {
        // Elements of other kinds, such as plates, fail the cast and do not block the extension.
        const auto* other = dynamic_cast<const CMember*>(theModel.elementAt(node, i, EScope::All));
        if (!other || other == &member || !hasBothNodes(*other))
            continue;
        const CLine3D otherLine = lineOf(*other);
        // Both lines pass through the shared node, so parallel here already means co-linear.
        if (otherLine.is_parallel(line) && !(otherLine == line))
            return false; // a co-linear member continues the line here
    }
    return true;
}

bool CExtendMemberDialog::findFirstCrossing(const CMember& member, const CLine3D& line, double& distance)
{
    // Distances run from the member's far end, so this leaves out crossings along the member and
    // at the node being extended. For a member 120 long the limit is 120.5: crossings at 60 and
    // 120 are passed over, one at 130 counts.
    const double skip = member.length() + 0.5;
    double nearest = kNoCrossing;
    const int n = theModel.elements(eeMember, EScope::All).size();
    for (int i = 1; i <= n; ++i) {
        const auto* other = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
        if (other == &member || !hasBothNodes(*other))
            continue;
        const CLine3D otherLine = lineOf(*other);
        // Parallel lines have no single crossing point to measure to.
        if (otherLine.is_parallel(line))
            continue;
        const CPoint3D crossing = otherLine.intersection(line, true);
        if (crossing.isUndefined())
            continue;
        const double d = line.p1.distance_to(crossing);
        if (d >= skip && d < nearest)
            nearest = d;
    }
    // Written even when nothing was found, and then holds kNoCrossing, so callers use it only
    // after a true answer.
    distance = nearest;
    return nearest < kNoCrossing;
}

BOOL CExtendMemberDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const Settings& s = settings();
    m_length->SetupControl(IDC_LENGTH, this, unLength, urPositive);
    m_length->SetValue(s.length);
    CheckDlgButton(IDC_STOP, s.stop);
    CheckDlgButton(IDC_COMBINE, s.combine);
    EnableDlgItem(IDC_COMBINE, TRUE);
    // Stays disabled unless the loop below finds a crossing. The box still shows the remembered
    // choice, but OnOK ignores a disabled one.
    EnableDlgItem(IDC_STOP, FALSE);

    // Every selected member's free ends count; the stop option is offered when some member would
    // cross another one on its way.
    bool forward = false;
    bool backward = false;
    bool crossing = false;
    const int n = theModel.elements(eeMember, EScope::Selected).size();
    for (int i = 1; i <= n; ++i) {
        const auto* m = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::Selected));
        if (!hasBothNodes(*m))
            continue;
        const bool back = canExtendAt(*m, 1);
        const bool fore = canExtendAt(*m, 2);
        backward = backward || back;
        forward = forward || fore;
        // One crossing is enough to offer the option, so the costly search over all members ends
        // with the first hit; the remaining members only add their free ends.
        if (crossing)
            continue;
        const CPoint3D start = pointOf(*m->node(1));
        const CPoint3D end = pointOf(*m->node(2));
        const CVector3D direction = CVector3D(start, end).normalized();
        double d = 0;
        // Each line starts at the end opposite the one being extended, because findFirstCrossing
        // skips the member's own length from the line's first point. An end that cannot be
        // extended is not searched. Only the answer matters here, not the distance.
        crossing = (back && findFirstCrossing(*m, CLine3D(end, start - direction * kSearchLength), d))
            || (fore && findFirstCrossing(*m, CLine3D(start, end + direction * kSearchLength), d));
    }
    if (crossing)
        EnableDlgItem(IDC_STOP, TRUE);
    EnableDlgItem(IDC_FORWARD, forward);
    // An unavailable direction is shown unchecked, while its remembered choice stays in the
    // settings.
    CheckDlgButton(IDC_FORWARD, forward && s.forward);
    EnableDlgItem(IDC_BACKWARD, backward);
    CheckDlgButton(IDC_BACKWARD, backward && s.backward);
    // An empty selection also ends here. With both direction boxes disabled, OnOK draws nothing
    // and leaves the remembered directions alone.
    if (!forward && !backward) {
        AfxMessageBox(
            QStringLiteral("Cannot extend selected member(s), both ends are connected to other co-linear elements"));
        OnOK();
    }
    return TRUE;
}

void CExtendMemberDialog::OnOK()
{
    // A length that is no positive length keeps the dialog open (the edit says why).
    if (!m_length->HasValidData(nullptr, true))
        return;
    Settings& s = settings();
    // A direction this selection could not take keeps its remembered choice.
    const bool forward = IsDlgButtonChecked(IDC_FORWARD) && IsDlgItemEnabled(IDC_FORWARD);
    const bool backward = IsDlgButtonChecked(IDC_BACKWARD) && IsDlgItemEnabled(IDC_BACKWARD);
    if (IsDlgItemEnabled(IDC_FORWARD))
        s.forward = forward;
    if (IsDlgItemEnabled(IDC_BACKWARD))
        s.backward = backward;
    s.stop = IsDlgButtonChecked(IDC_STOP);
    s.combine = IsDlgButtonChecked(IDC_COMBINE);
    s.length = m_length->GetValue();
    // The stored choice and the one applied differ: a disabled box keeps its check mark for next
    // time but does not limit this run.
    const bool stop = s.stop && IsDlgItemEnabled(IDC_STOP);

    // By identifier: new members and combinations change the model's lists on the way.
    std::vector<std::uint32_t> ids;
    const int n = theModel.elements(eeMember, EScope::Selected).size();
    for (int i = 1; i <= n; ++i)
        ids.push_back(theModel.element(eeMember, i, EScope::Selected)->id());

    {
        // Lives to the end of the inner block, so the group is finished before the dialog closes.
        CChangeGroup step(QStringLiteral("Extend Members"));
        for (std::uint32_t id : ids) {
            CMember* member = memberById(id);
            if (!member || !hasBothNodes(*member))
                continue;
            // The pieces take the member's properties; the seed of new members stays as it was.
            const CMember pattern(*member);
            // Copied before anything is drawn, so both directions start from the member's original
            // ends.
            const CPoint3D start = pointOf(*member->node(1));
            const CPoint3D end = pointOf(*member->node(2));
            const CVector3D direction = CVector3D(start, end).normalized();
            // Kept in order along the line: a backward piece goes in front of the member, a
            // forward piece behind it.
            std::vector<CMember*> pieces{member};
            // One direction: from the end at `from`, away from `far`. Answers whether the member is
            // finished (no further direction, no combining).
            const auto extend = [&](const CPoint3D& far, const CPoint3D& from, const CVector3D& away, bool before) {
                // With a length of 100 and a member 120 long, the line from `far` to `to` is 220
                // long. A crossing found at 150 moves `to` to 30 beyond the member's end.
                CPoint3D to = from + away * s.length;
                double d = 0;
                if (stop && findFirstCrossing(*member, CLine3D(far, to), d))
                    to = far + away * d;
                if (from.distance_to(to) <= TOLERANCE)
                    return true;
                theController.resetGenerateMessageCounts();
                CMember* piece = theController.generateDrawnMember(CCoordinate(from.x, from.y, from.z),
                                                                   CCoordinate(to.x, to.y, to.z), false,
                                                                   CController::esmAtNodes, &pattern);
                if (piece)
                    pieces.insert(before ? pieces.begin() : pieces.end(), piece);
                return stop;
            };
            // The end is tested again for each member: a direction box is enabled when just one
            // selected member can take it, and pieces drawn for earlier members may since have
            // changed what meets at this node.
            if (backward && canExtendAt(*member, 1) && extend(end, start, direction * -1.0, true))
                continue;
            if (forward && canExtendAt(*member, 2) && extend(start, end, direction, false))
                continue;
            // Without a new piece there is nothing to combine, and members that CanCombine() turns
            // down stay separate.
            if (pieces.size() > 1 && s.combine) {
                CCombineMembers combiner(pieces, false);
                if (combiner.CanCombine(false) == ecCanCombine)
                    combiner.CombineMembers();
            }
        }
    }
    CDialog::OnOK();
}

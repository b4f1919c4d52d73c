/*
 * Reduces the three ways of dividing a cable to one list of increasing fractions, then replaces
 * the cable by a chain of clones joined at nodes on its curve. OnOK reads the checked method,
 * validates the entry and fills the list; split, which needs no open dialog, does the model work
 * through the dialog controller. Every refusal in split after the first change goes through one
 * rollback to a mark, so a half-built chain does not stay behind. The original cable is removed
 * last, because its curve is the source of each split point and length.
 */
#include "dialogs/model/SplitCableDlg.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Cable.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

const int CSplitCableDlg::smHelpContext[] = {0};
int CSplitCableDlg::smSegments = 4;

namespace {

// The fraction of the horizontal span at which the cable's length from node 1 is the fraction s of
// its catenary length.
double spanFraction(const CCable& cable, double s)
{
    const double total = cable.catenaryLength();
    // Written as a negated comparison so that a NaN length also ends here. Without a positive
    // length there is nothing to search, and s itself serves as the span fraction.
    if (!(total > 0.0))
        return s;
    // Bisection, which relies on the length from node 1 growing with the span fraction. Each pass
    // halves the interval, so 60 passes leave a width of 2^-60. For s = 0.25 and a catenary length
    // of 40, the search closes in on the point where the length from node 1 is 10.
    double lo = 0.0;
    double hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (cable.fractionCatenaryLength(0.0, mid) < s * total)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

CSplitCableDlg::CSplitCableDlg(CCable& cable, QWidget* parent)
    : CBVDialog(IDD, parent, smHelpContext, "split cable"), m_cable(cable)
{
    setWindowTitle(QStringLiteral("Split Cable"));
    auto* top = new QVBoxLayout(this);
    auto* method = new QGroupBox(QStringLiteral(" Method "), this);
    auto* methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("&All segments will have equal length"), method), IDC_EQUAL));
    methodLayout->addWidget(SetDlgCtrlID(
        new QRadioButton(QStringLiteral("&Horizontal projections will have equal length"), method), IDC_PROJECTION));
    methodLayout->addWidget(SetDlgCtrlID(
        new QRadioButton(QStringLiteral("&I will specify exact segment lengths (except last segment)"), method),
        IDC_EXACT));
    top->addWidget(method);
    auto* grid = new QGridLayout;
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Number of segments:"), this), IDC_COUNT_LABEL), 0, 0);
    grid->addWidget(SetDlgCtrlID(new QLineEdit(this), IDC_COUNT), 0, 1);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Segment lengths:"), this), IDC_LENGTHS_LABEL), 1, 0);
    m_lengths = new CUnitsEditCtrl(1, this);
    SetDlgCtrlID(m_lengths, IDC_LENGTHS);
    grid->addWidget(m_lengths, 1, 1);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("(total = XXX ft)"), this), IDC_TOTAL), 2, 1);
    top->addLayout(grid);
    ModelToolParts::addButtons(*this, top);
    // Both equal methods need only the number of segments, so they share one handler; the exact
    // method needs only the list of lengths.
    for (int id : {int(IDC_EQUAL), int(IDC_PROJECTION)})
        connect(dlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this] { OnEqualMethod(); });
    connect(dlgItem<QRadioButton>(IDC_EXACT), &QRadioButton::clicked, this, [this] { OnExactMethod(); });
}

BOOL CSplitCableDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    const double catenary = m_cable.catenaryLength();
    // Bounded by the catenary length, which the lengths are checked against.
    m_lengths->SetupControl(IDC_LENGTHS, m_lengths->parentWidget(), unLength, urPositive);
    m_lengths->ChangeRange(0.0, catenary);
    const double lengths[2] = {m_cable.length() / 4, m_cable.length() * 3 / 4};
    m_lengths->SetListValues(2, lengths);
    CheckRadioButton(IDC_EQUAL, IDC_EXACT, IDC_EQUAL);
    // Called by hand because checking a radio button from code does not emit clicked, and the
    // controls would otherwise not match the method.
    OnEqualMethod();
    SetDlgItemText(IDC_TOTAL,
                   QStringLiteral("(Total catenary length = %1)").arg(Units::show(unLength, catenary, true)));
    SetDlgItemInt(IDC_COUNT, UINT(smSegments));
    return TRUE;
}

void CSplitCableDlg::OnEqualMethod()
{
    EnableDlgItem(IDC_COUNT, TRUE);
    EnableDlgItem(IDC_COUNT_LABEL, TRUE);
    EnableDlgItem(IDC_LENGTHS, FALSE);
    EnableDlgItem(IDC_LENGTHS_LABEL, FALSE);
}

void CSplitCableDlg::OnExactMethod()
{
    EnableDlgItem(IDC_COUNT, FALSE);
    EnableDlgItem(IDC_COUNT_LABEL, FALSE);
    EnableDlgItem(IDC_LENGTHS, TRUE);
    EnableDlgItem(IDC_LENGTHS_LABEL, TRUE);
}

void CSplitCableDlg::OnOK()
{
    const double catenary = m_cable.catenaryLength();
    std::vector<double> fractions;
    // Used only when split is called. The exact method leaves it false, so its fractions are taken
    // along the catenary.
    const bool projections = IsDlgButtonChecked(IDC_PROJECTION) == BST_CHECKED;
    if (IsDlgButtonChecked(IDC_EXACT) != BST_CHECKED) {
        BOOL read = FALSE;
        // Read as a signed number, so that an entry such as -3 fails the lower bound below.
        const int n = int(GetDlgItemInt(IDC_COUNT, &read, TRUE));
        if (!read || n < kMinSegments || n > kMaxSegments) {
            AfxMessageBox(
                QStringLiteral("Please enter an integer between %1 and %2.").arg(kMinSegments).arg(kMaxSegments),
                MB_OK | MB_ICONEXCLAMATION);
            if (QWidget* count = GetDlgItem(IDC_COUNT))
                count->setFocus();
            return;
        }
        // Stored as soon as the count is valid, so it is remembered even if the split then fails.
        smSegments = n;
        // Only the inner split points are listed, one fewer than the segments: n = 4 gives 0.25,
        // 0.5 and 0.75.
        for (int i = 1; i < n; ++i)
            fractions.push_back(double(i) / n);
    } else {
        double lengths[kMaxLengths];
        int count = m_lengths->GetListValues(kMaxLengths, lengths);
        if (count == 0) {
            AfxMessageBox(
                QStringLiteral("Unable to read segment lengths.  Did you forget units?  Example: '20 ft, 17.34 "
                               "ft, 20 ft'"),
                MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!m_lengths->HasValidData(nullptr, true))
            return; // a length out of range, or too many: the edit has said which
        double total = 0.0;
        for (int i = 0; i < count; ++i)
            total += lengths[i];
        const double tolerance = theProject.designCriteria().nodeTolerance();
        if (total > catenary + tolerance) {
            AfxMessageBox(QStringLiteral("The total of the segments you have entered (%1) is greater than the "
                                         "catenary length of the cable (%2).  Please remove or shorten some segments.")
                              .arg(Units::show(unLength, total, true), Units::show(unLength, catenary, true)),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // With a catenary length of 60, the entry 20, 20, 20 uses up the cable, so the third
        // length is dropped and the fractions are 1/3 and 2/3. The entry 20, 20 gives the same
        // fractions, and the remaining 20 becomes the third segment. A single length equal to the
        // whole cable leaves no fraction, which split refuses without a reason.
        if (equal(total, catenary, tolerance))
            --count; // the last length is the rest
        double running = 0.0;
        for (int i = 0; i < count; ++i) {
            running += lengths[i];
            fractions.push_back(running / catenary);
        }
    }
    QString reason;
    bool ok = false;
    {
        // The inner block ends the wait cursor before a failure message can appear.
        const CWaitCursor wait;
        ok = split(m_cable, fractions, projections, reason);
    }
    if (!ok) {
        AfxMessageBox(QStringLiteral("Split cable failed, so the cable was left as it was: %1")
                          .arg(reason.isEmpty()
                                   ? QStringLiteral("the split points do not follow one another along the cable.")
                                   : reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CBVDialog::OnOK();
}

bool CSplitCableDlg::split(CCable& cable, const std::vector<double>& fractions, bool projections, QString& reason)
{
    if (fractions.empty())
        return false;
    // Checked before the model is touched, so these returns need no rollback. The negated
    // comparisons also reject NaN, and the strict order rules out two split points in one place.
    // The reason stays empty here, and OnOK then shows its own text.
    for (std::size_t i = 0; i < fractions.size(); ++i)
        if (!(fractions[i] > 0.0 && fractions[i] < 1.0) || (i > 0 && !(fractions[i] > fractions[i - 1])))
            return false;
    CDialogController& controller = DialogController();
    CGroupChange step(QStringLiteral("Split Cable"));
    // Taken before the first change, since refused returns the model to exactly this point.
    const CChangeMark mark = controller.changeMark();
    const auto refused = [&] {
        controller.takeBackTo(mark);
        return false;
    };
    CNode* previous = cable.node(1);
    double previousSpan = 0.0;
    double used = 0.0;
    // Adds one piece from previous to the given node. It starts as a clone, so whatever is not set
    // here comes from the original cable. Ownership passes to the controller only when add
    // succeeds; after a refusal the piece is still ours and is deleted.
    const auto segment = [&](CNode* to, double catenaryLength) {
        std::unique_ptr<CCable> piece(static_cast<CCable*>(cable.clone()));
        piece->name(QString());
        piece->node(1, previous);
        piece->node(2, to);
        piece->catenaryLength(catenaryLength);
        CCable* raw = piece.release();
        if (!controller.add(raw, &reason)) {
            delete raw;
            return false;
        }
        return true;
    };
    for (double f : fractions) {
        // f is a fraction of the horizontal span with projections, else of the catenary length.
        const double span = projections ? f : spanFraction(cable, f);
        const CCoordinate at = cable.catenaryLocation(span);
        // Reusing a node that stands at the point keeps a second one from being created in the
        // same place.
        CNode* node = theModel.nodeAt(at);
        if (!node) {
            auto* fresh = new CNode(at.x(), at.y(), at.z());
            if (!controller.add(fresh, &reason)) {
                delete fresh;
                return refused();
            }
            node = fresh;
        }
        // Measured between two span fractions, so it is right for either method: equal projections
        // generally give pieces of unequal length on a sagging cable.
        const double length = cable.fractionCatenaryLength(previousSpan, span);
        if (!segment(node, length))
            return refused();
        used += length;
        previous = node;
        previousSpan = span;
    }
    // The last piece takes what is left instead of being measured, so the pieces add up to the
    // original catenary length.
    if (!segment(cable.node(2), cable.catenaryLength() - used))
        return refused();
    // Must stay last: the loop and the closing segment still read the curve, the end nodes and the
    // properties of this cable.
    if (!controller.remove(&cable)) {
        reason = QStringLiteral("The cable %1 could not be taken out of the model.").arg(cable.name());
        return refused();
    }
    return true;
}

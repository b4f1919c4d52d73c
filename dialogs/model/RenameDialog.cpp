/*
 * Renames a sorted set of nodes or elements through the dialog controller. The dialog turns its
 * boxes into a choice code, an order, a prefix and two numbers; the static rename does the work
 * without touching a dialog member and reports a result, which OnOK turns into a message, an open
 * dialog or a closed one. The table kKinds ties a choice code to the element type, the prefix
 * entry and the texts. Nodes are not elements, so a negative type sends them down a separate
 * branch wherever objects are counted, fetched or sorted.
 */
#include "dialogs/model/RenameDialog.h"

#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

const int TRenameDialog::smHelpContext[] = {IDC_WHAT,  21710, IDC_ORDER, 21711, IDC_PREFIX, 21712,
                                            IDC_START, 21713, IDC_STEP,  21714, 0,          0};
int TRenameDialog::smStartNumber = 1;
int TRenameDialog::smStepNumber = 1;
std::int64_t TRenameDialog::smProjectId = -1;

namespace {

// One row for each kind of object. Choice codes come in pairs, so code / 2 is the row and code % 2
// tells whether only the selected objects are meant: rcSelectedPlates is 7, which gives row 3 and
// remainder 1. The rows must keep the sequence of ETChoice.
struct Kind
{
    int element; // ETElement, or -1 for nodes
    int prefix;  // the entry of smPrefix
    const char* all;
    const char* selected;
    const char* allStep;
    const char* selectedStep;
};

// By choice code / 2.
const Kind kKinds[5] = {
    {-1, pkNode, "All Nodes", "Selected Nodes", "Rename Nodes", "Rename Selected Nodes"},
    {eeMember, pkMember, "All Members", "Selected Members", "Rename Members", "Rename Selected Members"},
    {eeSpring, pkSpring, "All Springs", "Selected Springs", "Rename Springs", "Rename Selected Springs"},
    {eePlanar, pkPlanar, "All Plates", "Selected Plates", "Rename Plates", "Rename Selected Plates"},
    {eeCable, pkCable, "All Cables", "Selected Cables", "Rename Cables", "Rename Selected Cables"},
};

int countOf(const Kind& kind, bool selectedOnly)
{
    return kind.element < 0 ? theModel.nodes(selectedOnly) : theModel.elements(kind.element, selectedOnly);
}

// i counts from 1 over all objects of the kind, selected or not. The casts give both branches the
// one base type that the conditional needs.
const CData* objectOf(const Kind& kind, int i)
{
    return kind.element < 0 ? static_cast<const CData*>(theModel.node(i, EScope::All))
                            : static_cast<const CData*>(theModel.element(kind.element, i, EScope::All));
}

// A stem for temporary names that begins no name of the kind, so stem + number is never taken.
QString temporaryStem(const Kind& kind)
{
    // The whole kind is searched even when only selected objects are renamed, since one that is
    // left out could hold such a name. If a name begins with ~renaming~, the stem grows to
    // ~renaming~~ and the search starts over; it ends at the latest when the stem is longer than
    // the longest name.
    QString stem = QStringLiteral("~renaming~");
    const int n = countOf(kind, false);
    for (bool clash = true; clash;) {
        clash = false;
        for (int i = 1; i <= n && !clash; ++i)
            clash = objectOf(kind, i)->name().startsWith(stem);
        if (clash)
            stem += QLatin1Char('~');
    }
    return stem;
}

} // namespace

TRenameDialog::TRenameDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "rename")
{
    // Another project starts again at 1 with step 1, while in the same project the numbers of the
    // last OK remain. This has to happen before OnInitDialog copies them into the boxes.
    if (std::int64_t(theProject.id()) != smProjectId) {
        smProjectId = std::int64_t(theProject.id());
        smStartNumber = 1;
        smStepNumber = 1;
    }
    setWindowTitle(QStringLiteral("Rename"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Rename:"), SetDlgCtrlID(new QComboBox(this), IDC_WHAT));
    form->addRow(QStringLiteral("&Order renaming by:"), SetDlgCtrlID(new QComboBox(this), IDC_ORDER));
    form->addRow(QStringLiteral("&Prefix names with:"), SetDlgCtrlID(new QLineEdit(this), IDC_PREFIX));
    m_start = new CUnitsEditCtrl(1, this);
    m_step = new CUnitsEditCtrl(1, this);
    form->addRow(QStringLiteral("&Starting number:"), SetDlgCtrlID(m_start, IDC_START));
    form->addRow(QStringLiteral("&Increment by:"), SetDlgCtrlID(m_step, IDC_STEP));
    top->addLayout(form);
    ModelToolParts::addButtons(*this, top);
    // activated is sent only for a choice by the user, so OnInitDialog calls EvChooseWhat itself
    // for the first entry.
    connect(dlgItem<QComboBox>(IDC_WHAT), qOverload<int>(&QComboBox::activated), this, [this] { EvChooseWhat(); });
}

BOOL TRenameDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_start->SetupControl(IDC_START, m_start->parentWidget(), unNumber, urNonNegative);
    m_start->SetValue(smStartNumber);
    m_step->SetupControl(IDC_STEP, m_step->parentWidget(), unNumber, urAny);
    m_step->ChangeRange(1, 1000);
    m_step->SetValue(smStepNumber);

    auto* order = dlgItem<QComboBox>(IDC_ORDER);
    // The item data holds the ETSpaceOrder code that OnOK reads, so the two lists may differ in
    // length and sequence. In the 2D list the position is not the code, and SpaceOrder2D
    // translates it.
    if (theStructure.usesCoordinate(ecZ)) {
        for (int i = 0; i < esoCount; ++i)
            order->addItem(QString::fromLatin1(SpaceOrderNames[i]), int(i));
    } else {
        for (int i = 0; i < kSpaceOrders2D; ++i)
            order->addItem(QString::fromLatin1(SpaceOrderNames2D[i]), int(SpaceOrder2D[i]));
    }
    order->setCurrentIndex(0);

    // Each kind the model has, inserted at the top: the selected kinds, then the whole kinds.
    auto* what = dlgItem<QComboBox>(IDC_WHAT);
    // Each insertion at the top pushes the earlier ones down, so the list reads in reverse:
    // selected cables, members, plates, springs and nodes, then the same kinds in full. A selected
    // entry is offered whenever the model has the kind, even with nothing selected; rename then
    // finds an empty set and changes nothing.
    const int insertOrder[5] = {0, 2, 3, 1, 4}; // nodes, springs, plates, members, cables
    for (bool selected : {false, true})
        for (int k : insertOrder)
            if (countOf(kKinds[k], false) > 0)
                what->insertItem(0, QString::fromLatin1(selected ? kKinds[k].selected : kKinds[k].all),
                                 2 * k + (selected ? 1 : 0));
    what->setCurrentIndex(what->count() > 0 ? 0 : -1);
    EnableDlgItem(IDOK, what->count() > 0);
    if (what->count() > 0)
        EvChooseWhat();
    dlgItem<QLineEdit>(IDC_PREFIX)->setMaxLength(kPrefixLength);
    return TRUE;
}

void TRenameDialog::EvChooseWhat()
{
    auto* what = dlgItem<QComboBox>(IDC_WHAT);
    if (what->currentIndex() < 0)
        return;
    // m_choice is what OnOK passes to rename. Choosing a kind also replaces the prefix text,
    // including one the user has typed.
    m_choice = ETChoice(what->currentData().toInt());
    SetDlgItemText(IDC_PREFIX, smPrefix[kKinds[m_choice / 2].prefix]);
}

void TRenameDialog::OnOK()
{
    if (!m_start->HasValidData(nullptr, true) || !m_step->HasValidData(nullptr, true))
        return;
    // Remembered even when the renaming is then refused or cancelled.
    smStartNumber = int(m_start->GetValue());
    smStepNumber = int(m_step->GetValue());
    const QString prefix = GetDlgItemText(IDC_PREFIX).left(kPrefixLength);
    const auto order = ETSpaceOrder(dlgItem<QComboBox>(IDC_ORDER)->currentData().toInt());
    if (dlgItem<QComboBox>(IDC_WHAT)->currentIndex() < 0)
        return;

    // The dialog takes no input while rename runs with its progress dialog. It is enabled again
    // before any message, so that the entries can be corrected.
    setEnabled(false);
    QString reason;
    ETResult result = rrDone;
    {
        const CWaitCursor wait;
        result = rename(m_choice, order, prefix, smStartNumber, smStepNumber, reason);
    }
    setEnabled(true);
    if (result == rrRefused) {
        AfxMessageBox(QStringLiteral("The objects were not renamed: %1  Choose a prefix or starting number whose "
                                     "names no other object has.")
                          .arg(reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A cancelled run needs no message; the dialog stays open with its entries.
    if (result == rrCancelled)
        return;
    CBVDialog::OnOK();
}

TRenameDialog::ETResult TRenameDialog::rename(ETChoice choice, ETSpaceOrder order, const QString& prefix, int start,
                                              int step, QString& reason)
{
    if (choice < 0 || choice >= rcCount)
        return rrRefused;
    const Kind& kind = kKinds[choice / 2];
    const bool selectedOnly = choice % 2 == 1;
    std::vector<CData*> objects;
    if (kind.element < 0) {
        for (CNode* n : sortedNodes(order, selectedOnly))
            objects.push_back(n);
    } else {
        for (CElement* e : sortedElements(kind.element, order, selectedOnly))
            objects.push_back(e);
    }
    // An empty set counts as done. Returning here comes before the undo group and the progress
    // dialog are started.
    if (objects.empty())
        return rrDone;

    // The template carries the new name to the controller and is reused for each object. For
    // elements it is a clone of the first one, which suits the whole set because all are of one
    // kind.
    std::unique_ptr<CData> templ(kind.element < 0 ? static_cast<CData*>(new CNode) : objects.front()->clone());
    const QString stem = temporaryStem(kind);
    CDialogController& controller = DialogController();
    CGroupChange group(QString::fromLatin1(selectedOnly ? kind.selectedStep : kind.allStep));
    // Taken before the first change, so that going back to it removes the names of both passes.
    const CChangeMark mark = controller.changeMark();
    const double n = double(objects.size());
    StartProgressDialog(kind.element < 0 ? QStringLiteral("Renaming Nodes") : QStringLiteral("Renaming Elements"), true,
                        false, false, nullptr, 0);
    // The bar is divided into 2n + 5 units: 2 before the start, n for each pass and 3 left over.
    // With n = 1000, object 256 of the second pass stands at (2 + 1000 + 256) / 2005, about 0.63.
    // A set of fewer than 256 objects never moves it.
    SetProgressDialogData(2.0 / (2 * n + 5), 1.0, 0);
    const auto give = [&](CData* object, const QString& name) {
        // The copy flags are static and shared by all CData, so they are cleared and set anew for
        // each object. With flagName alone set, the clone's other values stay out of the change.
        CData::resetCopyFlags();
        CData::setCopyFlag(CData::flagName, true);
        templ->name(name);
        reason.clear();
        return controller.modify(object, *templ, &reason);
    };
    ETResult result = rrDone;
    // Two passes, because names may change places within the set. If the new order swaps 001 and
    // 002, giving the first object 002 while the second still has it would be a clash; after pass
    // 0 both names are free.
    for (int pass = 0; pass < 2 && result == rrDone; ++pass) {
        // Wider than int, so that a large start plus many steps does not overflow.
        long long number = start;
        int count = 0;
        for (CData* object : objects) {
            ++count;
            // Numbers are padded to three digits and may grow beyond: prefix N, start 5 and step
            // 10 give N005, N015, N025, and 1000 gives N1000. arg works on the literal alone, so a
            // %1 typed in the prefix stays as it is.
            const QString name = pass == 0 ? stem + QString::number(count)
                                           : prefix + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
            number += step;
            if (!give(object, name)) {
                if (reason.isEmpty())
                    reason = QStringLiteral("The name '%1' was refused.").arg(name);
                // Also ends the outer loop, through its test of result.
                result = rrRefused;
                break;
            }
            // The bar moves (and a cancel is seen) every few hundred objects.
            if (count % 256 == 0 && UpdateProgressDialog((2.0 + pass * n + count) / (2 * n + 5), QString(), 0)) {
                result = rrCancelled;
                break;
            }
        }
    }
    KillProgressDialog(0);
    // Leaves no flag set for whatever uses the shared flags next.
    CData::resetCopyFlags();
    if (result != rrDone)
        controller.takeBackTo(mark);
    return result;
}

/*
 * Tests the dialog base class by running a small sample dialog and checking its result, its
 * controls and its notifications. In the scripted tests a queued function plays the user: it is
 * registered before DoModal, runs inside it, and what it types and clicks decides the returned
 * value. Where RealLoop is in scope the driver is taken away and a zero timer acts on the visible
 * dialog instead. The last accepted value is static in the sample dialog, so it passes from one
 * test to the next within a process.
 */
#include "toolkit/Dialog.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// A dialog in the manner of the program's small dialogs: a value, two check boxes, a radio
// group, a list; OnOK refuses a zero value with a message and stays open.
class ValueDialog : public CDialog
{
public:
    enum {
        IDC_VALUE = 1150,
        IDC_FORWARD = 1098,
        IDC_BACKWARD = 1094,
        IDC_START_NODE = 1112,
        IDC_START_POINT = 1114,
        IDC_NODES = 1113,
        IDC_HINT = 1153,
        IDC_APPLY = 1200
    };

    // Static, so it outlives the dialog: OnInitDialog shows it and an accepted OnOK replaces it. A
    // test that checks the first text must set it beforehand, because an earlier test may have
    // left 12.5 or 3 here.
    static inline double rememberedValue = 100;
    double value = 0;
    bool initialised = false;
    // Filled by the notification handlers in the order they run, as "changed:" plus the edit text
    // or "node:" plus the chosen item.
    std::vector<std::string> notes;

    // Controls and handlers are ready once the constructor returns, so a test can call
    // OnInitDialog itself and examine the controls without running the dialog. The handlers
    // capture this and look controls up by id when they run.
    explicit ValueDialog(QWidget* parent = nullptr) : CDialog(211, parent)
    {
        setWindowTitle(QStringLiteral("Extend Members"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(SetDlgCtrlID(new QLineEdit(this), IDC_VALUE));
        layout->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Extend by:"), this), IDC_HINT));
        layout->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Extend forward"), this), IDC_FORWARD));
        layout->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Extend backward"), this), IDC_BACKWARD));
        layout->addWidget(
            SetDlgCtrlID(new QRadioButton(QStringLiteral("&Start from an existing node:"), this), IDC_START_NODE));
        layout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("S&tart coordinate:"), this), IDC_START_POINT));
        auto* nodes = new QComboBox(this);
        nodes->addItems({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")});
        layout->addWidget(SetDlgCtrlID(nodes, IDC_NODES));
        layout->addWidget(addButton(IDC_APPLY, QStringLiteral("Apply")));
        layout->addWidget(addButton(IDOK, QStringLiteral("OK")));
        layout->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));

        // Runs for text set by the program as well as typed text, so filling the box in
        // OnInitDialog already adds a note.
        mapNotify(EN_CHANGE, IDC_VALUE,
                  [this] { notes.push_back("changed:" + GetDlgItemText(IDC_VALUE).toStdString()); });
        // The handler sees the state after the click: clicking the checked forward box unchecks
        // it, the comparison gives true, and the backward box becomes enabled.
        mapCommand(IDC_FORWARD,
                   [this] { EnableDlgItem(IDC_BACKWARD, IsDlgButtonChecked(IDC_FORWARD) == BST_UNCHECKED); });
        mapNotify(CBN_SELCHANGE, IDC_NODES,
                  [this] { notes.push_back("node:" + GetDlgItemText(IDC_NODES).toStdString()); });
        // Ends the dialog with a result of its own without passing through OnOK, so value stays 0
        // and the remembered value is untouched.
        mapCommand(IDC_APPLY, [this] { EndDialog(7); });
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        initialised = true;
        // QString::number writes 100 as "100" and 12.5 as "12.5", without trailing zeros.
        SetDlgItemText(IDC_VALUE, QString::number(rememberedValue));
        CheckDlgButton(IDC_FORWARD, BST_CHECKED);
        CheckRadioButton(IDC_START_NODE, IDC_START_POINT, IDC_START_POINT);
        // Gives the backward box the state that the forward box's click handler would give it
        // while forward is checked.
        EnableDlgItem(IDC_BACKWARD, FALSE);
        return TRUE;
    }

    void OnOK() override
    {
        bool ok = false;
        const double v = GetDlgItemText(IDC_VALUE).toDouble(&ok);
        if (!ok || v == 0) {
            AfxMessageBox(QStringLiteral("You must enter a nonzero value for something"), MB_ICONEXCLAMATION);
            return; // stays open
        }
        // Stored after the check and before the base class ends the dialog, so a refused or
        // cancelled dialog leaves the remembered value as it was.
        value = rememberedValue = v;
        CDialog::OnOK();
    }
};

// Runs the dialog without the test main's driver: the real event loop, a user's keys and clicks.
class RealLoop
{
public:
    // AfxSetModalDriver hands back the driver it replaces. Keeping that one and restoring it in
    // the destructor lets later tests run scripted again, even if an assertion leaves the test
    // early.
    RealLoop() : m_previous(AfxSetModalDriver(nullptr)) {}
    ~RealLoop() { AfxSetModalDriver(m_previous); }

private:
    CModalDriver* m_previous;
};

} // namespace

// Follows one accepted run from the remembered 100 through typing 12.5 to the stored result.
TEST(Dialog, DoModalInitialisesThenRunsTheDriverAndReturnsOK)
{
    ValueDialog::rememberedValue = 100;
    ScriptedDialogs dialogs;
    // The function runs inside DoModal, after OnInitDialog, which is why it can already see the
    // initialised flag and the filled edit box.
    dialogs.expect(QStringLiteral("Extend Members"), [](QDialog& d) {
        auto& dlg = dynamic_cast<ValueDialog&>(d);
        EXPECT_TRUE(dlg.initialised);
        EXPECT_EQ(dlg.GetDlgItemText(ValueDialog::IDC_VALUE), QStringLiteral("100"));
        // Typing replaces the whole text: the old "100" is gone and the value read on OK is 12.5.
        EXPECT_TRUE(CDlgItems::type(&d, ValueDialog::IDC_VALUE, QStringLiteral("12.5")));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    ValueDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.value, 12.5);
    EXPECT_EQ(ValueDialog::rememberedValue, 12.5);
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("Extend Members")});
}

// Both buttons leave without OnOK, so value keeps its initial 0 whatever the edit box shows.
TEST(Dialog, CancelAndOwnResults)
{
    struct Case
    {
        int button;
        INT_PTR result;
    };
    for (const Case c : {Case{IDCANCEL, IDCANCEL}, Case{ValueDialog::IDC_APPLY, 7}}) {
        ScriptedDialogs dialogs;
        // Unlike expect, then names no title: the step applies to the next dialog that opens.
        dialogs.then(ScriptedDialogs::press(c.button));
        ValueDialog dlg;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.value, 0);
    }
}

TEST(Dialog, OnOKThatRefusesKeepsTheDialogOpen)
{
    // The message box is raised from within OnOK while the dialog script is running, so its answer
    // has to be queued before DoModal.
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("You must enter a nonzero value for something"), IDOK);
    ScriptedDialogs dialogs;
    // The first OK finds 0, shows the message and returns without ending the dialog; the second
    // finds 3 and ends it. One message is queued, for the one refusal.
    dialogs.then([](QDialog& d) {
        CDlgItems::type(&d, ValueDialog::IDC_VALUE, QStringLiteral("0"));
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(dynamic_cast<CDialog&>(d).isEnded());
        CDlgItems::type(&d, ValueDialog::IDC_VALUE, QStringLiteral("3"));
        CDlgItems::click(&d, IDOK);
    });
    ValueDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.value, 3);
}

// A dialog may refuse to open by ending itself during initialisation; DoModal then returns that
// result without entering the driver.
TEST(Dialog, EndDialogInOnInitDialogNeverRunsTheDialog)
{
    struct Refusing : CDialog
    {
        BOOL OnInitDialog() override
        {
            EndDialog(IDCANCEL);
            return TRUE;
        }
    } dlg;
    // No script: the test main's driver would fail the test if the dialog ran.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Dialog, ControlsByIdAndTheirNotifications)
{
    ValueDialog dlg;
    // Called directly, so the dialog is neither shown nor run, yet its controls hold their
    // starting state.
    dlg.OnInitDialog();
    // Drops the note that filling the edit box has just added, so that the counts below start from
    // zero.
    dlg.notes.clear();
    EXPECT_NE(dlg.dlgItem<QLineEdit>(ValueDialog::IDC_VALUE), nullptr);
    // The typed lookup gives null for a control of another type, just as an unknown id gives null
    // below.
    EXPECT_EQ(dlg.dlgItem<QCheckBox>(ValueDialog::IDC_VALUE), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);

    // The value travels as unsigned but is written signed: UINT(-15) is 4294967281 and appears in
    // the box as "-15".
    dlg.SetDlgItemInt(ValueDialog::IDC_VALUE, UINT(-15));
    BOOL ok = FALSE;
    EXPECT_EQ(int(dlg.GetDlgItemInt(ValueDialog::IDC_VALUE, &ok)), -15);
    EXPECT_TRUE(ok);
    // The text must be a number as a whole. "12x" gives 0 with ok cleared, not 12.
    dlg.SetDlgItemText(ValueDialog::IDC_VALUE, QStringLiteral("12x"));
    EXPECT_EQ(dlg.GetDlgItemInt(ValueDialog::IDC_VALUE, &ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"changed:-15", "changed:12x"}));

    // Radio groups: one checked, or none.
    EXPECT_EQ(dlg.GetCheckedRadioButton(ValueDialog::IDC_START_NODE, ValueDialog::IDC_START_POINT),
              ValueDialog::IDC_START_POINT);
    // Checking one button of the range unchecks the others, so the group moves from the point
    // button to the node button.
    dlg.CheckRadioButton(ValueDialog::IDC_START_NODE, ValueDialog::IDC_START_POINT, ValueDialog::IDC_START_NODE);
    EXPECT_EQ(dlg.GetCheckedRadioButton(ValueDialog::IDC_START_NODE, ValueDialog::IDC_START_POINT),
              ValueDialog::IDC_START_NODE);
    // An id outside the range, here 0, leaves no button checked, and the query then answers 0.
    dlg.CheckRadioButton(ValueDialog::IDC_START_NODE, ValueDialog::IDC_START_POINT, 0);
    EXPECT_EQ(dlg.GetCheckedRadioButton(ValueDialog::IDC_START_NODE, ValueDialog::IDC_START_POINT), 0);

    // Check boxes, three states, and a click handler that enables another control.
    EXPECT_EQ(dlg.IsDlgButtonChecked(ValueDialog::IDC_FORWARD), BST_CHECKED);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(ValueDialog::IDC_BACKWARD));
    EXPECT_FALSE(CDlgItems::click(&dlg, ValueDialog::IDC_BACKWARD)); // disabled: a user cannot press it
    // The box was checked, so this click unchecks it and its handler enables the backward box that
    // could not be pressed a line earlier.
    EXPECT_TRUE(CDlgItems::click(&dlg, ValueDialog::IDC_FORWARD));
    EXPECT_EQ(dlg.IsDlgButtonChecked(ValueDialog::IDC_FORWARD), BST_UNCHECKED);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(ValueDialog::IDC_BACKWARD));
    dlg.CheckDlgButton(ValueDialog::IDC_BACKWARD, BST_INDETERMINATE);
    EXPECT_EQ(dlg.IsDlgButtonChecked(ValueDialog::IDC_BACKWARD), BST_INDETERMINATE);

    // Shown or hidden as the dialog says, though the dialog itself is not on the screen.
    EXPECT_TRUE(dlg.IsDlgItemShown(ValueDialog::IDC_HINT));
    dlg.ShowDlgItem(ValueDialog::IDC_HINT, FALSE);
    EXPECT_FALSE(dlg.IsDlgItemShown(ValueDialog::IDC_HINT));

    // Combo box: a user's choice notifies, a program's selection does not.
    dlg.SetDlgItemText(ValueDialog::IDC_NODES, QStringLiteral("N3"));
    EXPECT_EQ(dlg.GetDlgItemText(ValueDialog::IDC_NODES), QStringLiteral("N3"));
    // Index 1 is "N2". Index 3 lies past the last of the three items, so the next call returns
    // false and adds no note.
    EXPECT_TRUE(CDlgItems::choose(&dlg, ValueDialog::IDC_NODES, 1));
    EXPECT_FALSE(CDlgItems::choose(&dlg, ValueDialog::IDC_NODES, 3));
    EXPECT_EQ(dlg.notes.back(), "node:N2");
    // Two edits and one choice make three; selecting "N3" from the program added nothing.
    EXPECT_EQ(dlg.notes.size(), 3u);
}

// A command the dialog has no handler for passes to the next target set on it; 0xE145 is mapped in
// the owner and not in ValueDialog.
TEST(Dialog, UnhandledCommandsGoOnToTheOwner)
{
    struct Owner : CCmdTarget
    {
        int help = 0;
        Owner()
        {
            mapCommand(0xE145, [this] { ++help; });
        }
    } owner;
    ValueDialog dlg;
    dlg.SetNextCmdTarget(&owner);
    dlg.OnCommand(0xE145, 0);
    EXPECT_EQ(owner.help, 1);
}

TEST(Dialog, TheRealLoopEndsWithTheButtonsAndKeys)
{
    // Declared before the cases run and alive until the test ends, so every DoModal below uses the
    // real event loop.
    RealLoop loop;
    ScriptedMessageBoxes boxes;
    struct Case
    {
        const char* what;
        std::function<void(ValueDialog&)> act;
        INT_PTR result;
    };
    // Each case performs one user action and names the result it must give. The OK and Enter cases
    // rely on the remembered value shown in the edit box being nonzero, which holds because OnOK
    // never stores a zero.
    const Case cases[] = {
        {"OK button", [](ValueDialog& d) { d.dlgItem<QPushButton>(IDOK)->click(); }, IDOK},
        {"Escape",
         [](ValueDialog& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &esc);
         },
         IDCANCEL},
        {"Enter presses the default button",
         [](ValueDialog& d) {
             // Enter must reach OK and not Apply, which would return 7.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&d, &enter);
         },
         IDOK},
        {"closing the window", [](ValueDialog& d) { d.close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        ValueDialog dlg;
        bool shown = false;
        // A zero timer fires once DoModal's event loop is running, so the action meets an open
        // dialog. Capturing locals by reference is sound here because DoModal does not return
        // before the action has ended the dialog.
        QTimer::singleShot(0, &dlg, [&] {
            shown = dlg.isVisible();
            c.act(dlg);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        EXPECT_TRUE(shown) << c.what;
        EXPECT_FALSE(dlg.isVisible()) << c.what;
    }
}

// Checks the test helpers themselves. EXPECT_NONFATAL_FAILURE passes when its statement raises
// exactly one nonfatal failure containing the given text. The statement may not use local
// variables of the test, so each block creates its own objects.
TEST(Dialog, ScriptFaultsFailTheTest)
{
    // With no script queued, the test main's driver reports the dialog and cancels it, so DoModal
    // still returns.
    EXPECT_NONFATAL_FAILURE(
        {
            ValueDialog dlg;
            EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        },
        "unexpected dialog: Extend Members");
    // The script types but presses nothing. That is reported, and the dialog is cancelled so that
    // the test cannot hang.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.then([](QDialog& d) { CDlgItems::type(&d, ValueDialog::IDC_VALUE, QStringLiteral("4")); });
            ValueDialog dlg;
            EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        },
        "the script left the dialog open");
    // No dialog opens in this block, so the unmet expectation is reported when the script object
    // is destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Rename"), ScriptedDialogs::press(IDOK));
        },
        "expected dialog did not open: Rename");
}

// AfxRunModal accepts a QDialog that is no CDialog, and the code passed to done comes back as the
// result.
TEST(Dialog, PlainQtDialogsRunThroughTheDriverToo)
{
    QDialog plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Plain"), [](QDialog& d) { d.done(5); });
    EXPECT_EQ(AfxRunModal(plain), 5);
}

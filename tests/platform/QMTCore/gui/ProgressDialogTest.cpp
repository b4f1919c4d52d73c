/*
 * Drives the progress dialogs through their free functions, which address a dialog by slot number,
 * 0 when none is given. A slot goes from StartProgressDialog through updates or increments to
 * KillProgressDialog; the update calls return true once the user has cancelled, which is how a
 * running operation finds out. The slots are shared by the whole process, so the fixture closes
 * them after each test.
 */
#include "QMTCore/gui/ProgressDialog.h"

#include "toolkit/DlgItems.h"
#include "toolkit/core/MessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Leaves closed slots and enabled windows behind, whatever point a test stopped at.
class ProgressDialog : public testing::Test
{
protected:
    void TearDown() override
    {
        // Slots that were not opened are killed too, so KillProgressDialog has to accept them.
        for (int id = 0; id < PROGRESS_DIALOG_SLOTS; ++id)
            KillProgressDialog(id);
        // One test turns windows off; left off, later tests would get null from
        // ProgressDialogWindow.
        SetProgressDialogWindowsEnabled(true);
    }

    static QPushButton* cancelButton(int id)
    {
        // Null without a window as well as without the button, so callers can assert on the
        // result.
        QDialog* w = ProgressDialogWindow(id);
        return w ? qobject_cast<QPushButton*>(CDlgItems::find(w, IDCANCEL)) : nullptr;
    }
};

double position(int id = 0)
{
    // Starts at -1, which is no position, so a call that wrote nothing would be noticed. The end
    // of the range is not wanted here and is passed as null.
    double p = -1;
    GetProgressDialogData(&p, nullptr, id);
    return p;
}

} // namespace

TEST_F(ProgressDialog, TheCancelButtonStopsTheOperation)
{
    ASSERT_TRUE(StartProgressDialog(QStringLiteral("Analyzing"), true, true, true, nullptr, 1));
    QDialog* window = ProgressDialogWindow(1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Analyzing"));
    ASSERT_NE(cancelButton(1), nullptr);
    EXPECT_TRUE(cancelButton(1)->isVisible());

    EXPECT_FALSE(UpdateProgressDialog(0.25, QStringLiteral("Assembling"), 1));
    EXPECT_FALSE(ProgressDialogWasCancelled(1));
    EXPECT_TRUE(CDlgItems::click(ProgressDialogWindow(1), IDCANCEL));
    EXPECT_TRUE(ProgressDialogWasCancelled(1));
    // True means cancelled, not updated. The click itself interrupts nothing: the operation has to
    // look at this result and stop.
    EXPECT_TRUE(UpdateProgressDialog(0.5, QString(), 1)) << "the operation learns of the cancel at its next step";
    EXPECT_TRUE(IncrementProgressDialog(1));
    EXPECT_FALSE(cancelButton(1)->isEnabled());

    // Closing removes the window but keeps the cancel flag, so a caller can still ask why the
    // operation ended; the next start of the slot clears it.
    KillProgressDialog(1);
    EXPECT_FALSE(IsProgressDialogActive(1));
    EXPECT_EQ(ProgressDialogWindow(1), nullptr);
    EXPECT_TRUE(ProgressDialogWasCancelled(1)) << "read after closing, as the project reader does";

    StartProgressDialog(QStringLiteral("Analyzing"), true, true, true, nullptr, 1);
    EXPECT_FALSE(ProgressDialogWasCancelled(1)) << "a new start forgets the old cancel";
}

TEST_F(ProgressDialog, EscapeAndClosingCancelOnlyWhenCancelIsOffered)
{
    struct Case
    {
        bool canCancel;
        bool expectCancelled;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        StartProgressDialog(QStringLiteral("Creating Report"), c.canCancel, false, true);
        QDialog* window = ProgressDialogWindow(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(cancelButton(0)->isVisible(), c.canCancel);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
        EXPECT_EQ(ProgressDialogWasCancelled(0), c.expectCancelled) << c.canCancel;
        // Starting the open slot again clears the cancel left by Escape, so the close event is
        // judged by itself.
        StartProgressDialog(QStringLiteral("Creating Report"), c.canCancel, false, true);
        QCloseEvent close;
        QCoreApplication::sendEvent(ProgressDialogWindow(0), &close);
        EXPECT_EQ(ProgressDialogWasCancelled(0), c.expectCancelled) << c.canCancel;
        EXPECT_TRUE(IsProgressDialogActive(0)) << "only the operation closes its dialog";
        KillProgressDialog(0);
    }
}

TEST_F(ProgressDialog, IncrementsAdvanceByTheStepAndStopAtTheEnd)
{
    StartProgressDialog(QStringLiteral("Checking Model:"));
    double p = -1, e = -1;
    GetProgressDialogData(&p, &e);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(e, 1.0);

    SetProgressDialogIncrement(0.3);
    // Three steps reach 0.9; a fourth would give 1.2 and is held at the end, 1.0, where a fifth
    // stays. The return value is false throughout because nobody cancelled.
    for (double expected : {0.3, 0.6, 0.9, 1.0, 1.0}) {
        EXPECT_FALSE(IncrementProgressDialog());
        EXPECT_NEAR(position(), expected, 1e-12);
    }
    auto* bar =
        qobject_cast<QProgressBar*>(CDlgItems::find(ProgressDialogWindow(0), CProgressDialog::IDC_PROGRESS_BAR));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), bar->maximum());

    // A writer that shares the rest of the range among its parts, as the window layout does.
    SetProgressDialogData(0.4, 2.0);
    GetProgressDialogData(&p, &e);
    // (2.0 - 0.4) / 4 = 0.4, so four steps go through 0.8, 1.2 and 1.6 to 2.0. The range need not
    // end at 1.
    SetProgressDialogIncrement((e - p) / 4);
    for (int i = 0; i < 4; ++i)
        IncrementProgressDialog();
    EXPECT_NEAR(position(), 2.0, 1e-12);
    EXPECT_EQ(bar->value(), bar->maximum());

    // The bar shows the share of the range: 0.5 of 2.0 is a quarter. This also shows that an
    // update may move backwards.
    UpdateProgressDialog(0.5);
    EXPECT_EQ(bar->value(), bar->maximum() / 4);
}

TEST_F(ProgressDialog, AnEmptyTextKeepsTheCurrentOne)
{
    StartProgressDialog(QStringLiteral("Creating Report"), false, false, true);
    IncrementProgressDialog(0, QStringLiteral("Inserting Graphics"));
    IncrementProgressDialog(0, nullptr);
    EXPECT_EQ(ProgressDialogText(), QStringLiteral("Inserting Graphics"));
    UpdateProgressDialog(0.5, QStringLiteral("Loading Report Items"));
    // Leaving the text out counts as empty, so the position moves and the text stays.
    UpdateProgressDialog(0.6);
    EXPECT_EQ(ProgressDialogText(), QStringLiteral("Loading Report Items"));
    auto* line = qobject_cast<QLabel*>(CDlgItems::find(ProgressDialogWindow(0), CProgressDialog::IDC_PROGRESS_TEXT));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Loading Report Items"));
}

TEST_F(ProgressDialog, WithoutWindowsTheCountersAndCancelStillWork)
{
    // Has to come before the start, which is where the window would be made.
    SetProgressDialogWindowsEnabled(false);
    ASSERT_TRUE(StartProgressDialog(QStringLiteral("Analyzing"), true, true, true, nullptr, 1));
    EXPECT_EQ(ProgressDialogWindow(1), nullptr);
    // Without a slot number the question is whether some slot is open; here slot 1 is.
    EXPECT_TRUE(IsProgressDialogActive());
    SetProgressDialogIncrement(0.25, 1);
    EXPECT_FALSE(IncrementProgressDialog(1, QStringLiteral("Solving")));
    EXPECT_DOUBLE_EQ(position(1), 0.25);
    EXPECT_EQ(ProgressDialogText(1), QStringLiteral("Solving"));
    CancelProgressDialog(1);
    EXPECT_TRUE(IncrementProgressDialog(1));
    KillProgressDialog(1);
    EXPECT_FALSE(IsProgressDialogActive());
}

TEST_F(ProgressDialog, SlotsAreIndependent)
{
    // Becomes the parent of slot 1's window, so that slot is killed below while the owner still
    // exists.
    QWidget owner;
    StartProgressDialog(QStringLiteral("Saving Project File"));
    StartProgressDialog(QStringLiteral("Analyzing"), true, true, true, &owner, 1);
    EXPECT_EQ(ProgressDialogWindow(1)->parentWidget(), &owner);
    SetProgressDialogIncrement(0.5, 0);
    IncrementProgressDialog(0);
    CancelProgressDialog(1);
    EXPECT_DOUBLE_EQ(position(0), 0.5);
    EXPECT_DOUBLE_EQ(position(1), 0.0);
    EXPECT_FALSE(ProgressDialogWasCancelled(0));

    KillProgressDialog(0);
    EXPECT_TRUE(IsProgressDialogActive()) << "slot 1 is still open";
    EXPECT_FALSE(IsProgressDialogActive(0));
    KillProgressDialog(1);
    EXPECT_FALSE(IsProgressDialogActive());
}

TEST_F(ProgressDialog, CallsOnASlotThatIsNotOpenChangeNothing)
{
    // Valid slots run from 0 to PROGRESS_DIALOG_SLOTS - 1; the count itself and -1 lie just
    // outside.
    EXPECT_FALSE(StartProgressDialog(QStringLiteral("x"), true, false, false, nullptr, PROGRESS_DIALOG_SLOTS));
    EXPECT_FALSE(StartProgressDialog(QStringLiteral("x"), true, false, false, nullptr, -1));
    EXPECT_FALSE(IncrementProgressDialog(2));
    SetProgressDialogData(0.7, 1.0, 2);
    // The -1 values must be overwritten: a slot that is not open reports the range 0 to 1, not the
    // 0.7 just sent to it.
    double p = -1, e = -1;
    GetProgressDialogData(&p, &e, 2);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(e, 1.0);
    EXPECT_FALSE(IsProgressDialogActive());
}

// "Animation Options" as the user fills it in: the frames and speed chosen, or a mode shape at its
// true frequency, give the frame count and rate handed back, with the rates held between one and
// 60 frames per second; Cancel hands back nothing.
#include "dialogs/framework/AnimationDialog.h"

#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using Dlg = CAnimationDialog;

// The texts are compared with the boxes the dialog raises, so they must match its wording exactly.
// The upper limit has two versions, one for a mode shape and one for other motion.
const QString kLow =
    QStringLiteral("The frequency of this mode shape is so low that it will be displayed at one frame per second.");
const QString kHighMode = QStringLiteral("The frequency of this mode shape is so high that it will be displayed at 60 "
                                         "frames/sec. and the total number of frames will be reduced.");
const QString kHighMotion = QStringLiteral("The frequency of the selected motion is so high that it will be displayed "
                                           "at 60 frames/sec. and the total number of frames will be reduced.");

// Fills in the dialog through a script for each case and checks the frame count and rate handed
// back. A rate above 60 is cut to 60 and the frames are reduced to keep the motion's speed.
TEST(AnimationDialogTest, FramesAndSpeedGiveTheRateWithinOneTo60PerSecond)
{
    CServiceCase lc(QStringLiteral("Case"));
    const CResultCase* still = lc.results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    const CResultCase* mode = lc.results().obtain(1.0, ercModeShape, ertModeShape);
    struct Case
    {
        const char* what;
        const CResultCase* rc;
        double frequency;
        int framesIndex; // -1: as the dialog proposes
        int speedIndex;  // -1: as proposed ("1")
        bool trueFrequency;
        QString message;
        int frames, rate;
    };
    // At normal limits the rate is frames times speed: 20 frames at a quarter give 5. 40 frames at
    // 8 times would need 320 per second, so 60 are used and 40 * 60 / 320 = 7.5 becomes 7 frames.
    // At 10 Hz, 60 / 10 leaves 6 frames. At 40 Hz the same division gives 1.5, yet 3 frames are
    // expected.
    const Case cases[] = {
        {"proposed for a static result", still, 0.0, -1, -1, false, QString(), 12, 12},
        {"20 frames at a quarter", still, 0.0, 4, 0, false, QString(), 20, 5},
        {"40 frames at 8 times", still, 0.0, 9, 5, false, kHighMotion, 7, 60},
        {"proposed for a mode shape", mode, 2.5, -1, -1, false, QString(), 20, 20},
        {"a 2.5 Hz mode at its frequency", mode, 2.5, -1, -1, true, QString(), 20, 40},
        {"a 0.5 Hz mode at its frequency", mode, 0.5, -1, -1, true, kLow, 20, 1},
        {"a 10 Hz mode at its frequency", mode, 10.0, -1, -1, true, kHighMode, 6, 60},
        {"a 40 Hz mode at its frequency", mode, 40.0, 0, -1, true, kHighMode, 3, 60},
    };
    for (const Case& c : cases) {
        // No case expects -7, so an output the dialog fails to write shows up as a mismatch.
        int frames = -7, rate = -7;
        bvtest::ScriptedDialogs dialogs;
        // The script has to be in place before AnimationDialog is called, because that call
        // returns only after the dialog is closed.
        dialogs.expect(QStringLiteral("Animation Options"), [&](QDialog& d) {
            if (c.framesIndex >= 0)
                EXPECT_TRUE(CDlgItems::choose(&d, Dlg::IDC_FRAMES, c.framesIndex));
            if (c.speedIndex >= 0)
                EXPECT_TRUE(CDlgItems::choose(&d, Dlg::IDC_SPEED, c.speedIndex));
            if (c.trueFrequency) {
                EXPECT_TRUE(CDlgItems::setCheckState(&d, Dlg::IDC_TRUE_FREQUENCY, BST_CHECKED));
                EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_SPEED)) << "the speed does not count";
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        bvtest::ScriptedMessageBoxes boxes;
        // A box is scripted only where the rate runs into a limit; the other cases prepare none.
        if (!c.message.isEmpty())
            boxes.expect(c.message, IDOK);
        EXPECT_EQ(AnimationDialog(nullptr, c.rc, c.frequency, &frames, &rate), IDOK) << c.what;
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(rate, c.rate) << c.what;
    }
}

// True frequency is offered only when both conditions hold, so the cases break one at a time: a
// static result with 3 Hz, then a mode shape with 0 Hz, then both met.
TEST(AnimationDialogTest, TrueFrequencyOnlyForAModeShapeWithAFrequencyAndCancelKeepsTheValues)
{
    CServiceCase lc(QStringLiteral("Case"));
    const CResultCase* still = lc.results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    const CResultCase* mode = lc.results().obtain(1.0, ercModeShape, ertModeShape);
    struct Case
    {
        const CResultCase* rc;
        double frequency;
        bool enabled;
    };
    const Case cases[] = {{still, 3.0, false}, {mode, 0.0, false}, {mode, 3.0, true}};
    for (const Case& c : cases) {
        // Two different values, so that Cancel writing to either output, or swapping them, would
        // be noticed.
        int frames = 11, rate = 13;
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Animation Options"), [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::isEnabled(&d, Dlg::IDC_TRUE_FREQUENCY), c.enabled) << c.frequency;
            auto* speeds = qobject_cast<QComboBox*>(CDlgItems::find(&d, Dlg::IDC_SPEED));
            // In a lambda, ASSERT leaves only the lambda, here before the null list would be used.
            ASSERT_NE(speeds, nullptr);
            // The list sizes back the indexes used in the test above, where speed 5 and frames 9
            // are the last entries.
            EXPECT_EQ(speeds->count(), 6);
            EXPECT_EQ(speeds->currentText(), QStringLiteral("1"));
            EXPECT_EQ(qobject_cast<QComboBox*>(CDlgItems::find(&d, Dlg::IDC_FRAMES))->count(), 10);
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(AnimationDialog(nullptr, c.rc, c.frequency, &frames, &rate), IDCANCEL);
        EXPECT_EQ(frames, 11);
        EXPECT_EQ(rate, 13);
    }
}

} // namespace

// The controller's questions and notices reach the installed policy, typed, and show no message
// box of their own.
#include "ControllerTestSupport.h"

#include "BVUser/ControllerPolicy.h"
#include "QMTData/Ini.h"
#include "common/ScriptedControllerPolicy.h"
#include "common/ScriptedMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

using bvtest::ControllerFixture;
using bvtest::ScriptedControllerPolicy;
using Discard = CControllerPolicy::ETDiscard;
using Notice = CControllerPolicy::ETNotice;

// Each row sets up whether results exist and whether the user wants warnings, then checks both the
// verdict and what was asked. A question is expected only when both hold; otherwise the change is
// allowed at once.
TEST_F(ControllerFixture, QuestionsBeforeDiscardingResultsGoToThePolicy)
{
    node(0, 0, 0);
    struct Case
    {
        CController::ETModifyKind kind;
        QString label;
        bool warn;
        bool results;
        bool answer;
        bool ok;
        int questions;
        Discard why;
        QString text;
    };
    const QString change = QStringLiteral("This change will discard the analysis results.  Continue?");
    const QString all = QStringLiteral("All analysis results will be discarded.  Continue?");
    // A label is put in front of the text, as in the second row's "Move: ". In the last two rows
    // the answer is false but the verdict true, so the verdict there cannot come from an answer.
    const Case cases[] = {
        {CController::emkChange, {}, true, true, true, true, 1, Discard::ByChange, change},
        {CController::emkChange, QStringLiteral("Move"), true, true, false, false, 1, Discard::ByChange,
         QStringLiteral("Move: ") + change},
        {CController::emkDiscardResults, {}, true, true, false, false, 1, Discard::OnPurpose, all},
        {CController::emkDiscardResults, {}, false, true, false, true, 0, {}, {}}, // not to warn
        {CController::emkChange, {}, true, false, false, true, 0, {}, {}},         // nothing to lose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.warn ? " warn" : " quiet"));
        // Results left by the previous row are dropped first, so that a row without results really
        // starts with none.
        theController.invalidateAllResults(-1, false);
        if (c.results)
            theController.successfulAnalysis(0);
        // The warning preference is global, so it is put back at the end of each pass, also when
        // an assertion leaves the test early.
        const QScopedValueRollback<bool> warn(ini.desktop().warnResults, c.warn);
        bvtest::ScriptedMessageBoxes boxes; // any box fails the test
        ScriptedControllerPolicy policy;
        if (c.questions)
            policy.answer(c.answer);
        EXPECT_EQ(theController.isOkToModify(c.kind, c.label), c.ok);
        // Fatal on a mismatch, because the checks below index the first question.
        ASSERT_EQ(int(policy.questions.size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(policy.questions[0].why, c.why);
            EXPECT_EQ(policy.questions[0].text, c.text);
        }
        EXPECT_EQ(theController.hasValidResults(-1), c.results) << "a question alone discards nothing";
    }
}

// Four calls fail here but three notices are expected: the second refused node is silent because
// the first has already been told. The notices are checked together at the end, in the order of
// the calls.
TEST_F(ControllerFixture, NoticesGoToThePolicyByKind)
{
    bvtest::ScriptedMessageBoxes boxes; // any box fails the test
    ScriptedControllerPolicy policy;

    // A refused generation: the first of a series is told.
    node(0, 0, 0);
    // The count of refusals told lives in the controller, so it is reset to make the next refusal
    // the first of its series whatever ran before.
    theController.resetGenerateMessageCounts();
    EXPECT_EQ(theController.generateNode(0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(theController.generateNode(0, 0, 0, nullptr), nullptr);
    // A design call without a design module.
    EXPECT_EQ(theController.doQuickDesign(1), 0);
    // A project file that cannot be read leaves the project as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.bvp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    // Closed before opening the project, so that the bytes are written out and the controller
    // reads the broken content, not an empty file.
    file.close();
    EXPECT_FALSE(theController.openProject(path));
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);

    ASSERT_EQ(policy.notices.size(), 3u);
    EXPECT_EQ(policy.notices[0].kind, Notice::GenerateRefused);
    EXPECT_EQ(policy.notices[0].text,
              QStringLiteral("Node N1 already exists at this location; no new node was generated there."));
    EXPECT_EQ(policy.notices[1].kind, Notice::NoDesignModule);
    EXPECT_EQ(policy.notices[1].text, QStringLiteral("No design module is installed."));
    EXPECT_EQ(policy.notices[2].kind, Notice::FileError);
    EXPECT_EQ(policy.notices[2].text, theController.lastFileError());
    EXPECT_FALSE(policy.notices[2].text.isEmpty());
    EXPECT_TRUE(policy.questions.empty());
}

// The scripted policy installs itself when constructed and gives way when destroyed, so the inner
// block sets how long it is in force.
TEST(ControllerPolicy, RemovingAPolicyPutsTheMessageBoxesBack)
{
    {
        ScriptedControllerPolicy policy;
        EXPECT_EQ(&theController.policy(), &policy);
    }
    // The cast gives null for a policy of another type, so a result that is not null shows that
    // the message box policy is active again.
    EXPECT_NE(dynamic_cast<CMessageBoxControllerPolicy*>(&theController.policy()), nullptr);
    bvtest::ScriptedMessageBoxes boxes;
    // The expected box and its answer must be registered before the call that shows it. The same
    // failed design call reached the scripted policy as a notice in the test above; here it must
    // come out as a box.
    boxes.expect(QStringLiteral("No design module is installed."), IDOK);
    EXPECT_EQ(theController.doQuickDesign(1), 0);
}

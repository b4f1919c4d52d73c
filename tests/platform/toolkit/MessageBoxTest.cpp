/*
 * Checks the message box calls with a responder that answers in place of a dialog, then checks the
 * real dialog itself. A call becomes a request holding text, caption, type and help id; the
 * installed responder receives it, and what it returns is the caller's answer.
 * ScriptedMessageBoxes fills that role while in scope: answers are queued before the boxes are
 * raised, requests are read afterwards, and expected boxes that never came are reported when it is
 * destroyed. The responder is one shared setting, so a case that installs its own puts the
 * previous one back.
 */
#include "toolkit/core/MessageBox.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/MessageBoxPresenter.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

using bvtest::ScriptedMessageBoxes;

TEST(MessageBox, ScriptAnswersAndRecordsEveryBox)
{
    ScriptedMessageBoxes boxes;
    // Answers are used up in order: the first box must carry this text and gets IDNO, while the
    // bare answer(IDOK) serves the next box whatever its text.
    boxes.expect(QStringLiteral("Results will be destroyed. Continue?"), IDNO).answer(IDOK);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Results will be destroyed. Continue?"), MB_YESNO | MB_ICONEXCLAMATION),
              IDNO);
    EXPECT_EQ(MessageBox(nullptr, QStringLiteral("Cannot open file"), QStringLiteral("Movie Player Error"), MB_OK),
              IDOK);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].type, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.requests()[1].caption, QStringLiteral("Movie Player Error"));
    // AfxMessageBox takes no caption, so the request carries the application name instead.
    EXPECT_EQ(boxes.requests()[0].caption, QCoreApplication::applicationName());
}

TEST(MessageBox, DefaultAndDismissAnswersFollowTheType)
{
    struct Case
    {
        UINT type;
        int def;
        int dismiss;
    };
    // Dismissing gives Cancel where the type has it, No for Yes/No, Abort for Abort/Retry/Ignore
    // and OK for a lone OK button.
    const Case cases[] = {
        {MB_OK, IDOK, IDOK},
        {MB_OKCANCEL, IDOK, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, IDNO},
        {MB_YESNO, IDYES, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY, IDABORT},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY, IDCANCEL}, // no third button: the first is default
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMessageBoxResponder::defaultAnswer(c.type), c.def) << c.type;
        EXPECT_EQ(CMessageBoxResponder::dismissAnswer(c.type), c.dismiss) << c.type;
    }
    ScriptedMessageBoxes boxes;
    // With defaults on, a box needs no expectation: Yes/No with MB_DEFBUTTON2 gives the second
    // button, IDNO.
    boxes.answerDefaults();
    EXPECT_EQ(AfxMessageBox(QStringLiteral("a"), MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("a")});
}

TEST(MessageBox, UnexpectedOrMissingBoxesFailTheTest)
{
    // The inner braces destroy the script inside the checked statement, so failures raised on
    // destruction are caught too. The macro wants exactly one failure, so the IDNO check inside
    // has to pass.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            EXPECT_EQ(AfxMessageBox(QStringLiteral("Delete?"), MB_YESNO), IDNO); // dismissed, never Yes
        },
        "unexpected message box: Delete?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("Saved."), IDOK);
        },
        "expected message box did not appear: Saved.");
    // IDYES is queued for a box that has only OK, and the mismatch itself is the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.answer(IDYES);
            AfxMessageBox(QStringLiteral("Only OK"), MB_OK);
        },
        "not a button");
    // Without a script of its own the test main's responder fails the test.
    EXPECT_NONFATAL_FAILURE(AfxMessageBox(QStringLiteral("Nobody asked"), MB_OKCANCEL),
                            "unexpected message box: Nobody asked");
}

TEST(MessageBox, AWorkerThreadsBoxIsAnsweredOnTheUserInterfaceThread)
{
    struct ThreadCheck : CMessageBoxResponder
    {
        QThread* thread = nullptr;
        int respond(const Request&) override
        {
            thread = QThread::currentThread();
            return IDYES;
        }
    } responder;
    // The responder lives on this stack frame, so the previous one must be restored before the
    // test returns.
    CMessageBoxResponder* previous = AfxSetMessageBoxResponder(&responder);
    int answer = 0;
    QEventLoop loop;
    std::thread worker([&] {
        answer = AfxMessageBox(QStringLiteral("from the worker"), MB_YESNO);
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // The loop has to run before the join: the worker waits for an answer that only this thread
    // can give, so joining first would block both.
    loop.exec();
    worker.join();
    AfxSetMessageBoxResponder(previous);
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(responder.thread, QThread::currentThread());
}

TEST(MessageBox, PromptFromTheStringTableCarriesItsIdAsHelpId)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("strings.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("61700\tFailed to create empty document.\n");
    f.close();
    CResourceModule module(QStringLiteral("Prog"), dir.path());
    CResourceHandleScope use(&module);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Failed to create empty document."), IDOK).answer(IDOK);
    // Without an explicit help id the string id 61700 is used; the next call passes 5, which takes
    // its place.
    AfxMessageBox(61700u);
    AfxMessageBox(61700u, MB_OK, 5);
    EXPECT_EQ(boxes.requests()[0].helpId, 61700u);
    EXPECT_EQ(boxes.requests()[1].helpId, 5u);
}

// The real box: its buttons, default and answer, pressed by a timer as a user would.
TEST(MessageBox, PresenterShowsTheTypesButtonsAndReturnsTheOnePressed)
{
    struct Case
    {
        UINT type;
        QMessageBox::StandardButton press;
        int answer;
        QMessageBox::StandardButton def;
    };
    // The first row presses Cancel while No is the default, so a presenter that merely returned
    // the default would fail.
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::Cancel, IDCANCEL, QMessageBox::No},
        {MB_YESNO, QMessageBox::Yes, IDYES, QMessageBox::Yes},
        {MB_OKCANCEL | MB_ICONSTOP, QMessageBox::Ok, IDOK, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        int buttonCount = 0;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        // respond() does not return until the box is closed, so the press is scheduled beforehand
        // and fires from the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            buttonCount = int(box->buttons().size());
            shownDefault = box->standardButton(box->defaultButton());
            box->button(c.press)->click();
        });
        EXPECT_EQ(
            CMessageBoxPresenter::instance().respond({QStringLiteral("text"), QStringLiteral("caption"), c.type, 0}),
            c.answer);
        EXPECT_EQ(buttonCount, CMessageBoxResponder::buttons(c.type).size());
        EXPECT_EQ(shownDefault, c.def);
    }
}

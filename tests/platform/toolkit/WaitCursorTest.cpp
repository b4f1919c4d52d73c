// The wait cursor: nesting, scopes, and modal boxes and dialogs that take it away while they are up.
#include "toolkit/WaitCursor.h"
#include "common/ScriptedDialogs.h"
#include "toolkit/Dialog.h"
#include "toolkit/MessageBoxPresenter.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the program shows: "wait", "arrow" (no override: each window's own cursor) or the shape
// of another override cursor.
std::string shownCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return "arrow";
    return cursor->shape() == Qt::WaitCursor ? "wait" : "shape " + std::to_string(int(cursor->shape()));
}

class WaitCursorTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(shownCursor(), "arrow"); }
    void TearDown() override
    {
        EXPECT_EQ(shownCursor(), "arrow") << "a wait cursor was left behind";
        EXPECT_FALSE(IsWaitCursorShown());
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

TEST_F(WaitCursorTest, NestedWaitsShowUntilTheOutermostEnds)
{
    struct Step
    {
        void (*action)();
        const char* shown;
    };
    const Step steps[] = {
        {EndWaitCursor, "arrow"}, // an end without a begin does nothing
        {BeginWaitCursor, "wait"}, {BeginWaitCursor, "wait"},
        {EndWaitCursor, "wait"},                             // the inner work is done, the outer is not
        {EndWaitCursor, "arrow"},  {EndWaitCursor, "arrow"}, // one too many: nothing, and the next begin still shows
        {BeginWaitCursor, "wait"}, {EndWaitCursor, "arrow"},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        s.action();
        EXPECT_EQ(shownCursor(), s.shown);
        EXPECT_EQ(IsWaitCursorShown(), std::string(s.shown) == "wait");
    }
}

TEST_F(WaitCursorTest, ScopeEndsItsWaitAlsoWhenLeftByAnException)
{
    {
        const CWaitCursor outer;
        try {
            const CWaitCursor inner;
            EXPECT_EQ(shownCursor(), "wait");
            throw std::runtime_error("work failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(shownCursor(), "wait") << "the outer work still runs";
    }
    EXPECT_EQ(shownCursor(), "arrow");
    // Another override cursor set by someone else stays where it was.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        const CWaitCursor wait;
        EXPECT_EQ(shownCursor(), "wait");
    }
    EXPECT_EQ(shownCursor(), "shape " + std::to_string(int(Qt::CrossCursor)));
    QGuiApplication::restoreOverrideCursor();
}

TEST_F(WaitCursorTest, ModalDialogUnderAWaitShowsNoWaitUntilItWorksItself)
{
    std::vector<std::string> seen;
    CDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Split Members"));
    bvtest::ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        seen.push_back(shownCursor());
        {
            const CWaitCursor splitting; // the dialog's own long work
            seen.push_back(shownCursor());
        }
        seen.push_back(shownCursor());
        BeginWaitCursor(); // left unbalanced: it ends with the dialog
        d.done(IDOK);
    });
    {
        const CWaitCursor wait;
        const CWaitCursor nested;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownCursor(), "wait") << "back after the dialog";
        seen.push_back(shownCursor());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"arrow", "wait", "arrow", "wait"}));
    EXPECT_EQ(shownCursor(), "arrow") << "the waits begun before the dialog balance as before";
}

TEST_F(WaitCursorTest, MessageBoxUnderAWaitShowsTheArrow)
{
    std::string whileUp;
    QTimer::singleShot(0, [&] {
        whileUp = shownCursor();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    const CWaitCursor wait;
    EXPECT_EQ(CMessageBoxPresenter::instance().respond(
                  {QStringLiteral("The controller refused the change."), QStringLiteral("Brevant"), MB_OK, 0}),
              IDOK);
    EXPECT_EQ(whileUp, "arrow");
    EXPECT_EQ(shownCursor(), "wait");
}

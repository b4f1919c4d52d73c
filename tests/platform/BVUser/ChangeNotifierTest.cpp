// The change notifier: its signals carry the code and value of a model change and the code and
// view of a selection change; followers hear every change once, in order, and after the bound
// window.
#include "ControllerTestSupport.h"

#include "BVUser/ChangeNotifier.h"

#include <QString>
#include <QStringList>

namespace {

using bvtest::ControllerFixture;

// Records what followers hear, in order, as "model <code> <value>" and "selection <code>".
struct Follower
{
    QStringList heard;
    QMetaObject::Connection model, selection;
    explicit Follower(CChangeNotifier& notifier)
    {
        model = QObject::connect(&notifier, &CChangeNotifier::modelChanged, [this](ETChangeCode code, LPARAM value) {
            heard << QStringLiteral("model %1 %2").arg(int(code)).arg(value);
        });
        selection = QObject::connect(&notifier, &CChangeNotifier::selectionChanged, [this](int code, QObject* view) {
            heard << QStringLiteral("selection %1 %2").arg(code).arg(view ? view->objectName() : QStringLiteral("-"));
        });
    }
    ~Follower()
    {
        QObject::disconnect(model);
        QObject::disconnect(selection);
    }
};

// A window that records the change it is told and passes it on, as the main frame does.
class PassingWindow : public CMsgTarget
{
public:
    explicit PassingWindow(QStringList& log) : m_log(log) {}
    LRESULT WindowProc(UINT message, WPARAM code, LPARAM value) override
    {
        m_log << QStringLiteral("window %1 %2 %3").arg(message).arg(int(code)).arg(value);
        changeNotifier().passOn(ETChangeCode(code), value);
        return 1;
    }

private:
    QStringList& m_log;
};

TEST(ChangeNotifier, SignalsCarryCodeValueAndViewInOrder)
{
    CChangeNotifier notifier;
    Follower follower(notifier);
    QObject view;
    view.setObjectName(QStringLiteral("view"));
    notifier.passOn(ccAdd, 2);
    notifier.raiseSelectionChange(4, &view);
    notifier.passOn(ccModify, kUndoValue);
    notifier.raiseSelectionChange(0, nullptr);
    notifier.passOn(ccResultsInvalidated, -1);
    EXPECT_EQ(follower.heard,
              (QStringList{"model 2 2", "selection 4 view", "model 3 -1", "selection 0 -", "model 6 -1"}));
}

TEST(ChangeNotifier, AModelChangeGoesToTheWindowWhichPassesItOn)
{
    CChangeNotifier notifier;
    QStringList log;
    QObject context;
    QObject::connect(&notifier, &CChangeNotifier::modelChanged, &context, [&log](ETChangeCode code, LPARAM value) {
        log << QStringLiteral("model %1 %2").arg(int(code)).arg(value);
    });
    QObject::connect(&notifier, &CChangeNotifier::afterModelChanged, &context, [&log](ETChangeCode code, LPARAM value) {
        log << QStringLiteral("after %1 %2").arg(int(code)).arg(value);
    });
    // A window that keeps the change to itself: the followers hear nothing.
    bvtest::RecordingFrame silent;
    notifier.bindWindow(&silent, WM_MODEL_CHANGED);
    notifier.raiseModelChange(ccRemove, 3);
    ASSERT_EQ(silent.messages.size(), 1u);
    EXPECT_EQ(silent.messages[0].msg, WM_MODEL_CHANGED);
    EXPECT_EQ(silent.messages[0].code, WPARAM(ccRemove));
    EXPECT_EQ(silent.messages[0].value, 3);
    EXPECT_TRUE(log.isEmpty());
    // Without a window nobody hears of a change; what a window passes on reaches every follower,
    // those of the model first.
    notifier.bindWindow(nullptr, 0);
    notifier.raiseModelChange(ccRemove, 1);
    EXPECT_TRUE(log.isEmpty());
    notifier.passOn(ccRemove, 1);
    EXPECT_EQ(log, (QStringList{"model 4 1", "after 4 1"}));
}

TEST_F(ControllerFixture, TheControllerRaisesEveryChangeOnTheNotifierInOrder)
{
    QStringList log;
    PassingWindow window(log);
    theController.initialize(&window, WM_MODEL_CHANGED);
    QObject followerContext;
    QObject::connect(
        &changeNotifier(), &CChangeNotifier::modelChanged, &followerContext,
        [&log](ETChangeCode code, LPARAM value) { log << QStringLiteral("follower %1 %2").arg(int(code)).arg(value); });
    CNode* a = node(0, 0, 0);
    theController.startGroupChange(QStringLiteral("Members"));
    member(a, node(120, 0, 0));
    member(a, node(0, 120, 0));
    theController.endGroupChange();
    ASSERT_TRUE(theController.undoLastChange());
    const QString window1 = QStringLiteral("window %1 ").arg(WM_MODEL_CHANGED);
    EXPECT_EQ(log,
              (QStringList{window1 + "2 1", "follower 2 1", window1 + "2 4", "follower 2 4", window1 + "3 -1",
                           "follower 3 -1"}))
        << "the window first, then the followers, one group one change";
    theController.initialize(&frame, WM_MODEL_CHANGED);
}

} // namespace

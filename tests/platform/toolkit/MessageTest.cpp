/*
 * Checks how messages reach a target: a send runs the handler on the target's thread and returns
 * its reply, while a post only queues the message for that thread's event loop. RecordingTarget
 * notes what arrived and where, and runOnWorker supplies a second thread while the calling one
 * keeps handling events. The later cases destroy targets with messages pending or a sender
 * waiting, move a target to another thread, and pin the message numbers. A blocking send from a
 * worker needs the target's thread to be running its loop, or the target to be destroyed, before
 * it can return.
 */
#include "toolkit/core/Message.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Records every message with the thread it ran on; replies wParam + 1.
class RecordingTarget : public CMsgTarget
{
public:
    struct Call
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        QThread* thread;
    };
    // There is no lock: handlers append on the target's own thread, and another thread reads the
    // list only after its blocking send has returned.
    std::vector<Call> calls;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back({message, wParam, lParam, QThread::currentThread()});
        // Adding one keeps the reply to wParam 0 distinct from the 0 that a send without a live
        // target returns.
        return LRESULT(wParam) + 1;
    }
};

// Runs fn on a plain worker thread (as the engine's background set-up does) while this thread
// keeps its event loop running; returns when the worker has finished.
template <class Fn>
void runOnWorker(Fn fn)
{
    QEventLoop loop;
    std::thread worker([&] {
        fn();
        // The quit is queued, so if fn ends before exec() starts, the event waits and still stops
        // the loop; a direct call that early would be lost.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // Joining without this loop would deadlock whenever fn sends to a target living on this
    // thread.
    loop.exec();
    worker.join();
}

} // namespace

TEST(PrivateMessage, SendOnTheTargetsThreadRunsAtOnceAndReturnsTheReply)
{
    RecordingTarget t;
    // The call is recorded without the event loop being run in between, and the reply is 8 + 1 =
    // 9.
    EXPECT_EQ(sendMessage(&t, WM_MODEL_CHANGED, 8, 77), 9);
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].message, WM_MODEL_CHANGED);
    EXPECT_EQ(t.calls[0].lParam, 77);
    EXPECT_EQ(t.SendMessage(WM_SELECT_CASE, 2), 3);
    EXPECT_EQ(sendMessage(nullptr, WM_MODEL_CHANGED), 0);
    EXPECT_FALSE(postMessage(nullptr, WM_MODEL_CHANGED));
}

TEST(PrivateMessage, SendFromAWorkerBlocksUntilTheTargetsThreadRanIt)
{
    RecordingTarget t;
    std::vector<LRESULT> replies;
    std::vector<size_t> handledBeforeReturn;
    runOnWorker([&] {
        for (WPARAM progress : {0u, 5000u, 10000u}) {
            replies.push_back(sendMessage(&t, WM_ENGINE_PROGRESS, progress, 0));
            // Taken on the worker right after each send: sizes 1, 2, 3 mean the handler had
            // finished before the send returned.
            handledBeforeReturn.push_back(t.calls.size());
        }
    });
    EXPECT_EQ(replies, (std::vector<LRESULT>{1, 5001, 10001}));
    // Each send returned only after its handler had run.
    EXPECT_EQ(handledBeforeReturn, (std::vector<size_t>{1, 2, 3}));
    for (const auto& c : t.calls)
        EXPECT_EQ(c.thread, QThread::currentThread());
}

TEST(PrivateMessage, PostQueuesInOrderForTheTargetsThread)
{
    RecordingTarget t;
    EXPECT_TRUE(postMessage(&t, WM_FILTER_CHANGED, 1));
    EXPECT_TRUE(t.PostMessage(WM_FILTER_CHANGED, 2));
    // The loop inside runOnWorker can already deliver the two earlier posts, so this case checks
    // only their order across threads; the next one checks the moment.
    runOnWorker([&] { postMessage(&t, WM_FILTER_CHANGED, 3); });
    // Nothing ran inside the post; the queue runs when the loop gets to it.
    QCoreApplication::processEvents();
    ASSERT_EQ(t.calls.size(), 3u);
    EXPECT_EQ(t.calls[0].wParam, 1u);
    EXPECT_EQ(t.calls[1].wParam, 2u);
    EXPECT_EQ(t.calls[2].wParam, 3u);
}

TEST(PrivateMessage, PostDoesNotRunTheHandlerBeforeTheEventLoop)
{
    RecordingTarget t;
    postMessage(&t, WM_SELECTION_CHANGED);
    EXPECT_TRUE(t.calls.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.calls.size(), 1u);
}

TEST(PrivateMessage, DestroyedTargetDropsMessages)
{
    // Static because the count must outlive the target and a local struct cannot use the
    // function's automatic variables. It is reset below so that a repeated run starts at zero.
    static int handled = 0;
    struct Counting : CMsgTarget
    {
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return ++handled; }
    };
    handled = 0;
    auto t = std::make_unique<Counting>();
    HWND h = t.get();
    postMessage(h, WM_FILTER_CHANGED); // already queued when the target goes
    // From here h is only the address of a destroyed object, and sends, posts and IsWindow must
    // recognise that it is gone.
    t.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(sendMessage(h, WM_MODEL_CHANGED), 0);
    EXPECT_FALSE(postMessage(h, WM_MODEL_CHANGED));
    // Starting at -1 shows that the 0 checked below really came from the send.
    LRESULT fromWorker = -1;
    runOnWorker([&] { fromWorker = sendMessage(h, WM_ENGINE_PROGRESS, 1); });
    EXPECT_EQ(fromWorker, 0);
    EXPECT_EQ(handled, 0);
}

TEST(PrivateMessage, WorkerWaitingOnATargetThatIsDestroyedGetsZero)
{
    auto t = std::make_unique<RecordingTarget>();
    HWND h = t.get();
    std::atomic<bool> sending{false};
    LRESULT reply = -1;
    std::thread worker([&] {
        // Set before the send, so the main thread may destroy the target before, during or after
        // the queuing; each order must end the same way.
        sending = true;
        reply = sendMessage(h, WM_ENGINE_PROGRESS, 41);
    });
    while (!sending)
        std::this_thread::yield();
    // Whether the send was queued before this or finds the target gone, it must not block forever
    // and must not run the handler.
    t.reset();
    // No event loop runs here, so only the target's destruction can release a waiting sender. A
    // handler that had run would have replied 42.
    worker.join();
    EXPECT_EQ(reply, 0);
}

TEST(PrivateMessage, HandlerOnATargetLivingInAnotherThread)
{
    // A target owned by a worker thread with its own loop: the UI thread's send waits for it.
    QThread thread;
    // A plain object moved to the thread gives the blocking calls below a place to run code there,
    // so the target is both created and destroyed on its own thread.
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    std::unique_ptr<RecordingTarget> t;
    QMetaObject::invokeMethod(
        &context, [&] { t = std::make_unique<RecordingTarget>(); }, Qt::BlockingQueuedConnection);
    EXPECT_EQ(sendMessage(t.get(), WM_TAB_SELECTED, 4), 5);
    ASSERT_EQ(t->calls.size(), 1u);
    EXPECT_EQ(t->calls[0].thread, &thread);
    QMetaObject::invokeMethod(
        &context, [&] { t.reset(); }, Qt::BlockingQueuedConnection);
    // The thread must have finished before its QThread object is destroyed, since destroying a
    // running one aborts the program.
    thread.quit();
    thread.wait();
}

TEST(PrivateMessage, MainWindowRegistrationEndsWithTheTarget)
{
    auto frame = std::make_unique<RecordingTarget>();
    AfxSetMainWnd(frame.get());
    EXPECT_EQ(AfxGetMainWnd(), frame.get());
    EXPECT_EQ(sendMessage(AfxGetMainWnd(), WM_START_NEW_PROJECT, 0), 1);
    // Destroying the target is enough to clear the registration; the send that follows then goes
    // to null and returns 0 where it returned 1 before.
    frame.reset();
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(sendMessage(AfxGetMainWnd(), WM_START_NEW_PROJECT), 0);
}

TEST(PrivateMessage, NumbersAreTheProgramsTable)
{
    const std::pair<UINT, UINT> table[] = {
        {WM_MODEL_CHANGED, 0x8001},      {WM_VIEW_ACTIVE, 0x8005},
        {WM_REPORT_ACTIVE, 0x8006},      {WM_FILTER_CHANGED, 0x8007},
        {WM_APPLY_SAVED_VIEW, 0x8008},   {WM_SELECT_CASE, 0x8009},
        {WM_SELECT_UNITS, 0x800A},       {WM_LAYERS_CHANGED, 0x800B},
        {WM_SELECTION_CHANGED, 0x800D},  {WM_FIND_SELECTION_CHANGED, 0x800E},
        {WM_READ_WINDOW_LAYOUT, 0x800F}, {WM_WRITE_WINDOW_LAYOUT, 0x8010},
        {WM_SHOW_QUICK_REPORT, 0x8011},  {WM_GRAPH_NOTIFY, 0x8014},
        {WM_FOCUS_WINDOW, 0x8015},       {WM_START_NEW_PROJECT, 0x8018},
        {WM_STATUS_PROGRESS, 0x801F},    {WM_SHOW_TOOL_REPORT, 0x8022},
        {WM_GET_TIP_TEXT, 0x8023},       {WM_GET_REPORT_STREAM, 0x8024},
        {WM_CREATE_OBJECT, 0x8025},      {WM_REPORT_DEFINITION_CHANGED, 0x8026},
        {WM_SHOW_SHORTCUTS, 0x8027},     {WM_CUSTOMIZE_GRAPH, 0x8028},
        {WM_CANCEL_ANALYSIS, 0x8083},    {WM_SAVE_PROJECT_COPY, 0x07E7},
        {WM_TAB_SELECTED, 0x07E8},
    };
    // Shared by both loops, so a number used twice is caught even when one use is in the table and
    // the other among the engine ids.
    std::set<UINT> seen;
    for (auto [value, expected] : table) {
        EXPECT_EQ(value, expected);
        EXPECT_TRUE(seen.insert(value).second) << std::hex << value;
    }
    // The run skips 0x801F, which the table above gives to WM_STATUS_PROGRESS: index 5 is 0x801E
    // and index 6 is 0x8020.
    const UINT engine[8] = {0x8019, 0x801A, 0x801B, 0x801C, 0x801D, 0x801E, 0x8020, 0x8021};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(kEngineMessageIds[i], engine[i]);
        EXPECT_TRUE(seen.insert(kEngineMessageIds[i]).second);
    }
}

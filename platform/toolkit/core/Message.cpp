#include "toolkit/core/Message.h"

#include "toolkit/core/MainWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unordered_set>

namespace {

// Every live target. A handle is only dereferenced while it is in this set, so a message to a
// target that has been destroyed is dropped instead of touching freed memory.
std::mutex gTargetsMutex;
std::unordered_set<const CMsgTarget*> gTargets;

std::atomic<CMsgTarget*> gMainWnd{nullptr};

const QEvent::Type kMessageEvent = QEvent::Type(QEvent::registerEventType());

// The reply slot of a message sent from another thread. The sender waits until the event that
// carries it is gone: delivered (reply set) or discarded with its destroyed target (reply stays 0).
struct SentReply
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    LRESULT reply = 0;

    void finish()
    {
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }
};

class MessageEvent : public QEvent
{
public:
    MessageEvent(UINT m, WPARAM w, LPARAM l, std::shared_ptr<SentReply> r = {})
        : QEvent(kMessageEvent), message(m), wParam(w), lParam(l), reply(std::move(r))
    {
    }
    ~MessageEvent() override
    {
        if (reply)
            reply->finish();
    }

    const UINT message;
    const WPARAM wParam;
    const LPARAM lParam;
    const std::shared_ptr<SentReply> reply;
};

} // namespace

// The target's foothold in Qt's event system: lives in the thread that created the target, so
// queued messages run there, and is destroyed with the target, which discards its queued messages.
class CMsgTargetPrivate : public QObject
{
public:
    explicit CMsgTargetPrivate(CMsgTarget* owner) : m_owner(owner) {}

    bool event(QEvent* e) override
    {
        if (e->type() != kMessageEvent)
            return QObject::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        const LRESULT r = m_owner->WindowProc(m->message, m->wParam, m->lParam);
        if (m->reply)
            m->reply->reply = r; // published to the sender by finish() when the event is deleted
        return true;
    }

private:
    CMsgTarget* m_owner;
};

CMsgTarget::CMsgTarget() : d(std::make_unique<CMsgTargetPrivate>(this))
{
    std::lock_guard lock(gTargetsMutex);
    gTargets.insert(this);
}

CMsgTarget::~CMsgTarget()
{
    {
        std::lock_guard lock(gTargetsMutex);
        gTargets.erase(this);
        CMsgTarget* self = this;
        gMainWnd.compare_exchange_strong(self, nullptr);
    }
    // Deleting the private object removes its queued messages; senders waiting on them get 0.
    d.reset();
}

LRESULT CMsgTarget::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return sendMessage(this, message, wParam, lParam);
}

bool CMsgTarget::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return postMessage(this, message, wParam, lParam);
}

LRESULT sendMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    std::shared_ptr<SentReply> reply;
    {
        std::unique_lock lock(gTargetsMutex);
        if (!gTargets.count(target))
            return 0;
        CMsgTargetPrivate* p = target->msgTargetPrivate();
        QThread* owner = p->thread();
        if (owner == QThread::currentThread()) {
            lock.unlock();
            return target->WindowProc(message, wParam, lParam);
        }
        // A target whose thread has ended can never answer.
        if (!owner || owner->isFinished())
            return 0;
        reply = std::make_shared<SentReply>();
        // Posted under the lock: the target cannot be destroyed between the check and the post,
        // so the event is either delivered or discarded with the target, never lost.
        QCoreApplication::postEvent(p, new MessageEvent(message, wParam, lParam, reply), Qt::HighEventPriority);
    }
    std::unique_lock wait(reply->mutex);
    reply->done.wait(wait, [&] { return reply->finished; });
    return reply->reply;
}

bool postMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    std::lock_guard lock(gTargetsMutex);
    if (!gTargets.count(target))
        return false;
    QCoreApplication::postEvent(target->msgTargetPrivate(), new MessageEvent(message, wParam, lParam));
    return true;
}

HWND AfxGetMainWnd()
{
    return gMainWnd.load();
}

void AfxSetMainWnd(HWND target)
{
    std::lock_guard lock(gTargetsMutex);
    gMainWnd.store(target && gTargets.count(target) ? target : nullptr);
}

bool IsWindow(HWND target)
{
    if (!target)
        return false;
    std::lock_guard lock(gTargetsMutex);
    return gTargets.count(target) != 0;
}

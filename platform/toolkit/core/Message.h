#pragma once
// Private window messages between the parts of the program (the WM_APP/WM_USER numbers of the
// program's message table). A CMsgTarget stands where a window handle receives messages: the main
// frame, a graphic view, a test double. It belongs to the thread that created it (the UI thread).
//
//   sendMessage: runs the target's handler now and returns its reply. Called from another thread
//                it blocks until the target's thread has run the handler (the engine's progress
//                message relies on this: its reply is the cancel signal).
//   postMessage: queues the message for the target's thread and returns at once.
//
// A message sent or posted to a target that no longer exists is dropped: sendMessage returns 0.
#include "toolkit/core/WinTypes.h"

#include <memory>

class CMsgTargetPrivate;

class CMsgTarget
{
public:
    CMsgTarget();
    virtual ~CMsgTarget();
    CMsgTarget(const CMsgTarget&) = delete;
    CMsgTarget& operator=(const CMsgTarget&) = delete;

    // The handler: returns the reply of the message.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    CMsgTargetPrivate* msgTargetPrivate() const { return d.get(); }

private:
    std::unique_ptr<CMsgTargetPrivate> d;
};

// The window handle of the program's interfaces: a message target, or null.
using HWND = CMsgTarget*;

LRESULT sendMessage(HWND target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
bool postMessage(HWND target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

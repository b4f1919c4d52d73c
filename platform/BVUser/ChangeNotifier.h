#pragma once
// CChangeNotifier (changeNotifier()): tells those who follow the model of every change, typed.
//
// Model changes. raiseModelChange carries a change code of ChangeCodes.h and the value that goes
// with it. When a window is bound (bindWindow: the main frame), the change goes to that window
// first, by its window message, so that the message keeps its place among the other messages the
// window receives and the window does its own bookkeeping before anyone else hears of the change;
// the window then passes the change on (passOn). A change told the window straight by its message
// (by a dialog, a command of the frame) goes on the same way. Without a window bound nobody hears
// of the change. Passing a change on signals modelChanged and then afterModelChanged, each to its
// followers in the order they subscribed: modelChanged to those that follow the model itself (the
// views, the area mesher, the engine), afterModelChanged to those that show what the windows show
// (the bars and the find tool), which so see the windows as the change left them.
//
// Selection changes. raiseSelectionChange carries the code of a selection change and the view it
// was made in (null: none, as for the find tool's selection); selectionChanged reaches the
// followers, which leave a change made in themselves alone.
//
// All of it runs on the user-interface thread.
#include "BVUser/ChangeCodes.h"
#include "toolkit/core/Message.h"

#include <QObject>

class CChangeNotifier : public QObject
{
    Q_OBJECT
public:
    CChangeNotifier() = default;

    // The window told first of every model change, by message number message; null: none.
    void bindWindow(HWND window, UINT message);
    HWND window() const { return m_window; }

    void raiseModelChange(ETChangeCode code, LPARAM value);
    // The bound window passes a change on to the followers once it has done its own bookkeeping.
    void passOn(ETChangeCode code, LPARAM value);
    void raiseSelectionChange(int code, QObject* view);

signals:
    void modelChanged(ETChangeCode code, LPARAM value);
    void afterModelChanged(ETChangeCode code, LPARAM value);
    void selectionChanged(int code, QObject* view);

private:
    HWND m_window = nullptr;
    UINT m_message = 0;
};

// The one notifier of the program.
CChangeNotifier& changeNotifier();

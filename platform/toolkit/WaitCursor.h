#pragma once
// The wait cursor: shown over every window of the program while work runs on the user-interface
// thread (a change handed to the controller, a file read, an analysis step), and the arrow again
// afterwards.
//
// Begin and end nest: the wait cursor shows from the first BeginWaitCursor to the EndWaitCursor
// that balances it, so work that shows it inside a caller that already does changes nothing, and
// the arrow comes back only when the outermost work is done. An EndWaitCursor without a matching
// BeginWaitCursor does nothing. CWaitCursor does both for a scope, also when it is left by an
// exception:
//
//     {
//         const CWaitCursor wait;
//         ... the long work ...
//     }   // the arrow again, unless an outer scope still waits
//
// A message box or a modal dialog that opens meanwhile is not busy: while it is up the wait
// cursor is taken away (CWaitCursor::Pause, which every modal run of the toolkit uses) and it
// comes back when the box closes. Work done inside such a dialog shows its own wait cursor.
//
// The cursor is the application's override cursor, so it shows over every window, whatever the
// window's own cursor. User-interface thread only.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Takes the wait cursor away for its scope (a modal box or dialog is up) and shows it again
    // afterwards, at the depth it had. Waits begun and not ended inside the scope end with it.
    class Pause
    {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        int m_depth;
    };
};

void BeginWaitCursor();
void EndWaitCursor();
// True while the wait cursor is shown: some work has begun it and no modal box has paused it.
bool IsWaitCursorShown();

#pragma once
// Who answers the program's message boxes (AfxMessageBox, MessageBox.h): the widget library
// installs one that shows a real message box; tests install one that records each text and
// answers from a script. Only one is installed at a time.
#include "toolkit/core/WinTypes.h"

#include <QList>
#include <QString>

class CMessageBoxResponder
{
public:
    struct Request
    {
        QString text;
        QString caption;
        UINT type = 0;   // MB_ flags
        UINT helpId = 0; // context help id, 0 none
    };

    virtual ~CMessageBoxResponder() = default;
    // Returns the button chosen: IDOK, IDCANCEL, IDYES, IDNO ...
    virtual int respond(const Request& request) = 0;

    // The buttons of a type's button set, left to right.
    static QList<int> buttons(UINT type);
    // The answer of the default button (MB_DEFBUTTON1..3; the first when out of range).
    static int defaultAnswer(UINT type);
    // The answer that commits to nothing, given when a box is closed without a choice: Cancel,
    // else No, else Abort, whichever the box offers first; else its default button.
    static int dismissAnswer(UINT type);
};

// Installs a responder and returns the previous one (null: none).
CMessageBoxResponder* AfxSetMessageBoxResponder(CMessageBoxResponder* responder);
CMessageBoxResponder* AfxGetMessageBoxResponder();

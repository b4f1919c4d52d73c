#pragma once
// What runs a modal dialog once it is initialised: the event loop (the user), or, in tests, an
// installed driver that sets controls and presses a button the way a user would. Every modal
// dialog of the program runs through AfxRunModal (CDialog::DoModal does). A wait cursor is taken
// away while a dialog runs (CWaitCursor::Pause).
class QDialog;

class CModalDriver
{
public:
    virtual ~CModalDriver() = default;
    // Called instead of the dialog's event loop; ends the dialog (a pressed button, done()).
    virtual void runModal(QDialog& dialog) = 0;
};

// Installs a driver and returns the previous one (null: none, the event loop runs).
CModalDriver* AfxSetModalDriver(CModalDriver* driver);
CModalDriver* AfxGetModalDriver();

// Runs the dialog modally: the driver when one is installed, else exec(). Returns the result the
// dialog ended with.
int AfxRunModal(QDialog& dialog);

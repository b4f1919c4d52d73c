#pragma once
// The File menu's commands of the frame: Save, Save As, Close, Exit, and the enabling of Print and
// Print Preview (which the views run). New, Open and the recent files are the application's; the
// drawings' import and export are the DXF family's.
#include "shell/commands/FrameCommands.h"

class CFileCommands : public CFrameCommands
{
public:
    explicit CFileCommands(CMainFrame& frame);

    // Save and Save As: forwarded to the current document; nothing without one.
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    // Exit: closes the main window as WM_CLOSE does; when it closed, the event loop ends with 0.
    void OnAppExit();
};

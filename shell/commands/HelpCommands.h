#pragma once
// The Help menu: the help window's contents, the quick start tutorials and help mode (a dialog's
// Help button, Shift+F1).
#include "shell/commands/FrameCommands.h"

class CHelpCommands : public CFrameCommands
{
public:
    explicit CHelpCommands(CMainFrame& frame);

    void OnHelpFinder();
    void OnQuickStartTutorials();
    // ID_CONTEXT_HELP: enters help mode (the next click asks the window under it for its help).
    void OnContextHelp();
};

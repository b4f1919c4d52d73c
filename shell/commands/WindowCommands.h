#pragma once
// The Window menu: new graphic windows, Cascade, Tile and the list of the open windows.
#include "shell/commands/FrameCommands.h"

class CWindowCommands : public CFrameCommands
{
public:
    explicit CWindowCommands(CMainFrame& frame);
};

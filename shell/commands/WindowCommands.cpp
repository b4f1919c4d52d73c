// The Window menu: new graphic windows, Cascade, Tile and the list of the open windows.
#include "shell/commands/WindowCommands.h"

#include "shell/MainFrame.h"
#include "shell/MdiWindowMenu.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/CmdUI.h"

// Everything is wired up in the constructor: handlers registered here run later, when a command is
// chosen or its menu item is updated. They capture this and ask the frame for its window menu on
// each call, so no window list is kept here.
CWindowCommands::CWindowCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    // The state handlers copy this local lambda, which would otherwise be gone once the
    // constructor returns; the project test runs afresh at each update.
    const auto open = [this] { return std::pair{isProjectOpen(), IDS_REASON_NO_PROJECT}; };
    onCommand(ID_NEW_MODEL_VIEW, [this] { frame().windows().openGraphicWindow(); });
    onCommand(ID_NEW_GRAPHIC_VIEW, [this] { frame().windows().openGraphicWindow(); });
    onState(ID_NEW_MODEL_VIEW, [=, this](CCmdUI* ui) { enableOrRecord(ui, firstFailing({open()})); });
    onState(ID_NEW_GRAPHIC_VIEW, [=, this](CCmdUI* ui) {
        // The first item of the Window menu.
        clearDisabledReasons();
        enableOrRecord(ui, firstFailing({open()}));
    });
    // Cascade, Tile and the list of the open windows.
    onCommand(ID_WINDOW_CASCADE, [this] { frame().windowMenu()->cascade(); });
    onCommand(ID_WINDOW_TILE_HORZ, [this] { frame().windowMenu()->tile(); });
    for (UINT id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ})
        onState(id, [this](CCmdUI* ui) { ui->Enable(frame().windowMenu() && frame().windowMenu()->hasWindows()); });
    onCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD,
                   [this](UINT id) { frame().windowMenu()->activate(id); });
    onStateRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD, [this](CCmdUI* ui) {
        // The id's offset is a zero-based window index: with three windows, offsets 0 to 2 are
        // enabled and offset 3 fails 3 > 3.
        ui->Enable(frame().windowMenu()
                   && frame().windowMenu()->windows().size() > int(ui->m_nID - AFX_IDM_FIRST_MDICHILD));
        if (frame().windowMenu() && frame().windowMenu()->isActive(ui->m_nID))
            ui->SetCheck(1);
    });
}

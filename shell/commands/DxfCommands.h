#pragma once
// DXF drawings (File, Import and Export), and the File menu items that only tell where other
// programs' files are handled.
#include "shell/commands/FrameCommands.h"

#include <QString>

class CDxfCommands : public CFrameCommands
{
public:
    explicit CDxfCommands(CMainFrame& frame);

    // Import DXF File: a drawing the user chooses, imported into the open project (a new one
    // without). File Open of a drawing goes to importDxf with a new project instead.
    void OnImportDxf();
    // Export DXF File: the model written as a drawing to a file the user chooses.
    void OnExportDxf();
    // Imports the drawing at path into the open project, or into a new project in its place
    // (fresh), after the import options, with the counts, the far-coordinates warning and the
    // camera fitted to the model. The reason when nothing was imported (the model is as it was
    // then); empty otherwise, also when the user cancelled the options (*cancelled set then).
    QString importDxf(const QString& path, bool fresh, bool* cancelled = nullptr);
    // Writes the model to path as the export options say; the reason when the file was not
    // written (an old file at path is as it was then), empty otherwise.
    QString exportDxf(const QString& path);
};

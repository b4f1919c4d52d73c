#pragma once
// The project Save As dialog of the dialogs library.
#include "BVFile/QMTFileType.h"

#include <QString>

// Resets the controller's file-save options and runs the Save As dialog, starting with the
// proposed name (a bare name starts in the settings' project folder). On OK the path holds the
// chosen file (".bvp" added when it has no extension), the file kind is set to the current project
// format and the controller's save options are those of the dialog; returns 1. Cancel returns 2
// and leaves path and kind untouched. Choosing a file that exists asks before replacing it.
int BVSaveAsDialog(const QString& proposed, QString& path, ETQMTFileType& fileKind);

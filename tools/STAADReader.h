#pragma once
// Reading STAAD input files into the current project: the file is parsed with the grammar
// "STAAD.GMR" of the program folder, then its blocks build the model (joints, supports and
// springs, members and sections, releases, plates, materials), its load cases with their joint,
// member and plate loads, and its load combinations, into a new model and project that the
// controller takes over in one step once the whole file was read (no undo steps, one notice).
#include <QString>
#include <QStringList>

// Reads the STAAD input file into the current project. Returns a null text on success, else the
// reason it could not be read; every error names the file's line and column. Outside batch mode
// the file becomes a new project: the reader asks before the open project's unsaved changes are
// lost unless callerAsked (the caller asked already), and a file that cannot be read leaves the
// open project as it was (with its undo steps). In batch mode the new project starts with the
// settings of the project as the caller prepared it.
QString ReadSTAADFile(const QString& path, bool callerAsked = false);

// The keywords of the commands the last successful read passed over (for the file transfer
// wizard).
extern QStringList g_StaadIgnoredCommands;
// Set when the last read met a member shape the shape database does not have.
extern bool g_StaadShapeNotFound;

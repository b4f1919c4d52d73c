#pragma once
// Reading STAAD input files into the current project: the file is parsed with the grammar
// "STAAD.GMR" of the program folder, then its blocks build the model (joints, supports and
// springs, members and sections, releases, plates, materials), its load cases with their joint,
// member and plate loads, and its load combinations, into a new model and project that the
// controller takes over in one step once the whole file was read (no undo steps, one notice).
#include <QString>
#include <QStringList>

// What a read of a STAAD input file answers.
struct CSTAADReadResult
{
    // Null on success, else the reason the file could not be read; every error names the file's
    // line and column.
    QString error;
    // The keywords of the commands the read passed over (for the file transfer wizard); commands
    // that only ask for the analysis or its output (PERFORM ANALYSIS, PRINT, FINISH) are not among
    // them.
    QStringList ignoredCommands;
    // The lines of the file the read did not follow, in whole or in part, in the file's order, each
    // "Line N: why: the line": commands the reader does not read, objects named by lists, loads or
    // properties that do not exist, combination terms naming no load case, materials that are not
    // defined, shapes the database lacks. Empty when the model is all the file says.
    QStringList passedOver;
    // Set when the read met a member shape the shape database does not have.
    bool shapeNotFound = false;

    bool ok() const { return error.isNull(); }
};

// Reads the STAAD input file into the current project. Outside batch mode the file becomes a new
// project: the reader asks before the open project's unsaved changes are lost unless callerAsked
// (the caller asked already), and a file that cannot be read leaves the open project as it was
// (with its undo steps). In batch mode the new project starts with the settings of the project as
// the caller prepared it.
CSTAADReadResult ReadSTAADFile(const QString& path, bool callerAsked = false);

// The lines a read passed over as a note for the user, the first `most` of them and how many more
// there are.
QString STAADPassedOverNote(const QStringList& passedOver, int most = 20);

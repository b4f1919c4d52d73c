#pragma once
// Where the program's data files are: the shared folder with the shipped databases and generator
// data, and the user's own folder for files the user changes or adds. SetupQMTDataFiles finds the
// one and creates the other once at start-up; the look-ups below then answer from what it found
// (before it, from the shared folder alone). This is the program's one way to find a data file.
//
// The shared folder is the first that exists of: $BREVANT_DATA_DIR; the installation's
// share/brevant/data beside its bin folder; a data folder beside the executable (a build folder
// links bin/data to the source tree's data). The user folder is $BREVANT_SETTINGS_DIR/data when
// that variable is set (tests, portable runs), else Brevant/data in the user's data folder.
#include <QString>

// Finds the shared folder and creates the user folder; false when no shared folder exists or the
// user folder cannot be created (the folders found so far are still kept). Without
// createUserFolder a missing user folder is left missing (a run that writes nothing): it is still
// the user folder, in which no file is found.
bool SetupQMTDataFiles(bool createUserFolder = true);

// The shared data folder (before the set-up, the one it would find; empty when none exists).
QString QMTDataFolder();
// The user's data folder (empty before set-up).
QString QMTUserDataFolder();
// A data file by its name: the user's copy when there is one, else the shared file; empty when
// neither exists or the name tries to leave the data folders.
QString QMTDataFile(const QString& name);

// The program's own folder (where its executable lies), ending in a separator: the base of the
// file names that shipped data gives relative to the program (the standard shapes' pictures).
QString finiteExePath();

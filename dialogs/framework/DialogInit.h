#pragma once
// Start-up of the dialogs library: the program tells it where it is installed, and the library
// publishes the full path of the help file that the program opens help topics from.

// Longest path the help file name may hold, terminator included.
inline constexpr int HELP_FILE_PATH_SIZE = 4096;

// The full path of the help file; empty until InitDialog was called.
extern char gHelpFile[HELP_FILE_PATH_SIZE];

// Called once by the program at start-up with its folder (ending in a separator). Sets gHelpFile
// to that folder followed by the help file's relative name; a null folder does nothing. A folder
// so long that the path would not fit leaves gHelpFile empty rather than naming a wrong file.
void InitDialog(const char* programFolder);

// The help file's name relative to the program folder, in native separators.
const char* HelpFileRelativePath();

// Makes the dialogs library's own resources current (its string table and layouts). Every entry
// function of the library does this first and leaves it so; the program switches back when idle.
void UseDialogResources();

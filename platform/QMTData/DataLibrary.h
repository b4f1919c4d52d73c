#pragma once
// The data library's session: how the program starts it (initializeDataLibrary), whether it runs
// without a user (setBatchMode), and which optional modules are installed beside the program.
#include <QString>

#include <cstdint>

// The interface revision of this library: a program hands it to initializeDataLibrary, so that a
// program built against another revision of the library refuses to start instead of misreading
// the library's data.
constexpr std::uint32_t kDataLibraryInterface = 0x0A000001;

// Starts the library for a program that lives in programFolder (an existing folder; the library
// looks for optional modules there). interfaceRevision is the kDataLibraryInterface the program was
// built with. freshSession puts the class-wide state of the model objects back to that of a new
// session (the name prefixes of new objects and the copy flags). False, and nothing changes, for
// a missing program folder or another interface revision.
bool initializeDataLibrary(const QString& programFolder, std::uint32_t interfaceRevision, bool freshSession);
// The program folder given at start (empty before).
QString DataLibraryProgramFolder();

// Batch mode: the library works without a user (batch analysis and validation runs). Readers then
// answer with the texts meant for a batch log instead of questions.
void setBatchMode(bool on = true);
bool isBatchMode();

// The connection design module: its library file (libBVConnect.so and the like) in the program
// folder, exporting the entry point below.
constexpr const char* kConnectionModuleName = "BVConnect";
constexpr const char* kConnectionModuleEntry = "BVConnectionDesignModule";
// True only when the connection design module is installed in the program folder: its library is
// there, loads, and has the module's entry point. False before initializeDataLibrary.
bool ConnectionToolsAreInstalled();
// What the program says where a member or plate design would be made: no module that designs
// members or plates comes with this program, so design calls and design blocks of reports give
// this text instead of results.
QString NoDesignModuleText();

// Puts the session back to its state before initializeDataLibrary (tests).
void resetDataLibrary();

#pragma once
// The validation run: started with the switch "v" (a folder) and "o" (an HTML log file), the
// program walks the folder and its subfolders for projects, runs the validation script beside each
// project and writes the log. The program asks CheckValidationCommandLine early at start-up and,
// in validation mode, makes RunValidation's result its exit code.
#include <QString>

// Set by CheckValidationCommandLine.
extern bool gValidationMode;
extern QString gValidationFolder;
extern QString gValidationLogPath;

// Reads the switches "v" (folder, quotes removed) and, only with it, "o" (log file, quotes
// removed). Returns whether validation mode is on.
bool CheckValidationCommandLine();

// What the validation run needs of the program around it.
class CValidationHost
{
public:
    virtual ~CValidationHost() = default;
    // Opens the project file as File Open does; true when it is the open project now.
    virtual bool openProject(const QString& path) = 0;
    // The open project's changes are forgotten, so that closing it asks nothing and writes nothing.
    virtual void forgetChanges() = 0;
};

// Runs the validation of the folder and writes the log, opening each project through the host.
// Exit codes: 0 when projects were validated and all went well (the log says "SUCCESS!"); -1 when
// none was validated; -2 when the walk was ended by an error; -3 when the log could not be opened
// (then no project is touched); -4 when projects were validated but a check failed, a project
// could not be opened or a script was missing or could not be read (the log says "FAILURE!").
int RunValidation(CValidationHost& host);

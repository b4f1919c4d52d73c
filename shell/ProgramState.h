#pragma once
// CProgramState (programState()): the application layer's values for the whole run: the version,
// the program's folder, the run count, the batch or validation mode with its switches and exit
// code, and whether the program is shutting down. The application owns it (MainApp.cpp); it is
// reached without the application object too (before it is built, after it is gone, and in tests
// that run without one). The names used all over (gProgramFolder, gVersionText, gBatchMode) are
// references into it, bound before any code runs.
#include <QString>

struct CProgramState
{
    CProgramState();

    QString versionText;      // BV_VERSION_TEXT until the "Build" setting replaces it
    int buildNumber = 0;      // third field of "Build"; 0 when missing or malformed
    int versionCode = 0x1000; // 0x1000 until "Build" parses: (M * 16 + N / 10) * 16 + N % 10
    QString programFolder;    // the executable's folder with a trailing separator
    int runCount = 0;         // "ExeCount" after this run's increment
    bool batchMode = false;   // batch switches or validation mode
    int exitCode = 0;         // result of a batch or validation run
    bool exiting = false;     // set when ExitInstance starts

    // Batch settings (the batch switches "i", "o" and "r").
    QString batchInputPath;
    QString batchOutputPath;
    int batchReportStyle = -1; // -1: the built-in report
    // Why the batch switches cannot be used (a switch without its file name); empty when they can.
    QString batchCommandLineError;
};

// The program's one program state.
CProgramState& programState();

// References into it.
extern QString& gVersionText;
extern QString& gProgramFolder;
extern bool& gBatchMode;

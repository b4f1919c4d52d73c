#pragma once
// Files and folders: the project folder and current project, the data files the program reads,
// last-used exchange folders, timed backups, history files, result saving and window layout.
#include "QMTData/IniField.h"

class CFileSection
{
public:
    static constexpr int kPathLength = 4096;

    CFileSection();

    QString projectFolder;           // where File Open starts
    QString currentProjectPath;      // the open project's file (empty when never saved)
    QString loadCombinationFile;     // building-code load combinations
    QString standardShapeFile;       // the standard-structure shape file
    QString spectrumFile;            // response spectra definitions
    QString importFolder;            // last folder of an imported exchange file
    QString exportFolder;            // last folder of an exported exchange file or picture
    bool timedBackups = true;        // perform timed backups
    int backupInterval = 10;         // minutes (1 to 999)
    bool historyFile = false;        // create a history file on project open
    int maxHistoryFiles = 5;         // per project (1 to 999)
    QString historyDirectory;        // empty: the current directory
    bool saveResults = true;         // save analysis results with the project
    int fileSizeLimit = 50000;       // KB: results are left out of a file they would make larger
    bool ignoreWindowLayout = false; // always ignore the project's window size and location layout

    // Defaults of the data file paths: the installed files of the shared data folder.
    static QString defaultLoadCombinationFile();
    static QString defaultStandardShapeFile();
    static QString defaultSpectrumFile();
    static QString defaultProjectFolder();

    bool read(const QString& base = {});
    // Writes the section (the project paths included); base as for the other sections.
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CFileSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.text(QStringLiteral("ProjectFolder"), s.projectFolder, defaultProjectFolder(), kPathLength);
        v.text(QStringLiteral("CurrentProjectPath"), s.currentProjectPath, QString(), kPathLength);
        v.text(QStringLiteral("LoadCombinationFile"), s.loadCombinationFile, defaultLoadCombinationFile(), kPathLength);
        v.text(QStringLiteral("StandardShapeFile"), s.standardShapeFile, defaultStandardShapeFile(), kPathLength);
        v.text(QStringLiteral("SpectrumFile"), s.spectrumFile, defaultSpectrumFile(), kPathLength);
        v.text(QStringLiteral("ImportFolder"), s.importFolder, QString(), kPathLength);
        v.text(QStringLiteral("ExportFolder"), s.exportFolder, QString(), kPathLength);
        v.flag(QStringLiteral("TimedBackups"), s.timedBackups, true);
        v.integer(QStringLiteral("BackupInterval"), s.backupInterval, 10, 1, 999);
        v.flag(QStringLiteral("HistoryFile"), s.historyFile, false);
        v.integer(QStringLiteral("MaxHistoryFiles"), s.maxHistoryFiles, 5, 1, 999);
        v.text(QStringLiteral("HistoryDirectory"), s.historyDirectory, QString(), kPathLength);
        v.flag(QStringLiteral("SaveResults"), s.saveResults, true);
        v.integer(QStringLiteral("FileSizeLimit"), s.fileSizeLimit, 50000, 0, 2000000000);
        v.flag(QStringLiteral("IgnoreWindowLayout"), s.ignoreWindowLayout, false);
    }
};

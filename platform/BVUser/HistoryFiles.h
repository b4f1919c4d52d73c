#pragma once
// History files: versioned copies of a project file, kept each time the project is opened so that
// the user can go back to an earlier version. The copies of "<name>" are "<name>.<n>.bak" in the
// history folder (the current directory when none is set), n growing with every copy; only the
// newest copies up to the chosen number stay.
#include <QString>
#include <QStringList>

class CHistoryFiles
{
public:
    // Copies the file at path into folder as its next version, then removes its oldest versions
    // beyond count. False, with the reason, when the copy could not be made (the older versions
    // then stay as they were).
    static bool keep(const QString& path, const QString& folder, int count, QString* reason = nullptr);
    // The versions of the file at path kept in folder, oldest first (full paths).
    static QStringList versions(const QString& path, const QString& folder);
};

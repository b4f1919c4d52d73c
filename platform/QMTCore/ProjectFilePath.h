#pragma once
// The path of the project file that is open, as the core library knows it: set when a project is
// read or saved under a name, cleared for a new or closed project. Recovery copies take their
// name from it.
#include <QString>

void SetCurrentProjectFilePath(const QString& path);
QString GetCurrentProjectFilePath();

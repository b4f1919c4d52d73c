#pragma once
// Where the program's shared data files (shape and material databases, generator and tool data)
// are found: the folder named by BREVANT_DATA_DIR, else a "data" folder beside the executable,
// else the installed share folder (<prefix>/share/brevant beside <prefix>/bin), else the source
// tree's data folder this library was built from.
#include <QString>

QString BVDataFolder();

// The full path of a file in the shared data folder.
QString BVDataFilePath(const QString& fileName);

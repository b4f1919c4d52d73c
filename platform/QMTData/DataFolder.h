#pragma once
// The path of a data file of the program (shape and material databases, generator and tool data):
// the user's own copy when there is one, else the file of the shared data folder found at start-up
// (SetupQMTDataFiles). Before that set-up has run (defaults built while the program loads, tests)
// the source tree's data folder this library was built from stands in.
#include <QString>

QString BVDataFilePath(const QString& fileName);

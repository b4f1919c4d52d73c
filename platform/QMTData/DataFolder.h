#pragma once
// The path of a data file of the program (shape and material databases, generator and tool data):
// the user's own copy when there is one, else the file of the shared data folder found at start-up
// (SetupQMTDataFiles, which finds the shared folder also before it has run).
#include <QString>

QString BVDataFilePath(const QString& fileName);

#pragma once
// Reading STAAD input files into the current project.
#include <QString>

// Reads the STAAD input file into the current project. Returns a null text on success, else the
// reason it could not be read.
QString ReadSTAADFile(const QString& path);

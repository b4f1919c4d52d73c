#pragma once
// Writing the current project as a STAAD input file: title, structure type, units, joints,
// supports, members and their sections, plates and their thickness, materials and constants,
// service load cases with their joint, member and plate loads, and load combinations. Values are
// written in the internal units, which the file declares ("UNIT INCH KIP"), one command per line,
// lines ended by CR LF.
//
// What the format cannot carry is left out: spring supports with a comment in the file;
// settlements, member loads other than concentrated, uniform and trapezoidal forces (thermal
// loads, trapezoidal moments) and plate temperature loads with a warning, shown at most once per
// load case and kind.
#include <QString>

// Writes the project to path. The file is written through a temporary file beside it that takes
// its place only when everything was written, so a failure leaves an existing file as it was.
// Returns a null text on success, otherwise why the file could not be written.
QString writeSTAAD(const QString& path);

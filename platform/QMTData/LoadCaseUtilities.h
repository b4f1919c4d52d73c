#pragma once
// LoadCaseUtilities: services around the project's load cases.
#include <QString>

namespace LoadCaseUtilities {

// Reads the building codes of the load-combination file at path into LoadCombo::Manager. A
// missing file is not an error of the program: the answer is false and the codes stay as they
// were (none at start), so the Load Case Manager offers no building code. A file that exists but
// cannot be read also answers false and leaves the codes alone; error then says why.
bool ReadLoadCombinationsFile(const QString& path, QString* error = nullptr);

} // namespace LoadCaseUtilities

/*
 * Passes an existing file on to LoadCombo::Manager; a missing one gives false with the error text
 * left empty.
 */
#include "QMTData/LoadCaseUtilities.h"

#include "QMTData/LoadComboManager.h"

#include <QFileInfo>

namespace LoadCaseUtilities {

bool ReadLoadCombinationsFile(const QString& path, QString* error)
{
    if (error)
        error->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return LoadCombo::Manager::readFile(path, error);
}

} // namespace LoadCaseUtilities

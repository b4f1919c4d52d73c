#include "QMTData/AreaLoadGenerator.h"

QString CAreaLoadGenerator::lastErrorMessage;

/*
 * Holds the message texts for ETFileError, indexed by its values, so their order must follow the
 * enum.
 */
#include "QMTData/FileError.h"

const char FileErrorName[kFileErrors][49] = {
    "No error",
    "The file could not be written",
    "The file could not be read to its end",
    "The file is damaged or not of the expected kind",
    "The file is missing, empty or cannot be opened",
    "The file was written by a newer version",
    "The entry is not in the file",
};

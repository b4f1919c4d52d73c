#pragma once
// Results of reading and writing the data library's files (names in FileErrorName).
enum ETFileError {
    feNone = 0,
    feWrite = 1,    // the file could not be written
    feRead = 2,     // reading stopped before the end
    feFormat = 3,   // the data is damaged or of another kind
    feOpen = 4,     // the file is missing, empty or cannot be opened
    feVersion = 5,  // written by a newer version of the program
    feNotFound = 6, // the wanted entry is not in the file
};
constexpr int kFileErrors = 7;

extern const char FileErrorName[kFileErrors][49];

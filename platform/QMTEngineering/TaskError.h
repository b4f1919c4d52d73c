/*
 * Gives analysis steps one set of outcome codes, their printable texts and a test for which
 * outcomes still leave results to read. Each code doubles as the index of its text, so the enum
 * and the table in taskErrorName have to change together. A new last code also has to move the
 * range check there, and it counts as leaving no results until taskErrorLeavesResults lists it.
 */
#pragma once
// The outcome of an analysis run. The numbers are what the program tests and stores; the names
// are the texts that the validation runner prints after "Analysis Failed: ".
enum ETTaskError : int {
    TASK_SUCCESS = 0,
    TASK_ERROR = 1,
    TASK_TIME_ABORT = 2,
    TASK_CONVERGENCE_FAILED = 3,
    TASK_EIGENVALUES_FAILED = 4,
    TASK_MODALSUPERPOSITION_FAILED = 5,
    TASK_CANNOT_START_THREAD = 6,
    TASK_NONPOSITIVE_DEFINITE_STIFFNESS = 7,
    TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION = 8,
    TASK_PROGRAMMER_ERROR = 9,
    TASK_INTERVAL_HALVING_WAS_REQUIRED = 10,
    TASK_NOT_ALL_DESIGN_CASES_VALID = 11,
    TASK_EQUATION_SETUP_FAILED = 12,
    TASK_RIGIDDIAPHRAGM_FAILED = 13,
    TASK_AREA_LOAD_GENERATION_FAILED = 14,
    TASK_AREA_MESHER_FAILED = 15,
    TASK_NANS_FOUND = 16,
};

inline const char* taskErrorName(ETTaskError e)
{
    // Entries stand in code order without gaps, 0 to 16: code 7 reads
    // NONPOSITIVE_DEFINITE_STIFFNESS. Inserting one in the middle shifts every later text.
    static const char* const names[] = {"success",
                                        "ERROR",
                                        "TIME ABORT",
                                        "CONVERGENCE_FAILED",
                                        "EIGENVALUES_FAILED",
                                        "MODALSUPERPOSITION_FAILED",
                                        "CANNOT_START_THREAD",
                                        "NONPOSITIVE_DEFINITE_STIFFNESS",
                                        "NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION",
                                        "PROGRAMMER_ERROR",
                                        "INTERVAL_HALVING_WAS_REQUIRED",
                                        "NOT_ALL_DESIGN_CASES_VALID",
                                        "EQUATION_SETUP_FAILED",
                                        "RIGIDDIAPHRAGM_FAILED",
                                        "AREA_LOAD_GENERATION_FAILED",
                                        "AREA_MESHER_FAILED",
                                        "NANS_FOUND"};
    // A value outside the table, such as -1 or 17, reads as "ERROR", the same text as TASK_ERROR.
    return (e >= 0 && e <= TASK_NANS_FOUND) ? names[e] : "ERROR";
}

// Whether a run that ended with this code leaves results behind.
inline bool taskErrorLeavesResults(ETTaskError e)
{
    return e == TASK_SUCCESS || e == TASK_INTERVAL_HALVING_WAS_REQUIRED || e == TASK_NOT_ALL_DESIGN_CASES_VALID
        || e == TASK_NANS_FOUND;
}

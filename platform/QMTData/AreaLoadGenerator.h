#pragma once
// CAreaLoadGenerator: turns the area loads of a service case into the loads of the members or
// plates that carry them, for the analysis. Its last error message is what the program shows when
// an analysis ends because area loads could not be generated; the analysis sets it (on the
// user-interface thread) each time it takes the area loads of the project, empty when they gave
// no trouble.
#include <QString>

class CAreaLoadGenerator
{
public:
    static QString lastErrorMessage;
};

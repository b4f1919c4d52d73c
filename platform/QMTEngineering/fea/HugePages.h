#pragma once
// Large blocks of memory on transparent huge pages (CHugePages), and the solver's use of them.
#include "toolkit/core/HugePages.h"

// Routes SuiteSparse's (CHOLMOD's) allocations through CHugePages::allocate and allocateZeroed;
// done once, before the first factorisation.
void UseHugePagesForSuiteSparse();

/*
 * Points SuiteSparse's global malloc and calloc hooks at CHugePages, once per process even with
 * concurrent callers.
 */
#include "QMTEngineering/fea/HugePages.h"

#include <SuiteSparse_config.h>

#include <mutex>

void UseHugePagesForSuiteSparse()
{
    static std::once_flag once;
    std::call_once(once, [] {
        SuiteSparse_config.malloc_func = &CHugePages::allocate;
        SuiteSparse_config.calloc_func = &CHugePages::allocateZeroed;
    });
}

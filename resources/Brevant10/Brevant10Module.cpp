/*
 * Defines the accessor for the program's own resource module through the macro.
 */
#include "resources/Brevant10/Brevant10Module.h"

BV_DEFINE_RESOURCE_MODULE(Brevant10Module, Brevant10)

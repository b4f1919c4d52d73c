/*
 * Defines the accessor for the tools library's resource module through the macro.
 */
#include "resources/Kitwell/KitwellModule.h"

BV_DEFINE_RESOURCE_MODULE(KitwellModule, Kitwell)

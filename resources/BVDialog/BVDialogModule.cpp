/*
 * Defines the accessor for the dialogs library's resource module through the macro.
 */
#include "resources/BVDialog/BVDialogModule.h"

BV_DEFINE_RESOURCE_MODULE(BVDialogModule, BVDialog)

#pragma once
// The resource module of the tools library: its string table and other tables (resources/Kitwell).
#include "toolkit/core/ResourceModule.h"

HINSTANCE KitwellModule();

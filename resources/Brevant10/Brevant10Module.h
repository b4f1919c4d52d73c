#pragma once
// The resource module of the program: its string table and other tables (resources/Brevant10).
#include "toolkit/core/ResourceModule.h"

HINSTANCE Brevant10Module();

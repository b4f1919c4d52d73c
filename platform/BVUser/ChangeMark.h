#pragma once
// A mark in the controller's open group change (CController::changeMark): takeBackTo with it
// undoes and forgets every change recorded after it. Callers keep it as an opaque value.
#include "BVUser/ChangeCodes.h"

struct CChangeMark
{
    int count = 0;
    ETChangeCode code = ccNone;
    LPARAM pending = 0;
};

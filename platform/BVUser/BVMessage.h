#pragma once
// CBVMessage: the hint object that carries a change code and its value from the main frame to the
// views' update (the code and value of WM_MODEL_CHANGED or of a selection change).
#include "BVUser/ChangeCodes.h"
#include "toolkit/core/Object.h"

class CBVMessage : public CObject
{
public:
    CBVMessage() = default;
    CBVMessage(int code, LPARAM value) : m_code(code), m_value(value) {}

    // The code as given: a change code, or the code of a selection change.
    int code() const { return m_code; }
    // The code of a model change (the hint WM_MODEL_CHANGED).
    ETChangeCode changeCode() const { return ETChangeCode(m_code); }
    LPARAM value() const { return m_value; }

private:
    int m_code = ccNone;
    LPARAM m_value = 0;
};

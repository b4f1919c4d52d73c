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

    int code() const { return m_code; }
    LPARAM value() const { return m_value; }

private:
    int m_code = ccNone;
    LPARAM m_value = 0;
};

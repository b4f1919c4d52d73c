#pragma once
// Makes a module current for the lifetime of the object and then puts the previous one back
// (a dialog whose texts live in another module than the code that opens it).
#include "toolkit/core/ResourceHandle.h"

class CResourceHandleScope
{
public:
    explicit CResourceHandleScope(HINSTANCE module) : m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(module);
    }
    ~CResourceHandleScope() { AfxSetResourceHandle(m_previous); }
    CResourceHandleScope(const CResourceHandleScope&) = delete;
    CResourceHandleScope& operator=(const CResourceHandleScope&) = delete;

private:
    HINSTANCE m_previous;
};

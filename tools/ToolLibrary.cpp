#include "tools/ToolLibrary.h"

#include "resources/Kitwell/KitwellModule.h"
#include "toolkit/core/ResourceHandle.h"

void InitToolDLL()
{
    AfxAddResourceModule(KitwellModule());
}

void UseToolResources()
{
    AfxSetResourceHandle(KitwellModule());
}

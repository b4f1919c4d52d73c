#include "toolkit/HelpContext.h"

#include <utility>

DWORD gLastHelpId = 0;

namespace {
HelpContextHandler& handler()
{
    static HelpContextHandler installed;
    return installed;
}
} // namespace

HelpContextHandler AfxSetHelpContextHandler(HelpContextHandler h)
{
    return std::exchange(handler(), std::move(h));
}

void AfxShowHelpContext(DWORD context)
{
    // A copy: the handler may install another while it runs.
    if (const HelpContextHandler h = handler())
        h(context);
}

/*
 * Holds the process-wide instance handle, the current handle and a chain of further modules, and
 * finds the module that has a given file or string id. Lookups try the current module first, then
 * walk the chain under a shared lock; joining and leaving take that lock exclusively. The two
 * handles are atomics outside the lock, so switching modules doesn't wait for a lookup in
 * progress.
 */
#include "toolkit/core/ResourceHandle.h"

#include <QList>
#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {
std::atomic<HINSTANCE> gInstance{nullptr};
std::atomic<HINSTANCE> gCurrent{nullptr};
std::shared_mutex gChainMutex;
QList<HINSTANCE> gChain; // searched front to back
} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return gInstance.load();
}

void AfxSetInstanceHandle(HINSTANCE module)
{
    gInstance.store(module);
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE current = gCurrent.load();
    // Setting the current handle to null therefore hands lookups back to the instance handle.
    return current ? current : gInstance.load();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    gCurrent.store(module);
}

void AfxAddResourceModule(HINSTANCE module)
{
    if (!module)
        return;
    std::unique_lock lock(gChainMutex);
    // Removing first keeps a module in the chain once and moves it to the front: adding A, B, A
    // leaves A, B.
    gChain.removeAll(module);
    gChain.prepend(module);
}

void AfxRemoveResourceModule(HINSTANCE module)
{
    std::unique_lock lock(gChainMutex);
    gChain.removeAll(module);
}

HINSTANCE AfxFindFileResourceHandle(const QString& fileName)
{
    // The null test matters because both handles start out null.
    auto holds = [&](HINSTANCE module) { return module && !module->filePath(fileName).isEmpty(); };
    if (HINSTANCE current = AfxGetResourceHandle(); holds(current))
        return current;
    std::shared_lock lock(gChainMutex);
    for (HINSTANCE module : gChain)
        if (holds(module))
            return module;
    return nullptr;
}

HINSTANCE AfxFindStringResourceHandle(UINT id)
{
    if (HINSTANCE current = AfxGetResourceHandle(); current && current->strings().contains(id))
        return current;
    std::shared_lock lock(gChainMutex);
    for (HINSTANCE module : gChain)
        if (module->strings().contains(id))
            return module;
    return nullptr;
}

bool AfxLoadString(UINT id, QString& text)
{
    HINSTANCE module = AfxFindStringResourceHandle(id);
    return module && module->loadString(id, &text);
}

QString AfxLoadString(UINT id)
{
    QString text;
    AfxLoadString(id, text);
    return text;
}

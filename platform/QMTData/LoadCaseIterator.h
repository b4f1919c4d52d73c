#pragma once
// CLoadCaseIterator: walks the load cases of one kind of theProject in the project's order, all
// or the selected ones only.     for (CLoadCaseIterator it(lcService, false); it; ++it) use(*it);
// The project must not change while an iterator walks it.
#include "QMTData/LoadTypes.h"

class CLoadCase;

class CLoadCaseIterator
{
public:
    explicit CLoadCaseIterator(ETLoadCase kind, bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CLoadCase* operator*() const { return m_current; }
    CLoadCase* current() const { return m_current; }
    CLoadCaseIterator& operator++();
    void reset();

private:
    ETLoadCase m_kind;
    bool m_selectedOnly;
    int m_index = 0;
    CLoadCase* m_current = nullptr;
};

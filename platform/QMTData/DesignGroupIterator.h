#pragma once
// CDesignGroupIterator: walks the design groups of theGroupManager in manager order, all or the
// selected ones only.
//     for (CDesignGroupIterator it(true); it; ++it) use(*it);
// The groups must not be added or removed while an iterator walks them.
class CDesignGroup;

class CDesignGroupIterator
{
public:
    explicit CDesignGroupIterator(bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CDesignGroup* operator*() const { return m_current; }
    CDesignGroup* current() const { return m_current; }
    CDesignGroupIterator& operator++();
    void reset();

private:
    bool m_selectedOnly;
    int m_index = 0;
    CDesignGroup* m_current = nullptr;
};

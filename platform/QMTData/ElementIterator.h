#pragma once
// CElementIterator: walks the elements of one kind (ETElement) of theModel in model order, all or
// the selected ones only.
//     for (CElementIterator it(eeMember, true); it; ++it) use(*it);
// The model must not change while an iterator walks it.
class CElement;

class CElementIterator
{
public:
    CElementIterator(int kind, bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CElement* operator*() const { return m_current; }
    CElement* current() const { return m_current; }
    CElementIterator& operator++();
    void reset();

private:
    int m_kind;
    bool m_selectedOnly;
    int m_index = 0;
    CElement* m_current = nullptr;
};

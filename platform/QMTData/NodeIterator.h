#pragma once
// CNodeIterator: walks the nodes of theModel in model order, all or the selected ones only.
//     for (CNodeIterator it(true); it; ++it) use(*it);
// The model must not change while an iterator walks it.
class CNode;

class CNodeIterator
{
public:
    explicit CNodeIterator(bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CNode* operator*() const { return m_current; }
    CNode* current() const { return m_current; }
    CNodeIterator& operator++();
    void reset();

private:
    bool m_selectedOnly;
    int m_index = 0;
    CNode* m_current = nullptr;
};

#pragma once
// CAreaIterator: walks the areas of theModel in model order, all or the selected ones only.
// The model must not change while an iterator walks it.
class CArea;

class CAreaIterator
{
public:
    explicit CAreaIterator(bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CArea* operator*() const { return m_current; }
    CArea* current() const { return m_current; }
    CAreaIterator& operator++();
    void reset();

private:
    bool m_selectedOnly;
    int m_index = 0;
    CArea* m_current = nullptr;
};

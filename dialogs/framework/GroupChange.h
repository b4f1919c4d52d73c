#pragma once
// One undo step around a block: opens the controller's group change (when asked to) and ends it
// when the block is left, on every path.
//
//     {
//         CGroupChange group(QStringLiteral("Create Nodal Loads"), selected > 1);
//         for (...) DialogController().add(...);
//     }
#include <QString>

class CGroupChange
{
public:
    explicit CGroupChange(const QString& label, bool open = true);
    ~CGroupChange();
    CGroupChange(const CGroupChange&) = delete;
    CGroupChange& operator=(const CGroupChange&) = delete;

    bool isOpen() const { return m_open; }

private:
    bool m_open;
};

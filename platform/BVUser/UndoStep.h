#pragma once
// CUndoStep: the changes of one user action under one label (a group change, or a single change
// made outside a group). Undo takes the changes back last first; redo makes them again in order.
#include "BVUser/Change.h"

#include <QString>

#include <memory>
#include <vector>

class CUndoStep
{
public:
    explicit CUndoStep(const QString& label) : m_label(label) {}

    const QString& label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    bool isEmpty() const { return m_changes.empty(); }
    int count() const { return int(m_changes.size()); }

    void add(std::unique_ptr<CChange> change) { m_changes.push_back(std::move(change)); }
    void undo();
    void redo();
    // Takes back and forgets the changes after the first count (a change that failed half way).
    void rollback(int count);

    // The change code that sums the step up: ccAdd or ccRemove when every change is one, else
    // ccModify.
    ETChangeCode code() const;

private:
    QString m_label;
    std::vector<std::unique_ptr<CChange>> m_changes;
};

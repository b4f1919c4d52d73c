#pragma once
// CUndoList: the undo and redo steps of the open project and the group change being recorded.
//
// startGroup() ... endGroup() gather every change recorded in between into one step under the
// label of the outermost group; a group opened inside another is part of the outer step. A change
// recorded outside a group is a step of its own. A new step empties the redo list. At most
// kMaxSteps steps are kept; the oldest is forgotten first.
#include "BVUser/UndoStep.h"

#include <deque>
#include <memory>

class CUndoList
{
public:
    static constexpr int kMaxSteps = 200;

    CUndoList();
    ~CUndoList();
    CUndoList(const CUndoList&) = delete;
    CUndoList& operator=(const CUndoList&) = delete;

    // Opens a group (nested groups join the outer one).
    void startGroup(const QString& label);
    // Closes the innermost group; closing the outermost one stores its step when it holds any
    // change and answers it (null when it was empty, or when no group was open or it was nested).
    CUndoStep* endGroup();
    // Closes every open group at once (see endGroup); answers the stored step or null.
    CUndoStep* endAllGroups();
    bool inGroup() const { return m_depth > 0; }
    // Number of changes in the open group (0 when none is open), and taking back and forgetting
    // the changes recorded in it after the first count.
    int openCount() const { return m_open ? m_open->count() : 0; }
    void rollbackOpen(int count);
    int depth() const { return m_depth; }

    // Records a change that has just been made: into the open group, else as a step of its own
    // under label. Answers the step it went into.
    CUndoStep* record(std::unique_ptr<CChange> change, const QString& label);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Takes back the last step (closing any open group first); null when there is none.
    CUndoStep* undo();
    // Makes the last undone step again; null when there is none.
    CUndoStep* redo();
    // Labels of the steps that undo and redo would take; empty when none.
    QString undoLabel() const;
    QString redoLabel() const;
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }

    // Forgets every step (an open group is closed and forgotten too).
    void clear();

private:
    void store(std::unique_ptr<CUndoStep> step);

    std::deque<std::unique_ptr<CUndoStep>> m_undo;
    std::deque<std::unique_ptr<CUndoStep>> m_redo;
    std::unique_ptr<CUndoStep> m_open;
    int m_depth = 0;
};

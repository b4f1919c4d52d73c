/*
 * Keeps finished steps in two lists whose backs are the next to undo and the next to redo, and
 * moves a step from one to the other as it is undone or redone. Changes made inside a group
 * collect in m_open, which exists while m_depth is above zero and goes through store() when the
 * outermost group closes.
 */
#include "BVUser/UndoList.h"

CUndoList::CUndoList() = default;
CUndoList::~CUndoList()
{
    clear();
}

void CUndoList::startGroup(const QString& label)
{
    if (m_depth++ == 0)
        m_open = std::make_unique<CUndoStep>(label);
}

CUndoStep* CUndoList::endGroup()
{
    // An endGroup() without its startGroup() is ignored, so the depth never falls below zero.
    if (m_depth == 0)
        return nullptr;
    if (--m_depth > 0)
        return nullptr;
    std::unique_ptr<CUndoStep> step = std::move(m_open);
    // An empty group is dropped before store(), so it does not cost the user the redo steps.
    if (!step || step->isEmpty())
        return nullptr;
    CUndoStep* stored = step.get();
    store(std::move(step));
    return stored;
}

CUndoStep* CUndoList::endAllGroups()
{
    if (m_depth == 0)
        return nullptr;
    // With the depth set to 1, endGroup() takes this for the outermost group, however many were
    // open.
    m_depth = 1;
    return endGroup();
}

CUndoStep* CUndoList::record(std::unique_ptr<CChange> change, const QString& label)
{
    if (m_depth > 0) {
        m_open->add(std::move(change));
        return m_open.get();
    }
    auto step = std::make_unique<CUndoStep>(label);
    step->add(std::move(change));
    CUndoStep* stored = step.get();
    store(std::move(step));
    return stored;
}

void CUndoList::store(std::unique_ptr<CUndoStep> step)
{
    // The redo steps are forgotten newest first: a later step may own objects that an earlier
    // one refers to.
    while (!m_redo.empty())
        m_redo.pop_back();
    m_undo.push_back(std::move(step));
    // The newest step is at the back, so the pointer that callers keep to it outlives this
    // trimming.
    while (int(m_undo.size()) > kMaxSteps)
        m_undo.pop_front();
}

CUndoStep* CUndoList::undo()
{
    // An open group is stored first, so it is the step taken back here.
    endAllGroups();
    if (m_undo.empty())
        return nullptr;
    std::unique_ptr<CUndoStep> step = std::move(m_undo.back());
    m_undo.pop_back();
    step->undo();
    m_redo.push_back(std::move(step));
    return m_redo.back().get();
}

CUndoStep* CUndoList::redo()
{
    if (m_redo.empty() || m_depth > 0)
        return nullptr;
    std::unique_ptr<CUndoStep> step = std::move(m_redo.back());
    m_redo.pop_back();
    step->redo();
    m_undo.push_back(std::move(step));
    return m_undo.back().get();
}

QString CUndoList::undoLabel() const
{
    return m_undo.empty() ? QString() : m_undo.back()->label();
}

QString CUndoList::redoLabel() const
{
    return m_redo.empty() ? QString() : m_redo.back()->label();
}

void CUndoList::clear()
{
    m_open.reset();
    m_depth = 0;
    while (!m_redo.empty())
        m_redo.pop_back();
    while (!m_undo.empty())
        m_undo.pop_back();
}

void CUndoList::rollbackOpen(int count)
{
    if (m_open)
        m_open->rollback(count);
}

#pragma once
// A group change as one object: the only way code groups changes into one undo step.
//
// The constructor starts the controller's group change, the destructor ends it, on every path
// (return, exception). A group made with cgAllOrNothing is taken back whole unless done() was
// called before it goes: every change made since it began is undone and forgotten, so an
// operation of many changes that fails half way leaves the model as it was. takeBack() does that
// at once and leaves the group open.
//
//     CChangeGroup step(QStringLiteral("Split Member"), cgAllOrNothing);
//     if (!first() || !second())
//         return false;   // both taken back
//     step.done();
//
// TChangeGroup works with any controller that has startGroupChange, endGroupChange, changeMark
// and takeBackTo (the controller itself, the dialogs' interface to it); CChangeGroup is the one of
// theController.
#include "BVUser/ChangeMark.h"
#include "BVUser/Controller.h"

#include <QString>

enum ETGroupEnd : int {
    cgKeep = 0,         // the changes made in the group stay
    cgAllOrNothing = 1, // the changes stay only when done() was called
};

template <class Controller>
class TChangeGroup
{
public:
    // open false: no group is started and the object does nothing (the changes are steps of
    // their own, or belong to a group the caller opened).
    TChangeGroup(Controller& controller, const QString& label, ETGroupEnd end = cgKeep, bool open = true)
        : m_controller(controller), m_end(end), m_open(open)
    {
        if (!m_open)
            return;
        m_controller.startGroupChange(label);
        m_mark = m_controller.changeMark();
    }
    ~TChangeGroup()
    {
        if (!m_open)
            return;
        if (m_end == cgAllOrNothing && !m_done)
            takeBack();
        m_controller.endGroupChange();
    }
    TChangeGroup(const TChangeGroup&) = delete;
    TChangeGroup& operator=(const TChangeGroup&) = delete;

    bool isOpen() const { return m_open; }
    // The changes of an all-or-nothing group stay.
    void done() { m_done = true; }
    // Undoes and forgets every change made since the group began; the group stays open.
    void takeBack()
    {
        if (m_open)
            m_controller.takeBackTo(m_mark);
    }

private:
    Controller& m_controller;
    CChangeMark m_mark;
    ETGroupEnd m_end;
    bool m_open;
    bool m_done = false;
};

class CChangeGroup : public TChangeGroup<CController>
{
public:
    explicit CChangeGroup(const QString& label, ETGroupEnd end = cgKeep)
        : TChangeGroup<CController>(theController, label, end)
    {
    }
};

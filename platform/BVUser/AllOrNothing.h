#pragma once
// CAllOrNothing: a group change of theController for an operation of many changes. Unless done()
// is called before it goes, every change made since it began is taken back (and forgotten), so a
// refusal half way leaves the model as it was.
#include "BVUser/Controller.h"

class CAllOrNothing
{
public:
    explicit CAllOrNothing(const QString& label)
    {
        theController.startGroupChange(label);
        m_mark = theController.changeMark();
    }
    ~CAllOrNothing()
    {
        if (!m_done)
            theController.takeBackTo(m_mark);
        theController.endGroupChange();
    }
    CAllOrNothing(const CAllOrNothing&) = delete;
    CAllOrNothing& operator=(const CAllOrNothing&) = delete;
    void done() { m_done = true; }

private:
    CController::ChangeMark m_mark;
    bool m_done = false;
};

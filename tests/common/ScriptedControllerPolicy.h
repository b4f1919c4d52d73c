#pragma once
// A controller policy for tests: installed for its lifetime, it answers the controller's
// questions from a script of yes/no answers and records every question and notice with its kind.
// A question beyond the script fails the test and is answered no; an answer left unused at the
// end fails the test too.
//
//     bvtest::ScriptedControllerPolicy policy;
//     policy.answer(false);
//     EXPECT_FALSE(theController.isOkToModify(CController::emkDiscardResults));
#include "BVUser/Controller.h"
#include "BVUser/ControllerPolicy.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace bvtest {

class ScriptedControllerPolicy : public CControllerPolicy
{
public:
    struct Question
    {
        ETDiscard why;
        QString text;
    };
    struct Notice
    {
        ETNotice kind;
        QString text;
    };

    ScriptedControllerPolicy() : m_previous(theController.setPolicy(this)) {}
    ~ScriptedControllerPolicy() override
    {
        theController.setPolicy(m_previous);
        if (!m_answers.empty())
            ADD_FAILURE() << m_answers.size() << " scripted answer(s) left unused";
    }
    ScriptedControllerPolicy(const ScriptedControllerPolicy&) = delete;
    ScriptedControllerPolicy& operator=(const ScriptedControllerPolicy&) = delete;

    ScriptedControllerPolicy& answer(bool yes)
    {
        m_answers.push_back(yes);
        return *this;
    }

    bool okToDiscardResults(ETDiscard why, const QString& text) override
    {
        questions.push_back({why, text});
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool yes = m_answers.front();
        m_answers.pop_front();
        return yes;
    }
    void tell(ETNotice notice, const QString& text) override { notices.push_back({notice, text}); }

    std::vector<Question> questions;
    std::vector<Notice> notices;

private:
    CControllerPolicy* m_previous;
    std::deque<bool> m_answers;
};

} // namespace bvtest

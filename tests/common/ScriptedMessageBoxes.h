#pragma once
// A message box responder for tests: installed for its lifetime, it records every box and
// answers from a script. A box beyond the script fails the test (unless answerDefaults() was
// chosen) and is dismissed; a scripted answer left unused at the end fails the test too.
//
//     bvtest::ScriptedMessageBoxes boxes;
//     boxes.expect("Delete the selected load case?", IDYES);
//     deleteLoadCase();
//     EXPECT_EQ(boxes.texts(), QStringList{"Delete the selected load case?"});
#include "toolkit/core/MessageBox.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace bvtest {

class ScriptedMessageBoxes : public CMessageBoxResponder
{
public:
    ScriptedMessageBoxes() : m_previous(AfxSetMessageBoxResponder(this)) {}
    ~ScriptedMessageBoxes() override
    {
        AfxSetMessageBoxResponder(m_previous);
        for (const Step& s : m_script)
            ADD_FAILURE() << "expected message box did not appear"
                          << (s.text ? ": " + s.text->toStdString() : std::string());
    }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // The next box, whatever its text, is answered so.
    ScriptedMessageBoxes& answer(int id)
    {
        m_script.push_back({std::nullopt, id});
        return *this;
    }
    // The next box must show exactly this text; it is answered so.
    ScriptedMessageBoxes& expect(const QString& text, int id)
    {
        m_script.push_back({text, id});
        return *this;
    }
    // Boxes beyond the script get their default button instead of failing the test.
    ScriptedMessageBoxes& answerDefaults()
    {
        m_answerDefaults = true;
        return *this;
    }

    const std::vector<Request>& requests() const { return m_seen; }
    QStringList texts() const
    {
        QStringList out;
        for (const Request& r : m_seen)
            out << r.text;
        return out;
    }

    int respond(const Request& request) override
    {
        m_seen.push_back(request);
        if (m_script.empty()) {
            if (!m_answerDefaults)
                ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
            return m_answerDefaults ? defaultAnswer(request.type) : dismissAnswer(request.type);
        }
        const Step step = m_script.front();
        m_script.pop_front();
        if (step.text) {
            EXPECT_EQ(request.text.toStdString(), step.text->toStdString());
        }
        if (!buttons(request.type).contains(step.answer))
            ADD_FAILURE() << "answer " << step.answer << " is not a button of the box: " << request.text.toStdString();
        return step.answer;
    }

private:
    struct Step
    {
        std::optional<QString> text;
        int answer;
    };
    CMessageBoxResponder* m_previous;
    std::deque<Step> m_script;
    std::vector<Request> m_seen;
    bool m_answerDefaults = false;
};

} // namespace bvtest

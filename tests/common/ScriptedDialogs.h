#pragma once
// A modal driver for tests: installed for its lifetime, it runs each modal dialog with the next
// step of its script instead of the event loop. A step sets controls by id and presses a button,
// as the user would (CDlgItems::type, choose, click). A dialog beyond the script, a step that
// leaves its dialog open, and a step left unused at the end fail the test; an unexpected or
// open dialog is cancelled.
//
//     bvtest::ScriptedDialogs dialogs;
//     dialogs.expect("Extend Members", [](QDialog& d) {
//         CDlgItems::type(&d, 1089, "12");
//         CDlgItems::click(&d, IDOK);
//     });
//     EXPECT_EQ(runExtendMembers(), IDOK);
#include "toolkit/DlgItems.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace bvtest {

// Ends a dialog that a script did not end: through its Cancel button when it has one, else (or
// when the dialog refuses to close) by done(IDCANCEL).
inline void cancelDialog(QDialog& dialog)
{
    bool ended = false;
    const auto connection = QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
    CDlgItems::click(&dialog, IDCANCEL);
    QObject::disconnect(connection);
    if (!ended)
        dialog.done(IDCANCEL);
}

class ScriptedDialogs : public CModalDriver
{
public:
    using Step = std::function<void(QDialog&)>;

    ScriptedDialogs() : m_previous(AfxSetModalDriver(this)) {}
    ~ScriptedDialogs() override
    {
        AfxSetModalDriver(m_previous);
        for (const Entry& e : m_script)
            ADD_FAILURE() << "expected dialog did not open"
                          << (e.title ? ": " + e.title->toStdString() : std::string());
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next dialog, whatever its title, is run by step.
    ScriptedDialogs& then(Step step)
    {
        m_script.push_back({std::nullopt, std::move(step)});
        return *this;
    }
    // The next dialog must have this title.
    ScriptedDialogs& expect(const QString& title, Step step)
    {
        m_script.push_back({title, std::move(step)});
        return *this;
    }
    // A step that presses one button.
    static Step press(int id)
    {
        return [id](QDialog& d) { EXPECT_TRUE(CDlgItems::click(&d, id)) << "no enabled button " << id; };
    }

    // The titles of the dialogs run so far.
    const QStringList& titles() const { return m_titles; }

    void runModal(QDialog& dialog) override
    {
        m_titles << dialog.windowTitle();
        bool ended = false;
        const auto connection = QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
        if (m_script.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        } else {
            Entry e = std::move(m_script.front());
            m_script.pop_front();
            if (e.title) {
                EXPECT_EQ(dialog.windowTitle().toStdString(), e.title->toStdString());
            }
            e.step(dialog);
            if (!ended)
                ADD_FAILURE() << "the script left the dialog open: " << dialog.windowTitle().toStdString();
        }
        QObject::disconnect(connection);
        if (!ended)
            cancelDialog(dialog);
    }

private:
    struct Entry
    {
        std::optional<QString> title;
        Step step;
    };
    CModalDriver* m_previous;
    std::deque<Entry> m_script;
    QStringList m_titles;
};

} // namespace bvtest

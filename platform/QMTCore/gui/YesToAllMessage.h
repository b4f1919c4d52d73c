#pragma once
// A question that the user can answer for good: "Yes", "No" or "Yes to All". Once answered
// "Yes to All", ask() answers IDYES at once, without showing anything, for as long as the object
// lives (an owner that keeps it for the run of the program asks at most until then). The question
// runs as a modal dialog, so tests answer it with the modal driver.
#include <QString>

class QWidget;

class CYesToAllMessage
{
public:
    // The id of the "Yes to All" button (IDYES and IDNO for the others).
    static constexpr int IDYESTOALL = 14;

    CYesToAllMessage() = default;

    // Shows text with the three answers (unless "Yes to All" was chosen before): IDYES for Yes and
    // Yes to All, IDNO for No or a closed window.
    int ask(const QString& text, QWidget* parent = nullptr);
    bool yesToAll() const { return m_yesToAll; }
    void reset() { m_yesToAll = false; }

private:
    bool m_yesToAll = false;
};

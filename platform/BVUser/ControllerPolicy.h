#pragma once
// What the controller asks the user and tells them goes through one policy: the program's puts
// each question and notice in its message box; a test installs one that answers from a script and
// records what it was told, without matching texts. The controller never shows a box itself.
#include <QString>

class CControllerPolicy
{
public:
    // What the controller tells: a generation it refused (the first of a series), a design call
    // without a design module, a project file it could not read.
    enum class ETNotice {
        GenerateRefused,
        NoDesignModule,
        FileError,
    };
    // Why results would be discarded: a change of the model on the way, or on purpose.
    enum class ETDiscard {
        ByChange,
        OnPurpose,
    };

    virtual ~CControllerPolicy() = default;
    // May results be discarded? text is the question as the user reads it.
    virtual bool okToDiscardResults(ETDiscard why, const QString& text) = 0;
    virtual void tell(ETNotice notice, const QString& text) = 0;
};

// The program's policy: a Yes/No question box and information or error boxes (AfxMessageBox,
// answered by whichever message box responder the program installed).
class CMessageBoxControllerPolicy : public CControllerPolicy
{
public:
    bool okToDiscardResults(ETDiscard why, const QString& text) override;
    void tell(ETNotice notice, const QString& text) override;
};

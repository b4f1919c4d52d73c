#pragma once
// The state of one command as the update handlers along the command route set it: enabled,
// checked (0 no, 1 yes, 2 indeterminate), radio mark and text. A menu, a toolbar or an
// accelerator asks with DoUpdate and then applies what came back to its item.
#include "toolkit/core/WinTypes.h"

#include <QString>

class CCmdTarget;

class CCmdUI
{
public:
    explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}

    UINT m_nID;

    // What an update handler calls.
    void Enable(BOOL bOn = TRUE);
    void SetCheck(int nCheck = 1);
    void SetRadio(BOOL bOn = TRUE);
    void SetText(const QString& text);
    // The handler declines: the route goes on to the next target.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the route that starts at target. Without an update handler the command is enabled
    // exactly when some target of the route handles it (when bDisableIfNoHandler). Returns
    // whether an update handler answered.
    bool DoUpdate(CCmdTarget* target, bool bDisableIfNoHandler = true);

    // The answer.
    bool enabled() const { return m_enabled; }
    int check() const { return m_check; }
    bool isRadio() const { return m_radio; }
    bool checkChanged() const { return m_checkChanged; }
    bool textChanged() const { return m_textChanged; }
    const QString& text() const { return m_text; }

    // Set by Enable; tells DoUpdate that a handler decided.
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;

private:
    bool m_enabled = true;
    int m_check = 0;
    bool m_radio = false;
    bool m_checkChanged = false;
    bool m_textChanged = false;
    QString m_text;
};

#pragma once
// CToolPage: the base of every page of the tools' sheets. A page of the library's dialog template
// nIDTemplate with the tool page flags (TOOL_PAGE_FLAGS) that answers both help requests through
// the dialogs library's help functions with the tools library's resources current:
//   - F1 or "What's This?" on a control (WM_HELP) shows the help string its table pairs with the
//     control (the general "no specific help" text for a control not in the table); requests for
//     menus are ignored;
//   - the sheet's Help button (ID_HELP) asks the program for context help on the page.
//
//     class CExIntroPage1 : public CToolPage
//     {
//     public:
//         static const int smHelpContext[];
//         CExIntroPage1() : CToolPage(8001, QStringLiteral("File Transfer"), smHelpContext) {}
//     };
#include "dialogs/framework/BVPropertyPage.h"

class CToolPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    // helpContext: the page's help table of (control id, help string id) pairs ended by a 0 id.
    CToolPage(UINT nIDTemplate, const QString& caption, const int* helpContext);

    // The help topic of a page whose template id the program's dialogs also use: the window help
    // context given here stands in for the template id's (0: the template id's).
    void setHelpTopicContext(DWORD context) { m_topicContext = context; }
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam) override;

private:
    DWORD m_topicContext = 0;
};

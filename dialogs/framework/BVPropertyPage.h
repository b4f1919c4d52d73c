#pragma once
// The base of the property pages of the dialogs library: a page with the library's context help.
// As CBVDialog, with the help command ID_HELP (which the sheet's Help button sends to its active
// page) in place of the Help button.
//
//     class TNodeMassPage : public CBVPropertyPage
//     {
//     public:
//         static const int smHelpContext[];
//         TNodeMassPage(CNode& node, ETDialog mode)
//             : CBVPropertyPage(2103, QStringLiteral("Mass"), smHelpContext, "node;mass") ...
//     };
#include "toolkit/PropertyPage.h"

class CBVPropertyPage : public CPropertyPage
{
    Q_OBJECT

public:
    CBVPropertyPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords);
    // The same for a page of another library: useResources makes that library's resources (where
    // the strings of its help table are) current before each help call.
    CBVPropertyPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords,
                    void (*useResources)());

    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
    void OnHelpButton();

    const int* helpContext() const { return m_helpContext; }

private:
    const int* m_helpContext;
    const char* m_keywords;
    void (*m_useResources)();
};

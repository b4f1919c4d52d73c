#pragma once
// A page of a property sheet (PropertySheet.h). A page is a dialog without buttons of its own:
// it builds its controls in its constructor and lives in the sheet's page area. The sheet calls
//
//   OnInitDialog   once per run of the sheet, when the page is first shown ("created"); pages the
//                  user never visits are not created and get none of the calls below but
//                  OnSetActive;
//   OnSetActive    each time the page is about to be shown; FALSE refuses it (the sheet goes on to
//                  the next page in the direction of travel);
//   OnKillActive   when the page is about to be left (another tab, Next, Back, OK, Apply); FALSE
//                  keeps the user on the page;
//   OnApply        on OK and Apply, for every created page in the order of the sheet; FALSE keeps
//                  the sheet open on that page. The default calls OnOK and answers TRUE;
//   OnReset        on Cancel, for every created page (the default calls OnCancel);
//   OnQueryCancel  on Cancel, to the active page first; FALSE keeps the sheet open;
//   OnWizardNext, OnWizardBack  in a wizard, before moving: 0 goes to the next (previous) page,
//                  -1 stays, any other value is the template id of the page to go to;
//   OnWizardFinish in a wizard, when Finish is pressed; FALSE keeps the wizard open. The default
//                  answers OnKillActive, so a page that keeps its values on leaving keeps them on
//                  Finish too.
//
// OnOK and OnCancel of a page never end anything: they are notifications.
#include "toolkit/Dialog.h"

class CPropertySheet;

// Page flags (m_psp.dwFlags).
constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_USEICONID = 0x0004;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;
constexpr DWORD PSP_USECALLBACK = 0x0080;

struct PROPSHEETPAGE
{
    DWORD dwSize = 52;
    // PSP_HASHELP enables the sheet's Help button while the page is active.
    DWORD dwFlags = PSP_HASHELP;
};

class CPropertyPage : public CDialog
{
    Q_OBJECT

public:
    // nIDTemplate: the page's template id (wizard navigation goes by it); caption: the tab text.
    explicit CPropertyPage(UINT nIDTemplate = 0, const QString& caption = QString());
    ~CPropertyPage() override;

    PROPSHEETPAGE m_psp;

    // The sheet the page was added to; null before.
    CPropertySheet* GetSheet() const { return m_sheet; }
    // True once OnInitDialog ran in the current run of the sheet.
    bool isCreated() const { return m_created; }

    // Marks the page changed (enables the sheet's Apply button) or unchanged.
    void SetModified(BOOL bChanged = TRUE);
    bool isModified() const { return m_modified; }

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    virtual BOOL OnWizardFinish();

    void OnOK() override;
    void OnCancel() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    bool m_created = false;
    bool m_modified = false;
};

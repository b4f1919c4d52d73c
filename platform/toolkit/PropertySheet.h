#pragma once
// A property sheet: pages (PropertyPage.h) shown one at a time, as tabs or, in wizard mode, as
// steps with Back, Next and Finish. It is a dialog: DoModal runs it (through the modal driver in
// tests, which presses the sheet's buttons by id) and returns
//   IDOK          OK pressed and every created page applied;
//   IDCANCEL      Cancel, Escape or the close box (every created page was reset);
//   ID_WIZFINISH  a wizard finished;
//   or the value a page or caller gave EndDialog.
//
// The header flags (m_psh.dwFlags) are read when the sheet starts: PSH_WIZARD (or PSH_WIZARD97)
// makes it a wizard, PSH_NOAPPLYNOW leaves out the Apply button, PSH_HASHELP adds the Help
// button, which sends ID_HELP to the active page (enabled while that page has PSP_HASHELP).
//
// Buttons by id: IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH. In a
// wizard Finish stands in the place of Next while the page asks for it (SetWizardButtons); each
// page starts with Back (unless it is the first) and Next (Finish on the last page) before its
// OnSetActive sets its own.
//
// Pages are the caller's objects: the sheet neither owns nor deletes them (a page destroyed
// before the sheet leaves it by itself).
#include "toolkit/Dialog.h"
#include "toolkit/PropertyPage.h"

#include <QPointer>
#include <QVector>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTabBar;

// Header flags (m_psh.dwFlags).
constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
constexpr DWORD PSH_WIZARD = 0x0020;
constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
constexpr DWORD PSH_HASHELP = 0x0200;
constexpr DWORD PSH_WIZARDCONTEXTHELP = 0x1000;
constexpr DWORD PSH_WIZARD97 = 0x01000000;

// Wizard buttons (SetWizardButtons).
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

// Buttons for PressButton.
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// Button ids of the sheet.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;

struct PROPSHEETHEADER
{
    DWORD dwSize = 52;
    DWORD dwFlags = PSH_PROPSHEETPAGE;
    UINT nStartPage = 0;
};

class CPropertySheet : public CDialog
{
    Q_OBJECT

public:
    CPropertySheet(const QString& caption, QWidget* parent = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Shows page index (the active page must let go, the new one accept). False when it did not.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    void SetTitle(const QString& title) { setWindowTitle(title); }
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    bool IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    // PSWIZB_ flags for the active page.
    void SetWizardButtons(DWORD dwFlags);
    DWORD wizardButtons() const { return m_wizardButtons; }
    // Hides the OK button for the rest of the run (a sheet whose pages act at once and only
    // close); the Cancel button then usually reads "Close".
    void HideOKButton();
    // Hides the Back button of a wizard for the rest of the run (a wizard of one page).
    void HideBackButton();
    // Acts as if the button was pressed.
    void PressButton(int nButton);

    // A page changed or was applied: the Apply button follows.
    void pageModified();

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The tab strip (hidden in a wizard) and the button row; derived sheets add their own buttons
    // to the row's left end.
    QTabBar* GetTabControl() const { return m_tabs; }
    QHBoxLayout* buttonRow() const { return m_buttonRow; }

protected:
    void Apply();
    void WizardNext();
    void WizardBack();
    void WizardFinish();
    void Help();

private:
    // Makes page index active, coming from direction (+1 forward, -1 back): a page that refuses
    // passes the turn on in that direction. The current page has already let go.
    bool activate(int index, int direction);
    // Next (+1) or Back (-1): the page may stay (-1), name the page to go to by its template
    // id, or let the sheet take the neighbour (0); then it must let go.
    void wizardStep(int direction);
    // The first page whose template id is id; -1 when none.
    int pageByTemplate(LRESULT id) const;
    // Asks every created page to apply; false (and that page shown) when one refuses.
    bool applyAll();
    void buildButtons();
    void updateButtons();
    void onTabClicked(int index);
    void detachPages();
    // Takes page index out of the sheet's list and tabs (its widget stays where it is).
    void forgetPage(int index);
    friend class CPropertyPage;
    void pageDestroyed(CPropertyPage* page);

    QVector<QPointer<CPropertyPage>> m_pages;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QVector<QPushButton*> m_buttons;
    int m_active = -1;
    DWORD m_wizardButtons = 0;
    bool m_running = false;
    bool m_backHidden = false;
    bool m_okHidden = false;
};

/*
 * Runs a set of pages as a tabbed property sheet or as a wizard. DoModal resets the pages and
 * starts the dialog, OnInitDialog builds the buttons and shows the first page that accepts, and
 * from then on tab clicks and wizard steps ask the current page to let go before activate looks
 * for the next one. m_active, the tab bar and the page area have to agree, so code that moves the
 * tabs itself blocks their signals. The pages belong to the caller and may be destroyed earlier,
 * which is why they are held as QPointer and checked for null.
 */
#include "toolkit/PropertySheet.h"

#include "toolkit/core/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
struct ButtonSpec
{
    int id;
    const char* text;
};
// The sheet's buttons, left to right.
constexpr ButtonSpec kSheetButtons[] = {
    {ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"},  {ID_WIZFINISH, "Finish"}, {IDOK, "OK"},
    {IDCANCEL, "Cancel"},    {ID_APPLY_NOW, "&Apply"}, {IDHELP, "Help"},
};
} // namespace

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, UINT iSelectPage) : CDialog(0, parent)
{
    setWindowTitle(caption);
    m_psh.nStartPage = iSelectPage;

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    layout->addLayout(m_buttonRow);

    connect(m_tabs, &QTabBar::currentChanged, this, &CPropertySheet::onTabClicked);

    mapCommand(ID_APPLY_NOW, [this] { Apply(); });
    mapCommand(ID_WIZBACK, [this] { WizardBack(); });
    mapCommand(ID_WIZNEXT, [this] { WizardNext(); });
    mapCommand(ID_WIZFINISH, [this] { WizardFinish(); });
    mapCommand(IDHELP, [this] { Help(); });
}

CPropertySheet::~CPropertySheet()
{
    // Must happen here, before the base destructor deletes the child widgets.
    detachPages();
}

void CPropertySheet::detachPages()
{
    // The pages are the caller's: take them out of the sheet's widgets so that they are not
    // destroyed with it.
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (!page)
            continue;
        // Cleared so that a page destroyed later does not call back into a sheet that is gone.
        page->m_sheet = nullptr;
        if (page->parentWidget() == m_stack) {
            m_stack->removeWidget(page);
            page->setParent(nullptr);
        }
    }
    m_pages.clear();
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // A null page or one already in the sheet is ignored, so a page has one tab at most.
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->m_sheet = this;
    page->m_created = false;
    m_pages.append(page);
    // A page is a child of the page area, never a window of its own.
    page->setParent(m_stack, Qt::Widget);
    m_stack->addWidget(page);
    {
        // The first tab added becomes current and would signal it. That would reach SetActivePage,
        // which could set nStartPage to 0 before the sheet has run.
        const QSignalBlocker block(m_tabs);
        m_tabs->addTab(page->windowTitle());
    }
    connect(page, &QWidget::windowTitleChanged, this, [this, page](const QString& title) {
        // The index is looked up when the title changes, because removing other pages may have
        // shifted it.
        const int i = GetPageIndex(page);
        if (i >= 0)
            m_tabs->setTabText(i, title);
    });
    // A running sheet with no active page shows the new page at once.
    if (m_running && m_active < 0)
        activate(m_pages.size() - 1, 1);
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    // Fetched before forgetPage removes the entry. Afterwards the page has no parent and is the
    // caller's alone.
    CPropertyPage* page = m_pages[index];
    forgetPage(index);
    if (page) {
        m_stack->removeWidget(page);
        page->setParent(nullptr);
    }
}

// Called from the page's destructor, when the QPointer still holds the page, so the index lookup
// finds it.
void CPropertySheet::pageDestroyed(CPropertyPage* page)
{
    // The widget's own destruction takes it out of the page area.
    forgetPage(GetPageIndex(page));
}

void CPropertySheet::forgetPage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    if (CPropertyPage* page = m_pages[index]) {
        disconnect(page, nullptr, this, nullptr);
        page->m_sheet = nullptr;
    }
    m_pages.remove(index);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
    }
    if (m_active == index) {
        m_active = -1;
        // Shows the page that moved into the gap, or the last one: removing active page 2 of three
        // leaves two, and min(2, 1) gives page 1. The removed page gets no OnKillActive.
        if (m_running && !m_pages.isEmpty())
            activate(std::min<int>(index, m_pages.size() - 1), 1);
    } else if (m_active > index) {
        // The active page moved down by one: with page 2 active, removing page 0 makes it page 1.
        --m_active;
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    }
    updateButtons();
}

int CPropertySheet::GetPageCount() const
{
    return m_pages.size();
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index].data() : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

INT_PTR CPropertySheet::DoModal()
{
    for (const QPointer<CPropertyPage>& page : m_pages)
        if (page) {
            // Clearing this makes activate call OnInitDialog again in each run.
            page->m_created = false;
            page->m_modified = false;
        }
    m_active = -1;
    // Set before the dialog starts, because SetActivePage switches pages only while this is true
    // and otherwise just stores the start page.
    m_running = true;
    const INT_PTR result = CDialog::DoModal();
    m_running = false;
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tabs->setVisible(!IsWizard());
    buildButtons();
    // A start page out of range falls back to 0: with three pages, 5 becomes 0.
    const int start = m_psh.nStartPage < UINT(m_pages.size()) ? int(m_psh.nStartPage) : 0;
    // If the start page and those after it all refuse, the earlier pages are tried backwards.
    if (!m_pages.isEmpty() && !activate(start, 1) && start > 0)
        activate(start - 1, -1);
    updateButtons();
    return TRUE;
}

void CPropertySheet::buildButtons()
{
    // Removes the buttons of an earlier run, so that a second DoModal does not add another row.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const ButtonSpec& b : kSheetButtons) {
        QPushButton* button = addButton(b.id, QString::fromLatin1(b.text));
        m_buttonRow->addWidget(button);
        m_buttons.append(button);
    }
    const bool wizard = IsWizard();
    if (auto* next = dlgItem<QPushButton>(ID_WIZNEXT))
        next->setDefault(wizard);
    if (auto* finish = dlgItem<QPushButton>(ID_WIZFINISH))
        finish->setDefault(wizard);
    if (auto* ok = dlgItem<QPushButton>(IDOK))
        ok->setDefault(!wizard);
}

void CPropertySheet::updateButtons()
{
    const bool wizard = IsWizard();
    const DWORD w = m_wizardButtons;
    // Either Finish flag puts Finish in the place of Next. With PSWIZB_BACK |
    // PSWIZB_DISABLEDFINISH, Back is enabled, Next is hidden and Finish is shown but disabled.
    const bool finishShown = (w & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    ShowDlgItem(ID_WIZBACK, wizard && !m_backHidden);
    EnableDlgItem(ID_WIZBACK, (w & PSWIZB_BACK) != 0);
    ShowDlgItem(ID_WIZNEXT, wizard && !finishShown);
    EnableDlgItem(ID_WIZNEXT, (w & PSWIZB_NEXT) != 0);
    ShowDlgItem(ID_WIZFINISH, wizard && finishShown);
    EnableDlgItem(ID_WIZFINISH, (w & PSWIZB_FINISH) != 0);
    ShowDlgItem(IDOK, !wizard && !m_okHidden);
    ShowDlgItem(ID_APPLY_NOW, !wizard && !(m_psh.dwFlags & PSH_NOAPPLYNOW));
    // One modified page is enough to enable Apply.
    bool modified = false;
    for (const QPointer<CPropertyPage>& page : m_pages)
        modified = modified || (page && page->m_modified);
    EnableDlgItem(ID_APPLY_NOW, modified);
    ShowDlgItem(IDHELP, (m_psh.dwFlags & PSH_HASHELP) != 0);
    const CPropertyPage* active = GetActivePage();
    EnableDlgItem(IDHELP, active && (active->m_psp.dwFlags & PSP_HASHELP));
}

void CPropertySheet::HideBackButton()
{
    // Remembered because updateButtons sets the visibility anew each time it runs.
    m_backHidden = true;
    ShowDlgItem(ID_WIZBACK, FALSE);
}

void CPropertySheet::HideOKButton()
{
    m_okHidden = true;
    ShowDlgItem(IDOK, FALSE);
}

void CPropertySheet::pageModified()
{
    updateButtons();
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    m_wizardButtons = dwFlags;
    updateButtons();
}

bool CPropertySheet::activate(int index, int direction)
{
    const int previous = m_active;
    const DWORD previousButtons = m_wizardButtons;
    const int n = m_pages.size();
    // Tries pages from index on in steps of direction until one accepts. Going to page 1 of four,
    // a refusal there leads to page 2.
    for (int i = index; i >= 0 && i < n; i += direction) {
        CPropertyPage* page = m_pages[i];
        if (!page)
            continue;
        if (!page->m_created) {
            // Set before the call, so OnInitDialog is not run twice if it leads back here. A page
            // that then refuses to be shown still counts as created and takes part in OnApply and
            // OnReset.
            page->m_created = true;
            page->OnInitDialog();
        }
        // Set before OnSetActive, so that the page already finds itself active there.
        m_active = i;
        // Defaults by position: of three pages, the first gets Next, the second Back and Next, the
        // last Back and Finish. They are set before OnSetActive, so a page that calls
        // SetWizardButtons there overrides them.
        if (IsWizard())
            m_wizardButtons = (i > 0 ? PSWIZB_BACK : 0) | (i < n - 1 ? PSWIZB_NEXT : PSWIZB_FINISH);
        if (page->OnSetActive()) {
            m_stack->setCurrentWidget(page);
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(i);
            updateButtons();
            return true;
        }
    }
    // Every page tried has refused, so the old state returns. The previous page stays visible and
    // does not get another OnSetActive.
    m_active = previous;
    m_wizardButtons = previousButtons;
    updateButtons();
    return false;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    if (index == m_active)
        return true;
    if (!m_running) {
        m_psh.nStartPage = UINT(index);
        return true;
    }
    // The current page can veto the change before the target page is touched.
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    return activate(index, index < m_active ? -1 : 1);
}

void CPropertySheet::onTabClicked(int index)
{
    // The tab strip follows the sheet: it shows the new tab only when the pages agreed.
    {
        // The bar has already moved to the clicked tab. Moving it back unblocked would signal
        // again and re-enter this method; activate moves it forward once a page accepts.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    }
    SetActivePage(index);
}

int CPropertySheet::pageByTemplate(LRESULT id) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] && LRESULT(m_pages[i]->templateId()) == id)
            return i;
    return -1;
}

void CPropertySheet::WizardNext()
{
    wizardStep(1);
}

void CPropertySheet::WizardBack()
{
    wizardStep(-1);
}

void CPropertySheet::wizardStep(int direction)
{
    CPropertyPage* page = GetActivePage();
    if (!page)
        return;
    const LRESULT r = direction > 0 ? page->OnWizardNext() : page->OnWizardBack();
    if (r == -1)
        return;
    // An unknown template id gives -1, and Next on the last page gives the page count. Both fail
    // the range check, so the wizard stays and OnKillActive is not called.
    const int target = r == 0 ? m_active + direction : pageByTemplate(r);
    if (target < 0 || target >= m_pages.size() || !page->OnKillActive())
        return;
    // The direction follows the target and not the button: if Next on page 2 names page 0, the
    // search runs backwards.
    activate(target, target < m_active ? -1 : 1);
}

void CPropertySheet::WizardFinish()
{
    CPropertyPage* page = GetActivePage();
    if (page && !page->OnWizardFinish())
        return;
    // Finish does not go through applyAll, so pages get no OnApply, and the result is ID_WIZFINISH
    // instead of IDOK.
    EndDialog(ID_WIZFINISH);
}

bool CPropertySheet::applyAll()
{
    // Stops at the first refusal. Pages before it have already applied, but the modified flags all
    // stay set, so Apply remains enabled if it was.
    for (const QPointer<CPropertyPage>& page : m_pages)
        if (page && page->m_created && !page->OnApply())
            return false;
    for (const QPointer<CPropertyPage>& page : m_pages)
        if (page)
            page->m_modified = false;
    updateButtons();
    return true;
}

void CPropertySheet::Apply()
{
    // The active page must agree to be left before any page applies, although it stays on screen.
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    applyAll();
}

void CPropertySheet::OnOK()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    if (applyAll())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // Only the active page is asked; once it agrees, each created page is reset and the sheet
    // closes.
    if (CPropertyPage* page = GetActivePage(); page && !page->OnQueryCancel())
        return;
    for (const QPointer<CPropertyPage>& page : m_pages)
        if (page && page->m_created)
            page->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::Help()
{
    if (CPropertyPage* page = GetActivePage())
        page->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr);
}

void CPropertySheet::PressButton(int nButton)
{
    // Calls the handlers directly, so a hidden or disabled button can be pressed this way too.
    // Unknown values do nothing.
    switch (nButton) {
    case PSBTN_BACK:
        WizardBack();
        break;
    case PSBTN_NEXT:
        WizardNext();
        break;
    case PSBTN_FINISH:
        WizardFinish();
        break;
    case PSBTN_OK:
        OnOK();
        break;
    case PSBTN_APPLYNOW:
        Apply();
        break;
    case PSBTN_CANCEL:
        OnCancel();
        break;
    case PSBTN_HELP:
        Help();
        break;
    default:
        break;
    }
}

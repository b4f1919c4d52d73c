#include "dialogs/framework/PropertySheet.h"

#include "dialogs/framework/ContextHelp.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/MessageBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

TPropertySheet::TPropertySheet(const QString& caption, QWidget* parent, UINT startPage, int withPrint)
    : CPropertySheet(caption, parent, startPage), m_withPrint(withPrint != 0)
{
    mapCommand(IDC_PRINT, [this] { OnButtonPrint(); });
}

BOOL TPropertySheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    if (!m_withPrint)
        return TRUE;
    // On the button row at the sheet's left, under the tabs' left edge, as large as OK.
    if (!m_printButton) {
        m_printButton = addButton(IDC_PRINT, QStringLiteral("Print"));
        buttonRow()->insertWidget(0, m_printButton);
    }
    if (const QWidget* ok = GetDlgItem(IDOK))
        m_printButton->setFixedWidth(ok->sizeHint().width());
    return TRUE;
}

BOOL TPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a click on the OK button counts, not a command that comes from elsewhere.
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK)
        m_okPressed = true;
    return CPropertySheet::OnCommand(wParam, lParam);
}

LRESULT TPropertySheet::OnHelpHitTest(WPARAM, LPARAM)
{
    // The topic of the page on show; a sheet whose page has no template id has the general one.
    if (const CPropertyPage* page = GetActivePage(); page && page->templateId() != 0)
        return LRESULT(DialogHelpContext(page->templateId()));
    return 1;
}

void TPropertySheet::OnButtonPrint()
{
    if (CPropertyPage* page = GetActivePage())
        page->OnCmdMsg(PRINT_COMMAND, CN_COMMAND, nullptr, nullptr);
}

void TPropertySheet::keyPressEvent(QKeyEvent* e)
{
    if (EnterWhatsThisOnKey(e)) {
        e->accept();
        return;
    }
    CPropertySheet::keyPressEvent(e);
}

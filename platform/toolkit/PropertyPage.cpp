/*
 * Supplies the default answers of a property page, which let the sheet move, apply and close
 * freely, and passes changes of the page's state on to its sheet.
 */
#include "toolkit/PropertyPage.h"

#include "toolkit/PropertySheet.h"

#include <QKeyEvent>

CPropertyPage::CPropertyPage(UINT nIDTemplate, const QString& caption) : CDialog(nIDTemplate, nullptr)
{
    setWindowTitle(caption);
}

CPropertyPage::~CPropertyPage()
{
    // The sheet must drop its entry and tab for a page that dies first.
    if (m_sheet)
        m_sheet->pageDestroyed(this);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_modified = bChanged != FALSE;
    if (m_sheet)
        m_sheet->pageModified();
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return OnKillActive();
}

// Empty, so that the base class's handling cannot end the page as a dialog.
void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

void CPropertyPage::keyPressEvent(QKeyEvent* e)
{
    // Enter and Escape belong to the sheet (its default button, its Cancel).
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // An ignored key event goes on to the parent widget.
        e->ignore();
        return;
    default:
        CDialog::keyPressEvent(e);
    }
}

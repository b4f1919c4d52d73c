/*
 * Lays out a picture beside a word-wrapped text for the wizards' completion pages. The constructor
 * only keeps the bitmap name; OnInitDialog puts the picture into its label.
 */
#include "dialogs/design/DesignEndPage.h"

#include "dialogs/design/DesignDefinitionPage.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"

#include <QHBoxLayout>
#include <QLabel>

TDesignEndPage::TDesignEndPage(UINT nIDTemplate, const char* keywords, const QString& text, const QString& bitmap)
    : CBVPropertyPage(nIDTemplate, QStringLiteral("Complete the Creation Process"),
                      TDesignDefinitionPage::smHelpContext, keywords),
      m_bitmap(bitmap)
{
    auto* top = new QHBoxLayout(this);
    m_picture = DialogPictureLabel(this);
    SetDlgCtrlID(m_picture, IDC_PICTURE);
    top->addWidget(m_picture, 0, Qt::AlignTop);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetDlgCtrlID(label, IDC_TEXT);
    top->addWidget(label, 1);
}

BOOL TDesignEndPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    ShowDialogPicture(m_picture, m_bitmap);
    return TRUE;
}

BOOL TDesignEndPage::OnSetActive()
{
    // The buttons belong to the sheet, which the pages share, and the definition pages set others,
    // so they are set anew whenever this page becomes active.
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CBVPropertyPage::OnSetActive();
}

BOOL TDesignEndPage::OnWizardFinish()
{
    return TRUE;
}

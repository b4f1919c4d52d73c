/*
 * Lists the members read from an SDNF file and imports them when the user presses Next. The sheet
 * owns the data: contents() supplies the rows and the input of the import, and imported() receives
 * its result for the pages after this one. The list is only a text copy, rebuilt at each
 * activation, so editing or sorting it would not affect what is imported.
 */
#include "tools/ExImportPage1.h"

#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/WaitCursor.h"
#include "tools/ExIntroPage1.h"
#include "tools/ExProgressPage1.h"
#include "tools/FileExchangeSheet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QVBoxLayout>

const int CExImportPage1::smHelpContext[] = {IDC_TABS, 30316, IDC_LIST, 30318, 0, 0};

// Sets the width to the larger of the heading plus 16 and the widest cell plus 12: a heading of 50
// and a widest cell of 60 give 72. With headingOnly the cells are not measured and may be cut off.
void FitListColumn(CBVListCtrl* list, int column, bool headingOnly)
{
    const QFontMetrics body(list->font());
    const QFontMetrics heading(list->header()->font());
    int width = heading.horizontalAdvance(list->GetColumnText(column)) + 16;
    if (!headingOnly)
        for (int row = 0; row < list->GetItemCount(); ++row)
            width = std::max(width, body.horizontalAdvance(list->GetItemText(row, column)) + 12);
    list->SetColumnWidth(column, width);
}

CExImportPage1::CExImportPage1() : CToolPage(IDD, QStringLiteral("SDNF Import Summary"), smHelpContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Objects to be imported.  Press next to proceed."), this));
    // The tab goes in before the layout first asks the bar for its height: a hidden bar does not
    // tell its layout when a tab arrives, and would be left with none.
    m_tabs = new QTabBar(this);
    m_tabs->addTab(QStringLiteral("Members"));
    layout->addWidget(SetDlgCtrlID(m_tabs, IDC_TABS));
    m_list = new CBVListCtrl(this);
    m_list->ModifyStyle(0, LVS_REPORT);
    m_list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    layout->addWidget(SetDlgCtrlID(m_list, IDC_LIST), 1);
    layout->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("Importing.  Please wait....."), this), IDC_IMPORTING_TEXT));
    layout->addWidget(SetDlgCtrlID(new QProgressBar(this), IDC_IMPORTING_PROGRESS));
}

CFileExchangeSheet& CExImportPage1::sheet() const
{
    return *static_cast<CFileExchangeSheet*>(GetSheet());
}

BOOL CExImportPage1::OnInitDialog()
{
    CToolPage::OnInitDialog();
    // The test keeps a second call from adding the columns again. The widths are provisional, as
    // OnSetActive fits each column.
    if (m_list->GetColumnCount() == 0) {
        m_list->InsertColumn(0, QStringLiteral("Piece Mark"), LVCFMT_CENTER, 100);
        m_list->InsertColumn(1, QStringLiteral("Section"), LVCFMT_CENTER, 50);
        m_list->InsertColumn(2, QStringLiteral("Type"), LVCFMT_CENTER, 50);
    }
    return TRUE;
}

void CExImportPage1::showImporting(bool on)
{
    ShowDlgItem(IDC_IMPORTING_TEXT, on);
    ShowDlgItem(IDC_IMPORTING_PROGRESS, on);
    EnableDlgItem(IDC_IMPORTING_TEXT, on);
    EnableDlgItem(IDC_IMPORTING_PROGRESS, on);
}

BOOL CExImportPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    showImporting(false);
    m_list->DeleteAllItems();
    for (const CSDNFMember& m : sheet().contents().members) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), m.pieceMark);
        m_list->SetItemText(row, 1, m.section);
        m_list->SetItemText(row, 2, m.type);
    }
    // The columns are fitted after the rows are in, because the cells are measured; Type is fitted
    // to its heading alone.
    FitListColumn(m_list, 0, false);
    FitListColumn(m_list, 1, false);
    FitListColumn(m_list, 2, true);
    return CToolPage::OnSetActive();
}

LRESULT CExImportPage1::OnWizardNext()
{
    showImporting(true);
    auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(IDC_IMPORTING_PROGRESS));
    bar->setRange(0, int(sheet().contents().members.size()));
    bar->setValue(0);
    // Shows the text and the bar at zero before the import occupies this thread.
    repaint();
    {
        // The block limits the wait cursor to the import, so the normal cursor is back before the
        // next page opens.
        const CWaitCursor wait;
        sheet().imported() = ImportSDNFMembers(sheet().contents(), [bar] { bar->setValue(bar->value() + 1); });
    }
    return CExProgressPage1::IDD;
}

LRESULT CExImportPage1::OnWizardBack()
{
    // Lets go of the records read from the file before returning to the intro page.
    sheet().releaseRecords();
    return CExIntroPage1::IDD;
}

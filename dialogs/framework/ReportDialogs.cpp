/*
 * Runs the report property pages over the caller's own report or table and undoes their edits on
 * Cancel. Each entry function opens a resource scope, builds its pages as locals and, for a whole
 * report, hands them to runOnCopy, which saves a copy, runs the sheet and assigns the copy back if
 * the result is IDCANCEL. TableEditDialog follows the same pattern but saves just its table. The
 * pages share nothing but the object they edit, so what one page stores is what the next one
 * reads.
 */
#include "dialogs/framework/ReportDialogs.h"

#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/framework/ReportIncludesPage.h"
#include "dialogs/framework/ReportLoadCasePage.h"
#include "dialogs/framework/ReportOptionsPage.h"
#include "dialogs/framework/ReportResultCasePage.h"
#include "dialogs/framework/ReportTableOptionsPage.h"
#include "dialogs/framework/ReportTablePage.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr DWORD kEditorFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;

// Runs pages on the caller's report in a sheet; on Cancel the report is put back as it was.
int runOnCopy(QWidget* parent, CReport& report, const QString& caption, DWORD flags,
              std::initializer_list<CPropertyPage*> pages)
{
    // The pages write straight into the report, so the copy has to exist before the sheet runs.
    const CReport before(report);
    // The pages are locals of the calling function and so outlive this sheet.
    TPropertySheet sheet(caption, parent, 0, 0);
    for (CPropertyPage* page : pages)
        sheet.AddPage(page);
    sheet.m_psh.dwFlags = flags;
    const int result = int(sheet.DoModal());
    // Results other than IDCANCEL, such as ID_WIZFINISH, keep the edits.
    if (result == IDCANCEL)
        report = before;
    return result;
}

// Tables whose results have no options of their own.
bool hasResultOptions(const CReportTable& table)
{
    // A table with code 35 is refused even when it has results; for code 36, which is not listed,
    // hasResults() alone decides.
    static const int kWithout[] = {35, 37, 38, 39, 69, 70};
    return table.hasResults()
        && std::find(std::begin(kWithout), std::end(kWithout), table.code()) == std::end(kWithout);
}

} // namespace

int ReportWizardDialog(QWidget* parent, CReport& report)
{
    // Declared before the pages, so it is destroyed after them and covers their construction,
    // their run and their destruction.
    const CResourceHandleScope resources(BVDialogModule());
    TReportIncludesPage items(report, true);
    // The flag has the opposite sense here: true means wizard for the items page, false means
    // wizard for this one.
    TReportLoadCasePage loadCases(report, false);
    TReportResultCasePage resultCases(report, false);
    // The order of the pages is the order of the steps. The load case page offers Finish instead
    // of Next when the report has no results, so the last step is for reports with results.
    return runOnCopy(parent, report, QStringLiteral("New Custom Report"), PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP,
                     {&items, &loadCases, &resultCases});
}

int ReportEditDialog(QWidget* parent, CReport& report, bool withTables)
{
    const CResourceHandleScope resources(BVDialogModule());
    TReportIncludesPage items(report, false);
    TReportOptionsPage objects(report);
    TReportLoadCasePage loadCases(report, true);
    TReportResultCasePage resultCases(report, true);
    if (!withTables)
        return runOnCopy(parent, report, QStringLiteral("Edit Report"), kEditorFlags,
                         {&items, &objects, &loadCases, &resultCases});
    // No table is passed, so these two pages work on the report as a whole; TableEditDialog passes
    // the one table it edits.
    TReportTableOptionsPage options(report, false);
    TReportTablePage columns(report);
    return runOnCopy(parent, report, QStringLiteral("Edit Report"), kEditorFlags,
                     {&items, &objects, &loadCases, &resultCases, &options, &columns});
}

int ReportIncludesDialog(QWidget* parent, CReport& report)
{
    const CResourceHandleScope resources(BVDialogModule());
    TReportIncludesPage items(report, false);
    return runOnCopy(parent, report, QStringLiteral("Organize Report Items"), kEditorFlags, {&items});
}

int ReportPickLoadCases(QWidget* parent, CReport& report)
{
    const CResourceHandleScope resources(BVDialogModule());
    TReportLoadCasePage loadCases(report, true);
    return runOnCopy(parent, report, QStringLiteral("Report Pick Load Cases"), PSH_PROPSHEETPAGE, {&loadCases});
}

int ReportPickResultCases(QWidget* parent, CReport& report)
{
    const CResourceHandleScope resources(BVDialogModule());
    TReportResultCasePage resultCases(report, true);
    return runOnCopy(parent, report, QStringLiteral("Report Pick Result Cases"), PSH_PROPSHEETPAGE, {&resultCases});
}

int TableEditDialog(QWidget* parent, CReport& report, CReportTable& table, bool findTool)
{
    const CResourceHandleScope resources(BVDialogModule());
    // The cut to 79 characters applies to the table caption alone. "Edit " and " Table" take 11 of
    // them, so a name of up to 68 characters leaves the caption whole.
    const QString caption = findTool ? QStringLiteral("Edit Find Tool Columns")
                                     : QStringLiteral("Edit %1 Table").arg(table.name()).left(79);
    // The pages change the table in place; Cancel puts it back by assignment, so the caller's
    // reference to it stays valid.
    const CReportTable before(table);
    TPropertySheet sheet(caption, parent, 0, 0);
    TReportTablePage columns(report, &table);
    TReportTableOptionsPage options(report, findTool, &table);
    sheet.AddPage(&columns);
    // Decided once, before the sheet runs, from the table as the caller passed it in.
    if (hasResultOptions(table))
        sheet.AddPage(&options);
    sheet.m_psh.dwFlags = kEditorFlags;
    const int result = int(sheet.DoModal());
    if (result == IDCANCEL)
        table = before;
    return result;
}

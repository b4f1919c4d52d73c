/*
 * Shows the report defaults as a tree and edits them in m_report, a copy of the settings taken
 * when the page is constructed. The number items are tied to fields of that copy, so endLabelEdit
 * writes an accepted number straight into it and marks the page modified. The settings themselves
 * change in OnApply, which puts the whole copy back.
 */
#include "dialogs/framework/IniReportsPage.h"

#include "QMTData/Ini.h"
#include "dialogs/framework/CheckTree.h"

#include <QLabel>
#include <QVBoxLayout>

const int TIniReportsPage::smHelpContext[] = {IDC_TREE, 20239, 0, 0};

namespace {
constexpr double kMaxMargin = 99.0;
constexpr int kMaxSections = 99;
constexpr int kMaxWarnPages = 1000000;
} // namespace

TIniReportsPage::TIniReportsPage()
    : TIniPage(IDD, QStringLiteral("Behavior::Reports"), smHelpContext, "preferences;reports"), m_report(ini.report())
{
    m_tree = addCheckTree(QStringLiteral("Check the items to display:"), IDC_TREE,
                          [this](HTREEITEM item, const QString& text) { return endLabelEdit(item, text); });
}

BOOL TIniReportsPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    buildTree();
    // Filling the tree is no edit by the user, so the page starts unmodified whatever the filling
    // signalled.
    m_pageModified = false;
    return TRUE;
}

void TIniReportsPage::buildTree()
{
    // Emptied first, so that a second build does not append a second set of items.
    m_tree->DeleteAllItems();
    TTreeItem root(m_tree, TVI_ROOT);
    root.AddChild(TTreeItem(QStringLiteral("Warn if report pages > N:"))).AddChild(TIntTreeItem(m_report.warnPages));
    root.AddChild(TTreeItem(QStringLiteral("Member Output Sections"))).AddChild(TIntTreeItem(m_report.memberSections));
    TTreeItem margins = root.AddChild(TTreeItem(QStringLiteral("Margins")));
    margins.AddChild(TTreeItem(QStringLiteral("Left, inches"))).AddChild(TDoubleTreeItem(m_report.leftMargin));
    margins.AddChild(TTreeItem(QStringLiteral("Right, inches"))).AddChild(TDoubleTreeItem(m_report.rightMargin));
    margins.AddChild(TTreeItem(QStringLiteral("Top, inches"))).AddChild(TDoubleTreeItem(m_report.topMargin));
    margins.AddChild(TTreeItem(QStringLiteral("Bottom, inches"))).AddChild(TDoubleTreeItem(m_report.bottomMargin));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Show Results By Load Case"), m_report.resultsByLoadCase));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Use Table Lines"), m_report.tableLines));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Show Empty Report Items"), m_report.showEmptyItems));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Show Header/Footer"), m_report.headerFooter));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Break Page at Each Table"), m_report.breakPageEachTable));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Extreme Result Tables Only"), m_report.extremeTablesOnly));
    root.AddChild(TCheckedTreeItem(QStringLiteral("Page Number"), m_report.pageNumber));
    m_tree->expandAll();
    showTreeStart(*m_tree);
}

bool TIniReportsPage::endLabelEdit(HTREEITEM item, const QString& text)
{
    bool stored = false;
    // The state image tells the kind of value behind the item, and with it the type to ask
    // TreeBound for. An item of another kind is turned away without a message.
    switch (TreeStateImage(*m_tree, item)) {
    case tsReal: {
        auto* margin = TreeBound<double>(*m_tree, item);
        if (!margin)
            return false;
        // The lower bound is open: 0 is refused, 0.5 and 99 are stored. parseReal writes through
        // the bound pointer and leaves it alone on a refusal, so the old margin stays.
        stored = parseReal(text, 0.0, kMaxMargin, *margin, true);
        if (!stored)
            refuseReal(QStringLiteral("A margin"), 0.0, kMaxMargin, true);
        break;
    }
    case tsWhole: {
        int* value = TreeBound<int>(*m_tree, item);
        if (!value)
            return false;
        // Both whole numbers share this branch and are told apart by the address of their field:
        // 150 is refused as a section count (1 to 99) but stored as a page warning (1 to 1000000).
        const bool sections = value == &m_report.memberSections;
        const int lo = 1, hi = sections ? kMaxSections : kMaxWarnPages;
        stored = parseInt(text, lo, hi, *value);
        if (!stored)
            refuseInt(sections ? QStringLiteral("The number of member output sections")
                               : QStringLiteral("The report page warning"),
                      lo, hi);
        break;
    }
    default:
        return false;
    }
    if (stored)
        markModified();
    return stored;
}

BOOL TIniReportsPage::OnApply()
{
    ini.report() = m_report;
    m_pageModified = false;
    return TRUE;
}

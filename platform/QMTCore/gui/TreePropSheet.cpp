/*
 * Replaces a property sheet's row of tabs with a tree whose branches come from "::" in the page
 * captions. Each tree item stores a number: the page index for a page, -1 for a branch. User
 * actions in the tree go through choose(), which asks the sheet to switch pages, and follow() then
 * sets the tree and heading from the page that is really active. Signals of the tree are blocked
 * whenever the code itself changes it, so that such changes do not count as choices.
 */
#include "QMTCore/gui/TreePropSheet.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace TreePropSheet {

CTreePropSheet::CTreePropSheet(const QString& caption, QWidget* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage)
{
    // The page area moves to the right of the tree, under a heading that names the page.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // Relies on the base class having built a vertical layout with the page stack as a direct
    // child. The assertion checks this in debug builds only.
    auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(outer && stack);
    // The position is read before the stack is taken out, so the new row lands in the same place
    // among the base class's other widgets.
    const int at = outer->indexOf(stack);
    outer->removeWidget(stack);
    auto* row = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setMinimumWidth(170);
    m_tree->setMaximumWidth(240);
    row->addWidget(m_tree);
    auto* right = new QVBoxLayout;
    m_heading = new QLabel(this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    right->addWidget(m_heading);
    right->addWidget(stack, 1);
    row->addLayout(right, 1);
    outer->insertLayout(at, row, 1);

    // A click on the item that is already current does not change the current item, so clicks and
    // activation are connected as well.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });
    // The keyboard moves the current item: show its page.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && pageItem(GetActiveIndex()) != item)
            choose(item);
    });
}

// Trims each part and drops empty ones: "Tools:: Fonts ::" gives "Tools" and "Fonts". A caption of
// blanks and separators gives an empty list, which callers must handle.
QStringList CTreePropSheet::captionPath(const QString& caption)
{
    QStringList parts;
    for (const QString& part : caption.split(QStringLiteral("::")))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

BOOL CTreePropSheet::OnInitDialog()
{
    buildTree();
    CPropertySheet::OnInitDialog();
    GetTabControl()->setVisible(false);
    // Comes last because it needs the finished tree and the active page.
    follow();
    return TRUE;
}

void CTreePropSheet::buildTree()
{
    // Clearing and filling the tree can move its current item, which would otherwise switch pages
    // halfway through the build.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    for (int i = 0; i < GetPageCount(); ++i) {
        const CPropertyPage* page = GetPage(i);
        QStringList path = captionPath(page ? page->windowTitle() : QString());
        // A page without a usable caption is still reachable: index 2 is listed as "Page 3".
        if (path.isEmpty())
            path << QStringLiteral("Page %1").arg(i + 1);
        QTreeWidgetItem* parent = nullptr;
        for (int level = 0; level + 1 < path.size(); ++level) {
            QTreeWidgetItem* found = nullptr;
            const int n = parent ? parent->childCount() : m_tree->topLevelItemCount();
            for (int c = 0; c < n && !found; ++c) {
                QTreeWidgetItem* child = parent ? parent->child(c) : m_tree->topLevelItem(c);
                // Only branches are reused as parents. With pages "General" and "General::Fonts",
                // the first is a page item and the second gets a separate branch "General" beside
                // it.
                if (child->data(0, Qt::UserRole).toInt() < 0 && child->text(0) == path[level])
                    found = child;
            }
            if (!found) {
                found = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
                found->setText(0, path[level]);
                found->setData(0, Qt::UserRole, -1);
            }
            parent = found;
        }
        auto* leaf = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        leaf->setText(0, path.back());
        leaf->setData(0, Qt::UserRole, i);
    }
    m_tree->expandAll();
}

QTreeWidgetItem* CTreePropSheet::pageItem(int index) const
{
    // Without this test an index of -1 would match the first branch, since branches store -1.
    if (index < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == index)
            return *it;
    return nullptr;
}

// Returns whether the page was activated. follow() runs either way, so when the switch fails the
// tree goes back to the page still shown, and after a click on a branch the marker moves to the
// page it stands for.
bool CTreePropSheet::choose(QTreeWidgetItem* item)
{
    // A branch stands for its first page.
    while (item && item->data(0, Qt::UserRole).toInt() < 0 && item->childCount() > 0)
        item = item->child(0);
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    const bool shown = index >= 0 && SetActivePage(index);
    follow();
    return shown;
}

void CTreePropSheet::follow()
{
    // Blocked because setCurrentItem() would otherwise signal a new current item and lead back
    // into choose(). With no active page the item is null and the heading empty.
    const QSignalBlocker quiet(m_tree);
    QTreeWidgetItem* item = pageItem(GetActiveIndex());
    m_tree->setCurrentItem(item);
    const CPropertyPage* page = GetActivePage();
    const QStringList path = captionPath(page ? page->windowTitle() : QString());
    m_heading->setText(path.isEmpty() ? QString() : path.back());
}

} // namespace TreePropSheet

#pragma once
// A property sheet that shows its pages as a tree beside the page area in place of tabs. The
// tree is built from the page captions, whose parts are separated by "::": "Behavior::Analysis"
// is the page Analysis under the branch Behavior. A branch is no page of its own: choosing it
// shows its first page. Every branch starts open. The sheet runs as CPropertySheet does (OK,
// Cancel, Apply; pages are created when first shown), and a heading above the page area names
// the page shown.
#include "toolkit/PropertySheet.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace TreePropSheet {

class CTreePropSheet : public CPropertySheet
{
    Q_OBJECT

public:
    CTreePropSheet(const QString& caption, QWidget* parent = nullptr, UINT startPage = 0);

    BOOL OnInitDialog() override;

    // The tree of pages: each page's leaf carries the page's index (Qt::UserRole); a branch -1.
    QTreeWidget* pageTree() const { return m_tree; }
    // The leaf of page index; null when there is none.
    QTreeWidgetItem* pageItem(int index) const;
    // Shows the page of a leaf, or a branch's first page; false when the pages refused.
    bool choose(QTreeWidgetItem* item);

    // The parts of a caption ("A::B" gives A and B; empty parts are left out).
    static QStringList captionPath(const QString& caption);

private:
    void buildTree();
    // The tree and the heading follow the active page.
    void follow();

    QTreeWidget* m_tree = nullptr;
    QLabel* m_heading = nullptr;
};

} // namespace TreePropSheet

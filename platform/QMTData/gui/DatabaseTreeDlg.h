#pragma once
// The common part of the database pickers (CShapeTreeDlg, CMaterialTreeDlg): a "Find:" box, the
// database's categories as a tree with their entries, the figures of the chosen entry and, for
// shapes, its drawing. Typing a name into the find box (any case, blanks ignored) chooses that
// entry in the tree; OK takes the entry chosen, or none when a category is chosen.
//
// An entry of the tree is known by its full path ("Steel\AISC\W Shapes\W14X90"), a category by
// its own ("Steel\AISC\W Shapes").
#include "QMTData/DBCategory.h"
#include "toolkit/Dialog.h"

#include <QString>
#include <QTreeWidget>
#include <functional>

class CDatabaseFile;
class CSimpleDrawingWnd;
class QLabel;

class CDatabaseTreeDlg : public CDialog
{
    Q_OBJECT
public:
    enum : int { IDC_FIND = 1001, IDC_TREE = 1002, IDC_FIGURES = 1003, IDC_DRAWING = 1004, IDC_FIND_LABEL = 1005 };

    QTreeWidget* tree() const { return m_tree; }
    // The full path of the chosen entry; empty when a category (or nothing) is chosen.
    QString selectedPath() const;
    // Chooses the entry of that full path; false when the tree has none.
    bool selectPath(const QString& path);
    // The full path of the chosen category, or of the chosen entry's category; empty when nothing
    // is chosen.
    QString selectedCategory() const;
    // Chooses the category of that full path, or else the first category of that name (a path's
    // last part); false when the tree has none.
    bool selectCategory(const QString& path);

protected:
    // Where a category item keeps its full path.
    static constexpr int CategoryRole = Qt::UserRole + 1;

    CDatabaseTreeDlg(UINT id, const QString& title, bool withDrawing, QWidget* parent);

    // Adds category (and below it the entries accept takes) under parent (null: the top); a
    // category left without entries is not shown.
    template <class T>
    void addCategory(const TDBCategory<T>& category, QTreeWidgetItem* parent,
                     const std::function<bool(const T&)>& accept, const std::function<QString(const T&)>& path)
    {
        auto* item = new QTreeWidgetItem(QStringList(category.name()));
        item->setData(0, CategoryRole, category.path());
        for (int i = 0; i < category.categories(); ++i)
            addCategory(*category.category(i), item, accept, path);
        for (const T* entry : category.entries())
            if (accept(*entry)) {
                auto* leaf = new QTreeWidgetItem(item, QStringList(entry->name()));
                leaf->setData(0, Qt::UserRole, path(*entry));
            }
        if (item->childCount() == 0) {
            delete item;
            return;
        }
        if (parent)
            parent->addChild(item);
        else
            m_tree->addTopLevelItem(item);
    }

    // The full path of the entry named name (as typed), or empty.
    virtual QString pathOfName(const QString& name) const = 0;
    // The chosen entry changed (path empty: none); show its figures (and drawing).
    virtual void entryChanged(const QString& path) = 0;

    // Runs the dialog when the database holds entries; otherwise says that it could not be read
    // ("The shape database could not be read." and why) and answers IDCANCEL.
    INT_PTR runOn(const CDatabaseFile& database, bool empty, const char* what);
    void setFigures(const QString& text);
    CSimpleDrawingWnd* drawing() const { return m_drawing; }

private:
    void findTyped();

    QTreeWidget* m_tree;
    QLabel* m_figures;
    CSimpleDrawingWnd* m_drawing = nullptr;
};

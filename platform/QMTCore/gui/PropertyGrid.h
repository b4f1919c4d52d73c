#pragma once
// The grid of a property group (PropertyGroup.h): the group's title over two columns, each row's
// name and value, and the current row's description below. Headings span both columns and fold
// the rows under them. The user types numbers into the value cells and clicks check boxes; an
// entry that the row refuses, or that the group's applyChange refuses, is shown in a message box
// and the row keeps its value. After every accepted change all rows are shown again, since the
// group may have changed others.
//
//     CPropertyGrid grid(group);
//     grid.AttachGrid(page, IDC_GRID_PLACE);
#include "QMTCore/gui/UGCtrl.h"

#include <QVector>

#include <functional>

class CPropertyGroup;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CPropertyGrid : public CUGCtrl
{
    Q_OBJECT

public:
    explicit CPropertyGrid(CPropertyGroup& group, QWidget* parent = nullptr);

    CPropertyGroup& group() const { return m_group; }
    void RedrawAll() override;

    // The tree of rows and the item of the group's row at index (null outside).
    QTreeWidget* tree() const { return m_tree; }
    QTreeWidgetItem* item(int index) const;
    // As a user: types text into the value cell of row index, or clicks its check box (or its
    // Yes/No cell). True when the row took the change.
    bool enterText(int index, const QString& text);
    bool click(int index);
    // The description shown below the grid.
    QString descriptionText() const;

signals:
    // A change of row index was accepted.
    void changed(int index);

private:
    void build();
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onItemClicked(QTreeWidgetItem* item, int column);
    void onCurrentChanged(QTreeWidgetItem* item);
    // Applies the row's new value through the group; on a refusal restore puts back the old one.
    bool commit(int index, const std::function<void()>& restore);
    void refuse(const QString& reason);

    CPropertyGroup& m_group;
    QLabel* m_title = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_description = nullptr;
    QVector<QTreeWidgetItem*> m_items;
    bool m_filling = false;
    bool m_accepted = false; // the last change was taken
};

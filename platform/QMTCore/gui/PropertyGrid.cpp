/*
 * Shows a property group as a two-column tree and carries the user's edits back into its rows.
 * Values flow from rows to items in RedrawAll, under the m_filling flag, so that the itemChanged
 * signals this raises are not taken for edits. An edit flows the other way: a handler writes the
 * new value into the row, then commit asks the group, and a refusal puts the old value back.
 * enterText and click go through the same handlers and learn the outcome from m_accepted.
 */
#include "QMTCore/gui/PropertyGrid.h"

#include "QMTCore/gui/CheckBoxProperty.h"
#include "QMTCore/gui/DoubleProperty.h"
#include "QMTCore/gui/PropertyGroup.h"
#include "toolkit/core/MessageBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 of each item holds its row's index in the group under this role, so a handler finds the
// row even when the item is nested under a heading.
constexpr int kRowRole = Qt::UserRole + 1;

// Only value cells get an editor.
class ValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Item flags hold for the whole row, so without the column test an editable row would also
    // open an editor on its name.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return index.column() == 1 ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

// A negative style matches any check box. Otherwise only "is 1" or "is not 1" counts: style 0 also
// matches a box whose style is 2. A null row gives false.
bool isCheckBox(const CBaseProperty* row, int style)
{
    const auto* box = dynamic_cast<const CCheckBoxProperty*>(row);
    return box && (style < 0 || (box->style() == 1) == (style == 1));
}

} // namespace

CPropertyGrid::CPropertyGrid(CPropertyGroup& group, QWidget* parent) : CUGCtrl(parent), m_group(group)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_title = new QLabel(group.title(), this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A tree view stretches its last column by default; with that off, the value column starts at
    // 110 pixels and the name takes the rest.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->resizeSection(1, 110);
    m_tree->setItemDelegate(new ValueDelegate(m_tree));
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_tree->setAlternatingRowColors(true);
    m_tree->setUniformRowHeights(true);
    // Room for a dozen rows and a readable name and value.
    m_tree->setMinimumSize(420, 13 * m_tree->fontMetrics().height());
    layout->addWidget(m_tree, 1);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_description->setMinimumHeight(3 * fontMetrics().height());
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_description);
    build();
    connect(m_tree, &QTreeWidget::itemChanged, this, &CPropertyGrid::onItemChanged);
    connect(m_tree, &QTreeWidget::itemClicked, this, &CPropertyGrid::onItemClicked);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onCurrentChanged(current); });
}

// Runs once, from the constructor, so the group's rows must be added before the grid is made; a
// later row would get no item.
void CPropertyGrid::build()
{
    m_filling = true;
    m_tree->clear();
    m_items.clear();
    QTreeWidgetItem* heading = nullptr;
    int under = 0; // rows the current heading still stands over
    for (int i = 0; i < m_group.count(); ++i) {
        const CBaseProperty* row = m_group.property(i);
        QTreeWidgetItem* item = nullptr;
        // A foldable heading with number() 2 takes the next two plain rows as children. The third
        // goes to the top level, and so does a further heading, which also ends the current one
        // early.
        if (!row->isHeading() && heading && under > 0) {
            item = new QTreeWidgetItem(heading);
            --under;
        } else {
            item = new QTreeWidgetItem(m_tree);
            heading = nullptr;
        }
        item->setData(0, kRowRole, i);
        item->setText(0, row->name());
        item->setToolTip(0, row->description());
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (row->isHeading()) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            // Spanning takes effect only for an item that is already in a tree, which the
            // constructors above ensure.
            item->setFirstColumnSpanned(true);
            if (row->can_group_edit() && row->number() > 0) {
                heading = item;
                under = row->number();
            }
        } else if (isCheckBox(row, 1)) {
            flags |= Qt::ItemIsUserCheckable;
        } else if (row->can_edit_text()) {
            flags |= Qt::ItemIsEditable;
        }
        item->setFlags(flags);
        // One item per row in group order, nested or not, so an index into m_items is also the
        // row's index.
        m_items.push_back(item);
    }
    // Folding is set in a second pass, when the headings have their children.
    for (int i = 0; i < m_group.count(); ++i)
        if (const CBaseProperty* row = m_group.property(i); row->isHeading() && row->can_group_edit())
            m_items[i]->setExpanded(row->flag());
    m_filling = false;
    RedrawAll();
}

void CPropertyGrid::RedrawAll()
{
    // The earlier flag is put back at the end instead of being cleared, so a call made during
    // another fill does not end its guard.
    const bool filling = m_filling;
    m_filling = true;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const CBaseProperty* row = m_group.property(i);
        QTreeWidgetItem* item = m_items[i];
        if (isCheckBox(row, 1)) {
            item->setCheckState(1, static_cast<const CCheckBoxProperty*>(row)->state() ? Qt::Checked : Qt::Unchecked);
        } else if (!row->isHeading()) {
            item->setText(1, row->text());
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    m_filling = filling;
    m_tree->viewport()->update();
}

QTreeWidgetItem* CPropertyGrid::item(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[index] : nullptr;
}

// Refuses a row without an editable cell. Text equal to what the cell shows counts as taken,
// without running the handler.
bool CPropertyGrid::enterText(int index, const QString& text)
{
    QTreeWidgetItem* it = item(index);
    if (!it || !(it->flags() & Qt::ItemIsEditable))
        return false;
    if (it->text(1) == text)
        return true;
    m_accepted = false;
    it->setText(1, text); // as the editor leaves it: onItemChanged takes it
    // The signal is delivered directly, so onItemChanged and commit have finished by now and
    // m_accepted holds their result.
    return m_accepted;
}

bool CPropertyGrid::click(int index)
{
    QTreeWidgetItem* it = item(index);
    const CBaseProperty* row = m_group.property(index);
    if (!it || !isCheckBox(row, -1))
        return false;
    const bool before = static_cast<const CCheckBoxProperty*>(row)->state();
    m_accepted = false;
    // A style 1 box is switched by its check state, which reaches onItemChanged; other boxes have
    // no check mark, so the click handler is called itself.
    if (isCheckBox(row, 1))
        it->setCheckState(1, before ? Qt::Unchecked : Qt::Checked);
    else
        onItemClicked(it, 1);
    return m_accepted;
}

QString CPropertyGrid::descriptionText() const
{
    return m_description->text();
}

void CPropertyGrid::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 1)
        return;
    const int index = item->data(0, kRowRole).toInt();
    CBaseProperty* row = m_group.property(index);
    if (!row || row->isHeading())
        return;
    if (isCheckBox(row, 1)) {
        auto* box = static_cast<CCheckBoxProperty*>(row);
        const bool on = item->checkState(1) == Qt::Checked;
        if (on == box->state())
            return;
        // The row takes the new state before commit, because applyChange reads it from the row. If
        // the group refuses a switch to on, the lambda sets it off again.
        box->state(on);
        commit(index, [box, on] { box->state(!on); });
        return;
    }
    const QString text = item->text(1);
    if (text == row->text())
        return;
    auto* number = dynamic_cast<CDoubleProperty*>(row);
    // A number is remembered as a value too, since restoring it from its text would lose any
    // digits the text does not show.
    const double oldValue = number ? number->value() : 0;
    const QString oldText = row->text();
    QString reason;
    if (!row->setText(text, &reason)) {
        // Puts the row's own text back into the cell before the message box opens.
        RedrawAll();
        refuse(reason);
        return;
    }
    commit(index, [row, number, oldValue, oldText] {
        if (number)
            number->value(oldValue);
        else
            row->setText(oldText, nullptr);
    });
}

void CPropertyGrid::onItemClicked(QTreeWidgetItem* item, int column)
{
    // A Yes/No cell changes with a click.
    const int index = item->data(0, kRowRole).toInt();
    auto* box = dynamic_cast<CCheckBoxProperty*>(m_group.property(index));
    // Style 1 boxes are left to onItemChanged; handling their click here as well would switch them
    // twice.
    if (m_filling || column != 1 || !box || box->style() == 1)
        return;
    const bool on = !box->state();
    box->state(on);
    commit(index, [box, on] { box->state(!on); });
}

void CPropertyGrid::onCurrentChanged(QTreeWidgetItem* item)
{
    const CBaseProperty* row = item ? m_group.property(item->data(0, kRowRole).toInt()) : nullptr;
    if (!row) {
        m_description->clear();
        return;
    }
    // Escaping keeps characters such as < in a name from being read as markup, and passing both
    // texts to one arg call keeps a "%2" in the name from being replaced.
    m_description->setText(
        QStringLiteral("<b>%1</b><br>%2").arg(row->name().toHtmlEscaped(), row->description().toHtmlEscaped()));
}

// Expects the new value to be in the row already. On a refusal restore puts back this row only,
// not other rows that applyChange may have altered.
bool CPropertyGrid::commit(int index, const std::function<void()>& restore)
{
    const QString reason = m_group.applyChange(index);
    // Tests for null, not empty: an empty but non-null reason is still a refusal.
    if (!reason.isNull()) {
        restore();
        RedrawAll();
        refuse(reason);
        return false;
    }
    // Rows the group altered are redrawn before changed is emitted, so listeners find the grid up
    // to date.
    RedrawAll();
    m_accepted = true;
    emit changed(index);
    return true;
}

void CPropertyGrid::refuse(const QString& reason)
{
    AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
}

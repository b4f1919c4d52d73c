/*
 * Builds the window shared by the database pickers and keeps its find box, tree and figures in
 * step. A typed name is turned into a full path by the derived class's pathOfName, and selectPath
 * makes that entry the current one. The tree's change signal then calls entryChanged, where the
 * derived class shows the figures. Entries and categories keep their paths under different item
 * roles, which is how the code tells them apart.
 */
#include "QMTData/gui/DatabaseTreeDlg.h"

#include "QMTCore/gui/SimpleDrawingWnd.h"
#include "QMTData/DatabaseFile.h"
#include "toolkit/core/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDatabaseTreeDlg::CDatabaseTreeDlg(UINT id, const QString& title, bool withDrawing, QWidget* parent)
    : CDialog(id, parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findRow->addWidget(SetDlgCtrlID(findLabel, IDC_FIND_LABEL));
    auto* find = new QLineEdit(this);
    findLabel->setBuddy(find);
    findRow->addWidget(SetDlgCtrlID(find, IDC_FIND), 1);
    layout->addLayout(findRow);
    // textEdited reports only the user's typing, not text set by code; editingFinished searches
    // once more on Enter or when the box loses the focus.
    connect(find, &QLineEdit::textEdited, this, [this] { findTyped(); });
    connect(find, &QLineEdit::editingFinished, this, [this] { findTyped(); });

    auto* body = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(260, 320);
    body->addWidget(SetDlgCtrlID(m_tree, IDC_TREE), 1);
    auto* side = new QVBoxLayout;
    // Without a drawing m_drawing stays null, and so does what drawing() returns.
    if (withDrawing) {
        m_drawing = new CSimpleDrawingWnd(this);
        m_drawing->setMinimumSize(220, 220);
        side->addWidget(SetDlgCtrlID(m_drawing, IDC_DRAWING));
    }
    m_figures = new QLabel(this);
    m_figures->setMinimumWidth(220);
    m_figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a "<" in the figures from being taken for markup.
    m_figures->setTextFormat(Qt::PlainText);
    side->addWidget(SetDlgCtrlID(m_figures, IDC_FIGURES), 1);
    body->addLayout(side);
    layout->addLayout(body, 1);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { entryChanged(selectedPath()); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only items without children accept the dialog. addCategory drops empty categories, so a
        // double click on a category just opens or closes it.
        if (item && item->childCount() == 0)
            OnOK();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

QString CDatabaseTreeDlg::selectedPath() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool CDatabaseTreeDlg::selectPath(const QString& path)
{
    // Category items have no entry path, so an empty path would match the first of them.
    if (path.isEmpty())
        return false;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().compare(path, Qt::CaseInsensitive) == 0) {
            m_tree->setCurrentItem(*it);
            m_tree->scrollToItem(*it);
            return true;
        }
    return false;
}

QString CDatabaseTreeDlg::selectedCategory() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // An item with an entry path is a leaf, and its category is its parent: for "Steel\AISC\W
    // Shapes\W14X90" the answer is "Steel\AISC\W Shapes".
    if (item && !item->data(0, Qt::UserRole).toString().isEmpty())
        item = item->parent();
    return item ? item->data(0, CategoryRole).toString() : QString();
}

bool CDatabaseTreeDlg::selectCategory(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString name = path.section(QLatin1Char('\\'), -1);
    QTreeWidgetItem* byName = nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const QString own = (*it)->data(0, CategoryRole).toString();
        if (own.isEmpty())
            continue;
        // A full path match replaces any name match found earlier and ends the search.
        if (own.compare(path, Qt::CaseInsensitive) == 0) {
            byName = *it;
            break;
        }
        // Keeps the first match by name but goes on looking, as the full path may still turn up
        // further down.
        if (!byName && (*it)->text(0).compare(name, Qt::CaseInsensitive) == 0)
            byName = *it;
    }
    if (!byName)
        return false;
    m_tree->setCurrentItem(byName);
    m_tree->scrollToItem(byName);
    return true;
}

INT_PTR CDatabaseTreeDlg::runOn(const CDatabaseFile& database, bool empty, const char* what)
{
    // The caller decides what counts as empty; the reason is added only if the database gives one.
    if (empty) {
        const QString why = database.lastError();
        AfxMessageBox(QStringLiteral("The %1 database could not be read.").arg(QLatin1String(what))
                          + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                      MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    return CDialog::DoModal();
}

void CDatabaseTreeDlg::setFigures(const QString& text)
{
    m_figures->setText(text);
}

void CDatabaseTreeDlg::findTyped()
{
    const QString path = pathOfName(GetDlgItemText(IDC_FIND));
    // A name that is unknown or only half typed leaves the current choice as it was.
    if (!path.isEmpty())
        selectPath(path);
}

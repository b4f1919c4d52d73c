/*
 * Lets the user add, change and delete named cell styles in a list. All edits go at once into the
 * dialog's own copy of the style map, so the map passed in stays as it was. The list is rebuilt
 * from the copy after a style is added or deleted, and its entries are the map's keys, so the
 * selected text serves directly as the key for Modify and Delete.
 */
#include "QMTCore/gui/GridStylesDlg.h"

#include "QMTCore/gui/FormatCellsDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CGridStylesDlg::CGridStylesDlg(const QMap<QString, CGridStyle>& styles, QWidget* parent)
    : CDialog(parent), m_styles(styles)
{
    setWindowTitle(tr("Styles"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("&Styles:"), this));
    left->addWidget(SetDlgCtrlID(new QListWidget(this), IDC_STYLE_LIST));
    left->addWidget(new QLabel(tr("&Name of a new style:"), this));
    left->addWidget(SetDlgCtrlID(new QLineEdit(this), IDC_STYLE_NAME));
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(addButton(IDOK, tr("OK")));
    right->addWidget(addButton(IDCANCEL, tr("Cancel")));
    right->addSpacing(12);
    auto* add = new QPushButton(tr("&New"), this);
    auto* modify = new QPushButton(tr("&Modify..."), this);
    auto* remove = new QPushButton(tr("&Delete"), this);
    right->addWidget(SetDlgCtrlID(add, IDC_NEW));
    right->addWidget(SetDlgCtrlID(modify, IDC_MODIFY));
    right->addWidget(SetDlgCtrlID(remove, IDC_DELETE));
    right->addStretch();
    layout->addLayout(right);
    connect(add, &QPushButton::clicked, this, &CGridStylesDlg::onNew);
    connect(modify, &QPushButton::clicked, this, &CGridStylesDlg::onModify);
    connect(remove, &QPushButton::clicked, this, &CGridStylesDlg::onDelete);
}

BOOL CGridStylesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    fillList(CGridStyle::standardName());
    return TRUE;
}

// Rows follow the map's key order. A name in current that is not a key selects no row here.
void CGridStylesDlg::fillList(const QString& current)
{
    auto* list = dlgItem<QListWidget>(IDC_STYLE_LIST);
    list->clear();
    for (auto it = m_styles.cbegin(); it != m_styles.cend(); ++it) {
        list->addItem(it.key());
        // The entry just added is the last one, so its row is count() - 1: the third key gets row
        // 2.
        if (it.key() == current)
            list->setCurrentRow(list->count() - 1);
    }
}

QString CGridStylesDlg::selectedName() const
{
    const QListWidgetItem* item = dlgItem<QListWidget>(IDC_STYLE_LIST)->currentItem();
    return item ? item->text() : QString();
}

void CGridStylesDlg::onNew()
{
    const QString name = GetDlgItemText(IDC_STYLE_NAME).trimmed();
    // The name is compared after trimming and with case, so " Title " clashes with "Title" but
    // "title" does not. On refusal the typed text stays in the field for correction.
    if (name.isEmpty() || m_styles.contains(name) || name == QLatin1String("(none)")) {
        AfxMessageBox(tr("Enter a name that no other style has."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_styles.insert(name, CGridStyle{});
    SetDlgItemText(IDC_STYLE_NAME, QString());
    fillList(name);
}

void CGridStylesDlg::onModify()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // The format dialog starts from Standard with the chosen style applied over it, so the order
    // of these two steps matters. The base style is cleared because start is now a merged result.
    CGridStyle start = m_styles.value(CGridStyle::standardName());
    start.apply(m_styles.value(name));
    start.baseStyle.reset();
    CFormatCellsDlg dlg(start, {}, this);
    if (dlg.DoModal() != IDOK)
        return;
    CGridStyle changed = dlg.style();
    changed.baseStyle.reset(); // a named style is based on Standard alone
    // Reached only after OK, so cancelling leaves the stored style untouched. The key exists
    // already, since the name came from the list.
    m_styles[name].apply(changed);
}

void CGridStylesDlg::onDelete()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // Standard has to stay in the map: onModify builds on it, and the list falls back to it after
    // a deletion.
    if (name == CGridStyle::standardName()) {
        AfxMessageBox(tr("The Standard style cannot be deleted."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_styles.remove(name);
    fillList(CGridStyle::standardName());
}

/*
 * Looks up controls by a numeric id stored on the widget and reads, writes or operates them
 * according to their Qt class. The helpers that take a root begin with find, which walks the
 * widget tree on each call, so nothing is cached and controls may come and go. A missing or
 * unsuitable control leads to an empty, zero or false answer, or to no action. The click, type and
 * choose helpers add the checks and signals that plain setters leave out.
 */
#include "toolkit/DlgItems.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace {
// A dynamic property, so stock Qt widgets carry an id without being subclassed.
constexpr const char* kIdProperty = "bvControlId";

// Both the check state and the group behaviour of an exclusive radio button are set directly:
// an exclusive button cannot be unchecked by setChecked while it is checked.
void setButtonChecked(QAbstractButton* b, bool on)
{
    const bool exclusive = b->autoExclusive();
    // While this is off, checking b does not clear its auto-exclusive siblings either; checkRadio
    // therefore visits each button of its range.
    b->setAutoExclusive(false);
    b->setChecked(on);
    b->setAutoExclusive(exclusive);
}
} // namespace

void CDlgItems::setId(QWidget* control, int id)
{
    control->setProperty(kIdProperty, id);
    // A name given earlier is kept; otherwise id 1005 yields "ctl1005".
    if (control->objectName().isEmpty())
        control->setObjectName(QStringLiteral("ctl%1").arg(id));
}

int CDlgItems::id(const QWidget* control)
{
    return control ? control->property(kIdProperty).toInt() : 0;
}

QWidget* CDlgItems::find(const QWidget* root, int id)
{
    if (!root)
        return nullptr;
    // The search is recursive, and with duplicate ids the first match wins. Widgets without an id
    // read as 0, so 0 cannot serve to look up a control.
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->property(kIdProperty).toInt() == id)
            return w;
    return nullptr;
}

QString CDlgItems::text(const QWidget* root, int id)
{
    QWidget* w = find(root, id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    // A list box may have no current item, which reads as empty text.
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentItem() ? list->currentItem()->text() : QString();
    return {};
}

bool CDlgItems::setText(const QWidget* root, int id, const QString& text)
{
    QWidget* w = find(root, id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A fixed list can show just its own items: findText wants an exact, case-sensitive match,
        // and without one the choice stays as it was.
        if (c->isEditable())
            c->setEditText(text);
        else if (const int i = c->findText(text); i >= 0)
            c->setCurrentIndex(i);
        else
            return false;
    } else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else
        return false;
    return true;
}

UINT CDlgItems::checkState(const QWidget* root, int id)
{
    QWidget* w = find(root, id);
    // Check boxes come before the general button case because isChecked is also true for a
    // partially checked box, which would then be reported as BST_CHECKED.
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->checkState() == Qt::PartiallyChecked
            ? BST_INDETERMINATE
            : (box->checkState() == Qt::Checked ? BST_CHECKED : BST_UNCHECKED);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

bool CDlgItems::setCheckState(const QWidget* root, int id, UINT state)
{
    QWidget* w = find(root, id);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        if (state == BST_INDETERMINATE) {
            // Three-state mode stays on after a later BST_CHECKED or BST_UNCHECKED, so user clicks
            // go on passing through the middle state.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            box->setCheckState(state == BST_CHECKED ? Qt::Checked : Qt::Unchecked);
        }
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
        // A button with two states takes BST_INDETERMINATE as unchecked.
        setButtonChecked(b, state == BST_CHECKED);
        return true;
    }
    return false;
}

void CDlgItems::checkRadio(const QWidget* root, int first, int last, int check)
{
    // With first 10, last 12 and check 11, buttons 10 and 12 are cleared and 11 is checked. Ids in
    // the range without a checkable button are skipped.
    for (int id = first; id <= last; ++id)
        if (auto* b = qobject_cast<QAbstractButton*>(find(root, id)); b && b->isCheckable())
            setButtonChecked(b, id == check);
}

int CDlgItems::checkedRadio(const QWidget* root, int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (auto* b = qobject_cast<QAbstractButton*>(find(root, id)); b && b->isChecked())
            return id;
    return 0;
}

bool CDlgItems::setEnabled(const QWidget* root, int id, bool enabled)
{
    QWidget* w = find(root, id);
    if (w)
        w->setEnabled(enabled);
    return w != nullptr;
}

bool CDlgItems::isEnabled(const QWidget* root, int id)
{
    QWidget* w = find(root, id);
    // Qt counts a control inside a disabled parent as disabled too.
    return w && w->isEnabled();
}

bool CDlgItems::setShown(const QWidget* root, int id, bool shown)
{
    QWidget* w = find(root, id);
    if (w)
        w->setVisible(shown);
    return w != nullptr;
}

bool CDlgItems::isShown(const QWidget* root, int id)
{
    const QWidget* w = find(root, id);
    if (!w)
        return false;
    // isHidden is asked instead of isVisible, which is false for the controls of a dialog not on
    // the screen. The climb stops before root, so a control in a hidden group box counts as hidden
    // while a hidden root does not matter.
    for (; w && w != root; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

bool CDlgItems::click(const QWidget* root, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(find(root, id));
    if (!b || !b->isEnabled() || !isShown(root, id))
        return false;
    // The connected slots run before click returns, so the dialog may already have ended by then.
    b->click();
    return true;
}

bool CDlgItems::type(const QWidget* root, int id, const QString& text)
{
    QWidget* w = find(root, id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    // A combo box without an edit field has a null lineEdit and is refused below.
    if (auto* c = qobject_cast<QComboBox*>(w))
        edit = c->lineEdit();
    if (!edit || !edit->isEnabled() || edit->isReadOnly())
        return false;
    edit->setText(text);
    // setText emits textChanged when the text differs, but neither of these two; they are sent by
    // hand so that handlers of typing and of leaving the field run.
    emit edit->textEdited(text);
    emit edit->editingFinished();
    return true;
}

bool CDlgItems::choose(const QWidget* root, int id, int index)
{
    QWidget* w = find(root, id);
    if (!w || !w->isEnabled())
        return false;
    if (auto* c = qobject_cast<QComboBox*>(w); c && index >= 0 && index < c->count()) {
        c->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, on which CDialog's CBN_SELCHANGE and
        // CBN_SELENDOK depend. It is sent even when index was already current.
        emit c->activated(index);
        return true;
    }
    if (auto* l = qobject_cast<QListWidget*>(w); l && index >= 0 && index < l->count()) {
        l->setCurrentRow(index);
        emit l->itemClicked(l->item(index));
        return true;
    }
    return false;
}

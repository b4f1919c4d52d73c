#pragma once
// Controls found by their numeric id under a root widget (a dialog, a property page): the id is
// a property of the control (set with setId), so code and tests reach every control by the id
// the dialog's description gives it. The reading and writing helpers act on the usual controls
// (line edits, buttons, check boxes, radio buttons, combo and list boxes, labels, text edits);
// the "as a user" helpers also emit the signals a user's action emits.
#include "toolkit/core/WinTypes.h"

#include <QString>

class QWidget;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

class CDlgItems
{
public:
    static void setId(QWidget* control, int id);
    // The control's id; 0 when it has none.
    static int id(const QWidget* control);
    // The first control with the id under root (root itself excluded); null when none.
    static QWidget* find(const QWidget* root, int id);

    // Text of an edit, label, button, combo box (its edit text or current item), text edit or
    // the current item of a list box; empty when there is no such control.
    static QString text(const QWidget* root, int id);
    // Sets it; in a combo box without an edit field the item with that text becomes current.
    // False when there is no such control or it holds no text.
    static bool setText(const QWidget* root, int id, const QString& text);
    // BST_ state of a check box or radio button; BST_UNCHECKED when there is none.
    static UINT checkState(const QWidget* root, int id);
    static bool setCheckState(const QWidget* root, int id, UINT state);
    // Checks radio button check among first..last and clears the others (check outside the
    // range clears them all).
    static void checkRadio(const QWidget* root, int first, int last, int check);
    // The id of the first checked radio button among first..last; 0 when none is checked.
    static int checkedRadio(const QWidget* root, int first, int last);
    static bool setEnabled(const QWidget* root, int id, bool enabled);
    static bool isEnabled(const QWidget* root, int id);
    // Shown or hidden as the dialog says (whether or not the dialog itself is on the screen).
    static bool setShown(const QWidget* root, int id, bool shown);
    static bool isShown(const QWidget* root, int id);

    // As a user: presses a button (false when it is missing, disabled or hidden), types a text
    // into an edit or combo box (then leaves the field), chooses item index of a combo or list box.
    static bool click(const QWidget* root, int id);
    static bool type(const QWidget* root, int id, const QString& text);
    static bool choose(const QWidget* root, int id, int index);
};

#pragma once
// What the load dialog tests read off a dialog: the texts of a list, and the internal value of a
// unit edit.
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "toolkit/DlgItems.h"

#include <QComboBox>
#include <QDialog>
#include <QStringList>

namespace bvtest {

inline QStringList listItems(QDialog& d, int id)
{
    QStringList list;
    auto* combo = qobject_cast<QComboBox*>(CDlgItems::find(&d, id));
    for (int i = 0; combo && i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// The internal value an edit holds; -999 when there is no unit edit of that id.
inline double editValue(QDialog& d, int id)
{
    auto* edit = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(&d, id));
    return edit ? edit->GetValue() : -999.0;
}

} // namespace bvtest

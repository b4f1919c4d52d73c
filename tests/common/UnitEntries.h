#pragma once
// Values as a user types them into a unit box, and read back from one.
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "toolkit/DlgItems.h"

#include <QString>

namespace bvtest {

// value (internal units) written in the user's unit of kind, with the unit's name.
inline QString typed(ETUnit kind, double value)
{
    const QString unit = Units::showUnit(kind);
    return QString::number(Units::displayValue(kind, value), 'g', 12) + (unit.isEmpty() ? QString() : " " + unit);
}

// The value (internal units) the unit box id of root shows; a huge negative when there is none.
inline double unitValue(const QWidget* root, int id)
{
    auto* edit = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(root, id));
    return edit ? edit->GetValue() : -1e300;
}

} // namespace bvtest

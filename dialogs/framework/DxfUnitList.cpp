/*
 * Builds the unit, multiplier and swap controls for DXF options and converts the chosen unit to
 * inches. AddDxfUnitRows creates the controls but leaves the unit list empty, so FillDxfUnitList
 * has to run before a unit can be chosen. Filling stores each unit's factor in its list entry, and
 * DxfUnitInches works from that stored factor without going back to the unit table.
 */
#include "dialogs/framework/DxfUnitList.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "toolkit/Dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

// Both output pointers are written without a check, so they must point to real variables. The swap
// box is not handed back; the caller reaches it through swapId.
void AddDxfUnitRows(CDialog* dialog, QGridLayout* grid, int unitsId, int multiplierId, int swapId, QComboBox** units,
                    CUnitsEditCtrl** multiplier)
{
    // The new controls become children of the widget that holds the grid, so the grid must already
    // be set on that widget when this is called.
    QWidget* host = grid->parentWidget();
    auto* unitsLabel = new QLabel(QStringLiteral("DXF File Assumed &Units:"), host);
    *units = new QComboBox(host);
    dialog->SetDlgCtrlID(*units, unitsId);
    // The buddy makes the label's mnemonic work: Alt+U moves the focus to the list.
    unitsLabel->setBuddy(*units);
    grid->addWidget(unitsLabel, 0, 0);
    grid->addWidget(*units, 0, 1);
    auto* multiplierLabel = new QLabel(QStringLiteral("&Multiply DXF File Coordinates by:"), host);
    *multiplier = new CUnitsEditCtrl(1, host);
    (*multiplier)->SetupControl(multiplierId, dialog, unNumber, urPositive);
    dialog->SetDlgCtrlID(*multiplier, multiplierId);
    multiplierLabel->setBuddy(*multiplier);
    grid->addWidget(multiplierLabel, 1, 0);
    grid->addWidget(*multiplier, 1, 1);
    auto* swap = new QCheckBox(QStringLiteral("&Swap Y and  Z coordinates"), host);
    dialog->SetDlgCtrlID(swap, swapId);
    // The check box takes one row and spans both columns, as it carries its own text and needs no
    // label.
    grid->addWidget(swap, 2, 0, 1, 2);
}

void FillDxfUnitList(QComboBox* list)
{
    // Clearing first lets the list be filled again without duplicate entries.
    list->clear();
    // This is an index into the whole unit table, which also holds other kinds of unit, so it is
    // compared with i and not with a list position.
    const int current = Units::currentUnit(unLength);
    for (int i = 0; i < int(Units::UnitArray.size()); ++i) {
        const UnitInfo& unit = Units::UnitArray[size_t(i)];
        if (unit.kind != unLength)
            continue;
        // The factor travels with the entry as its item data; DxfUnitInches reads it back from
        // there.
        list->addItem(QString::fromLatin1(unit.name), unit.factor);
        // The entry just added is the last one, hence count() - 1. If the length units stood at
        // table rows 4, 5 and 6 and row 5 were current, list entry 1 would be chosen.
        if (i == current)
            list->setCurrentIndex(list->count() - 1);
    }
}

double DxfUnitInches(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return 0.0;
    // The table gives units per inch.
    const double perInch = list->currentData().toDouble();
    // The reciprocal turns units per inch into inches per unit: a factor of 25.4 for millimetres
    // gives about 0.03937. A factor that is zero, negative or not a number in the item data gives
    // 0 instead of a division, so callers must be ready for 0.
    return perInch > 0.0 ? 1.0 / perInch : 0.0;
}

#include "QMTData/gui/StandardShapeBoxes.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Property.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

int ShowStandardBoxes(CDialog& dialog, int st, int count, const int boxIds[4], const int labelIds[4],
                      CUnitsEditCtrl* const box[4], const double values[4])
{
    for (int i = 0; i < 4; ++i) {
        const bool used = i < count;
        dialog.ShowDlgItem(boxIds[i], used);
        dialog.ShowDlgItem(labelIds[i], used);
        if (!used)
            continue;
        dialog.SetDlgItemText(labelIds[i], QString::fromLatin1(stdDimName[st][i]));
        box[i]->SetValue(values[i]);
    }
    return count;
}

bool ReadStandardBoxes(int st, CUnitsEditCtrl* const box[4], double values[4])
{
    int slot[4];
    const int n = CProperty::dimensionSlots(st, slot);
    for (int i = 0; i < 4; ++i)
        values[i] = 0;
    for (int i = n - 1; i >= 0; --i) {
        if (!box[i]->HasValidData(nullptr, true))
            return false;
        values[i] = box[i]->GetValue();
    }
    const QString wrong = CProperty::checkStandardBoxes(st, values);
    if (!wrong.isEmpty()) {
        AfxMessageBox(wrong, MB_OK);
        return false;
    }
    return true;
}

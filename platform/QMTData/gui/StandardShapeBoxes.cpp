/*
 * Sizes, fills and reads the four dimension edits of a standard shape. Sizing measures the labels
 * of all types, so it holds when the type changes; showing and reading use only the type's leading
 * boxes. Each function expects the boxes in the same order.
 */
#include "QMTData/gui/StandardShapeBoxes.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Property.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

#include <QGridLayout>
#include <algorithm>

namespace {

// The widest value a box is made to show whole, and the room an edit takes around its text
// (frame and margins).
const QString kValueRoom = QStringLiteral("00.0000 in");
constexpr int kEditMargins = 12;

} // namespace

void SizeStandardBoxes(QGridLayout& grid, int labelColumn, CUnitsEditCtrl* const box[4])
{
    for (int i = 0; i < 4; ++i)
        box[i]->setMinimumWidth(box[i]->fontMetrics().horizontalAdvance(kValueRoom) + kEditMargins);
    // The labels are the boxes' siblings and share their parent's font.
    const QFontMetrics labels = box[0]->parentWidget()->fontMetrics();
    int labelWidth = 0;
    // Null names are skipped, and the & marking a shortcut key is left out of the measured width.
    for (const auto& names : stdDimName)
        for (const char* name : names)
            if (name)
                labelWidth =
                    std::max(labelWidth, labels.horizontalAdvance(QString::fromLatin1(name).remove(QLatin1Char('&'))));
    grid.setColumnMinimumWidth(labelColumn, labelWidth);
}

int ShowStandardBoxes(CDialog& dialog, int st, int count, const int boxIds[4], const int labelIds[4],
                      CUnitsEditCtrl* const box[4], const double values[4])
{
    for (int i = 0; i < 4; ++i) {
        // With count 0 no box is used, so st never indexes stdDimName; a hidden box keeps its old
        // value.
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
    // With n = 2, box[1] is read before box[0]. A failure can leave values partly filled, so they
    // count only on true; entries from n on stay 0 for the shape check.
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

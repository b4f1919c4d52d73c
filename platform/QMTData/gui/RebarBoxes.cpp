/*
 * Builds and reads the grid row for a set of bars, a count box and a size list. The control ids
 * are the only link between the two halves: AddBarSetRow registers them on the dialog, and
 * ReadBarSetRow finds the boxes by the same ids.
 */
#include "QMTData/gui/RebarBoxes.h"

#include "QMTData/DesignNames.h"
#include "QMTData/RebarSet.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

QComboBox* NewBarSizeBox(CDialog& dialog, int id, int size)
{
    auto* box = new QComboBox(&dialog);
    for (const auto& name : RebarSizeName)
        box->addItem(QString::fromLatin1(name).trimmed());
    // List positions equal RebarSizeName indices. An index out of range moves to the nearest end,
    // so -1 selects the first size.
    box->setCurrentIndex(std::clamp(size, 0, int(std::size(RebarSizeName)) - 1));
    dialog.SetDlgCtrlID(box, id);
    return box;
}

void AddBarSetRow(CDialog& dialog, QGridLayout* grid, int row, const char* label, int countId, int sizeId,
                  const SRebarSet& set)
{
    // A count outside 0 to 99 is shown at the limit, so 120 appears as 99, and reading the row
    // back then stores 99.
    auto* count = new QLineEdit(QString::number(std::clamp(set.count, 0, 99)), &dialog);
    dialog.SetDlgCtrlID(count, countId);
    auto* text = new QLabel(QString::fromLatin1(label), &dialog);
    text->setBuddy(count);
    grid->addWidget(text, row, 0);
    grid->addWidget(count, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("-"), &dialog), row, 2);
    grid->addWidget(NewBarSizeBox(dialog, sizeId, set.size), row, 3);
}

bool ReadBarSetRow(const CDialog& dialog, int countId, int sizeId, SRebarSet& set)
{
    auto* count = dialog.dlgItem<QLineEdit>(countId);
    bool whole = false;
    // An empty box, "3.5" or "abc" leaves whole false, as does a missing box; " 12 " is trimmed
    // and accepted.
    const int n = count ? count->text().trimmed().toInt(&whole) : 0;
    if (!whole || n < 0 || n > 99) {
        AfxMessageBox(QString::fromLatin1(BadBarCount), MB_ICONEXCLAMATION);
        if (count)
            count->setFocus();
        return false;
    }
    // The set is changed only after the count has passed. Without a size box its size stays as it
    // was.
    set.count = n;
    if (auto* size = dialog.dlgItem<QComboBox>(sizeId))
        set.size = std::max(0, size->currentIndex());
    return true;
}

/*
 * Swaps a placeholder control in a dialog for the grid itself, copying its place and state before
 * the placeholder is destroyed.
 */
#include "QMTCore/gui/UGCtrl.h"

#include "toolkit/DlgItems.h"

#include <QLayout>

CUGCtrl::CUGCtrl(QWidget* parent) : QWidget(parent)
{
}

bool CUGCtrl::AttachGrid(QWidget* dialog, int id)
{
    QWidget* placeholder = dialog ? CDlgItems::find(dialog, id) : nullptr;
    if (!placeholder || placeholder == this)
        return false;
    QWidget* host = placeholder->parentWidget();
    setParent(host);
    bool placed = false;
    if (host->layout())
        if (QLayoutItem* item = host->layout()->replaceWidget(placeholder, this, Qt::FindChildrenRecursively)) {
            delete item;
            placed = true;
        }
    if (!placed)
        setGeometry(placeholder->geometry());
    setSizePolicy(placeholder->sizePolicy());
    setEnabled(placeholder->isEnabled());
    setVisible(!placeholder->isHidden());
    delete placeholder;
    // The id is taken over last, once the placeholder is gone, so that the two widgets do not
    // share it.
    CDlgItems::setId(this, id);
    return true;
}

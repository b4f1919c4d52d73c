#include "toolkit/ToolBarBuilder.h"

#include "toolkit/CommandUpdater.h"
#include "toolkit/MenuBuilder.h"

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

namespace {
constexpr const char* kControlPlaceProperty = "bvControlPlace";
}

bool CToolBarBuilder::load(QToolBar* bar, HINSTANCE module, UINT id, CCmdTarget* target, CCommandUpdater* updater,
                           QStringList* errors)
{
    const CMenuTable table = CMenuTable::load(module, errors);
    const auto* toolBar = table.toolBar(id);
    if (!toolBar)
        return false;
    fill(bar, *toolBar, module, target, updater, errors);
    return true;
}

void CToolBarBuilder::fill(QToolBar* bar, const CMenuTable::ToolBar& table, HINSTANCE module, CCmdTarget* target,
                           CCommandUpdater* updater, QStringList* errors)
{
    QPixmap strip;
    if (!table.bitmap.isEmpty() && module) {
        const QString path = QDir(module->folder()).filePath(table.bitmap);
        if (!strip.load(path) && errors)
            errors->append(QStringLiteral("%1: cannot be read as an image").arg(path));
    }
    const int side = strip.height();
    int image = 0;
    for (const CMenuTable::ToolBarButton& button : table.buttons) {
        switch (button.kind) {
        case CMenuTable::ToolBarButton::Separator:
            bar->addSeparator();
            break;
        case CMenuTable::ToolBarButton::Control: {
            QAction* place = bar->addSeparator();
            place->setProperty(kControlPlaceProperty, button.id);
            break;
        }
        case CMenuTable::ToolBarButton::Command: {
            const QString string = CMenuBuilder::commandString(module, button.id);
            const QString tip = CMenuBuilder::tipOf(string);
            QAction* action = CMenuBuilder::commandAction(button.id, tip.isEmpty() ? QString::number(button.id) : tip,
                                                          bar, target, module);
            action->setToolTip(tip);
            if (side > 0 && (image + 1) * side <= strip.width())
                action->setIcon(strip.copy(image * side, 0, side, side));
            ++image;
            bar->addAction(action);
            break;
        }
        }
    }
    if (updater)
        updater->watchWidget(bar);
}

QAction* CToolBarBuilder::findAction(QToolBar* bar, UINT id)
{
    for (QAction* a : bar->actions())
        if (CCommandUpdater::commandId(a) == id || a->property(kControlPlaceProperty).toUInt() == id)
            return a;
    return nullptr;
}

bool CToolBarBuilder::placeControl(QToolBar* bar, UINT controlId, QWidget* control)
{
    for (QAction* place : bar->actions()) {
        if (place->property(kControlPlaceProperty).toUInt() != controlId || !place->isSeparator())
            continue;
        QAction* widgetAction = bar->insertWidget(place, control);
        widgetAction->setProperty(kControlPlaceProperty, controlId);
        bar->removeAction(place);
        delete place;
        return true;
    }
    return false;
}

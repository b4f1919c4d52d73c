/*
 * Fills a toolbar from a CMenuTable entry and gives the same commands' images to menu items. load
 * looks up the entry and passes it to fill, which adds its buttons in table order; the place of a
 * control is a separator tagged with the control's id, which placeControl later swaps for the
 * widget. findAction and placeControl search what fill added, so they come after it.
 * applyMenuImages needs no toolbar and takes its images only from the table's icons folder.
 */
#include "toolkit/ToolBarBuilder.h"

#include "toolkit/CommandUpdater.h"
#include "toolkit/MenuBuilder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

namespace {
// Tags an action with the id of the control it stands for. An action without the tag reads as 0,
// so control ids must not be 0.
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
    // Images are squares as wide as the strip is high. Without a loaded strip this is 0, and the
    // commands turn to the icons folder.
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
            // A strip of 64 by 16 serves images 0 to 3: image 3 ends at 64 and fits, image 4 would
            // end at 80 and is looked for in the icons folder.
            if (side > 0 && (image + 1) * side <= strip.width()) {
                action->setIcon(strip.copy(image * side, 0, side, side));
            } else if (!table.icons.isEmpty()) {
                const QIcon icon = commandImage(module, table, button.id);
                if (!icon.isNull())
                    action->setIcon(icon);
                else if (errors)
                    errors->append(QStringLiteral("%1: no image of command %2").arg(table.icons).arg(button.id));
            }
            // Counted even when the command got no image, so later commands keep their squares.
            // Separators and control places take none.
            ++image;
            bar->addAction(action);
            break;
        }
        }
    }
    if (updater)
        updater->watchWidget(bar);
}

QIcon CToolBarBuilder::commandImage(HINSTANCE module, const CMenuTable::ToolBar& table, UINT id)
{
    if (!module || table.icons.isEmpty())
        return {};
    const QDir folder(QDir(module->folder()).filePath(table.icons));
    // An SVG wins over a PNG of the same command.
    for (const char* suffix : {".svg", ".png"}) {
        const QString path = folder.filePath(QString::number(id) + QLatin1String(suffix));
        if (QFileInfo::exists(path))
            return QIcon(path);
    }
    return {};
}

int CToolBarBuilder::applyMenuImages(QWidget* menus, HINSTANCE module, UINT id, QStringList* errors)
{
    const CMenuTable table = CMenuTable::load(module, errors);
    const auto* toolBar = table.toolBar(id);
    if (!toolBar || !menus)
        return 0;
    QHash<UINT, QIcon> images;
    for (const CMenuTable::ToolBarButton& button : toolBar->buttons) {
        if (button.kind != CMenuTable::ToolBarButton::Command)
            continue;
        const QIcon icon = commandImage(module, *toolBar, button.id);
        if (icon.isNull()) {
            if (errors)
                errors->append(QStringLiteral("%1: no image of command %2").arg(toolBar->icons).arg(button.id));
            continue;
        }
        images.insert(button.id, icon);
    }
    int given = 0;
    const auto apply = [&](QAction* action) {
        const auto found = images.constFind(CCommandUpdater::commandId(action));
        // Separators and items that open a submenu keep their look and are not counted.
        if (found == images.constEnd() || action->isSeparator() || action->menu())
            return;
        action->setIcon(*found);
        ++given;
    };
    for (QAction* action : menus->actions())
        apply(action);
    // The search goes down through all levels, so submenus are reached here and not by recursion.
    for (QMenu* menu : menus->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            apply(action);
    return given;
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
        // The widget's action takes over the tag, so findAction still finds the control. It is no
        // separator, so a second placeControl for this id does not match it.
        widgetAction->setProperty(kControlPlaceProperty, controlId);
        bar->removeAction(place);
        // Taking an action off the bar does not delete it. The loop runs over a copy of the list
        // and ends here.
        delete place;
        return true;
    }
    return false;
}

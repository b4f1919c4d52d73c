/*
 * Builds pictures from SVG resources by name, puts them on labels and tells the caller whether one
 * loaded.
 */
#include "dialogs/model/DialogPicture.h"

#include <QLabel>

QPixmap DialogPicture(const QString& name)
{
    return QPixmap(QStringLiteral(":/BVDialog/pictures/%1.svg").arg(name));
}

bool ShowDialogPicture(QLabel* label, const QString& name)
{
    const QPixmap picture = DialogPicture(name);
    if (label)
        label->setPixmap(picture);
    return !picture.isNull();
}

/*
 * Loads dialog pictures by name from the compiled-in Qt resources and puts them on labels. A name
 * without a picture gives a null pixmap, which ShowDialogPicture reports as false.
 */
#include "dialogs/framework/DialogPicture.h"

#include <QLabel>

QPixmap DialogPicture(const QString& name)
{
    // The name becomes the file name unchanged, so "IDB_NODE_2DF_PIN" is looked up as
    // IDB_NODE_2DF_PIN.svg.
    return QPixmap(QStringLiteral(":/BVDialog/pictures/%1.svg").arg(name));
}

bool ShowDialogPicture(QLabel* label, const QString& name)
{
    const QPixmap picture = DialogPicture(name);
    // The label may be null, and the answer still tells whether the picture exists. A null pixmap
    // is set too, so a picture shown earlier does not stay on the label.
    if (label)
        label->setPixmap(picture);
    return !picture.isNull();
}

QLabel* DialogPictureLabel(QWidget* parent)
{
    // The label belongs to parent, which deletes it; with a null parent the caller owns it.
    auto* l = new QLabel(parent);
    l->setMinimumSize(120, 120);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

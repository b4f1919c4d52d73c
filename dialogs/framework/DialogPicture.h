#pragma once
// The pictures of the model pages (support types, coordinate systems, one-way elements), drawn by
// scripts/make_dialog_pictures.py into resources/BVDialog/pictures and compiled into the library.
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// The picture of that resource name ("IDB_NODE_2DF_PIN", ...); a null pixmap when there is none.
QPixmap DialogPicture(const QString& name);
// Shows the picture in label and returns whether there was one.
bool ShowDialogPicture(QLabel* label, const QString& name);
// A framed label of at least 120 x 120 pixels that shows such a picture centred.
QLabel* DialogPictureLabel(QWidget* parent);

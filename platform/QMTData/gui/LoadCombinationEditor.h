#pragma once
// The building-code combination editor: the load-combination file (format in data/README.md) as
// text. OK saves it only when the file's reader accepts the text; otherwise the reader's message,
// which names the line at fault, is shown and the editor stays open. The file is replaced whole or
// not at all.
#include <QString>

class QWidget;

namespace LoadCombo {

// Edits the file at path (the settings' load-combination file when empty). True when a changed
// file was saved, false when the user cancelled or nothing changed.
bool RunLoadCombinationEditor(QWidget* application, const QString& path = QString());

} // namespace LoadCombo

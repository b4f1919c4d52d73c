#pragma once
// The project Open dialog of the dialogs library.
#include <QString>

// Runs the Open dialog. On entry path may hold a starting name; when it is empty the dialog starts
// in the settings' project folder with the pattern "*.bvp". Returns 1 (OK, path holds the chosen
// file) or 2 (cancelled, path untouched).
int BVOpenDialog(QString& path);

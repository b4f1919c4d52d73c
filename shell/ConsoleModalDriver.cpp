/*
 * Ends a dialog without running it: names it on stderr, by object name when the title is empty,
 * and sets its result to Rejected.
 */
#include "shell/ConsoleModalDriver.h"

#include <QDialog>

#include <cstdio>

void CConsoleModalDriver::runModal(QDialog& dialog)
{
    const QString title = dialog.windowTitle().isEmpty() ? dialog.objectName() : dialog.windowTitle();
    std::fprintf(stderr, "The dialog '%s' is not shown in an unattended run; it is cancelled.\n",
                 title.toLocal8Bit().constData());
    std::fflush(stderr);
    dialog.setResult(QDialog::Rejected);
}

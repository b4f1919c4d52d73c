/*
 * Prints a message box's text to stderr, flushes it and returns the default answer without
 * waiting.
 */
#include "shell/ConsoleMessageBoxes.h"

#include <cstdio>

int CConsoleMessageBoxes::respond(const Request& request)
{
    const QByteArray text = request.text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
    return defaultAnswer(request.type);
}

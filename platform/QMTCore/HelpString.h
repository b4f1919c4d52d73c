#pragma once
// The global help string: a help text built at run time by code that can only hand back a help
// id (the property inspectors). It stores the text here and answers the reserved id 9999; the
// context-help function then shows this text and clears it.
#include <QString>

inline constexpr unsigned int GLOBAL_HELP_STRING_ID = 9999;

QString globalHelpString();
// Stores the text; an empty or null text clears it.
void setGlobalHelpString(const QString& text);

#pragma once
// The help pane's tips: a table per area of the user interface (ETUIArea); areas without tips
// give an empty table. A tip is at most 119 characters of plain text with the marks "\b" and
// "\b0" (bold on and off) and "\line" (a line break).
#include <cstddef>

struct HelpPaneTipTable
{
    const char* const* tips = nullptr;
    int count = 0;
};

HelpPaneTipTable HelpPaneTips(int area);

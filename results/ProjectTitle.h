#pragma once
// The name of the open project as window titles, reports and the status bar show it.
#include <QString>

// The project's title; else the file name of the last project path without ".bvp"; else
// "Untitled".
QString ProjectFileTitle();
// The date and time the graphs print in their headers: "Dec 15, 2026; 08:05 AM".
QString GraphTimeStamp();

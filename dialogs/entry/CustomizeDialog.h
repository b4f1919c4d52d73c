#pragma once
// The Preferences: every settings page of the program in one sheet whose pages stand in a tree
// ("Behavior", "Appearance", "Design"). The pages change the live settings `ini`; OK writes them
// to the settings store (a failed write is reported and the settings stay in memory), Cancel puts
// back the settings as they were before the sheet opened, Apply included. Either way the program
// is told the settings are new. Preferences are program settings, not project data: they make no
// step of the project's undo history.
class QWidget;

// Runs the Preferences sheet: IDOK or IDCANCEL.
int CustomizeDialog(QWidget* parent);

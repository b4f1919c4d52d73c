#pragma once
// Start-up of the tools library.

// Puts the library's resources (its string table and layouts) on the program's resource chain, so
// that its texts are found whatever module is current. Called once by the program at start-up,
// before any other call into the library.
void InitToolDLL();

// Makes the tools library's resources current; every tool does this before it builds a dialog.
void UseToolResources();

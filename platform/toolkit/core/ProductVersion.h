#pragma once
// The product's name and version, in one place. The build reads this file too (the top
// CMakeLists.txt takes the project version and the help file's name from it), so titles, the About
// box, the help pane, crash reports, the validation log, --version and the installed files agree.

#define BV_PRODUCT_NAME "Brevant"
// The version shown until the installed build's "Build" setting replaces it (major.minor.build).
#define BV_VERSION_TEXT "10.00.0001"
// The product's version as a name ("Brevant 10.0").
#define BV_PRODUCT_VERSION "10.0"
// The help collection in the Help folder beside the program.
#define BV_HELP_FILE_NAME "Brevant10.qhc"

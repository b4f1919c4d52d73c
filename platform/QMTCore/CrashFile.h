#pragma once
// Recovery copies of unsaved projects live in the user's private recovery folder (mode 0700):
// $BREVANT_SETTINGS_DIR/recovery when that variable is set (tests, portable runs), else
// Brevant/recovery in the user's cache folder. A copy is named
//   <project title>~<12 random letters and digits><extension>
// so that its last 13 characters plus the extension make a unique tag, and a process that writes
// copies holds the lock file "<copy>.lock" beside each of them while it runs. A copy whose lock is
// not held (its process ended, normally or not) is left over from a crash.
#include <QString>

// The recovery folder, created on first use: "Brevant/recovery" in the user's data folder
// ($XDG_DATA_HOME, ~/.local/share), or "recovery" in $BREVANT_SETTINGS_DIR when that is set.
QString RecoveryFolder();
// Points the recovery folder elsewhere (empty: back to the default).
void SetRecoveryFolder(const QString& folder);

// The lock file that marks a copy as in use.
QString recoveryLockPath(const QString& copyPath);

// The newest recovery copy with the extension (compared without case) that no running process
// holds and that is not empty; empty when there is none.
QString CrashFileExists(const QString& extension);

// Removes the new files that writes of recovery copies left in the recovery folder when they never
// finished (the program was stopped while it wrote one); answers how many were removed.
int RemoveUnfinishedRecoveryFiles();

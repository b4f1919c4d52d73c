#pragma once
// Single-instance check between processes. The first process that asks with a key holds a lock
// for it until it ends; every other process asking with the same key (same user) learns that
// another instance runs. The lock is a lock file in the user's private runtime folder, named after
// the key; a process that ends in any way, a crash included, no longer holds it (the next process
// finds the lock stale, because its owner no longer exists, and takes it over).
#include <QString>

// True when no other running process of this user holds the key (this process then holds it
// until it ends). Asking again with a key this process already holds answers true.
bool FirstInstance(const QString& key);

// Gives up the key held by this process (the program does not need this; tests and a restart
// that hands over to a new process do).
void ReleaseInstance(const QString& key);

// The lock file of a key.
QString instanceLockPath(const QString& key);

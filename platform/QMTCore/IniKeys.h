#pragma once
// Registry-style access to single values of the settings store. A caller first chooses a base key
// under one of the two roots (setIniBase), then reads and writes values below it by name:
//
//   setIniBase(HKEY_CURRENT_USER, "SOFTWARE\\QMT\\Brevant\\10.0");
//   writeIniInt("ExeCount", readIniInt("ExeCount") + 1);
//
// Key paths may use backslashes or slashes; they are stored with slashes, and a leading
// "Software" component is written "SOFTWARE" whatever its case, so that paths spelled either way
// name the same key, as they do in the registry. The base belongs to the calling thread (each
// thread starts at the user root and the program's own key).
#include "toolkit/core/SettingsStore.h"

#include <QString>

// The two roots, under the names the program uses for them.
inline constexpr ETSettingsScope HKEY_LOCAL_MACHINE = ETSettingsScope::Machine;
inline constexpr ETSettingsScope HKEY_CURRENT_USER = ETSettingsScope::User;

// Result codes of the value functions: 0 done, else the reason.
inline constexpr long INI_OK = 0;
inline constexpr long INI_NOT_FOUND = 2;    // no such value, or no base key
inline constexpr long INI_BAD_NAME = 87;    // empty value name
inline constexpr long INI_WRITE_FAILED = 5; // the settings file could not be written

// Chooses the root and base key for the following reads and writes of this thread.
void setIniBase(ETSettingsScope root, const QString& keyPath);
ETSettingsScope iniBaseRoot();
// The base key as stored ("SOFTWARE/QMT/Brevant/10.0").
QString iniBaseKey();

// Reads the value name below the base key as text into value; 0 when it was read (value is then
// set), INI_NOT_FOUND when it is absent (value is left as it was).
long readIniString(const QString& name, QString& value);
// The integer value, or def when it is absent or does not hold a whole number.
int readIniInt(const QString& name, int def = 0);
// Writes the value and flushes the settings file; 0 when the file was written.
long writeIniInt(const QString& name, int value);

// The store key of a value below the base key (for code that needs the full key).
QString iniKey(const QString& name);
// A registry path in the store's spelling (slashes, no doubled or trailing separators).
QString normalizedIniPath(const QString& keyPath);

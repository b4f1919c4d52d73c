#pragma once
// The three field binders of the settings sections. Each section lists its fields once, in a
// member template `fields(binder)`, with the stored key, the default and the allowed range; the
// same list then restores the defaults (CIniFieldDefaults), reads the settings store
// (CIniFieldReader) and writes it (CIniFieldWriter). A stored value that is missing takes the
// default; one that does not parse or lies outside its range takes the default too and is counted,
// so a damaged settings file never puts a nonsense value into the program.
#include "toolkit/core/WinTypes.h"

#include <QByteArray>
#include <QString>

// Sets every field to its default.
class CIniFieldDefaults
{
public:
    void flag(const QString&, bool& field, bool def) { field = def; }
    void integer(const QString&, int& field, int def, int, int) { field = def; }
    void real(const QString&, double& field, double def, double, double) { field = def; }
    void real(const QString&, float& field, float def, float, float) { field = def; }
    void text(const QString&, QString& field, const QString& def, int) { field = def; }
    void color(const QString&, COLORREF& field, COLORREF def) { field = def; }
    void bytes(const QString&, QByteArray& field) { field.clear(); }
};

// Reads every field from the user scope of the settings store under one group key.
class CIniFieldReader
{
public:
    explicit CIniFieldReader(const QString& group) : mGroup(group) {}

    void flag(const QString& key, bool& field, bool def);
    void integer(const QString& key, int& field, int def, int lo, int hi);
    void real(const QString& key, double& field, double def, double lo, double hi);
    void real(const QString& key, float& field, float def, float lo, float hi);
    // Texts longer than maxLength characters are refused (maxLength < 0: no limit).
    void text(const QString& key, QString& field, const QString& def, int maxLength);
    void color(const QString& key, COLORREF& field, COLORREF def);
    void bytes(const QString& key, QByteArray& field);

    // Stored values that were present but refused (their fields took the default).
    int refused() const { return mRefused; }

private:
    bool fetch(const QString& key, QString& raw) const;
    QString mGroup;
    int mRefused = 0;
};

// Writes every field into the user scope of the settings store under one group key.
class CIniFieldWriter
{
public:
    explicit CIniFieldWriter(const QString& group) : mGroup(group) {}

    void flag(const QString& key, const bool& field, bool);
    void integer(const QString& key, const int& field, int, int, int);
    void real(const QString& key, const double& field, double, double, double);
    void real(const QString& key, const float& field, float, float, float);
    void text(const QString& key, const QString& field, const QString&, int);
    void color(const QString& key, const COLORREF& field, COLORREF);
    void bytes(const QString& key, const QByteArray& field);

private:
    QString mGroup;
};

// The settings-store group of a section: "<base>/<section>", base defaulting to the product key's
// "Settings" group.
QString IniSectionGroup(const QString& base, const QString& section);

// Flushes the settings store; false when the file could not be written.
bool IniFlush();

// Two-digit keys of array entries ("Entry07").
QString IniIndexedKey(const char* prefix, int index);

// The section operations every section forwards to: read (true when no stored value was refused),
// write (true when the store was flushed) and restore the defaults.
template <class S>
bool IniReadSection(S& section, const QString& base, const char* name)
{
    CIniFieldReader r(IniSectionGroup(base, QString::fromLatin1(name)));
    S::fields(section, r);
    return r.refused() == 0;
}

template <class S>
bool IniWriteSection(const S& section, const QString& base, const char* name)
{
    CIniFieldWriter w(IniSectionGroup(base, QString::fromLatin1(name)));
    S::fields(section, w);
    return IniFlush();
}

template <class S>
void IniDefaultSection(S& section)
{
    CIniFieldDefaults d;
    S::fields(section, d);
}

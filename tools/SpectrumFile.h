#pragma once
// The response spectrum file: named spectra, one after another, that the response spectrum
// generator lists, shows and appends to and the response-spectrum load cases pick by title. Its
// path is the spectrum file of the settings (ini.file().spectrumFile).
//
// An entry is a title line (at most 254 characters), a count line ("N 2": N points of two
// columns) and N lines "period acceleration" ("%f %f", periods ascending). Lines end with CR LF;
// readers take LF as well, and UTF-8 or Windows-1252 text. Empty lines between entries are
// skipped. Titles are unique ignoring letter case, as the load cases find a spectrum by its title
// ignoring case.
//
// Every operation reads the file anew and tells the user itself what went wrong.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct SSpectrum;

// What a reading of the file found.
struct SSpectrumFileEntry
{
    QString title;
    int line = 0; // of the title, from 1
    std::vector<double> periods;
    std::vector<double> accelerations;
};
enum ETSpectrumFault : int {
    sfNone = 0,
    sfLongTitle = 1, // a title line longer than 254 characters (reading stops)
    sfCount = 2,     // a count line that does not begin with a number of points (reading stops)
    sfPoint = 3,     // a point line without two numbers: the entry ends there and the line is
                     // read as the next title
    sfShort = 4,     // the file ends inside an entry (before its count line or all its points)
    sfOrder = 5,     // a period below 0 or below the one before it (the entry is kept as it stands)
};
struct SSpectrumFileScan
{
    std::vector<SSpectrumFileEntry> entries;
    ETSpectrumFault fault = sfNone; // the first fault
    int faultLine = 0;              // its line, from 1
};
SSpectrumFileScan ScanSpectrumFile(const QByteArray& bytes);

// The titles of the file's entries in file order (the position is the entry's index). A missing
// file, or one without any entry, is reported.
QStringList ReadSpectrumTitles();
// Replaces held (the spectrum the generator holds, ResponseSpectrum.h) by the entry of that index
// (from 0). False, after a message, when the file is missing or damaged anywhere (the entry's
// points may have been taken) or holds no such entry.
bool LoadSpectrumEntry(int index, SSpectrum& held);
// Appends a spectrum to the file, which is written anew through a temporary file and a rename.
// The shipped file of the shared data folder stays as shipped: the spectrum goes into the user's
// own copy of it (in the user's data folder), which becomes the settings' spectrum file.
// False, after a message, when the title is empty, too long or already in the file, the points
// are not valid, or the file is missing, damaged or cannot be written; the file is then as it
// was. True, after a message, when the spectrum was added.
bool AppendSpectrumEntry(const QString& title, const std::vector<double>& periods,
                         const std::vector<double>& accelerations);
// The text of an entry as the file holds it.
QByteArray SpectrumEntryText(const QString& title, const std::vector<double>& periods,
                             const std::vector<double>& accelerations);

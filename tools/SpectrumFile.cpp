/*
 * Lists, loads and appends response spectra kept in one text file, whose path comes from the
 * settings. Each operation reads the whole file into memory and passes it to ScanSpectrumFile,
 * which returns the entries it could make out and the first fault it met. The callers judge that
 * fault differently: listing titles ignores it, loading tolerates only a file that ends early, and
 * appending refuses any. Appending may redirect the write to the user's own copy and then change
 * the path in the settings, so later reads go there.
 */
#include "tools/SpectrumFile.h"

#include "QMTCore/DataFiles.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/SimpleTextFile.h"
#include "QMTData/Ini.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ResponseSpectrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// Counted in QString characters after trimming, both when scanning and when appending, so a title
// accepted for the file is not too long when read back.
constexpr int kTitleLength = 254;
// A larger file is no spectrum file (and reading a pipe would never end).
constexpr qint64 kLargestFile = 64 * 1024 * 1024;
constexpr int kMostPoints = 1000000;

const QString kToolCaption = QStringLiteral("Brevant - Spectrum Tool");
const QString kAppendCaption = QStringLiteral("Response Spectrum");
const QString kNotFound = QStringLiteral("The response spectra definition file could not be found.  Check the path "
                                         "under Edit | Preferences.");
const QString kCorrupt = QStringLiteral("The spectrum file's data is corrupt.  Can not add to this file.");

QString spectrumPath()
{
    return ini.file().spectrumFile;
}

// The file an append writes. The spectra shipped in the shared data folder are never changed: a
// spectrum added to them goes into the user's own copy of the file (made from the shipped one when
// there is none yet), which the settings name from then on.
QString appendTarget(const QString& path)
{
    const QString user = QMTUserDataFolder();
    const QString shared = QMTDataFolder();
    if (user.isEmpty() || shared.isEmpty())
        return path;
    const QFileInfo file(path);
    // Canonical paths make two spellings of one folder, such as through a link, compare equal. The
    // result is empty for a folder that does not exist; the path is then kept as it is.
    const QString folder = file.absoluteDir().canonicalPath();
    if (folder.isEmpty() || folder != QDir(shared).canonicalPath() || folder == QDir(user).canonicalPath())
        return path;
    return QDir(user).filePath(file.fileName());
}

// The whole file; false when it cannot be read.
bool readFile(const QString& path, QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kLargestFile)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll returns whatever it got before an error, so without this test a partial read would
    // pass for the whole file.
    return file.error() == QFileDevice::NoError;
}

// The number of points at the start of a count line ("%d").
bool leadingCount(const QByteArray& line, int& count)
{
    const char* begin = line.constData();
    char* end = nullptr;
    errno = 0;
    // Text after the number is ignored: "120 2" gives 120. Zero is accepted and makes an entry
    // without points. strtol reports overflow only through errno, which is why that is cleared
    // first.
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno != 0 || value < 0 || value > kMostPoints)
        return false;
    count = int(value);
    return true;
}

// The two numbers at the start of a point line ("%lf %lf").
bool leadingPoint(const QByteArray& line, double& period, double& acceleration)
{
    const char* p = line.constData();
    char* end = nullptr;
    period = std::strtod(p, &end);
    // An unmoved end means no number was found. strtod also accepts "inf" and "nan", hence the
    // test for a finite value.
    if (end == p || !std::isfinite(period))
        return false;
    p = end;
    acceleration = std::strtod(p, &end);
    return end != p && std::isfinite(acceleration);
}
} // namespace

// Reads entries of a title line, a count line and that many point lines; blank lines are skipped
// only before a title. A long title, a bad count or a missing count line ends the scan without
// storing that entry. A bad or missing point still stores the entry with the points read so far,
// and periods out of order are stored in full. Lines are numbered from 1.
SSpectrumFileScan ScanSpectrumFile(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the break of the last line
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);

    SSpectrumFileScan scan;
    // Keeps the first fault only, since later ones may merely follow from it.
    const auto fault = [&scan](ETSpectrumFault kind, int line) {
        if (scan.fault == sfNone) {
            scan.fault = kind;
            scan.faultLine = line;
        }
    };
    int i = 0;
    const int count = int(lines.size());
    while (i < count) {
        if (lines[i].trimmed().isEmpty()) {
            ++i;
            continue;
        }
        SSpectrumFileEntry entry;
        entry.line = i + 1;
        entry.title = CSimpleTextFile::decode(lines[i]).trimmed();
        if (entry.title.size() > kTitleLength) {
            fault(sfLongTitle, i + 1);
            break;
        }
        ++i;
        int points = 0;
        if (i >= count) {
            fault(sfShort, i + 1);
            break;
        }
        if (!leadingCount(lines[i].trimmed(), points)) {
            fault(sfCount, i + 1);
            break;
        }
        ++i;
        for (int k = 0; k < points; ++k, ++i) {
            if (i >= count) {
                fault(sfShort, i + 1);
                break;
            }
            double t = 0, sa = 0;
            if (!leadingPoint(lines[i].trimmed(), t, sa)) {
                fault(sfPoint, i + 1);
                break;
            }
            // Periods descending would be read as if they ascended.
            if (t < 0 || (!entry.periods.empty() && t < entry.periods.back()))
                fault(sfOrder, i + 1);
            entry.periods.push_back(t);
            entry.accelerations.push_back(sa);
        }
        scan.entries.push_back(std::move(entry));
    }
    return scan;
}

// A title's position in this list is the index LoadSpectrumEntry expects, as both follow the
// scan's order.
QStringList ReadSpectrumTitles()
{
    QByteArray bytes;
    if (!readFile(spectrumPath(), bytes)) {
        MessageBox(nullptr, kNotFound, kToolCaption, MB_ICONSTOP);
        return {};
    }
    QStringList titles;
    for (const SSpectrumFileEntry& entry : ScanSpectrumFile(bytes).entries)
        titles << entry.title;
    if (titles.isEmpty())
        MessageBox(nullptr,
                   QStringLiteral("The response spectra definition file is empty or corrupt.  You may want to "
                                  "replace the file with a backup copy."),
                   kToolCaption, MB_ICONSTOP);
    return titles;
}

// Fills held before looking at the fault, so held can contain the chosen entry even when false is
// returned; callers must go by the result. A fault other than an early end of file fails the load
// wherever it lies. If the last entry announces 5 points and has 3, it loads with 3.
bool LoadSpectrumEntry(int index, SSpectrum& held)
{
    held.periods.clear();
    held.accelerations.clear();
    const QString path = spectrumPath();
    QByteArray bytes;
    if (!readFile(path, bytes)) {
        MessageBox(nullptr, kNotFound, QStringLiteral("Brevant"), MB_ICONSTOP);
        return false;
    }
    const SSpectrumFileScan scan = ScanSpectrumFile(bytes);
    if (index >= 0 && index < int(scan.entries.size())) {
        const SSpectrumFileEntry& entry = scan.entries[size_t(index)];
        held.title = entry.title;
        held.periods = entry.periods;
        held.accelerations = entry.accelerations;
    }
    const QString repair = QStringLiteral("\n\n\t- This error occurred at or near line: %1\n\t- Please inspect and "
                                          "repair this file by opening it in a text editor such as Notepad.")
                               .arg(scan.faultLine);
    const QString shown = QDir::toNativeSeparators(path);
    switch (scan.fault) {
    case sfLongTitle:
        MessageBox(nullptr, QStringLiteral("Error reading the title in spectrum file: %1").arg(shown) + repair,
                   kToolCaption, MB_ICONSTOP);
        return false;
    case sfCount:
        MessageBox(nullptr,
                   QStringLiteral("Error reading the number of points field in spectrum file: %1").arg(shown) + repair,
                   kToolCaption, MB_ICONSTOP);
        return false;
    case sfPoint:
        MessageBox(nullptr,
                   QStringLiteral("Error reading one of the data points in spectrum file: %1").arg(shown) + repair,
                   kToolCaption, MB_ICONSTOP);
        return false;
    case sfOrder:
        MessageBox(nullptr,
                   QStringLiteral("The periods of a spectrum must ascend from 0 in spectrum file: %1").arg(shown)
                       + repair,
                   kToolCaption, MB_ICONSTOP);
        return false;
    case sfNone:
    case sfShort: // the last entry's points end with the file
        break;
    }
    // The file is read afresh on each call, so an index from an earlier listing may no longer fit.
    if (index < 0 || index >= int(scan.entries.size())) {
        MessageBox(nullptr, QStringLiteral("The spectrum chosen is no longer in the spectrum file: %1").arg(shown),
                   kToolCaption, MB_ICONSTOP);
        return false;
    }
    return true;
}

QByteArray SpectrumEntryText(const QString& title, const std::vector<double>& periods,
                             const std::vector<double>& accelerations)
{
    QByteArray text = title.toUtf8() + "\r\n";
    text += QByteArray::number(qulonglong(periods.size())) + " 2\r\n";
    for (size_t i = 0; i < periods.size(); ++i)
        text += QByteArray::number(periods[i], 'f', 6) + ' ' + QByteArray::number(accelerations[i], 'f', 6) + "\r\n";
    return text;
}

bool AppendSpectrumEntry(const QString& title, const std::vector<double>& periods,
                         const std::vector<double>& accelerations)
{
    const QString name = title.trimmed();
    if (name.isEmpty()) {
        MessageBox(nullptr, QStringLiteral("Please enter a title for the response spectrum."), kAppendCaption,
                   MB_ICONEXCLAMATION);
        return false;
    }
    // A line break inside the title would push its remainder onto the line where the scan expects
    // the count.
    if (name.size() > kTitleLength || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))) {
        MessageBox(
            nullptr,
            QStringLiteral("The title of a response spectrum is one line of at most %1 characters.").arg(kTitleLength),
            kAppendCaption, MB_ICONEXCLAMATION);
        return false;
    }
    bool pointsValid = !periods.empty() && periods.size() == accelerations.size();
    // The loop does not start when the sizes differ, so neither vector is read past its end.
    for (size_t i = 0; pointsValid && i < periods.size(); ++i)
        pointsValid = std::isfinite(periods[i]) && std::isfinite(accelerations[i]) && periods[i] >= 0
            && (i == 0 || periods[i] >= periods[i - 1]);
    if (!pointsValid) {
        MessageBox(nullptr,
                   QStringLiteral("The spectrum cannot be added: it needs at least one point, and its periods must "
                                  "be numbers from 0 up in ascending order, each with an acceleration."),
                   kAppendCaption, MB_ICONEXCLAMATION);
        return false;
    }

    const QString path = appendTarget(spectrumPath());
    QByteArray bytes;
    // The user's copy of the shipped file starts as the shipped file.
    const QString source = path != spectrumPath() && !QFileInfo::exists(path) ? spectrumPath() : path;
    if (!readFile(source, bytes)) {
        MessageBox(nullptr,
                   QStringLiteral("The spectrum file you have specified is invalid, please correct or press "
                                  "CANCEL"),
                   kAppendCaption, MB_ICONSTOP);
        return false;
    }
    // The file's entries are checked in order: a title already there is found before damage
    // after it.
    const SSpectrumFileScan scan = ScanSpectrumFile(bytes);
    for (const SSpectrumFileEntry& entry : scan.entries) {
        if (scan.fault != sfNone && entry.line >= scan.faultLine)
            break;
        if (entry.title.compare(name, Qt::CaseInsensitive) == 0) {
            MessageBox(nullptr,
                       QStringLiteral("The spectrum name you have specified is already in the spectrum file.  Please "
                                      "choose a different name."),
                       kAppendCaption, MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (scan.fault != sfNone) {
        MessageBox(nullptr, kCorrupt, kAppendCaption, scan.fault == sfLongTitle ? MB_ICONEXCLAMATION : MB_ICONSTOP);
        return false;
    }

    // The new entry goes after everything the file holds, on a line of its own.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += SpectrumEntryText(name, periods, accelerations);
    // The old content and the new entry are written together from offset 0, which also creates the
    // user's copy when there is none.
    CSafeFile out(path);
    if (!out.open() || !out.writeAt(0, bytes.constData(), bytes.size()) || !out.commit(bytes.size())) {
        MessageBox(nullptr,
                   QStringLiteral("The spectrum could not be added: the spectrum file %1 could not be written "
                                  "(%2).  The file is as it was.")
                       .arg(QDir::toNativeSeparators(path), out.errorString()),
                   kAppendCaption, MB_ICONSTOP);
        return false;
    }
    // The settings change only after the commit has succeeded, so a failed write leaves them
    // naming the file used before.
    if (path != spectrumPath())
        ini.file().spectrumFile = QDir::toNativeSeparators(path);
    MessageBox(nullptr, QStringLiteral("The spectrum has been added to your spectrum file."), kAppendCaption,
               MB_ICONINFORMATION);
    return true;
}

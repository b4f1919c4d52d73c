#pragma once
// The design spectrum of a response-spectrum case: a named table of (period, value) points read
// from the response-spectrum file.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "QMTData/FileError.h"

class ibfstream;
class obfstream;

class CDesignSpectra
{
public:
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int points() const { return int(m_points.size()); }
    // Point i from 1 as (period, value); (0, 0) when there is none.
    std::pair<double, double> point(int i) const;
    void addPoint(double period, double value) { m_points.emplace_back(period, value); }
    void clear();

    // The value at a period, interpolated linearly and held at the first and last values.
    double valueAt(double period) const;

    // Reads spectrum number index (from 0) of the response-spectrum file: a name line, a count line
    // whose first number is the number of points, and that many lines of period and value. On
    // success the spectrum takes the name and points; otherwise it is left unchanged.
    ETFileError read_from_file(const QString& path, int index);
    // The names of the spectra of the file, in order (empty for a missing or unreadable file). A
    // spectrum with fewer points than its count still gives its name; a count line without a
    // number ends the list.
    static QStringList spectrumNames(const QString& path);

    bool operator==(const CDesignSpectra&) const = default;

    void write(obfstream& out) const;
    void read(ibfstream& in);

private:
    QString m_name;
    std::vector<std::pair<double, double>> m_points;
};

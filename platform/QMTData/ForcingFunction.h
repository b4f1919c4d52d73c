#pragma once
// The forcing function of a time-history case: either harmonic, Ao * sin(omega * t), or a table
// of values over time read from a text file: one factor per time (kind 0, a force history) or x,
// y and z values (kind 1 accelerations, kind 2 displacements of the supports).
#include <QString>

#include <array>
#include <vector>

#include "QMTData/LoadTypes.h"

class ibfstream;
class obfstream;

class CForcingFunction
{
public:
    struct DataPoint
    {
        double time = 0.0;
        std::array<double, 3> values{};
        bool operator==(const DataPoint&) const = default;
    };

    CForcingFunction() = default;
    virtual ~CForcingFunction() = default;
    CForcingFunction(const CForcingFunction&) = default;
    CForcingFunction& operator=(const CForcingFunction&) = default;

    bool isHarmonic() const { return m_harmonic; }
    void setHarmonic(bool harmonic) { m_harmonic = harmonic; }
    double Ao() const { return m_Ao; }
    void setAo(double ao) { m_Ao = ao; }
    double omega() const { return m_omega; }
    void setOmega(double omega) { m_omega = omega; }

    virtual ETForcingFunction kind() const { return m_kind; }
    virtual void setKind(ETForcingFunction kind) { m_kind = kind; }

    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }

    int numDataPoints() const { return int(m_points.size()); }
    // Data point i from 1; false (and zeros) when there is none.
    bool dataPoint(int i, double& time, double values[3]) const;
    void addDataPoint(double time, double x, double y = 0.0, double z = 0.0);
    void clearDataPoints() { m_points.clear(); }

    // The value at time t: the harmonic, or the table interpolated linearly (0 outside it), of
    // component 0 to 2.
    double valueAt(double t, int component = 0) const;

    bool operator==(const CForcingFunction& other) const;

    void write(obfstream& out) const;
    void read(ibfstream& in);

private:
    bool m_harmonic = true;
    double m_Ao = 1.0;
    double m_omega = 1.0;
    ETForcingFunction m_kind = ffForce;
    QString m_fileName;
    std::vector<DataPoint> m_points;
};

// Reads a forcing-function text file into function: comment lines start with "#"; the first other
// line names the kind (FORCE, ACCELERATION or DISPLACEMENT, plural forms allowed); every further
// line holds a time and one value (FORCE) or three values, separated by blanks, tabs or commas. On
// success the function takes the file name, kind and points and true is returned; otherwise the
// function is left as it was, false is returned and errorText (when given) says what is wrong.
// Only a regular file of at most kMaxForcingFileSize bytes is read (a pipe or device is refused
// without being opened).
constexpr qint64 kMaxForcingFileSize = 64 * 1024 * 1024;
bool ReadForcingFunction(const QString& fileName, CForcingFunction& function, QString* errorText = nullptr);

/*
 * Stores and evaluates a time-history forcing function and loads its table from a text file.
 * valueAt answers from either the sine or the points, as the harmonic switch says.
 * ReadForcingFunction builds the table in a copy and assigns it only after the whole file has
 * passed, while write and read store every field in a project stream in one fixed order.
 */
#include "QMTData/ForcingFunction.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdint>

bool CForcingFunction::dataPoint(int i, double& time, double values[3]) const
{
    if (i < 1 || i > numDataPoints()) {
        time = 0.0;
        values[0] = values[1] = values[2] = 0.0;
        return false;
    }
    // Points are numbered from 1 for callers but stored from 0.
    const DataPoint& p = m_points[size_t(i - 1)];
    time = p.time;
    for (int k = 0; k < 3; ++k)
        values[k] = p.values[size_t(k)];
    return true;
}

void CForcingFunction::addDataPoint(double time, double x, double y, double z)
{
    m_points.push_back(DataPoint{time, {x, y, z}});
}

// The harmonic ignores the component and the table. Otherwise the first segment ending at or after
// t is interpolated, which relies on the points being in time order: with (0, 2) and (4, 10), t =
// 1 gives 2 + 8 * 1 / 4 = 4.
double CForcingFunction::valueAt(double t, int component) const
{
    if (m_harmonic)
        return m_Ao * std::sin(m_omega * t);
    if (component < 0 || component > 2 || m_points.empty())
        return 0.0;
    const auto c = size_t(component);
    if (t < m_points.front().time || t > m_points.back().time)
        return 0.0;
    for (size_t i = 1; i < m_points.size(); ++i) {
        const DataPoint& a = m_points[i - 1];
        const DataPoint& b = m_points[i];
        if (t <= b.time) {
            const double span = b.time - a.time;
            // Two points at the same time would divide by zero; the later one's value is used.
            if (span <= 0.0)
                return b.values[c];
            return a.values[c] + (b.values[c] - a.values[c]) * (t - a.time) / span;
        }
    }
    // Reached with a single point when t is exactly its time, as the loop then has no segment to
    // look at.
    return m_points.back().values[c];
}

// Numbers are compared exactly, without a tolerance.
bool CForcingFunction::operator==(const CForcingFunction& other) const
{
    return m_harmonic == other.m_harmonic && m_Ao == other.m_Ao && m_omega == other.m_omega && kind() == other.kind()
        && m_fileName == other.m_fileName && m_points == other.m_points;
}

void CForcingFunction::write(obfstream& out) const
{
    out << m_harmonic << m_Ao << m_omega << std::int32_t(kind()) << m_fileName << std::int32_t(m_points.size());
    for (const DataPoint& p : m_points)
        out << p.time << p.values[0] << p.values[1] << p.values[2];
}

void CForcingFunction::read(ibfstream& in)
{
    std::int32_t kindCode = 0, count = 0;
    in >> m_harmonic >> m_Ao >> m_omega >> kindCode >> m_fileName >> count;
    // The count is checked against what the stream can still hold, four doubles a point, before it
    // sizes the table, so a damaged count cannot cause a huge allocation.
    if (kindCode < 0 || kindCode > 2 || count < 0 || !in.canHold(count, 4 * sizeof(double))) {
        in.setFailed();
        m_points.clear();
        return;
    }
    setKind(ETForcingFunction(kindCode));
    m_points.assign(size_t(count), DataPoint{});
    for (DataPoint& p : m_points)
        in >> p.time >> p.values[0] >> p.values[1] >> p.values[2];
    // A table cut short is dropped whole rather than kept with zero points at its end.
    if (!in)
        m_points.clear();
}

// The harmonic switch, Ao and omega are carried over from the function passed in; a function that
// was harmonic stays so, and valueAt uses the new table only once the caller turns that off.
bool ReadForcingFunction(const QString& fileName, CForcingFunction& function, QString* errorText)
{
    auto fail = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    // Only a regular file is read, and only up to a size no forcing function comes near: a pipe or
    // a device would never end, and a huge file is not a forcing function.
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("Unable to open the forcing function file '%1'.").arg(fileName));
    if (info.size() > kMaxForcingFileSize)
        return fail(QStringLiteral("The forcing function file '%1' is too large (more than %2 MB).")
                        .arg(fileName)
                        .arg(kMaxForcingFileSize / (1024 * 1024)));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("Unable to open the forcing function file '%1'.").arg(fileName));

    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));

    bool haveKind = false;
    ETForcingFunction kind = ffForce;
    CForcingFunction read = function;
    read.clearDataPoints();
    int lineNumber = 0;
    for (const QString& raw : lines) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // a text editor.
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!haveKind) {
            const QString word = line.toUpper();
            // Testing only the start of the line is what lets the plural forms through.
            if (word.startsWith(QLatin1String("ACCELERATION")))
                kind = ffAcceleration;
            else if (word.startsWith(QLatin1String("DISPLACEMENT")))
                kind = ffDisplacement;
            else if (word.startsWith(QLatin1String("FORCE")))
                kind = ffForce;
            else
                return fail(QStringLiteral("Line %1: the first data line must be ACCELERATION, "
                                           "DISPLACEMENT or FORCE.")
                                .arg(lineNumber));
            haveKind = true;
            continue;
        }
        const QStringList parts = line.split(separators, Qt::SkipEmptyParts);
        // A time and one value for a force, a time and x, y and z for the other kinds; a force
        // leaves y and z at 0.
        const int wanted = kind == ffForce ? 2 : 4;
        if (parts.size() != wanted)
            return fail(QStringLiteral("Line %1: %2 numbers are expected.").arg(lineNumber).arg(wanted));
        double v[4] = {0.0, 0.0, 0.0, 0.0};
        for (int i = 0; i < wanted; ++i) {
            bool ok = false;
            v[i] = parts[i].toDouble(&ok);
            if (!ok || !std::isfinite(v[i]))
                return fail(QStringLiteral("Line %1: '%2' is not a number.").arg(lineNumber).arg(parts[i]));
        }
        if (read.numDataPoints() > 0) {
            double lastTime, values[3];
            read.dataPoint(read.numDataPoints(), lastTime, values);
            // Strictly increasing times keep every segment valueAt divides by longer than zero.
            if (v[0] <= lastTime)
                return fail(QStringLiteral("Line %1: times must increase.").arg(lineNumber));
        }
        read.addDataPoint(v[0], v[1], v[2], v[3]);
    }
    if (!haveKind || read.numDataPoints() == 0)
        return fail(QStringLiteral("The file '%1' holds no forcing function data.").arg(fileName));
    read.setKind(kind);
    read.setFileName(fileName);
    function = read;
    return true;
}

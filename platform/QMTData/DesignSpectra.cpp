#include "QMTData/DesignSpectra.h"
#include "QMTData/SpectrumProblem.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdint>

std::pair<double, double> CDesignSpectra::point(int i) const
{
    if (i < 1 || i > points())
        return {0.0, 0.0};
    return m_points[size_t(i - 1)];
}

void CDesignSpectra::clear()
{
    m_name.clear();
    m_points.clear();
}

double CDesignSpectra::valueAt(double period) const
{
    if (m_points.empty())
        return 0.0;
    if (period <= m_points.front().first)
        return m_points.front().second;
    for (size_t i = 1; i < m_points.size(); ++i) {
        const auto& [t0, v0] = m_points[i - 1];
        const auto& [t1, v1] = m_points[i];
        if (period <= t1) {
            if (t1 <= t0)
                return v1;
            return v0 + (v1 - v0) * (period - t0) / (t1 - t0);
        }
    }
    return m_points.back().second;
}

namespace {

// The lines of a response-spectrum file; feOpen for a missing or empty file, or one that is not a
// regular file of plausible size (a pipe would never end).
ETFileError spectrumLines(const QString& path, QStringList& lines)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || info.size() > 64 * 1024 * 1024)
        return feOpen;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return feOpen;
    lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    return feNone;
}

// Walks the spectra of the file's lines in order, handing each (index, name, points, count, the
// line (from 1) of a point whose period is negative or below the one before it, else 0) to visit
// until it answers false; answers feNotFound at the end of the file, feFormat for a count line
// without a number, feRead for a file that ends inside a spectrum's points.
template <class Visit>
ETFileError walkSpectra(const QStringList& lines, Visit visit)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int line = 0;
    for (int spectrum = 0;; ++spectrum) {
        // Name line (at most 255 characters), then the count line.
        while (line < lines.size() && lines[line].trimmed().isEmpty())
            ++line;
        if (line >= lines.size())
            return feNotFound;
        const QString name = lines[line++].trimmed().left(255);
        if (line >= lines.size())
            return feFormat;
        bool ok = false;
        const int count = lines[line++].trimmed().split(blanks, Qt::SkipEmptyParts).value(0).toInt(&ok);
        if (!ok || count < 0)
            return feFormat;
        std::vector<std::pair<double, double>> pts;
        int disorder = 0;
        for (int k = 0; k < count; ++k) {
            if (line >= lines.size())
                return feRead;
            const QStringList parts = lines[line].trimmed().split(blanks, Qt::SkipEmptyParts);
            bool okT = false, okV = false;
            const double t = parts.value(0).toDouble(&okT);
            const double v = parts.value(1).toDouble(&okV);
            if (!okT || !okV || !std::isfinite(t) || !std::isfinite(v))
                break; // a short spectrum: the reading goes on with this line
            if (!disorder && (t < 0 || (!pts.empty() && t < pts.back().first)))
                disorder = line + 1;
            pts.emplace_back(t, v);
            ++line;
        }
        if (!visit(spectrum, name, pts, count, disorder))
            return feNone;
    }
}

// Reads spectrum index of the file's lines into name and points; what is wrong with it, when
// something is, goes to why (feFormat: fewer points than its count, or periods that do not ascend
// from 0, which read as they stand would be taken as ascending ones).
ETFileError readSpectrum(const QString& path, int index, QString& nameOut, std::vector<std::pair<double, double>>& out,
                         QString* why)
{
    if (index < 0)
        return feNotFound;
    QStringList lines;
    if (const ETFileError e = spectrumLines(path, lines); e != feNone)
        return e;
    ETFileError result = feNotFound;
    const ETFileError walked = walkSpectra(
        lines,
        [&](int spectrum, const QString& name, std::vector<std::pair<double, double>>& pts, int count, int disorder) {
            if (spectrum != index)
                return true;
            if (pts.size() != size_t(count)) {
                result = feFormat;
                if (why)
                    *why = QStringLiteral("The spectrum '%1' has fewer points than its count line says.").arg(name);
            } else if (disorder) {
                // Read as they stand, descending periods would be taken as ascending ones.
                result = feFormat;
                if (why)
                    *why = QStringLiteral("Line %1: the periods of the spectrum '%2' must ascend from 0: %3")
                               .arg(disorder)
                               .arg(name, lines[disorder - 1].trimmed());
            } else {
                nameOut = name;
                out = std::move(pts);
                result = feNone;
            }
            return false;
        });
    return walked == feNone ? result : walked;
}

} // namespace

ETFileError CDesignSpectra::read_from_file(const QString& path, int index)
{
    QString name;
    std::vector<std::pair<double, double>> points;
    const ETFileError result = readSpectrum(path, index, name, points, nullptr);
    if (result == feNone) {
        m_name = name;
        m_points = std::move(points);
    }
    return result;
}

QString SpectrumFileProblem(const QString& path, int index)
{
    QString name, why;
    std::vector<std::pair<double, double>> points;
    readSpectrum(path, index, name, points, &why);
    return why;
}

QStringList CDesignSpectra::spectrumNames(const QString& path)
{
    QStringList names, lines;
    if (spectrumLines(path, lines) != feNone)
        return names;
    walkSpectra(lines, [&](int, const QString& name, const std::vector<std::pair<double, double>>&, int, int) {
        names << name;
        return true;
    });
    return names;
}

void CDesignSpectra::write(obfstream& out) const
{
    out << m_name << std::int32_t(m_points.size());
    for (const auto& [t, v] : m_points)
        out << t << v;
}

void CDesignSpectra::read(ibfstream& in)
{
    std::int32_t count = 0;
    in >> m_name >> count;
    m_points.clear();
    if (count < 0 || !in.canHold(count, 2 * sizeof(double))) {
        in.setFailed();
        return;
    }
    m_points.resize(size_t(count));
    for (auto& [t, v] : m_points)
        in >> t >> v;
    if (!in)
        m_points.clear();
}

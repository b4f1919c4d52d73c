#include "QMTData/DesignSpectra.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <QFile>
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

ETFileError CDesignSpectra::read_from_file(const QString& path, int index)
{
    QFile file(path);
    if (index < 0)
        return feNotFound;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() == 0)
        return feOpen;
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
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
        for (int k = 0; k < count; ++k) {
            if (line >= lines.size())
                return feRead;
            const QStringList parts = lines[line].trimmed().split(blanks, Qt::SkipEmptyParts);
            bool okT = false, okV = false;
            const double t = parts.value(0).toDouble(&okT);
            const double v = parts.value(1).toDouble(&okV);
            if (!okT || !okV || !std::isfinite(t) || !std::isfinite(v))
                break; // a short spectrum: the reading goes on with this line
            pts.emplace_back(t, v);
            ++line;
        }
        if (spectrum == index) {
            if (pts.size() != size_t(count))
                return feFormat;
            m_name = name;
            m_points = std::move(pts);
            return feNone;
        }
    }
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

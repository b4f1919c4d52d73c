// The benchmarks' reading of the process's own memory.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// A line of /proc/self/status in megabytes (VmRSS: now; VmHWM: the peak); -1 when it cannot be read.
inline double statusMegabytes(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

#pragma once
// The standard-structure generator: the parametric library of standard structures (trusses,
// frames, tanks, floors, walls, footings, roof systems) read from the standard shape file of the
// shared data folder. The program reads the file once at start-up (ReadData) and lists its
// shapes; the queries and the generation work on the stored lines.
#include "toolkit/core/TArray.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CStandardStructureGenerator
{
public:
    // Longest stored line, in bytes; the rest of a longer line is skipped.
    static constexpr int kMaxLineLength = 254;

    CStandardStructureGenerator() = default;

    // Reads the shape file named by the settings (the file section's standard shape file) into
    // memory; on failure nothing is loaded (no shapes).
    void ReadData();
    // The same from a given file.
    bool ReadData(const QString& path);

    // Number of shapes of the file (0 when nothing is loaded).
    int umGetNumberOfMeshes() const { return m_shapeCount; }
    // The file's version: the number after "~Version", 0 to 10; -1 when there is none.
    int umGetShapeFileVersion() const { return m_version; }

    // The stored lines, in file order.
    const QList<QByteArray>& lines() const { return m_lines; }
    // Index of the title line of shape 1 .. count (element i of the array); -1 outside.
    int shapeLine(int shape) const;
    int fileSize() const { return m_fileSize; }

    // Forgets what was read.
    void clear();

private:
    QList<QByteArray> m_lines;
    CTArray<int> m_shapeLines;
    int m_fileSize = 0;
    int m_shapeCount = 0;
    int m_version = -1;
};

// The dialogs library's one generator.
extern CStandardStructureGenerator theStandardGenerator;

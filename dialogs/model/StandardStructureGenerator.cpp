#include "dialogs/model/StandardStructureGenerator.h"

#include "QMTData/Ini.h"

#include <QDir>
#include <QFile>

CStandardStructureGenerator theStandardGenerator;

const char MeshCategoryName[8][16] = {"Trusses", "Frames",   "Plates & Tanks", "Floors & Beams",
                                      "Walls",   "Footings", "Roof Systems",   "Other"};

void CStandardStructureGenerator::clear()
{
    m_lines.clear();
    m_shapeLines.RemoveAll();
    m_fileSize = 0;
    m_shapeCount = 0;
    m_version = -1;
}

void CStandardStructureGenerator::ReadData()
{
    ReadData(QDir::fromNativeSeparators(ini.file().standardShapeFile));
}

bool CStandardStructureGenerator::ReadData(const QString& path)
{
    clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    // Lines end at a carriage return (with or without a line feed after it) or at a lone line
    // feed; bytes after the last line end form no line. A zero byte ends a line's stored text.
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        QByteArray line = content.mid(start, i - start);
        if (const qsizetype zero = line.indexOf('\0'); zero >= 0)
            line.truncate(zero);
        if (line.size() > kMaxLineLength)
            line.truncate(kMaxLineLength);
        m_lines.append(line);
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }

    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].startsWith('[')) {
            m_shapeLines.Add(i);
            ++m_shapeCount;
        }
    }

    const qsizetype mark = content.indexOf("~Version");
    if (mark >= 0) {
        QByteArray rest = content.mid(mark + 8, 16).trimmed();
        qsizetype digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        bool ok = false;
        const int version = rest.left(digits).toInt(&ok);
        if (ok && version >= 0 && version <= 10)
            m_version = version;
    }
    m_fileSize = int(content.size());
    return true;
}

int CStandardStructureGenerator::shapeLine(int shape) const
{
    if (shape < 1 || shape > m_shapeCount)
        return -1;
    return m_shapeLines[shape];
}

ETMeshError CStandardStructureGenerator::umGetMeshTitle(int shape, QString& title) const
{
    const int line = shapeLine(shape);
    if (line < 0)
        return meshFailure;
    const QByteArray& text = m_lines[line];
    const QByteArray rest = text.mid(1);
    const qsizetype close = rest.indexOf(']');
    title = QString::fromLatin1(close > 0 ? rest.left(close) : rest);
    return meshSuccess;
}

bool CStandardStructureGenerator::codeBlock(int shape, QByteArray& block) const
{
    const int line = shapeLine(shape);
    if (line < 0)
        return false;
    const QByteArray& text = m_lines[line];
    const qsizetype open = text.indexOf('{');
    if (open < 0)
        return false;
    const QByteArray rest = text.mid(open + 1);
    const qsizetype close = rest.indexOf('}');
    block = close > 0 ? rest.left(close) : rest;
    return true;
}

ETMeshError CStandardStructureGenerator::umGetMeshStructureTypes(int shape, bool types[6]) const
{
    if (shapeLine(shape) < 0)
        return meshFailure;
    const bool all = m_version < 2;
    for (int type = 0; type < 6; ++type)
        types[type] = all;
    if (all)
        return meshSuccess;
    QByteArray block;
    if (!codeBlock(shape, block))
        return meshFailure;
    static const struct
    {
        const char* code;
        int type;
    } kCodes[] = {{"PT", 1}, {"PF", 2}, {"ST", 3}, {"SF", 4}};
    for (const auto& code : kCodes)
        if (block.contains(code.code))
            types[code.type] = true;
    return meshSuccess;
}

ETMeshError CStandardStructureGenerator::umGetMeshGroupType(int shape, ETMeshCategory* category) const
{
    if (!category)
        return meshFailure;
    *category = mcOther;
    if (shape >= -2 && shape <= 0) {
        *category = mcPlatesTanks;
        return meshSuccess;
    }
    if (shape < -2 || shape > m_shapeCount)
        return meshFailure;
    if (m_version < 2)
        return meshSuccess;
    QByteArray block;
    if (!codeBlock(shape, block))
        return meshFailure;
    block = block.toUpper();
    static const struct
    {
        const char* keyword;
        ETMeshCategory category;
    } kKeywords[] = {{"TRUSS", mcTrusses}, {"FRAME", mcFrames},     {"TANKS", mcPlatesTanks}, {"FLOOR", mcFloorsBeams},
                     {"WALL", mcWalls},    {"FOOTING", mcFootings}, {"ROOF", mcRoofSystems}};
    for (const auto& keyword : kKeywords) {
        if (block.contains(keyword.keyword)) {
            *category = keyword.category;
            break;
        }
    }
    return meshSuccess;
}

#pragma once
// The standard-structure generator: the parametric library of standard structures (trusses,
// frames, tanks, floors, walls, footings, roof systems) read from the standard shape file of the
// shared data folder. The program reads the file once at start-up (ReadData) and lists its
// shapes; the queries and the generation work on the stored lines.
#include "toolkit/core/TArray.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The answer of the shape queries.
enum ETMeshError : int { meshFailure = 0, meshSuccess = 1 };

// The category of a standard shape (the Create tab's headings).
enum ETMeshCategory : int {
    mcTrusses = 0,
    mcFrames = 1,
    mcPlatesTanks = 2,
    mcFloorsBeams = 3,
    mcWalls = 4,
    mcFootings = 5,
    mcRoofSystems = 6,
    mcOther = 7,
};

// The captions of the categories, by ETMeshCategory.
extern const char MeshCategoryName[8][16];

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

    // The title of shape 1 .. count: the text between "[" and the first "]" of its title line (the
    // rest of the line when "]" is missing or stands right after "["); failure outside 1 .. count.
    ETMeshError umGetMeshTitle(int shape, QString& title) const;
    // Which structure types (by the structure type code, 0 to 5) the shape suits. Files before
    // version 2: all. Else the codes of the title line's code block: "PT" plane truss, "PF" plane
    // frame, "ST" space truss, "SF" space frame (case-sensitive); failure, all false, without a
    // code block. Failure, types untouched, outside 1 .. count.
    ETMeshError umGetMeshStructureTypes(int shape, bool types[6]) const;
    // The shape's category; shapes -2 to 0 (the built-in meshes) are Plates & Tanks. Files before
    // version 2: Other. Else the first keyword of the code block (any case) of TRUSS, FRAME, TANKS,
    // FLOOR, WALL, FOOTING, ROOF; Other with none. Failure (category Other) for a null category,
    // a shape outside -2 .. count or a title line without a code block.
    ETMeshError umGetMeshGroupType(int shape, ETMeshCategory* category) const;

    // The stored lines, in file order.
    const QList<QByteArray>& lines() const { return m_lines; }
    // Index of the title line of shape 1 .. count (element i of the array); -1 outside.
    int shapeLine(int shape) const;
    int fileSize() const { return m_fileSize; }

    // Forgets what was read.
    void clear();

private:
    // The code block of the shape's title line: after the first "{" up to the first "}" (the
    // rest of the line when "}" is missing or stands right after "{"); false without "{".
    bool codeBlock(int shape, QByteArray& block) const;

    QList<QByteArray> m_lines;
    CTArray<int> m_shapeLines;
    int m_fileSize = 0;
    int m_shapeCount = 0;
    int m_version = -1;
};

// The dialogs library's one generator.
extern CStandardStructureGenerator theStandardGenerator;

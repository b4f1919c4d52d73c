#pragma once
// The standard-structure generator: the parametric library of standard structures (trusses,
// frames, tanks, floors, walls, footings, roof systems) read from the standard shape file of the
// shared data folder. The program reads the file once at start-up (ReadData) and lists its
// shapes; the queries and the generation work on the stored lines.
//
// The file's layout is described in data/README.md. In short, a shape is a title line
// "[title] {codes}", a picture line, the parameter and gradation letters, one description and one
// range line per letter, and a "PRIM" line followed by the primitive count and the primitives
// (CYL, DSK, PLN, MEM, BEM), whose dimensions are expressions over the letters.
//
// A shape whose lines break the layout (a missing line or field, a bad expression, a tenth
// letter, an over-long name prefix, an empty range line) is refused as a whole: the message names
// the file, the line and the column, and nothing of that shape is made. The other shapes of the
// file are offered as usual.
#include "QMTData/Coordinate.h"
#include "QMTData/Data.h"
#include "toolkit/core/TArray.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

class CPlanar;
class QWidget;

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
    // Most parameters, and most gradations, of a shape.
    static constexpr int kMaxLetters = 9;
    // Longest name prefix of a primitive (the model's names are built on it).
    static constexpr int kMaxPrefixLength = 31;
    // Most members one MEM or BEM primitive may make, and most parts of a mesh side.
    static constexpr int kMaxMembers = 100000;
    static constexpr int kMaxMeshParts = 1000;
    static constexpr int kMaxRepeats = 1000;

    // The parameters of one shape: letters, descriptions and the values entered (internal units:
    // lengths in inches, angle parameters in radians).
    struct MeshParameterInfo
    {
        int count = 0;
        std::array<char, kMaxLetters> names{};
        std::array<QString, kMaxLetters> descriptions;
        std::array<double, kMaxLetters> values{};
    };
    // The gradations of one shape: letters, descriptions and the element counts entered.
    struct MeshGradationInfo
    {
        int count = 0;
        std::array<char, kMaxLetters> names{};
        std::array<QString, kMaxLetters> descriptions;
        std::array<int, kMaxLetters> values{};
    };

    // What went wrong where in the file: the stored line (0-based; -1 when the fault has no line)
    // and the column (1-based; 0 for the whole line).
    struct Fault
    {
        int line = -1;
        int column = 0;
        QString what;
    };

    CStandardStructureGenerator() = default;

    // Reads the shape file named by the settings (the file section's standard shape file) into
    // memory; on failure nothing is loaded (no shapes).
    void ReadData();
    // The same from a given file. The sample values of its shapes come from the samples file
    // beside it (readSamples), when there is one.
    bool ReadData(const QString& path);

    // The samples file of a shape file: "<name>.samples.txt" beside "<name>.txt".
    static QString samplesPath(const QString& shapeFile);
    // Reads the sample values of the shapes: one shape a line, its title, a tab, then letter=value
    // pairs in internal units (lengths in inches, angles in radians); "#" starts a comment line.
    // False, with nothing kept, when the file cannot be read.
    bool readSamples(const QString& path);
    // Puts the sample values of shape 1 .. count under the letters that have one; false when the
    // shape has none at all. The letters must be filled first (umGetParameterData,
    // umGetGradationData); has[k] tells whether letter k got a value (parameters first, then
    // gradations).
    bool sampleValues(int shape, MeshParameterInfo& parameters, MeshGradationInfo& gradations,
                      std::array<bool, 2 * kMaxLetters>& has) const;

    // Number of shapes of the file (0 when nothing is loaded).
    int umGetNumberOfMeshes() const { return m_shapeCount; }
    // The file's version: the number after "~Version", 0 to 10; -1 when there is none.
    int umGetShapeFileVersion() const { return m_version; }

    // The title of shape 1 .. count: the text between "[" and the first "]" of its title line (the
    // rest of the line when "]" is missing or stands right after "["); failure outside 1 .. count.
    ETMeshError umGetMeshTitle(int shape, QString& title) const;
    // The picture of shape 1 .. count: the program folder followed by the shape's picture line.
    // Failure outside 1 .. count (path untouched); for a shape without a picture line, path is the
    // program folder's GenerateStandard.bmp and the answer failure.
    ETMeshError umGetMeshBitmap(int shape, QString& path) const;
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

    // The shape's parameter letters and descriptions (values untouched); count 0 and failure for a
    // shape outside 1 .. count or one whose lines break the layout.
    ETMeshError umGetParameterData(int shape, MeshParameterInfo& parameters) const;
    // The same for the gradations.
    ETMeshError umGetGradationData(int shape, MeshGradationInfo& gradations, int parameterCount) const;
    // Checks the parameter values against their range lines (bounds over the parameter and
    // gradation values); a value out of range, or a fault of the file, is shown over parent and
    // gives failure.
    ETMeshError umCheckParameterData(int shape, const MeshParameterInfo& parameters,
                                     const MeshGradationInfo& gradations, QWidget* parent) const;
    // The same for the gradation values (bounds over the gradation values only).
    ETMeshError umCheckGradationData(int shape, const MeshGradationInfo& gradations, int parameterCount,
                                     QWidget* parent) const;
    // Generates the shape at origin with the values given, turned by angle (radians) about axis
    // through the global origin, as the one undo step "Generate Standard". The whole shape is read
    // and worked out first: a fault of the file or a value out of range is shown over parent and
    // nothing is made. A run that ends early (Cancel in the progress dialog the caller opened, a
    // refusal of the controller) keeps what it made as that one step and gives failure. The
    // plate template null: the controller's plate seed.
    ETMeshError umGenerate(int shape, const MeshParameterInfo& parameters, const MeshGradationInfo& gradations,
                           const CCoordinate& origin, QWidget* parent, CCoordinate axis, double angle,
                           const CPlanar* plateTemplate) const;
    // Whether the parameter letter names an angle (entered in the angle unit, held in radians):
    // a lower-case letter from version 1 on.
    bool umAngleParameter(char letter) const;

    // Whether the shape's lines follow the layout (title, letters, descriptions, range lines and
    // the primitive count with its lines); false with the fault. Nothing is shown.
    bool checkLayout(int shape, Fault& fault) const;
    // The whole shape read against the layout: false with the fault (line, column, what) when a
    // line, letter, field or expression is wrong; the values are the ones to try the expressions
    // with (ranges are not checked). Nothing is shown.
    bool checkShape(int shape, const MeshParameterInfo& parameters, const MeshGradationInfo& gradations,
                    Fault& fault) const;
    // A fault as the user reads it: "<file>, line <n>, column <c>: <what>".
    QString faultText(const Fault& fault) const;

    // Expressions. The real form: the letters of the parameters and gradations (and, inside a BEM
    // primitive, "#" for the running member number when running is not null) stand for their
    // values; numbers (decimals too), + - * / ^, brackets and the words SIN, COS, EXP, SQRT, LOG,
    // TAN, COTAN, ASIN, ACOS, ATAN, PI (any case; a word is read before letters) and NONE (zero).
    // False with the fault's column (1-based, in expression) and what for an expression that
    // cannot be worked out.
    static bool evaluate(std::string_view expression, const MeshParameterInfo* parameters,
                         const MeshGradationInfo* gradations, const int* running, double& value, Fault& fault);
    // The integer form (gradation letters only): the value plus one half, cut toward zero.
    static bool evaluateInt(std::string_view expression, const MeshGradationInfo* gradations, const int* running,
                            int& value, Fault& fault);
    // The same, 0 (and 0.0) for an expression that cannot be worked out.
    static double umGetValueOf(std::string_view expression, const MeshParameterInfo& parameters,
                               const MeshGradationInfo& gradations);
    static int umGetIntValueOf(std::string_view expression, const MeshGradationInfo& gradations);

    // The stored lines, in file order.
    const QList<QByteArray>& lines() const { return m_lines; }
    // Index of the title line of shape 1 .. count (element i of the array); -1 outside.
    int shapeLine(int shape) const;
    int fileSize() const { return m_fileSize; }
    // The file read last (empty when nothing is loaded).
    const QString& path() const { return m_path; }

    // Forgets what was read.
    void clear();

private:
    struct Layout;
    struct Primitive;

    // The code block of the shape's title line: after the first "{" up to the first "}" (the
    // rest of the line when "}" is missing or stands right after "{"); false without "{".
    bool codeBlock(int shape, QByteArray& block) const;
    // The shape's lines by the layout; false with the fault.
    bool readLayout(int shape, Layout& layout, Fault& fault) const;
    // The range check of one kind of letters; false with the fault or, for a value out of range,
    // with outOfRange set to the letter's slot.
    bool checkRanges(const Layout& layout, bool gradationsOnly, const MeshParameterInfo& parameters,
                     const MeshGradationInfo& gradations, int& outOfRange, Fault& fault) const;
    // Reads the shape's layout and puts the given values under its letters; a fault is shown.
    bool prepare(int shape, const MeshParameterInfo& parameters, const MeshGradationInfo& gradations, Layout& layout,
                 MeshParameterInfo& p, MeshGradationInfo& g, QWidget* parent) const;
    // The range check of one kind of letters with its message; true when all pass.
    bool checkValues(const Layout& layout, bool gradationsOnly, const MeshParameterInfo& p, const MeshGradationInfo& g,
                     QWidget* parent) const;
    // Reads and works out the primitives; false with the fault.
    bool planPrimitives(const Layout& layout, const MeshParameterInfo& parameters, const MeshGradationInfo& gradations,
                        std::vector<Primitive>& plan, Fault& fault) const;
    // Shows a message over parent (caption "Brevant", exclamation).
    static void report(QWidget* parent, const QString& text);

    QList<QByteArray> m_lines;
    CTArray<int> m_shapeLines;
    // The sample values by shape title: letter -> value.
    QHash<QString, QMap<char, double>> m_samples;
    QString m_path;
    int m_fileSize = 0;
    int m_shapeCount = 0;
    int m_version = -1;
};

// Puts the saved name prefixes of nodes, members and plates back when a run of a generator ends.
class CPrefixGuard
{
public:
    CPrefixGuard() : m_node(smPrefix[pkNode]), m_member(smPrefix[pkMember]), m_planar(smPrefix[pkPlanar]) {}
    ~CPrefixGuard()
    {
        smPrefix[pkNode] = m_node;
        smPrefix[pkMember] = m_member;
        smPrefix[pkPlanar] = m_planar;
    }
    CPrefixGuard(const CPrefixGuard&) = delete;
    CPrefixGuard& operator=(const CPrefixGuard&) = delete;

private:
    QString m_node, m_member, m_planar;
};

// The dialogs library's one generator.
extern CStandardStructureGenerator theStandardGenerator;

// The standard shape file: expressions, range lines, refused shapes and the generation of the
// primitives.
#include "BVUser/Controller.h"
#include "QMTCore/DataFiles.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Data.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <numbers>

namespace {

using Generator = CStandardStructureGenerator;

// A generator loaded from the given file content (written under name).
void load(Generator& g, const QByteArray& content, const QString& name = QStringLiteral("Shapes.txt"))
{
    // Tests share the default name, so the file is truncated and written anew for each content.
    // The name matters to the damage test, which looks for it in the message.
    const QString path = QDir(bvtest::scratchDir()).filePath(name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    // Closed before reading, so that buffered bytes are on disk when the generator opens the same
    // path.
    f.close();
    ASSERT_TRUE(g.ReadData(path));
}

// Fills the parallel arrays of names and values. The count serves as the next free index and is
// raised with the value, so the name has to be stored first.
Generator::MeshParameterInfo parameters(std::initializer_list<std::pair<char, double>> letters)
{
    Generator::MeshParameterInfo p;
    for (const auto& [name, value] : letters) {
        p.names[std::size_t(p.count)] = name;
        p.values[std::size_t(p.count++)] = value;
    }
    return p;
}

// The same for the gradation letters, whose values are whole numbers of divisions.
Generator::MeshGradationInfo gradations(std::initializer_list<std::pair<char, int>> letters)
{
    Generator::MeshGradationInfo g;
    for (const auto& [name, value] : letters) {
        g.names[std::size_t(g.count)] = name;
        g.values[std::size_t(g.count++)] = value;
    }
    return g;
}

// A shape of the given letters, range lines and primitive lines, as the file writes it.
QByteArray shape(const QByteArray& title, const QByteArray& parameterLetters, const QByteArray& gradationLetters,
                 const QList<QByteArray>& ranges, const QList<QByteArray>& primitives)
{
    // The order of these lines is fixed: title with its structure types, picture, a heading,
    // parameter letters, gradation letters, a heading and a rule. That makes seven lines before
    // the descriptions, with the parameter letters on the fourth and the gradation letters on the
    // fifth; the line numbers expected by the damage test are built on this.
    QByteArray s = "[" + title + "] {PT PF ST SF TRUSS}\n" + "picture.bmp\n" + "Dimensions\n" + parameterLetters + ";\n"
        + gradationLetters + ";\n" + "Descriptions\n" + "----\n";
    // One description line per letter, parameters first. "Size A" is the wording that comes back
    // in the messages about values out of range.
    for (char c : parameterLetters + gradationLetters)
        s += QByteArray("Size ") + c + "\n";
    for (const QByteArray& r : ranges)
        s += r + "\n";
    // The count is taken from the list and so agrees with the lines that follow. Rows that need a
    // wrong count replace the text "PRIM\n0" afterwards.
    s += "PRIM\n" + QByteArray::number(primitives.size()) + "\n";
    for (const QByteArray& p : primitives)
        s += p + "\n";
    return s;
}

} // namespace

TEST(StandardShapeExpressions, WorkOutNumbersWordsAndLetters)
{
    // The letters are picked to collide with words and with each other: P beside PI, a beside A
    // with another value, and N and I, which also occur in SIN and PI. C is negative, to test the
    // power.
    const auto p = parameters({{'A', 3.5}, {'B', 2}, {'P', 10}, {'C', -3}, {'D', 1.23456789012}, {'a', 0.5}});
    const auto g = gradations({{'N', 4}, {'I', 3}});
    // The value of "#", the number of the current member. It is passed by pointer, and a null
    // pointer means that "#" has no meaning in the expression.
    const int running = 5;
    struct Row
    {
        const char* expression;
        double value;
    };
    // Some rows traced: "2*A+1" is 2*3.5+1 = 8, "(A+B)/(N-I)" is 5.5/1 = 5.5, "P*N" is 10*4 = 40,
    // and "#*2" is 5*2 = 10. NONE counts as 0 and can be part of a sum.
    const Row rows[] = {
        {"2*A+1", 8.0},
        {"1.5", 1.5}, // decimals are numbers
        {"0.25*B", 0.5},
        {"2+3*4", 14.0},
        {"(2+3)*4", 20.0},
        {"2^3", 8.0},
        {"C^2", 9.0}, // a negative letter keeps its sign under the power
        {"-A", -3.5},
        {"D", 1.23456789012}, // full precision, not six digits
        {"PI/2", std::numbers::pi / 2},
        {"pi", std::numbers::pi},
        {"P*N", 40.0}, // P alone is the letter
        {"PI*N", std::numbers::pi * 4},
        {"SIN(PI/2)", 1.0},
        {"sin(a)", std::sin(0.5)}, // the word before the letters s, i, n
        {"COS(0)*B", 2.0},
        {"SQRT(B*8)", 4.0},
        {"NONE", 0.0},
        {"none+A", 3.5},
        {"ATAN(1)*4", std::numbers::pi},
        {"#*2", 10.0},
        {"(A+B)/(N-I)", 5.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expression);
        // No row expects -1, so a call that reported success without storing a value would be
        // noticed.
        double v = -1;
        Generator::Fault fault;
        ASSERT_TRUE(Generator::evaluate(row.expression, &p, &g, &running, v, fault)) << fault.what.toStdString();
        EXPECT_NEAR(v, row.value, 1e-12);
    }
    // The short form returns the value directly and has no argument for a fault.
    EXPECT_NEAR(Generator::umGetValueOf("2*A+1", p, g), 8.0, 1e-12);
}

TEST(StandardShapeExpressions, IntegerFormRoundsHalfUpTowardZero)
{
    const auto g = gradations({{'N', 4}, {'M', 3}});
    struct Row
    {
        const char* expression;
        int value;
    };
    // The results are those of adding a half and cutting toward zero: 2.5 becomes 3.0 and gives 3,
    // 2.4 becomes 2.9 and gives 2, and -2.7 becomes -2.2 and gives -2. N/3 is 1.33, which gives 1.
    const Row rows[] = {{"2.5", 3}, {"-2.7", -2}, {"2.4", 2}, {"N/3", 1}, {"N*M", 12}, {"N/2+M", 5}, {"NONE", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expression);
        int v = -1;
        Generator::Fault fault;
        ASSERT_TRUE(Generator::evaluateInt(row.expression, &g, nullptr, v, fault)) << fault.what.toStdString();
        EXPECT_EQ(v, row.value);
    }
    EXPECT_EQ(Generator::umGetIntValueOf("N*M", g), 12);
    // The short form has no way to report a fault and answers 0 instead, so a caller cannot tell a
    // bad expression from a count of zero.
    EXPECT_EQ(Generator::umGetIntValueOf("N*A", g), 0) << "a parameter letter has no place in a count";
}

// Columns count from 1. Text that stops too early is reported one place past its end, so the four
// characters of "2*A+" give column 5. Faults of calculation are found after the operand has been
// read: "A/Z" gives 4 and "SQRT(0-A)" gives 10, both just past the text.
TEST(StandardShapeExpressions, AFaultNamesItsColumn)
{
    // Z is 0 so that "A/Z" divides by zero through a letter; A is positive, so 0-A is a negative
    // root.
    const auto p = parameters({{'A', 3.5}, {'Z', 0}});
    const auto g = gradations({{'N', 4}});
    struct Row
    {
        const char* expression;
        int column;
        const char* says;
    };
    const Row rows[] = {
        {"2*A+", 5, "ends too early"},
        {"2*X", 3, "\"X\" in the expression \"2*X\" is not a letter of this shape"},
        {"(A+1", 5, "ends too early"},
        {"A+1)", 4, "cannot be read"},
        {"2..5", 3, "cannot be read"},
        {"#+1", 1, "not a letter"}, // outside a BEM primitive
        {"A/Z", 4, "division by zero"},
        {"SQRT(0-A)", 10, "SQRT"},
        {"A%2", 2, "\"%\""},
        {"", 1, "missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expression);
        // A value no expression here could produce, to show that a fault leaves the caller's
        // variable untouched.
        double v = 12345;
        Generator::Fault fault;
        // The null pointer in fourth place means there is no running member number, which is why
        // "#+1" is refused here although "#*2" was accepted above.
        EXPECT_FALSE(Generator::evaluate(row.expression, &p, &g, nullptr, v, fault));
        EXPECT_EQ(fault.column, row.column);
        EXPECT_TRUE(fault.what.contains(QString::fromLatin1(row.says))) << fault.what.toStdString();
        EXPECT_EQ(v, 12345) << "a fault leaves the value";
    }
    int n = 0;
    Generator::Fault fault;
    EXPECT_FALSE(Generator::evaluateInt("N*A", &g, nullptr, n, fault));
    // Only the gradation letters are known to the integer form, so the A in column 3 is unknown
    // even though it is a parameter elsewhere.
    EXPECT_EQ(fault.column, 3);
    // The expression can be read, but 1000000000000 does not fit an int, so it has to be a fault
    // and not a wrapped number.
    EXPECT_FALSE(Generator::evaluateInt("10^12", &g, nullptr, n, fault)) << "beyond any count";
}

TEST(StandardShapeFile, LineEndsOfEveryKindReadAlike)
{
    // The primitive is a series of N members, each running from (#-1)*L/N to #*L/N. With L = 120
    // and N = 3 set below, they span 0 to 40, 40 to 80 and 80 to 120.
    const QByteArray lf =
        "~Version 3\n" + shape("Beam", "L", "N", {"L =1000 0", "N =50 =1"}, {"BEM N (#-1)*L/N 0 0 #*L/N 0 0 B FIX"});
    QByteArray crlf = lf, cr = lf;
    // The same text is rewritten with CR LF and with CR alone. A reader that knew only line feeds
    // would see the last as one long line.
    crlf.replace("\n", "\r\n");
    cr.replace("\n", "\r");
    for (const QByteArray& content : {lf, crlf, cr}) {
        Generator g;
        load(g, content);
        // Shapes are numbered from 1, so the one shape here is number 1 in the calls that follow.
        ASSERT_EQ(g.umGetNumberOfMeshes(), 1);
        EXPECT_EQ(g.umGetShapeFileVersion(), 3);
        Generator::MeshParameterInfo p;
        Generator::MeshGradationInfo gr;
        ASSERT_EQ(g.umGetParameterData(1, p), meshSuccess);
        // Takes the number of parameters just read, so the parameter data has to be fetched first.
        ASSERT_EQ(g.umGetGradationData(1, gr, p.count), meshSuccess);
        EXPECT_EQ(p.count, 1);
        EXPECT_EQ(p.descriptions[0], QStringLiteral("Size L"));
        EXPECT_EQ(gr.count, 1);
        EXPECT_EQ(gr.names[0], 'N');
        QString picture;
        EXPECT_EQ(g.umGetMeshBitmap(1, picture), meshSuccess);
        EXPECT_EQ(picture, finiteExePath() + QStringLiteral("picture.bmp")) << "beside the program";
        // Stands in for what the user would enter: the file gives the letters and their bounds,
        // and the caller supplies the values before generating.
        p.values[0] = 120;
        gr.values[0] = 3;
        bvtest::RecordingController controller;
        EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshSuccess);
        // One member for each value of "#" from 1 to N, whichever line ending the file had.
        EXPECT_EQ(std::count(controller.calls().begin(), controller.calls().end(), "generateMember"), 3);
    }
}

TEST(StandardShapeFile, RangeLinesBoundTheValues)
{
    Generator g;
    // A range line holds the letter, its upper bound and its lower bound, in that order. An "="
    // makes a bound inclusive, "non" leaves it open, and text after the second bound is ignored. A
    // bound may be an expression in other letters: "=A*2 A" lets E lie above A and up to twice A.
    // A line with the letter and ";" sets no bounds.
    load(g,
         "~Version 3\n"
             + shape("Ranges", "ABCDE", "NM",
                     {"A =100 0", "B non =1 ignored rest", "C;", "D    ;", "E =A*2 A", "N =20 =1", "M 10 N;"}, {}));
    struct Row
    {
        char letter;
        double value;
        bool accepted;
    };
    const Row rows[] = {
        {'A', 0, false},   {'A', 0.001, true}, {'A', 100, true}, {'A', 100.1, false}, // 0 < A <= 100
        {'B', 1, true},    {'B', 0.99, false}, {'B', 1e9, true},                      // B >= 1
        {'C', -1e9, true}, {'D', 1e9, true},                                          // no bounds
        {'E', 50, false},  {'E', 50.01, true}, {'E', 100, true}, {'E', 100.5, false}, // A < E <= 2A, A = 50
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.letter) + " = " + std::to_string(row.value));
        auto p = parameters({{'A', 50}, {'B', 1}, {'C', 0}, {'D', 0}, {'E', 75}});
        auto gr = gradations({{'N', 5}, {'M', 5}});
        // The parameters are stored in the order A to E, so the distance of the letter from 'A' is
        // its index.
        p.values[std::size_t(row.letter - 'A')] = row.value;
        // For A = 100 this moves E to 150, inside 100 to 200. Left at 75, E would be below A and
        // the row would fail because of E instead.
        if (row.letter == 'A')
            p.values[4] = row.value * 1.5; // keep E within its bounds
        bvtest::ScriptedMessageBoxes boxes;
        if (!row.accepted)
            boxes.expect(QStringLiteral("Parameter Size %1 is out of range.").arg(QChar::fromLatin1(row.letter)), IDOK);
        EXPECT_EQ(g.umCheckParameterData(1, p, gr, nullptr), row.accepted ? meshSuccess : meshFailure);
    }
    struct GradationRow
    {
        int n, m;
        bool accepted;
    };
    // The bounds on M depend on N. (9, 9) fails because M has to be greater than N, (5, 10)
    // because 10 itself is excluded, and (0, 5) because N starts at 1, while (5, 9) passes.
    const GradationRow gradationRows[] = {{1, 5, true},    {0, 5, false},  {9, 9, false},
                                          {21, 25, false}, {5, 10, false}, {5, 9, true}}; // 1 <= N <= 20, N < M < 10
    for (const GradationRow& row : gradationRows) {
        SCOPED_TRACE(std::to_string(row.n) + " " + std::to_string(row.m));
        auto gr = gradations({{'N', row.n}, {'M', row.m}});
        bvtest::ScriptedMessageBoxes boxes;
        if (!row.accepted)
            boxes.answer(IDOK);
        EXPECT_EQ(g.umCheckGradationData(1, gr, 5, nullptr), row.accepted ? meshSuccess : meshFailure);
        // The box was answered without naming its text, so the wording is checked here. value(0)
        // yields an empty string if no box came up, which fails the check without reading past the
        // list.
        if (!row.accepted)
            EXPECT_TRUE(boxes.texts().value(0).startsWith(QStringLiteral("Gradation Size")))
                << boxes.texts().value(0).toStdString();
    }

    // Generating with a value out of range says so and makes nothing, not even an undo step.
    for (const bool gradation : {false, true}) {
        SCOPED_TRACE(gradation);
        auto p = parameters({{'A', 50}, {'B', 1}, {'C', 0}, {'D', 0}, {'E', 75}});
        // A valid start: B = 1 meets its lower bound, and M = 6 lies between N = 5 and 10. One
        // value is then pushed out, M to 10 or B to 0.5, so that the message can be expected word
        // for word.
        auto gr = gradations({{'N', 5}, {'M', 6}});
        if (gradation)
            gr.values[1] = 10;
        else
            p.values[1] = 0.5;
        bvtest::RecordingController controller;
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(gradation ? QStringLiteral("Gradation Size M is out of range.")
                               : QStringLiteral("Parameter Size B is out of range."),
                     IDOK);
        EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshFailure);
        // The values are checked before the group change is opened. In the other order a refused
        // shape would leave an empty step to undo.
        EXPECT_TRUE(controller.calls().empty());
    }
}

namespace {

// A file of one good shape and one damaged shape: generating the damaged shape shows one
// message naming the file, line and column and makes nothing; the good shape still generates.
struct Damage
{
    const char* name;
    QByteArray damaged; // the second shape, whole
    int line;           // 1-based, in the whole file
    int column;         // 0: the message names the line only
    const char* says;
};

QByteArray goodShape()
{
    return shape("Good", "L", "N", {"L =1000 0", "N =50 =1"}, {"MEM N 0 0 L/N 0 0 0 0 0 L/N 0 0 G FIX"});
}

} // namespace

TEST(StandardShapeFile, ADamagedShapeIsRefusedWithItsPlaceAndNothingIsMade)
{
    // The good shape takes lines 2 .. 14; the damaged one begins on line 15 (its range lines on
    // 22, 23, PRIM on 24, the first primitive on 26).
    const Damage damages[] = {
        {"bad expression",
         shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"MEM N 0 0 L/N 0 0 0 0 0 L*/N 0 0 G FIX"}), 29, 27,
         "cannot be read"},
        {"missing field", shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"MEM N 0 0 L/N 0 0 0 0 0 L/N 0"}), 29, 30,
         "the second end Z is missing"},
        {"unknown letter", shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"MEM N 0 0 L/N 0 0 0 0 0 Q 0 0 G FIX"}),
         29, 25, "\"Q\""},
        {"count from a parameter",
         shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"MEM L 0 0 1 0 0 0 0 0 1 0 0 G FIX"}), 29, 5,
         "not a letter"},
        {"tenth letter", shape("Bad", "ABCDEFGHIJ", "N", {}, {}), 19, 10, "at most 9 parameters"},
        {"letter twice", shape("Bad", "LL", "N", {}, {}), 19, 2, "stands twice"},
        {"reserved letter", shape("Bad", "L", "#", {}, {}), 20, 1, "member number"},
        {"long prefix",
         shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"},
               {"MEM N 0 0 L/N 0 0 0 0 0 L/N 0 0 " + QByteArray(40, 'P') + " FIX"}),
         29, 33, "longer than 31"},
        {"title without its lines", "[Bad] {PT TRUSS}\npicture.bmp\n", 17, 0, "ends before its parameter"},
        {"empty range line", shape("Bad", "L", "N", {"L =1000 0", ""}, {}), 26, 0,
         "range line of the letter \"N\" is empty"},
        {"range line out of order", shape("Bad", "L", "N", {"N =50 =1", "L =1000 0"}, {}), 25, 1,
         "Parameter ordering error"},
        {"range expression", shape("Bad", "L", "N", {"L =1000*( 0", "N =50 =1"}, {}), 25, 10, "ends too early"},
        {"unknown primitive", shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"XYZ 1 2 3"}), 29, 1,
         "Primitive Generation data error"},
        {"too few primitive lines", shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {}).replace("PRIM\n0", "PRIM\n3"),
         28, 0, "0 primitive lines of the 3"},
        {"count not a number", shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {}).replace("PRIM\n0", "PRIM\nx"), 28,
         1, "primitive count"},
        {"zero axis", shape("Bad", "R", "N", {"R =1000 0", "N =50 =1"}, {"CYL R R 0 0 0 0 0 0 0 1 0 0 N N T"}), 29, 15,
         "axis has no length"},
        {"too many members",
         shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"MEM 1000 1000 0 1 1 0 0 0 0 1 0 0 G FIX"}), 29, 5,
         "1002001 members are more than a primitive may make"},
        {"member count from a bad BEM end",
         shape("Bad", "L", "N", {"L =1000 0", "N =50 =1"}, {"BEM N 0 0 0 #*L/ 0 0 B FIX"}), 29, 17, "member 1"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Generator g;
        load(g, "~Version 3\n" + goodShape() + d.damaged, QStringLiteral("Damaged.txt"));
        // Both shapes are counted, the damaged one included: loading succeeds, and the damage
        // comes to light when the shape is generated or checked.
        ASSERT_EQ(g.umGetNumberOfMeshes(), 2);
        // One set of values serves every row: L for most shapes, R for the cylinder with the zero
        // axis.
        const auto p = parameters({{'L', 120}, {'R', 60}});
        const auto gr = gradations({{'N', 4}});
        bvtest::RecordingController controller;
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_EQ(g.umGenerate(2, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshFailure);
        const QString text = boxes.texts().value(0);
        // Column 0 stands for damage without a column, such as an empty range line, and then the
        // message goes straight from the line number to its text.
        const QString place = d.column > 0
            ? QStringLiteral("Damaged.txt, line %1, column %2: ").arg(d.line).arg(d.column)
            : QStringLiteral("Damaged.txt, line %1: ").arg(d.line);
        EXPECT_TRUE(text.contains(place)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(d.says))) << text.toStdString();
        EXPECT_TRUE(controller.calls().empty()) << "nothing is made, no undo step opened";

        Generator::Fault fault;
        // checkShape runs the check by itself and hands the fault back to the caller. It has to
        // agree with umGenerate on both shapes.
        EXPECT_FALSE(g.checkShape(2, p, gr, fault));
        EXPECT_TRUE(g.checkShape(1, p, gr, fault)) << fault.what.toStdString();
        EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshSuccess)
            << "the other shapes are still offered";
        // The good shape has MEM counts N, 0, 0 with N = 4, which makes (4+1)*(0+1)*(0+1) = 5
        // members. The same rule explains the 1002001 in the table, 1001 times 1001.
        EXPECT_EQ(std::count(controller.calls().begin(), controller.calls().end(), "generateMember"), 5);
    }
}

TEST(StandardShapeFile, AShapeReadsOnlyItsOwnPrimitives)
{
    // The first shape has no PRIM line: it makes nothing rather than the next shape's members.
    Generator g;
    // The shape has no letters, so both letter lines are a bare ";". The good shape follows
    // directly with a PRIM line of its own, and a search that ran past the next title would find
    // it and make its members.
    load(g, "~Version 3\n[Empty] {PF FRAME}\npicture.bmp\n\n;\n;\n\n\n" + goodShape());
    bvtest::RecordingController controller;
    EXPECT_EQ(g.umGenerate(1, {}, {}, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshSuccess);
    // A shape without primitives is still a successful run, with its group opened and closed
    // around nothing.
    EXPECT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:Generate Standard", "resetGenerateMessageCounts",
                                        "endGroupChange"}));
}

TEST(StandardShapeGeneration, MemberGridsAndSeries)
{
    Generator g;
    const auto p = parameters({{'L', 100}});
    const auto gr = gradations({{'N', 2}});
    // The BEM's members 2 and 3 have no length: (#-2)*(#-3) is zero for them.
    load(g,
         "~Version 3\n"
             + shape("Grids", "L", "N", {"L =1000 0", "N =50 =1"},
                     {"MEM 0 0 0 0 0 0 0 0 0 L 0 0 One FIX", "MEM 2 1 0 L L 0 0 0 0 0 L 0 Six pinned",
                      "BEM 4 (#-1)*L 0 0 (#-1)*L+L*(#-2)*(#-3) 0 0 B FIX"}));
    bvtest::RecordingController controller;
    // The shape's origin, added to each point: the x values expected below are the file's own plus
    // 1000.
    const CCoordinate origin(1000, 0, 0);
    ASSERT_EQ(g.umGenerate(1, p, gr, origin, nullptr, CCoordinate(), 0, nullptr), meshSuccess);
    // Collects the positions in the call list and not just a count, because generatedPoints looks
    // a member up by the index of its call.
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < controller.calls().size(); ++i)
        if (controller.calls()[i] == "generateMember")
            members.push_back(i);
    // 1 + 6 + (4 minus the two members of # = 2 and # = 3, which have no length).
    ASSERT_EQ(members.size(), 9u);
    EXPECT_EQ(controller.generatedPoints(members[0]),
              (std::vector<CCoordinate>{CCoordinate(1000, 0, 0), CCoordinate(1100, 0, 0)}));
    // MEM 2 1 0: i along X outer, j along Y inner.
    const CCoordinate sixth[] = {{1000, 0, 0},   {1000, 100, 0}, {1100, 0, 0},
                                 {1100, 100, 0}, {1200, 0, 0},   {1200, 100, 0}};
    // Index 0 is the single member of the first line, so the six of the grid are 1 to 6 and the
    // two of the BEM are 7 and 8.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(controller.generatedPoints(members[std::size_t(1 + k)]).front(), sixth[k]) << k;
    EXPECT_EQ(controller.generatedPoints(members[7]).front(), CCoordinate(1000, 0, 0));
    EXPECT_EQ(controller.generatedPoints(members[8]).back(), CCoordinate(1000 + 300 + 200, 0, 0));
    EXPECT_EQ(controller.calls().front(), "startGroupChange:Generate Standard");
    EXPECT_EQ(controller.calls().back(), "endGroupChange");
}

TEST(StandardShapeGeneration, MeshesTurnWithTheShapeAndRepeat)
{
    Generator g;
    // The three primitives test different ways of placing a mesh. The cylinder and the disk pass a
    // position, an axis and sizes, while the plane passes four corners. The "2 0 0 H" at the end
    // of the plane line asks for two more copies, each H further along Z.
    load(g,
         "~Version 3\n"
             + shape("Meshes", "RH", "NM", {"R =1000 0", "H =1000 0", "N =50 =1", "M =50 =1"},
                     {"CYL R H R 0 0 0 0 1 0 1 0 0 N M Shell", "DSK 0 R R 0 H 0 0 1 1.5708 1 0 0 N M Roof",
                      "PLN 0 0 0 R 0 0 R H 0 0 H 0 N M Wall 2 0 0 H"}));
    bvtest::RecordingController controller;
    const auto p = parameters({{'R', 10}, {'H', 20}});
    const auto gr = gradations({{'N', 3}, {'M', 2}});
    const double quarter = std::numbers::pi / 2;
    ASSERT_EQ(g.umGenerate(1, p, gr, CCoordinate(0, 0, 0), nullptr, CCoordinate(0, 0, 1), quarter, nullptr),
              meshSuccess);
    const auto& calls = controller.calls();
    // Finds the index of the nth call of a given name, counting from 0, which is what meshAt
    // needs. If there are not that many it returns the size of the list; the last check uses this
    // to show that no fourth plane was made.
    const auto at = [&](const char* what, int nth) {
        int seen = 0;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == what && seen++ == nth)
                return i;
        return calls.size();
    };
    const auto cyl = controller.meshAt(at("umMakeCylinder", 0));
    // The offset (R, 0, 0) turns a quarter about Z with the shape; the maker turns the mesh.
    EXPECT_EQ(cyl.points[0], CCoordinate(0, 10, 0));
    EXPECT_EQ(cyl.points[1], CCoordinate(0, 0, 1));
    EXPECT_DOUBLE_EQ(cyl.size1, 10);
    EXPECT_DOUBLE_EQ(cyl.size2, 20);
    EXPECT_DOUBLE_EQ(cyl.angle, 2 * std::numbers::pi) << "0 is a full turn";
    // The cylinder takes its divisions in the opposite order to the file: M = 2 along the axis
    // comes first, then N = 3 around. For the disk and the plane N comes first.
    EXPECT_EQ(cyl.parts1, 2) << "elements along";
    EXPECT_EQ(cyl.parts2, 3) << "elements around";
    EXPECT_TRUE(cyl.rotated && cyl.split);
    EXPECT_DOUBLE_EQ(cyl.rotationAngle, quarter);
    const auto disk = controller.meshAt(at("umMakeDisk", 0));
    EXPECT_DOUBLE_EQ(disk.size1, 0);
    EXPECT_DOUBLE_EQ(disk.angle, 1.5708);
    EXPECT_EQ(disk.parts1, 3);
    // The plane mesh: made three times, shifted along Z by H; its corner (R, 0, 0) turns to (0, R, 0).
    for (int r = 0; r < 3; ++r) {
        // The corners themselves are turned here, unlike the cylinder's own mesh. The shift runs
        // along Z, the axis of rotation, so the turn leaves it alone and the copies stand at z =
        // 0, 20 and 40.
        const auto plane = controller.meshAt(at("umMakePlane", r));
        ASSERT_EQ(plane.points.size(), 4u) << r;
        EXPECT_EQ(plane.points[1], CCoordinate(0, 10, 20.0 * r)) << r;
        EXPECT_EQ(plane.parts1, 3);
        EXPECT_EQ(plane.parts2, 2);
    }
    EXPECT_EQ(at("umMakePlane", 3), calls.size());
}

TEST(StandardShapeGeneration, ARunThatEndsEarlyKeepsWhatItMadeAsOneStep)
{
    Generator g;
    // Two rows of N+1 = 10 members, each 10 long: the first along X at y = 0, the second at y =
    // 10. A full run makes 20, so lower numbers show where a run stopped.
    load(g,
         "~Version 3\n"
             + shape("Rows", "L", "N", {"L =1000 0", "N =50 =1"},
                     {"MEM N 0 0 L 0 0 0 0 0 L 0 0 First FIX", "MEM N 0 0 L 0 0 0 L 0 L L 0 Second FIX"}));
    const auto p = parameters({{'L', 10}});
    const auto gr = gradations({{'N', 9}});
    // The name prefixes are a global table that a run changes to the prefix in the primitive line,
    // such as "First". The old ones are saved to check that runs ending early put them back too.
    const QString nodePrefix = smPrefix[pkNode], memberPrefix = smPrefix[pkMember];

    {
        // A member refused by the controller ends the run: the second row is not made.
        bvtest::RecordingController controller;
        controller.refuse("generateMember");
        EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshFailure);
        // The refused call is recorded as well, so 1 means that the run stopped at its first
        // member.
        EXPECT_EQ(std::count(controller.calls().begin(), controller.calls().end(), "generateMember"), 1);
        EXPECT_EQ(controller.calls().back(), "endGroupChange");
        // No group may stay open after a failure, or later changes would become part of the same
        // undo step.
        EXPECT_EQ(controller.openGroups(), 0);
    }
    {
        // Cancel in the progress dialog half-way through the first row.
        ASSERT_TRUE(StartProgressDialog(QStringLiteral("Generate"), true));
        bvtest::RecordingController controller;
        int made = 0;
        // Called by the recorder as calls come in, which lets the test press Cancel in the middle
        // of a run, at the fourth member.
        controller.onCall = [&](const std::string& call) {
            if (call == "generateMember" && ++made == 4)
                CancelProgressDialog();
        };
        EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshFailure);
        // Cancelling ends the run but leaves the dialog to the one who started it, so it is
        // removed here before the next run.
        KillProgressDialog();
        // The fourth member was already under way; the run sees the cancel before it asks for a
        // fifth.
        EXPECT_EQ(made, 4);
        EXPECT_EQ(controller.calls().front(), "startGroupChange:Generate Standard");
        EXPECT_EQ(controller.calls().back(), "endGroupChange");
    }
    EXPECT_EQ(smPrefix[pkNode], nodePrefix) << "the prefixes are put back after a run";
    EXPECT_EQ(smPrefix[pkMember], memberPrefix);

    // Into a real model: a run that a refusal ends (a member already there) is one undo step.
    theController.openNewProject();
    theController.modify(esSpaceFrame);
    // Lies exactly where the fifth member of the first row would go, from x = 40 to 50. The
    // members from 0 to 40 are made, and then the controller refuses the duplicate. No recorder is
    // active here, so the calls change the real model.
    ASSERT_NE(theController.generateMember(CCoordinate(40, 0, 0), CCoordinate(50, 0, 0)), nullptr);
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshFailure);
    }
    // The member placed beforehand plus the four of the run. They stay in the model after the
    // failure; taking them away is left to undo.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 5) << "four made before the refusal";
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Standard"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1) << "one undo takes the whole run back";

    // At z = 100 the rows are clear of the member at z = 0, so nothing is refused: 20 new members
    // and the old one make 21.
    EXPECT_EQ(g.umGenerate(1, p, gr, CCoordinate(0, 0, 100), nullptr, CCoordinate(), 0, nullptr), meshSuccess);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 21);
    EXPECT_EQ(smPrefix[pkMember], memberPrefix);
    theController.closeProject();
}

// The batch mode of the real program, run as an engineer runs it (Brevant10 -i frame.std -o
// out.txt): the report it writes, read back by its documented layout (docs/batch-results.md), and
// its exit codes, each of which leaves every file but the output alone.
#include "QMTCore/Units.h"
#include "common/ProgramRun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

using BatchOutcome = bvtest::ProgramRun;

// Runs the program's batch mode in a folder; the exit code as the shell sees it (-1 is 255, -4 is
// 252), the error output apart.
BatchOutcome batch(const QStringList& arguments, const QString& folder)
{
    return bvtest::RunProgram(arguments, folder, false);
}

void put(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(bvtest::PutFile(path, bytes)) << path.toStdString();
}

QByteArray bytesOf(const QString& path)
{
    return bvtest::FileBytes(path);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A part of the report: a table's headings and rows, or a summary's lines.
struct Part
{
    QStringList headings;
    QList<QStringList> rows;
    QStringList lines;
};

// Reads a report by its layout: a title line, a heading line, tab-separated rows, a blank line.
QMap<QString, Part> readReport(const QString& path)
{
    QMap<QString, Part> parts;
    const QStringList lines = QString::fromUtf8(bytesOf(path)).split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size();) {
        if (lines[i].isEmpty()) {
            ++i;
            continue;
        }
        Part& part = parts[lines[i++]];
        if (i < lines.size() && lines[i].contains(QLatin1Char('\t')))
            part.headings = lines[i++].split(QLatin1Char('\t'));
        for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
            part.lines << lines[i];
            part.rows << lines[i].split(QLatin1Char('\t'));
        }
    }
    return parts;
}

// The value of a column (by its heading without the unit) in the row whose first cells match.
double cellOf(const Part& table, const QString& heading, const QStringList& key, ETUnit unit)
{
    int column = -1;
    for (int c = 0; c < table.headings.size(); ++c)
        if (table.headings[c] == heading || table.headings[c].startsWith(heading + QStringLiteral(" ("))) {
            column = c;
            // The heading names the unit the values are in.
            if (unit != unNumber)
                EXPECT_EQ(table.headings[c], QStringLiteral("%1 (%2)").arg(heading, Units::showUnit(unit)));
        }
    if (column < 0)
        return std::nan("");
    for (const QStringList& row : table.rows)
        if (row.mid(0, key.size()) == key)
            return unit == unNumber ? row[column].toDouble() : Units::internalValue(unit, row[column].toDouble());
    return std::nan("");
}

// A 10 ft cantilever along X, fixed at node 1: case 1 a tip load, case 2 a uniform load, and the
// combination 1.5 x case 1 + 2 x case 2.
const char* const kCantilever = "STAAD PLANE CANTILEVER\n"
                                "UNIT INCHES KIP\n"
                                "JOINT COORDINATES\n1 0 0 0; 2 120 0 0\n"
                                "MEMBER INCIDENCES\n1 1 2\n"
                                "MEMBER PROPERTY\n1 PRISMATIC AX 10 IZ 100 IY 50 IX 20\n"
                                "CONSTANTS\nE 29000 ALL\nPOISSON 0.3 ALL\n"
                                "SUPPORTS\n1 FIXED\n"
                                "LOAD 1 TIP\nJOINT LOAD\n2 FY -2\n"
                                "LOAD 2 SPAN\nMEMBER LOAD\n1 UNI GY -0.01\n"
                                "LOAD COMBINATION 3 BOTH\n1 1.5 2 2.0\n"
                                "PERFORM ANALYSIS\nFINISH\n";

class BatchRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(BatchRun, ACantileverReportMatchesClosedFormsForItsCasesAndCombination)
{
    put(at("cantilever.std"), kCantilever);
    const BatchOutcome run =
        batch({QStringLiteral("-i"), at("cantilever.std"), QStringLiteral("-o"), at("out.txt")}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString()) << "a run without a display says nothing of the toolkit";
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"cantilever.std", "out.txt"}));
    EXPECT_EQ(bytesOf(at("cantilever.std")), QByteArray(kCantilever));

    const QMap<QString, Part> report = readReport(at("out.txt"));
    const QStringList order = {"Project Summary",        "Node Coordinates",    "Member Properties",
                               "Element Materials",      "Load Cases",          "Nodal Loads",
                               "Member Uniform Loads",   "Member Linear Loads", "Area Side Loads",
                               "Result Extremes",        "Node Displacements",  "Node Reactions",
                               "Member End Forces",      "Story Forces",        "Base Reactions",
                               "Member Result Extremes", "Member Deflections"};
    for (const QString& title : order)
        EXPECT_TRUE(report.contains(title)) << title.toStdString();

    const double L = 120, E = 29000, I = 100, P = -2, w = -0.01;
    struct Case
    {
        const char* name;
        double p, q; // factors of the tip load and the uniform load
    };
    // The cases as the reader names them.
    const Part& cases = report["Load Cases"];
    ASSERT_EQ(cases.rows.size(), 3);
    const Case table[] = {{"", 1, 0}, {"", 0, 1}, {"", 1.5, 2}};
    for (int k = 0; k < 3; ++k) {
        const QString name = cases.rows[k][0];
        const double p = table[k].p * P, q = table[k].q * w;
        const double tip = p * L * L * L / (3 * E * I) + q * L * L * L * L / (8 * E * I);
        const double slope = p * L * L / (2 * E * I) + q * L * L * L / (6 * E * I);
        const double shear = p + q * L;              // the load on the member
        const double moment = p * L + q * L * L / 2; // its moment about the support
        const auto near = [](double actual, double expected, const std::string& what) {
            EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
        };
        const std::string c = name.toStdString();
        const Part& d = report["Node Displacements"];
        near(cellOf(d, "DY", {name, "2"}, unSmallLength), tip, c + " tip deflection");
        near(cellOf(d, "RZ", {name, "2"}, unAngle), slope, c + " tip rotation");
        near(cellOf(d, "DX", {name, "2"}, unSmallLength), 0, c + " no axial movement");
        near(cellOf(d, "DY", {name, "1"}, unSmallLength), 0, c + " the support stays");
        const Part& r = report["Node Reactions"];
        near(cellOf(r, "FY", {name, "1"}, unForce), -shear, c + " vertical reaction");
        near(cellOf(r, "MZ", {name, "1"}, unMoment), -moment, c + " reaction moment");
        EXPECT_TRUE(std::isnan(cellOf(r, "FY", {name, "2"}, unForce))) << "a free node has no reaction row";
        // End forces: the joint's force on the member, local axes (along X: the global ones).
        const Part& f = report["Member End Forces"];
        near(cellOf(f, "Vy", {name, "1", "1"}, unForce), -shear, c + " shear at the support");
        near(cellOf(f, "Mz", {name, "1", "1"}, unMoment), -moment, c + " moment at the support");
        near(cellOf(f, "Vy", {name, "1", "2"}, unForce), p, c + " the tip load on the member's end");
        near(cellOf(f, "Mz", {name, "1", "2"}, unMoment), 0, c + " no moment at the tip");
        near(cellOf(f, "N", {name, "1", "1"}, unForce), 0, c + " no axial force");
        const Part& b = report["Base Reactions"];
        near(cellOf(b, "Reaction FY", {name}, unForce), -shear, c + " base reaction");
        // Mid-span deflection of the 11 places: x = L/2.
        const double x = L / 2;
        const double mid =
            p * x * x * (3 * L - x) / (6 * E * I) + q * x * x * (6 * L * L - 4 * L * x + x * x) / (24 * E * I);
        const Part& m = report["Member Deflections"];
        int places = 0;
        for (const QStringList& row : m.rows)
            places += row.mid(0, 2) == QStringList{name, "1"} ? 1 : 0;
        EXPECT_EQ(places, 11) << c;
        const QString half = m.rows.isEmpty() ? QString() : [&] {
            for (const QStringList& row : m.rows)
                if (row.mid(0, 2) == QStringList{name, "1"}
                    && std::abs(Units::internalValue(unLength, row[2].toDouble()) - x) < 1e-9)
                    return row[2];
            return QString();
        }();
        ASSERT_FALSE(half.isEmpty()) << c;
        near(cellOf(m, "dy", {name, "1", half}, unSmallLength), mid, c + " mid-span deflection");
    }
    // The combination names its factors.
    EXPECT_EQ(cases.rows[2][1], "Factored Combination");
    EXPECT_EQ(cases.rows[2][2], QStringLiteral("1.5 %1 + 2 %2").arg(cases.rows[0][0], cases.rows[1][0]));
    // No value is rounded to display decimals: every number has at most 10 significant digits and
    // the tip deflection of case 1 keeps them.
    const QString tip = [&] {
        for (const QStringList& row : report["Node Displacements"].rows)
            if (row.mid(0, 2) == QStringList{cases.rows[0][0], "2"})
                return row[3];
        return QString();
    }();
    EXPECT_GE(QString(tip).remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QRegularExpression("e.*")).size(),
              9)
        << tip.toStdString();
}

TEST_F(BatchRun, EachFailureEndsWithItsCodeAndTouchesNoFileButTheOutput)
{
    const QByteArray project =
        bytesOf(QCoreApplication::applicationDirPath() + QStringLiteral("/Examples/Portal Frame.bvp"));
    ASSERT_FALSE(project.isEmpty());
    put(at("good.txt"), kCantilever); // a STAAD file by its contents, whatever its name
    put(at("noextension"), kCantilever);
    put(at("frame.bvp"), project);
    put(at("frame.std"), project); // a project file named .std
    put(at("binary.std"), QByteArray("\x00\x01\x02\xff\xfe STAAD", 12));
    put(at("syntax.std"),
        "STAAD PLANE\nJOINT COORDINATES\n1 0 0 0; 2 120 0 0\nMEMBER INCIDENCES\n1 1 2\n"
        "MEMBER PROPPERTY\n1 PRISMATIC AX 10 IZ 100\n");
    // A beam pinned at one end only: a mechanism.
    put(at("mechanism.std"),
        "STAAD PLANE\nUNIT INCHES KIP\nJOINT COORDINATES\n1 0 0 0; 2 120 0 0\n"
        "MEMBER INCIDENCES\n1 1 2\nMEMBER PROPERTY\n1 PRISMATIC AX 10 IZ 100 IY 50 IX 20\n"
        "CONSTANTS\nE 29000 ALL\nSUPPORTS\n1 PINNED\nLOAD 1 DEAD\nJOINT LOAD\n2 FY -1\n");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QStringList inputs = filesIn(dir.path());
    QMap<QString, QByteArray> before;
    for (const QString& f : inputs)
        before[f] = bytesOf(at(f));

    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* output;    // the file written, or null when none may be
        const char* firstLine; // its first line (start), or null
        const char* error;     // a part of the error output
    };
    const Case cases[] = {
        {{"-i", "good.txt"}, 0, "good.txt.txt", "Project Summary", ""},
        // A report style that is not a custom style: the built-in report.
        {{"/I:good.txt", "-O:styled.txt", "-r", "5"}, 0, "styled.txt", "Project Summary", ""},
        {{"-i", "missing.std", "-o", "m.txt"},
         255,
         "m.txt",
         "Could not open file: 'missing.std'",
         "Could not open file"},
        {{"-i", "frame.bvp", "-o", "p.txt"}, 255, nullptr, nullptr, "is not a STAAD input file"},
        {{"-i", "frame.std", "-o", "p.txt"}, 255, nullptr, nullptr, "is not a STAAD input file"},
        {{"-i", "binary.std", "-o", "p.txt"}, 255, nullptr, nullptr, "is not a STAAD input file"},
        {{"-i", "folder", "-o", "p.txt"}, 255, "p.txt", "Could not open file: 'folder'", "Could not open file"},
        {{"-i"}, 255, nullptr, nullptr, "needs a file name"},
        {{"-i", "good.txt", "-o"}, 255, nullptr, nullptr, "needs a file name"},
        {{"-i", "mechanism.std", "-o", "x.txt"},
         254,
         "x.txt",
         "Input file was read OK, analysis failed error code = 7",
         "unstable"},
        {{"-i", "syntax.std", "-o", "s.txt"}, 253, "s.txt", "Unable to parse 'syntax.std'", "Error on line 6"},
        {{"-i", "good.txt", "-o", "nofolder/r.txt"}, 252, nullptr, nullptr, "could not be written"},
        {{"-i", "good.txt", "-o", "folder"}, 252, nullptr, nullptr, "could not be written"},
        {{"-i", "good.txt", "-o", "good.txt"}, 252, nullptr, nullptr, "is the input file"},
        {{"-i", "noextension"}, 252, nullptr, nullptr, "name one with -o"},
        {{"-i", "syntax.std", "-o", "nofolder/s.txt"}, 252, nullptr, nullptr, "could not be written"},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const BatchOutcome run = batch(c.arguments, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.error))) << what << "\n" << run.errors.toStdString();
        QStringList expected = inputs;
        if (c.output)
            expected << QString::fromUtf8(c.output);
        expected.sort();
        EXPECT_EQ(filesIn(dir.path()), expected) << what;
        for (const QString& f : inputs)
            EXPECT_EQ(bytesOf(at(f)), before[f]) << what << ": " << f.toStdString() << " changed";
        if (c.output) {
            const QString text = QString::fromUtf8(bytesOf(at(QString::fromUtf8(c.output))));
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.firstLine))) << what << "\n" << text.toStdString();
            QFile::remove(at(QString::fromUtf8(c.output)));
        }
    }
}

// A file whose lines name objects or cases that do not exist is analysed without them, but the run
// names every such line on the error output and ends with -5: the model is not the file's.
TEST_F(BatchRun, LinesPassedOverAreNamedAndTheExitCodeSaysTheModelDiffers)
{
    QByteArray text = kCantilever;
    text.replace("SUPPORTS\n1 FIXED\n", "SUPPORTS\n1 FIXED\n9 PINNED\n");
    text.replace("JOINT LOAD\n2 FY -2\n", "JOINT LOAD\n2 FY -2\n7 FY -3\n");
    text.replace("CONSTANTS\n", "CONSTANTS\nMATERIAL NOSUCH MEMBER 1\n");
    text.replace("1 1.5 2 2.0\n", "1 1.5 2 2.0 5 1.0\n");
    put(at("partly.std"), text);
    const BatchOutcome run =
        batch({QStringLiteral("-i"), at("partly.std"), QStringLiteral("-o"), at("partly.txt")}, dir.path());
    EXPECT_EQ(run.exitCode, 251) << run.errors.toStdString();
    for (const char* line : {"Passed over: Line 10: material 'NOSUCH' is not defined: MATERIAL NOSUCH MEMBER 1",
                             "Passed over: Line 15: joint 9 does not exist: 9 PINNED",
                             "Passed over: Line 19: joint 7 does not exist: 7 FY -3",
                             "Passed over: Line 24: load case 5 of combination 3 does not exist: 1 1.5 2 2.0 5 1.0",
                             "4 line(s) of it were passed over"})
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(line))) << line << "\n" << run.errors.toStdString();
    // The report of what was analysed is written all the same.
    const QMap<QString, Part> report = readReport(at("partly.txt"));
    EXPECT_EQ(report["Load Cases"].rows.size(), 3);
    EXPECT_NEAR(
        cellOf(report["Node Reactions"], QStringLiteral("FY"), {QStringLiteral("1"), QStringLiteral("1")}, unForce),
        2.0, 1e-6)
        << "the load on the missing joint is not there";

    // A number the program cannot hold is refused with its line, as a line it cannot parse.
    text = kCantilever;
    text.replace("2 FY -2", "2 FY -2e999");
    put(at("huge.std"), text);
    const BatchOutcome huge =
        batch({QStringLiteral("-i"), at("huge.std"), QStringLiteral("-o"), at("huge.txt")}, dir.path());
    EXPECT_EQ(huge.exitCode, 253) << huge.errors.toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytesOf(at("huge.txt")))
                    .startsWith(QStringLiteral("The number -2e999 is out of range\n\nLine 16, column 6: 2 FY -2e999")))
        << bytesOf(at("huge.txt")).toStdString();
}

// Start-up data files that cannot be used are told of on the error output; the batch run never
// waits for a click and analyses as it would without them.
TEST_F(BatchRun, DamagedStartUpDataIsReportedOnTheErrorOutputAndTheRunGoesOn)
{
    const QString data = qEnvironmentVariable("BREVANT_SETTINGS_DIR") + QStringLiteral("/data/");
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("BREVANT_SETTINGS_DIR")) << "the tests' own settings folder";
    put(at("frame.std"), kCantilever);
    const struct
    {
        const char* file;
        QByteArray contents;
        const char* error;
    } cases[] = {
        {"LoadCombinations.txt", "NOT A COMBINATION FILE\n\x01\x02", "building-code combinations are not available"},
        {"LoadCombinations.txt", "BVLOADCOMB 1\nCODE\tBroken\nCOMB\t1.4D\tstrength\t1.4 Dead Load; x.y (Nothing\n",
         "building-code combinations are not available"},
    };
    for (const auto& c : cases) {
        const QString path = data + QString::fromUtf8(c.file);
        put(path, c.contents);
        const BatchOutcome run = batch(
            {QStringLiteral("-i"), QStringLiteral("frame.std"), QStringLiteral("-o"), QStringLiteral("frame.txt")},
            dir.path());
        QFile::remove(path);
        EXPECT_EQ(run.exitCode, 0) << c.file << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.error))) << c.file << "\n" << run.errors.toStdString();
        EXPECT_TRUE(bytesOf(at("frame.txt")).startsWith("Project Summary")) << c.file;
        QFile::remove(at("frame.txt"));
    }
}

TEST_F(BatchRun, AFailedAnalysisWritesItsCodeFollowedByTheEnginesDiagnostics)
{
    put(at("mechanism.std"),
        "STAAD PLANE\nUNIT INCHES KIP\nJOINT COORDINATES\n1 0 0 0; 2 120 0 0\n"
        "MEMBER INCIDENCES\n1 1 2\nMEMBER PROPERTY\n1 PRISMATIC AX 10 IZ 100 IY 50 IX 20\n"
        "CONSTANTS\nE 29000 ALL\nSUPPORTS\n1 PINNED\nLOAD 1 DEAD\nJOINT LOAD\n2 FY -1\n");
    const BatchOutcome run = batch({QStringLiteral("-i:mechanism.std")}, dir.path());
    EXPECT_EQ(run.exitCode, 254);
    const QStringList lines = QString::fromUtf8(bytesOf(at("mechanism.txt"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Input file was read OK, analysis failed error code = "));
    EXPECT_EQ(lines[0], "Input file was read OK, analysis failed error code = 7");
    EXPECT_EQ(lines[1], "The structure is unstable at node 2 in direction RZ.") << "the engine says where it moves";
}

TEST_F(BatchRun, ReactionExtremesCoverEverySupportedNodeOfTheReactionsTable)
{
    // A 20 ft beam pinned at node 1 and held at node 3 by a vertical spring alone (nothing fixed
    // there): the spring's node has reactions like any support.
    put(at("spring.std"), "STAAD PLANE SPRING BEAM\nUNIT INCHES KIP\n"
                          "JOINT COORDINATES\n1 0 0 0; 2 120 0 0; 3 240 0 0\n"
                          "MEMBER INCIDENCES\n1 1 2; 2 2 3\n"
                          "MEMBER PROPERTY\n1 2 PRISMATIC AX 10 IZ 100 IY 50 IX 20\n"
                          "CONSTANTS\nE 29000 ALL\nPOISSON 0.3 ALL\n"
                          "SUPPORTS\n1 PINNED\n3 FIXED BUT FX FY FZ MX MY MZ KFY 10\n"
                          "LOAD 1 NEAR\nJOINT LOAD\n2 FY -10\n"
                          "LOAD 2 FAR\nMEMBER LOAD\n2 CON GY -6 90\n"
                          "PERFORM ANALYSIS\nFINISH\n");
    const BatchOutcome run = batch({"-i", "spring.std", "-o", "spring.txt"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QMap<QString, Part> report = readReport(at("spring.txt"));
    const Part& reactions = report["Node Reactions"];
    const QStringList lines = report["Result Extremes"].lines;

    // Every "Reaction" line gives the smallest and the largest value of its column among the
    // rows of its case in the reactions table, and the nodes that have them.
    const QRegularExpression line(QStringLiteral("^Reaction (\\w+): from (\\S+) \\S+ at (\\S+) to (\\S+) \\S+ at (\\S+)$"));
    QString resultCase;
    int checked = 0;
    for (const QString& text : lines) {
        if (text.startsWith(QLatin1String("-- "))) {
            resultCase = text.mid(3);
            continue;
        }
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        int column = -1;
        for (int c = 0; c < reactions.headings.size(); ++c)
            if (reactions.headings[c].startsWith(m.captured(1) + QStringLiteral(" (")))
                column = c;
        ASSERT_GE(column, 0) << text.toStdString();
        QStringList nodes;
        QMap<QString, double> values;
        double lo = 0, hi = 0;
        for (const QStringList& row : reactions.rows) {
            if (row[0] != resultCase)
                continue;
            const double v = row[column].toDouble();
            lo = nodes.isEmpty() ? v : std::min(lo, v);
            hi = nodes.isEmpty() ? v : std::max(hi, v);
            nodes << row[1];
            values[row[1]] = v;
        }
        EXPECT_EQ(nodes, (QStringList{"1", "3"})) << "the spring's node has its reaction row";
        // The extreme and the node named with it (of equal values, either).
        EXPECT_DOUBLE_EQ(m.captured(2).toDouble(), lo) << text.toStdString();
        EXPECT_DOUBLE_EQ(values.value(m.captured(3), std::nan("")), lo) << text.toStdString();
        EXPECT_DOUBLE_EQ(m.captured(4).toDouble(), hi) << text.toStdString();
        EXPECT_DOUBLE_EQ(values.value(m.captured(5), std::nan("")), hi) << text.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 2 * 3) << "FX, FY and MZ of both cases";
}

TEST_F(BatchRun, ALargeTableIsWrittenWholeAndInOrder)
{
    // A continuous beam of 2,100 members on pinned supports every 10th joint: 23,100 rows of
    // member deflections, written in pieces side by side.
    constexpr int kMembers = 2100;
    QByteArray input = "STAAD PLANE LONG BEAM\nUNIT INCHES KIP\nJOINT COORDINATES\n1 0 0 0 "
        + QByteArray::number(kMembers + 1) + " " + QByteArray::number(60 * kMembers) + " 0 0\n";
    input += "MEMBER INCIDENCES\n1 1 2 " + QByteArray::number(kMembers) + "\n";
    input += "MEMBER PROPERTY\n1 TO " + QByteArray::number(kMembers) + " PRISMATIC AX 10 IZ 100 IY 50 IX 20\n";
    input += "CONSTANTS\nE 29000 ALL\nSUPPORTS\n1 FIXED\n11 TO " + QByteArray::number(kMembers + 1) + " BY 10 PINNED\n";
    input += "LOAD 1 DEAD\nMEMBER LOAD\n1 TO " + QByteArray::number(kMembers) + " UNI GY -0.01\nFINISH\n";
    put(at("beam.std"), input);
    const BatchOutcome run = batch({QStringLiteral("-i"), at("beam.std")}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QMap<QString, Part> report = readReport(at("beam.txt"));
    const Part& deflections = report["Member Deflections"];
    ASSERT_EQ(deflections.rows.size(), 11 * kMembers);
    const Part& nodes = report["Node Displacements"];
    ASSERT_EQ(nodes.rows.size(), kMembers + 1);
    double largest = 0;
    for (const QStringList& row : nodes.rows)
        largest = std::max(largest, std::abs(row[3].toDouble()));
    ASSERT_GT(largest, 0.0);
    for (int m = 1; m <= kMembers; ++m)
        for (int k = 0; k < 11; ++k) {
            const QStringList& row = deflections.rows[(m - 1) * 11 + k];
            ASSERT_EQ(row.size(), 6);
            ASSERT_EQ(row[1], QString::number(m)) << "row " << (m - 1) * 11 + k;
            ASSERT_NEAR(Units::internalValue(unLength, row[2].toDouble()), 6.0 * k, 1e-6) << m << " " << k;
            // At its ends a member's deflection is its nodes' displacement (along X: the same axes).
            if (k == 0 || k == 10)
                ASSERT_NEAR(row[4].toDouble(), nodes.rows[m - 1 + k / 10][3].toDouble(), 1e-9 * largest)
                    << "member " << m << " place " << k;
        }
}

TEST_F(BatchRun, TheReportStyleSwitchWritesThatCustomStyle)
{
    put(at("good.std"), kCantilever);
    // The style file in the user's data folder, as the style manager writes it: one style of two
    // tables, the first under a name of its own.
    const QString styleFile =
        QString::fromLocal8Bit(qgetenv("BREVANT_SETTINGS_DIR")) + QStringLiteral("/data/ReportStyles.bvstyles");
    ASSERT_FALSE(qgetenv("BREVANT_SETTINGS_DIR").isEmpty());
    put(styleFile,
        R"({"format":"Brevant report styles","version":1,"styles":[{"name":"Two tables","parts":[)"
        R"({"kind":0,"code":0,"name":"Joints"},{"kind":0,"code":2}]}]})");

    const BatchOutcome styled = batch({"-i", "good.std", "-o", "styled.txt", "-r", "1"}, dir.path());
    ASSERT_EQ(styled.exitCode, 0) << styled.errors.toStdString();
    const QMap<QString, Part> report = readReport(at("styled.txt"));
    EXPECT_EQ(report.keys(), (QStringList{"Joints", "Node Displacements"}));
    EXPECT_EQ(report["Joints"].rows.size(), 2);
    EXPECT_EQ(report["Node Displacements"].rows.size(), 2 * 3) << "two nodes, three cases";

    // A number beyond the styles: the built-in report.
    ASSERT_EQ(batch({"-i", "good.std", "-o", "builtin.txt", "-r", "2"}, dir.path()).exitCode, 0);
    EXPECT_TRUE(readReport(at("builtin.txt")).contains("Project Summary"));

    // A damaged style file is reported, and the built-in report written.
    put(styleFile,
        R"({"format":"Brevant report styles","version":1,"styles":[{"name":"Bad","parts":[{"kind":0,"code":80}]}]})");
    const BatchOutcome damaged = batch({"-i", "good.std", "-o", "damaged.txt", "-r", "1"}, dir.path());
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_TRUE(damaged.errors.contains("cannot be used")) << damaged.errors.toStdString();
    EXPECT_TRUE(readReport(at("damaged.txt")).contains("Project Summary"));
    QFile::remove(styleFile);
}

} // namespace

namespace {

// Every file and folder under a folder, with its bytes and modification time.
QMap<QString, QPair<QByteArray, QDateTime>> treeOf(const QString& folder)
{
    QMap<QString, QPair<QByteArray, QDateTime>> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        tree[QDir(folder).relativeFilePath(path)] = {info.isFile() ? bytesOf(path) : QByteArray(), info.lastModified()};
    }
    return tree;
}

// The test's environment with the settings (and the user's data folder in them) in a folder of
// the caller's.
bvtest::ProgramSetup withSettingsIn(const QString& folder)
{
    bvtest::ProgramSetup setup;
    setup.environment = QProcessEnvironment::systemEnvironment();
    setup.environment.insert(QStringLiteral("BREVANT_SETTINGS_DIR"), folder);
    return setup;
}

} // namespace

TEST_F(BatchRun, ADiskThatTakesNoMoreLeavesTheOlderOutputAsItWasAndEndsWithMinusFour)
{
    put(at("good.std"), kCantilever);
    put(at("syntax.std"), "STAAD PLANE\nJOINT COORDINATES\n1 0 0 0; 2 120 0 0\nMEMBER PROPPERTY\n1 PRISMATIC AX 10\n");
    const QByteArray older = "the older report\r\n";
    // The run's files may not grow past 64 bytes: the system refuses the rest (EFBIG, its signal
    // ignored) as a full disk refuses it. The report and the reader's text are both longer.
    bvtest::ProgramSetup full;
    full.inChild = [] {
        const struct rlimit limit = {64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    };
    for (const char* input : {"good.std", "syntax.std"}) {
        put(at("out.txt"), older);
        const QStringList inputs = filesIn(dir.path());
        const BatchOutcome run =
            bvtest::RunProgram({QStringLiteral("-i"), QString::fromLatin1(input), QStringLiteral("-o"), "out.txt"},
                               dir.path(), false, full);
        EXPECT_EQ(run.exitCode, 252) << input << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(
            QStringLiteral("'%1' is too large for the disk.").arg(QDir::toNativeSeparators(at("out.txt")))))
            << input << "\n"
            << run.errors.toStdString();
        EXPECT_EQ(bytesOf(at("out.txt")), older) << input;
        EXPECT_EQ(filesIn(dir.path()), inputs) << input << ": nothing else is left behind";
    }
}

TEST_F(BatchRun, ARunReadsTheSettingsAndWritesNone)
{
    put(at("good.std"), kCantilever);
    // A settings folder that does not exist yet, and one that holds the user's settings and data.
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    const QString fresh = settings.filePath(QStringLiteral("fresh"));
    const QString used = settings.filePath(QStringLiteral("used"));
    put(used + QStringLiteral("/user.ini"), "[SOFTWARE]\nQMT\\Brevant\\10.0\\ExeCount=41\n");
    put(used + QStringLiteral("/data/ReportStyles.bvstyles"),
        R"({"format":"Brevant report styles","version":1,"styles":[]})");
    const auto before = treeOf(used);
    for (const QString& folder : {fresh, used}) {
        const BatchOutcome run = bvtest::RunProgram({"-i", "good.std", "-o", "out.txt", "-r", "1"}, dir.path(), false,
                                                    withSettingsIn(folder));
        EXPECT_EQ(run.exitCode, 0) << folder.toStdString() << "\n" << run.errors.toStdString();
        EXPECT_TRUE(readReport(at("out.txt")).contains("Project Summary"));
        QFile::remove(at("out.txt"));
    }
    EXPECT_FALSE(QFileInfo::exists(fresh)) << "the settings folder is not even made";
    EXPECT_EQ(treeOf(used), before);
}

TEST_F(BatchRun, TheRowsOfResultsComeByLoadCaseOrByNodeAsTheReportSettingsSay)
{
    put(at("good.std"), kCantilever);
    // Each row: the report settings of the user who runs the batch, the node displacements' rows
    // by their node (the cases come in the project's order within each node or each case).
    const struct
    {
        const char* settings;
        const char* nodes;
    } rows[] = {
        {"", "1 2 1 2 1 2"},
        {"QMT\\Brevant\\10.0\\Settings\\Report\\ResultsByLoadCase=false\n", "1 1 1 2 2 2"},
    };
    for (const auto& row : rows) {
        QTemporaryDir settings;
        ASSERT_TRUE(settings.isValid());
        put(settings.filePath(QStringLiteral("user.ini")), QByteArray("[SOFTWARE]\n") + row.settings);
        const BatchOutcome run =
            bvtest::RunProgram({"-i", "good.std", "-o", "out.txt"}, dir.path(), false, withSettingsIn(settings.path()));
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const Part displacements = readReport(at("out.txt"))["Node Displacements"];
        QStringList nodes, cases;
        for (const QStringList& r : displacements.rows) {
            nodes << r.value(1);
            if (!cases.contains(r.value(0)))
                cases << r.value(0);
        }
        EXPECT_EQ(nodes.join(QLatin1Char(' ')), QString::fromLatin1(row.nodes)) << row.settings;
        EXPECT_EQ(cases.size(), 3) << row.settings;
        QFile::remove(at("out.txt"));
    }
}

TEST_F(BatchRun, AHeaderAfterManyCommentsOrApartByTabsAndCommasIsSTAADInput)
{
    QByteArray comments;
    for (int i = 0; i < 400; ++i)
        comments += "* a comment line of the file's author, number " + QByteArray::number(i) + "\n";
    QByteArray body = kCantilever;
    body = body.mid(body.indexOf('\n') + 1); // without its header
    const QByteArray headers[] = {comments + "STAAD PLANE CANTILEVER\n", "\xEF\xBB\xBF \t,STAAD\tPLAN,CANTILEVER\n",
                                  "  * comment\n\nSTAAD,PLANE -\n CANTILEVER\n"};
    for (const QByteArray& header : headers) {
        put(at("frame.txt"), header + body);
        const BatchOutcome run = batch({"-i", "frame.txt", "-o", "out.txt"}, dir.path());
        EXPECT_EQ(run.exitCode, 0) << header.left(80).toStdString() << "\n" << run.errors.toStdString();
        EXPECT_EQ(readReport(at("out.txt"))["Node Coordinates"].rows.size(), 2) << header.left(80).toStdString();
        QFile::remove(at("out.txt"));
    }
}

TEST_F(BatchRun, ADamagedShapeDatabaseOfTheUserIsNamedWithItsLine)
{
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    // The shipped database with its sixth line cut short, as the user's own copy.
    QList<QByteArray> lines =
        bytesOf(QCoreApplication::applicationDirPath() + QStringLiteral("/data/ShapeDatabase.txt")).split('\n');
    ASSERT_GT(lines.size(), 10);
    lines[5] = lines[5].left(lines[5].indexOf('\t', lines[5].indexOf('\t') + 1));
    const QString userCopy = settings.filePath(QStringLiteral("data/ShapeDatabase.txt"));
    put(userCopy, lines.join('\n'));
    put(at("shapes.std"),
        "STAAD PLANE\nUNIT INCHES KIP\nJOINT COORDINATES\n1 0 0 0; 2 120 0 0\n"
        "MEMBER INCIDENCES\n1 1 2\nMEMBER PROPERTY AMERICAN\n1 TABLE ST W14X90\n"
        "CONSTANTS\nE 29000 ALL\nSUPPORTS\n1 FIXED\nLOAD 1 DEAD\nJOINT LOAD\n2 FY -1\n");
    const BatchOutcome run =
        bvtest::RunProgram({"-i", "shapes.std", "-o", "out.txt"}, dir.path(), false, withSettingsIn(settings.path()));
    EXPECT_EQ(run.exitCode, 253) << run.errors.toStdString();
    for (const QString& part : {QStringLiteral("W14X90"), QDir::toNativeSeparators(userCopy),
                                QStringLiteral("damaged at line 6"), QStringLiteral("Line 8")}) {
        EXPECT_TRUE(run.errors.contains(part)) << part.toStdString() << "\n" << run.errors.toStdString();
        EXPECT_TRUE(QString::fromUtf8(bytesOf(at("out.txt"))).contains(part)) << part.toStdString();
    }
    EXPECT_FALSE(run.errors.contains(QStringLiteral("not supported"))) << run.errors.toStdString();
}

// Before anything starts: --help and --version answer on standard output and end; an interactive
// start without a display says so and ends with 1 rather than aborting.
TEST(ProgramCommandLine, HelpVersionAndAStartWithoutADisplayAreAnsweredAtOnce)
{
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(QString::fromLatin1(name));
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* output;
        const char* errors;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Usage: Brevant10 [project.bvp]\n", ""},
        {{QStringLiteral("-h")}, 0, "Usage: Brevant10 [project.bvp]\n", ""},
        {{QStringLiteral("--version")}, 0, "Brevant10 10.00.0001\n", ""},
        {{}, 1, "", "Brevant10: could not connect to display."},
        {{QStringLiteral("/nowhere/frame.bvp")}, 1, "", "Brevant10: could not connect to display."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const bvtest::ProgramRun run = bvtest::RunProgram(c.arguments, {}, false, {noDisplay, {}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        // Each answer goes to its own channel and nothing to the other.
        const auto begins = [](const QString& text, const char* start) {
            return *start ? text.startsWith(QString::fromLatin1(start)) : text.isEmpty();
        };
        EXPECT_TRUE(begins(run.output, c.output)) << run.output.toStdString();
        EXPECT_TRUE(begins(run.errors, c.errors)) << run.errors.toStdString();
    }
    // A display that is named but cannot be opened is refused the same way.
    QProcessEnvironment lost = noDisplay;
    lost.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
    const bvtest::ProgramRun run = bvtest::RunProgram({}, {}, false, {lost, {}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Brevant10: could not connect to display.")))
        << run.errors.toStdString();
}

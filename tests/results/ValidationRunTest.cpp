// The validation mode of the real program, run as an engineer runs it (Brevant10 -v folder -o
// log.html) on a folder of projects with scripts beside them: the log's rows and summary, the
// exit codes, and every project file left exactly as it was.
#include "common/ProgramRun.h"
#include "common/TestEnvironment.h"

#include "BVUser/Controller.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Project.h"
#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(bvtest::PutFile(path, bytes)) << path.toStdString();
}

QByteArray bytesOf(const QString& path)
{
    return bvtest::FileBytes(path);
}

// Every file of the tree with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256));
    }
    return files;
}

struct RunResult
{
    int exitCode = 1000;
    QString console;
};

// Runs the program's validation mode; the exit code is the runner's code as the process gives it
// (-1 is 255, -3 is 253).
RunResult validate(const QStringList& arguments)
{
    const bvtest::ProgramRun program = bvtest::RunProgram(arguments);
    return {program.exitCode, program.output};
}

QString row(const QString& text)
{
    return QStringLiteral("<span>&nbsp;&nbsp;&nbsp;") + text + QStringLiteral("</span><br>\n");
}

QString heading(const QString& path)
{
    return QStringLiteral("<h2>") + QDir::toNativeSeparators(path).toHtmlEscaped() + QStringLiteral("</h2>\n");
}

class ValidationRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        example = bytesOf(QCoreApplication::applicationDirPath() + QStringLiteral("/Examples/Portal Frame.bvp"));
        ASSERT_FALSE(example.isEmpty());
        tree = dir.filePath(QStringLiteral("tests"));
        log = dir.filePath(QStringLiteral("log.html"));
    }
    QString at(const QString& name) const { return tree + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    QByteArray example;
    QString tree;
    QString log;
};

TEST_F(ValidationRun, ATreeOfProjectsGivesItsRowsCountsAndExitCodesAndNoFileChanges)
{
    // Passes everything: a support reaction, a member end moment, two variables compared.
    put(at("pass.bvp"), example);
    put(at("pass.txt"),
        "* the portal frame under its dead load\r\nANALYZE\r\nCHECKMODEL\r\nCHECKSTATICS\r\n"
        "VALNODE N1 Dead fy 6\r\nVALMEMBER M1 Dead mz start 82.14\r\n"
        "GETNODE N1 Dead fy a\r\nGETNODE N4 Dead fy b\r\nCOMPARE a = b\r\n");
    // One check a little off, one far off, one object missing.
    put(at("fail.bvp"), example);
    put(at("fail.txt"), "ANALYZE\nVALNODE N1 Dead fy 6.1\nVALMEMBER M1 Dead mz start 100\nVALNODE N9 Dead dx 0\n");
    put(at("noscript.bvp"), example);
    put(at("broken.bvp"), "not a project");
    put(at("broken.txt"), "ANALYZE\n");
    put(at("badline.bvp"), example);
    put(at("badline.txt"), "ANALYZE\nCHECKMODEL\n// the next line lacks its value\nVALNODE N1 Dead fy\nCHECKSTATICS\n");
    put(at("sub/deep.bvp"), example);
    put(at("sub/deep.txt"), "ANALYZE\nVALNODE N4 Dead fy 6\n");
    // Passed over: a backup whose name holds ".bvp", and a folder named like a project.
    put(at("x.bvp.bak"), example);
    put(at("x.bvp.txt"), "ANALYZE\n");
    QDir().mkpath(at("a.bvp"));
    const QMap<QString, QByteArray> before = snapshot(tree);

    const RunResult run = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(run.exitCode, 252) << "failed checks fail the run: " << run.console.toStdString();
    EXPECT_TRUE(run.console.contains(QStringLiteral("Finished, return code = -4"))) << run.console.toStdString();
    EXPECT_TRUE(
        run.console.contains(QStringLiteral("   Could not open: %1 (").arg(QDir::toNativeSeparators(at("broken.bvp")))))
        << "the console says why";
    EXPECT_EQ(snapshot(tree), before) << "no project file, script or other file changed, none added";
    // Nor do the projects of the run take the places of the user's recent projects.
    const QString settings = QString::fromUtf8(bytesOf(CSettingsStore::fileName(ETSettingsScope::User)));
    EXPECT_FALSE(settings.contains(QStringLiteral("pass.bvp"))) << settings.toStdString();

    const QString html = QString::fromUtf8(bytesOf(log));
    // A browser shows the log under its title and reads it as UTF-8.
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE HTML>\n<html>\n<head>\n<meta charset='utf-8'>\n"
                                               "<title>Brevant 10.0 Validation Tests, ")))
        << html.left(200).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("</style>\n</head>\n<body>\n<h1 class='blue'>Brevant 10.0 Validation")));
    const QString body = html.mid(html.indexOf(QStringLiteral("</h1>\n")) + 6);
    const QString expectedRows = heading(at("badline.bvp"))
        + row(QStringLiteral("valnode incorrect format, expecting 5 items"))
        + row(QStringLiteral("Error parsing line #4 of validation file 'badline.txt'.")) + heading(at("broken.bvp"))
        + row(QStringLiteral("Could not open project file.")) + heading(at("fail.bvp"))
        + row(QStringLiteral(
            "<span class='orange'>Failed:</span> VALNODE 'N1' 'Dead', Expected: fy 6.1: Actual=6  (1.6 % error)"))
        + row(QStringLiteral("<span class='red'>Failed:</span> VALMEMBER 'M1' 'Dead', Expected mz start: 100: "
                             "Actual=82.1425  (17.9 % error)"))
        + row(QStringLiteral("Failed: VALNODE: Node 'N9' does not exist.")) + heading(at("noscript.bvp"))
        + row(QStringLiteral("Could not find a validation script for this project."));
    EXPECT_TRUE(body.startsWith(expectedRows + QStringLiteral("<div class='summary'>\n"))) << body.toStdString();
    const QString summary = body.mid(body.indexOf(QStringLiteral("<div class='summary'>")));
    for (const QString& line :
         {QStringLiteral("<p>We found 6 .bvp project files.</p>\n"),
          QStringLiteral("<p>A total of 16 commands were processed.</p>\n"),
          QStringLiteral("<h2 class='red'>FAILURE!</h2>\n<p class='red'><b>3</b> total error(s).</p>\n"
                         "<p class='orange'><b>3</b> missing .TXT script(s)?</p>\n"
                         "<p class='orange'>Failed to open <b>1</b> .BVP file(s).</p>\n"
                         "<p class='orange'>Failed to open or read <b>1</b> .TXT script(s).</p>\n"
                         "</div>\n</body></html>\n")})
        EXPECT_TRUE(summary.contains(line)) << line.toStdString() << "\n" << summary.toStdString();

    // A folder whose every project passes says so.
    const QString good = dir.filePath(QStringLiteral("good"));
    put(good + QStringLiteral("/pass.bvp"), example);
    put(good + QStringLiteral("/pass.txt"), bytesOf(at("pass.txt")));
    const RunResult passing = validate({QStringLiteral("-v"), good, QStringLiteral("-o"), log});
    EXPECT_EQ(passing.exitCode, 0);
    const QString goodLog = QString::fromUtf8(bytesOf(log));
    EXPECT_FALSE(goodLog.contains(QStringLiteral("<h2>")));
    EXPECT_TRUE(
        goodLog.contains(QStringLiteral("<h2 class='green'>SUCCESS!</h2>\n<p>All 1 projects validated OK.</p>\n")))
        << goodLog.toStdString();
}

// A run whose every project passes but one failing check, or one script with a mistyped COMPARE
// operator, fails with -4; the script error names the file and its line.
TEST_F(ValidationRun, AFailedCheckOrAMistypedOperatorFailsTheRun)
{
    put(at("pass.bvp"), example);
    put(at("pass.txt"), "ANALYZE\nGETNODE N1 Dead fy a\nGETNODE N4 Dead fy b\nCOMPARE a = b\nCOMPARE a == b\n");
    const RunResult passing = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(passing.exitCode, 0) << passing.console.toStdString();

    put(at("sub/off.bvp"), example);
    put(at("sub/off.txt"), "ANALYZE\nVALNODE N1 Dead fy 7\n");
    const RunResult failing = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(failing.exitCode, 252) << failing.console.toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytesOf(log)).contains(QStringLiteral("<b>1</b> total error(s).")));

    // Before, "=>" was taken as "=" and the check passed: now the script is not run.
    put(at("sub/off.txt"), "ANALYZE\nGETNODE N1 Dead fy a\nGETNODE N4 Dead fy b\nCOMPARE a => b\n");
    const RunResult mistyped = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(mistyped.exitCode, 252) << mistyped.console.toStdString();
    const QString html = QString::fromUtf8(bytesOf(log));
    EXPECT_TRUE(html.contains(
        heading(at("sub/off.bvp"))
        + row(QStringLiteral("Unknown operator '=&gt;' in COMPARE command: use =, ==, &gt;=, &gt;, &lt;= or &lt;."))
        + row(QStringLiteral("Error parsing line #4 of validation file 'off.txt'."))))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Failed to open or read <b>1</b> .TXT script(s).")));
    EXPECT_TRUE(mistyped.console.contains(
        QStringLiteral("Script error: %1 line 4: Unknown operator '=>' in COMPARE command: use =, ==, >=, >, <= or <.")
            .arg(QDir::toNativeSeparators(at("sub/off.txt")))))
        << "the console shows plain text: " << mistyped.console.toStdString();
}

TEST_F(ValidationRun, NothingValidatedAndAnUnwritableLogHaveTheirExitCodes)
{
    put(at("noscript.bvp"), example);
    const QMap<QString, QByteArray> before = snapshot(tree);

    // No project was validated: -1.
    const RunResult none = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(none.exitCode, 255) << none.console.toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytesOf(log))
                    .contains(QStringLiteral("<p class='orange'><b>1</b> missing .TXT script(s)?</p>")));
    EXPECT_EQ(snapshot(tree), before);

    // The log cannot be written: -3, and no project is opened.
    put(at("noscript.txt"), "ANALYZE fail\n");
    const QMap<QString, QByteArray> withScript = snapshot(tree);
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/log.html"));
    const RunResult noLog = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), unwritable});
    EXPECT_EQ(noLog.exitCode, 253);
    EXPECT_TRUE(noLog.console.contains(QStringLiteral("Could not open output file: ") + unwritable))
        << noLog.console.toStdString();
    EXPECT_FALSE(noLog.console.contains(QStringLiteral("Processed:")));
    EXPECT_FALSE(QFile::exists(unwritable));

    // A folder that does not exist fails with its reason.
    const RunResult missing =
        validate({QStringLiteral("-v"), tree + QStringLiteral("-missing"), QStringLiteral("-o"), log});
    EXPECT_EQ(missing.exitCode, 255);
    EXPECT_TRUE(QString::fromUtf8(bytesOf(log)).contains(QStringLiteral("does not exist.</p>")));

    EXPECT_EQ(snapshot(tree), withScript);
}

// A project holding building-code combinations is validated with them as plain cases; the file
// keeps its groups.
TEST_F(ValidationRun, BuildingCodeCombinationsAreConvertedForTheRunOnly)
{
    put(at("combos.bvp"), example);
    theController.initializeFileSaveVariables();
    ASSERT_TRUE(theController.openProject(at("combos.bvp"), nullptr, nullptr, qftCurrent, false));
    ASSERT_TRUE(theProject.addLoadCaseGroupName(QStringLiteral("ASCE <7>")));
    auto* combo = new CFactoredSourceCase(QStringLiteral("Combo 1"));
    combo->setIsAutogenerated(true);
    combo->setGroup(QStringLiteral("ASCE <7>"));
    ASSERT_TRUE(theProject.add(combo));
    ASSERT_TRUE(theController.saveProject(at("combos.bvp")));
    theController.closeProject();
    put(at("combos.txt"), "ANALYZE\nVALNODE N1 Dead fy 6\n");
    const QMap<QString, QByteArray> before = snapshot(tree);

    const RunResult run = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(run.exitCode, 0) << run.console.toStdString();
    const QString html = QString::fromUtf8(bytesOf(log));
    EXPECT_TRUE(
        html.contains(heading(at("combos.bvp"))
                      + row(QStringLiteral("Warning: Project contained 'Building Code Combinations' (ASCE &lt;7&gt;)"))
                      + QStringLiteral("<div class='summary'>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<p>A total of 2 commands were processed.</p>")));
    EXPECT_EQ(snapshot(tree), before) << "the project keeps its combinations on the disk";
}

} // namespace

// A project file that holds a DXF drawing is imported as the drawing with every layer, asking
// nothing: the run never waits for the drawing's options dialog.
TEST_F(ValidationRun, AProjectFileHoldingADrawingIsImportedWithoutADialog)
{
    put(at("drawing.bvp"),
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n0\n21\n120\n31\n0\n"
        "0\nLINE\n8\nB\n10\n0\n20\n120\n30\n0\n11\n240\n21\n120\n31\n0\n0\nENDSEC\n0\nEOF\n");
    put(at("drawing.txt"), "CHECKMODEL\n");
    const RunResult run = validate({QStringLiteral("-v"), tree, QStringLiteral("-o"), log});
    EXPECT_EQ(run.exitCode, 0) << run.console.toStdString();
    EXPECT_TRUE(run.console.contains(QStringLiteral("Processed: %1").arg(QDir::toNativeSeparators(at("drawing.bvp")))))
        << run.console.toStdString();
    EXPECT_TRUE(run.console.contains(QStringLiteral("Imported 3 nodes, 2 members, and 0 plates.")))
        << "the import's message goes to the console: " << run.console.toStdString();
    EXPECT_FALSE(run.console.contains(QStringLiteral("is not shown"))) << run.console.toStdString();
}

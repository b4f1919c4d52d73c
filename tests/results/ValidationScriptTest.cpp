// The validation script language: reading scripts, the command words, the parse of every command,
// the comparisons under the tolerances, the script variables, and the commands run on a small
// model with results of its own and on an analysed example project.
#include "results/ValidationScript.h"
#include "BVUser/AppState.h"
#include "results/ValidationActions.h"
#include "results/ValidationChecks.h"

#include "BVUser/Controller.h"
#include "QMTCore/SimpleTextFile.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Cable.h"
#include "QMTData/CheckManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/AnalysisJob.h"
#include "QMTEngineering/AnalysisJobSource.h"
#include "QMTEngineering/ProjectAnalysis.h"
#include "platform/QMTData/SquareChain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The text goes through CSimpleTextFile rather than a plain split on blanks, so a quoted empty
// word stays a token: VALNODE N1 LC1 dx "" has its five items and fails for the missing value, not
// for the count. Text that yields no parsed line gives an empty array.
CStringArrayEx tokensOf(const QString& line)
{
    CSimpleTextFile file;
    file.SetText(line.toUtf8());
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns one.
    EXPECT_TRUE(file.Parse());
    return file.ParsedLines() ? file.ParsedLine(0) : CStringArrayEx();
}

// What a script of one line gives: the parse text, and the execution text when it parsed.
struct Outcome
{
    QString parse;
    QString execute;
};

// Parses one line into a script of its own and executes it when the parse left exactly one action.
// After a parse failure the execute text stays empty, which looks the same as a command that
// passed, so a caller that expects success has to look at parse as well. Variables and tolerances
// are globals and outlive the script, which lets one call store a value and the next one compare
// it.
Outcome run(const QString& line)
{
    CValidationScript script;
    Outcome o;
    o.parse = script.ParseLine(tokensOf(line));
    if (o.parse.isEmpty() && script.actions() == 1)
        o.execute = script.Execute(0);
    return o;
}

// A failed open ends this helper but not the test that called it; the test then goes on to read
// whatever is at the path. The file is closed when f goes out of scope, so the bytes are written
// out before the caller reads them.
void writeScript(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A portal leg N1 (support) up to N2, the member M1 between them and the spring S1 missing; one
// service case LC1 whose results the test sets.
class ValidationScriptTest : public ::testing::Test
{
protected:
    CNode* n1 = nullptr;
    CNode* n2 = nullptr;
    CMember* m1 = nullptr;

    void SetUp() override
    {
        // The model, the project and the script's variables and tolerances are global state shared
        // by the tests of this program, so each test starts from a reset state and TearDown resets
        // it again. Otherwise a SETTOLERANCE or a stored name would reach the next test.
        appState().reset();
        theStructure.setType(esPlaneFrame);
        ClearValidationVariables();
        ResetValidationTolerances();
        n1 = new CNode(0, 0, 0);
        n1->name(QStringLiteral("N1"));
        n2 = new CNode(0, 120, 0);
        n2->name(QStringLiteral("N2"));
        ASSERT_TRUE(theModel.add(n1));
        ASSERT_TRUE(theModel.add(n2));
        // M1 runs from N1 to N2. The member is in the model, but giveResults lays out results for
        // the two nodes alone, so a check on M1 finds the member and then no result for it.
        m1 = new CMember(n1, n2);
        m1->name(QStringLiteral("M1"));
        CProperty section;
        section.setValues(10, 5, 5, 1, 100, 200, 12.0, 6.0);
        m1->property(section, 1);
        ASSERT_TRUE(theModel.add(m1));
    }
    void TearDown() override
    {
        ClearValidationVariables();
        ResetValidationTolerances();
        appState().reset();
    }

    // Results of LC1: N1 and N2 displace by d1 and d2 along each of the six directions and carry
    // the reactions r1 and r2 along each of them.
    void giveResults(double d1, double d2, double r1, double r2)
    {
        // LC1 is looked up before it is made, so a test can call this once for each row of its
        // table: the first call adds the case and the later ones set new values in it.
        auto* sc = dynamic_cast<CServiceCase*>(theProject.loadCase(QStringLiteral("LC1")));
        if (!sc) {
            sc = new CServiceCase(QStringLiteral("LC1"));
            ASSERT_TRUE(theProject.add(sc));
        }
        // The value arrays follow the order in which the nodes enter the layout, six numbers a
        // node: entries 0 to 5 belong to N1 and 6 to 11 to N2. Changing the order of this loop
        // would swap the two nodes' results.
        auto layout = std::make_shared<CResultLayout>();
        for (CNode* n : {n1, n2})
            layout->addNode(n->id(), n->x(), n->y(), n->z());
        CResultCase::Values v;
        v.nodeDisplacement = {d1, d1, d1, d1, d1, d1, d2, d2, d2, d2, d2, d2};
        v.nodeReaction = {r1, r1, r1, r1, r1, r1, r2, r2, r2, r2, r2, r2};
        // The results are obtained under the same time, analysis kind and order on each call, the
        // first-order static ones, so that the checks read the values of the latest call.
        CResultCase* rc = sc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
        ASSERT_TRUE(rc->setResults(QStringLiteral("LC1"), layout, v));
    }
};

TEST(ValidationKeywords, AreFoundInsideTheWordInTheirOrder)
{
    // A keyword counts wherever it stands in the word and in either case: "reanalyze2" holds
    // ANALYZE and "reset" holds SET. The order of the search matters for SetTolerance, which holds
    // SET too and must be recognised as the longer command. The GET words give the id of their VAL
    // command with the get flag set.
    const struct
    {
        const char* word;
        int id;
        bool get;
    } cases[] = {
        {"CHECKMODEL", evcCheckModel, false},
        {"analyze", evcAnalyze, false},
        {"reanalyze2", evcAnalyze, false},
        {"CheckStatics", evcCheckStatics, false},
        {"xcheckstaticsx", evcCheckStatics, false},
        {"TOSSRESULTS", evcTossResults, false},
        {"unitycheck", evcUnityCheck, false},
        {"VALNODE", evcValNode, false},
        {"valspring", evcValSpring, false},
        {"ValMember", evcValMember, false},
        {"valplate", evcValPlate, false},
        {"valcable", evcValCable, false},
        {"EQNODE", evcEqNode, false},
        {"SetTolerance", evcSetTolerance, false},
        {"compare", evcCompare, false},
        {"SET", evcSet, false},
        {"reset", evcSet, false},
        {"GETNODE", evcValNode, true},
        {"getspring", evcValSpring, true},
        {"GetMember", evcValMember, true},
        {"getplate", evcValPlate, true},
        {"getcable", evcValCable, true},
        {"val", evcNone, false},
        {"", evcNone, false},
        {"node", evcNone, false},
    };
    for (const auto& c : cases) {
        // Starts at the opposite of the expected flag, so the lookup has to write it in each row,
        // also for words it does not know, where false is expected.
        bool get = !c.get;
        EXPECT_EQ(LookupValidationKeyword(QString::fromLatin1(c.word), get), c.id) << c.word;
        EXPECT_EQ(get, c.get) << c.word;
    }
    // No action is made for an unknown command. EQNODE has no get form: asked for one, it still
    // describes itself as EQNODE, while a VALNODE made with the flag calls itself GETNODE.
    EXPECT_EQ(CreateValidationAction(evcNone, false), nullptr);
    EXPECT_EQ(CreateValidationAction(evcEqNode, true)->Describe().left(6), QStringLiteral("EQNODE"));
}

// Three counts are told apart: linesRead counts the command lines reached, the faulty one
// included, actions those that parsed, and lastLineNumber is the line's place in the file with
// comments and blank lines counted.
TEST(ValidationScriptRead, StopsAtTheFirstFaultyLineAndCountsTheLinesRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    // SETTOLERANCE without values is a valid command, so 200 of them fill the script to its limit
    // without a fault of their own.
    QByteArray lines200;
    for (int i = 0; i < 200; ++i)
        lines200 += "SETTOLERANCE\n";
    const struct
    {
        const char* what;
        QByteArray text;
        QString failure;
        int linesRead;
        int actions;
        int lastLine;
    } cases[] = {
        {"200 commands", lines200, {}, 200, 200, 200},
        {"201 commands", lines200 + "ANALYZE\n", QStringLiteral("Too many commands in validation file, limit is 200"),
         201, 200, 201},
        {"an unknown word on line 3", "ANALYZE\nCHECKMODEL\nFROBNICATE 1\nCHECKSTATICS\n",
         QStringLiteral("Unrecognized validation command."), 3, 2, 3},
        {"a comment before the fault", "// check\nANALYZE\n\nVALNODE N1 LC1 dx\n",
         QStringLiteral("valnode incorrect format, expecting 5 items"), 2, 1, 4},
        {"an empty script", "", QStringLiteral("Validation text file is empty?"), 0, 0, 0},
        {"only comments", "* nothing\n// to do\n", QStringLiteral("Validation text file is empty?"), 0, 0, 0},
        {"a quote left open", "ANALYZE \"x\n",
         QStringLiteral("Unable to parse validation file into tokens. Line 1 has a double quote that is not closed."),
         0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeScript(path, c.text);
        CValidationScript script;
        EXPECT_EQ(script.Read(path), c.failure);
        EXPECT_EQ(script.linesRead(), c.linesRead);
        EXPECT_EQ(script.actions(), c.actions);
        EXPECT_EQ(script.lastLineNumber(), c.lastLine);
    }
    // A script that has read nothing holds no actions, so index 0 is already past the end and
    // index -1 is refused with a text of its own; both come back as failure texts.
    CValidationScript script;
    EXPECT_EQ(script.Read(QString()), QStringLiteral("no file name?"));
    EXPECT_TRUE(script.Read(dir.filePath(QStringLiteral("none.txt"))).startsWith(QStringLiteral("Could not open '")));
    EXPECT_EQ(script.linesRead(), 0);
    EXPECT_EQ(script.Execute(-1), QStringLiteral("invalid index, must be >=0"));
    EXPECT_EQ(script.Execute(0), QStringLiteral("invalid index, must be < actions()"));
}

// The parse of every command: its failure text, or none.
TEST(ValidationParse, GivesEachCommandsTextForBadLines)
{
    // The number of words picks the form of a command. VALMEMBER takes four words (unity and a
    // value), five (unity, a name and a value) or six (case, direction, offset, value); a plate
    // needs seven for a result, as it names a location and a plane. A wrong count is found before
    // the names are kept, so those messages show empty names, while EQNODE with an empty second
    // name already shows 'N1' and 'LC1'. Words quoted from the script are escaped for HTML.
    const struct
    {
        const char* line;
        const char* failure;
    } cases[] = {
        {"ANALYZE", ""},
        {"ANALYZE fail", ""},
        {"VALNODE N1 LC1 dx 0.5", ""},
        {"VALNODE N1 LC1 dx 2E-3", ""},
        {"VALNODE N1 LC1 dx 1e-3", ""},
        {"VALNODE N1 LC1 dx", "valnode incorrect format, expecting 5 items"},
        {"GETNODE N1 LC1 dx 0.5 extra", "valnode incorrect format, expecting 5 items"},
        {"VALNODE N1 LC1 sideways 1", "Unrecognized direction 'sideways'"},
        {"VALNODE N1 LC1 <b> 1", "Unrecognized direction '&lt;b&gt;'"},
        {"VALNODE N1 LC1 dx abc", "Expected value must be a valid number"},
        {"VALNODE N1 LC1 dx ABC", "Expected value must be a valid number"},
        {"VALNODE N1 LC1 dx 1.5.3", "Expected value must be a valid number"},
        {"VALNODE N1 LC1 dx \"\"", "Missing expected value or variable name"},
        {"GETNODE N1 LC1 dx 1a", "Get variable name must not start with a number symbol"},
        {"GETNODE N1 LC1 dx +a", "Get variable name must not start with a number symbol"},
        {"GETNODE N1 LC1 dx a1", ""},
        {"VALSPRING S1 LC1 fx 2", ""},
        {"VALMEMBER M1 unity 0.85", ""},
        {"VALMEMBER M1 unity fb 0.85", ""},
        {"VALMEMBER M1 LC1 fx max 12", ""},
        {"VALMEMBER M1 LC1 fx middle 12", "VALMEMBER: unrecognized offset 'middle'!"},
        {"GETMEMBER M1 LC1 fx MIDDLE m", "GETMEMBER: unrecognized offset 'MIDDLE'!"},
        {"VALMEMBER M1 3", "VALMEMBER 'VALMEMBER '', Expected unity: 0': invalid format!"},
        {"VALPLATE P1 LC1 pgmxy node2 top 3.5", ""},
        {"VALPLATE P1 LC1 pgmxy node2 3.5", "VALPLATE 'VALPLATE '', Expected unity: 0': invalid format!"},
        {"VALPLATE P1 LC1 pgmxy node7 top 3.5", "VALPLATE: unrecognized location 'node7'!"},
        {"VALPLATE P1 LC1 pgmxy node2 side 3.5", "VALPLATE: unrecognized plane 'side'!"},
        {"VALCABLE C1 LC1 fx 40", ""},
        {"VALCABLE C1 LC1 40", "VALCABLE 'VALCABLE '' '', Expected : 0': invalid format!"},
        {"EQNODE N1 LC1 dz N2", ""},
        {"EQNODE N1 LC1 dz", "EQNODE 'EQNODE '' ''  ''': invalid format!"},
        {"EQNODE N1 LC1 dz \"\"", "EQNODE 'EQNODE 'N1' 'LC1' dz ''': missing 2nd object name."},
        {"SETTOLERANCE 0.02 0.001", ""},
        {"SETTOLERANCE 0.02 0.001 3", "Wrong number of parameters on SETTOLERANCE command."},
        {"COMPARE a = b", ""},
        {"COMPARE a b", "Wrong number of parameters for COMPARE command."},
        {"COMPARE a == b", ""},
        {"COMPARE a <= b", ""},
        {"COMPARE a => b", "Unknown operator '=&gt;' in COMPARE command: use =, ==, &gt;=, &gt;, &lt;= or &lt;."},
        {"COMPARE a eq b", "Unknown operator 'eq' in COMPARE command: use =, ==, &gt;=, &gt;, &lt;= or &lt;."},
        {"SET c a / b", ""},
        {"SET c a b", "Wrong number of arguments in SET command"},
        {"SET c a % b", "No valid operator found"},
    };
    for (const auto& c : cases) {
        CValidationScript script;
        EXPECT_EQ(script.ParseLine(tokensOf(QString::fromLatin1(c.line))), QString::fromLatin1(c.failure)) << c.line;
        // A refused line must leave no action behind. The first character of the failure text is
        // the terminating zero when the text is empty, so an empty text stands for a line that
        // parses and adds one action.
        EXPECT_EQ(script.actions(), *c.failure ? 0 : 1) << c.line;
    }
}

TEST(ValidationParse, DirectionWordsAreFoundFromTheLastDown)
{
    // A direction is found inside the word, so "fy_reaction" is fy. Searching from the last name
    // down lets the longer names win: "plmxy" also contains "plmx", number 19, but must give 21.
    // In these rows fy and mz count as forces, while fa and the plate words do not.
    const struct
    {
        const char* word;
        int direction;
        bool force;
    } cases[] = {
        {"dx", 1, false},         {"RZ", 6, false},      {"FY", 8, true},      {"mz", 12, true},
        {"fa", 13, false},        {"fbzm", 17, false},   {"pdz", 18, false},   {"plmx", 19, false},
        {"plmxy", 21, false},     {"plsmax", 30, false}, {"pgmxy", 35, false}, {"pgtzx", 45, false},
        {"fy_reaction", 8, true},
    };
    for (const auto& c : cases) {
        CValidateNodeResult check(false);
        EXPECT_EQ(check.Parse(tokensOf(QStringLiteral("VALNODE N1 LC1 %1 1").arg(QLatin1String(c.word)))), QString())
            << c.word;
        EXPECT_EQ(check.direction(), c.direction) << c.word;
        EXPECT_EQ(check.isForce(), c.force) << c.word;
    }
    // Five words make the unity form whatever the third one is: here LC1 is not kept as a case,
    // the direction stays 0, "fb" names the unity value and "u" is the variable.
    CValidateMemberResult unity(true);
    ASSERT_EQ(unity.Parse(tokensOf(QStringLiteral("GETMEMBER M1 LC1 fb u"))), QString());
    EXPECT_EQ(unity.direction(), 0);
    EXPECT_EQ(unity.caseName(), QString());
    EXPECT_EQ(unity.unityValueName(), QStringLiteral("fb"));
    EXPECT_EQ(unity.variableName(), QStringLiteral("u"));
    // The seven-word plate form, with its location and plane words in mixed case: NODE2 gives
    // location 2 and Top gives plane 1.
    CValidatePlateResult plate(false);
    ASSERT_EQ(plate.Parse(tokensOf(QStringLiteral("VALPLATE P1 LC1 pgmxy NODE2 Top 3.5"))), QString());
    EXPECT_EQ(plate.direction(), 35);
    EXPECT_EQ(plate.location(), 2);
    EXPECT_EQ(plate.plane(), 1);
    EXPECT_DOUBLE_EQ(plate.expected(), 3.5);
}

TEST(ValidationTolerances, SetToleranceTakesTwoValuesInTheirRanges)
{
    // The percent tolerance must lie above 0 and below 0.99, while the hard one may still be 0.99
    // but not 0.995 or negative. With fewer than two values both go back to their defaults, so
    // "SETTOLERANCE 0.05" gives 0.01 and 0.004 and the 0.05 is not used. A first value that is not
    // a number gives the default for that one alone. The zeros in the refused rows are not
    // compared.
    const struct
    {
        const char* line;
        const char* failure;
        double percent, hard;
    } cases[] = {
        {"SetTolerance 0.02 0.01", "", 0.02, 0.01},
        {"SETTOLERANCE 0.99 0.01", "Invalid percent tolerance setting.", 0, 0},
        {"SETTOLERANCE 0 0.01", "Invalid percent tolerance setting.", 0, 0},
        {"SETTOLERANCE 0.01 0.99", "", 0.01, 0.99},
        {"SETTOLERANCE 0.01 0.995", "Invalid hard tolerance setting.", 0, 0},
        {"SETTOLERANCE 0.01 -1", "Invalid hard tolerance setting.", 0, 0},
        {"SETTOLERANCE", "", 0.01, 0.004},
        {"SETTOLERANCE 0.05", "", 0.01, 0.004},
        {"SETTOLERANCE x 0.002", "", 0.01, 0.002},
    };
    for (const auto& c : cases) {
        // 0.5 is in no row of the table, so an accepted line has to write both tolerances to pass,
        // even where it sets the defaults.
        gPercentTolerance = gHardTolerance = 0.5;
        const Outcome o = run(QString::fromLatin1(c.line));
        EXPECT_EQ(o.parse, QString::fromLatin1(c.failure)) << c.line;
        if (*c.failure)
            continue;
        EXPECT_EQ(o.execute, QString()) << c.line;
        EXPECT_DOUBLE_EQ(gPercentTolerance, c.percent) << c.line;
        EXPECT_DOUBLE_EQ(gHardTolerance, c.hard) << c.line;
    }
    // Leaves the defaults behind for the tests that follow, since this test has no fixture to
    // restore them, and checks what the defaults are.
    ResetValidationTolerances();
    EXPECT_DOUBLE_EQ(gPercentTolerance, 0.01);
    EXPECT_DOUBLE_EQ(gHardTolerance, 0.004);
}

// The worked values: absolute error below 1, relative error from 1 up, red above five times the
// tolerance, and a value that is not a number.
TEST_F(ValidationScriptTest, ValuesAreComparedUnderTheTolerances)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With the default tolerances, 0.51 against 0.5 is off by 0.01, more than 0.004 but not more
    // than five times it (0.02), so orange; 0.53 is off by 0.03, so red; 0.503 passes. From 1 up
    // the error is relative: 10.05 against 10 is 0.5 % and passes, 10.2 is 2 % and orange, 11 is
    // 10 %, above 5 %, and red.
    const struct
    {
        const char* line;
        double actual;
        const char* failure;
    } cases[] = {
        {"VALNODE N1 LC1 dx 0.5", 0.51,
         "<span class='orange'>Failed:</span> VALNODE 'N1' 'LC1', Expected: dx 0.5: Actual=0.51  (error = 0.0100)"},
        {"VALNODE N1 LC1 dx 0.5", 0.503, ""},
        {"VALNODE N1 LC1 dx 0.5", 0.53,
         "<span class='red'>Failed:</span> VALNODE 'N1' 'LC1', Expected: dx 0.5: Actual=0.53  (error = 0.0300)"},
        {"VALNODE N1 LC1 fy 10", 10.05, ""},
        {"VALNODE N1 LC1 fy 10", 10.2,
         "<span class='orange'>Failed:</span> VALNODE 'N1' 'LC1', Expected: fy 10: Actual=10.2  (2.0 % error)"},
        {"VALNODE N1 LC1 FY 10", 11,
         "<span class='red'>Failed:</span> VALNODE 'N1' 'LC1', Expected: fy 10: Actual=11  (10.0 % error)"},
        {"VALNODE N1 LC1 fy -10", -10.05, ""},
        {"GETNODE N1 LC1 dx a", 0.51, ""},
    };
    for (const auto& c : cases) {
        // N1 gets the same number as displacement and as reaction, so one call serves the dx and
        // the fy rows alike.
        giveResults(c.actual, 0.0, c.actual, 0.0);
        const Outcome o = run(QString::fromLatin1(c.line));
        EXPECT_EQ(o.parse, QString()) << c.line;
        EXPECT_EQ(o.execute, QString::fromLatin1(c.failure)) << c.line << " with " << c.actual;
    }
    // Results hold no value that is not a number; should one come, it fails in red.
    CValidateNodeResult check(false);
    // CheckValue is called directly with the number, as giving it through the results is not
    // possible. The expected value is 0, and a comparison with a value that is not a number is
    // false in either direction, so the check has to ask for this case by itself.
    ASSERT_EQ(check.Parse(tokensOf(QStringLiteral("VALNODE N1 LC1 dx 0"))), QString());
    EXPECT_EQ(check.CheckValue(nan),
              QStringLiteral(
                  "<span class='red'>Failed:</span> VALNODE 'N1' 'LC1', Expected: dx 0: Actual=nan  (not a number)"));
    // The get check stored its value and compared nothing.
    ASSERT_EQ(gValidationVariableNames, QStringList{QStringLiteral("a")});
    EXPECT_DOUBLE_EQ(gValidationVariableValues[0], 0.51);
}

TEST_F(ValidationScriptTest, EqNodeComparesTwoNodesUnderTwiceThePercentTolerance)
{
    // The default of 1 % is doubled to 2 % for this check: 10.15 and 9.85 are 1.5 % away from 10
    // and count as equal, 10.3 is 3 % away and does not.
    const struct
    {
        double second;
        const char* failure;
    } cases[] = {
        {10.15, ""},
        {10.3, "Failed (Not Equal!): EQNODE 'N1' 'LC1' dz 'N2'"},
        {9.85, ""},
    };
    for (const auto& c : cases) {
        giveResults(10.0, c.second, 0.0, 0.0);
        EXPECT_EQ(run(QStringLiteral("EQNODE N1 LC1 dz N2")).execute, QString::fromLatin1(c.failure)) << c.second;
        // The shared percent tolerance must be back at its own value after the check, whether the
        // nodes were equal or not; otherwise the later commands of a script would be judged too
        // loosely.
        EXPECT_DOUBLE_EQ(gPercentTolerance, 0.01) << "restored";
    }
}

// What a check says when its object, case, result or direction is not there.
TEST_F(ValidationScriptTest, MissingObjectsCasesAndDirectionsAreNamed)
{
    // LC1 has results for both nodes, so each node row fails for the one thing it gets wrong and
    // not for want of results.
    giveResults(0.1, 0.2, 1.0, 2.0);
    // Case names are matched exactly: lc1 is not LC1. A direction may be a known word and still
    // not belong to the object, such as fa for a node. For M1 the direction is judged before the
    // result is looked up, since pdz is named as invalid although M1 has no result at all. A GET
    // has no expected value, so its description shows 0.
    const struct
    {
        const char* line;
        const char* failure;
    } cases[] = {
        {"VALNODE N9 LC1 dx 0", "Failed: VALNODE: Node 'N9' does not exist."},
        {"GETNODE N1 LC9 dx v", "Failed: GETNODE: Case 'LC9' is not available."},
        {"VALNODE N1 lc1 dx 0", "Failed: VALNODE: Case 'lc1' is not available."},
        {"VALNODE N1 LC1 fa 0", "Failed: VALNODE: Result invalid direction 'fa'."},
        {"VALNODE <i>N</i> LC1 dx 0", "Failed: VALNODE: Node '&lt;i&gt;N&lt;/i&gt;' does not exist."},
        {"VALSPRING S1 LC1 fx 0", "Failed: VALSPRING: Spring 'S1' does not exist."},
        {"VALMEMBER M9 LC1 fx max 0", "Failed: VALMEMBER: Member 'M9' does not exist."},
        {"VALMEMBER M1 LC1 fx max 0", "Failed: VALMEMBER: Result for 'M1', 'LC1' is missing."},
        {"VALMEMBER M1 LC1 pdz max 0", "Failed VALMEMBER: 'pdz' is an invalid result type."},
        {"VALMEMBER M1 unity 0.85", "Failed: 'VALMEMBER 'M1', Expected unity: 0.85', checks are not available?!"},
        {"GETMEMBER M1 unity fb u", "Failed: 'GETMEMBER 'M1', Expected unity: fb 0', checks are not available?!"},
        {"VALPLATE P1 LC1 pgmxy node2 top 3.5", "Failed: VALPLATE: Plate 'P1' does not exist."},
        {"VALCABLE C1 LC1 fx 40", "Failed: VALCABLE: Cable 'C1' does not exist."},
        {"EQNODE N1 LC1 dz N9", "Failed: EQNODE: Node 'N9' does not exist."},
        {"EQNODE N1 LC2 dz N2", "Failed: EQNODE: Case 'LC2' is not available."},
        {"EQNODE N1 LC1 fbyp N2", "Failed: EQNODE: Result invalid direction 'fbyp'."},
    };
    for (const auto& c : cases) {
        const Outcome o = run(QString::fromLatin1(c.line));
        ASSERT_EQ(o.parse, QString()) << c.line;
        EXPECT_EQ(o.execute, QString::fromLatin1(c.failure)) << c.line;
    }
    EXPECT_TRUE(gValidationVariableNames.isEmpty()) << "a check that fails before reading stores nothing";
}

// COMPARE and SET on variables stored by get checks: negation, operators, missing names and a
// division by zero.
TEST_F(ValidationScriptTest, CompareAndSetWorkOnTheScriptsVariables)
{
    // With the hard tolerance of 0.004, 1 and 1.003 are equal and 1.005 is not. A minus before a
    // name negates its value: with a = 2 and b = -3, "-a >= b" asks whether -2 >= -3. The failure
    // text shows the values after the negation, and a name that is not found is shown with its
    // minus.
    const struct
    {
        const char* what;
        double a, b;
        const char* line;
        const char* failure;
    } cases[] = {
        {"equal within the hard tolerance", 1.0, 1.003, "COMPARE a = b", ""},
        {"not equal", 1.0, 1.005, "COMPARE a = b", "Failed: COMPARE (a = b): 1 = 1.005 is false!"},
        {"== is equality too", 1.0, 1.003, "COMPARE a == b", ""},
        {"negated first", 2.0, -3.0, "COMPARE -a >= b", ""},
        {"negated first fails", 2.0, -1.0, "COMPARE -a >= b", "Failed: COMPARE (-a &gt;= b): -2 &gt;= -1 is false!"},
        {"greater", 2.0, 1.0, "COMPARE a > b", ""},
        {"less or equal", 2.0, 1.0, "COMPARE a <= b", "Failed: COMPARE (a &lt;= b): 2 &lt;= 1 is false!"},
        {"less", 1.0, 2.0, "COMPARE a < -b", "Failed: COMPARE (a &lt; -b): 1 &lt; -2 is false!"},
        {"a missing first name", 1.0, 2.0, "COMPARE z < b", "COMPARE (z, b): Failed to locate z!"},
        {"a missing second name", 1.0, 2.0, "COMPARE a < -z", "COMPARE (a, -z): Failed to locate -z!"},
        {"addition", 1.0, 2.0, "SET c a + b", ""},
        {"division by zero", 1.0, 0.0, "SET c a / b", "SET would have divided by zero"},
        {"a missing operand", 1.0, 2.0, "SET c a + z", "SET: Failed to locate z!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names stored twice are found at their first place, so without this the a and b of the
        // first row would answer for all the later ones.
        ClearValidationVariables();
        // The two reactions carry the operands: the GETNODE lines below read a from N1 and b from
        // N2, which puts them into the script's variables by the way a script uses.
        giveResults(0.0, 0.0, c.a, c.b);
        ASSERT_EQ(run(QStringLiteral("GETNODE N1 LC1 fx a")).execute, QString());
        ASSERT_EQ(run(QStringLiteral("GETNODE N2 LC1 fx b")).execute, QString());
        const Outcome o = run(QString::fromLatin1(c.line));
        ASSERT_EQ(o.parse, QString());
        EXPECT_EQ(o.execute, QString::fromLatin1(c.failure));
    }

    // SET stores its target even when it divided by zero; a later SET finds both names.
    ClearValidationVariables();
    // Starts from a = 6 and b = 0. The division sets c to BIG, then d = 6 - 0 = 6, e = 6 * 6 = 36
    // and f = 36 / 6 = 6. Values are stored in the order of their commands, so index 2 is c and
    // index 5 is f.
    AddValidationVariable(QStringLiteral("a"), 6.0);
    AddValidationVariable(QStringLiteral("b"), 0.0);
    EXPECT_EQ(run(QStringLiteral("SET c a / b")).execute, QStringLiteral("SET would have divided by zero"));
    EXPECT_EQ(run(QStringLiteral("SET d a - b")).execute, QString());
    EXPECT_EQ(run(QStringLiteral("SET e a * a")).execute, QString());
    EXPECT_EQ(run(QStringLiteral("SET f e / a")).execute, QString());
    ASSERT_EQ(gValidationVariableNames, (QStringList{"a", "b", "c", "d", "e", "f"}));
    EXPECT_DOUBLE_EQ(gValidationVariableValues[2], BIG);
    EXPECT_DOUBLE_EQ(gValidationVariableValues[3], 6.0);
    EXPECT_DOUBLE_EQ(gValidationVariableValues[4], 36.0);
    EXPECT_DOUBLE_EQ(gValidationVariableValues[5], 6.0);
    // A name stored twice is found at its first place.
    AddValidationVariable(QStringLiteral("a"), 100.0);
    // a is now there with 6 and with 100; the comparison with d = 6 holds for the first of them
    // alone.
    EXPECT_EQ(run(QStringLiteral("COMPARE a = d")).execute, QString());
}

// ANALYZE on the engine's results: every failure fails unless a failure was expected, and a clean
// run fails when one was.
class ScriptedJob : public CAnalysisJob
{
public:
    // The code is the engine result that solve and store hand back, kept as a plain int so that
    // the tables can list it as a number.
    explicit ScriptedJob(int code) : m_code(code) {}
    // No other job counts as having the same input and none is taken over, so one row's result
    // cannot stand in for the next row's.
    bool sameInput(const CAnalysisJob&) const override { return false; }
    bool adopt(CAnalysisJob&) override { return false; }
    // Preparation succeeds whatever the code, so that a failure comes from the solving step.
    ETTaskError prepare(CAnalysisProgress&) override { return TASK_SUCCESS; }
    ETTaskError solve(CAnalysisProgress&) override { return ETTaskError(m_code); }
    ETTaskError store(CAnalysisProgress&) override { return ETTaskError(m_code); }
    QStringList diagnostics() const override { return {}; }

private:
    int m_code;
};

class ScriptedSource : public CAnalysisJobSource
{
public:
    explicit ScriptedSource(int code) : m_code(code) {}
    std::unique_ptr<CAnalysisJob> makeJob() override { return std::make_unique<ScriptedJob>(m_code); }
    // Reports that an analysis is needed without looking at the model, so the rows need no
    // structure or loads.
    bool isAnalysisNeeded() const override { return true; }

private:
    int m_code;
};

TEST(ValidationAnalyze, FailsOnEveryEngineFailureUnlessExpected)
{
    // Any word after ANALYZE, whether "x", "fail" or "expected", says that a failure is expected.
    // It turns the outcome round: code 3 then passes, and code 0, a success, fails.
    const struct
    {
        int code;
        const char* line;
        const char* failure;
    } cases[] = {
        {0, "ANALYZE", ""},
        {0, "ANALYZE x", "Analysis succeeded, but was expected to fail."},
        {3, "ANALYZE", "Analysis Failed: CONVERGENCE_FAILED."},
        {3, "ANALYZE x", ""},
        {7, "ANALYZE", "Analysis Failed: NONPOSITIVE_DEFINITE_STIFFNESS."},
        {7, "reanalyze fail", ""},
        {16, "ANALYZE", "Analysis Failed: NANS_FOUND."},
        {16, "ANALYZE expected", ""},
    };
    for (const auto& c : cases) {
        // The engine is global and keeps this source after the loop. The checks in the loop are
        // EXPECTs, so a failed row does not leave the test before the project's own source is put
        // back below; the later tests run real analyses and depend on that.
        theEngine.setJobSource(std::make_shared<ScriptedSource>(c.code));
        EXPECT_EQ(run(QString::fromLatin1(c.line)).execute, QString::fromLatin1(c.failure)) << c.code << " " << c.line;
    }
    theEngine.setJobSource(std::make_shared<CProjectAnalysis>());
    // The failure names are asked for directly here. Codes outside the named ones, 17 above and -1
    // below, must give the general text rather than read past the names.
    EXPECT_EQ(CAnalyzeAction::failureText(10), QStringLiteral("Analysis Failed: INTERVAL_HALVING_WAS_REQUIRED."));
    EXPECT_EQ(CAnalyzeAction::failureText(17), QStringLiteral("Analysis Failed: Unknown failure."));
    EXPECT_EQ(CAnalyzeAction::failureText(-1), QStringLiteral("Analysis Failed: Unknown failure."));
}

// A whole script on the example portal frame: it analyses, passes the model and statics checks and
// reads the member's and support's results as the results themselves give them.
TEST(ValidationOnExample, AnalysesChecksAndReadsMemberAndSupportResults)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Examples/Portal Frame.bvp");
    theController.initializeFileSaveVariables();
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false))
        << theController.lastFileError().toStdString();
    ClearValidationVariables();
    ResetValidationTolerances();

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("Portal Frame.txt"));
    // The order matters: the GET lines need the results of ANALYZE, and TOSSRESULTS stands after
    // them so that the last VALNODE finds its case gone. "CHECKMODEL fail" passes like the plain
    // CHECKMODEL, so the extra word does not reverse that command as it does ANALYZE.
    writeScript(script,
                "CHECKMODEL\nANALYZE\nCHECKSTATICS\nCHECKMODEL fail\n"
                "GETNODE N1 Dead fy r1\nGETMEMBER M1 Dead mz max mmax\nGETMEMBER M1 Dead mz start m0\n"
                "GETMEMBER M1 Dead fx min fmin\nGETMEMBER M1 Dead fa end s1\nGETNODE N2 Dead dx d2\n"
                "TOSSRESULTS\nVALNODE N1 Dead fy 0\n");
    CValidationScript commands;
    ASSERT_EQ(commands.Read(script), QString());
    ASSERT_EQ(commands.actions(), 12);
    QStringList failures;
    for (int i = 0; i < commands.actions(); ++i)
        failures << commands.Execute(i);
    // The first eleven commands pass, TOSSRESULTS among them, and the twelfth is the one meant to
    // fail.
    EXPECT_EQ(failures.mid(0, 11), QStringList(11, QString()));
    EXPECT_EQ(failures[11], QStringLiteral("Failed: VALNODE: Case 'Dead' is not available.")) << "results tossed";
    ASSERT_EQ(gValidationVariableNames, (QStringList{"r1", "mmax", "m0", "fmin", "s1", "d2"}));
    EXPECT_NEAR(gValidationVariableValues[0], 6.0, 1e-9) << "half of the beam's dead load";
    EXPECT_GT(gValidationVariableValues[1], 0.0);
    EXPECT_NE(gValidationVariableValues[2], 0.0);

    // The same values as the results give them, read again after a new analysis.
    ASSERT_EQ(theEngine.batchAnalyze(false, false), TASK_SUCCESS);
    const CResultCase* dead = nullptr;
    for (int i = 1; i <= theProject.resultCases(true); ++i)
        if (theProject.resultCase(i, true)->name() == QStringLiteral("Dead"))
            dead = theProject.resultCase(i, true);
    ASSERT_NE(dead, nullptr);
    const CResult* m1 = dead->result(theModel.element(eeMember, QStringLiteral("M1")));
    ASSERT_NE(m1, nullptr);
    // This shows what the offset words stand for: max and min are the largest force with sign 1
    // and -1, start is location 1 and end is the last location. The direction word mz reads the
    // force under edRZ, and fa the stress with index 0.
    EXPECT_DOUBLE_EQ(gValidationVariableValues[1], m1->maxForce(edRZ, 1));
    EXPECT_DOUBLE_EQ(gValidationVariableValues[2], m1->force(edRZ, 1));
    EXPECT_DOUBLE_EQ(gValidationVariableValues[3], m1->maxForce(edX, -1));
    EXPECT_DOUBLE_EQ(gValidationVariableValues[4], m1->stress(0, m1->locations()));
    EXPECT_DOUBLE_EQ(gValidationVariableValues[5],
                     dead->result(theModel.nodeByName(QStringLiteral("N2")))->displacement(edX, 0));
    theController.closeProject();
    appState().reset();
    ClearValidationVariables();
}

// Plate and cable checks read their results as the results give them: a plate strip held along
// one edge under a pressure, a plate of a meshed slab named by its area and number, and a cable
// hanging under its own weight. Unity values are kept by the design modules: without a valid
// design a check finds no checks, with one it says that the design module is not there.
TEST(ValidationResults, PlateAndCableChecksReadTheirResults)
{
    appState().reset();
    ClearValidationVariables();
    ResetValidationTolerances();
    // Makes a node with the given directions held, 0 leaving it free, and adds it to the model at
    // once. The lambda returns the node, so the check inside it cannot be an ASSERT.
    auto node = [](double x, double y, double z, int fixed) {
        auto* n = new CNode(x, y, z);
        n->supportState(fixed);
        EXPECT_TRUE(theModel.add(n));
        return n;
    };
    CMaterial steel;
    steel.modulusOfElasticity(29000.0);
    steel.poissonRatio(0.3);
    steel.weightDensity(0.000284);
    CNode* a = node(0, 0, 0, edAll);
    CNode* d = node(0, 0, 20, edAll);
    // The corner order fixes what node1 to node4 mean in the commands: node1 and node4 are the
    // held nodes at x = 0, node2 and node3 the free ones at x = 100.
    auto* strip = new CPlanar(a, node(100, 0, 0, 0), node(100, 0, 20, 0), d);
    strip->name(QStringLiteral("Strip"));
    strip->thickness(1.0);
    strip->material(steel);
    ASSERT_TRUE(theModel.add(strip));
    auto* stay = new CCable(node(0, 200, 0, edAll), node(240, 200, 0, edAll));
    stay->name(QStringLiteral("Stay"));
    stay->material(steel);
    // The cable is 240.48 long over a span of 240, so it has slack to hang in.
    stay->catenaryLength(1.002 * 240.0);
    ASSERT_TRUE(theModel.add(stay));
    const CChain edge = squareChain(300, 0, 80, 4, ectArea);
    // Chain points count from 1. Each corner point of the slab gets a node held against
    // displacement but free to turn, so that the slab is supported and can still bend.
    for (int k = 1; k <= edge.points(); ++k)
        node(edge.point(k)->x(), 0.0, edge.point(k)->z(), edX | edY | edZ);
    auto* slab = new CArea(edge);
    slab->name(QStringLiteral("Slab"));
    slab->generatesPlates(true);
    slab->meshThickness(1.0);
    slab->meshMaterial(steel);
    ASSERT_TRUE(theModel.add(slab));
    auto* member = new CMember(node(0, 0, 100, edAll), node(0, 100, 100, 0));
    member->name(QStringLiteral("M1"));
    CProperty section;
    section.setValues(10, 5, 5, 1, 100, 200, 12.0, 6.0);
    member->property(section, 1);
    ASSERT_TRUE(theModel.add(member));
    auto* lc = new CServiceCase(QStringLiteral("Pressure"));
    ASSERT_TRUE(theProject.add(lc));
    // The cable carries no load of its own; the self weight in this case, from the material's
    // density, is what pulls it.
    lc->selfWeight(swVertical);
    auto* pressure = new CPlanarLoad;
    pressure->planar(strip);
    pressure->magnitude(0.01, 0);
    ASSERT_TRUE(lc->add(pressure));
    // The coarser mesh is for this one analysis. The default is put back before the result is
    // asserted, because a failed ASSERT leaves the test at once and would leave the setting behind
    // for the others.
    theAreaManager.totalElementCount(16);
    const ETTaskError analysed = theEngine.batchAnalyze(false, false);
    theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
    ASSERT_EQ(analysed, TASK_SUCCESS);

    const CResultCase* rc = nullptr;
    for (int i = 1; i <= theProject.resultCases(true); ++i)
        if (theProject.resultCase(i, true)->name() == QStringLiteral("Pressure"))
            rc = theProject.resultCase(i, true);
    ASSERT_NE(rc, nullptr);
    const CResult* r = rc->result(strip);
    ASSERT_TRUE(r && r->isPlate());
    // The slab's first plate: the first plate result that carries the area's identifier.
    const CResult* first = nullptr;
    // plateId(i) counts among the plates alone, while resultAt wants an index over all results of
    // the layout, hence the offset by firstOf. The search stops at the first plate of the slab,
    // the one a script calls Slab.1.
    for (int i = 0; i < rc->layout()->count(CResultLayout::Kind::Plate) && !first; ++i)
        if (rc->layout()->plateId(i) == slab->id())
            first = rc->resultAt(rc->layout()->firstOf(CResultLayout::Kind::Plate) + i);
    ASSERT_NE(first, nullptr);
    const CResult* cable = rc->result(stay);
    ASSERT_NE(cable, nullptr);
    // The words starting with pl read with the last flag false, those with pg with it true, for
    // forces and stresses alike. The plane matters to the stresses: top, mid and bot choose it.
    // Forces and displacements are read without one, yet the command still has to name it to have
    // its seven words.
    const struct
    {
        const char* line;
        double value;
    } reads[] = {
        {"GETPLATE Strip Pressure pdz node2 mid v", r->displacement(edZ, plCorner2)},
        {"GETPLATE Strip Pressure PDZ centroid mid v", r->displacement(edZ, plCentre)},
        {"GETPLATE Strip Pressure plmx node1 mid v", r->force(pfMx, plCorner1, false, false)},
        {"GETPLATE Strip Pressure plmxy node4 mid v", r->force(pfMxy, plCorner4, false, false)},
        {"GETPLATE Strip Pressure plvy node1 mid v", r->force(pfQy, plCorner1, false, false)},
        {"GETPLATE Strip Pressure plsx node1 top v", r->stress(psSx, plCorner1, ppTop, false)},
        {"GETPLATE Strip Pressure pltzx node3 bot v", r->stress(psTzx, plCorner3, ppBottom, false)},
        {"GETPLATE Strip Pressure plsmin node1 bot v", r->principalStress(prMin, plCorner1, ppBottom)},
        {"GETPLATE Strip Pressure ptmax centroid top v", r->principalStress(prShear, plCentre, ppTop)},
        {"GETPLATE Strip Pressure pgmy node1 mid v", r->force(pfMy, plCorner1, true, false)},
        {"GETPLATE Strip Pressure pgmz node1 mid v", r->force(pfMz, plCorner1, true, false)},
        {"GETPLATE Strip Pressure pgvz node1 mid v", r->force(pfQz, plCorner1, true, false)},
        {"GETPLATE Strip Pressure pgvx node2 mid v", r->force(pfQx, plCorner2, true, false)},
        {"GETPLATE Strip Pressure pgsy node2 top v", r->stress(psSy, plCorner2, ppTop, true)},
        {"GETPLATE Slab.1 Pressure plmx centroid mid v", first->force(pfMx, plCentre, false, false)},
        {"GETCABLE Stay Pressure fx v", cable->maxForce(edX, 1)},
    };
    for (const auto& c : reads) {
        // Each row stores under the same name v, so the old one has to go for the value at index 0
        // to be this row's.
        ClearValidationVariables();
        const Outcome o = run(QString::fromLatin1(c.line));
        ASSERT_EQ(o.parse, QString()) << c.line;
        ASSERT_EQ(o.execute, QString()) << c.line;
        ASSERT_EQ(gValidationVariableValues.count, 1) << c.line;
        EXPECT_DOUBLE_EQ(gValidationVariableValues[0], c.value) << c.line;
    }
    // The values are real results: the strip bends, the cable pulls, the slab sags.
    EXPECT_NE(r->force(pfMx, plCorner1, false, false), 0.0);
    EXPECT_GT(cable->maxForce(edX, 1), 0.0);
    EXPECT_NE(first->displacement(edZ, plCentre), 0.0);

    // The member joins a design group whose results are not valid yet, so its unity check in the
    // table below still finds no checks available.
    CDesignGroup* group = new CDesignGroup("Posts", ecvSteel);
    group->addMember(member);
    ASSERT_TRUE(theGroupManager.add(group));
    const struct
    {
        const char* line;
        const char* failure;
    } checks[] = {
        {"VALCABLE Stay Pressure fx 1e9",
         "<span class='red'>Failed:</span> VALCABLE 'Stay' 'Pressure', Expected fx: 1e+09"},
        {"VALCABLE Stay Pressure dx 0",
         "Failed: 'VALCABLE 'Stay' 'Pressure', Expected dx: 0', checks are not available?!"},
        {"VALCABLE Stay Pressure mz 0", "VALCABLE direction 'mz', is not supported!"},
        {"VALPLATE Strip Pressure fx centroid mid 0", "VALPLATE direction 'fx', is not supported!"},
        {"VALPLATE Strip Dead pdz centroid mid 0", "Failed: VALPLATE: Case 'Dead' is not available."},
        {"VALPLATE Slab.x Pressure pdz centroid mid 0", "Failed: VALPLATE: Plate 'Slab.x' does not exist."},
        {"VALPLATE Slab.0 Pressure pdz centroid mid 0", "Failed: VALPLATE: Plate 'Slab.0' does not exist."},
        {"VALPLATE Strip unity 0.5", "Failed: 'VALPLATE 'Strip', Expected unity: 0.5', checks are not available?!"},
        {"VALMEMBER M1 unity 0.5", "Failed: 'VALMEMBER 'M1', Expected unity: 0.5', checks are not available?!"},
    };
    for (const auto& c : checks) {
        const Outcome o = run(QString::fromLatin1(c.line));
        ASSERT_EQ(o.parse, QString()) << c.line;
        // Compared by its beginning, since the first row goes on with the cable's computed force
        // and the error.
        EXPECT_TRUE(o.execute.startsWith(QString::fromLatin1(c.failure))) << c.line << ": " << o.execute.toStdString();
    }
    // With a valid design the same command gets past the missing checks and names the group that
    // keeps the values. The plate below goes the same way through its design mesh once its unity
    // checks are marked valid.
    group->setCheckResults(QStringLiteral("W12X26"), true);
    EXPECT_EQ(run(QStringLiteral("VALMEMBER M1 unity 0.5")).execute,
              QStringLiteral("Failed: 'VALMEMBER 'M1', Expected unity: 0.5', the unity values of 'Posts' are kept by "
                             "its design module, which is not installed."));
    auto* mesh = new CDesignMesh("Deck");
    mesh->addPlate(strip);
    theMeshManager.add(mesh);
    mesh->setUnityChecksValid(true);
    EXPECT_EQ(run(QStringLiteral("GETPLATE Strip unity sx u")).execute,
              QStringLiteral("Failed: 'GETPLATE 'Strip', Expected sx: 0', the unity values of 'Deck' are kept by its "
                             "design module, which is not installed."));
    EXPECT_TRUE(gValidationVariableNames.isEmpty() || gValidationVariableNames.size() == 1);
    // This test has no fixture, so it clears the shared variables and the model itself.
    ClearValidationVariables();
    appState().reset();
}

} // namespace

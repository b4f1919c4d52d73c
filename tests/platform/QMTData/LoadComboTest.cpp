/*
 * Checks how load combination text turns into codes, combinations and terms, and how a refused
 * text is reported. Two tests hand text in memory to Manager::parse and inspect a local vector;
 * the other two read a file and then query the Manager. The Manager is called without an object,
 * so what it holds would carry over from one test to the next, and the fixture clears it before
 * and after each. Its queries number codes from 1, while the vectors inside a code start at 0.
 */
#include "QMTData/FileSection.h"
#include "QMTData/LoadCaseUtilities.h"
#include "QMTData/LoadComboManager.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using LoadCombo::Manager;

namespace {

// Overwrites a file of that name left by an earlier run. The open is checked with EXPECT because
// ASSERT returns without a value and cannot be used in a function that returns one.
QString writeScratch(const QString& name, const QByteArray& content)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    // The QFile closes as it goes out of scope, which flushes the content before a caller reads
    // the path.
    return path;
}

class LoadComboTest : public testing::Test
{
protected:
    void SetUp() override { Manager::clear(); }
    void TearDown() override { Manager::clear(); }
};

} // namespace

TEST_F(LoadComboTest, ShippedFileHoldsTheAsceCombinations)
{
    const QString path = CFileSection::defaultLoadCombinationFile();
    QString error;
    ASSERT_TRUE(LoadCaseUtilities::ReadLoadCombinationsFile(path, &error)) << error.toStdString();
    EXPECT_EQ(Manager::fileName(), path);
    ASSERT_GE(Manager::codes(), 2);
    const int lrfd = Manager::findCode(QStringLiteral("ASCE 7-16 Strength (LRFD)"));
    const int asd = Manager::findCode(QStringLiteral("ASCE 7-16 Service (ASD)"));
    // A code that is found has a number of at least 1. The test must stop here otherwise, since
    // code(lrfd) is dereferenced below without a null check.
    ASSERT_GT(lrfd, 0);
    ASSERT_GT(asd, 0);
    EXPECT_FALSE(Manager::isCodeDisabled(lrfd));

    // 1.2D + 1.6L + 0.5(Lr or S or R), as engineers write it.
    const LoadCombo::Code* code = Manager::code(lrfd);
    const LoadCombo::Combination& c = code->combinations.at(1);
    EXPECT_EQ(c.category, 1);
    ASSERT_EQ(c.terms.size(), 3u);
    EXPECT_EQ(c.terms[0], (LoadCombo::Term{1.2, {lsDead}}));
    EXPECT_EQ(c.terms[1], (LoadCombo::Term{1.6, {lsLive}}));
    // The three alternatives share one term and one factor, which is why the combination has 3
    // terms and not 5.
    EXPECT_EQ(c.terms[2], (LoadCombo::Term{0.5, {2, 3, 4}}));
    for (const LoadCombo::Combination& comb : Manager::code(asd)->combinations)
        EXPECT_EQ(comb.category, 2) << comb.name.toStdString();
}

TEST_F(LoadComboTest, ReadsCodesCombinationsAndTerms)
{
    // Mixes CRLF and LF endings, a comment, an empty line and differing letter case. Tabs separate
    // fields, semicolons terms and bars alternatives, so "-0.25 (Wind +X | wind -z)" becomes one
    // term with factor -0.25 and sources 10 and 15. C1 may occur twice because the two belong to
    // different codes.
    const QByteArray text = "BVLOADCOMB 1\r\n"
                            "# comment\r\n"
                            "\r\n"
                            "CODE\tMy Code\r\n"
                            "COMB\tC1\tdeflection\t1 dead load; -0.25 (Wind +X | wind -z)\r\n"
                            "CODE\tOld Code\tdisabled\n"
                            "COMB\tC1\tOther\t2.5e0 Snow Load\n";
    std::vector<LoadCombo::Code> codes;
    QString error;
    ASSERT_TRUE(Manager::parse(text, QStringLiteral("x.txt"), codes, &error)) << error.toStdString();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].name, QStringLiteral("My Code"));
    EXPECT_FALSE(codes[0].disabled);
    ASSERT_EQ(codes[0].combinations.size(), 1u);
    EXPECT_EQ(codes[0].combinations[0].category, 3);
    EXPECT_EQ(codes[0].combinations[0].terms, (std::vector<LoadCombo::Term>{{1.0, {lsDead}}, {-0.25, {10, 15}}}));
    EXPECT_TRUE(codes[1].disabled);
    EXPECT_EQ(codes[1].combinations[0].category, 4);
    EXPECT_EQ(codes[1].combinations[0].terms, (std::vector<LoadCombo::Term>{{2.5, {3}}}));
}

TEST_F(LoadComboTest, MalformedFilesAreRefusedNamingTheLine)
{
    struct Case
    {
        const char* text;
        // Counted from 1. A code without combinations is reported at its own CODE line, so A
        // followed directly by B gives 2, not 3; a repeated name is reported at its second
        // occurrence.
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"", 1, "empty"},
        {"LOADCOMB 1\n", 1, "not a load combination file"},
        {"BVLOADCOMB 2\n", 1, "format 2"},
        {"BVLOADCOMB x\n", 1, "not a format version"},
        {"BVLOADCOMB 1\nCOMB\tA\tstrength\t1 Dead Load\n", 2, "before the first CODE"},
        {"BVLOADCOMB 1\nCODE\t\n", 2, "a CODE line"},
        {"BVLOADCOMB 1\nCODE\tA\tmaybe\n", 2, "'maybe' is not \"disabled\""},
        {"BVLOADCOMB 1\nCODE\tA\nCODE\tB\n", 2, "'A' has no combinations"},
        {"BVLOADCOMB 1\nCODE\tA\n", 2, "'A' has no combinations"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1 Dead Load\nCODE\tA\n", 4, "'A' is there twice"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\n", 3, "a COMB line"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\t\tstrength\t1 Dead Load\n", 3, "has no name"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tultimate\t1 Dead Load\n", 3, "'ultimate' is not a category"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1.2 Dead Load;\n", 3, "empty term"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\tDead Load\n", 3, "'Dead' is not a factor"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\tnan Dead Load\n", 3, "'nan' is not a factor"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1.2\n", 3, "needs a factor and a load source"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1.2 Dead Lode\n", 3, "'Dead Lode' is not a load source"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1 (Snow Load | )\n", 3, "names no load source"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1 (Snow Load\n", 3, "no closing parenthesis"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1 Dead Load\nCOMB\tX\tservice\t1 Dead Load\n", 4,
         "'X' is there twice in 'A'"},
        {"BVLOADCOMB 1\nCODE\tA\nCOMBO\tX\tstrength\t1 Dead Load\n", 3, "'COMBO' is not CODE or COMB"},
    };
    for (const Case& c : cases) {
        std::vector<LoadCombo::Code> codes;
        QString error;
        EXPECT_FALSE(Manager::parse(c.text, QStringLiteral("bad.txt"), codes, &error)) << c.text;
        // Where a name is repeated, a valid combination precedes the error, so this also rules out
        // handing back a partial result.
        EXPECT_TRUE(codes.empty()) << c.text;
        const QString prefix = QStringLiteral("bad.txt, line %1: ").arg(c.line);
        EXPECT_TRUE(error.startsWith(prefix)) << c.text << " -> " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << c.text << " -> " << error.toStdString();
    }
}

TEST_F(LoadComboTest, AFileThatCannotBeReadLeavesTheCodesAsTheyWere)
{
    const QString good =
        writeScratch(QStringLiteral("good.txt"), "BVLOADCOMB 1\nCODE\tA\nCOMB\tX\tstrength\t1 Dead Load\n");
    ASSERT_TRUE(Manager::readFile(good));
    ASSERT_EQ(Manager::codes(), 1);

    // Holds one code, like the good file, so the count alone would not reveal a replacement; the
    // name at number 1 does.
    const QString bad = writeScratch(QStringLiteral("bad.txt"), "BVLOADCOMB 1\nCODE\tB\nCOMB\tX\tstrength\t1 Dead\n");
    QString error;
    EXPECT_FALSE(LoadCaseUtilities::ReadLoadCombinationsFile(bad, &error));
    EXPECT_EQ(error, QStringLiteral("bad.txt, line 3: 'Dead' is not a load source."));
    EXPECT_EQ(Manager::codeName(1), QStringLiteral("A"));
    EXPECT_EQ(Manager::fileName(), good);

    // A missing file fails softly: no error, nothing changes.
    error = QStringLiteral("stale");
    EXPECT_FALSE(LoadCaseUtilities::ReadLoadCombinationsFile(QDir(bvtest::scratchDir()).filePath("none.txt"), &error));
    // The stale text set beforehand shows that the call itself empties the error.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(LoadCaseUtilities::ReadLoadCombinationsFile(QString(), &error));
    EXPECT_EQ(Manager::codes(), 1);

    // With one code loaded, 0 and 2 lie just outside the valid numbers; they give an empty name
    // and count as not disabled.
    EXPECT_EQ(Manager::codeName(0), QString());
    EXPECT_EQ(Manager::codeName(2), QString());
    EXPECT_FALSE(Manager::isCodeDisabled(2));
}

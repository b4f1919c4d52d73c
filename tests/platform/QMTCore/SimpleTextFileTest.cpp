// Small text files read as lines of tokens: separators, quotes, comments, line ends and the two
// encodings; and finding a text in a list.
#include "QMTCore/SimpleTextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One text and what parsing it must give; lines and numbers run in parallel, so a case needs as
// many numbers as lines.
struct TokenCase
{
    const char* what;
    QByteArray text;
    std::vector<QStringList> lines; // the tokens of each parsed line
    std::vector<int> numbers;       // their numbers in the file
};

TEST(SimpleTextFile, SplitsLinesIntoTokens)
{
    const std::vector<TokenCase> cases = {
        {"blanks and tabs separate", "VALNODE  N1\tLC1 \t dx 0.5", {{"VALNODE", "N1", "LC1", "dx", "0.5"}}, {1}},
        {"quotes keep blanks and go",
         "VALNODE \"Node 1\" \"Dead load\" x\"y z\"",
         {{"VALNODE", "Node 1", "Dead load", "xy z"}},
         {1}},
        {"an empty quoted token", "A \"\" B", {{"A", "", "B"}}, {1}},
        {"comments and empty lines are no lines",
         "* heading\n\n   \n// note\nANALYZE\n  *also a comment\n//x \"open\nCHECKMODEL x\n",
         {{"ANALYZE"}, {"CHECKMODEL", "x"}},
         {5, 8}},
        {"CR LF, LF and a lone CR end lines", "A\r\nB\nC\rD", {{"A"}, {"B"}, {"C"}, {"D"}}, {1, 2, 3, 4}},
        {"blank lines between CR LF lines count", "A\r\n\r\nB\r\n", {{"A"}, {"B"}}, {1, 3}},
        {"a word with a star inside is no comment", "SET a*b c", {{"SET", "a*b", "c"}}, {1}},
        {"nothing at all", "", {}, {}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSimpleTextFile file;
        file.SetText(c.text);
        ASSERT_TRUE(file.Parse()) << file.errorString().toStdString();
        // Must stop the test on a mismatch, as the loop below indexes the expected lines by the
        // parsed count.
        ASSERT_EQ(file.ParsedLines(), int(c.lines.size()));
        for (int i = 0; i < file.ParsedLines(); ++i) {
            EXPECT_EQ(QStringList(file.ParsedLine(i)), c.lines[size_t(i)]);
            EXPECT_EQ(file.ParsedLineNumber(i), c.numbers[size_t(i)]);
        }
    }
    // An index outside the parsed lines, here on a file that was given no text, gives an empty
    // line and number 0.
    CSimpleTextFile file;
    EXPECT_TRUE(file.ParsedLine(0).isEmpty());
    EXPECT_EQ(file.ParsedLineNumber(-1), 0);
}

TEST(SimpleTextFile, AQuoteLeftOpenIsAFaultNamingItsLine)
{
    CSimpleTextFile file;
    file.SetText("ANALYZE\nVALNODE \"N1 LC1 dx 0.5\nCHECKMODEL");
    EXPECT_FALSE(file.Parse());
    EXPECT_EQ(file.errorString(), QStringLiteral("Line 2 has a double quote that is not closed."));
    EXPECT_EQ(file.ParsedLines(), 0);
}

TEST(SimpleTextFile, ReadsUtf8AndWindows1252)
{
    // The encoding has to be told from the bytes alone. FC before a plain letter, or 93 at the
    // start, cannot be UTF-8, so those texts are read as Windows-1252; a byte order mark must not
    // end up in the first token.
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString token;
    } cases[] = {
        {"UTF-8", "St\xC3\xBCtze", QStringLiteral("St\u00FCtze")},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", QStringLiteral("\u00E9t\u00E9")},
        {"Windows-1252", "St\xFCtze \x80", QStringLiteral("St\u00FCtze")},
        {"Windows-1252 quotes", "\x93q\x94", QStringLiteral("\u201Cq\u201D")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("script.txt"));
        // Each case writes the same path again, so the old bytes are truncated, and the file is
        // closed before Read so that no bytes are still waiting in its buffer.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        CSimpleTextFile file;
        // Read returns the reason for a failure, so an empty string means success.
        ASSERT_TRUE(file.Read(path).isEmpty());
        ASSERT_TRUE(file.Parse());
        ASSERT_EQ(file.ParsedLines(), 1);
        EXPECT_EQ(file.ParsedLine(0).first(), c.token);
    }
    EXPECT_EQ(CSimpleTextFile::decode("\x80"), QStringLiteral("\u20AC"));
}

TEST(SimpleTextFile, AFileThatCannotBeReadSaysWhy)
{
    QTemporaryDir dir;
    CSimpleTextFile file;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString error = file.Read(missing);
    // Only the beginning is compared, since the reason after the colon comes from the system.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Could not open '") + missing + QStringLiteral("': ")))
        << error.toStdString();
    EXPECT_EQ(file.Read(dir.path()), QStringLiteral("'%1' is a folder, not a text file.").arg(dir.path()));
}

TEST(StringArrayEx, FindStringFindsTheFirstExactMatch)
{
    // The "a" at both ends shows that the first match wins. Ignoring case, "b" gives 1, the "B"
    // before the exact "b" at 2; blanks are not trimmed, so "a " gives -1.
    const CStringArrayEx names{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("a")};
    const struct
    {
        const char* text;
        bool ignoreCase;
        int index;
    } cases[] = {
        {"a", false, 0},  {"b", false, 2}, {"B", false, 1}, {"b", true, 1},
        {"A", false, -1}, {"A", true, 0},  {"", false, -1}, {"a ", false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.FindString(QString::fromLatin1(c.text), c.ignoreCase), c.index) << c.text << c.ignoreCase;
}

} // namespace

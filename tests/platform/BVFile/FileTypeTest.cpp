// File kinds: names, the project file header and recognition of files by their contents.
#include "BVFile/ProjectFileHeader.h"
#include "BVFile/QMTFileType.h"
#include "common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    // Writing truncates, so a repeated name replaces the earlier file. The STAAD header test below
    // depends on this, as it writes every case to header.dat. The local QFile closes when the
    // function returns, so the bytes are written out before the caller opens the path.
    const QString path = bvtest::scratchDir() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

TEST(FileTypeName, NamesEveryKindAndUnknownOutside)
{
    EXPECT_EQ(FileTypeName(qftCurrent), "BV 10.0 Project");
    EXPECT_EQ(FileTypeName(qftBV90), "BV 9.0 Project");
    EXPECT_EQ(FileTypeName(qftBV55), "BV 5.5 Project");
    EXPECT_EQ(FileTypeName(qftDXF), "DXF Drawing");
    EXPECT_EQ(FileTypeName(qftSTAAD), "STAAD Script");
    EXPECT_EQ(FileTypeName(0), "Unknown");
    EXPECT_EQ(FileTypeName(-3), "Unknown");
    EXPECT_EQ(FileTypeName(14), "Unknown");
    // Kinds 3 to 11 are the older project files. The checks below fix the border with the other
    // predicate: 11 is older and not a project file type, while 12 and 13 are project file types.
    for (int k = 3; k <= 11; ++k)
        EXPECT_TRUE(IsOlderProjectFileType(k)) << k;
    EXPECT_TRUE(IsProjectFileType(12));
    EXPECT_TRUE(IsProjectFileType(13));
    EXPECT_FALSE(IsProjectFileType(11));
}

TEST(ProjectFileHeader, RoundTripsAndRefusesDamage)
{
    CProjectFileHeader h;
    h.content = CProjectFileHeader::withLoads | CProjectFileHeader::withLayout;
    // This length needs more than 32 bits (the largest 32-bit value is 4294967295), so a header
    // that stored it in four bytes would not give it back.
    h.payloadLength = 123456789012ull;
    h.payloadCrc = 0xDEADBEEF;
    const QByteArray bytes = h.toBytes();
    ASSERT_EQ(bytes.size(), CProjectFileHeader::kSize);

    CProjectFileHeader back;
    ASSERT_TRUE(back.fromBytes(bytes));
    EXPECT_EQ(back.content, h.content);
    EXPECT_EQ(back.payloadLength, h.payloadLength);
    EXPECT_EQ(back.payloadCrc, h.payloadCrc);

    QString why;
    // The first 20 bytes are still those of a real header, so the refusal must be for the missing
    // rest and its message must differ from the one for a foreign file.
    EXPECT_FALSE(back.fromBytes(bytes.left(20), &why));
    EXPECT_EQ(why, "The project file is truncated.");
    QByteArray flipped = bytes;
    // One changed bit in byte 17 leaves the size as it was, so the header's own contents must give
    // the damage away.
    flipped[17] = char(flipped[17] ^ 0x04);
    EXPECT_FALSE(back.fromBytes(flipped, &why));
    EXPECT_EQ(why, "The project file is damaged (its header is corrupt).");
    EXPECT_FALSE(back.fromBytes("PK\x03\x04 not a project at all", &why));
    EXPECT_EQ(why, "The file is not a project file.");

    CProjectFileHeader newer;
    // The version is set before toBytes, so this header is whole and only its version is too high.
    // The refusal must name the version, not damage.
    newer.formatVersion = CProjectFileHeader::kFormatVersion + 1;
    EXPECT_FALSE(back.fromBytes(newer.toBytes(), &why));
    EXPECT_EQ(why, "The project file was written by a newer version of the program.");
}

TEST(DetermineFileType, RecognisesFilesByContent)
{
    CProjectFileHeader h;
    // The kind follows from the bytes and not from the file name: a whole header in renamed.tmp is
    // a current project, while 12 bytes of one in broken.bvp are unknown. Nothing needs to follow
    // the header. DXF text is recognised with either line ending, with blanks before the group
    // codes and after a 999 comment. STAADIUM is unknown because the keyword must stand as a whole
    // word.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int kind;
    } cases[] = {
        {"p.bvp", h.toBytes() + QByteArray(10, 'x'), qftCurrent},
        {"renamed.tmp", h.toBytes(), qftCurrent},
        {"broken.bvp", h.toBytes().left(12), qftUnknown},
        {"d.dat", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", qftDXF},
        {"c.dat", "999\ncomment\n0\nSECTION\n", qftDXF},
        {"s.dat", "* a frame\n\nSTAAD SPACE\nUNIT FEET KIP\n", qftSTAAD},
        {"t.dat", "STAAD PLANE TEST\n", qftSTAAD},
        {"n.dat", "STAADIUM\n", qftUnknown},
        {"e.dat", "", qftUnknown},
        {"x.dat", "hello world", qftUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetermineFileType(writeFile(c.name, c.bytes)), c.kind) << c.name;
    EXPECT_EQ(DetermineFileType(bvtest::scratchDir() + "/does-not-exist.bvp"), qftUnknown);
}

TEST(DetermineFileType, FindsTheSTAADHeaderAsTheReaderSplitsItsWords)
{
    // The 2000 lines come to about 85,000 bytes, so the header is found only if the search goes
    // past comments of that length and does not stop at a short first block.
    QByteArray comments;
    for (int i = 0; i < 2000; ++i)
        comments += "* the author's comment, line " + QByteArray::number(i) + " of many\r\n";
    // Blanks, tabs and commas part the words, and letter case does not matter. Four letters of the
    // kind are enough, so "trus" passes, but "SPA" is too short and "SPACES" is another word. A
    // line end or a semicolon ends the command, unless a dash closes the line, and then comment
    // lines in between are passed over. Empty commands may come first, but a real one such as UNIT
    // may not.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int kind;
    } cases[] = {
        {"after many comments", comments + "STAAD SPACE\r\nUNIT FEET KIP\r\n", qftSTAAD},
        {"comments only", comments, qftUnknown},
        {"apart by a tab", "STAAD\tSPACE\n", qftSTAAD},
        {"apart by commas", ",STAAD,,PLANE,TITLE\n", qftSTAAD},
        {"cut to four letters", "staad trus\n", qftSTAAD},
        {"byte-order mark and blanks", "\xEF\xBB\xBF \t * note\n\n  STAAD FLOOR", qftSTAAD},
        {"carried on the next line", "STAAD -\n* between\n  SPACE\n", qftSTAAD},
        {"empty commands first", ";;\n ; \nSTAAD PLANE\n", qftSTAAD},
        {"header and command on one line", "STAAD SPACE; UNIT FEET KIP\n", qftSTAAD},
        {"three letters", "STAAD SPA\n", qftUnknown},
        {"a longer word", "STAAD SPACES\n", qftUnknown},
        {"ended before its kind", "STAAD\nSPACE\n", qftUnknown},
        {"ended by a semicolon", "STAAD; SPACE\n", qftUnknown},
        {"a dash that ends nothing", "STAAD - SPACE\n", qftUnknown},
        {"a comment after words", "STAAD *SPACE\n", qftUnknown},
        {"another first command", "UNIT FEET KIP\nSTAAD SPACE\n", qftUnknown},
        {"only the keyword", "STAAD", qftUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetermineFileType(writeFile("header.dat", c.bytes)), c.kind) << c.name;
}

} // namespace

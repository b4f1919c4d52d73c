// The switches of the command line: names, abbreviations, values and their limits.
#include "toolkit/core/CommandLineParser.h"

#include "common/ProgramRun.h"

#include <gtest/gtest.h>

namespace {
QStringList args(std::initializer_list<const char*> list)
{
    return bvtest::ProgramArguments(list);
}
} // namespace

TEST(CommandLineParser, FindsSwitchesAndTheirValues)
{
    struct Case
    {
        QStringList arguments;
        const char* name;
        int index;
        const char* value; // with the default "dflt"
    };
    const Case cases[] = {
        {args({"-i", "frame.std"}), "i", 1, "frame.std"},
        {args({"-I:x.std"}), "i", 1, "x.std"}, // case and colon form
        {args({"/O:report.txt"}), "o", 1, "report.txt"},
        {args({"-output:x"}), "o", 1, "x"},                     // with a colon, a switch that begins with the name
        {args({"-output"}), "o", 0, "dflt"},                    // without one, it must equal the name
        {args({"-i", "-o", "out.txt"}), "i", 1, "dflt"},        // the next argument is a switch: no value
        {args({"-o", "/tmp/out.txt"}), "o", 1, "/tmp/out.txt"}, // an absolute path is a value, not a switch
        {args({"/tmp/frame.bvp", "-v", "folder"}), "v", 2, "folder"},
        {args({"-v"}), "", 0, "dflt"},   // an empty name finds nothing
        {args({"-v"}), "-v", 1, "dflt"}, // a leading switch character is skipped
        {args({"i"}), "i", 0, "dflt"},   // no switch character
        // "*" marks the shortest accepted abbreviation
        {args({"-val", "f"}), "v*alidate", 1, "f"},
        {args({"-v:f"}), "v*alidate", 1, "f"},
        {args({"/VALIDATE", "f"}), "v*alidate", 1, "f"},
        {args({"-validates", "f"}), "v*alidate", 0, "dflt"}, // longer than the name
        {args({"-vx", "f"}), "v*alidate", 0, "dflt"},        // not a beginning of the name
        {args({"-ou", "f"}), "out*put", 0, "dflt"},          // shorter than the abbreviation
        {args({"-outp:f"}), "-out*put", 1, "f"},
        {args({"-x", "-i", "\"C:\\my data\\frame.std\""}), "i", 2, "\"C:\\my data\\frame.std\""},
        {args({"-i:C:\\data\\frame.std"}), "i", 1, "C:\\data\\frame.std"}, // the first ":" ends the name
    };
    for (const Case& c : cases) {
        const CCommandLineParser parser(c.arguments);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(parser.findSwitch(name), c.index) << c.arguments.join(' ').toStdString() << " / " << c.name;
        EXPECT_EQ(parser.switchValue(name, QStringLiteral("dflt")), QString::fromUtf8(c.value))
            << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLineParser, ReadsAtMostAHundredArgumentsAndIntegerValues)
{
    QStringList many{QStringLiteral("Brevant10")};
    for (int i = 1; i < 100; ++i)
        many << QStringLiteral("a%1").arg(i);
    many << QStringLiteral("-v") << QStringLiteral("late");
    const CCommandLineParser parser(many);
    EXPECT_EQ(parser.count(), 100);
    EXPECT_EQ(parser.findSwitch(QStringLiteral("v")), 0);
    EXPECT_EQ(parser.argument(99), QStringLiteral("a99"));
    EXPECT_EQ(parser.argument(100), QString());
    EXPECT_EQ(parser.argument(-1), QString());

    EXPECT_EQ(CCommandLineParser(args({"-r:3"})).intSwitch(QStringLiteral("r")), 3);
    EXPECT_EQ(CCommandLineParser(args({"-r", "12x"})).intSwitch(QStringLiteral("r")), 12);
    EXPECT_EQ(CCommandLineParser(args({"-r", "x"})).intSwitch(QStringLiteral("r")), 0);
    EXPECT_EQ(CCommandLineParser(args({})).intSwitch(QStringLiteral("r")), -1);
}

// What the switches of the command line ask of the program: the file to open, the batch run.
#include "shell/CommandLineInfo.h"
#include "shell/MainApp.h"
#include "toolkit/core/CommandLineParser.h"

#include "common/ProgramRun.h"

#include <gtest/gtest.h>

namespace {
QStringList args(std::initializer_list<const char*> list)
{
    return bvtest::ProgramArguments(list);
}
} // namespace

TEST(CommandLineInfo, TheFirstArgumentThatIsNoSwitchIsTheFileToOpen)
{
    CCommandLineInfo info;
    info.parse(args({}));
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    info.parse(args({"-x", "/home/me/frame.bvp", "other.bvp"}));
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, QStringLiteral("/home/me/frame.bvp"));
}

// The program state is there before the application object and after it: the switches read by
// one application are still what the run was asked, and the familiar names are its members.
TEST(BatchCommandLine, TheSwitchesLiveInTheProgramStateBeyondTheApplication)
{
    EXPECT_EQ(&gProgramFolder, &programState().programFolder);
    EXPECT_EQ(&gVersionText, &programState().versionText);
    EXPECT_EQ(&gBatchMode, &programState().batchMode);
    {
        CMainApp app;
        CCommandLineParser::setProcessArguments(args({"-i", "/data/frame.std", "-r", "3"}));
        ASSERT_TRUE(app.checkBatchCommandLine());
    }
    EXPECT_EQ(programState().batchInputPath, QStringLiteral("/data/frame.std"));
    EXPECT_EQ(programState().batchReportStyle, 3);
    CCommandLineParser::setProcessArguments({});
}

TEST(BatchCommandLine, InputOutputAndReportStyle)
{
    struct Case
    {
        QStringList arguments;
        bool batch;
        const char* input;
        const char* output;
        int style;
    };
    const Case cases[] = {
        {args({"-i", "/data/frame.std"}), true, "/data/frame.std", "/data/frame.txt", -1},
        {args({"-I:\"/data/x.std\"", "-o:out.txt", "-r", "2"}), true, "/data/x.std", "out.txt", 2},
        {args({"-i", "noext"}), true, "noext", "", -1},
        {args({"-i", "/data.v2/noext"}), true, "/data.v2/noext", "", -1}, // a folder's "." is no extension
        {args({"-i", "/data/frame.txt"}), true, "/data/frame.txt", "/data/frame.txt.txt", -1}, // never the input
        {args({"-i", "/data/frame.TXT"}), true, "/data/frame.TXT", "/data/frame.TXT.txt", -1},
        {args({"-i", "\"/my data/frame.std\"", "-r:7"}), true, "/my data/frame.std", "/my data/frame.txt", 7},
        {args({"-o", "out.txt"}), false, "", "out.txt", -1},
        {args({}), false, "", "", -1},
    };
    CMainApp app;
    for (const Case& c : cases) {
        CCommandLineParser::setProcessArguments(c.arguments);
        EXPECT_EQ(app.checkBatchCommandLine(), c.batch) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(programState().batchInputPath, QString::fromUtf8(c.input));
        EXPECT_EQ(programState().batchOutputPath, QString::fromUtf8(c.output));
        EXPECT_EQ(programState().batchReportStyle, c.style);
    }
    EXPECT_TRUE(programState().batchCommandLineError.isEmpty());

    // A switch without its value: batch mode, with the reason it cannot run.
    for (const QStringList& line : {args({"-i"}), args({"-i:"}), args({"-i", "-o", "x.txt"}),
                                    args({"-i", "x.std", "-o"}), args({"-i", "\"\""})}) {
        CCommandLineParser::setProcessArguments(line);
        EXPECT_TRUE(app.checkBatchCommandLine()) << line.join(' ').toStdString();
        EXPECT_FALSE(programState().batchCommandLineError.isEmpty()) << line.join(' ').toStdString();
    }
    CCommandLineParser::setProcessArguments({});
    EXPECT_TRUE(CMainApp::unattendedCommandLine(args({"-v", "f"})));
    EXPECT_TRUE(CMainApp::unattendedCommandLine(args({"/i:f.std"})));
    EXPECT_FALSE(CMainApp::unattendedCommandLine(args({"/home/me/frame.bvp"})));
}

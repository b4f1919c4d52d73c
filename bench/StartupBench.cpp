// StartupBench: what a start of the program costs before it does anything of its own. Runs the
// program beside this one: "Brevant10 --version" (loading its libraries, then answering at once)
// and a batch analysis of a two-member frame (Brevant10 -i), each several times, and prints the
// mean and the fastest wall time of each.
//
//   StartupBench [runs]   (default 10)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kFrame = "STAAD PLANE STARTUP\n"
                               "UNIT INCH KIP\n"
                               "JOINT COORDINATES\n1 0 0 0; 2 0 120 0; 3 120 120 0\n"
                               "MEMBER INCIDENCES\n1 1 2; 2 2 3\n"
                               "MEMBER PROPERTY\n1 2 PRISMATIC AX 10 IZ 100 IY 50 IX 20\n"
                               "CONSTANTS\nE 29000 ALL\nPOISSON 0.3 ALL\n"
                               "SUPPORTS\n1 FIXED\n"
                               "LOAD 1 TIP\nJOINT LOAD\n3 FY -2\n"
                               "PERFORM ANALYSIS\nFINISH\n";

// Mean and fastest milliseconds of runs of the program with the arguments; -1 when a run failed.
std::pair<double, double> timeRuns(const QString& program, const QStringList& arguments, int runs)
{
    double total = 0, fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        p.start(program, arguments);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return {-1, -1};
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        total += ms;
        fastest = std::min(fastest, ms);
    }
    return {total / runs, fastest};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Brevant10"));
    QTemporaryDir dir;
    QFile input(dir.filePath(QStringLiteral("frame.std")));
    if (!dir.isValid() || !input.open(QIODevice::WriteOnly) || input.write(kFrame) < 0)
        return 1;
    input.close();
    const auto version = timeRuns(program, {QStringLiteral("--version")}, runs);
    const auto batch = timeRuns(
        program,
        {QStringLiteral("-i:") + input.fileName(), QStringLiteral("-o:") + dir.filePath(QStringLiteral("frame.txt"))},
        runs);
    std::printf("Brevant10 --version      mean %8.1f ms   fastest %8.1f ms\n", version.first, version.second);
    std::printf("batch run of a frame     mean %8.1f ms   fastest %8.1f ms\n", batch.first, batch.second);
    return version.first < 0 || batch.first < 0 ? 1 : 0;
}

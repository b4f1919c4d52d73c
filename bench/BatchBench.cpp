// BatchBench: the batch run on a 10,000-node building written as STAAD input: the engine
// benchmark's moment frame (20 x 20 column lines, bays of 240 in along X and 300 in along Z, 25
// levels of 144 in, Y vertical, fixed bases, beams both ways at every floor) under ten load cases,
// and a combination. Times, in the order the batch run takes them: reading the file, the
// analysis, and the "Batch Results" report (built, each part written while the next is built,
// and the rest written after the last); then the whole batch run of the
// real program on the same file (Brevant10 -i), when the program is beside this one.
//
//   BatchBench [folder [lines levels]]   (the STAAD file and the report are written in the folder,
//                          a temporary one by default or when given as "-"; a smaller building
//                          of lines x lines column lines and levels levels, for profiling)
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportFile.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "shell/MainApp.h"
#include "toolkit/core/MessageBoxResponder.h"
#include "tools/STAADReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

int gPlan = 20;   // column lines each way
int gLevels = 25; // the base and 24 floors: 10,000 nodes

int joint(int i, int j, int k)
{
    return (k * gPlan + j) * gPlan + i + 1;
}

QByteArray buildingInput()
{
    QByteArray s;
    s += "STAAD SPACE BATCH BENCH BUILDING\nUNIT INCHES KIP\nJOINT COORDINATES\n";
    for (int k = 0; k < gLevels; ++k)
        for (int j = 0; j < gPlan; ++j)
            for (int i = 0; i < gPlan; ++i)
                s += QByteArray::number(joint(i, j, k)) + ' ' + QByteArray::number(240 * i) + ' '
                    + QByteArray::number(144 * k) + ' ' + QByteArray::number(300 * j) + '\n';
    s += "MEMBER INCIDENCES\n";
    int member = 0;
    QByteArray columns, beams, evenBeams, oddBeams;
    const auto add = [&](int a, int b, QByteArray& list) {
        ++member;
        s += QByteArray::number(member) + ' ' + QByteArray::number(a) + ' ' + QByteArray::number(b) + '\n';
        list += QByteArray::number(member) + ' ';
    };
    for (int k = 1; k < gLevels; ++k)
        for (int j = 0; j < gPlan; ++j)
            for (int i = 0; i < gPlan; ++i) {
                add(joint(i, j, k - 1), joint(i, j, k), columns);
                if (i + 1 < gPlan)
                    add(joint(i, j, k), joint(i + 1, j, k), (i + j) % 2 ? oddBeams : evenBeams);
                if (j + 1 < gPlan)
                    add(joint(i, j, k), joint(i, j + 1, k), (i + j) % 2 ? evenBeams : oddBeams);
            }
    beams = evenBeams + oddBeams;
    // Member lists are written in lines of at most 20 numbers, continued with "-".
    const auto list = [](const QByteArray& numbers) {
        QByteArray out;
        const QList<QByteArray> items = numbers.trimmed().split(' ');
        for (int n = 0; n < items.size(); ++n)
            out += items[n] + (n + 1 == items.size() ? "" : n % 20 == 19 ? " -\n" : " ");
        return out;
    };
    s += "MEMBER PROPERTY\n" + list(columns) + " PRISMATIC AX 20 IZ 800 IY 300 IX 10 YD 14 ZD 14\n";
    s += list(beams) + " PRISMATIC AX 12 IZ 600 IY 40 IX 2 YD 18 ZD 8\n";
    s += "CONSTANTS\nE 29000 ALL\nPOISSON 0.3 ALL\nDENSITY 0.000284 ALL\nALPHA 6.5E-6 ALL\n";
    s += "SUPPORTS\n" + QByteArray::number(joint(0, 0, 0)) + " TO " + QByteArray::number(joint(gPlan - 1, gPlan - 1, 0))
        + " FIXED\n";
    const QByteArray roofFirst = QByteArray::number(joint(0, 0, gLevels - 1));
    const QByteArray roofLast = QByteArray::number(joint(gPlan - 1, gPlan - 1, gLevels - 1));
    QByteArray windward, side;
    for (int k = 1; k < gLevels; ++k)
        for (int j = 0; j < gPlan; ++j) {
            windward += QByteArray::number(joint(0, j, k)) + ' ';
            side += QByteArray::number(joint(j, 0, k)) + ' ';
        }
    s += "LOAD 1 LOADTYPE DEAD TITLE DEAD\nSELFWEIGHT Y -1\nMEMBER LOAD\n" + list(beams) + " UNI GY -0.1\n";
    s += "LOAD 2 LOADTYPE LIVE TITLE LIVE\nMEMBER LOAD\n" + list(beams) + " UNI GY -0.05\n";
    s += "LOAD 3 LOADTYPE LIVE TITLE LIVE PATTERN A\nMEMBER LOAD\n" + list(evenBeams) + " UNI GY -0.05\n";
    s += "LOAD 4 LOADTYPE LIVE TITLE LIVE PATTERN B\nMEMBER LOAD\n" + list(oddBeams) + " UNI GY -0.05\n";
    s += "LOAD 5 LOADTYPE WIND TITLE WIND X\nJOINT LOAD\n" + list(windward) + " FX 2\n";
    s += "LOAD 6 LOADTYPE WIND TITLE WIND Z\nJOINT LOAD\n" + list(side) + " FZ 2\n";
    s += "LOAD 7 TITLE PARTIAL\nMEMBER LOAD\n" + list(evenBeams) + " UNI GY -0.2 20 100\n";
    s += "LOAD 8 TITLE POINTS\nMEMBER LOAD\n" + list(oddBeams) + " CON GY -4 120\n";
    s += "LOAD 9 TITLE ROOF\nJOINT LOAD\n" + roofFirst + " TO " + roofLast + " FY -3\n";
    s += "LOAD 10 TITLE TORSION\nJOINT LOAD\n" + roofFirst + " TO " + roofLast + " MY 20\n";
    s += "LOAD COMBINATION 11 STRENGTH\n1 1.2 2 1.6 5 0.5\n";
    s += "PERFORM ANALYSIS\nFINISH\n";
    return s;
}

class QuietResponder : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text.left(160)));
        return defaultAnswer(request.type);
    }
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietResponder responder;
    AfxSetMessageBoxResponder(&responder);
    QTemporaryDir temporary;
    const QString folder =
        argc > 1 && std::strcmp(argv[1], "-") != 0 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (argc > 3) {
        gPlan = std::max(2, std::atoi(argv[2]));
        gLevels = std::max(2, std::atoi(argv[3]));
    }
    const QString input = QDir(folder).filePath(QStringLiteral("building.std"));
    const QString output = QDir(folder).filePath(QStringLiteral("building.txt"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(buildingInput()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return 1;
        }
    }

    QElapsedTimer timer;
    timer.start();
    if (const QString error = ReadSTAADFile(input).error; !error.isNull()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double read = timer.nsecsElapsed() / 1e9;
    timer.restart();
    const ETTaskError result = theEngine.batchAnalyze(false, false);
    const double analysis = timer.nsecsElapsed() / 1e9;
    if (result != TASK_SUCCESS) {
        std::fprintf(stderr, "analysis failed: %d\n", int(result));
        return 1;
    }
    timer.restart();
    CReport report = BatchResultsReport();
    // As the batch run does it: each part written while the next is created. The time each part
    // took to create shows where the time goes.
    QStringList partTimes;
    double built = 0;
    QString error;
    const bool written = CreateAndWriteTabDelimitedFile(report, output, &error, true, [&](int k) {
        const double now = timer.nsecsElapsed() / 1e9;
        if (now - built >= 0.01)
            partTimes << QStringLiteral("%1 %2 s").arg(report.object(k)->name()).arg(now - built, 0, 'f', 2);
        built = now;
    });
    const double total = timer.nsecsElapsed() / 1e9;
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    std::printf("input            %.1f MB: %d nodes, %d members, %d load cases, %d result cases\n",
                QFileInfo(input).size() / 1048576.0, theModel.nodes(EScope::All).size(),
                theModel.elements(eeMember, EScope::All).size(),
                theProject.loadCases(lcService) + theProject.loadCases(lcFactored), theProject.resultCases(false));
    std::printf("read             %.2f s\n", read);
    std::printf("analysis         %.2f s\n", analysis);
    std::printf("report           %.2f s (built %.2f s, written %.2f s after; %.1f MB)\n", total, built, total - built,
                QFileInfo(output).size() / 1048576.0);
    std::printf("  parts over 0.01 s: %s\n", qPrintable(partTimes.join(QStringLiteral(", "))));
    std::printf("peak memory      %.0f MB\n", peakMegabytes());

    // The whole batch run of the program, start to exit.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Brevant10");
    if (QFileInfo::exists(program)) {
        QProcess run;
        timer.restart();
        run.start(program, {QStringLiteral("-i"), input, QStringLiteral("-o"), output});
        if (run.waitForFinished(600000))
            std::printf("Brevant10 -i     %.2f s, exit code %d\n", timer.nsecsElapsed() / 1e9, run.exitCode());
    }
    return 0;
}

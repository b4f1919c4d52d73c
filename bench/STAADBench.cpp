// STAADBench: writes a large STAAD input file (joints, members, properties, supports, releases,
// loads and combinations, every item written out) and parses it with STAAD.GMR, reporting the
// speed in MB/s and the peak memory.
//
//   STAADBench [megabytes=50] [-o file]   (-o keeps the generated file)
#include "Pgmr120/ParserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Linux gives ru_maxrss in kilobytes. It is a high-water mark for the whole process and never
// falls, so two readings show only how far the peak has risen between them.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A space frame of bays x bays columns and `storeys` storeys, written without generation.
void writeBuilding(QIODevice& out, int bays, int storeys)
{
    auto line = [&out](const QByteArray& text) { out.write(text + '\n'); };
    // Joints are numbered floor by floor from the ground up, so the joint directly above joint n
    // is n + perFloor. With 40 bays a floor has 41 x 41 = 1681 joints, and a single storey needs
    // 3362 because the ground counts as a floor.
    const int perFloor = (bays + 1) * (bays + 1);
    const int joints = perFloor * (storeys + 1);
    line("STAAD SPACE GENERATED BUILDING");
    line("UNIT FEET KIP");
    line("JOINT COORDINATES");
    for (int j = 0; j < joints; ++j) {
        // Within a floor, x runs fastest and z steps once a row is full. With 40 bays, j = 1723
        // gives floor 1 and at = 42, so joint 1724 stands at x 25, y 12.5, z 25.
        const int floor = j / perFloor, at = j % perFloor;
        line(QByteArray::number(j + 1) + ' ' + QByteArray::number((at % (bays + 1)) * 25.0, 'f', 3) + ' '
             + QByteArray::number(floor * 12.5, 'f', 3) + ' ' + QByteArray::number((at / (bays + 1)) * 25.0, 'f', 3));
    }
    line("MEMBER INCIDENCES");
    int member = 0;
    QByteArray columns, beams;
    for (int floor = 0; floor < storeys; ++floor)
        for (int at = 0; at < perFloor; ++at) { // columns
            const int a = floor * perFloor + at + 1;
            line(QByteArray::number(++member) + ' ' + QByteArray::number(a) + ' ' + QByteArray::number(a + perFloor));
        }
    // All columns are numbered before the first beam. The properties, releases and member loads
    // below tell the two apart by this number alone, so the two loops must keep their order.
    const int lastColumn = member;
    for (int floor = 1; floor <= storeys; ++floor)
        for (int at = 0; at < perFloor; ++at) { // beams in x and z
            const int a = floor * perFloor + at + 1;
            // The last joint of a row has no neighbour in x: a + 1 would be the first joint of the
            // next row, or of the next floor. The z test below does the same for the last row,
            // where a + bays + 1 would leave the floor.
            if (at % (bays + 1) != bays)
                line(QByteArray::number(++member) + ' ' + QByteArray::number(a) + ' ' + QByteArray::number(a + 1));
            if (at / (bays + 1) != bays)
                line(QByteArray::number(++member) + ' ' + QByteArray::number(a) + ' '
                     + QByteArray::number(a + bays + 1));
        }
    const int members = member;
    // The unit line governs the values after it: the section properties, E and density are in
    // inches and kips, while the geometry above and the loads below are in feet.
    line("UNIT INCHES KIP");
    line("MEMBER PROPERTY AMERICAN");
    for (int m = 1; m <= members; ++m)
        line(m <= lastColumn ? QByteArray::number(m) + " TABLE ST W14X90"
                             : QByteArray::number(m) + " PRISMATIC AX 19.1 IZ 1330 IY 57.7 IX 1.3");
    line("CONSTANTS");
    line("E 29000 ALL");
    line("POISSON 0.3 ALL");
    line("DENSITY 0.000283 ALL");
    line("SUPPORTS");
    // Only the ground joints, 1 to perFloor, are supported, alternating between the two forms of
    // support.
    for (int j = 1; j <= perFloor; ++j)
        line(QByteArray::number(j) + (j % 2 ? " FIXED" : " FIXED BUT MX MZ KFY 1000"));
    line("MEMBER RELEASE");
    for (int m = lastColumn + 1; m <= members; m += 3)
        line(QByteArray::number(m) + " START MY MZ");
    line("UNIT FEET KIP");
    const char* const titles[] = {"DEAD", "LIVE", "WIND X", "WIND Z"};
    for (int c = 0; c < 4; ++c) {
        line("LOAD " + QByteArray::number(c + 1) + " LOADTYPE " + (c < 2 ? "Dead" : "Wind") + " TITLE " + titles[c]);
        if (c == 0)
            line("SELFWEIGHT Y -1");
        line("JOINT LOAD");
        for (int j = perFloor + 1; j <= joints; j += 2)
            line(QByteArray::number(j) + (c == 2 ? " FX 2.5" : c == 3 ? " FZ 2.5" : " FY -1.25"));
        line("MEMBER LOAD");
        for (int m = lastColumn + 1; m <= members; ++m)
            line(QByteArray::number(m) + (c < 2 ? " UNI GY -0.85" : " CON GY -4.5 6.25"));
    }
    // Combinations 101 to 120 each take cases 1 and 2, then case 3 or 4 in turn. The text holds
    // its own line break, so each combination fills two lines; the first has "1 1.2 2 1.6 3 0.5"
    // as its second.
    for (int c = 0; c < 20; ++c)
        line("LOAD COMBINATION " + QByteArray::number(101 + c) + " COMBO " + QByteArray::number(c + 1)
             + "\n1 1.2 2 1.6 " + QByteArray::number(3 + c % 2) + " 0.5");
    line("PERFORM ANALYSIS");
    line("FINISH");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double megabytes = 50;
    QString keep;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            keep = args[++i];
        else
            megabytes = args[i].toDouble();
    }
    // Text that is not a number converts to 0, so a mistyped size or an -o without a file name
    // also ends here.
    if (megabytes <= 0) {
        std::fprintf(stderr, "usage: STAADBench [megabytes=50] [-o file]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.std")) : keep;

    // Storeys grow until the file reaches the size asked for.
    const int bays = 40;
    // One storey is written to the same path to measure it, and the later open truncates it. That
    // sample includes the ground joints and supports, which do not repeat per storey, so the final
    // size is approximate.
    QFile probe(path);
    probe.open(QIODevice::WriteOnly);
    writeBuilding(probe, bays, 1);
    const qint64 perStorey = probe.size();
    probe.close();
    const int storeys = std::max(1, int(megabytes * 1024 * 1024 / double(perStorey)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    writeBuilding(file, bays, storeys);
    const double size = double(file.size()) / (1024 * 1024);
    file.close();
    const long beforeKb = peakKilobytes();

    ParserInterface parser;
    const QString grammar = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("STAAD.GMR"));
    QElapsedTimer timer;
    timer.start();
    if (!parser.LoadGrammar(grammar)) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(parser.GetGrammarError()));
        return 1;
    }
    const double grammarMs = double(timer.nsecsElapsed()) / 1e6;
    parser.SetInputFile(path);
    timer.restart();
    parser.ParseFile();
    const double parseS = double(timer.nsecsElapsed()) / 1e9;
    if (parser.GetErrorCount()) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(parser.GetErrorAttribute(0, "Message")));
        return 1;
    }
    // A search over the whole tree, as the reader makes one per block.
    timer.restart();
    int lines = 0;
    const int search = parser.FindAll(".*Member_I", 0);
    // FindNext gives 0 when no match is left, which ends the loop.
    for (int node = parser.FindNext(search); node; node = parser.FindNext(search))
        ++lines;
    parser.EndFind(search);
    const double searchMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("file            %.1f MB (%d storeys of %dx%d bays)\n", size, storeys, bays, bays);
    std::printf("grammar load    %.2f ms\n", grammarMs);
    std::printf("parse           %.3f s  = %.1f MB/s  (%d nodes)\n", parseS, size / parseS, parser.GetNodeCount());
    std::printf("first search    %.1f ms (%d member lines)\n", searchMs, lines);
    std::printf("peak memory     %.1f MB (%.1f MB before parsing)\n", peakKilobytes() / 1024.0, beforeKb / 1024.0);
    return 0;
}

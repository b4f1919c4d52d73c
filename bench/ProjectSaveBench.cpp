// ProjectSaveBench: saving a large analysed project as the Save As command does, through the
// controller with the preferences' defaults (results saved when the file stays within 50,000 KB).
// The project is opened and analysed; printed are what its results record costs written whole
// into memory (what a save once did to learn whether the results fit), and then, for three saves,
// the time of each save, the memory the save added to what the program held before it (its peak
// resident memory during the save less the resident memory before it), whether the results were
// left out, and the file's size. A plain program:
//
//   ProjectSaveBench project.bvp [saved.bvp]
//
// The project of the large trial (docs/large-project-trial.md): build/bin/STAADBench 20 -o b.std;
// build/bin/STAADReadBench b.std b.bvp (50,430 joints, 143,869 members, four load cases). Goal: a
// few seconds a save, and no more memory than the file's size.
#include "BVUser/Controller.h"
#include "ProcessMemory.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ResultRecord.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Starts a new peak of the resident memory (VmHWM) from what the program holds now.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ProjectSaveBench project.bvp [saved.bvp]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("saved.bvp"));
    theController.setWithLayout(false);
    QElapsedTimer t;
    t.start();
    if (!theController.openProject(source, nullptr, nullptr, qftCurrent, false, 1.0)) {
        std::fprintf(stderr, "the project was not opened: %s\n", qPrintable(theController.lastFileError()));
        return 1;
    }
    std::printf("opened %s: %d joints, %d members, %d load cases in %.1f s\n", qPrintable(QFileInfo(source).fileName()),
                theModel.nodes(EScope::All).size(), theModel.elements(eeMember, EScope::All).size(),
                theProject.loadCases(lcService), t.nsecsElapsed() * 1e-9);
    t.restart();
    if (theEngine.batchAnalyze(false, true) != TASK_SUCCESS) {
        std::fprintf(stderr, "the analysis failed\n");
        return 1;
    }
    std::printf("analysed in %.1f s; resident memory %.0f MB\n", t.nsecsElapsed() * 1e-9, statusMegabytes("VmRSS"));
    std::fflush(stdout);
    // The results record written whole into memory.
    {
        const double before = statusMegabytes("VmRSS");
        resetPeak();
        t.restart();
        obfstream aside;
        CResultRecord::write(aside, theModel, theProject, theStructure.type);
        std::printf("the results record written whole into memory: %.2f s, %.0f MB, %.0f MB more at its peak\n",
                    t.nsecsElapsed() * 1e-9, double(aside.size()) / (1024 * 1024), statusMegabytes("VmHWM") - before);
        std::fflush(stdout);
    }
    bool ok = true;
    for (int i = 1; i <= 3; ++i) {
        const double before = statusMegabytes("VmRSS");
        resetPeak();
        t.restart();
        const bool saved = theController.saveProject(target, qftCurrent, false);
        const double seconds = t.nsecsElapsed() * 1e-9;
        ok = ok && saved;
        std::printf("save %d: %.2f s, %.0f MB more at its peak, results %s, %.1f MB file%s   [load %s]\n", i, seconds,
                    statusMegabytes("VmHWM") - before,
                    theController.lastSaveLeftOutResults() ? "left out (over the size limit)" : "saved",
                    double(QFileInfo(target).size()) / (1024 * 1024),
                    saved ? "" : qPrintable(QStringLiteral(" FAILED: ") + theController.lastFileError()),
                    qPrintable(loadAverage()));
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}

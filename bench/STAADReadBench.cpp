// STAADReadBench: reads a generated STAAD input file (STAADBench -o writes one) into a project:
// the whole read, from parse to the last combination, and the peak memory.
//
//   STAADReadBench file.std [project.bvp]
//
// With a second name the project read is saved there (without the window layout), so that two
// builds of the reader can be compared file to file.
#include "BVUser/ProjectFile.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "toolkit/core/MessageBoxResponder.h"
#include "tools/STAADReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <sys/resource.h>

namespace {
// Notes the reader shows (a missing shape) are counted and answered with their default button.
class CountingResponder : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override
    {
        ++count;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text.left(120)));
        return defaultAnswer(request.type);
    }
    int count = 0;
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: STAADReadBench file.std [project.bvp]\n");
        return 2;
    }
    CountingResponder responder;
    AfxSetMessageBoxResponder(&responder);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    timer.start();
    const QString error = ReadSTAADFile(path).error;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!error.isNull()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("file            %.1f MB\n", double(QFileInfo(path).size()) / (1024 * 1024));
    std::printf("whole read      %.2f s (%d joints, %d members, %d load cases)\n", seconds,
                theModel.nodes(EScope::All).size(), theModel.elements(eeMember, EScope::All).size(),
                theProject.loadCases(lcService));
    std::printf("peak memory     %.1f MB\n", usage.ru_maxrss / 1024.0);
    if (argc > 2) {
        CProjectFile::WriteOptions options;
        options.withLayout = false;
        QString why;
        if (!CProjectFile::write(QString::fromLocal8Bit(argv[2]), options, &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
    }
    return 0;
}

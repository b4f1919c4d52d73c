// The program: --help, --version and a start without a display are answered first; then Qt starts
// (on the offscreen platform for batch and validation runs) and the application object brings the
// system up; an interactive start runs the event loop, an unattended run ends at once with its exit
// code.
#include "shell/MainApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const int answered = CMainApp::answerBeforeStart(arguments); answered >= 0)
        return answered;
    CMainApp::prepareProcess(argc, argv);
    QApplication qtApp(argc, argv);
    CMainApp::displayOpened();
    CMainApp app;
    if (app.InitInstance())
        QApplication::exec();
    return app.ExitInstance();
}

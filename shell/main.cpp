// The program: Qt starts (on the offscreen platform for batch and validation runs), then the
// application object brings the system up; an interactive start runs the event loop, an
// unattended run ends at once with its exit code.
#include "shell/MainApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    CMainApp::prepareProcess(argc, argv);
    QApplication qtApp(argc, argv);
    CMainApp app;
    if (app.InitInstance())
        QApplication::exec();
    return app.ExitInstance();
}

// Shared main of every test executable: one QApplication, the settings store pointed at a fresh
// temporary folder, and the test doubles that answer message boxes and modal dialogs.
#include "common/TestEnvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// A connection to the X display that the test's application is about to use. The virtual X
// server of xvfb-run starts afresh whenever its last client leaves, and refuses a client that
// connects meanwhile: this waits (at most 30 s) until the display takes a connection and holds
// it while the application makes its own, so the server has a client throughout.
xcb_connection_t* holdDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && platform != "xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    const QDeadlineTimer deadline(30000);
    for (;;) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection))
            return connection;
        xcb_disconnect(connection);
        if (deadline.hasExpired())
            return nullptr; // the application reports the display it cannot reach
        QThread::msleep(50);
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest's discovery) runs nothing: no application, no display needed.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    bvtest::prepareProcessEnvironment();
    xcb_connection_t* display = holdDisplay();
    QApplication app(argc, argv);
    if (display)
        xcb_disconnect(display);
    QApplication::setOrganizationName(QStringLiteral("QMT"));
    QApplication::setApplicationName(QStringLiteral("BrevantTests"));
    testing::AddGlobalTestEnvironment(new bvtest::TestEnvironment);
    return RUN_ALL_TESTS();
}

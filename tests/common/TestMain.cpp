// Shared main of every test executable: one application, the settings store pointed at a fresh
// temporary folder, and the test doubles that answer message boxes and modal dialogs.
//
// Built twice: with windows (a QApplication on the X display) for the suites of widgets, and with
// BV_TEST_WITHOUT_WINDOWS (a QCoreApplication, no display at all) for the suites of the libraries
// without windows: the model, the controller and the engine are tested where no display exists.
#include "common/TestEnvironment.h"

#include <gtest/gtest.h>

#ifdef BV_TEST_WITHOUT_WINDOWS

#include <QCoreApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    bvtest::prepareProcessEnvironment();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QMT"));
    QCoreApplication::setApplicationName(QStringLiteral("BrevantTests"));
    testing::AddGlobalTestEnvironment(new bvtest::TestEnvironment);
    return RUN_ALL_TESTS();
}

#else

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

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

#endif

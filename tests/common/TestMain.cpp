// Shared main of every test executable: one QApplication, the settings store pointed at a fresh
// temporary folder, and the test doubles that answer message boxes and modal dialogs.
#include "common/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    bvtest::prepareProcessEnvironment();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QMT"));
    QApplication::setApplicationName(QStringLiteral("BrevantTests"));
    testing::AddGlobalTestEnvironment(new bvtest::TestEnvironment);
    return RUN_ALL_TESTS();
}

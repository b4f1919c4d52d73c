#pragma once
#include <QString>
#include <gtest/gtest.h>

namespace bvtest {

// Sets BREVANT_SETTINGS_DIR to a fresh temporary folder before Qt starts.
void prepareProcessEnvironment();

// The temporary folder of this test run (settings live in it; tests may put files there too).
QString scratchDir();

// The system's temporary folder (the tests' own is a private folder inside the scratch folder).
QString systemTempDir();

// The source tree's root (for data files and fixtures).
QString sourceDir();

class TestEnvironment : public testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

} // namespace bvtest

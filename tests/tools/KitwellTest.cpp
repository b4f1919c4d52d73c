#include "tools/Kitwell.h"

#include <gtest/gtest.h>

TEST(Kitwell, NamesItsFiveToolsAndOffersNoneYet)
{
    const char* names[] = {"Bill of Materials Report", "Clipboard Exchange Tool", "Soil Spring Generator",
                           "Response Spectrum Generator", "File Transfer"};
    for (int tool = 0; tool < CKitwell::ToolCount; ++tool) {
        EXPECT_STREQ(theTools.DescriptiveName(tool), names[tool]);
        EXPECT_FALSE(theTools.ToolMenuIsEnabled(tool));
        EXPECT_FALSE(theTools.ReportNeedsLoadCases(tool));
    }
    EXPECT_EQ(theTools.DescriptiveName(5), nullptr);
    EXPECT_EQ(theTools.DescriptiveName(-1), nullptr);
    EXPECT_EQ(theTools.ActivateTool(5, nullptr), 0);
}

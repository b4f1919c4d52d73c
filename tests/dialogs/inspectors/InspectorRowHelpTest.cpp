// Every row of the result, area, area load, area side and node inspectors has a help text in the
// dialogs library's string table: clicking a row shows it in the help pane.
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/HelpString.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/AreaInspector.h"
#include "dialogs/inspectors/AreaLoadInspector.h"
#include "dialogs/inspectors/AreaSideInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/NodeInspector.h"
#include "dialogs/inspectors/ResultInspector.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/ResourceModule.h"

#include <gtest/gtest.h>

namespace {

class InspectorRowHelpTest : public bvtest::ControllerFixture
{};

TEST_F(InspectorRowHelpTest, EveryRowHasItsHelpText)
{
    CInspectorClassState::ResetAll();
    CWindowFilter filter(wtResults);
    CResultInspector results(&filter);
    CAreaInspector areas;
    CAreaLoadInspector areaLoads(nullptr);
    CAreaSideInspector sides;
    CNodeInspector nodes;
    struct Tab
    {
        const char* name;
        CInspector* inspector;
        int rows;
    };
    const Tab tabs[] = {
        {"Result", &results, CResultInspector::rowCount},
        {"Area", &areas, CAreaInspector::rowCount},
        {"Area Load", &areaLoads, CAreaLoadInspector::rowCount},
        {"Area Side", &sides, CAreaSideInspector::rowCount},
        {"Node", &nodes, CNodeInspector::rowCount},
    };
    for (const Tab& tab : tabs) {
        for (int row = 0; row <= tab.rows; ++row) { // row 0: the help of the inspector itself
            const unsigned id = tab.inspector->HelpId(row);
            if (id == GLOBAL_HELP_STRING_ID)
                continue;
            QString text;
            EXPECT_TRUE(BVDialogModule()->loadString(id, &text) && !text.isEmpty())
                << tab.name << " inspector, row " << row << ": id " << id;
        }
    }
}

} // namespace

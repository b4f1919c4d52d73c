// The automatic design groups of the running program, tried as a new user would: the design
// preferences set, File New, the design tab of the graphic window clicked, and the groups the
// design view then holds. A table: the preference or the project's Design Checks row set, the
// tab opened, the groups seen. Then the connection design command of a selected connection group
// in the design window. With BREVANT_SCREENSHOT_DIR set it saves design-auto-groups.png.
#include "shell/ShellTestSupport.h"

#include "QMTCore/obfstream.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Material.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/DesignCommands.h"

#include <QTest>

#include <functional>

using bvtest::CommandTest;
using bvtest::ScriptedMessageBoxes;

namespace {

class DesignTabAutoGroups : public CommandTest
{
protected:
    void TearDown() override
    {
        CConnectionGroup::clearWaitingList();
        theController.setDesignSoftware(true, true, false);
        CommandTest::TearDown();
    }

    // A new project as File New makes it from the preferences, with a steel portal frame and a
    // bar of a material no design type is made for: M1, M2 columns, M3 the beam, M4 a brace, M5
    // the bar.
    void newFrame()
    {
        if (CBVDocument* doc = CBVDocument::current())
            doc->SetModifiedFlag(false);
        app->OnFileNew();
        CNode* a = node(0, 0, 0);
        CNode* b = node(0, 144, 0);
        CNode* c = node(240, 144, 0);
        CNode* d = node(240, 0, 0);
        for (auto [from, to, section] :
             {std::tuple{a, b, "W10X33"}, {d, c, "W10X33"}, {b, c, "W12X26"}, {a, c, "HSS4X4X1/4"}, {d, b, "Bar"}}) {
            CMember* m = member(from, to);
            CMember shaped(*m);
            CProperty p = shaped.property(1);
            p.name(QString::fromLatin1(section));
            shaped.property(p, 1);
            shaped.property(p, 2);
            CMaterial steel = shaped.material();
            steel.type(from == d && to == b ? emtOther : emtSteel);
            shaped.material(steel);
            EXPECT_TRUE(theController.modify(m, &shaped));
        }
        theController.clearUndoList();
    }
    // Clicks the tab of the active graphic window as the user does.
    void clickTab(int tab)
    {
        CGraphicTabControl* strip = f->windows().activeGraphicFrame()->tabWindow()->tabControl();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
        bvtest::settle(f);
    }
    static QStringList groups()
    {
        QStringList out;
        for (int i = 1; i <= theGroupManager.groups(false); ++i) {
            const CDesignGroup* g = theGroupManager.group(i, false);
            QStringList members;
            for (int k = 1; k <= g->members(); ++k)
                members << g->member(k)->name();
            out << QStringLiteral("%1: %2").arg(g->name(), members.join(' '));
        }
        for (int i = 1; i <= theConnectionManager.groups(false); ++i)
            out << QStringLiteral("%1: %2 connections")
                       .arg(theConnectionManager.group(i, false)->name())
                       .arg(theConnectionManager.group(i, false)->connectionCount());
        return out;
    }
};

TEST_F(DesignTabAutoGroups, ThePreferencesAndTheProjectRowDecideWhatTheDesignTabGroups)
{
    struct Row
    {
        const char* what;
        std::function<void()> preferences;
        std::function<void()> project; // the Design Checks rows, after File New
        QStringList seen;
    };
    // A row of the design criteria inspector, applied as it applies its rows.
    const auto criteria = [](const std::function<void(CDesignCriteria&)>& change) {
        return [change] {
            CDesignCriteria c = theProject.designCriteria();
            change(c);
            theController.modifyProjectSettings([&c] { theProject.designCriteria(c); },
                                                QStringLiteral("Edit Design Criteria"));
            EXPECT_TRUE(theController.hasValidResults(0)) << "the Design Checks rows keep the results";
            theController.clearUndoList();
        };
    };
    const Row rows[] = {
        {"\"Use automatic design groups\" set",
         [] { ini.data().autoDesignGroups = true; },
         {},
         {"W10X33 Columns: M1 M2", "W12X26 Beams: M3", "HSS4X4X1/4 Braces: M4"}},
        {"\"Use automatic design groups\" cleared", [] { ini.data().autoDesignGroups = false; }, {}, {}},
        {"stress-check groups set, automatic groups cleared",
         [] {
             ini.data().autoDesignGroups = false;
             ini.design().stressCheckGroups = true;
         },
         {},
         {"W10X33 Columns Stress Check: M1 M2", "W12X26 Beams Stress Check: M3", "HSS4X4X1/4 Braces Stress Check: M4",
          "Bar Braces Stress Check: M5"}},
        {"the project's Auto-Groups row turned off",
         [] { ini.data().autoDesignGroups = true; },
         criteria([](CDesignCriteria& c) { c.setAutoCreateDesignGroups(false); }),
         {}},
        {"the project's Auto-Stress Checks row turned on",
         [] { ini.data().autoDesignGroups = true; },
         criteria([](CDesignCriteria& c) { c.setAutoCreateStressCheckGroups(true); }),
         {"W10X33 Columns: M1 M2", "W12X26 Beams: M3", "HSS4X4X1/4 Braces: M4", "Bar Braces Stress Check: M5"}},
        {"the project's Auto-Connections row turned on",
         [] { ini.data().autoDesignGroups = false; },
         criteria([](CDesignCriteria& c) { c.setAutoCreateConnectionGroups(true); }),
         {"Shear Connection W12X26: 2 connections"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ini.restoreDefaults(true, true);
        row.preferences();
        newFrame();
        EXPECT_EQ(theProject.designCriteria().autoCreateDesignGroups(), ini.data().autoDesignGroups)
            << "the new project takes the preference";
        theController.successfulAnalysis(0);
        if (row.project)
            row.project();
        // Connections waiting for a group (a connection module would put them there).
        CConnectionGroup::clearWaitingList();
        CMember* beam = static_cast<CMember*>(theModel.element(eeMember, 3, EScope::All));
        CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("K1"), ectShear, beam));
        CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("K2"), ectShear, beam));

        clickTab(wtDesign);
        ASSERT_EQ(view()->windowType(), wtDesign);
        EXPECT_EQ(groups(), row.seen);
        EXPECT_TRUE(theController.hasValidResults(0)) << "the groups keep the results";
        EXPECT_EQ(theController.undoMenu(), row.seen.isEmpty() ? QString() : QStringLiteral("Automatic Design Groups"));
        const int waiting = CConnectionGroup::waitingListCount(false);
        if (!row.seen.isEmpty()) {
            // Undone, the step leaves no group and the connections waiting; redone, it groups
            // them again.
            ASSERT_TRUE(theController.undoLastChange());
            EXPECT_EQ(groups(), QStringList());
            EXPECT_EQ(CConnectionGroup::waitingListCount(false), 2);
            ASSERT_TRUE(theController.redoLastUndo());
            EXPECT_EQ(groups(), row.seen);
            EXPECT_EQ(CConnectionGroup::waitingListCount(false), waiting);
        }
        // Back to the model and into the design view again: nothing more to group.
        clickTab(wtModel);
        clickTab(wtDesign);
        EXPECT_EQ(groups(), row.seen);
    }

    // The screenshot: a design view of the automatic groups, the beam's group selected.
    ini.restoreDefaults(true, true);
    newFrame();
    f->resize(1100, 800);
    clickTab(wtDesign);
    static_cast<CMember*>(theModel.element(eeMember, 3, EScope::All))->select();
    clickTab(wtModel);
    clickTab(wtDesign);
    ASSERT_EQ(theGroupManager.groups(true), 1);
    view()->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "design-auto-groups.png");
}

TEST_F(DesignTabAutoGroups, TheConnectionDesignCommandAnswersLikeTheOtherDesignCommands)
{
    newFrame();
    auto* group = new CConnectionGroup("Shear Tabs");
    group->addConnection(
        CConnection(QStringLiteral("K1"), ectShear, static_cast<CMember*>(theModel.element(eeMember, 3, EScope::All))));
    ASSERT_TRUE(theController.add(group));
    auto* other = new CConnectionGroup("Moment");
    other->type(ectMoment);
    ASSERT_TRUE(theController.add(other));
    struct Row
    {
        const char* what;
        int tab;
        std::vector<CConnectionGroup*> selected;
        bool enabled;
    };
    const Row rows[] = {
        {"model window", wtModel, {group}, false},
        {"design window, nothing selected", wtDesign, {}, false},
        {"design window, two groups selected", wtDesign, {group, other}, false},
        {"design window, one group selected", wtDesign, {group}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clickTab(row.tab);
        theConnectionManager.unSelectAll();
        for (CConnectionGroup* g : row.selected)
            g->select();
        EXPECT_EQ(state(ID_DESIGN_CONNECTION_GROUP).enabled, row.enabled);
    }
    // Chosen, it designs the group as Design Selected Connection Group does: without a design
    // module it says so, and the group is as it was.
    const QByteArray before = [&] {
        obfstream out;
        group->write(out);
        return out.data();
    }();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("No design module is installed."), IDOK);
    f->OnCommand(MAKEWPARAM(ID_DESIGN_CONNECTION_GROUP, 0), 0);
    EXPECT_EQ(boxes.requests().size(), 1u);
    obfstream after;
    group->write(after);
    EXPECT_EQ(after.data(), before);
    // With no group selected there is nothing to design.
    theConnectionManager.unSelectAll();
    EXPECT_FALSE(state(ID_DESIGN_CONNECTION_GROUP).enabled);
}

} // namespace

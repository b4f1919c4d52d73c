// The automatic design groups, stress-check groups and connection groups, set up through the
// controller as the design view does: a table of the project's three switches and a small model,
// and the groups seen after; each set-up one undo step that keeps the results, and a second run
// that finds nothing left to do.
#include "ControllerTestSupport.h"

#include "BVUser/ChangeGroup.h"
#include "QMTData/AutoDesignObjects.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"

#include <functional>

namespace {

class AutoDesignObjects : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CConnectionGroup::clearWaitingList();
        // Y up: two steel columns, a steel beam and a steel brace of a portal, a wood joist, a
        // concrete beam and column, and a member of a material no design type is made for.
        CNode* a = node(0, 0, 0);
        CNode* b = node(0, 144, 0);
        CNode* c = node(240, 144, 0);
        CNode* d = node(240, 0, 0);
        col1 = member(a, b, emtSteel, "W10X33");
        col2 = member(d, c, emtSteel, "W10X33");
        beam = member(b, c, emtSteel, "W12X26");
        brace = member(a, c, emtSteel, "HSS4X4X1/4");
        joist = member(node(0, 144, 120), node(240, 144, 120), emtWood, "2X10");
        concreteBeam = member(node(0, 300, 0), node(240, 300, 0), emtConcrete, "R12X24");
        concreteColumn = member(node(0, 0, 300), node(0, 144, 300), emtConcrete, "R16X16");
        other = member(node(0, 0, 500), node(240, 0, 500), emtOther, "Bar");
        // A member without a section: never grouped.
        bare = member(node(0, 0, 600), node(240, 0, 600), emtSteel, nullptr);
        theController.clearUndoList();
        frame.clear();
    }
    void TearDown() override
    {
        CConnectionGroup::clearWaitingList();
        ControllerFixture::TearDown();
    }

    CMember* member(CNode* a, CNode* b, ETMaterialType kind, const char* section)
    {
        auto* m = new CMember(a, b);
        CMaterial material;
        material.type(kind);
        material.name(QStringLiteral("Material %1").arg(int(kind)));
        m->material(material);
        CProperty shape;
        if (section) {
            shape.name(QString::fromLatin1(section));
        } else {
            shape.type(eptUser);
            shape.setValues(0, 0, 0, 0, 0, 0, 0, 0);
        }
        m->property(shape, 1);
        m->property(shape, 2);
        QString why;
        EXPECT_TRUE(theController.add(m, &why)) << why.toStdString();
        return m;
    }
    static void switches(bool groups, bool stressChecks, bool connections)
    {
        CDesignCriteria criteria = theProject.designCriteria();
        criteria.setAutoCreateDesignGroups(groups);
        criteria.setAutoCreateStressCheckGroups(stressChecks);
        criteria.setAutoCreateConnectionGroups(connections);
        theProject.designCriteria(criteria);
    }
    // The three set-ups in one undo step, as the design view runs them; the changes made.
    static int setup()
    {
        const CChangeGroup step(QStringLiteral("Automatic Design Groups"));
        const DesignObjectChanges changes = theController.designObjectChanges();
        return SetupAutoDesignGroups(changes) + SetupAutoStressCheckGroups(changes) + SetupAutoConnections(changes);
    }
    // Each design group: "name [type, automatic kind]: members".
    static QStringList groups()
    {
        QStringList out;
        for (int i = 1; i <= theGroupManager.groups(false); ++i) {
            const CDesignGroup* g = theGroupManager.group(i, false);
            QStringList members;
            for (int k = 1; k <= g->members(); ++k)
                members << g->member(k)->name();
            out << QStringLiteral("%1 [%2,%3]: %4")
                       .arg(g->name())
                       .arg(g->designType())
                       .arg(g->automaticKind())
                       .arg(members.join(' '));
        }
        return out;
    }
    static QStringList connectionGroups()
    {
        QStringList out;
        for (int i = 1; i <= theConnectionManager.groups(false); ++i) {
            const CConnectionGroup* g = theConnectionManager.group(i, false);
            QStringList held;
            for (int k = 1; k <= g->connectionCount(); ++k)
                held << g->connection(k)->name();
            out << QStringLiteral("%1%2: %3").arg(g->name(), g->isAutomatic() ? "*" : "", held.join(' '));
        }
        return out;
    }

    CMember *col1 = nullptr, *col2 = nullptr, *beam = nullptr, *brace = nullptr, *joist = nullptr;
    CMember *concreteBeam = nullptr, *concreteColumn = nullptr, *other = nullptr, *bare = nullptr;
};

TEST_F(AutoDesignObjects, TheProjectsSwitchesDecideWhichGroupsAreMade)
{
    struct Row
    {
        const char* what;
        bool groups, stressChecks, connections;
        std::function<void()> before; // the user's own groups and the waiting connections
        QStringList designGroups;
        QStringList connectionGroups;
    };
    const auto userGroup = [this] {
        auto* own = new CDesignGroup("Frame", ecvSteel);
        own->addMember(col1);
        own->addMember(beam);
        ASSERT_TRUE(theController.add(own));
    };
    const auto waiting = [this] {
        CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("K1"), ectShear, beam));
        CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("K2"), ectShear, beam));
        CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("K3"), ectMoment, beam));
        CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("K4"), ectShear, col1));
    };
    const QStringList byMaterial = {
        "W10X33 Columns [6,1]: M1 M2", "W12X26 Beams [6,1]: M3", "HSS4X4X1/4 Braces [6,1]: M4",
        "2X10 Beams [5,1]: M5",        "R12X24 Beams [0,1]: M6", "R16X16 Columns [1,1]: M7",
    };
    const Row rows[] = {
        {"all off", false, false, false, waiting, {}, {}},
        {"automatic groups: by material, section and orientation", true, false, false, {}, byMaterial, {}},
        {"stress checks alone take every member with a section",
         false,
         true,
         false,
         {},
         {"W10X33 Columns Stress Check [3,2]: M1 M2", "W12X26 Beams Stress Check [3,2]: M3",
          "HSS4X4X1/4 Braces Stress Check [3,2]: M4", "2X10 Beams Stress Check [3,2]: M5",
          "R12X24 Beams Stress Check [3,2]: M6", "R16X16 Columns Stress Check [3,2]: M7",
          "Bar Beams Stress Check [3,2]: M8"},
         {}},
        {"with automatic groups the stress checks take what they leave",
         true,
         true,
         false,
         {},
         byMaterial + QStringList{"Bar Beams Stress Check [3,2]: M8"},
         {}},
        {"members the user grouped stay in the user's group",
         true,
         false,
         false,
         userGroup,
         {"Frame [6,0]: M1 M3", "W10X33 Columns [6,1]: M2", "HSS4X4X1/4 Braces [6,1]: M4", "2X10 Beams [5,1]: M5",
          "R12X24 Beams [0,1]: M6", "R16X16 Columns [1,1]: M7"},
         {}},
        {"connections by tool and member section",
         false,
         false,
         true,
         waiting,
         {},
         {"Shear Connection W12X26*: K1 K2", "Moment Connection W12X26*: K3", "Shear Connection W10X33*: K4"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        theController.closeProject();
        theController.openNewProject();
        SetUp();
        switches(row.groups, row.stressChecks, row.connections);
        if (row.before)
            row.before();
        const QStringList userGroups = groups();
        theController.clearUndoList();
        theController.successfulAnalysis(0);

        const int made = setup();
        QStringList expected = row.designGroups;
        EXPECT_EQ(groups(), expected);
        QStringList expectedConnections = row.connectionGroups;
        EXPECT_EQ(connectionGroups(), expectedConnections);
        EXPECT_TRUE(theController.hasValidResults(0)) << "the groups keep the results";
        if (made == 0) {
            EXPECT_TRUE(theController.undoMenu().isEmpty());
            continue;
        }
        EXPECT_EQ(theController.undoMenu(), QStringLiteral("Automatic Design Groups"));
        EXPECT_EQ(setup(), 0) << "a second run finds everything grouped";
        if (row.connections)
            EXPECT_EQ(CConnectionGroup::waitingListCount(false), 0);

        // One undo step takes every group back (and the waiting connections with it); redo makes
        // them again.
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(groups(), userGroups);
        EXPECT_TRUE(connectionGroups().isEmpty());
        if (row.connections)
            EXPECT_EQ(CConnectionGroup::waitingListCount(false), 4);
        ASSERT_TRUE(theController.redoLastUndo());
        EXPECT_EQ(groups(), expected);
        EXPECT_EQ(connectionGroups(), expectedConnections);
    }
}

TEST_F(AutoDesignObjects, NewMembersJoinTheirGroupAndEmptiedGroupsGo)
{
    switches(true, false, true);
    setup();
    ASSERT_EQ(theGroupManager.groups(false), 6);
    // A third column of the same section joins its automatic group; a column of another section
    // gets a group of its own; a beam along Z is a beam too.
    CMember* col3 = member(node(480, 0, 0), node(480, 144, 0), emtSteel, "W10X33");
    CMember* col4 = member(node(720, 0, 0), node(720, 144, 0), emtSteel, "W14X90");
    CMember* girder = member(node(0, 144, 0), node(0, 144, 240), emtSteel, "W12X26");
    // A member the user takes out of its automatic group is put back while the switch is on.
    CDesignGroup* columns = theGroupManager.group(QStringLiteral("W10X33 Columns"));
    CDesignGroup* beams = theGroupManager.group(QStringLiteral("W12X26 Beams"));
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(beams, nullptr);
    CDesignGroup without(*columns);
    without.removeMember(col1);
    CData::resetCopyFlags();
    CData::setCopyFlag(CDesignGroup::flagMembers, true);
    ASSERT_TRUE(theController.modify(columns, &without));
    CData::resetCopyFlags();
    ASSERT_EQ(theGroupManager.groupOf(col1), nullptr);
    theController.clearUndoList();
    EXPECT_EQ(setup(), 3) << "two groups take members, one is new";
    EXPECT_EQ(theGroupManager.groupOf(col1), columns);
    EXPECT_EQ(theGroupManager.groupOf(col3), columns);
    EXPECT_EQ(theGroupManager.groupOf(col4), theGroupManager.group(QStringLiteral("W14X90 Columns")));
    EXPECT_EQ(theGroupManager.groupOf(girder), beams);
    EXPECT_TRUE(theGroupManager.group(QStringLiteral("W14X90 Columns"))->isAutomatic());

    // The only member of the concrete column group goes: its group goes at the next set-up.
    ASSERT_TRUE(theController.remove(concreteColumn));
    EXPECT_EQ(setup(), 1);
    EXPECT_EQ(theGroupManager.group(QStringLiteral("R16X16 Columns")), nullptr);
    // A framing type given by the user wins over the direction: a brace marked as a beam.
    CMember* marked = member(node(0, 0, 900), node(240, 144, 900), emtSteel, "HSS4X4X1/4");
    CMember copy(*marked);
    copy.setFramingType(efBeam);
    CData::resetCopyFlags();
    CData::setCopyFlag(CMember::flagFraming, true);
    ASSERT_TRUE(theController.modify(marked, &copy));
    CData::resetCopyFlags();
    EXPECT_EQ(setup(), 1);
    EXPECT_EQ(theGroupManager.groupOf(marked)->name(), QStringLiteral("HSS4X4X1/4 Beams"));

    // A name some other group has already gets a number.
    switches(false, true, false);
    auto* own = new CDesignGroup("Bar Beams Stress Check", ecvGeneric);
    ASSERT_TRUE(theController.add(own));
    EXPECT_EQ(setup(), 1);
    EXPECT_EQ(theGroupManager.groupOf(other)->name(), QStringLiteral("Bar Beams Stress Check #2"));
    EXPECT_EQ(theGroupManager.groupOf(bare), nullptr);
}

TEST_F(AutoDesignObjects, TheAutomaticKindIsSavedAndADamagedOneRefused)
{
    CDesignGroup g("Auto", ecvSteel);
    g.setAutomaticKind(eagStressCheck);
    obfstream out;
    g.write(out);
    CDesignGroup back;
    {
        ibfstream in(out.data());
        ASSERT_TRUE(back.read(in));
    }
    EXPECT_EQ(back.automaticKind(), eagStressCheck);
    EXPECT_TRUE(back.isEqual(g));
    // The kind is the record's last field: a kind no program writes is refused.
    QByteArray bad = out.data();
    for (qsizetype i = bad.size() - 4; i < bad.size(); ++i)
        bad[i] = char(7);
    ibfstream in(bad);
    CDesignGroup refused;
    EXPECT_FALSE(refused.read(in));
}

} // namespace

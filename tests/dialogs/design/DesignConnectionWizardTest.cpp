// The connection-group wizard and picker, driven page by page, with connections waiting to be
// grouped.
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignNames.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/ConnectionGroupEditPage.h"
#include "dialogs/design/DesignTestSupport.h"
#include "dialogs/entry/DesignEntries.h"

#include <QComboBox>

using namespace bvtest;

namespace {

// Control ids that the tests hand to CDlgItems and listOf to reach the pages' controls. The two
// list ids belong to different dialogs: kConnections to the wizard's connection page, kGroups to
// the picker.
constexpr int kName = 492;
constexpr int kType = 740;
constexpr int kConnections = 269;
constexpr int kGroups = 268;
const QString kShear = QString::fromLatin1(ConnectionTypeName[ectShear]);
const QString kMoment = QString::fromLatin1(ConnectionTypeName[ectMoment]);

// Gives each test one horizontal beam and a waiting list that starts empty. The list is static
// state of CConnectionGroup, not part of the fixture, so it has to be emptied on both sides of a
// test or its entries would show up in the next one.
class DesignConnectionWizardTest : public DesignModelTest
{
protected:
    void SetUp() override
    {
        DesignModelTest::SetUp();
        CConnectionGroup::clearWaitingList();
        beam = member(0, 144, 240, 144);
    }
    void TearDown() override
    {
        // Emptied before the base class tears down, because the waiting connections were built on
        // beam.
        CConnectionGroup::clearWaitingList();
        DesignModelTest::TearDown();
    }
    // Selection is set before the connection is queued, so a test that passes true finds it
    // selected when the wizard opens.
    CConnection* waiting(const char* name, int tool, bool selected = false)
    {
        auto* c = new CConnection(QString::fromLatin1(name), tool, beam);
        if (selected)
            c->select();
        EXPECT_TRUE(CConnectionGroup::addToWaitingList(c));
        return c;
    }
    // Adds through theController and reports a refusal with its reason. It uses EXPECT because
    // gtest's ASSERT macros need a function returning void, so the pointer comes back even after a
    // refusal.
    static CConnectionGroup* group(const char* name, int tool)
    {
        auto* g = new CConnectionGroup(name);
        g->type(tool);
        QString why;
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    }
    // Reads the list in its own order. Indexes run from 1, and passing false takes unselected
    // connections too.
    static QStringList waitingNames()
    {
        QStringList out;
        for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i)
            out << CConnectionGroup::waitingListConnection(i, false)->name();
        return out;
    }
    CMember* beam = nullptr;
};

} // namespace

TEST_F(DesignConnectionWizardTest, ProposesTheFirstFreeName)
{
    // A free lower number is not reused: with CG2 and CG3 present, CG1 is free, yet CG4 is
    // expected.
    const struct
    {
        std::vector<const char*> existing;
        const char* proposed;
    } cases[] = {{{}, "CG1"}, {{"CG1", "CG2"}, "CG3"}, {{"CG2", "CG3"}, "CG4"}};
    for (const auto& c : cases) {
        // Without this the names of the previous row would still be taken and shift the proposal.
        theConnectionManager.clear();
        for (const char* name : c.existing)
            group(name, ectShear);
        EXPECT_EQ(TConnectionGroupEditPage::proposedName(), QString::fromLatin1(c.proposed));
    }
}

TEST_F(DesignConnectionWizardTest, ListsTheWaitingConnectionsOfTheToolChosen)
{
    waiting("S1", ectShear);
    CConnection* m1 = waiting("M1", ectMoment);
    waiting("M2", ectMoment);
    ScriptedDialogs dialogs;
    dialogs.expect("Create New Connection Group", [&](QDialog& d) {
        // None selected: the tool of the first waiting connection, and Next.
        auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&d, kType));
        EXPECT_EQ(types->currentText(), kShear);
        EXPECT_EQ(types->count(), 2);
        // Finish is offered on this page only if a waiting connection is selected; here the user
        // must go on to the connection page.
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZFINISH));
        EXPECT_EQ(CDlgItems::text(&d, kName), "CG1");
        // Entry 1 is the moment type, as the second column of the next page confirms.
        CDlgItems::choose(&d, kType, 1);
        CDlgItems::click(&d, ID_WIZNEXT);
        // Stops the script if the page did not turn, since the connection list looked up next
        // belongs to page 3013.
        ASSERT_EQ(activeTemplate(d), 3013u);
        CBVListCtrl* list = listOf(d, kConnections);
        // S1 is left out because its tool is shear; the two moment connections keep their waiting
        // order.
        EXPECT_EQ(columnTexts(list, 0), (QStringList{"M1", "M2"}));
        EXPECT_EQ(columnTexts(list, 1), (QStringList{kMoment, kMoment}));
        EXPECT_EQ(columnTexts(list, 2), (QStringList{beam->name(), beam->name()}));
        selectRows(list, {"M1"});
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), 3007u);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    // Created after the set-up, so calls() holds just what the dialog does.
    RecordingController controller;
    EXPECT_EQ(DesignConnectionGroupDialog(nullptr, edNew), ID_WIZFINISH);
    // The group and the connection leaving the waiting list are one step.
    ASSERT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:Add Connection Group", "add", "takeWaitingConnection",
                                        "endGroupChange"}));
    EXPECT_EQ(controller.sent<CConnection>(2)->name(), "M1");
    const auto* sent = controller.sent<CConnectionGroup>(1);
    EXPECT_EQ(sent->type(), ectMoment);
    ASSERT_EQ(sent->connectionCount(), 1);
    EXPECT_EQ(sent->connection(1)->name(), "M1");
    EXPECT_TRUE(sent->isSelected());
    // Only the picked M1 has left. M2 has the same tool but was not picked, so it goes on waiting.
    EXPECT_EQ(waitingNames(), (QStringList{"S1", "M2"}));
    (void)m1;
}

TEST_F(DesignConnectionWizardTest, FinishingOnTheFirstPageMovesOnlyConnectionsOfTheGroupsTool)
{
    // S1 and S2 are selected and shear, so they move. M1 is selected but of the wrong tool, and S3
    // has the right tool but is not selected; both must stay.
    waiting("S1", ectShear, true);
    waiting("M1", ectMoment, true);
    waiting("S2", ectShear, true);
    waiting("S3", ectShear);
    ScriptedDialogs dialogs;
    // Unlike expect(), then() answers the next dialog without naming its caption.
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(qobject_cast<QComboBox*>(CDlgItems::find(&d, kType))->currentText(), kShear);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    RecordingController controller;
    EXPECT_EQ(DesignConnectionGroupDialog(nullptr, edNew), ID_WIZFINISH);
    // Call 0 opens the group change, so the group itself is at index 1.
    const auto* sent = controller.sent<CConnectionGroup>(1);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->connectionCount(), 2);
    EXPECT_EQ(waitingNames(), (QStringList{"M1", "S3"}));
}

TEST_F(DesignConnectionWizardTest, NoConnectionToMoveMakesNoGroup)
{
    waiting("M1", ectMoment, true);
    ScriptedMessageBoxes boxes;
    boxes.expect("Could not create a new connection group.  There would be no connections in it.  Make sure and "
                 "select the correct connection type that is compatible with what is selected.",
                 IDOK);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        CDlgItems::choose(&d, kType, 0); // shear, while a moment connection is selected
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    RecordingController controller;
    // The result tells how the wizard was closed, not whether a group was made: it is ID_WIZFINISH
    // even though nothing was created.
    EXPECT_EQ(DesignConnectionGroupDialog(nullptr, edNew), ID_WIZFINISH);
    // Not even startGroupChange is recorded, so the check for connections must come before the
    // change is opened.
    EXPECT_TRUE(controller.calls().empty());
    // The type word also carries the button bits, so it is masked before the icon is compared.
    EXPECT_EQ(boxes.requests().at(0).type & MB_ICONINFORMATION, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(waitingNames(), QStringList{"M1"});
}

TEST_F(DesignConnectionWizardTest, RefusalsKeepThePage)
{
    // Makes the name in the second row a taken one.
    group("CG1", ectShear);
    struct Case
    {
        const char* name;
        const char* message;
        UINT page;
    };
    // The first two rows are refused on page 3009. The third has a good name, so its first Next
    // passes and the refusal comes from page 3013.
    const Case cases[] = {
        {"", "Please enter a name for the new connection group.", 3009},
        {"CG1", "Please enter a name which is not used for another connection group.", 3009},
        {"New", "Please select at least one connection", 3013},
    };
    for (const Case& c : cases) {
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromLatin1(c.message), IDOK);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            CDlgItems::type(&d, kName, QString::fromLatin1(c.name));
            CDlgItems::click(&d, ID_WIZNEXT);
            if (c.page == 3013) {
                // An empty waiting list: an empty page, whose Next wants a connection.
                EXPECT_EQ(listOf(d, kConnections)->GetItemCount(), 0);
                // The second Next is the one refused; the active page checked below must still be
                // 3013.
                CDlgItems::click(&d, ID_WIZNEXT);
                EXPECT_EQ(boxes.requests().at(0).caption, "Design Check");
            }
            EXPECT_EQ(activeTemplate(d), c.page) << c.message;
            CDlgItems::click(&d, IDCANCEL);
        });
        RecordingController controller;
        EXPECT_EQ(DesignConnectionGroupDialog(nullptr, edNew), IDCANCEL);
        EXPECT_TRUE(controller.calls().empty());
    }
    // edEdit opens no wizard: the answer is 0, not a button id, and no dialog is scripted for it.
    EXPECT_EQ(DesignConnectionGroupDialog(nullptr, edEdit), 0);
}

TEST_F(DesignConnectionWizardTest, PickerFiltersByToolAndAlwaysAsksAmongSeveral)
{
    CConnectionGroup* only = group("CG1", ectShear);
    // Cleared so that the selection checked below can only come from the picker.
    only->unSelect();
    // One group: chosen without asking.
    EXPECT_EQ(PickConnectionGroupDialog(nullptr, QStringLiteral("Pick"), ectMoment, false, false), IDOK);
    EXPECT_TRUE(only->isSelected());

    group("CG2", ectMoment);
    group("CG3", ectShear);
    const struct
    {
        int tool;
        QStringList listed;
    } cases[] = {{ectAny, {"CG1", "CG2", "CG3"}}, {ectMoment, {"CG2"}}, {ectShear, {"CG1", "CG3"}}};
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expect("Pick", [&](QDialog& d) {
            CBVListCtrl* list = listOf(d, kGroups);
            EXPECT_EQ(columnTexts(list, 0), c.listed) << c.tool;
            // CG1 was picked just above, yet the list opens with no row selected, so the user has
            // to choose.
            EXPECT_TRUE(selectedNames(list).isEmpty());
            selectRows(list, {c.listed.last()});
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(PickConnectionGroupDialog(nullptr, QStringLiteral("Pick"), c.tool, false, false), IDOK);
        // OK replaces the selection instead of adding to it. The passes choose CG3, CG2 and CG3 in
        // turn, and each must leave exactly one group selected.
        EXPECT_EQ(theConnectionManager.groups(true), 1);
        EXPECT_EQ(theConnectionManager.group(1, true)->name(), c.listed.last());
    }
}

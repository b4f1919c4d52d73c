// The design-group wizard, the group picker and the design of a group, driven page by page as the
// user drives them, on a small steel frame.
#include "QMTData/DesignNames.h"
#include "QMTData/Node.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/DesignGroupEditPage.h"
#include "dialogs/design/DesignTestSupport.h"
#include "dialogs/design/PickGroupPage.h"
#include "dialogs/entry/DesignEntries.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

using namespace bvtest;

namespace {

// Control ids on the wizard and picker pages. kFactor is the reduction factor edit, which the
// creating wizard keeps hidden but still reads.
constexpr int kName = 492;
constexpr int kType = 740;
constexpr int kFactor = 586;
constexpr int kMembers = 269;
constexpr int kGroups = 268;

// The frame has two columns 144 high, a top beam split in two at x = 120 and a lower beam at half
// height. The order of creation matters: the member list shows the members in this order, and the
// guessed type comes from the first selected one in it.
class DesignGroupWizardTest : public DesignModelTest
{
protected:
    void SetUp() override
    {
        DesignModelTest::SetUp();
        left = member(0, 0, 0, 144);
        right = member(240, 0, 240, 144);
        beam1 = member(0, 144, 120, 144);
        beam2 = member(120, 144, 240, 144);
        beam3 = member(0, 72, 240, 72);
    }
    CMember* left = nullptr;
    CMember* right = nullptr;
    CMember* beam1 = nullptr;
    CMember* beam2 = nullptr;
    CMember* beam3 = nullptr;
};

// Collects all the entries of the type combo, not just the current one, so a test can check which
// design types are offered and in what order.
QStringList typeTexts(QDialog& d)
{
    auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&d, kType));
    QStringList out;
    for (int i = 0; i < types->count(); ++i)
        out << types->itemText(i);
    return out;
}

} // namespace

TEST_F(DesignGroupWizardTest, ProposesTheFirstFreeName)
{
    // Gaps below are not filled: DG1 and DG3 lead to DG4, not DG2, and DG2 alone leads to DG3, not
    // DG1. Names that do not fit the pattern, such as X, may stand among the others.
    const struct
    {
        std::vector<const char*> existing;
        const char* proposed;
    } cases[] = {
        {{}, "DG1"}, {{"DG1", "DG3"}, "DG4"}, {{"DG2"}, "DG3"}, {{"dg2", "X"}, "DG3"}, {{"DG3", "DG4", "A"}, "DG5"},
    };
    for (const auto& c : cases) {
        // Each row starts without groups, otherwise names from the row before would count as
        // taken.
        theGroupManager.clear();
        for (const char* name : c.existing)
            group(name, {});
        EXPECT_EQ(TDesignGroupEditPage::proposedName(), QString::fromLatin1(c.proposed)) << c.existing.size();
    }
}

TEST_F(DesignGroupWizardTest, GuessesTheDesignTypeFromTheMaterial)
{
    CMember* column = member(400, 0, 400, 144, emtConcrete);
    // Rises only 0.5 over a length of 120, so it must still count as a beam although it is not
    // exactly level.
    CMember* level = member(400, 144, 520, 144.5, emtConcrete);
    const struct
    {
        CMember* member;
        int material;
        int type;
    } cases[] = {
        {left, emtWood, ecvWood},
        {level, emtConcrete, ecvConcreteBeam},
        {column, emtConcrete, ecvConcreteColumn},
        {left, emtSteel, ecvSteel},
        {left, emtColdFormed, ecvSteel}, // no shape file: the steel module
        {left, emtAluminum, ecvAluminum},
        {left, emtOther, ecvNone},
        {left, emtMasonry, ecvNone},
    };
    for (const auto& c : cases) {
        // The material is rewritten on the same few members, so a row depends only on what it sets
        // itself. For concrete the slope of the member decides as well: column stands upright,
        // level lies nearly flat.
        c.member->non_const_material().type(c.material);
        // 77 stands for the type the group had before. None of these rows may return it; even
        // masonry and other materials give ecvNone instead.
        EXPECT_EQ(TDesignGroupEditPage::guessDesignType(*c.member, 77), c.type) << c.member->name().toStdString();
    }
    // A concrete member that misses an end node keeps what the group had.
    CMember loose;
    loose.non_const_material().type(emtConcrete);
    EXPECT_EQ(TDesignGroupEditPage::guessDesignType(loose, 77), 77);
}

TEST_F(DesignGroupWizardTest, CreatesAGroupFromTheMembersPickedOnItsMemberPage)
{
    // left is both grouped and selected, so the wizard opens with a selection that it cannot use.
    CDesignGroup* held = group("DG1", {left});
    selectOnly({left});
    ScriptedDialogs dialogs;
    dialogs.expect("Create New Design Group", [&](QDialog& d) {
        EXPECT_EQ(activeTemplate(d), 3009u);
        // Nothing free is selected: Next, no Finish.
        EXPECT_TRUE(CDlgItems::isShown(&d, ID_WIZNEXT));
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZFINISH));
        EXPECT_EQ(CDlgItems::text(&d, kName), "DG2");
        // Types 2 and 7 are not offered, so a position in the combo is not the type number: entry
        // 5 is CorvaneName(6), which the finished group reports as ecvSteel.
        EXPECT_EQ(typeTexts(d),
                  (QStringList{CorvaneName(0), CorvaneName(1), CorvaneName(3), CorvaneName(4), CorvaneName(5),
                               CorvaneName(6), CorvaneName(8)}));
        EXPECT_FALSE(CDlgItems::isShown(&d, kFactor));
        CDlgItems::type(&d, kName, "Roof beams");
        CDlgItems::choose(&d, kType, 5); // steel
        CDlgItems::click(&d, ID_WIZNEXT);
        // Ends the script if Next was refused, because the member list read below belongs to page
        // 3013.
        ASSERT_EQ(activeTemplate(d), 3013u);
        CBVListCtrl* list = listOf(d, kMembers);
        // The grouped member is not offered, and lost its selection.
        EXPECT_EQ(columnTexts(list, 0), (QStringList{right->name(), beam1->name(), beam2->name(), beam3->name()}));
        EXPECT_EQ(columnTexts(list, 1), QStringList(4, QStringLiteral("Not Grouped")));
        EXPECT_FALSE(left->isSelected());
        selectRows(list, {beam1->name(), beam2->name(), beam3->name()});
        // A picture is saved only when the variable names a directory. The resize gives it a fixed
        // size, and a failed save fails the test.
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            d.resize(620, 400);
            EXPECT_TRUE(d.grab().save(QDir(screenshots).filePath("design-group-wizard.png")));
        }
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), 3007u);
        // The last page must still let the user go back and change the members.
        EXPECT_TRUE(CDlgItems::isEnabled(&d, ID_WIZBACK));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(DesignGroupDialog(nullptr, edNew), ID_WIZFINISH);
    // Passing false counts all groups, selected or not: the one made in the set-up plus the new
    // one, which is number 2 as indexes start at 1.
    ASSERT_EQ(theGroupManager.groups(false), 2);
    const CDesignGroup* made = theGroupManager.group(2, false);
    EXPECT_EQ(made->name(), "Roof beams");
    EXPECT_EQ(made->designType(), ecvSteel);
    EXPECT_TRUE(made->isSelected());
    EXPECT_EQ(made->members(), 3);
    // memberIndex gives a position from 1, and 0 for a member that is not in the group.
    EXPECT_GT(made->memberIndex(beam3), 0);
    // The new group took nothing away from the one that already existed.
    EXPECT_EQ(held->members(), 1);
}

TEST_F(DesignGroupWizardTest, FinishingOnTheFirstPageGroupsTheSelectedFreeMembersWithTheirGuessedType)
{
    group("DG1", {left});
    // The first selected member in the model's order decides the type, grouped or not.
    left->non_const_material().type(emtWood);
    // left is named last here but was created first, so its wood decides the type. It is not free,
    // though, and only the two beams can enter the group.
    selectOnly({beam1, beam2, left});
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::isShown(&d, ID_WIZFINISH));
        EXPECT_EQ(qobject_cast<QComboBox*>(CDlgItems::find(&d, kType))->currentText(), CorvaneName(ecvWood));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(DesignGroupDialog(nullptr, edNew), ID_WIZFINISH);
    // Creating a design group is a single call, without the start and end of a group change that
    // the connection wizard records.
    ASSERT_EQ(controller.calls(), (std::vector<std::string>{"add"}));
    const auto* sent = controller.sent<CDesignGroup>(0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->name(), "DG2");
    EXPECT_EQ(sent->designType(), ecvWood);
    // The member another group holds stays out.
    EXPECT_EQ(sent->members(), 2);
    EXPECT_EQ(sent->memberIndex(left), 0);
    EXPECT_TRUE(sent->isSelected());
}

TEST_F(DesignGroupWizardTest, OnlyGroupedMembersSelectedOffersNextAlone)
{
    group("DG1", {left});
    // The sole selected member already belongs to DG1. With a free member beside it, as in the
    // test before, Finish would be shown.
    selectOnly({left});
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZFINISH));
        CDlgItems::click(&d, IDCANCEL);
    });
    RecordingController controller;
    EXPECT_EQ(DesignGroupDialog(nullptr, edNew), IDCANCEL);
    // Cancelling must leave no trace: the group being defined has not reached the controller.
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(DesignGroupWizardTest, KeepsTheGroupsOwnReductionFactor)
{
    // The hidden edit shows the factor rounded; an untouched one keeps the exact factor.
    CDesignGroup scratch(nullptr, -1);
    // Chosen because three decimals cannot hold it: reading the shown 0.813 back would change the
    // factor.
    scratch.reductionFactor(0.8125);
    selectOnly({beam1});
    // The sheet is built by hand so that the page can work on a group belonging to the test, whose
    // factor can be compared afterwards.
    CPropertySheet sheet(QStringLiteral("Definition"));
    TDesignGroupEditPage page(scratch, 1);
    sheet.AddPage(&page);
    // The wizard flag is needed for the Finish button that the script clicks.
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        // The number is padded to seven characters, hence the two leading blanks.
        EXPECT_EQ(CDlgItems::text(&d, kFactor), "  0.813");
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_DOUBLE_EQ(scratch.reductionFactor(), 0.8125);
    // Finish also stored the proposed name, which is DG1 as the model holds no group.
    EXPECT_EQ(scratch.name(), "DG1");
}

TEST_F(DesignGroupWizardTest, RefusesABadDefinitionAndStaysOnThePage)
{
    group("DG1", {left});
    // A null factor leaves the edit as the page filled it, while an empty string clears it and is
    // refused. 0.8x shows that a number followed by other text is refused as a whole.
    const struct
    {
        const char* name;
        const char* factor;
        const char* message;
    } cases[] = {
        {"", nullptr, "Please enter a name for the new group."},
        {"DG1", nullptr, "Please enter a name which is not used for another group."},
        {"New", "0.8x", "Please enter a valid live load reduction factor."},
        {"New", "", "Please enter a valid live load reduction factor."},
    };
    for (const auto& c : cases) {
        // With nothing selected the page offers Next, the button the script presses.
        theModel.unSelectEverything();
        RecordingController controller;
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromLatin1(c.message), IDOK);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            CDlgItems::type(&d, kName, QString::fromLatin1(c.name));
            if (c.factor)
                CDlgItems::type(&d, kFactor, QString::fromLatin1(c.factor));
            CDlgItems::click(&d, ID_WIZNEXT);
            // Next would have led to page 3013, so still being on 3009 shows the refusal held.
            EXPECT_EQ(activeTemplate(d), 3009u) << c.message;
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(DesignGroupDialog(nullptr, edNew), IDCANCEL);
        EXPECT_TRUE(controller.calls().empty());
        // These refusals carry the exclamation icon; the mask leaves out the button bits.
        EXPECT_EQ(boxes.requests().at(0).type & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
    }
}

TEST_F(DesignGroupWizardTest, MemberPageWantsAMemberWithItsCaption)
{
    ScriptedMessageBoxes boxes;
    boxes.expect("Please select at least one member", IDOK);
    RecordingController controller;
    ScriptedDialogs dialogs;
    // The first Next passes with the proposed name. The second is the one refused, since no row of
    // the member list has been selected.
    dialogs.then([&](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZNEXT);
        EXPECT_EQ(activeTemplate(d), 3013u);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(DesignGroupDialog(nullptr, edNew), IDCANCEL);
    EXPECT_EQ(boxes.requests().at(0).caption, "Design Check");
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(DesignGroupWizardTest, ARefusedGroupIsNotKept)
{
    selectOnly({beam1});
    RecordingController controller;
    // The reason handed over here is the very text the message box must show, so the dialog has to
    // pass the controller's words on.
    controller.refuse("add", 1, QStringLiteral("No room for this group."));
    ScriptedMessageBoxes boxes;
    boxes.expect("No room for this group.", IDOK);
    ScriptedDialogs dialogs;
    dialogs.then(ScriptedDialogs::press(ID_WIZFINISH));
    // The wizard still ends with ID_WIZFINISH, because the refusal comes after the sheet has
    // closed.
    EXPECT_EQ(DesignGroupDialog(nullptr, edNew), ID_WIZFINISH);
    EXPECT_TRUE(controller.added().empty());
}

TEST_F(DesignGroupWizardTest, DesignsTheChosenGroup)
{
    // function mode x groups x selection x controller answer: result and calls.
    struct Case
    {
        const char* what;
        ETDialog mode;
        int groups;        // DG1 {left, right}, DG2 {beam1}, DG3 {beam2}
        int selectedGroup; // 0 none
        CMember* selected; // a selected member, or none
        bool refuse;
        int pickerAnswer; // -1: no picker expected
        int result;
        int designed; // 1-based group designed, 0 none
    };
    // The rows follow the order in which a group is found: a selected group, the only group, the
    // group holding a selected member, then the picker. In "by a selected member" beam2 lies in
    // DG3, so group 3 is designed without asking. Modes other than edEditSelected give 0 even with
    // a group selected.
    const Case cases[] = {
        {"no group", edEditSelected, 0, 0, nullptr, false, -1, 0, 0},
        {"mode 2", edEdit, 2, 1, nullptr, false, -1, 0, 0},
        {"mode 1 of nothing", ETDialog(7), 2, 1, nullptr, false, -1, 0, 0},
        {"one selected", edEditSelected, 3, 2, nullptr, false, -1, IDOK, 2},
        {"refused", edEditSelected, 3, 2, nullptr, true, -1, IDCANCEL, 2},
        {"one group only", edEditSelected, 1, 0, nullptr, false, -1, IDOK, 1},
        {"by a selected member", edEditSelected, 3, 0, beam2, false, -1, IDOK, 3},
        {"picked", edEditSelected, 3, 0, nullptr, false, IDOK, IDOK, 1},
        {"picker cancelled", edEditSelected, 3, 0, nullptr, false, IDCANCEL, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        // The pointers collected below are good for one pass only, as clearing the manager drops
        // the groups they point to.
        theGroupManager.clear();
        theModel.unSelectEverything();
        std::vector<CDesignGroup*> groups;
        const std::vector<std::vector<CMember*>> members{{left, right}, {beam1}, {beam2}};
        for (int i = 0; i < c.groups; ++i) {
            auto* g = new CDesignGroup(qPrintable(QStringLiteral("DG%1").arg(i + 1)), 6);
            for (CMember* m : members[std::size_t(i)])
                g->addMember(m);
            ASSERT_TRUE(theController.add(g));
            // Removes any selection that came with adding the group, so that selectedGroup alone
            // decides.
            g->unSelect();
            groups.push_back(g);
        }
        if (c.selectedGroup)
            groups[std::size_t(c.selectedGroup - 1)]->select();
        if (c.selected)
            c.selected->select();
        // Comes after the groups are added, so their add calls are not recorded.
        RecordingController controller;
        // A refused design is still recorded as a call, which is why that row expects group 2
        // together with IDCANCEL.
        if (c.refuse)
            controller.refuse("designGroup");
        ScriptedMessageBoxes boxes;
        ScriptedDialogs dialogs;
        // In the other rows no dialog is scripted, as the group must be found without asking.
        if (c.pickerAnswer >= 0)
            dialogs.expect("Select Group To Design", [&](QDialog& d) {
                if (c.pickerAnswer == IDOK)
                    selectRows(listOf(d, kGroups), {QStringLiteral("DG1")});
                CDlgItems::click(&d, c.pickerAnswer);
            });
        EXPECT_EQ(DesignGroupDialog(nullptr, c.mode), c.result) << c.what;
        if (c.designed) {
            ASSERT_EQ(controller.calls(), (std::vector<std::string>{"designGroup"})) << c.what;
            // Compares the pointer, so it must be that very group and not one of the same name.
            // The row counts from 1, the vector from 0.
            EXPECT_EQ(controller.targetAt(0), groups[std::size_t(c.designed - 1)]) << c.what;
        } else {
            EXPECT_TRUE(controller.calls().empty()) << c.what;
        }
    }
}

TEST_F(DesignGroupWizardTest, PickerAsksWhenForcedAndShowsTheGroupOfTheSelection)
{
    group("DG1", {left, right});
    group("DG2", {beam1});
    selectOnly({beam1});
    // Not forced: the group of the selection, without asking.
    EXPECT_EQ(PickGroupDialog(nullptr, QStringLiteral("Pick"), false, false), IDOK);
    // With true the index runs over the selected groups only, so number 1 is the group just
    // picked.
    EXPECT_EQ(theGroupManager.group(1, true)->name(), "DG2");
    EXPECT_EQ(theGroupManager.groups(true), 1);

    ScriptedDialogs dialogs;
    dialogs.expect("Pick", [&](QDialog& d) {
        CBVListCtrl* list = listOf(d, kGroups);
        EXPECT_EQ(columnTexts(list, 0), (QStringList{"DG1", "DG2"}));
        // The selected group is highlighted when the list opens, whereas the connection picker
        // starts without a selected row.
        EXPECT_EQ(selectedNames(list), QStringList{"DG2"});
        EXPECT_EQ(columnTexts(list, 2), (QStringList{"  1.000", "  1.000"}));
        CDlgItems::click(&d, IDCANCEL);
    });
    // The last argument forces the question, although the selection alone would have settled it a
    // few lines above.
    EXPECT_EQ(PickGroupDialog(nullptr, QStringLiteral("Pick"), false, true), IDCANCEL);

    // With one group in the project: that one, even when forced.
    theGroupManager.clear();
    group("Only", {left});
    theModel.unSelectEverything();
    // Unselected first, so that the final check proves the picker selected it.
    theGroupManager.group(1, false)->unSelect();
    EXPECT_EQ(PickGroupDialog(nullptr, QStringLiteral("Pick"), false, true), IDOK);
    EXPECT_TRUE(theGroupManager.group(1, false)->isSelected());
}

TEST_F(DesignGroupWizardTest, PickerWantsAGroupEvenWhenThereIsNone)
{
    group("DG1", {left});
    group("DG2", {right});
    // A selected group would be highlighted in the list, and OK would then be accepted.
    theGroupManager.unSelectAll();
    ScriptedMessageBoxes boxes;
    boxes.expect("Please select at least one group.", IDOK);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        CDlgItems::click(&d, IDOK);
        // The refused OK must leave the sheet running, otherwise the Cancel that follows could not
        // give the result.
        EXPECT_FALSE(sheetOf(d).isEnded());
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(PickGroupDialog(nullptr, QStringLiteral("Pick"), false, true), IDCANCEL);
}

TEST_F(DesignGroupWizardTest, HeaderClicksSortAndFlipAlsoAfterAColumnDrag)
{
    group("B", {left}, ecvWood);
    group("A", {right}, ecvSteel);
    group("C", {beam1}, ecvAluminum);
    // Number 2 is A, the second one added. Its 0.5 sets it apart from the other two, so a sort by
    // factor must bring it to one end.
    theGroupManager.group(2, false)->reductionFactor(0.5);
    theGroupManager.unSelectAll();
    const QString wood = CorvaneName(ecvWood), steel = CorvaneName(ecvSteel), alu = CorvaneName(ecvAluminum);
    QStringList byTypeDown{wood, steel, alu};
    // The expected order is worked out from the displayed type names, so the test does not depend
    // on their wording.
    std::sort(byTypeDown.begin(), byTypeDown.end(), [](const QString& a, const QString& b) { return b < a; });
    // Turns an order of types into an order of groups: wood is B, steel is A, aluminum is C.
    auto namesOfTypes = [&](const QStringList& types) {
        QStringList names;
        for (const QString& t : types)
            names << (t == wood ? "B" : t == steel ? "A" : "C");
        return names;
    };
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        CBVListCtrl* list = listOf(d, kGroups);
        // The directions are kept for the whole run, so the orders expected here hold only if
        // these headers have not been clicked earlier in it.
        emit list->columnClick(1); // Type: descending first
        EXPECT_EQ(columnTexts(list, 0), namesOfTypes(byTypeDown));
        emit list->columnClick(1);
        QStringList up = byTypeDown;
        std::reverse(up.begin(), up.end());
        EXPECT_EQ(columnTexts(list, 0), namesOfTypes(up));
        emit list->columnClick(0); // names ascending
        EXPECT_EQ(columnTexts(list, 0), (QStringList{"A", "B", "C"}));
        emit list->columnClick(0);
        EXPECT_EQ(columnTexts(list, 0), (QStringList{"C", "B", "A"}));
        // The factor column dragged to the front: its texts and clicks follow it.
        list->DragColumn(2, 0);
        EXPECT_EQ(columnTexts(list, 1), (QStringList{"C", "B", "A"}));
        // The click carries the position on screen, which has to be translated to the factor
        // column. A, with 0.5, comes first.
        emit list->columnClick(0); // the factor, ascending
        EXPECT_EQ(columnTexts(list, 1).first(), "A");
        EXPECT_EQ(columnTexts(list, 0).first(), "  0.500");
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(PickGroupDialog(nullptr, QStringLiteral("Pick"), false, true), IDCANCEL);
    // The directions carry over to the next picker of the run: Type now sorts descending again
    // (two clicks), names ascending (two clicks).
    EXPECT_EQ(DesignLists::sortSigns(DesignLists::dlGroups)[1], 1);
    EXPECT_EQ(DesignLists::sortSigns(DesignLists::dlGroups)[0], 1);
    // Signs are kept by original column, not by position: the factor was clicked once, at position
    // 0, and it is entry 2 that turned to -1.
    EXPECT_EQ(DesignLists::sortSigns(DesignLists::dlGroups)[2], -1);
}

TEST(DesignLists, SortCodes)
{
    // The code is the sign times the column, except for column 0, where a negative zero could not
    // be told from zero. There the descending sort uses the number of columns: sign -1 on column 0
    // of 3 gives 3, while on column 2 it gives -2.
    const struct
    {
        int sign, column, columns, code;
    } cases[] = {{1, 0, 3, 0}, {-1, 0, 3, 3}, {1, 2, 3, 2}, {-1, 2, 3, -2}, {-1, 1, 5, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(DesignLists::sortCode(c.sign, c.column, c.columns), c.code);
}

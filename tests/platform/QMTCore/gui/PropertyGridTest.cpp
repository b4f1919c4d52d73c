// The property grid: what its rows accept, how the grid shows a group (headings folding the rows
// under them, check boxes, numbers, descriptions) and how it applies the user's entries through
// the group, including the refusals of both the row and the group.
#include "QMTCore/gui/PropertyGrid.h"
#include "QMTCore/gui/CheckBoxProperty.h"
#include "QMTCore/gui/DoubleProperty.h"
#include "QMTCore/gui/PropertyGroup.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/DlgItems.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Feeds text straight to the rows, without a grid: setText either stores the parsed value and
// leaves the reason empty, or keeps the old value and explains the refusal.
TEST(PropertyRows, NumbersAreCheckedAgainstTheirLimits)
{
    struct Case
    {
        const char* text;
        // Both limits are allowed values. DBL_MAX as the highest means no upper limit, and DBL_MIN
        // as the lowest, the smallest normal positive double, stands for "greater than 0"; the
        // wording of the refusal follows from these two.
        double lowest, highest;
        bool accepted;
        double value;        // when accepted
        const char* refusal; // when not
    };
    const Case cases[] = {
        {"0.45", 0, DBL_MAX, true, 0.45, ""},
        {" $ 3.5 ", 0, DBL_MAX, true, 3.5, ""},
        {"1e3", 0, DBL_MAX, true, 1000, ""},
        {"0", 0, DBL_MAX, true, 0, ""},
        {"-0.5", 0, DBL_MAX, false, 0, "Enter a number of 0 or more for \"Cost\"."},
        {"abc", 0, DBL_MAX, false, 0, "Enter a number of 0 or more for \"Cost\"."},
        {"", 0, DBL_MAX, false, 0, "Enter a number of 0 or more for \"Cost\"."},
        {"inf", 0, DBL_MAX, false, 0, "Enter a number of 0 or more for \"Cost\"."},
        {"0", DBL_MIN, DBL_MAX, false, 0, "Enter a number greater than 0 for \"Cost\"."},
        {"0.01", DBL_MIN, DBL_MAX, true, 0.01, ""},
        {"11", 1, 10, false, 0, "Enter a number from 1 to 10 for \"Cost\"."},
        {"10", 1, 10, true, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The row starts at 7, which no accepted case yields, so a refused entry that changed the
        // value, or an accepted one that did not, is caught.
        CDoubleProperty row(QStringLiteral("Cost"), QString(), 7, c.lowest, c.highest);
        QString reason;
        EXPECT_EQ(row.setText(QString::fromLatin1(c.text), &reason), c.accepted);
        EXPECT_EQ(row.value(), c.accepted ? c.value : 7);
        EXPECT_EQ(reason, QString::fromLatin1(c.refusal));
    }
    // The sum is 0.30000000000000004 as a double; the text is rounded for display.
    CDoubleProperty shown(QStringLiteral("Cost"), QString(), 0.1 + 0.2, 0, DBL_MAX);
    EXPECT_EQ(shown.text(), QStringLiteral("0.3"));

    CCheckBoxProperty box(QStringLiteral("Include"), 0, QString());
    EXPECT_EQ(box.text(), QStringLiteral("No"));
    // Leading space and lower case are accepted, and the reason may be null when the caller does
    // not want it.
    EXPECT_TRUE(box.setText(QStringLiteral(" yes"), nullptr));
    EXPECT_TRUE(box.state());
    QString reason;
    EXPECT_FALSE(box.setText(QStringLiteral("maybe"), &reason));
    EXPECT_TRUE(box.state());
    EXPECT_EQ(reason, QStringLiteral("Enter Yes or No for \"Include\"."));
}

// Two sections, each a heading over a check box and two numbers. The check box copies the first
// number into the second; the group refuses a second number above 100.
class TestGroup : public CPropertyGroup
{
public:
    TestGroup() : CPropertyGroup(QStringLiteral("Test Prices"))
    {
        for (const char* name : {"Steel", "Wood"}) {
            // The third argument opens the section: true for Steel, false for Wood. The rows added
            // after a heading, up to the next one, become its children, so the order of the
            // add_property calls is the layout.
            auto* heading = new CBaseProperty(QString::fromLatin1(name), 3, QLatin1String(name) == "Steel", QString());
            heading->can_edit_text(false);
            heading->can_group_edit(true);
            add_property(heading);
            auto* box = new CCheckBoxProperty(QStringLiteral("Copy"), 1, QStringLiteral("Copies the default"));
            box->can_edit_text(false);
            add_property(box);
            add_property(new CDoubleProperty(QStringLiteral("Default"), QStringLiteral("The default"), 2, 0, DBL_MAX));
            add_property(new CDoubleProperty(QStringLiteral("Item"), QStringLiteral("One item"), 5, 0, DBL_MAX));
        }
    }
    // Four rows make a section: heading, check box, default, item. Section 1's check box is row 4
    // * 1 + 1 = 5. The cast relies on the order in which the constructor adds the rows.
    CCheckBoxProperty* box(int section) const { return static_cast<CCheckBoxProperty*>(property(4 * section + 1)); }
    CDoubleProperty* number(int section, int k) const
    {
        // k is 0 for the default and 1 for the item, so number(1, 1) is row 4 + 2 + 1 = 7.
        return static_cast<CDoubleProperty*>(property(4 * section + 2 + k));
    }
    // Called once the row holds the new value. A non-empty text refuses the change, and the grid
    // then puts the old value back.
    QString applyChange(int index) override
    {
        // The section arithmetic needs the index within the whole group. Row 7 gives section 1 and
        // remainder 3, its item.
        const int r = get_real_index(index);
        // Recorded before the checks, so changes the group refuses are counted too; entries the
        // row itself refuses do not get this far.
        applied.push_back(r);
        const int section = r / 4;
        if (r % 4 == 3 && number(section, 1)->value() > 100)
            return QStringLiteral("An item costs at most 100.");
        // Copies when the box is ticked; clearing it leaves the item as it is. Setting the value
        // directly does not come back through applyChange.
        if (r % 4 == 1 && box(section)->state())
            number(section, 1)->value(number(section, 0)->value());
        return CPropertyGroup::applyChange(index);
    }
    std::vector<int> applied;
};

TEST(PropertyGrid, ShowsTheGroupWithHeadingsOverTheirRows)
{
    TestGroup group;
    CPropertyGrid grid(group);
    EXPECT_EQ(group.count(), 8);
    for (int i = 0; i < group.count(); ++i)
        EXPECT_EQ(group.get_real_index(i), i);
    // One past the last row has no real index.
    EXPECT_EQ(group.get_real_index(8), -1);
    QTreeWidget* tree = grid.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Steel"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
    // The heading's flag shows its rows at the start; off folds them.
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
    // The check box was made with kind 1 and shows a check mark in the value column; kind 0 shows
    // Yes or No as text instead.
    EXPECT_EQ(grid.item(1)->checkState(1), Qt::Unchecked);
    EXPECT_EQ(grid.item(2)->text(1), QStringLiteral("2"));
    EXPECT_EQ(grid.item(3)->text(1), QStringLiteral("5"));
    EXPECT_TRUE(grid.item(3)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(1)->flags() & Qt::ItemIsEditable);
    // The description follows the current row, so the row is selected first.
    tree->setCurrentItem(grid.item(3));
    EXPECT_TRUE(grid.descriptionText().contains(QStringLiteral("One item")));
    // A heading takes no entry.
    EXPECT_FALSE(grid.enterText(0, QStringLiteral("1")));
    // A click changes check box rows; on a number row it does nothing and returns false.
    EXPECT_FALSE(grid.click(2));
}

TEST(PropertyGrid, EntriesGoThroughTheGroupAndRefusalsChangeNothing)
{
    TestGroup group;
    CPropertyGrid grid(group);
    int signalled = 0;
    // Counts accepted changes. The index is ignored, since the group's own list tells which rows
    // were asked.
    QObject::connect(&grid, &CPropertyGrid::changed, [&](int) { ++signalled; });
    bvtest::ScriptedMessageBoxes boxes;

    EXPECT_TRUE(grid.enterText(3, QStringLiteral("42.5")));
    EXPECT_EQ(group.number(0, 1)->value(), 42.5);
    EXPECT_TRUE(group.modified());
    EXPECT_EQ(group.applied, std::vector<int>{3});

    // The row refuses a negative price: a message, and the cell shows the value it kept.
    boxes.expect(QStringLiteral("Enter a number of 0 or more for \"Item\"."), IDOK);
    EXPECT_FALSE(grid.enterText(3, QStringLiteral("-1")));
    EXPECT_EQ(group.number(0, 1)->value(), 42.5);
    EXPECT_EQ(grid.item(3)->text(1), QStringLiteral("42.5"));
    // Still one entry: the group was not consulted about a value the row had turned down.
    EXPECT_EQ(group.applied.size(), 1u);

    // The group refuses: the row gets its old value back.
    boxes.expect(QStringLiteral("An item costs at most 100."), IDOK);
    EXPECT_FALSE(grid.enterText(3, QStringLiteral("150")));
    EXPECT_EQ(group.number(0, 1)->value(), 42.5);
    EXPECT_EQ(grid.item(3)->text(1), QStringLiteral("42.5"));

    // The check box's change reaches another row, and the grid shows it.
    EXPECT_TRUE(grid.click(1));
    EXPECT_TRUE(group.box(0)->state());
    EXPECT_EQ(grid.item(1)->checkState(1), Qt::Checked);
    EXPECT_EQ(group.number(0, 1)->value(), 2);
    EXPECT_EQ(grid.item(3)->text(1), QStringLiteral("2"));
    // The other section is untouched.
    EXPECT_EQ(group.number(1, 1)->value(), 5);
    // One signal for 42.5 and one for the click. The two refusals sent none, and the item copied
    // by the check box adds none of its own.
    EXPECT_EQ(signalled, 2);

    // The values stay and only the modified mark is cleared.
    group.reset();
    EXPECT_FALSE(group.modified());
    // Typing the value the row holds changes nothing and asks the group nothing.
    const std::size_t before = group.applied.size();
    // Row 2 already holds 2, so the entry counts as accepted although there is nothing to apply.
    EXPECT_TRUE(grid.enterText(2, QStringLiteral("2")));
    EXPECT_EQ(group.applied.size(), before);
}

TEST(PropertyGrid, YesNoCellsChangeWithAClick)
{
    CPropertyGroup group(QStringLiteral("Options"));
    // Kind 0 makes the cell a Yes/No text; the test keeps the pointer to look at the row after the
    // click.
    auto* row = new CCheckBoxProperty(QStringLiteral("Shown"), 0, QString());
    group.add_property(row);
    CPropertyGrid grid(group);
    EXPECT_EQ(grid.item(0)->text(1), QStringLiteral("No"));
    EXPECT_TRUE(grid.click(0));
    EXPECT_TRUE(row->state());
    EXPECT_EQ(grid.item(0)->text(1), QStringLiteral("Yes"));
}

TEST(PropertyGrid, TakesThePlaceOfAPlaceholderControl)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* above = new QLabel(QStringLiteral("above"), &dialog);
    auto* placeholder = new QLabel(&dialog);
    // The id is what AttachGrid searches for, so it must be set before the call.
    CDlgItems::setId(placeholder, 3027);
    layout->addWidget(above);
    layout->addWidget(placeholder);
    TestGroup group;
    // Attaching makes the dialog its parent, and with that its owner, so the test does not delete
    // it.
    auto* grid = new CPropertyGrid(group);
    ASSERT_TRUE(grid->AttachGrid(&dialog, 3027));
    EXPECT_EQ(CDlgItems::find(&dialog, 3027), grid);
    EXPECT_EQ(grid->parentWidget(), &dialog);
    // The grid has the placeholder's position, and a count of 2 shows the placeholder left the
    // layout.
    EXPECT_EQ(layout->indexOf(grid), 1);
    EXPECT_EQ(layout->count(), 2);
    // No control has this id, so there is no place to take.
    EXPECT_FALSE(grid->AttachGrid(&dialog, 9999));
}

} // namespace

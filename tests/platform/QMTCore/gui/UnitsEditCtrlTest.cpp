/*
 * Exercises a line edit that keeps an exact value in base units (inches for length, kips for
 * force) while showing rounded text in the user's unit. The tests bind it to a plain dialog by
 * numeric id, feed it values, text or synthetic key and focus events, and compare the text, value,
 * range check and error message. Message boxes are answered by a script, so an expected box is
 * queued before the call that raises it. Unit settings are shared, so the fixture resets them
 * around each test.
 */
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "common/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class UnitsEditCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Units::resetToDefaults();
        layout = new QVBoxLayout(&dialog);
    }
    void TearDown() override { Units::resetToDefaults(); }

    // An edit of the dialog's layout, as the dialog builds it, that the control takes over.
    CUnitsEditCtrl* bind(int id, ETUnit unit, ETUnitRange range = urAny)
    {
        // The object name carries the id as decimal text, which is how SetupControl finds the edit
        // to replace. After the takeover the control is a child of the dialog, so the dialog
        // deletes it and the caller must not.
        auto* placeholder = new QLineEdit(&dialog);
        placeholder->setObjectName(QString::number(id));
        layout->addWidget(placeholder);
        auto* edit = new CUnitsEditCtrl(1);
        EXPECT_TRUE(edit->SetupControl(id, &dialog, unit, range));
        return edit;
    }

    static void type(QWidget* w, const QString& text)
    {
        // Key code 0 is enough because QLineEdit inserts the event's text. Going through key
        // events matters: the control has to see the change as typing by the user, which setText()
        // would not show it.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }

    static void leave(QWidget* w)
    {
        // Sent straight to the widget, so the dialog need not be shown or hold the real focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }

    // Declared before the scripted boxes and so destroyed after them, taking the bound controls
    // with it.
    QWidget dialog;
    QVBoxLayout* layout = nullptr;
    bvtest::ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(UnitsEditCtrlTest, SetupControlTakesThePlaceOfTheTemplateEdit)
{
    auto* other = new QLineEdit(&dialog);
    layout->addWidget(other);
    auto* placeholder = new QLineEdit(&dialog);
    placeholder->setObjectName(QStringLiteral("1004"));
    placeholder->setEnabled(false);
    layout->addWidget(placeholder);

    // On the stack, yet parented to the dialog by SetupControl. This works because the control is
    // destroyed before the fixture's dialog and a dying QObject removes itself from its parent.
    CUnitsEditCtrl edit(1);
    ASSERT_TRUE(edit.SetupControl(1004, &dialog, unLength, urPositive));
    EXPECT_EQ(dialog.findChildren<QLineEdit*>(QStringLiteral("1004")).size(), 1);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1004")), &edit);
    // Index 1 is the slot the template edit had after the other edit, so the tab of the layout is
    // kept; the disabled state is carried over too.
    EXPECT_EQ(layout->indexOf(&edit), 1);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.Unit(), unLength);
    EXPECT_EQ(edit.Range(), urPositive);

    // Without a template edit the control becomes the parent's child with that id.
    CUnitsEditCtrl extra(1);
    ASSERT_TRUE(extra.SetupControl(1005, &dialog, unForce));
    EXPECT_EQ(extra.parentWidget(), &dialog);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1005")), &extra);
    EXPECT_FALSE(extra.SetupControl(1006, nullptr, unForce));
}

TEST_F(UnitsEditCtrlTest, ShowsInTheUsersUnitAndKeepsTheExactValue)
{
    CUnitsEditCtrl* edit = bind(1000, unLength);
    // Lengths are given in inches: 150 / 12 shows as 12.5 ft, and 33.333... / 12 = 2.7777... shows
    // as 2.778 ft.
    edit->SetValue(150.0);
    EXPECT_EQ(edit->text(), QStringLiteral("12.5 ft"));
    edit->SetValue(100.0 / 3.0);
    EXPECT_EQ(edit->text(), QStringLiteral("2.778 ft"));
    EXPECT_EQ(edit->GetValue(), 100.0 / 3.0); // not the rounded text
    EXPECT_EQ(edit->HasValidData(), 1);

    // What the user types is read in any unit of the kind.
    edit->setText(QStringLiteral("3 m"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 3 / 0.0254);
    edit->setText(QStringLiteral("12' 6-1/2\""));
    // 12 feet are 144 inches, plus 6.5, gives 150.5; the hyphen joins the inches to their fraction
    // and is not a minus.
    EXPECT_DOUBLE_EQ(edit->GetValue(), 150.5);

    // Leaving the edit shows the entry in the user's unit, still exact.
    edit->setText(QStringLiteral("1 m"));
    leave(edit);
    // 1 m is 39.3701 inches, or 3.2808 ft. Reading the rounded 3.281 ft back would give 39.372
    // inches, so the exact value has to be kept beside the text.
    EXPECT_EQ(edit->text(), QStringLiteral("3.281 ft"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1 / 0.0254);

    // A bad entry stays as typed.
    edit->setText(QStringLiteral("3 parsecs"));
    leave(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("3 parsecs"));
    // Unreadable text gives 0.0, which looks like a real zero; HasValidData is what tells the two
    // apart.
    EXPECT_EQ(edit->GetValue(), 0.0);

    // A value given to a positive field that shows as zero is still the positive value given.
    CUnitsEditCtrl* thin = bind(1001, unLength, urPositive);
    // 0.0001 inch is about 0.000008 ft and rounds to 0 ft. Judged by its text it would fail the
    // positive range, so validity must come from the stored value.
    thin->SetValue(0.0001);
    EXPECT_EQ(thin->text(), QStringLiteral("0 ft"));
    EXPECT_EQ(thin->HasValidData(), 1);
    EXPECT_EQ(thin->GetValue(), 0.0001);
}

TEST_F(UnitsEditCtrlTest, HasValidDataReportsOnlyWhenAsked)
{
    struct Case
    {
        ETUnit unit;
        ETUnitRange range;
        const char* text;
        ETUnitError error;
        const char* message;
    };
    // Each row pairs an entry with the error code and the exact wording it must produce. The last
    // row shows that a comma list is a syntax error unless the control is in list mode.
    const Case cases[] = {
        {unLength, urAny, "abc", ueSyntax, "Unable to read \"abc\" as a length."},
        {unLength, urAny, "", ueEmpty, "Please enter a value."},
        {unLength, urAny, "5 kip", ueWrongUnit, "\"kip\" is not a unit of length."},
        {unLength, urPositive, "0", ueNotPositive, "Please enter a value greater than zero."},
        {unNumber, urNonNegative, "2-3", ueNegative, "Please enter a value of zero or more."},
        {unNumber, urAny, "1, 2", ueSyntax, "Please enter a single value."},
    };
    int id = 1100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The id is raised first, so every row gets a fresh control with its own name on the
        // shared dialog.
        CUnitsEditCtrl* edit = bind(++id, c.unit, c.range);
        edit->setText(QString::fromUtf8(c.text));
        ETUnitError error = ueNone;
        // With reporting off the error code is still filled in, but no box may appear; the count
        // taken next, compared after the reporting call, allows for one box only.
        EXPECT_EQ(edit->HasValidData(&error, false), 0);
        EXPECT_EQ(error, c.error);
        const auto seen = boxes.texts().size();
        boxes.expect(QString::fromUtf8(c.message), IDOK); // the exact text, once, and only when asked
        EXPECT_EQ(edit->HasValidData(nullptr, true), 0);
        EXPECT_EQ(boxes.texts().size(), seen + 1);
        EXPECT_EQ(boxes.requests().back().type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(edit->LastMessage(), QString::fromUtf8(c.message));
    }
}

TEST_F(UnitsEditCtrlTest, ChangeRangeAndChangeUnit)
{
    CUnitsEditCtrl* edit = bind(1200, unNumber);
    edit->ChangeRange(-1.0, 1.0);
    edit->setText(QStringLiteral("0.5"));
    EXPECT_EQ(edit->HasValidData(), 1);
    edit->setText(QStringLiteral("2"));
    boxes.expect(QStringLiteral("Please enter a value between -1 and 1."), IDOK);
    EXPECT_EQ(edit->HasValidData(nullptr, true), 0);
    edit->ClearRange();
    // The text is still 2, refused a moment ago by the range -1 to 1, so only the cleared range
    // can make it valid.
    EXPECT_EQ(edit->HasValidData(), 1);

    edit->ChangeUnit(unForce);
    EXPECT_EQ(edit->Unit(), unForce);
    edit->setText(QStringLiteral("2 kN"));
    // Force is held in kips, and one kip is 4.4482 kN, so 2 kN reads as about 0.4496.
    EXPECT_DOUBLE_EQ(edit->GetValue(), 2 / 4.4482216152605);
    edit->SetValue(3.0);
    EXPECT_EQ(edit->text(), QStringLiteral("3 kip"));
}

TEST_F(UnitsEditCtrlTest, GroupStateIsEmptyAndNotReported)
{
    CUnitsEditCtrl* edit = bind(1300, unForce);
    edit->SetValue(4.0);
    edit->SetGroup();
    EXPECT_TRUE(edit->IsGroup());
    EXPECT_TRUE(edit->text().isEmpty());
    ETUnitError error = ueNone;
    // Reporting is asked for here, yet the group state returns ueEmpty without a box. Once typing
    // has ended that state, an empty edit is reported like any other.
    EXPECT_EQ(edit->HasValidData(&error, true), 0);
    EXPECT_EQ(error, ueEmpty);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Typing leaves the group state.
    type(edit, QStringLiteral("7"));
    EXPECT_FALSE(edit->IsGroup());
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 7.0);
    edit->clear();
    boxes.expect(QStringLiteral("Please enter a value."), IDOK);
    EXPECT_EQ(edit->HasValidData(nullptr, true), 0);
}

TEST_F(UnitsEditCtrlTest, ListValues)
{
    CUnitsEditCtrl* edit = bind(1400, unNumber, urPositive);
    const double fractions[] = {0.25, 1.0 / 3.0, 0.75};
    // Also puts the control into list mode, since the three items then pass as valid without a
    // SetListMode call.
    edit->SetListValues(3, fractions);
    EXPECT_EQ(edit->text(), QStringLiteral("0.25, 0.333, 0.75"));
    EXPECT_EQ(edit->HasValidData(), 1);
    double read[20] = {};
    ASSERT_EQ(edit->GetListValues(20, read), 3);
    EXPECT_EQ(read[1], 1.0 / 3.0);
    // The first argument is the capacity of the array, so two of the three values are written and
    // counted.
    EXPECT_EQ(edit->GetListValues(2, read), 2);
    EXPECT_EQ(edit->GetListValues(20, nullptr), 0);

    edit->setText(QStringLiteral("0.1, 0.2,, 1/4, x, 0.9"));
    EXPECT_EQ(edit->HasValidData(), 0);
    // The empty item between the two commas is skipped, 1/4 is read as 0.25, and x ends the
    // reading, so 0.9 is not reached and the count is 3.
    EXPECT_EQ(edit->GetListValues(20, read), 3); // stops at the bad item
    EXPECT_DOUBLE_EQ(read[2], 0.25);

    edit->setText(QStringLiteral("0.1, -0.2"));
    EXPECT_EQ(edit->HasValidData(), 0); // every item within the range kind

    CUnitsEditCtrl* lengths = bind(1401, unLength);
    lengths->SetListMode(true);
    lengths->setText(QStringLiteral("20 ft, 17.34 ft, 3 m"));
    EXPECT_EQ(lengths->HasValidData(), 1);
    ASSERT_EQ(lengths->GetListValues(50, read), 3);
    EXPECT_DOUBLE_EQ(read[0], 240.0);
    EXPECT_DOUBLE_EQ(read[2], 3 / 0.0254);
    leave(lengths);
    EXPECT_EQ(lengths->text(), QStringLiteral("20 ft, 17.34 ft, 9.843 ft"));
    // For a list GetValue gives the first item: 20 ft is 240 inches.
    EXPECT_DOUBLE_EQ(lengths->GetValue(), 240.0);
}

TEST_F(UnitsEditCtrlTest, ValueInRedUntilTheUserChangesIt)
{
    CUnitsEditCtrl* edit = bind(1500, unNumber);
    edit->setText(QStringLiteral("1.5"));
    // Taken before the red is set, so the last check proves that the earlier colour returns and
    // not merely some other one.
    const QColor normal = edit->palette().color(QPalette::Text);
    edit->ShowValueInRed();
    EXPECT_TRUE(edit->IsShownInRed());
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    type(edit, QStringLiteral("5"));
    EXPECT_FALSE(edit->IsShownInRed());
    EXPECT_EQ(edit->palette().color(QPalette::Text), normal);
}

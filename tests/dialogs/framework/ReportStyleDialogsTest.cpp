// The report style dialogs driven as the user drives them (modal driver, scripted boxes): saving,
// replacing, renaming, deleting and sorting styles, Close writing the style file and Cancel
// throwing changes away or keeping them.
#include "dialogs/framework/ReportStyleDialogs.h"
#include "BVUser/Controller.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportTable.h"
#include "QMTData/StyleManager.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/ReportIncludesPage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using M = TReportStyleManager;

namespace {

// Adds one table object for each id, so objects() of the result equals the length of the list: two
// ids give 2. The tests use that count to tell which report a style was saved from.
CReport reportOf(const QString& name, std::initializer_list<int> tables)
{
    CReport r(name);
    for (int t : tables)
        r.addObject(std::make_unique<CReportTable>(t));
    return r;
}

QStringList rowNames(const M& d)
{
    QStringList out;
    for (int row = 0; row < d.list()->GetItemCount(); ++row)
        out << d.list()->GetItemText(row, M::colName);
    return out;
}

// Leaves exactly the given rows selected, whatever was selected before. Rows count from 0. The
// first loop clears the old selection; the last argument of SetItemState is the mask, so no state
// bit other than the selection is touched.
void select(const M& d, std::initializer_list<int> rows)
{
    for (int row = 0; row < d.list()->GetItemCount(); ++row)
        d.list()->SetItemState(row, 0, LVIS_SELECTED);
    for (int row : rows)
        d.list()->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// The style manager and the controller are shared between the tests, so the fixture gives the
// manager a style file in a directory of its own, starts it without styles and empties it again
// afterwards.
class ReportStyles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The path has to be set before restoreFromFile, which reads from it. An empty text
        // returned by the manager means that the call succeeded.
        theStyleManager().setStyleFile(dir.filePath(QStringLiteral("styles.bvstyles")));
        ASSERT_TRUE(theStyleManager().restoreFromFile().isEmpty()); // no file: no styles
        theController.setDesignSoftware(true, true, false);
    }
    void TearDown() override
    {
        // The manager outlives the fixture while QTemporaryDir deletes its directory on
        // destruction, so the path is taken back here and no later test inherits a file that is
        // gone.
        theStyleManager().setStyleFile({});
        // Styles are numbered from 1. Removing the first moves the next one into its place, so the
        // loop takes number 1 until the count reaches 0.
        while (theStyleManager().customStyles() > 0)
            theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
    }
    void add(const CReport& r)
    {
        ASSERT_TRUE(theStyleManager().addCustomStyle(std::make_unique<CReport>(r)).isEmpty());
    }

    QTemporaryDir dir;
};

TEST_F(ReportStyles, SavingProposesANameAndAskedBeforeReplacing)
{
    // Two tables here against one in the second report make a replacement visible: the style's
    // object count goes from 2 to 1.
    CReport report = reportOf(QStringLiteral("Report"), {tbNodeCoordinates, tbNodeDisplacements});
    ScriptedDialogs dialogs;
    // The step is registered before the call because ReportSaveStyleDialog is modal: it returns
    // after the step has closed the dialog.
    dialogs.expect("Save this Report as a Space Frame Style:", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, TReportSaveDialog::IDC_NAME), QStringLiteral("#1, Result Report"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ReportSaveStyleDialog(nullptr, report), IDOK);
    ASSERT_EQ(theStyleManager().customStyles(), 1);
    EXPECT_EQ(theStyleManager().customStyle(1)->objects(), 2);

    // The same name again, in other letters: No keeps the dialog open with the name, then Cancel.
    CReport model = reportOf(QStringLiteral("Model"), {tbNodeCoordinates});
    ScriptedMessageBoxes boxes;
    boxes.expect("Are you sure you wish to replace the existing style?", IDNO);
    dialogs.then([](QDialog& d) {
        auto* box = static_cast<TReportSaveDialog&>(d).nameBox();
        EXPECT_EQ(box->currentText(), QStringLiteral("#2, Model Report"));
        EXPECT_EQ(box->count(), 1) << "the existing styles are listed";
        // Differs from the stored name in letter case alone, so the question appears just if names
        // are compared without regard to case.
        box->setEditText(QStringLiteral("#1, RESULT Report"));
        CDlgItems::click(&d, IDOK);
        EXPECT_EQ(d.result(), 0) << "No keeps the dialog open";
        EXPECT_EQ(box->currentText(), QStringLiteral("#1, RESULT Report"));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(ReportSaveStyleDialog(nullptr, model), IDCANCEL);
    EXPECT_EQ(theStyleManager().customStyle(1)->objects(), 2) << "not replaced";

    // Yes replaces the style, which keeps its name.
    boxes.expect("Are you sure you wish to replace the existing style?", IDYES);
    dialogs.then([](QDialog& d) {
        static_cast<TReportSaveDialog&>(d).nameBox()->setEditText(QStringLiteral("#1, RESULT Report"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ReportSaveStyleDialog(nullptr, model), IDOK);
    ASSERT_EQ(theStyleManager().customStyles(), 1);
    EXPECT_EQ(theStyleManager().customStyle(1)->objects(), 1);
    EXPECT_EQ(theStyleManager().customStyle(1)->name(), QStringLiteral("#1, Result Report"));

    // An empty name is refused and the dialog stays.
    boxes.expect("Please enter a name for this style.", IDOK);
    dialogs.then([](QDialog& d) {
        static_cast<TReportSaveDialog&>(d).nameBox()->setEditText(QString());
        CDlgItems::click(&d, IDOK);
        EXPECT_EQ(d.result(), 0);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(ReportSaveStyleDialog(nullptr, model), IDCANCEL);
    EXPECT_EQ(theStyleManager().customStyles(), 1);
}

TEST_F(ReportStyles, TheManagerRenamesDeletesSortsAndCloseWritesTheFile)
{
    // The names tell a numeric order from a plain one: by characters N10 comes before N2, by
    // number after it. The ascending order expected below is Frame, N2, N10.
    add(reportOf(QStringLiteral("N2"), {tbNodeCoordinates}));
    add(reportOf(QStringLiteral("N10"), {tbNodalLoads, tbMemberEndForces}));
    add(reportOf(QStringLiteral("Frame"), {tbMemberProperties}));
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    dialogs.expect("Report Style Manager", [&](QDialog& dialog) {
        auto& d = static_cast<M&>(dialog);
        EXPECT_EQ(rowNames(d), (QStringList{"N2", "N10", "Frame"}));
        EXPECT_TRUE(CDlgItems::text(&d, M::IDC_LOCATION).endsWith("styles.bvstyles"));
        // Cells: Model, Loads, Results, Design.
        const QStringList n10 = {d.list()->GetItemText(1, 1), d.list()->GetItemText(1, 2), d.list()->GetItemText(1, 3),
                                 d.list()->GetItemText(1, 4)};
        EXPECT_EQ(n10, (QStringList{"Yes", "Yes", "Yes", "No"})) << "member end forces are rows of members";
        EXPECT_FALSE(CDlgItems::isEnabled(&d, M::IDC_DELETE));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, M::IDC_RENAME));
        // isVisibleTo asks whether the control would show if the dialog did, so the check finds a
        // control hidden on purpose and does not depend on the window being on screen.
        EXPECT_FALSE(d.GetDlgItem(M::IDC_IMPORT)->isVisibleTo(&d));

        // Sorting: the first click on Name is descending, then ascending; Results ascending first.
        d.list()->columnClick(M::colName);
        EXPECT_EQ(rowNames(d), (QStringList{"N10", "N2", "Frame"}));
        d.list()->columnClick(M::colName);
        EXPECT_EQ(rowNames(d), (QStringList{"Frame", "N2", "N10"}));
        d.list()->columnClick(M::colResults);
        EXPECT_EQ(rowNames(d).last(), QStringLiteral("N10"));

        // One selected: rename it; an empty name and a taken name are refused.
        select(d, {0});
        EXPECT_TRUE(CDlgItems::isEnabled(&d, M::IDC_RENAME));
        // After the sort on Results row 0 is N2 or Frame, both without results, so the name is
        // read from the edit box instead of being assumed.
        const QString chosen = CDlgItems::text(&d, M::IDC_RENAME_EDIT);
        boxes.expect("Please enter a name for this style.", IDOK);
        CDlgItems::type(&d, M::IDC_RENAME_EDIT, QString());
        CDlgItems::click(&d, M::IDC_RENAME);
        boxes.answer(IDOK);
        // Tries a name owned by a different style: n10 if N2 is being renamed, otherwise n2. The
        // small letter shows that a name differing in case alone counts as taken.
        CDlgItems::type(&d, M::IDC_RENAME_EDIT, chosen == "N2" ? "n10" : "n2");
        CDlgItems::click(&d, M::IDC_RENAME);
        EXPECT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(boxes.texts().last().contains("already exists"));
        CDlgItems::type(&d, M::IDC_RENAME_EDIT, "Portal");
        CDlgItems::click(&d, M::IDC_RENAME);
        EXPECT_TRUE(rowNames(d).contains("Portal"));
        EXPECT_FALSE(rowNames(d).contains(chosen));
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            select(d, {int(rowNames(d).indexOf("Portal"))});
            d.resize(620, 360);
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("report-style-manager.png")));
        }

        // Two selected: no renaming, one question deletes both.
        select(d, {0, 2});
        EXPECT_FALSE(CDlgItems::isEnabled(&d, M::IDC_RENAME));
        EXPECT_EQ(CDlgItems::text(&d, M::IDC_RENAME_EDIT), QStringLiteral("*Select one style to rename it*"));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, M::IDC_DELETE));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, M::IDC_MODIFY));
        // Rows 0 and 2 of three are selected, so the middle row is the survivor whatever the sort
        // order is at this point.
        const QString kept = d.list()->GetItemText(1, M::colName);
        boxes.expect("Are you sure you want to delete the selected styles?", IDYES);
        CDlgItems::click(&d, M::IDC_DELETE);
        EXPECT_EQ(rowNames(d), QStringList{kept});
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(ReportStyleManager(nullptr), IDOK);
    EXPECT_FALSE(theStyleManager().isDirty());
    // A second manager reads the file, so the comparison shows what was written to disk and not
    // what the first one holds in memory.
    CStyleManager reread;
    reread.setStyleFile(dir.filePath(QStringLiteral("styles.bvstyles")));
    ASSERT_TRUE(reread.restoreFromFile().isEmpty());
    EXPECT_EQ(reread.toBytes(), theStyleManager().toBytes());
    EXPECT_EQ(reread.customStyles(), 1);
}

TEST_F(ReportStyles, ModifyHandsTheEditedStyleOverOnOKOnly)
{
    add(reportOf(QStringLiteral("Frame"), {tbNodeCoordinates}));
    ASSERT_TRUE(theStyleManager().saveStyles().isEmpty());
    QString added;
    // Cancel runs first because it must leave the style as it was: both passes then start from one
    // table, and the OK pass ends with 2.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        ScriptedDialogs dialogs;
        dialogs.expect("Report Style Manager", [&](QDialog& dialog) {
            auto& d = static_cast<M&>(dialog);
            select(d, {0});
            ASSERT_TRUE(CDlgItems::isEnabled(&d, M::IDC_MODIFY));
            // The click opens Edit Report and returns when that dialog has closed, so the second
            // script entry runs nested in this step, before the manager's own OK.
            CDlgItems::click(&d, M::IDC_MODIFY);
            CDlgItems::click(&d, IDOK);
        });
        dialogs.expect("Edit Report", [&](QDialog& d) {
            auto* available = qobject_cast<QListWidget*>(CDlgItems::find(&d, TReportIncludesPage::IDC_AVAILABLE));
            ASSERT_NE(available, nullptr);
            ASSERT_GT(available->count(), 0);
            added = available->item(0)->text();
            available->clearSelection();
            available->item(0)->setSelected(true);
            CDlgItems::click(&d, TReportIncludesPage::IDC_IN);
            CDlgItems::click(&d, button);
        });
        EXPECT_EQ(ReportStyleManager(nullptr), IDOK);
        const CReport* style = theStyleManager().customStyle(1);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->name(), QStringLiteral("Frame"));
        EXPECT_EQ(style->objects(), button == IDOK ? 2 : 1);
    }
    // Close wrote the edited style to the file.
    CStyleManager reread;
    reread.setStyleFile(dir.filePath(QStringLiteral("styles.bvstyles")));
    ASSERT_TRUE(reread.restoreFromFile().isEmpty());
    ASSERT_EQ(reread.customStyles(), 1);
    EXPECT_EQ(reread.customStyle(1)->objects(), 2);
}

TEST_F(ReportStyles, CancelWithChangesThrowsThemAwayOnlyOnYes)
{
    add(reportOf(QStringLiteral("Saved"), {tbNodeCoordinates}));
    ASSERT_TRUE(theStyleManager().saveStyles().isEmpty());
    const QByteArray saved = theStyleManager().toBytes();
    // No comes first and leaves the style changed. The second pass then renames Changed to its own
    // name, which the manager accepts, and Yes brings back Saved from the file.
    for (const int answer : {IDNO, IDYES}) {
        ASSERT_TRUE(theStyleManager().renameCustomStyle(theStyleManager().customStyle(1)->name(), "Changed").isEmpty());
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        boxes.expect("Throw away all style modifications made since this project was loaded?", answer);
        dialogs.then(ScriptedDialogs::press(IDCANCEL));
        // Either answer closes the dialog with IDCANCEL; the answer decides about the changes, not
        // about closing. In the save dialog above, No keeps the dialog open.
        EXPECT_EQ(ReportStyleManager(nullptr), IDCANCEL);
        EXPECT_EQ(theStyleManager().customStyle(1)->name(), answer == IDYES ? "Saved" : "Changed");
        EXPECT_EQ(theStyleManager().isDirty(), answer == IDNO);
    }
    EXPECT_EQ(theStyleManager().toBytes(), saved);
    // Without changes Cancel asks nothing.
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    dialogs.then(ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(ReportStyleManager(nullptr), IDCANCEL);
}

TEST_F(ReportStyles, WithoutTheDesignAddOnTheDesignColumnReadsNotAvailable)
{
    CReport design(QStringLiteral("Design"));
    design.addObject(std::make_unique<CReportDesign>());
    add(design);
    add(reportOf(QStringLiteral("Plain"), {tbNodeCoordinates}));
    // addOn becomes the first flag of setDesignSoftware; cells are the Design column of the rows
    // Design and Plain. Without the add-on both read -NA-, even Plain, which reads No with it.
    struct Case
    {
        bool addOn;
        QStringList cells;
    };
    for (const Case& c : {Case{false, {"-NA-", "-NA-"}}, Case{true, {"Yes", "No"}}}) {
        theController.setDesignSoftware(c.addOn, false, false);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& dialog) {
            auto& d = static_cast<M&>(dialog);
            EXPECT_EQ((QStringList{d.list()->GetItemText(0, M::colDesign), d.list()->GetItemText(1, M::colDesign)}),
                      c.cells);
            CDlgItems::click(&d, IDCANCEL);
        });
        ScriptedMessageBoxes boxes;
        // The two styles were added but not saved, so Cancel asks about throwing them away. The
        // second case reads the same two rows, so the answer given here has to keep them.
        boxes.answerDefaults();
        ReportStyleManager(nullptr);
    }
}

} // namespace

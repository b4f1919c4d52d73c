// The two-column grid in the program's project bar, tried as a user would: until the Modify tab
// builds its own inspectors, the test puts a grid with an inspector of every cell kind into the
// Modify tab of the running program and works it with the mouse and keyboard. With
// BREVANT_SCREENSHOT_DIR set it saves the bar as two-column-grid.png (after a refused entry) and
// two-column-grid-collapsed.png (a section collapsed) and two-column-grid-row-help.png (the help
// of the row under the mouse) there.
#include "shell/ShellTestSupport.h"

#include "dialogs/inspectors/SampleGrid.h"
#include "dialogs/inspectors/SampleInspector.h"

#include "QMTCore/Units.h"
#include "dialogs/framework/BVHelpPane.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

using bvtest::NewProjectTest;
using bvtest::SampleInspector;
using bvtest::saveShot;

TEST_F(NewProjectTest, TwoColumnGridInTheProjectBarTakesEditsAndWarnsOfRefusals)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    bvtest::RecordingController controller;
    CNode a(10 * 12.0, 0, 0), b(20 * 12.0, 0, 12.0);
    a.name(QStringLiteral("N1"));
    b.name(QStringLiteral("N2"));
    b.isScissor(false);
    a.fixSupport(edAll);
    b.fixSupport(edAll);

    f->resize(1100, 760);
    CProjectBar* bar = f->projectBar();
    QWidget* page = bar->tabs()->widget(CProjectBar::tabModify);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new bvtest::SampleGrid({&a, &b}, controller);
    layout->addWidget(grid);
    bar->tabs()->setTabEnabled(CProjectBar::tabModify, true);
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    auto* inspector = new SampleInspector({&a, &b});
    inspector->Load();
    grid->SetInspector(inspector);
    grid->FillGrid(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));

    const auto lineOf = [&](int row) {
        for (int line = 0; line < grid->GetRowCount(); ++line) {
            CGridItem item{line, 1};
            if (grid->GetItem(item) && item.property == row)
                return line;
        }
        return -1;
    };
    const auto valueOf = [&](int row) { return grid->GetItemText(lineOf(row), 1); };
    const auto clickRow = [&](int row, int col = 1) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(lineOf(row), col).center());
    };
    const auto type = [&](int row, const char* text) {
        clickRow(row);
        auto* editor = qobject_cast<QLineEdit*>(CGridCtrl::ActiveEdit());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
    };

    // Type into the text row: both nodes get the new X, one undo step.
    EXPECT_EQ(valueOf(SampleInspector::rowX), "Varies");
    type(SampleInspector::rowX, "12.5");
    EXPECT_EQ(valueOf(SampleInspector::rowX), "12.500 ft");
    EXPECT_DOUBLE_EQ(b.x(), 150.0);
    // Pick a drop item: the list opens under the mouse.
    clickRow(SampleInspector::rowSupport);
    ASSERT_NE(CGridCtrl::ActiveEdit(), nullptr);
    ASSERT_TRUE(grid->chooseFromList(lineOf(SampleInspector::rowSupport), 1, 1));
    EXPECT_EQ(valueOf(SampleInspector::rowSupport), "Pinned");
    // Tick the check.
    clickRow(SampleInspector::rowScissor);
    EXPECT_EQ(valueOf(SampleInspector::rowScissor), "Yes");
    // Press the ellipsis.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->EllipsisButtonRect(lineOf(SampleInspector::rowPreset), 1).center());
    EXPECT_EQ(valueOf(SampleInspector::rowPreset), "1.000 kip");
    EXPECT_EQ(grid->edits, 4);

    // Collapse the section, look, and open it again: no change of the model.
    const std::size_t calls = controller.calls().size();
    clickRow(SampleInspector::rowLocation, 0);
    EXPECT_EQ(lineOf(SampleInspector::rowX), -1);
    saveShot(bar, "two-column-grid-collapsed.png");
    clickRow(SampleInspector::rowLocation, 0);
    EXPECT_EQ(controller.calls().size(), calls);

    // "abc" in a length row: the warning in the help pane, the old value back in the cell.
    type(SampleInspector::rowX, "abc");
    EXPECT_EQ(controller.calls().size(), calls);
    EXPECT_EQ(valueOf(SampleInspector::rowX), "12.500 ft");
    const QString pane = BVHelpPane.window()->toPlainText();
    EXPECT_TRUE(pane.startsWith(QStringLiteral("Warning:"))) << pane.toStdString();
    EXPECT_TRUE(pane.contains(QStringLiteral("\"abc\""))) << pane.toStdString();
    EXPECT_EQ(BVHelpPane.background(), CBVHelpPane::warningBackground);
    saveShot(bar, "two-column-grid.png");

    // Resting the mouse on a row puts its help into the pane, a path with markup characters as it
    // stands.
    QTest::mouseMove(grid->viewport(), grid->CellRect(lineOf(SampleInspector::rowRemark), 0).center());
    QTest::mouseMove(grid->viewport(), grid->CellRect(lineOf(SampleInspector::rowRemark), 0).center() + QPoint(1, 0));
    EXPECT_TRUE(BVHelpPane.window()->toPlainText().startsWith(QStringLiteral("Shapes from C:\\Data\\<Steel> & Co.db")))
        << BVHelpPane.window()->toPlainText().toStdString();
    saveShot(bar, "two-column-grid-row-help.png");

    grid->SetInspector(nullptr);
    grid->Reset();
}

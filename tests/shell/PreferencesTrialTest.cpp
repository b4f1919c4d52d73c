// Edit > Preferences tried as a new user tries it: the node prefix, a report margin and a
// default filter without plates set and kept through OK, the end of the program and its next
// start, where a new window shows no plates.
#include "QMTCore/gui/TreePropSheet.h"
#include "QMTData/Data.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/CheckTree.h"
#include "dialogs/framework/IniFiltersPage.h"
#include "dialogs/framework/IniReportsPage.h"
#include "dialogs/model/IniDataPage.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/EditCommandIds.h"
#include "shell/ShellTestSupport.h"

#include <QLineEdit>
#include <QTest>

namespace {

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

// Runs the program twice within one test to see what survives a restart. The first run changes
// three preferences inside the scripted dialog. The test then ends the program, puts the in-memory
// settings back and starts again, so that the values checked afterwards have to come from the
// start itself. The fixture's page lookup serves the dialog steps, and its tear-down leaves the
// shared prefixes as the next test expects them.
class PreferencesTrial : public bvtest::ShellTest
{
protected:
    void TearDown() override
    {
        if (theController.isProjectOpen())
            theController.setProjectChanged();
        // The boxes object lives to the end of this function, so questions asked while the base
        // class closes the program still get their default answer.
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        if (CBVDocument* doc = CBVDocument::current())
            doc->SetModifiedFlag(false);
        ShellTest::TearDown();
        // The prefixes are global and outlive the program instance, so the "J" typed by the test
        // would reach later tests without this.
        resetPrefixes();
    }

    // Selects the page whose caption matches exactly, at whatever depth of the page tree, and
    // returns it; with several matches the first counts, with none the result is null.
    static CPropertyPage* show(QDialog& d, const QString& caption)
    {
        auto& sheet = static_cast<TreePropSheet::CTreePropSheet&>(d);
        const auto found = sheet.pageTree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return nullptr;
        sheet.choose(found.front());
        return sheet.GetActivePage();
    }
};

TEST_F(PreferencesTrial, ValuesAreKeptThroughARestartAndANewWindowShowsNoPlates)
{
    ASSERT_TRUE(start());
    frame()->show();
    app->OnFileNew();
    ASSERT_NE(frame()->windows().activeGraphicFrame(), nullptr);
    // Plates have to be visible before the change, or the final check would prove nothing.
    ASSERT_TRUE(frame()->windows().activeGraphicFrame()->graphicView()->filter().CanShowPlates());

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        show(d, QStringLiteral("Data"));
        CDlgItems::type(&d, TIniDataPage::IDC_NODE_PREFIX, QStringLiteral("J"));
        auto* reports = static_cast<TIniReportsPage*>(show(d, QStringLiteral("Reports")));
        ASSERT_TRUE(reports);
        TCheckTreeCtrl& rt = *reports->tree();
        HTREEITEM left = rt.GetChildItem(
            rt.findItems(QStringLiteral("Left, inches"), Qt::MatchExactly | Qt::MatchRecursive).front());
        // Scrolling comes before the rectangle is read, because the click needs the item's
        // position after the scroll.
        rt.scrollToItem(left);
        QRect r;
        rt.GetItemRect(left, r, true);
        rt.click(NM_DBLCLK, QPoint(r.left() + 4, r.center().y()));
        // The line editor is looked up only now because the double-click is what opens it.
        auto* editor = rt.viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("0.75"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        auto* filters = static_cast<TIniFiltersPage*>(show(d, QStringLiteral("Filters")));
        ASSERT_TRUE(filters);
        TCheckTreeCtrl& ft = *filters->tree();
        HTREEITEM plates = ft.findItems(QStringLiteral("Plates"), Qt::MatchExactly).front();
        ASSERT_TRUE(ft.GetStateImageRect(plates, r));
        EXPECT_TRUE(ft.click(NM_CLICK, r.center()));
        CDlgItems::click(&d, IDOK);
    });
    frame()->OnCmdMsg(ID_EDIT_PREFERENCES, CN_COMMAND, nullptr, nullptr);
    // The prefix already applies in the running program once OK is pressed, before the restart.
    EXPECT_EQ(smPrefix[pkNode], QStringLiteral("J"));

    // Quit and start again.
    theController.setProjectChanged();
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        if (CBVDocument* doc = CBVDocument::current())
            doc->SetModifiedFlag(false);
        finish();
    }
    ini = CIni();
    resetPrefixes();
    CSettingsStore::reset();
    ASSERT_TRUE(start());
    frame()->show();
    app->OnFileNew();
    EXPECT_EQ(ini.report().leftMargin, 0.75);
    EXPECT_EQ(smPrefix[pkNode], QStringLiteral("J"));
    CGraphicWindowChildFrame* window = frame()->windows().openGraphicWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->graphicView()->filter().CanShowPlates());
    // Members still show, so the click cleared the plates alone and not the whole filter.
    EXPECT_TRUE(window->graphicView()->filter().CanShowMembers());
}

} // namespace

// The "Clipboard Exchange" wizard run as a user runs it (modal driver): an export to the
// clipboard, an import read back with its lists and summary, Cancel after an import, and a
// clipboard that holds nothing to import. With BREVANT_SCREENSHOT_DIR set it saves the import page
// (clipboard-import-loads.png, on its nodal loads), the summary (clipboard-import-read-errors.png)
// and the export's summary (clipboard-export-summary.png).
#include "tools/ExchangeSheet.h"

#include "BVUser/Controller.h"
#include "ExchangeTestSupport.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/DlgItems.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "tools/Kitwell.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using bvtest::activePage;
using bvtest::listRows;
using bvtest::modelBytes;
using bvtest::saveShot;

// Drives the exchange wizard through its pages and checks the result on the pages, in the
// clipboard text and in the model. The tests that open the wizard first queue a lambda for the
// dialog and then call RunClipboardExchange, which runs that lambda while the wizard is open; the
// checks after the call see what the wizard left behind. The fixture gives them a small project:
// N1 fixed at the origin, N2 at x = 120, M1 between them and a load case without loads. The
// project, model and controller are globals, so they are reset before and after a test.
class ClipboardExchangeSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
        theStructure.setType(esSpaceFrame);
        auto* a = new CNode(0, 0, 0);
        a->name(QStringLiteral("N1"));
        a->supportState(edAll);
        auto* b = new CNode(120, 0, 0);
        b->name(QStringLiteral("N2"));
        ASSERT_TRUE(theModel.add(a));
        ASSERT_TRUE(theModel.add(b));
        auto* m = new CMember(a, b);
        m->name(QStringLiteral("M1"));
        ASSERT_TRUE(theModel.add(m));
        m_dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theProject.add(m_dead));
        // Comes last, so that building the frame leaves no undo step: later checks expect an empty
        // undo menu, or one undo that takes back the import alone.
        theController.clearUndoList();
    }
    // Also restores an open project after the test that closes it.
    void TearDown() override
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
    }

    // As a member it exists before SetUp and outlives TearDown. Tests put import text in it before
    // the run and read exported text from it afterwards.
    bvtest::ExchangeClipboardDouble m_clipboard;
    // Passed to the wizard as its load case; the fixture never deletes it.
    CServiceCase* m_dead = nullptr;
};

TEST_F(ClipboardExchangeSheetTest, ExportWritesTheChosenKindsToTheClipboard)
{
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Clipboard Exchange", [](QDialog& d) {
        CPropertyPage* intro = activePage(d);
        // Nothing to import on the clipboard: export is the choice.
        EXPECT_FALSE(CDlgItems::isEnabled(intro, CExIntroPage::IDC_IMPORT));
        EXPECT_EQ(CDlgItems::checkState(intro, CExIntroPage::IDC_EXPORT), UINT(BST_CHECKED));
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* out = activePage(d);
        // An ASSERT that fails in here leaves the lambda alone, not the test body, so the checks
        // after RunClipboardExchange are still reached.
        ASSERT_EQ(out->templateId(), UINT(CExOutPage::IDD));
        // No plates or springs in the model: their boxes are cleared and disabled; the case has
        // no loads, so the loads box is off.
        EXPECT_FALSE(CDlgItems::isEnabled(out, CExOutPage::IDC_PLATES));
        EXPECT_EQ(CDlgItems::checkState(out, CExOutPage::IDC_NODES), UINT(BST_CHECKED));
        EXPECT_FALSE(CDlgItems::isEnabled(out, CExOutPage::IDC_LOADS));
        // The model does hold M1, so the zero in the Members row and the missing [MEMBERS] section
        // below both come from this box.
        CDlgItems::setCheckState(out, CExOutPage::IDC_MEMBERS, BST_UNCHECKED);
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* summary = activePage(d);
        ASSERT_EQ(summary->templateId(), UINT(CExProgressPage::IDD));
        EXPECT_EQ(CDlgItems::text(summary, CExProgressPage::IDC_FINISHED), QStringLiteral("Export completed"));
        const QStringList r = listRows(summary, CExProgressPage::IDC_SUMMARY);
        // The summary keeps a row for a kind that was not exported, so rows can be addressed by
        // index: 0 is nodes, 1 members, 4 nodal loads, 5 member loads.
        ASSERT_EQ(r.size(), 7);
        EXPECT_EQ(r[0], QStringLiteral("Nodes\t2"));
        EXPECT_EQ(r[1], QStringLiteral("Members\t0"));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(RunClipboardExchange(m_dead), 0);
    const QString text = m_clipboard.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n[NODES]\r\n")));
    // Name, three coordinates, then six fixity flags: edAll on N1 gives six ones. The row ends in
    // a tab, which leaves an empty last cell.
    EXPECT_TRUE(text.contains(QStringLiteral("N1\t0\t0\t0\t1\t1\t1\t1\t1\t1\t\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("[MEMBERS]")));
}

TEST_F(ClipboardExchangeSheetTest, TheExportSummaryCountsWindLoadsWrittenAsUniform)
{
    // One load in the case is enough to turn on the loads box that is disabled for the empty case.
    auto* wind = new CMemberLoad;
    wind->member(static_cast<CMember*>(theModel.element(eeMember, QStringLiteral("M1"))));
    wind->type(mlWind);
    wind->direction(edX);
    wind->setGlobal(true);
    ASSERT_TRUE(m_dead->add(wind));
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Clipboard Exchange", [](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* out = activePage(d);
        EXPECT_EQ(CDlgItems::checkState(out, CExOutPage::IDC_LOADS), UINT(BST_CHECKED));
        EXPECT_EQ(CDlgItems::text(out, CExOutPage::IDC_CASE_LIST), QStringLiteral("Dead"));
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* summary = activePage(d);
        EXPECT_EQ(listRows(summary, CExProgressPage::IDC_SUMMARY)[5], QStringLiteral("Member Loads\t1"));
        EXPECT_EQ(CDlgItems::text(summary, CExProgressPage::IDC_MESSAGES),
                  QStringLiteral("1 wind or ice member load(s) were written as uniform loads."));
        saveShot(d, "clipboard-export-summary.png");
        // Back to the export page, and the export written again without the loads.
        CDlgItems::click(&d, ID_WIZBACK);
        ASSERT_EQ(activePage(d)->templateId(), UINT(CExOutPage::IDD));
        // The box was checked on the first pass, so a click clears it.
        CDlgItems::click(activePage(d), CExOutPage::IDC_LOADS);
        CDlgItems::click(&d, ID_WIZNEXT);
        // The count drops from 1 to 0 and the message goes away: the summary is built anew for the
        // second export, not added to.
        EXPECT_EQ(listRows(activePage(d), CExProgressPage::IDC_SUMMARY)[5], QStringLiteral("Member Loads\t0"));
        EXPECT_TRUE(CDlgItems::text(activePage(d), CExProgressPage::IDC_MESSAGES).isEmpty());
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(RunClipboardExchange(m_dead), 0);
    // The second export replaced the text of the first, which did hold the loads.
    EXPECT_FALSE(m_clipboard.text().contains(QStringLiteral("[MEMBER LOADS]")));
}

TEST_F(ClipboardExchangeSheetTest, ImportShowsTheItemsMergesThemAndCancelTakesThemBack)
{
    const QByteArray before = modelBytes();
    const int cases = theProject.loadCases(lcService);
    // N2 exists and moves from 120 to 144, N3 is new, and N4 has a word for its X. M2 refers to N3
    // from the same text. The first load names a case the project lacks; the second names none and
    // goes to the case given to the wizard.
    m_clipboard.setText(
        QStringLiteral("\r\n[NODES]\r\nName\tX\tY\tZ\tDX\tDY\tDZ\tRX\tRY\tRZ\r\nN2\t144\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
                       "N3\t144\t96\t0\t0\t0\t0\t0\t0\t0\t\r\nN4\tbad\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n\r\n"
                       "[MEMBERS]\r\nName\tMaterial\tShape\tNode1\tNode2\r\nM2\t\tRect\tN2\tN3\r\n\r\n"
                       "[NODAL LOADS]\r\nNode\tType\tDirection\tMagnitude\tCase\r\nN3\tFORCE\tDX\t5\tWind\t\r\n"
                       "N3\tFORCE\tDY\t-2\t\r\n"));
    // Cancel goes first: the second pass expects the same rows and counts, which holds only if the
    // first left the model as it was.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Finish");
        bvtest::ScriptedMessageBoxes boxes; // any box fails the test
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Clipboard Exchange", [cancel](QDialog& d) {
            CPropertyPage* intro = activePage(d);
            EXPECT_EQ(CDlgItems::checkState(intro, CExIntroPage::IDC_IMPORT), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::text(intro, CExIntroPage::IDC_CASE_LIST), QStringLiteral("Dead"));
            CDlgItems::click(&d, ID_WIZNEXT);
            CPropertyPage* page = activePage(d);
            ASSERT_EQ(page->templateId(), UINT(CExImportPage::IDD));
            // N4 is already missing here. The node and nodal load lists are both read before a tab
            // is chosen, so they are filled whether shown or not.
            EXPECT_EQ(listRows(page, 5041),
                      (QStringList{QStringLiteral("N2\t144.000000\t0.000000\t0.000000\t"),
                                   QStringLiteral("N3\t144.000000\t96.000000\t0.000000\t")}));
            EXPECT_EQ(listRows(page, 5042).size(), 1);
            // With loads to import the page says that they are added to what their cases hold.
            EXPECT_TRUE(CDlgItems::isShown(page, CExImportPage::IDC_LOADS_NOTE));
            EXPECT_EQ(CDlgItems::text(page, CExImportPage::IDC_LOADS_NOTE),
                      QStringLiteral("Loads are added to the loads of their cases, also where the case already holds "
                                     "an identical load."));
            // The row without a case is listed under "Dead", the wizard's case.
            EXPECT_EQ(listRows(page, 5048),
                      (QStringList{QStringLiteral("N3\tForce\tX\t5.000000\tWind"),
                                   QStringLiteral("N3\tForce\tY\t-2.000000\tDead")}));
            if (!cancel) {
                auto* tabs = qobject_cast<QTabBar*>(CDlgItems::find(page, CExImportPage::IDC_TABS));
                tabs->setCurrentIndex(4);
                EXPECT_TRUE(CDlgItems::isShown(page, 5048));
                EXPECT_FALSE(CDlgItems::isShown(page, 5041));
                saveShot(d, "clipboard-import-loads.png");
            }
            CDlgItems::click(&d, ID_WIZNEXT);
            CPropertyPage* summary = activePage(d);
            ASSERT_EQ(summary->templateId(), UINT(CExProgressPage::IDD));
            // Fails only when Back is both shown and enabled. After an export Back may be used to
            // write again; after an import it may not.
            EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZBACK) && CDlgItems::isEnabled(&d, ID_WIZBACK));
            const QStringList r = listRows(summary, CExProgressPage::IDC_SUMMARY);
            ASSERT_EQ(r.size(), 7);
            // The first count is items added, the second items changed; the unread N4 is in
            // neither.
            EXPECT_EQ(r[0], QStringLiteral("Nodes\t1\t1\t0\t0")); // N2 moved, N3 added
            EXPECT_EQ(r[1], QStringLiteral("Members\t1\t0\t0\t0"));
            EXPECT_EQ(r[4], QStringLiteral("Nodal Loads\t2\t0\t0\t0"));
            // The node row with a word for a coordinate was not read: the summary says so.
            EXPECT_TRUE(CDlgItems::text(summary, CExProgressPage::IDC_MESSAGES).contains(QStringLiteral("[NODES]")));
            if (!cancel)
                saveShot(d, "clipboard-import-read-errors.png");
            // The merge is done by the time the summary shows, so Cancel here has to take it back,
            // not just close the wizard.
            CDlgItems::click(&d, cancel ? IDCANCEL : ID_WIZFINISH);
        });
        // FitView is returned only for an import that is kept.
        EXPECT_EQ(RunClipboardExchange(m_dead), cancel ? 0 : int(CKitwell::FitView));
        if (cancel) {
            EXPECT_EQ(modelBytes(), before);
            // The "Wind" case made by the import must go as well.
            EXPECT_EQ(theProject.loadCases(lcService), cases);
        } else {
            EXPECT_EQ(theModel.nodeByName(QStringLiteral("N2"))->x(), 144);
            // N1, N2 and N3; N4 was never made.
            EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
            // Just the DY load of -2; the DX load of 5 went to the new "Wind" case.
            EXPECT_EQ(m_dead->nodalLoads(), 1);
            EXPECT_EQ(theProject.loadCases(lcService), cases + 1);
            // One undo takes the whole import back, the made case with it.
            ASSERT_TRUE(theController.undoLastChange());
            EXPECT_EQ(modelBytes(), before);
        }
    }
}

TEST_F(ClipboardExchangeSheetTest, AClipboardWithNothingToImportChangesNothing)
{
    const QByteArray before = modelBytes();
    // The section header is known, but the row has words where coordinates belong, so no node can
    // be read from it.
    m_clipboard.setText(QStringLiteral("[NODES]\nthis\tis\tnot\ta\tmodel\n[MEMBERS]\n"));
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The clipboard holds no nodes, members, plates, springs or loads that can be "
                                "imported."),
                 IDOK);
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Clipboard Exchange", [](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* summary = activePage(d);
        ASSERT_EQ(summary->templateId(), UINT(CExProgressPage::IDD));
        // Four counts, where an export row has one, show that this was an import run.
        EXPECT_EQ(listRows(summary, CExProgressPage::IDC_SUMMARY)[0], QStringLiteral("Nodes\t0\t0\t0\t0"));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(RunClipboardExchange(m_dead), 0);
    EXPECT_EQ(modelBytes(), before);
    // An import that changed nothing must not leave an undo step, even when ended with Finish.
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

TEST_F(ClipboardExchangeSheetTest, UnavailableWithoutAProject)
{
    theController.closeProject();
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Sorry, the Clipboard Exchange Tool is not available now."), IDOK);
    // Goes through the tool table instead of RunClipboardExchange. No dialog is scripted, since
    // the message box is expected in place of the wizard.
    EXPECT_EQ(theTools.ActivateTool(ClipboardExchangeTool, nullptr), 0);
}

} // namespace

// The Preferences as a user drives them: the check tree's clicks and label edits, Cancel after
// Apply, OK writing what a restart reads, each page's refusals, the tree of pages and the reset
// of every preference.
#include "BVUser/Controller.h"
#include "QMTCore/gui/TreePropSheet.h"
#include "QMTData/Data.h"
#include "QMTData/Ini.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTData/WindowFilter.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/CustomizeDialog.h"
#include "dialogs/framework/CheckTree.h"
#include "dialogs/framework/IniAnalysisPage.h"
#include "dialogs/framework/IniCriteriaPage.h"
#include "dialogs/framework/IniDesktopPage.h"
#include "dialogs/framework/IniFilesPage.h"
#include "dialogs/framework/IniFiltersPage.h"
#include "dialogs/framework/IniReportsPage.h"
#include "dialogs/framework/PreferencesTestSupport.h"
#include "dialogs/model/IniDataPage.h"
#include "dialogs/model/PlanarPages.h"
#include "toolkit/core/SettingsStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using TreePropSheet::CTreePropSheet;

namespace {

// Holds the global state these tests change: ini, the node prefix in smPrefix and the design
// modules of theController. A test that touches another global, such as the plate prefix, the
// structure type or the controller's seeds, has to put it back itself.
class Preferences : public ::testing::Test
{
protected:
    // Saves before resetting, then gives each test a default CIni. The tables below rely on this:
    // a left margin shown as "1" after a refusal is the value of a freshly constructed CIni, not
    // of the machine's own settings.
    void SetUp() override
    {
        m_saved = ini;
        m_prefix = smPrefix[pkNode];
        ini = CIni();
    }
    // Runs even when a fatal assertion has cut the test body short, so settings and prefix do not
    // leak into the next test. The design modules are switched off without regard to what they
    // were before.
    void TearDown() override
    {
        ini = m_saved;
        smPrefix[pkNode] = m_prefix;
        theController.setDesignSoftware(false, false, false);
    }

    // Shows the page whose tree leaf reads caption, as a click on the tree does.
    static CPropertyPage* show(QDialog& d, const QString& caption) { return bvtest::showPreferencesPage(d, caption); }
    // Centre of the item's check box or option image, the spot where a click toggles it. A missing
    // image is recorded as a failure but does not stop the caller.
    static QPoint stateIcon(CTreeCtrl& tree, HTREEITEM item)
    {
        QRect r;
        EXPECT_TRUE(tree.GetStateImageRect(item, r)) << tree.GetItemText(item).toStdString();
        return r.center();
    }
    // A point four pixels inside the left edge of the item's rectangle, so that it falls on the
    // text even when that is a single digit such as "5".
    static QPoint label(CTreeCtrl& tree, HTREEITEM item)
    {
        QRect r;
        tree.GetItemRect(item, r, true);
        return QPoint(r.left() + 4, r.center().y());
    }
    // Searches all levels for an exact match and expects a single one. With duplicates it records
    // a failure and still returns the first, so an item whose text occurs twice has to be looked
    // up with findItems directly.
    static HTREEITEM find(CTreeCtrl& tree, const QString& text)
    {
        const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.isEmpty() ? nullptr : found.front();
    }
    // A double click on the value under the item labelled text, the new text typed and Enter.
    static void editValue(TCheckTreeCtrl& tree, const QString& text, const QString& typed)
    {
        // The value is the first child of the labelled item. ASSERT_TRUE here leaves only this
        // helper: the calling test carries on after the failure.
        HTREEITEM value = tree.GetChildItem(find(tree, text));
        ASSERT_TRUE(value);
        // The click below takes viewport coordinates, so a value further down a long tree must be
        // scrolled into view before its rectangle is read.
        tree.scrollToItem(value);
        tree.click(NM_DBLCLK, label(tree, value));
        // The editor is found by type alone, which works only while no earlier one is still a
        // child of the viewport. The end of this helper sees to that.
        auto* editor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor) << "the value opens for editing: " << text.toStdString();
        // Typing replaces the old value instead of adding to it: "0.75" typed over "1" must not
        // become "10.75".
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit ends through a queued call; the closed editor is deleted later.
        QApplication::processEvents();
        // processEvents alone may leave deferred deletions pending, as the code runs inside a
        // dialog's handler. Forcing them removes the old editor, which the next findChild could
        // otherwise return.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads the text of the value item back from the tree, so it tells what the user sees after an
    // edit, not what ini holds.
    static QString valueText(CTreeCtrl& tree, const QString& text)
    {
        return tree.GetItemText(tree.GetChildItem(find(tree, text)));
    }

    // The settings as they were before the test. A test may also restore them early when something
    // else has to be reset afterwards.
    CIni m_saved;
    // Kept beside m_saved because smPrefix is a separate global: assigning ini back does not bring
    // the prefix back.
    QString m_prefix;
};

TEST_F(Preferences, CheckTreeClicksAndDoubleClicksFollowTheStateImages)
{
    TCheckTreeCtrl tree;
    tree.resize(400, 400);
    tree.show();
    // The items are bound to these variables, so a click must change them together with the state
    // images. The rows below check both.
    bool parentOn = false, childOn = false, choice = true, one = true, two = false;
    int count = 5;
    TTreeItem root(&tree, TVI_ROOT);
    TTreeItem parent = root.AddChild(TCheckedTreeItem(QStringLiteral("Parent"), parentOn));
    parent.AddChild(TCheckedTreeItem(QStringLiteral("Child"), childOn));
    parent.AddChild(TTreeItem(QStringLiteral("Count"))).AddChild(TIntTreeItem(count));
    TTreeItem group = root.AddChild(TCheckedTreeItem(QStringLiteral("Choice"), choice));
    // The pairs carry addresses so that each item binds to the variable itself and not to a copy.
    // The option images given afterwards are what turn two plain check items into alternatives of
    // one group.
    for (auto [name, on] : {std::pair{"One", &one}, std::pair{"Two", &two}}) {
        TTreeItem option = group.AddChild(TCheckedTreeItem(QString::fromLatin1(name), *on));
        SetTreeStateImage(tree, option.hItem, *on ? tsOptionOn : tsOptionOff);
    }
    tree.expandAll();
    // Lets the shown and expanded tree settle before positions are read from it.
    QApplication::processEvents();
    // V is the value under "Count", the item showing 5, and not the "Count" label itself.
    HTREEITEM P = find(tree, QStringLiteral("Parent")), C = find(tree, QStringLiteral("Child")),
              O1 = find(tree, QStringLiteral("One")), O2 = find(tree, QStringLiteral("Two")),
              V = tree.GetChildItem(find(tree, QStringLiteral("Count")));

    // Each row: where the click goes, and what the tree and the bound values show after it.
    struct Row
    {
        const char* what;
        UINT code;
        HTREEITEM item;
        // Selects the click point and is also the expected answer of the hit test at that point.
        bool onIcon;
        // The expected return value of click: true only when the click altered a state.
        bool changed;
        // Expected state images: 1 is a checked and 2 an unchecked box, 3 a chosen and 4 an
        // unchosen option.
        int parentImage, childImage, oneImage, twoImage;
        bool parentValue, childValue, oneValue, twoValue;
        bool editing;
    };
    // The rows build on one another, so their order matters. Clicking Child turns Parent on as
    // well (images 1, 1); the second click turns Child off and leaves Parent (1, 2). Clicking Two
    // then moves the choice from images 3, 4 to 4, 3, and clicking it again changes nothing and
    // returns false.
    const Row rows[] = {
        {"an unchecked child under an unchecked parent", NM_CLICK, C, true, true, 1, 1, 3, 4, true, true, true, false,
         false},
        {"the child off again leaves the parent on", NM_CLICK, C, true, true, 1, 2, 3, 4, true, false, true, false,
         false},
        {"a click on a label", NM_CLICK, P, false, false, 1, 2, 3, 4, true, false, true, false, false},
        {"another option clears the first", NM_CLICK, O2, true, true, 1, 2, 4, 3, true, false, false, true, false},
        {"a chosen option stays chosen", NM_CLICK, O2, true, false, 1, 2, 4, 3, true, false, false, true, false},
        {"a double click on a check box", NM_DBLCLK, C, false, false, 1, 2, 4, 3, true, false, false, true, false},
        {"a double click on a value", NM_DBLCLK, V, false, false, 1, 2, 4, 3, true, false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QPoint at = r.onIcon ? stateIcon(tree, r.item) : label(tree, r.item);
        UINT where = 0;
        // The hit test is checked before the click, so a wrong position shows up as such and is
        // not mistaken for wrong click handling.
        EXPECT_EQ(tree.HitTest(at, &where), r.item);
        EXPECT_EQ(where == TVHT_ONITEMSTATEICON, r.onIcon);
        EXPECT_EQ(tree.click(r.code, at), r.changed);
        EXPECT_EQ(TreeStateImage(tree, P), r.parentImage);
        EXPECT_EQ(TreeStateImage(tree, C), r.childImage);
        EXPECT_EQ(TreeStateImage(tree, O1), r.oneImage);
        EXPECT_EQ(TreeStateImage(tree, O2), r.twoImage);
        EXPECT_EQ(parentOn, r.parentValue);
        EXPECT_EQ(childOn, r.childValue);
        EXPECT_EQ(one, r.oneValue);
        EXPECT_EQ(two, r.twoValue);
        // A closed editor can linger as a hidden child until its deletion is processed, so
        // presence alone does not count as editing.
        const auto* editor = tree.viewport()->findChild<QLineEdit*>();
        EXPECT_EQ(editor && editor->isVisible(), r.editing);
    }
}

// Runs the sheet once without and once with the design software. The handler is a script that runs
// when the dialog with the expected caption opens inside CustomizeDialog.
TEST_F(Preferences, TheTreeHoldsTheBehaviorAndAppearancePagesAndDesignOnlyWithItsModules)
{
    for (bool design : {false, true}) {
        theController.setDesignSoftware(design, false, false);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), [design](QDialog& d) {
            auto& sheet = static_cast<CTreePropSheet&>(d);
            QStringList top, leaves;
            // Branches and leaves are gathered in display order, so the comparisons below check
            // the order of the pages as well as their names.
            for (int i = 0; i < sheet.pageTree()->topLevelItemCount(); ++i) {
                QTreeWidgetItem* branch = sheet.pageTree()->topLevelItem(i);
                top << branch->text(0);
                for (int c = 0; c < branch->childCount(); ++c)
                    leaves << branch->child(c)->text(0);
            }
            QStringList expectedTop{"Behavior", "Appearance"};
            QStringList expectedLeaves{"Analysis",       "Project",     "Data",  "Desktop", "Files", "Reports",
                                       "Default Colors", "Name Colors", "Fonts", "Filters", "Sizes", "Graphics"};
            // Design comes last: the third branch follows the two fixed ones, and its four leaves
            // follow the twelve others, giving sixteen.
            if (design) {
                expectedTop << "Design";
                expectedLeaves << "General"
                               << "Steel"
                               << "Concrete"
                               << "Wood";
            }
            EXPECT_EQ(top, expectedTop);
            EXPECT_EQ(leaves, expectedLeaves);
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            // The pages are reached through the tree, so the sheet's tab control has to stay
            // hidden.
            EXPECT_FALSE(sheet.GetTabControl()->isVisible());
            // CustomizeDialog is modal and returns only once the script has ended the sheet.
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(CustomizeDialog(nullptr), IDCANCEL);
    }
}

// Turning the shear deformation switch discards the results it changes; applying the page
// without turning it keeps them.
TEST_F(Preferences, TurningShearDeformationDiscardsTheResults)
{
    // The pass without the turn is the control: it shows that the results are lost through the
    // changed switch and not through pressing OK.
    for (const bool turn : {false, true}) {
        SCOPED_TRACE(turn);
        ini.desktop().shearDeformation = false;
        // Marks results as present anew in each pass. The assertion after it guards against a pass
        // that succeeds only because there was nothing to discard.
        theController.successfulAnalysis(0);
        ASSERT_TRUE(theController.hasValidResults(-1));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), [this, turn](QDialog& d) {
            show(d, QStringLiteral("Analysis"));
            if (turn)
                CDlgItems::click(&d, TIniAnalysisPage::IDC_SHEAR);
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
        EXPECT_EQ(ini.desktop().shearDeformation, turn);
        // With turn true the setting is on and the results are gone; with turn false the setting
        // stays off and the results stay valid.
        EXPECT_EQ(theController.hasValidResults(-1), !turn);
    }
    // The controller's results are outside what TearDown restores, and a pass that keeps them
    // would leave them to later tests.
    theController.invalidateAllResults(-1, false);
    ini.desktop().shearDeformation = false;
}

TEST_F(Preferences, CancelAfterApplyPutsEverySettingBack)
{
    // A margin other than the default of 1, so that putting back the earlier value can be told
    // from resetting to defaults.
    ini.report().leftMargin = 1.5;
    ini.desktop().shearDeformation = false;
    const CIni before = ini;
    // The prefix lives outside ini, so comparing ini with its copy would not notice a prefix left
    // at "Q".
    const QString prefix = smPrefix[pkNode];
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [this](QDialog& d) {
        show(d, QStringLiteral("Analysis"));
        CDlgItems::click(&d, TIniAnalysisPage::IDC_SHEAR);
        show(d, QStringLiteral("Data"));
        CDlgItems::type(&d, TIniDataPage::IDC_NODE_PREFIX, QStringLiteral("Q"));
        auto* reports = static_cast<TIniReportsPage*>(show(d, QStringLiteral("Reports")));
        TCheckTreeCtrl& tree = *reports->tree();
        // Table lines start switched on in a default CIni, so this single click turns them off, as
        // checked after Apply.
        tree.click(NM_CLICK, stateIcon(tree, find(tree, QStringLiteral("Use Table Lines"))));
        editValue(tree, QStringLiteral("Left, inches"), QStringLiteral("2.5"));
        // Apply has to reach the live settings first. Without the four checks that follow, a page
        // that never stored anything would also pass the comparison after Cancel.
        ASSERT_TRUE(CDlgItems::click(&d, ID_APPLY_NOW));
        EXPECT_TRUE(ini.desktop().shearDeformation);
        EXPECT_EQ(ini.report().leftMargin, 2.5);
        EXPECT_FALSE(ini.report().tableLines);
        EXPECT_EQ(smPrefix[pkNode], QStringLiteral("Q"));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDCANCEL);
    // Compares the whole of ini, so a setting changed by Apply on a page not named here would be
    // noticed too.
    EXPECT_EQ(ini, before);
    EXPECT_EQ(smPrefix[pkNode], prefix);
}

// Checks the two halves of OK: the values reach the live settings and prefix, and they reach the
// store from which a new CIni is read.
TEST_F(Preferences, OkWritesWhatARestartReads)
{
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [this](QDialog& d) {
        show(d, QStringLiteral("Data"));
        CDlgItems::type(&d, TIniDataPage::IDC_NODE_PREFIX, QStringLiteral("J"));
        auto* reports = static_cast<TIniReportsPage*>(show(d, QStringLiteral("Reports")));
        editValue(*reports->tree(), QStringLiteral("Left, inches"), QStringLiteral("0.75"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    EXPECT_EQ(ini.data().nodePrefix, QStringLiteral("J"));
    EXPECT_EQ(smPrefix[pkNode], QStringLiteral("J"));
    EXPECT_EQ(ini.report().leftMargin, 0.75);

    CSettingsStore::reset(); // as the next run of the program opens the store
    // Starts from defaults, so the edited prefix "J" and margin 0.75 can only get here through
    // read.
    CIni fresh;
    EXPECT_TRUE(fresh.read());
    EXPECT_EQ(fresh, ini);
}

TEST_F(Preferences, ReportValuesOutOfRangeAreRefusedAndTheStoredValueShown)
{
    struct Row
    {
        const char* item;
        const char* typed;
        const char* message; // null: stored
        const char* shown;
    };
    // All rows run in one open sheet, so each starts from the value the one before left. The
    // margin stays 1 through "0", "120" and "one" and then takes 0.75. For the sections 100 is
    // refused and 5 stays, while the upper limit 99 is taken; for the page warning 0 is refused
    // and the lower limit 1 is taken.
    const Row rows[] = {
        {"Left, inches", "0", "A margin must be a number above 0 and at most 99.", "1"},
        {"Left, inches", "120", "A margin must be a number above 0 and at most 99.", "1"},
        {"Left, inches", "one", "A margin must be a number above 0 and at most 99.", "1"},
        {"Left, inches", "0.75", nullptr, "0.75"},
        {"Member Output Sections", "100", "The number of member output sections must be a whole number from 1 to 99.",
         "5"},
        {"Member Output Sections", "99", nullptr, "99"},
        {"Warn if report pages > N:", "0", "The report page warning must be a whole number from 1 to 1000000.", "50"},
        {"Warn if report pages > N:", "1", nullptr, "1"},
    };
    ScriptedMessageBoxes boxes;
    // The boxes are queued before the sheet opens and in row order, because the edits bring them
    // up in that order.
    for (const Row& r : rows)
        if (r.message)
            boxes.expect(QString::fromLatin1(r.message), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniReportsPage*>(show(d, QStringLiteral("Reports")));
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.item) + " " + r.typed);
            editValue(*page->tree(), QString::fromLatin1(r.item), QString::fromLatin1(r.typed));
            // Read straight after each edit: a refused value must already have given way to the
            // stored one, not only when the sheet closes.
            EXPECT_EQ(valueText(*page->tree(), QString::fromLatin1(r.item)), QString::fromLatin1(r.shown));
        }
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    // The last accepted value of each item is what OK stores; the refused ones leave no trace.
    EXPECT_EQ(ini.report().leftMargin, 0.75);
    EXPECT_EQ(ini.report().memberSections, 99);
    EXPECT_EQ(ini.report().warnPages, 1);
}

TEST_F(Preferences, BehaviorPagesRefuseBadNumbersAndKeepTheUserOnThePage)
{
    const QString temp = QDir::tempPath();
    // Each row: the page, what the user does on it, the message OK brings (null: none, the sheet
    // closes) and a check of the settings after.
    struct Row
    {
        const char* page;
        std::function<void(QDialog&)> edit;
        const char* message;
        std::function<bool()> stored;
        std::function<void()> before = {}; // the settings before the sheet opens, when not the defaults
    };
    // Returns the edit step for a given count. The box is clicked only when it is not yet checked,
    // since a click toggles it and would otherwise switch mode shapes off. Keeping the bare
    // pointer in the closure is fine for string literals, which live as long as the program.
    auto modeShapes = [](const char* count) {
        return [count](QDialog& d) {
            if (CDlgItems::checkState(&d, TIniAnalysisPage::IDC_MODE_SHAPES) != BST_CHECKED)
                CDlgItems::click(&d, TIniAnalysisPage::IDC_MODE_SHAPES);
            CDlgItems::type(&d, TIniAnalysisPage::IDC_MODE_COUNT, QString::fromLatin1(count));
        };
    };
    // Checks the history box before typing the count and folder. The folder is captured by value
    // because the step runs later, from the table.
    auto history = [](const QString& folder, const char* count) {
        return [folder, count](QDialog& d) {
            if (CDlgItems::checkState(&d, TIniFilesPage::IDC_HISTORY) != BST_CHECKED)
                CDlgItems::click(&d, TIniFilesPage::IDC_HISTORY);
            CDlgItems::type(&d, TIniFilesPage::IDC_HISTORY_COUNT, QString::fromLatin1(count));
            CDlgItems::type(&d, TIniFilesPage::IDC_HISTORY_DIR, folder);
        };
    };
    // A spectrum file of the user's own, typed or chosen with the page's Browse button.
    const QString spectra = QDir(temp).filePath(QStringLiteral("BrevantPreferencesSpectra.txt"));
    {
        // The inner scope closes the file, so its content is on disk before a page looks at it.
        QFile file(spectra);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Site A\n1 2\n0.0 0.4\n");
    }
    const auto spectrumTyped = [](const QString& path) {
        return [path](QDialog& d) { CDlgItems::type(&d, TIniFilesPage::IDC_SPECTRUM_FILE, path); };
    };
    // Compares the paths as files and not as strings, so a different spelling of the same path
    // still matches. ini is read when the check runs, after the sheet has closed.
    const auto spectrumIs = [](const QString& path) {
        return [path] { return QFileInfo(ini.file().spectrumFile) == QFileInfo(path); };
    };
    // The default spectrum file, which must still be set after a typed path was refused.
    const QString shipped = CFileSection::defaultSpectrumFile();
    // Each row gets its own settings and sheet, so the order is free. For mode shapes, "many" and
    // 201 bring different messages, 200 is the highest number taken, and 0 is accepted but leaves
    // the calculation switched off. For the spectrum, a folder is refused just like a missing
    // file.
    const Row rows[] = {
        {"Files", spectrumTyped(QStringLiteral("/no/such/Spectrum.txt")),
         "Please select an existing response spectrum file.", spectrumIs(shipped)},
        {"Files", spectrumTyped(temp), "Please select an existing response spectrum file.", spectrumIs(shipped)},
        {"Files", spectrumTyped(spectra), nullptr, spectrumIs(spectra)},
        {"Files",
         [spectra](QDialog& d) {
             // The file chooser opens while the click on Browse is still running, inside the
             // script of the Preferences sheet. It therefore needs a script of its own, set up
             // before that click.
             ScriptedDialogs chooser;
             chooser.then([spectra](QDialog& c) {
                 auto& files = static_cast<QFileDialog&>(c);
                 files.selectFile(spectra);
                 // accept is protected in QFileDialog, so it is called through the meta-object.
                 // The direct connection runs it at once, before this script returns.
                 QMetaObject::invokeMethod(&files, "accept", Qt::DirectConnection);
             });
             CDlgItems::click(&d, TIniFilesPage::IDC_SPECTRUM_BROWSE);
         },
         nullptr, spectrumIs(spectra)},
        // Left as it was shown, a stored file that went missing does not keep the user on the page.
        {"Files", [](QDialog&) {}, nullptr, spectrumIs(QStringLiteral("/gone/Spectrum.txt")),
         [] { ini.file().spectrumFile = QStringLiteral("/gone/Spectrum.txt"); }},
        {"Analysis", modeShapes("many"), "The number of mode shapes must be a whole number from 1 to 200.",
         [] { return !ini.desktop().calculateModeShapes; }},
        {"Analysis", modeShapes("201"), "The maximum number of mode shapes is 200, please enter a smaller value.",
         [] { return !ini.desktop().calculateModeShapes; }},
        {"Analysis", modeShapes("0"), nullptr, [] { return !ini.desktop().calculateModeShapes; }},
        {"Analysis", modeShapes("200"), nullptr,
         [] { return ini.desktop().calculateModeShapes && ini.desktop().modeShapes == 200; }},
        {"Files", [](QDialog& d) { CDlgItems::type(&d, TIniFilesPage::IDC_INTERVAL, QStringLiteral("ten")); },
         "The backup interval must be a whole number from 1 to 999.", [] { return ini.file().backupInterval == 10; }},
        {"Files", [](QDialog& d) { CDlgItems::type(&d, TIniFilesPage::IDC_INTERVAL, QStringLiteral("1000")); },
         "The backup interval must be a whole number from 1 to 999.", [] { return ini.file().backupInterval == 10; }},
        {"Files", history(QStringLiteral("/no/such/folder"), "5"), "Please select a valid backup directory.",
         [] { return !ini.file().historyFile; }},
        {"Files", history(temp, "0"), "The maximum number of history files must be a whole number from 1 to 999.",
         [] { return !ini.file().historyFile; }},
        {"Files", history(temp, "7"), nullptr,
         [temp] {
             // The box, the count and the folder must all have been stored; QDir comparison
             // tolerates different spellings of the temporary folder.
             return ini.file().historyFile && ini.file().maxHistoryFiles == 7
                 && QDir(ini.file().historyDirectory) == QDir(temp);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.page) + (r.message ? std::string(": ") + r.message : std::string()));
        // Drops what the previous row stored, so "ini is unchanged" can be checked against the
        // defaults, such as a backup interval of 10.
        ini = CIni();
        if (r.before)
            r.before();
        // Declared before the dialog script, which captures it by reference and adds a second
        // expected box while the sheet is open.
        ScriptedMessageBoxes boxes;
        if (r.message)
            boxes.expect(QString::fromLatin1(r.message), IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
            show(d, QString::fromLatin1(r.page));
            r.edit(d);
            CDlgItems::click(&d, IDOK);
            if (r.message) {
                // OK was pressed just before, so a sheet that has not ended shows that the refusal
                // held it open.
                EXPECT_TRUE(d.isVisible() || !static_cast<CDialog&>(d).isEnded()) << "the sheet stays open";
                // Another page is refused too: the user stays where the value is wrong.
                boxes.expect(QString::fromLatin1(r.message), IDOK);
                show(d, QStringLiteral("Reports"));
                // The title joins branch and page, for example "Behavior::Files". It still naming
                // the row's page proves that the move to Reports did not happen.
                EXPECT_EQ(static_cast<CTreePropSheet&>(d).GetActivePage()->windowTitle(),
                          QStringLiteral("Behavior::") + QString::fromLatin1(r.page));
                // The wrong value is still on the page, so Cancel is the way out. This is why a
                // row with a message expects IDCANCEL from CustomizeDialog.
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        EXPECT_EQ(CustomizeDialog(nullptr), r.message ? IDCANCEL : IDOK);
        // Runs after the sheet has closed, so for a refused row it also shows that the bad value
        // was not stored along the way.
        EXPECT_TRUE(r.stored());
    }
}

TEST_F(Preferences, NorthMovesOffTheVerticalAxis)
{
    // The two settings number the axes differently: vertical 2 and north 4 both lie along Z.
    // Starting from vertical 1 the pair is valid, and only the choice made below brings them
    // together.
    ini.data().verticalAxis = 1;
    ini.data().northDirection = 4;
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("North and vertical axes must be different"), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        show(d, QStringLiteral("Project"));
        CDlgItems::choose(&d, TIniCriteriaPage::IDC_VERTICAL, 2); // Z, where north lies
        // North is moved as soon as the vertical axis is chosen, with the message box, and not
        // only on OK. The stored 0 checked at the end is this "+X".
        EXPECT_EQ(CDlgItems::text(&d, TIniCriteriaPage::IDC_NORTH), QStringLiteral("+X"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    EXPECT_EQ(ini.data().verticalAxis, 2);
    EXPECT_EQ(ini.data().northDirection, 0);
}

TEST_F(Preferences, RestoreAllDefaultPreferencesAsksFirst)
{
    // IDNO comes first: nothing may change, although the button was pressed. The values are set
    // again in each pass, so IDYES starts from the same altered settings.
    for (int answer : {IDNO, IDYES}) {
        ini.report().leftMargin = 2.0;
        ini.desktop().warnDelete = false;
        ini.data().nodePrefix = QStringLiteral("J");
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Are you sure you wish to reset all your preferences to default values?"), answer);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), [answer](QDialog& d) {
            show(d, QStringLiteral("Desktop"));
            CDlgItems::click(&d, TIniDesktopPage::IDC_RESTORE_DEFAULTS);
            // Answering No leaves the sheet open, so the script has to cancel it. After Yes the
            // sheet closes by itself with IDOK, and a further click would have no dialog to go to.
            if (answer == IDNO)
                CDlgItems::click(&d, IDCANCEL);
        });
        const int result = CustomizeDialog(nullptr);
        if (answer == IDNO) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(ini.report().leftMargin, 2.0);
            EXPECT_FALSE(ini.desktop().warnDelete);
        } else {
            EXPECT_EQ(result, IDOK);
            // Whole sections are compared with fresh ones, so the reset is checked for more than
            // the two values altered above.
            EXPECT_EQ(ini.report(), CReportSection());
            EXPECT_EQ(ini.desktop(), CDesktopSection());
            // The reset has to reach the live prefix as well as ini.
            EXPECT_EQ(smPrefix[pkNode], QStringLiteral("N"));
        }
    }
}

// Sends a spring through ini.data() and back. Each value set differs from what the damaged record
// case relies on, the spring's own initial values.
TEST_F(Preferences, TheDefaultSpringKeepsItsValuesThroughTheSettings)
{
    CSpring spring;
    spring.direction(CSpring::rotational);
    spring.stiffness(250.0);
    spring.cosines(0, 0, 1);
    spring.name(QStringLiteral("RS"));
    ini.data().setDefaultSpring(spring);
    CSpring back;
    ini.data().defaultSpring(back);
    EXPECT_TRUE(back.isRotational());
    EXPECT_EQ(back.stiffness(), 250.0);
    // Index 2 is the third cosine, the 1 in (0, 0, 1).
    EXPECT_EQ(back.cosine(2), 1.0);
    EXPECT_EQ(back.name(), QStringLiteral("RS"));
    // Overwrites the stored record with bytes that are no spring. Reading must then leave the
    // target untouched instead of filling it in part.
    ini.data().defaultSpringRecord = QByteArray("damaged");
    CSpring damaged;
    ini.data().defaultSpring(damaged);
    EXPECT_EQ(damaged.stiffness(), CSpring().stiffness()) << "a damaged record leaves the spring's own values";
}

TEST_F(Preferences, DefaultFilterValuesAreCheckedAndStoredForNewWindows)
{
    // The type decides which reactions the tree offers, as checked further down. It is global and
    // not covered by TearDown, so the test sets it back itself.
    theStructure.setType(esPlaneFrame);
    struct Row
    {
        const char* item;
        const char* typed;
        const char* message; // null: stored
    };
    const Row rows[] = {
        {"Zoom In/Out Factor (1.0 to 2.0):", "50", "The zoom factor must be a number from 1 to 2."},
        {"Zoom In/Out Factor (1.0 to 2.0):", "1.5", nullptr},
        {"Draw Mode (0 = None, 1=Members, 2=Plates, 3=Cables, 4=Areas)", "5",
         "The draw mode must be a whole number from 0 to 4."},
        {"Draw Mode (0 = None, 1=Members, 2=Plates, 3=Cables, 4=Areas)", "3", nullptr},
        {"Flyover Delay (ms)", "soon", "The flyover delay must be a whole number from 0 to 60000."},
    };
    ScriptedMessageBoxes boxes;
    for (const Row& r : rows)
        if (r.message)
            boxes.expect(QString::fromLatin1(r.message), IDOK);
    // Belongs to the 30 typed into the display points further down. It is queued last because that
    // edit follows all the rows.
    boxes.expect(QStringLiteral("The number of result display points must be a whole number from 5 to 25."), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniFiltersPage*>(show(d, QStringLiteral("Filters")));
        TCheckTreeCtrl& tree = *page->tree();
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.item) + " " + r.typed);
            // Taken just before the edit, so the expected text after a refusal is whatever was in
            // force: draw mode "5" must leave the earlier mode standing.
            const QString before = valueText(tree, QString::fromLatin1(r.item));
            editValue(tree, QString::fromLatin1(r.item), QString::fromLatin1(r.typed));
            EXPECT_EQ(valueText(tree, QString::fromLatin1(r.item)), r.message ? before : QString::fromLatin1(r.typed));
        }
        // The result display points of members and cables are one value.
        const auto points =
            tree.findItems(QStringLiteral("Result display points (5 to 25):"), Qt::MatchExactly | Qt::MatchRecursive);
        // The same label occurs under members and under cables, so find would report a failure
        // here. Both items are needed, as the code below indexes them.
        ASSERT_EQ(points.size(), 2);
        HTREEITEM memberPoints = tree.GetChildItem(points[0]);
        tree.scrollToItem(memberPoints);
        // 30 is above the limit of 25 and brings the queued box; 7 is taken. Only the first of the
        // two items is edited, yet the second must show 7 as well.
        for (const char* typed : {"30", "7"}) {
            tree.click(NM_DBLCLK, label(tree, memberPoints));
            auto* editor = tree.viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(typed));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(points[1])), QStringLiteral("7"));
        // A plane frame's nodes do not move along Z: no Fz reaction.
        EXPECT_TRUE(tree.findItems(QStringLiteral("Fz"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        // Finding Fx shows that the reactions are in the tree, so the missing Fz comes from the
        // plane frame and not from a missing branch.
        EXPECT_EQ(tree.findItems(QStringLiteral("Fx"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
        // Plates off; the cable name filter typed.
        tree.click(NM_CLICK, stateIcon(tree, find(tree, QStringLiteral("Plates"))));
        HTREEITEM cables = find(tree, QStringLiteral("Cables"));
        // The name filter is the child of "Cables", edited in place like the numeric values.
        HTREEITEM cableFilter = tree.GetChildItem(cables);
        tree.scrollToItem(cableFilter);
        tree.click(NM_DBLCLK, label(tree, cableFilter));
        auto* editor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, QStringLiteral("C1*"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    // Set back before the remaining checks; those before it on this level do not end the test, so
    // the line is reached even when they fail.
    theStructure.setType(esSpaceFrame);
    EXPECT_EQ(ini.filter().zoomStep, 1.5);
    EXPECT_EQ(ini.filter().drawMode, 3);
    EXPECT_EQ(ini.filter().resultPoints, 7);
    // "soon" was refused, so the delay equals that of a fresh section.
    EXPECT_EQ(ini.filter().dataTipDelay, CFilterSection().dataTipDelay);
    // The filter a new window starts with. It must reflect the stored settings: plates off, draw
    // mode 3, the 7 display points as sections of the member filter, and the cable names "C1*".
    const CWindowFilter fresh = CWindowFilter::preferred();
    EXPECT_FALSE(fresh.CanShowPlates());
    EXPECT_TRUE(fresh.CanShowMembers());
    EXPECT_EQ(fresh.drawingMode(), 3);
    EXPECT_EQ(fresh.memberFilter().sections, 7);
    EXPECT_EQ(fresh.nameFilter(CWindowFilter::cableNameFilter).list(), QStringLiteral("C1*"));
}

} // namespace

TEST_F(Preferences, PlateDefaultsAreEditedWithThePlatePagesAsAPrefix)
{
    // The plate prefix and the controller's last plate are changed by this test and not restored
    // by the fixture, hence the copies, put back at the end.
    const QString planarPrefix = smPrefix[pkPlanar];
    const CPlanar lastPlanar = theController.lastPlanar();
    ScriptedDialogs dialogs;
    // Both scripts are registered before the sheet opens. The click on the plate defaults runs the
    // second dialog to its end before it returns, so the summary can be checked for the new prefix
    // "SL" right after it.
    dialogs.expect(QStringLiteral("Preferences"), [this](QDialog& d) {
        show(d, QStringLiteral("Data"));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, TIniDataPage::IDC_PLATE_DEFAULTS));
        ASSERT_TRUE(CDlgItems::click(&d, TIniDataPage::IDC_PLATE_DEFAULTS));
        EXPECT_TRUE(CDlgItems::text(&d, TIniDataPage::IDC_PLATE_SUMMARY).startsWith(QStringLiteral("Prefix: SL,")));
        CDlgItems::click(&d, IDOK);
    });
    dialogs.expect(QStringLiteral("Default Plate Element"), [](QDialog& d) {
        // The name field serves as the prefix here, which the page shows through its label.
        EXPECT_EQ(CDlgItems::text(&d, TPlanarPropertiesPage::IDC_NAME_LABEL), "&Prefix:");
        CDlgItems::type(&d, TPlanarPropertiesPage::IDC_NAME, QStringLiteral("SL"));
        // Typed with its unit; the stored thickness is expected as the plain number 8.
        CDlgItems::type(&d, TPlanarPropertiesPage::IDC_THICKNESS, QStringLiteral("8 in"));
        EXPECT_EQ(d.windowTitle(), "Default Plate Element") << "the prefix keeps the sheet's caption";
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    CPlanar stored;
    // Reads the default plate back from ini, which is separate from the controller's last plate
    // checked below. OK has to update both, and the live prefix too.
    ini.data().defaultPlanar(stored);
    EXPECT_EQ(stored.name(), "SL");
    EXPECT_DOUBLE_EQ(stored.thickness(), 8.0);
    EXPECT_DOUBLE_EQ(theController.lastPlanar().thickness(), 8.0);
    EXPECT_EQ(smPrefix[pkPlanar], "SL");
    smPrefix[pkPlanar] = planarPrefix;
    theController.lastPlanar() = lastPlanar;
}

// "Always use default values" turned on makes every new object start from the default object of
// its kind at once: the seeds entered before are dropped, and what is entered later seeds nothing.
TEST_F(Preferences, AlwaysUseDefaultValuesDropsTheSeedsEntered)
{
    // The default spring gets 12 and the later seed 99, so the stiffness alone tells which of them
    // a new spring would start from.
    CSpring spring;
    spring.stiffness(12.0);
    ini.data().setDefaultSpring(spring);
    // Clears seeds left by earlier tests and lets the new default spring take effect before
    // anything is seeded.
    theController.resetSeeds();
    CNode fixed;
    fixed.supportState(edAll);
    theController.seedFrom(fixed);
    CSpring stiff;
    stiff.stiffness(99.0);
    theController.seedFrom(stiff);
    // Makes sure the seeds are really in force under the default settings; otherwise finding them
    // gone later would prove nothing.
    ASSERT_EQ(theController.lastNode().supportState(), edAll);
    ASSERT_EQ(theController.lastSpring().stiffness(), 99.0);

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        CPropertyPage* page = show(d, QStringLiteral("Data"));
        EXPECT_EQ(CDlgItems::checkState(page, TIniDataPage::IDC_ALWAYS_DEFAULTS), UINT(BST_UNCHECKED));
        EXPECT_TRUE(CDlgItems::click(page, TIniDataPage::IDC_ALWAYS_DEFAULTS));
        EXPECT_EQ(CDlgItems::checkState(page, TIniDataPage::IDC_ALWAYS_DEFAULTS), UINT(BST_CHECKED));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    // The check box is the inverse of this setting: checked means that the last edited object is
    // not used.
    EXPECT_FALSE(ini.data().useLastEdited);
    EXPECT_EQ(theController.lastNode().supportState(), 0);
    // 12 and not 99: the entered seed has given way to the default spring, not to a bare CSpring.
    EXPECT_EQ(theController.lastSpring().stiffness(), 12.0) << "the settings' default spring";
    // Seeding again after the switch must have no effect, so the node still has no supports.
    theController.seedFrom(fixed);
    EXPECT_EQ(theController.lastNode().supportState(), 0);

    // Settings first, then the seeds, so that the reset happens under the restored settings.
    // TearDown would bring ini back only after this point, and it does not touch the seeds.
    ini = m_saved;
    theController.resetSeeds();
}

// The library's property sheet driven as a user drives it: tabs, wizard steps, OK, Apply and
// Cancel, the Help and Print buttons.
#include "dialogs/framework/PropertySheet.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/framework/BVPropertyPage.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using bvtest::ScriptedDialogs;

namespace {

// The values the pages edit: a scratch copy, as the entry functions keep one.
struct Scratch
{
    // Name and mass start with a text, so a test that cancels can tell the old value from the
    // typed one.
    QString name = QStringLiteral("N1");
    QString mass = QStringLiteral("0");
    QString note;
};

// A page with one edit field bound to a field of the scratch; it logs every call the sheet
// makes, and can be told to refuse each of them.
class LogPage : public CBVPropertyPage
{
public:
    // The pages of a sheet all use this id for their field. A lookup therefore has to start from
    // the page, not from the sheet.
    enum { IDC_VALUE = 1200 };
    static const int smHelpContext[];

    // One log is shared by the pages of a sheet, which makes the order of calls across pages
    // visible. Both the log and the bound string are references and have to outlive the page.
    std::vector<std::string>& log;
    QString& field;
    QLineEdit* edit;
    // Read at the moment of each call, so a script can switch a refusal on while the sheet is
    // running.
    bool refuseSetActive = false;
    bool refuseKillActive = false;
    bool refuseApply = false;
    // What the page answers to Next and Back: 0 moves to the neighbouring page, -1 stays, and
    // another value is the template id of the page to go to, such as 2103.
    LRESULT nextAnswer = 0;
    LRESULT backAnswer = 0;

    LogPage(UINT id, const QString& caption, QString& bound, std::vector<std::string>& events)
        : CBVPropertyPage(id, caption, smHelpContext, "test"), log(events), field(bound)
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(SetDlgCtrlID(edit, IDC_VALUE));
        // Typing marks the page as modified, and this is what enables the Apply button.
        mapNotify(EN_CHANGE, IDC_VALUE, [this] { SetModified(TRUE); });
    }

    // Joins the caption and the event, as in "Name.init", the form the expected lists use.
    std::string tag(const char* what) const { return windowTitle().toStdString() + "." + what; }

    BOOL OnInitDialog() override
    {
        log.push_back(tag("init"));
        // Filling the field is not a change by the user. Without the blocker setText would signal
        // one, and the page would count as modified as soon as it is created.
        const QSignalBlocker block(edit);
        edit->setText(field);
        return TRUE;
    }
    BOOL OnSetActive() override
    {
        log.push_back(tag("setActive"));
        return !refuseSetActive;
    }
    BOOL OnKillActive() override
    {
        log.push_back(tag("killActive"));
        return !refuseKillActive;
    }
    // Logs the call before it decides, so a refused apply appears in the log too. The bound string
    // is written only when the page accepts, which leaves the scratch untouched after a refusal or
    // a Cancel.
    BOOL OnApply() override
    {
        log.push_back(tag("apply"));
        if (refuseApply)
            return FALSE;
        field = edit->text();
        return TRUE;
    }
    void OnReset() override { log.push_back(tag("reset")); }
    LRESULT OnWizardNext() override
    {
        log.push_back(tag("next"));
        return nextAnswer;
    }
    LRESULT OnWizardBack() override
    {
        log.push_back(tag("back"));
        return backAnswer;
    }
    // Writes the field itself because finishing a wizard does not go through OnApply, as the
    // expected log of the wizard test shows. Only the page that receives the call stores its text.
    BOOL OnWizardFinish() override
    {
        log.push_back(tag("finish"));
        field = edit->text();
        return TRUE;
    }
};
const int LogPage::smHelpContext[] = {IDC_VALUE, 20410, 0};

// A sheet of three pages on a scratch, as an entry function builds it.
struct ThreePages
{
    // The order of these members matters. The pages bind references to scratch and log, so those
    // two come first and are destroyed last. The sheet also precedes the pages, so the pages go
    // before it.
    Scratch scratch;
    std::vector<std::string> log;
    TPropertySheet sheet;
    LogPage name;
    LogPage mass;
    LogPage note;

    // The start argument is the index of the page shown first. The ids 2101 to 2103 are the
    // template ids that a wizard answer can name.
    explicit ThreePages(DWORD flags, int withPrint = 0, UINT start = 0)
        : sheet(QStringLiteral("Edit Node"), nullptr, start, withPrint),
          name(2101, QStringLiteral("Name"), scratch.name, log), mass(2102, QStringLiteral("Mass"), scratch.mass, log),
          note(2103, QStringLiteral("Note"), scratch.note, log)
    {
        // The order of adding fixes the indexes: 0 for Name, 1 for Mass and 2 for Note.
        sheet.AddPage(&name);
        sheet.AddPage(&mass);
        sheet.AddPage(&note);
        // The constructor of the sheet takes no flags, so they are set here, before DoModal builds
        // the buttons from them.
        sheet.m_psh.dwFlags = flags;
    }
};

// The sum is 0x008 + 0x080 + 0x200. The wizard set below has 0x020 in the place of 0x080.
constexpr DWORD kTabbed = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP; // 0x288
constexpr DWORD kWizard = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;     // 0x228

CPropertySheet& sheetOf(QDialog& d)
{
    // A cast to a reference throws std::bad_cast when the dialog is not a property sheet, so a
    // wrong dialog cannot go on unnoticed.
    return dynamic_cast<CPropertySheet&>(d);
}

void press(QDialog& d, int id)
{
    // The click reports failure for a missing or disabled button, so pressing also checks that the
    // user could have done it.
    EXPECT_TRUE(CDlgItems::click(&d, id)) << "no enabled button " << id;
}

void type(QDialog& d, int page, const QString& text)
{
    CPropertySheet& sheet = sheetOf(d);
    // Since the field id is the same on each page, text typed with the wrong page active would
    // land in the wrong field. The check stops before that.
    ASSERT_EQ(sheet.GetActiveIndex(), page);
    EXPECT_TRUE(CDlgItems::type(sheet.GetActivePage(), LogPage::IDC_VALUE, text));
}

} // namespace

TEST(PropertySheet, WizardGoesNextBackAndFinishes)
{
    ThreePages s(kWizard);
    ScriptedDialogs dialogs;
    dialogs.expect("Edit Node", [&](QDialog& d) {
        CPropertySheet& sheet = sheetOf(d);
        EXPECT_TRUE(sheet.IsWizard());
        EXPECT_FALSE(CDlgItems::isShown(&d, IDOK));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, ID_WIZBACK)); // first page
        type(d, 0, QStringLiteral("Top"));
        press(d, ID_WIZNEXT);
        type(d, 1, QStringLiteral("12"));
        press(d, ID_WIZBACK);
        // Nothing has been stored yet at this point. The text is still there because the page
        // keeps its edit field while another page is shown.
        EXPECT_EQ(CDlgItems::text(sheet.GetActivePage(), LogPage::IDC_VALUE), QStringLiteral("Top"));
        press(d, ID_WIZNEXT);
        // Two steps are needed from page 0: the first leads to Mass, the second to Note.
        press(d, ID_WIZNEXT);
        // The last page offers Finish in the place of Next.
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZNEXT));
        EXPECT_TRUE(CDlgItems::isShown(&d, ID_WIZFINISH));
        type(d, 2, QStringLiteral("checked"));
        press(d, ID_WIZFINISH);
    });
    EXPECT_EQ(s.sheet.DoModal(), ID_WIZFINISH);
    // WasOKPressed speaks of the OK button alone, so finishing a wizard does not set it.
    EXPECT_FALSE(s.sheet.WasOKPressed());
    EXPECT_EQ(s.scratch.note, QStringLiteral("checked"));
    // A page is initialised when it is first shown and not again: Name and Mass are activated
    // twice but have one init each. Next or Back is asked before killActive, which lets the page
    // answer before it is left. Finish comes without a killActive or an apply.
    const std::vector<std::string> expected = {
        "Name.init", "Name.setActive",  "Name.next",      "Name.killActive", "Mass.init",       "Mass.setActive",
        "Mass.back", "Mass.killActive", "Name.setActive", "Name.next",       "Name.killActive", "Mass.setActive",
        "Mass.next", "Mass.killActive", "Note.init",      "Note.setActive",  "Note.finish",
    };
    EXPECT_EQ(s.log, expected);
}

TEST(PropertySheet, WizardPagesCanHoldTheUserOrSendHimElsewhere)
{
    ThreePages s(kWizard);
    s.name.nextAnswer = 2103; // straight to the page of template 2103
    s.note.backAnswer = -1;   // stays
    // Affects only moves that try to show Mass. The jump by template id goes past it without
    // asking.
    s.mass.refuseSetActive = true;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        CPropertySheet& sheet = sheetOf(d);
        press(d, ID_WIZNEXT);
        // The answer 2103 led from page 0 straight to Note.
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        press(d, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        // Back to page 0: the page between refuses to be shown, and is passed over.
        s.note.backAnswer = 0;
        // With the answer 0 the sheet tries page 1, is refused, and goes on in the same direction
        // to page 0.
        press(d, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // This page still answers 2103 to Next, but it now refuses to be left, and that refusal is
        // enough to keep it active.
        s.name.refuseKillActive = true;
        press(d, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        press(d, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    // The single attempt comes from the last Back. A second entry would mean that the jump from
    // Name to Note had tried Mass as well.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Mass.setActive"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Mass.init"), 1);
}

TEST(PropertySheet, CancelResetsTheVisitedPagesAndAppliesNothing)
{
    ThreePages s(kTabbed);
    // A copy taken before the sheet runs, as the pages are bound to the scratch itself.
    const Scratch before = s.scratch;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        type(d, 0, QStringLiteral("Renamed"));
        sheetOf(d).GetTabControl()->setCurrentIndex(1); // a click on the second tab
        type(d, 1, QStringLiteral("3.5"));
        press(d, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(s.sheet.WasOKPressed());
    EXPECT_EQ(s.scratch.name, before.name);
    EXPECT_EQ(s.scratch.mass, before.mass);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Name.reset"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Mass.reset"), 1);
    // The page never shown was never created and is not reset.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Note.init"), 0);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Note.reset"), 0);
    // The suffix matches the apply entry of whichever page wrote it.
    EXPECT_EQ(std::count_if(s.log.begin(), s.log.end(), [](const std::string& e) { return e.ends_with(".apply"); }), 0);
}

// Runs each way of closing on tabs and in a wizard, six sheets in all. Each time two pages are
// visited and changed, and both have to be reset with the scratch left as it was.
TEST(PropertySheet, EveryWayOfClosingWithoutOkRestoresInBothModes)
{
    struct Way
    {
        const char* what;
        std::function<void(QDialog&)> close;
    };
    const Way ways[] = {
        {"Cancel", [](QDialog& d) { press(d, IDCANCEL); }},
        {"Escape",
         [](QDialog& d) {
             // Sent to the dialog itself, so the result does not depend on which widget has the
             // focus.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         }},
        {"the caption's close box",
         [](QDialog& d) {
             // QDialog answers a close event with a rejection only while it is visible, so the
             // dialog is shown first.
             d.show();
             d.close();
         }},
    };
    for (const DWORD flags : {kTabbed, kWizard}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.what << (flags == kWizard ? " in a wizard" : " on tabs"));
            // Built anew for each combination, so the counts of reset calls below start from an
            // empty log.
            ThreePages s(flags);
            const Scratch before = s.scratch;
            ScriptedDialogs dialogs;
            dialogs.then([&](QDialog& d) {
                type(d, 0, QStringLiteral("Renamed"));
                // A wizard is moved with its button and a tabbed sheet with its tab control.
                // Either way page 1 becomes active.
                if (flags == kWizard)
                    press(d, ID_WIZNEXT);
                else
                    sheetOf(d).GetTabControl()->setCurrentIndex(1);
                type(d, 1, QStringLiteral("3.5"));
                way.close(d);
                // Checked inside the script, so that it is this way of closing that ended the
                // sheet and nothing that happens later.
                EXPECT_TRUE(sheetOf(d).isEnded());
            });
            EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
            EXPECT_FALSE(s.sheet.WasOKPressed());
            EXPECT_EQ(s.scratch.name, before.name);
            EXPECT_EQ(s.scratch.mass, before.mass);
            EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Name.reset"), 1);
            EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Mass.reset"), 1);
            EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Note.reset"), 0);
        }
    }
}

TEST(PropertySheet, OkAppliesTheVisitedPagesInOrder)
{
    // Opens on page 1, so Mass is visited before Name. This is what separates the order of
    // visiting from the order of the pages.
    ThreePages s(kTabbed, 0, 1);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        type(d, 1, QStringLiteral("7"));
        sheetOf(d).GetTabControl()->setCurrentIndex(0);
        type(d, 0, QStringLiteral("Base"));
        press(d, IDOK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_TRUE(s.sheet.WasOKPressed());
    EXPECT_EQ(s.scratch.name, QStringLiteral("Base"));
    EXPECT_EQ(s.scratch.mass, QStringLiteral("7"));
    // OK first asks the active page to let go, then applies by page index: Name before Mass,
    // although Mass was visited first. Note was never shown and has no entry among them.
    const std::vector<std::string> tail(s.log.end() - 3, s.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Name.killActive", "Name.apply", "Mass.apply"}));
}

TEST(PropertySheet, PageThatRefusesKeepsTheSheetOpenButOkCounts)
{
    ThreePages s(kTabbed);
    s.name.refuseApply = true;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        press(d, IDOK);
        EXPECT_FALSE(sheetOf(d).isEnded());
        // The click counts as soon as it is made, even though Name refuses to apply and the sheet
        // stays open. The flag also outlasts the Cancel that follows.
        EXPECT_TRUE(dynamic_cast<TPropertySheet&>(d).WasOKPressed());
        // A tab the active page will not let go of.
        s.name.refuseKillActive = true;
        sheetOf(d).GetTabControl()->setCurrentIndex(2);
        EXPECT_EQ(sheetOf(d).GetActiveIndex(), 0);
        // The tab bar had already moved when the page refused, so the sheet has to set it back.
        // Otherwise tab 2 would be marked above page 0.
        EXPECT_EQ(sheetOf(d).GetTabControl()->currentIndex(), 0);
        press(d, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(s.sheet.WasOKPressed());
}

TEST(PropertySheet, OkChosenWithoutTheButtonIsNotAClick)
{
    ThreePages s(kTabbed);
    ScriptedDialogs dialogs;
    // Sends the command with no control behind it. The sheet applies and closes with IDOK as
    // usual, but WasOKPressed stays false, so the two results can differ.
    dialogs.then([&](QDialog& d) { sheetOf(d).OnCommand(MAKEWPARAM(IDOK, 0), 0); });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_FALSE(s.sheet.WasOKPressed());
}

TEST(PropertySheet, ApplyButtonFollowsTheChanges)
{
    // Without PSH_NOAPPLYNOW the sheet has an Apply button, and without PSH_HASHELP it has no Help
    // button.
    ThreePages s(PSH_PROPSHEETPAGE);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::isShown(&d, ID_APPLY_NOW));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, ID_APPLY_NOW));
        EXPECT_FALSE(CDlgItems::isShown(&d, IDHELP));
        type(d, 0, QStringLiteral("Changed"));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, ID_APPLY_NOW));
        // Apply stores the text through OnApply, keeps the sheet open and disables its button
        // until the next change.
        press(d, ID_APPLY_NOW);
        EXPECT_EQ(s.scratch.name, QStringLiteral("Changed"));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, ID_APPLY_NOW));
        press(d, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    // What was applied stays applied: undoing it is the caller's (a backup of the settings).
    EXPECT_EQ(s.scratch.name, QStringLiteral("Changed"));
}

TEST(PropertySheet, HelpButtonAsksTheActivePage)
{
    ThreePages s(kTabbed);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_APPLY_NOW));
        press(d, IDHELP);
        press(d, IDCANCEL);
    });
    // The page posts the context-help command along its route: the sheet, then the program.
    std::vector<UINT> seen;
    // Stands in for the program at the end of the command route and notes each context-help
    // command that reaches it.
    struct Recorder : CCmdTarget
    {
        std::vector<UINT>& seen;
        explicit Recorder(std::vector<UINT>& s) : seen(s)
        {
            mapCommand(ID_CONTEXT_HELP, [this] { seen.push_back(ID_CONTEXT_HELP); });
        }
    } recorder(seen);
    // Puts the recorder behind the sheet, so it sees only what neither the page nor the sheet has
    // handled.
    s.sheet.SetNextCmdTarget(&recorder);
    s.sheet.DoModal();
    // The command is posted and not sent. This lets a command still waiting in the queue arrive
    // before the list is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<UINT>{ID_CONTEXT_HELP});
}

TEST(PropertySheet, CaptionHasTheHelpButtonAndPrintStandsLeftOnTheButtonRow)
{
    for (const DWORD flags : {kTabbed, kWizard}) {
        for (const int withPrint : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << " print " << withPrint);
            ThreePages s(flags, withPrint);
            ScriptedDialogs dialogs;
            dialogs.then([&](QDialog& d) {
                EXPECT_TRUE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
                // The button exists only when the sheet was made with withPrint, so the search has
                // to give null otherwise.
                QWidget* print = CDlgItems::find(&d, TPropertySheet::IDC_PRINT);
                EXPECT_EQ(print != nullptr, withPrint != 0);
                if (print && flags == kTabbed) {
                    // Positions and sizes are settled only once the dialog has been shown and its
                    // events have run.
                    d.show();
                    QCoreApplication::processEvents();
                    const QWidget* ok = CDlgItems::find(&d, IDOK);
                    const QTabBar* tabs = sheetOf(d).GetTabControl();
                    EXPECT_EQ(print->width(), ok->width());
                    EXPECT_EQ(print->geometry().top(), ok->geometry().top());
                    EXPECT_EQ(print->geometry().bottom(), ok->geometry().bottom());
                    // The two widgets may have different parents, so both left edges are converted
                    // to coordinates of the dialog before they are compared.
                    EXPECT_EQ(print->mapTo(&d, QPoint(0, 0)).x(), tabs->mapTo(&d, QPoint(0, 0)).x());
                    EXPECT_EQ(CDlgItems::text(&d, TPropertySheet::IDC_PRINT), QStringLiteral("Print"));
                }
                press(d, IDCANCEL);
            });
            s.sheet.DoModal();
        }
    }
}

namespace {
// A page that prints: it handles the print command.
class PrintingPage : public LogPage
{
public:
    int printed = 0;
    PrintingPage(UINT id, const QString& caption, QString& bound, std::vector<std::string>& events)
        : LogPage(id, caption, bound, events)
    {
        // Handling the command on the page is all it takes to print. LogPage has no such handler,
        // which makes it the page that ignores the button.
        mapCommand(TPropertySheet::PRINT_COMMAND, [this] { ++printed; });
    }
};
} // namespace

TEST(PropertySheet, PrintButtonAsksTheActivePageToPrint)
{
    std::vector<std::string> log;
    QString text;
    QString report;
    // The last two arguments are the first page, 0, and the request for a Print button.
    TPropertySheet sheet(QStringLiteral("Report"), nullptr, 0, 1);
    LogPage plain(2201, QStringLiteral("Text"), text, log);
    PrintingPage printing(2202, QStringLiteral("Report"), report, log);
    sheet.AddPage(&plain);
    sheet.AddPage(&printing);
    sheet.m_psh.dwFlags = kTabbed;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        press(d, TPropertySheet::IDC_PRINT); // a page that does not print: nothing happens
        EXPECT_EQ(printing.printed, 0);
        sheetOf(d).GetTabControl()->setCurrentIndex(1);
        press(d, TPropertySheet::IDC_PRINT);
        EXPECT_EQ(printing.printed, 1);
        // Printing is not a way of closing: the sheet has to stay open until OK.
        EXPECT_FALSE(sheetOf(d).isEnded());
        press(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(printing.printed, 1);
}

TEST(PropertySheet, PagesDestroyedFirstOrLastAreBothFine)
{
    std::vector<std::string> log;
    QString a;
    QString b;
    {
        // Pages made before the sheet outlive it: the sheet must not take them along.
        LogPage first(1, QStringLiteral("First"), a, log);
        {
            TPropertySheet sheet(QStringLiteral("Pages"));
            // Declared after the sheet and so destroyed before it, while first lives on past the
            // sheet. One block covers both orders.
            LogPage second(2, QStringLiteral("Second"), b, log);
            sheet.AddPage(&first);
            sheet.AddPage(&second);
            ScriptedDialogs dialogs;
            dialogs.then(ScriptedDialogs::press(IDOK));
            EXPECT_EQ(sheet.DoModal(), IDOK);
        }
        // The sheet is gone here, and the page must have forgotten it instead of keeping a pointer
        // to a destroyed object.
        EXPECT_EQ(first.GetSheet(), nullptr);
    }
    SUCCEED();
}

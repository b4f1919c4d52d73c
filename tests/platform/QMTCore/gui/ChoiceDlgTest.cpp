/*
 * Runs the choice dialog modally with scripted answers and checks the number it returns. The
 * script is queued before DoModal(), runs while the dialog is open and has to end it; choice() is
 * read afterwards. Choices count from 1, and 0 means that nothing was chosen.
 */
#include "QMTCore/gui/ChoiceDlg.h"

#include "common/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;

namespace {

const QString kPrompt =
    QStringLiteral("Brevant will attempt to create Area objects.  Existing Areas will not be changed.  "
                   "Complex shape boundaries may not be followed correctly.  Please select a method:");
const QStringList kChoices = {QStringLiteral("Generate Areas for the exterior of the structure."),
                              QStringLiteral("Generate an Area for the selected objects."),
                              QStringLiteral("Try to find all possible areas (internal and external)"),
                              QStringLiteral("Cancel area generation!")};

} // namespace

TEST(ChoiceDlg, TheUsersChoiceComesBackByNumber)
{
    struct Case
    {
        int defaultChoice;
        int expectChecked;
        int pick;
        int expectChoice;
    };
    // A pick of 0 presses OK without touching the radio buttons, so the checked default is what
    // comes back.
    const Case cases[] = {
        {3, 3, 0, 3}, // OK on the default
        {1, 1, 2, 2}, // another choice
        {9, 1, 4, 4}, // a default out of range checks the first
        {0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Brevant"), [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, CChoiceDlg::IDC_PROMPT), kPrompt);
            // Choice n has the control number IDC_FIRST_CHOICE + n - 1, so the four choices end at
            // + 3 and choice 3 sits at + 2.
            EXPECT_EQ(CDlgItems::checkedRadio(&d, CChoiceDlg::IDC_FIRST_CHOICE, CChoiceDlg::IDC_FIRST_CHOICE + 3),
                      CChoiceDlg::IDC_FIRST_CHOICE + c.expectChecked - 1);
            if (c.pick)
                CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + c.pick - 1);
            CDlgItems::click(&d, IDOK);
        });
        CChoiceDlg dlg(kPrompt, kChoices, c.defaultChoice);
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.defaultChoice;
        EXPECT_EQ(dlg.choice(), c.expectChoice) << c.defaultChoice;
    }
}

TEST(ChoiceDlg, CancelOrEscapeChoosesNothing)
{
    ScriptedDialogs dialogs;
    // The two scripts are used in order, one for each dialog opened below.
    dialogs.then(ScriptedDialogs::press(IDCANCEL)).then([](QDialog& d) {
        // Another choice is checked before Escape, so the result of 0 shows that neither the click
        // nor the default survives a cancel.
        CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + 1);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &escape);
    });
    CChoiceDlg first(kPrompt, kChoices, 2);
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    EXPECT_EQ(first.choice(), 0);
    CChoiceDlg second(kPrompt, kChoices, 1);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(second.choice(), 0);
}

TEST(ChoiceDlg, WithoutChoicesOnlyCancelEndsIt)
{
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        // The click on the disabled button reports false and leaves the dialog open, so Cancel has
        // to follow or DoModal() would not return.
        EXPECT_FALSE(CDlgItems::click(&d, IDOK)) << "OK is disabled";
        CDlgItems::click(&d, IDCANCEL);
    });
    // The default of 1 has no choice to point at, and the result must still be 0.
    CChoiceDlg dlg(kPrompt, {}, 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.choice(), 0);
}

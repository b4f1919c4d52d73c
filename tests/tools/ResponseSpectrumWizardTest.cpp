// The "Response Spectrum Generation" wizard driven as a user drives it (modal driver): an IBC
// class D spectrum computed, charted, saved and viewed again from the file; a UBC zone 4 spectrum
// near its source; the refusals of the code pages; and the first page's choices. With
// BREVANT_SCREENSHOT_DIR set it saves the chart (response-spectrum.png) and the two code pages
// (response-spectrum-ibc.png, response-spectrum-ubc.png).
#include "tools/ResponseSpectrumGenerator.h"

#include "ExchangeTestSupport.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Ini.h"
#include "SpectrumTestSupport.h"
#include "common/ChartTexts.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "tools/Kitwell.h"
#include "tools/ResponseSpectrum.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using bvtest::activePage;

// Shown when Finish has stored a newly created spectrum; viewing a saved one and finishing brings
// no box.
const QString kAdded = QStringLiteral("The spectrum has been added to your spectrum file.");

// Gives each test a spectrum file that already holds one spectrum, so the first page has something
// to list and a test can tell an addition from a replacement.
class ResponseSpectrumWizardTest : public bvtest::SpectrumFileFixture
{
protected:
    void SetUp() override
    {
        // The base class sets up first, since the write below relies on its spectrum file.
        SpectrumFileFixture::SetUp();
        // The layout of an entry is the title, a line with the number of points and of columns,
        // then one line with period and acceleration per point.
        write("Existing\r\n2 2\r\n0.000000 0.100000\r\n1.000000 0.200000\r\n");
    }
};

// Gives the template number of the page now showing. Comparing it with a page's IDD tells whether
// Next or Back moved on or was refused.
int pageId(QDialog& d)
{
    return int(activePage(d)->templateId());
}

// From the first page, "Create a new spectrum" with the code and Next: the code's page.
CPropertyPage* createOnCodePage(QDialog& d, int code)
{
    // Has to come before the code is chosen, because the code list is disabled while "view" is
    // selected, as it is when the wizard opens.
    CDlgItems::click(activePage(d), CSpectrumWelcome::IDC_CREATE);
    CDlgItems::choose(activePage(d), CSpectrumWelcome::IDC_CODE, code);
    CDlgItems::click(&d, ID_WIZNEXT);
    // Asked for again after Next: the page active before the click is the first page, not the
    // code's page.
    return activePage(d);
}

// What both code pages say of a missing title, curve points or cutoff.
const QString kNoTitle = QStringLiteral("Please enter a title for the response spectrum.");
const QString kNoPoints = QStringLiteral("Please specify the number of points for the curve part of the spectrum.");
const QString kNoCutoff = QStringLiteral("Please specify a valid value for the cutoff period.");

// The points of the chart shown.
QList<QPointF> chartPoints(QDialog& d)
{
    // Returns an empty list when the control is no chart view, the chart has no series or the
    // series is no line. Callers check the number of points before they index into the list.
    auto* view = qobject_cast<QChartView*>(CDlgItems::find(activePage(d), CSpectrumGraph::IDC_CHART));
    if (!view || view->chart()->series().isEmpty())
        return {};
    auto* series = qobject_cast<QLineSeries*>(view->chart()->series().at(0));
    return series ? series->points() : QList<QPointF>{};
}

// Follows one spectrum the whole way: typed in, computed on the page, charted, written by Finish,
// then read back from the file in a second run of the wizard.
TEST_F(ResponseSpectrumWizardTest, AnIbcClassDSpectrumIsChartedSavedAndViewedAgain)
{
    bvtest::ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs;
    // The function given here runs while the wizard is open, that is inside the ActivateTool call
    // further down, so it must be registered before that call. An ASSERT that fails in it leaves
    // only this function, not the test.
    dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
        CPropertyPage* welcome = activePage(d);
        ASSERT_EQ(pageId(d), CSpectrumWelcome::IDD);
        // The wizard opens set to view a saved spectrum. The code list is disabled then, but
        // already shows the code that "create" would use.
        EXPECT_EQ(CDlgItems::checkState(welcome, CSpectrumWelcome::IDC_VIEW), UINT(BST_CHECKED));
        EXPECT_FALSE(CDlgItems::isEnabled(welcome, CSpectrumWelcome::IDC_CODE));
        EXPECT_EQ(CDlgItems::text(welcome, CSpectrumWelcome::IDC_CODE), QStringLiteral("IBC 2003/2006"));
        EXPECT_EQ(CDlgItems::text(welcome, CSpectrumWelcome::IDC_SAVED), QStringLiteral("Existing"));
        CDlgItems::click(welcome, CSpectrumWelcome::IDC_CREATE);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumIBC03::IDD);

        CPropertyPage* ibc = activePage(d);
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_TITLE, QStringLiteral("IBC D, Ss 0.6, S1 0.25"));
        // Entry 3 is class D, counted from 0 for class A as in IbcSpectrum.
        CDlgItems::choose(ibc, CSpectrumIBC03::IDC_SITE_CLASS, 3);
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_SS, QStringLiteral("0.6"));
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_S1, QStringLiteral("0.25"));
        // The results follow the typing, without leaving the page. They are the worked class D
        // values rounded for display, so SD1 = 0.31667 reads 0.317.
        EXPECT_EQ(CDlgItems::text(ibc, CSpectrumIBC03::IDC_FA), QStringLiteral("Fa: 1.3200"));
        EXPECT_EQ(CDlgItems::text(ibc, CSpectrumIBC03::IDC_FV), QStringLiteral("Fv: 1.9000"));
        EXPECT_EQ(CDlgItems::text(ibc, CSpectrumIBC03::IDC_SDS), QStringLiteral("0.528"));
        EXPECT_EQ(CDlgItems::text(ibc, CSpectrumIBC03::IDC_SD1), QStringLiteral("0.317"));
        EXPECT_EQ(CDlgItems::text(ibc, CSpectrumIBC03::IDC_T0), QStringLiteral("0.120"));
        EXPECT_EQ(CDlgItems::text(ibc, CSpectrumIBC03::IDC_TS), QStringLiteral("0.600"));
        // For a class with tabulated coefficients the results are computed and cannot be edited;
        // class F below turns this round.
        EXPECT_FALSE(CDlgItems::isEnabled(ibc, CSpectrumIBC03::IDC_SDS));
        bvtest::saveShot(d, "response-spectrum-ibc.png");
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumGraph::IDD);

        // The chart holds exactly the curve: 13 points, rising to SDS, then SD1/T to 3 s.
        const QList<QPointF> points = chartPoints(d);
        // Neither the number of curve points nor the cutoff was typed, so this also fixes the
        // defaults: 10 intervals after the three corners, ending at 3 s.
        ASSERT_EQ(points.size(), 13);
        // The curve starts at 0.4 * SDS = 0.2112, the same value that the file check below expects
        // as the first acceleration.
        EXPECT_NEAR(points[0].y(), 0.4 * 0.528, 1e-12);
        EXPECT_NEAR(points[1].x(), 0.1199, 5e-5);
        EXPECT_NEAR(points[2].x(), 0.5997, 5e-5);
        EXPECT_NEAR(points[2].y(), 0.528, 1e-12);
        EXPECT_NEAR(points[12].x(), 3.0, 1e-12);
        // The last point is SD1 / T at the cutoff: 0.31667 / 3 = 0.1056.
        EXPECT_NEAR(points[12].y(), 0.31667 / 3.0, 1e-5);
        // At the wizard's own size the chart shows its axes whole, the acceleration's long title
        // as well, with round ticks.
        auto* view = qobject_cast<QChartView*>(CDlgItems::find(activePage(d), CSpectrumGraph::IDC_CHART));
        ASSERT_TRUE(view);
        // (Shown as the user sees it; the ticks follow the room the chart is laid out with, and the
        // chart then lays them out.)
        d.show();
        QElapsedTimer waited;
        // The layout settles over several rounds of the event loop, so the faults are polled until
        // there are none, for at most 5 seconds. A fixed pause would be either too short on a slow
        // machine or wasted on a fast one.
        waited.start();
        while (!bvtest::axisFaults(view).isEmpty() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        // Checked once more after the loop, which may also have ended by time. Comparing the
        // joined text with an empty one prints the faults themselves when it fails.
        EXPECT_EQ(bvtest::axisFaults(view).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_TRUE(bvtest::chartTexts(view).contains(QStringLiteral("Response Acceleration, Sa")));
        bvtest::saveShot(d, "response-spectrum.png");
        // Registered just before the click that brings up the box, because the click does not
        // return until the box has been answered.
        boxes.expect(kAdded, IDOK);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    // The line break before the title shows that the entry follows earlier text in the file. The
    // first point carries 0.4 * 0.528 = 0.2112 with six decimals.
    EXPECT_TRUE(contents().contains("\r\nIBC D, Ss 0.6, S1 0.25\r\n13 2\r\n0.000000 0.211200\r\n"));

    // View it again from the file: Finish writes nothing; Back from its chart is the first page.
    const QByteArray saved = contents();
    dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
        CPropertyPage* welcome = activePage(d);
        // Entry 0 is "Existing", so the spectrum just added is entry 1.
        CDlgItems::choose(welcome, CSpectrumWelcome::IDC_SAVED, 1);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumGraph::IDD);
        EXPECT_EQ(chartPoints(d).size(), 13);
        // The wizard's state can be read from outside through kept(); here it holds the spectrum
        // loaded from the file.
        EXPECT_EQ(CSpectrumWizardState::kept().spectrum.title, QStringLiteral("IBC D, Ss 0.6, S1 0.25"));
        // The chart was reached from the first page directly, so Back must return there and not to
        // a code page that was never shown.
        CDlgItems::click(&d, ID_WIZBACK);
        EXPECT_EQ(pageId(d), CSpectrumWelcome::IDD);
        // The choice made before is still in place, so Next leads to the chart again and Finish
        // ends the wizard from there.
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    // A byte for byte comparison: finishing a view neither adds the spectrum a second time nor
    // rewrites the file.
    EXPECT_EQ(contents(), saved);
}

// The least cutoff depends on the zone, soil and distance, so this test types a cutoff that is too
// small first and lets the later choices raise it.
TEST_F(ResponseSpectrumWizardTest, AUbcZone4SpectrumNearItsSourceRaisesTheCutoff)
{
    bvtest::ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
        CPropertyPage* welcome = activePage(d);
        CDlgItems::click(welcome, CSpectrumWelcome::IDC_CREATE);
        CDlgItems::choose(welcome, CSpectrumWelcome::IDC_CODE, CSpectrumWelcome::codeUBC97);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumUBC97::IDD);
        CPropertyPage* ubc = activePage(d);
        // The distance matters only for the near-source factors of zone 4, so the field is
        // disabled until that zone is chosen.
        EXPECT_FALSE(CDlgItems::isEnabled(ubc, CSpectrumUBC97::IDC_DISTANCE));
        CDlgItems::type(ubc, CSpectrumUBC97::IDC_TITLE, QStringLiteral("UBC 4 Sd A 3 km"));
        // Below Ts = 1.194667 / (2.5 * 0.616) = 0.776, so it could not stand with the values
        // chosen next.
        CDlgItems::type(ubc, CSpectrumUBC97::IDC_CUTOFF, QStringLiteral("0.5"));
        CDlgItems::choose(ubc, CSpectrumUBC97::IDC_SOIL, 3);
        CDlgItems::choose(ubc, CSpectrumUBC97::IDC_ZONE, 4);
        EXPECT_TRUE(CDlgItems::isEnabled(ubc, CSpectrumUBC97::IDC_DISTANCE));
        CDlgItems::type(ubc, CSpectrumUBC97::IDC_DISTANCE, QStringLiteral("3"));
        // The same case as in the tests of the formulas: at 3 km Na = 1.4 and Nv = 1.866667, which
        // scale Ca to 0.616 and Cv to 1.194667.
        EXPECT_EQ(CDlgItems::text(ubc, CSpectrumUBC97::IDC_NA), QStringLiteral("Na = 1.400000"));
        EXPECT_EQ(CDlgItems::text(ubc, CSpectrumUBC97::IDC_NV), QStringLiteral("Nv = 1.866667"));
        EXPECT_EQ(CDlgItems::text(ubc, CSpectrumUBC97::IDC_CA), QStringLiteral("Ca = 0.616000"));
        EXPECT_EQ(CDlgItems::text(ubc, CSpectrumUBC97::IDC_CV), QStringLiteral("Cv = 1.194667"));
        auto* cutoff = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(ubc, CSpectrumUBC97::IDC_CUTOFF));
        ASSERT_TRUE(cutoff);
        // The 0.5 typed above has been replaced by 1.1 * Ts = 0.8533, read as a number from the
        // control, not as its displayed text.
        EXPECT_NEAR(cutoff->GetValue(), 1.1 * 1.194667 / (2.5 * 0.616), 1e-5);
        bvtest::saveShot(d, "response-spectrum-ubc.png");
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumGraph::IDD);
        const QList<QPointF> points = chartPoints(d);
        ASSERT_EQ(points.size(), 13);
        // The UBC curve starts at Ca and rises to 2.5 * Ca = 1.54.
        EXPECT_NEAR(points[0].y(), 0.616, 1e-12);
        EXPECT_NEAR(points[1].y(), 2.5 * 0.616, 1e-12);
        EXPECT_NEAR(points[2].x(), 1.194667 / 1.54, 1e-5);
        // The chart ends at the raised cutoff, so the page passed on the new value and not the
        // typed one.
        EXPECT_NEAR(points[12].x(), 0.8533, 5e-5);
        // Back returns to the UBC page; Cancel writes nothing.
        CDlgItems::click(&d, ID_WIZBACK);
        EXPECT_EQ(pageId(d), CSpectrumUBC97::IDD);
        CDlgItems::click(&d, IDCANCEL);
    });
    // Read before the wizard runs: the function above is only registered at this point and starts
    // with the next call.
    const QByteArray before = contents();
    EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    EXPECT_EQ(contents(), before);
    // Raising the cutoff happens without telling the user in a message box.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// Each row spoils one entry of an otherwise usable page, expects the matching message and checks
// that Next stays on the page. A last run with class F shows that valid site-specific values do
// get through.
TEST_F(ResponseSpectrumWizardTest, TheIbcPageRefusesWhatMakesNoSpectrum)
{
    struct Case
    {
        const char* what;
        int siteClass;
        // Typed in this order after the title and the site class, so a row can overwrite the title
        // as well.
        std::vector<std::pair<int, QString>> typed; // control, text
        QString message;
    };
    const QString t0 = QStringLiteral("Please enter a valid value for T0. Must be larger than 0.");
    const QString ts = QStringLiteral("Please enter a valid value for Ts. Must be larger than T0 and smaller than the "
                                      "cutoff period.");
    // A title of blanks counts as missing. An empty Ss and an Ss of 0 are refused with different
    // messages: the first is no number, the second a number that leaves no accelerations. The
    // class F rows fill in all four values, so only the one named can be at fault; Ts = 3.5 is too
    // large because the default cutoff is 3.
    const Case cases[] = {
        {"no title", 0, {{CSpectrumIBC03::IDC_TITLE, QStringLiteral("  ")}}, kNoTitle},
        {"no curve points", 0, {{CSpectrumIBC03::IDC_POINTS, QStringLiteral("x")}}, kNoPoints},
        {"a cutoff of 0", 0, {{CSpectrumIBC03::IDC_CUTOFF, QStringLiteral("0")}}, kNoCutoff},
        {"no Ss",
         0,
         {{CSpectrumIBC03::IDC_SS, QString()}},
         QStringLiteral("Please enter a valid value for the short period acceleration factor. See the IBC "
                        "acceleration charts for values appropriate for your location.")},
        {"an Ss of 0",
         3,
         {{CSpectrumIBC03::IDC_SS, QStringLiteral("0")}},
         QStringLiteral("The spectrum would have no accelerations: Sds and Sd1 must be larger than 0. Please enter "
                        "Ss and S1 larger than 0.")},
        {"a cutoff below Ts",
         3,
         {{CSpectrumIBC03::IDC_CUTOFF, QStringLiteral("0.5")}},
         QStringLiteral("The cutoff period you have specified is too small.  It must be larger than Ts!")},
        {"class F, T0 of 0",
         5,
         {{CSpectrumIBC03::IDC_SDS, QStringLiteral("0.5")},
          {CSpectrumIBC03::IDC_SD1, QStringLiteral("0.3")},
          {CSpectrumIBC03::IDC_T0, QStringLiteral("0")},
          {CSpectrumIBC03::IDC_TS, QStringLiteral("0.6")}},
         t0},
        {"class F, no T0",
         5,
         {{CSpectrumIBC03::IDC_SDS, QStringLiteral("0.5")},
          {CSpectrumIBC03::IDC_SD1, QStringLiteral("0.3")},
          {CSpectrumIBC03::IDC_T0, QStringLiteral("x")},
          {CSpectrumIBC03::IDC_TS, QStringLiteral("0.6")}},
         t0},
        {"class F, T0 beyond Ts",
         5,
         {{CSpectrumIBC03::IDC_SDS, QStringLiteral("0.5")},
          {CSpectrumIBC03::IDC_SD1, QStringLiteral("0.3")},
          {CSpectrumIBC03::IDC_T0, QStringLiteral("0.7")},
          {CSpectrumIBC03::IDC_TS, QStringLiteral("0.6")}},
         ts},
        {"class F, Ts beyond the cutoff",
         5,
         {{CSpectrumIBC03::IDC_SDS, QStringLiteral("0.5")},
          {CSpectrumIBC03::IDC_SD1, QStringLiteral("0.3")},
          {CSpectrumIBC03::IDC_T0, QStringLiteral("0.1")},
          {CSpectrumIBC03::IDC_TS, QStringLiteral("3.5")}},
         ts},
        {"class F, no SD1",
         5,
         {{CSpectrumIBC03::IDC_SDS, QStringLiteral("0.5")},
          {CSpectrumIBC03::IDC_SD1, QStringLiteral("0")},
          {CSpectrumIBC03::IDC_T0, QStringLiteral("0.1")},
          {CSpectrumIBC03::IDC_TS, QStringLiteral("0.6")}},
         QStringLiteral("Please enter valid values for Sds and Sd1. Both must be larger than 0.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each row, so the expected box and dialog belong to that row alone.
        bvtest::ScriptedMessageBoxes boxes;
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
            CPropertyPage* ibc = createOnCodePage(d, CSpectrumWelcome::codeIBC);
            CDlgItems::type(ibc, CSpectrumIBC03::IDC_TITLE, QStringLiteral("Refused"));
            // Chosen before the row's texts are typed: only class F opens the fields for SDS, SD1,
            // T0 and Ts.
            CDlgItems::choose(ibc, CSpectrumIBC03::IDC_SITE_CLASS, c.siteClass);
            if (c.siteClass == IbcSiteClassF) {
                // With class F nothing is derived from Ss and S1, so Ss is disabled and the result
                // fields become the input.
                EXPECT_FALSE(CDlgItems::isEnabled(ibc, CSpectrumIBC03::IDC_SS));
                EXPECT_TRUE(CDlgItems::isEnabled(ibc, CSpectrumIBC03::IDC_T0));
            }
            for (const auto& [id, text] : c.typed)
                CDlgItems::type(ibc, id, text);
            boxes.expect(c.message, IDOK);
            CDlgItems::click(&d, ID_WIZNEXT);
            // The refusal must leave the user on the same page, where the entry can be corrected.
            EXPECT_EQ(pageId(d), CSpectrumIBC03::IDD);
            CDlgItems::click(&d, IDCANCEL);
        });
        // Cancelling the wizard returns 0 too, so the value does not tell whether a spectrum was
        // made.
        EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    }

    // Class F values typed last are used, whatever else changed before them.
    bvtest::ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
        CPropertyPage* ibc = createOnCodePage(d, CSpectrumWelcome::codeIBC);
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_TITLE, QStringLiteral("Site specific"));
        CDlgItems::choose(ibc, CSpectrumIBC03::IDC_SITE_CLASS, IbcSiteClassF);
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_SDS, QStringLiteral("0.9"));
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_SD1, QStringLiteral("0.45"));
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_T0, QStringLiteral("0.1"));
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_TS, QStringLiteral("0.5"));
        // A fraction is cut off, not rounded: 4.7 gives 4 intervals, hence the 3 + 4 = 7 points
        // expected below.
        CDlgItems::type(ibc, CSpectrumIBC03::IDC_POINTS, QStringLiteral("4.7"));
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumGraph::IDD);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    // The state outlives the wizard, and cancelling does not clear it, so the spectrum built on
    // Next can be examined here.
    ASSERT_EQ(CSpectrumWizardState::kept().spectrum.periods.size(), 7u);
    // Compared exactly, since T0 and Ts are to arrive as typed, without any rounding.
    EXPECT_EQ(CSpectrumWizardState::kept().spectrum.periods[1], 0.1);
    EXPECT_EQ(CSpectrumWizardState::kept().spectrum.periods[2], 0.5);
    // The first point is 0.4 * SDS = 0.36, and the last is SD1 at the default cutoff, 0.45 / 3 =
    // 0.15.
    EXPECT_EQ(CSpectrumWizardState::kept().spectrum.accelerations[0], 0.4 * 0.9);
    EXPECT_DOUBLE_EQ(CSpectrumWizardState::kept().spectrum.accelerations[6], 0.45 / 3.0);
}

// Separates two rules for the cutoff. Next refuses one that is not larger than Ts, while a change
// of zone or soil raises one that lies below 1.1 * Ts.
TEST_F(ResponseSpectrumWizardTest, TheUbcPageRefusesWhatMakesNoSpectrumAndRaisesTheCutoff)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, QString>> typed; // control, text
        QString message;                            // empty: accepted
    };
    // The value 0.41 lies between Ts = 0.4 and the least cutoff 0.44. It is accepted because these
    // rows never change the zone or soil, so nothing raises it and only the comparison with Ts
    // applies. A single curve point is refused in the same way as a missing number.
    const Case cases[] = {
        {"no title", {{CSpectrumUBC97::IDC_TITLE, QStringLiteral("  ")}}, kNoTitle},
        {"one curve point", {{CSpectrumUBC97::IDC_POINTS, QStringLiteral("1")}}, kNoPoints},
        {"no cutoff", {{CSpectrumUBC97::IDC_CUTOFF, QStringLiteral("x")}}, kNoCutoff},
        // Zone 1, soil Sa: Ts = 0.06 / (2.5 x 0.06) = 0.4.
        {"a cutoff typed below Ts",
         {{CSpectrumUBC97::IDC_CUTOFF, QStringLiteral("0.3")}},
         QStringLiteral("The cutoff period you have specified is too small.  It must be larger than Cv/2.5Ca!")},
        {"a cutoff typed just above Ts", {{CSpectrumUBC97::IDC_CUTOFF, QStringLiteral("0.41")}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::ScriptedMessageBoxes boxes;
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
            // No zone or soil is chosen here, so the rows work with the page's initial choice,
            // zone 1 and soil Sa.
            CPropertyPage* ubc = createOnCodePage(d, CSpectrumWelcome::codeUBC97);
            ASSERT_EQ(pageId(d), CSpectrumUBC97::IDD);
            CDlgItems::type(ubc, CSpectrumUBC97::IDC_TITLE, QStringLiteral("Zone 1"));
            for (const auto& [id, text] : c.typed)
                CDlgItems::type(ubc, id, text);
            // Accepted rows register no box, as Next is to open the chart without one.
            if (!c.message.isEmpty())
                boxes.expect(c.message, IDOK);
            CDlgItems::click(&d, ID_WIZNEXT);
            EXPECT_EQ(pageId(d), c.message.isEmpty() ? int(CSpectrumGraph::IDD) : int(CSpectrumUBC97::IDD));
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
        // The caption is taken from the recorded request; the script above names only the message
        // and the answer.
        if (!c.message.isEmpty())
            EXPECT_EQ(boxes.requests().at(0).caption, QStringLiteral("UBC 97 Response Spectrum"));
    }

    // Zone 1, soil Sa: a cutoff below the least one, 1.1 Ts = 0.44, is raised to it when the zone
    // or soil changes; the curve then runs (0, Ca), (0.08, 2.5 Ca), (0.4, 2.5 Ca) ... (0.44, Cv/0.44).
    bvtest::ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
        CPropertyPage* ubc = createOnCodePage(d, CSpectrumWelcome::codeUBC97);
        CDlgItems::type(ubc, CSpectrumUBC97::IDC_TITLE, QStringLiteral("Zone 1"));
        CDlgItems::type(ubc, CSpectrumUBC97::IDC_CUTOFF, QStringLiteral("0.2"));
        // Going to another soil and back ends with the same Ca and Cv, but each choice counts as a
        // change and so triggers the raising of the cutoff of 0.2.
        CDlgItems::choose(ubc, CSpectrumUBC97::IDC_SOIL, 1);
        CDlgItems::choose(ubc, CSpectrumUBC97::IDC_SOIL, 0);
        EXPECT_EQ(CDlgItems::text(ubc, CSpectrumUBC97::IDC_CA), QStringLiteral("Ca = 0.060000"));
        EXPECT_EQ(CDlgItems::text(ubc, CSpectrumUBC97::IDC_CV), QStringLiteral("Cv = 0.060000"));
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CSpectrumGraph::IDD);
        const QList<QPointF> points = chartPoints(d);
        ASSERT_EQ(points.size(), 13);
        EXPECT_NEAR(points[0].y(), 0.06, 1e-12);
        // T0 = 0.2 * Ts = 0.2 * 0.4 = 0.08.
        EXPECT_NEAR(points[1].x(), 0.08, 1e-12);
        EXPECT_NEAR(points[2].x(), 0.4, 1e-12);
        // The plateau is 2.5 * Ca = 2.5 * 0.06 = 0.15.
        EXPECT_NEAR(points[2].y(), 0.15, 1e-12);
        EXPECT_NEAR(points[12].x(), 0.44, 1e-12);
        // The curve ends at Cv / T = 0.06 / 0.44 = 0.136, at the raised cutoff.
        EXPECT_NEAR(points[12].y(), 0.06 / 0.44, 1e-12);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(ResponseSpectrumWizardTest, ViewingNeedsASavedSpectrum)
{
    // Replaces the file from SetUp, so the first page has no spectrum to list.
    write("");
    bvtest::ScriptedMessageBoxes boxes;
    // Both boxes are registered before the wizard starts, in the order given: first the complaint
    // about the file, then the refusal of Next.
    boxes
        .expect(QStringLiteral("The response spectra definition file is empty or corrupt.  You may want to replace "
                               "the file with a backup copy."),
                IDOK)
        .expect(QStringLiteral("There is no saved spectrum to view.  Choose \"Create a new spectrum\" to make one."),
                IDOK);
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Response Spectrum Generation", [&](QDialog& d) {
        // "View" is the initial choice, so Next alone asks for a saved spectrum; with none, the
        // wizard stays on the first page.
        CDlgItems::click(&d, ID_WIZNEXT);
        EXPECT_EQ(pageId(d), CSpectrumWelcome::IDD);
        // Clicking View, then Create, then Next opens the page of the code shown.
        CDlgItems::click(activePage(d), CSpectrumWelcome::IDC_CREATE);
        // Switching back and forth must leave the code as it was. No code is ever chosen here, so
        // the IBC page has to open.
        CDlgItems::click(activePage(d), CSpectrumWelcome::IDC_VIEW);
        CDlgItems::click(activePage(d), CSpectrumWelcome::IDC_CREATE);
        CDlgItems::click(&d, ID_WIZNEXT);
        EXPECT_EQ(pageId(d), CSpectrumIBC03::IDD);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(theTools.ActivateTool(ResponseSpectrumGenerator, nullptr), 0);
    // Neither the refused view nor the cancelled creation may write to the file.
    EXPECT_TRUE(contents().isEmpty());
}

} // namespace

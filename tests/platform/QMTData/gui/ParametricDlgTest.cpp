// The parametric shape dialog driven as a user drives it.
#include "QMTData/gui/ParametricDlg.h"
#include "QMTCore/Units.h"
#include "QMTData/Property.h"
#include "QMTData/ShapeDatabase.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TextRoom.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

// Every case goes through one scripted dialog: choose the shape, fill its boxes, press OK. An
// accepted case must change the section's shape but keep its name and beta; a refused one must
// raise one message, stay open for Cancel and leave the section equal to the copy taken before.
TEST(ParametricDlg, MakesTheSectionTheStandardShapeTypedOrKeepsItWhileTheShapeIsWrong)
{
    struct Case
    {
        int type;
        // A null entry means the box must be hidden for that shape, so the list also tells how
        // many dimensions the shape takes.
        const char* boxes[4];
        const char* message; // empty: accepted
    };
    // Some wrong cases sit on the edge of a rule: the I-shape is 12 deep with a flange of 6,
    // exactly half, and the pipe's diameters are both 4, so equality is refused too. The square's
    // area of 1e160 still fits a double, but the fourth power of 1e80 is 1e320, beyond the largest
    // double of about 1.8e308. The rectangle's area of 1e-600 rounds to zero.
    const Case cases[] = {
        {estTee, {"6", "0.5", "0.375", "8"}, ""},
        {estIBeam, {"10", "6", "0.5", "12"}, "I flange thickness is greater than half the depth."},
        {estPipe, {"4", "4", nullptr, nullptr}, "Pipe inside diameter >= outside diameter."},
        {estRound, {"-2", nullptr, nullptr, nullptr}, "*"},
        // Each side valid, but an infinite inertia, and an area too small for a double.
        {estSquare,
         {"1e80", nullptr, nullptr, nullptr},
         "The dimensions of the Square section are too large or too small to work out its properties."},
        {estRectangle, {"1e-300", "1e-300", nullptr, nullptr}, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CProperty section;
        section.name(QStringLiteral("Mine"));
        section.beta(0.5);
        const CProperty before = section;
        ScriptedMessageBoxes boxes;
        // The reply is queued before the dialog runs, because the message comes up inside the
        // click on OK, while DoModal has not yet returned.
        if (*c.message)
            boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect("Parametric Shape", [&](QDialog& d) {
            // The shape comes first, since it decides which boxes are shown.
            EXPECT_TRUE(CDlgItems::choose(&d, CParametricDlg::IDC_TYPE, c.type));
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(CDlgItems::isShown(&d, CParametricDlg::boxId(i)), c.boxes[i] != nullptr);
                if (c.boxes[i])
                    CDlgItems::type(&d, CParametricDlg::boxId(i), QString::fromLatin1(c.boxes[i]) + " in");
            }
            CDlgItems::click(&d, IDOK);
            if (*c.message) {
                EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        CParametricDlg dlg(section);
        const INT_PTR result = dlg.DoModal();
        if (*c.message) {
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(boxes.texts().size(), 1);
            // A star stands for a message whose wording is not checked; that there is exactly one
            // still is.
            if (std::string(c.message) != "*")
                EXPECT_EQ(boxes.texts()[0].toStdString(), c.message);
            EXPECT_TRUE(section == before);
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(section.type(), eptStandard);
        EXPECT_EQ(section.standardType(), c.type);
        EXPECT_EQ(section.name(), QStringLiteral("Mine"));
        EXPECT_DOUBLE_EQ(section.beta(), 0.5);
        // These read the tee's dimensions, which fits because the tee is the only accepted case.
        // Another accepted shape in the list would need its own checks here.
        EXPECT_DOUBLE_EQ(section.dimension(esdTeeDepth), 8);
        EXPECT_DOUBLE_EQ(section.dimension(esdTeeWebThick), 0.375);
        EXPECT_GT(section.area(), 0);
    }
}

TEST(ParametricDlg, OpensOnTheStandardShapeADatabaseSectionResembles)
{
    CProperty section;
    section.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        EXPECT_EQ(qobject_cast<QComboBox*>(CDlgItems::find(&d, CParametricDlg::IDC_TYPE))->currentIndex(),
                  int(estIBeam));
        // The box text is parsed back to a number, so the check does not hang on how the dialog
        // formats it. The fourth box holds the depth of 14 and the first the width of 14.5.
        EXPECT_NEAR(Units::parse(unSmallLength, CDlgItems::text(&d, CParametricDlg::boxId(3))), 14, 1e-9);
        EXPECT_NEAR(Units::parse(unSmallLength, CDlgItems::text(&d, CParametricDlg::boxId(0))), 14.5, 1e-9);
        CDlgItems::click(&d, IDOK);
    });
    CParametricDlg dlg(section);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // OK makes it the I-shape of those dimensions, no longer named as the database shape.
    EXPECT_EQ(section.type(), eptStandard);
    EXPECT_EQ(section.standardType(), estIBeam);
    EXPECT_EQ(section.name(), QString());
}

TEST(ParametricDlg, TheDimensionBoxesHoldAValueBesideTheirWholeLabels)
{
    // Each kind of shape, the dialog opened on it or switched to it from a square, as it opens and
    // as narrow as the user can drag it: every label shows its whole text and every box has room
    // for a value with its unit.
    const QString value = QStringLiteral("00.0000 in");
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    for (int st = 0; st < estCount; ++st) {
        for (const bool switched : {false, true}) {
            SCOPED_TRACE(std::string(standardNames[st]) + (switched ? " chosen" : " opened on"));
            CProperty section;
            section.standardType(switched ? int(estSquare) : st, true);
            ScriptedDialogs dialogs;
            dialogs.then([&](QDialog& d) {
                d.show();
                if (switched)
                    EXPECT_TRUE(CDlgItems::choose(&d, CParametricDlg::IDC_TYPE, st));
                // The loop ends at the first hidden box, so it counts on the shown ones being
                // numbered from 0 without a gap.
                for (int i = 0; i < 4 && CDlgItems::isShown(&d, CParametricDlg::boxId(i)); ++i)
                    CDlgItems::type(&d, CParametricDlg::boxId(i), QStringLiteral("10.5625 in"));
                QApplication::processEvents();
                for (const bool smallest : {false, true}) {
                    if (smallest) {
                        d.layout()->activate();
                        // The layout's minimum size stops this at the narrowest the dialog can be;
                        // activating the layout first brings that minimum up to date with the
                        // boxes now shown.
                        d.resize(1, 1);
                        QApplication::processEvents();
                    } else if (!switched && !dir.isEmpty()) {
                        // A picture is saved only when the variable names a folder, once for each
                        // shape and before the dialog is shrunk.
                        const QString name = QStringLiteral("parametric-shape-%1.png")
                                                 .arg(QString::fromLatin1(standardNames[st]).toLower());
                        EXPECT_TRUE(d.grab().save(QDir(dir).filePath(name)));
                    }
                    for (int i = 0; i < 4 && CDlgItems::isShown(&d, CParametricDlg::boxId(i)); ++i)
                        bvtest::expectValueBesideWholeLabel(&d, CParametricDlg::labelId(i), CParametricDlg::boxId(i),
                                                            value);
                }
                CDlgItems::click(&d, IDCANCEL);
            });
            CParametricDlg dlg(section);
            EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        }
    }
}

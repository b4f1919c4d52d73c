/*
 * Runs the unit customisation dialog both directly and through Units. The first test sets a fixed
 * style, edits the lists and calls apply(), then reads the result back from Units. The second lets
 * Units::customizeDialog() open the dialog modally and presses a button from a queued timer. The
 * style in Units is shared by the whole process, so the fixture resets it before and after each
 * test.
 */
#include "QMTCore/gui/UnitsCustomizeDlg.h"
#include "QMTCore/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class UnitsCustomizeDlgTest : public testing::Test
{
protected:
    void SetUp() override { Units::resetToDefaults(); }
    void TearDown() override { Units::resetToDefaults(); }

    static QComboBox* unitList(QWidget& dlg, ETUnit kind)
    {
        // Each list's object name is the decimal text of UnitListId plus the unit kind; findChild
        // gives null if no list has that name.
        return dlg.findChild<QComboBox*>(QString::number(CUnitsCustomizeDlg::UnitListId + kind));
    }

    // Presses a button of the modal dialog once it runs.
    static void pressWhenShown(const char* buttonId)
    {
        // Must be called before the modal call, which blocks the test. The zero timer fires only
        // once an event loop runs, and by then the dialog is the active modal widget.
        QTimer::singleShot(0, [buttonId] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            modal->findChild<QPushButton*>(QLatin1String(buttonId))->click();
        });
    }
};

} // namespace

TEST_F(UnitsCustomizeDlgTest, ChosenUnitsBecomeTheCurrentCustomStyle)
{
    Units::setStyle(4);
    CUnitsCustomizeDlg dlg;
    ASSERT_NE(unitList(dlg, unLength), nullptr);
    EXPECT_EQ(unitList(dlg, unLength)->currentText(), QStringLiteral("m"));
    EXPECT_EQ(unitList(dlg, unForce)->currentText(), QStringLiteral("kN"));

    unitList(dlg, unLength)->setCurrentText(QStringLiteral("mm"));
    dlg.findChild<QSpinBox*>(QString::number(CUnitsCustomizeDlg::DecimalsId))->setValue(2);
    dlg.apply();
    EXPECT_EQ(Units::currentStyle(), CustomUnitStyle);
    EXPECT_EQ(Units::showUnit(unLength), QStringLiteral("mm"));
    EXPECT_EQ(Units::showUnit(unForce), QStringLiteral("kN"));
    EXPECT_EQ(Units::decimalPlaces(), 2);

    // Starting from a fixed style fills every list from it.
    auto* start = dlg.findChild<QComboBox*>(QString::number(CUnitsCustomizeDlg::StartStyleId));
    start->setCurrentIndex(2); // lb-ft
    dlg.findChild<QPushButton*>(QString::number(CUnitsCustomizeDlg::StartButtonId))->click();
    EXPECT_EQ(unitList(dlg, unForce)->currentText(), QStringLiteral("lb"));
    EXPECT_EQ(unitList(dlg, unMoment)->currentText(), QStringLiteral("lb-ft"));
}

TEST_F(UnitsCustomizeDlgTest, InstalledAsTheCustomizationOfUnits)
{
    pressWhenShown("2");
    EXPECT_EQ(Units::customizeDialog(), 2);
    EXPECT_EQ(Units::currentStyle(), 0); // a cancelled customisation changes nothing

    pressWhenShown("1");
    EXPECT_EQ(Units::customizeDialog(), 1);
    EXPECT_EQ(Units::currentStyle(), CustomUnitStyle);
}

// The graphic view draws with what the Preferences set: a node colour and a node size chosen on
// their pages reach the next frame.
#include "GraphicsTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/TreePropSheet.h"
#include "QMTData/Ini.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/entry/CustomizeDialog.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/ColorWindow.h"
#include "dialogs/framework/IniColorsPage.h"
#include "dialogs/framework/IniSizesPage.h"
#include "dialogs/framework/PreferencesTestSupport.h"

#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {

using bvtest::ProjectFixture;
using bvtest::ScriptedDialogs;
using bvtest::shownView;
using TreePropSheet::CTreePropSheet;

// Works the Preferences dialog as a user would and judges the result by counting red pixels in the
// next frame. Three nodes are drawn once for a baseline, which holds the red of the axis marks.
// Then each step runs while the dialog is open and ends with OK, and the frame is drawn and
// counted again. The steps build on each other: the larger size can only add red because the step
// before has already turned the nodes red.
class PreferencesDrawing : public ProjectFixture
{};

int redPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The test adds 0 or 1. Its limits take in shades close to red: (201, 59, 59) counts,
            // (200, 0, 0) does not.
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

CPropertyPage* show(QDialog& d, const QString& caption)
{
    return bvtest::showPreferencesPage(d, caption);
}

TEST_F(PreferencesDrawing, NodesTakeTheColourAndSizeChosenInThePreferences)
{
    node(0, 0, 0);
    node(100, 0, 0);
    node(100, 100, 0);
    auto view = shownView(300, 200);
    view->zoomExtents(false);
    view->update();
    // Black nodes at first: only the axis marks are red.
    const int axes = redPixels(view->grabFramebuffer());

    // Each step: what the user does in the Preferences before OK.
    const std::function<void(QDialog&)> steps[] = {
        [](QDialog& d) {
            auto* page = static_cast<TIniColorsPage*>(show(d, QStringLiteral("Default Colors")));
            ASSERT_TRUE(page);
            TColorWindow& w = *page->sample();
            const auto& entries = TIniColorsPage::smEntries;
            // The list runs through the left column first, so taking off kLeftCount turns the
            // entry's index into a row of the right column, where the click below lands.
            const int row = int(std::find(entries.begin(), entries.end(), kColorNodes) - entries.begin())
                - TIniColorsPage::kLeftCount;
            ScriptedDialogs colors;
            colors.expect(QStringLiteral("Color"), [](QDialog& c) {
                static_cast<QColorDialog&>(c).setCurrentColor(Qt::red);
                c.accept();
            });
            // The answer to the colour dialog has to be scripted before this click, which opens
            // it. The point is just right of the middle and 4 pixels above the bottom of the row.
            QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() / 2 + 20, w.rowBottoms(1)[size_t(row)] - 4));
            CDlgItems::click(&d, IDOK);
        },
        [](QDialog& d) {
            auto* page = static_cast<TIniSizesPage*>(show(d, QStringLiteral("Sizes")));
            ASSERT_TRUE(page);
            CBVListCtrl& list = *page->list();
            list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            list.EditLabel(1); // Large Width (nodes, vertices and reactions)
            auto* editor = list.viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("21"));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            CDlgItems::click(&d, IDOK);
        },
    };
    int before = axes;
    for (const auto& step : steps) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), step);
        ASSERT_EQ(CustomizeDialog(view.get()), IDOK);
        view->update();
        const int red = redPixels(view->grabFramebuffer());
        // The count must more than double: from 20 red pixels of axis marks the first step needs
        // over 50, and if it gives 200 the second needs over 410.
        EXPECT_GT(red, 2 * before + 10) << "red nodes, then larger ones";
        before = red;
    }
    EXPECT_EQ(ini.size().largeWidth, 21);
}

} // namespace

// The appearance and design pages of the Preferences as a user drives them, with the colour and
// font dialogs answered by the modal driver: clicks on the sample areas, the shared size of the
// report text fonts, in-place size edits and sorting, the graphics switches, every design range
// at and past its bounds, Cancel after Apply, and OK writing what a restart reads.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/OpenGLFormat.h"
#include "QMTCore/gui/TreePropSheet.h"
#include "QMTData/Ini.h"
#include "common/ContextHelpProbe.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/CustomizeDialog.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/ColorWindow.h"
#include "dialogs/framework/FontWindow.h"
#include "dialogs/framework/IniColorsPage.h"
#include "dialogs/framework/IniConcretePage.h"
#include "dialogs/framework/IniFontsPage.h"
#include "dialogs/framework/IniGeneralPage.h"
#include "dialogs/framework/IniGraphicsPage.h"
#include "dialogs/framework/IniObjectColorsPage.h"
#include "dialogs/framework/IniSizesPage.h"
#include "dialogs/framework/IniSteelPage.h"
#include "dialogs/framework/ObjectColorWindow.h"
#include "dialogs/framework/PreferencesTestSupport.h"
#include "toolkit/CommonDialogs.h"
#include "toolkit/core/SettingsStore.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSlider>
#include <QSurfaceFormat>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using TreePropSheet::CTreePropSheet;

namespace {

// Most tests here queue a script for the modal Preferences sheet, call CustomizeDialog(), and then
// check its return code and the global settings object ini. The queued lambda runs inside that
// call and plays the user: it brings up a page, clicks or types, looks at ini while the sheet is
// still open, and ends with OK or Cancel. Dialogs and message boxes raised on the way need scripts
// of their own, set up before the action that opens them. The tests share ini, the unit style, the
// design software flags and the OpenGL probe, so the fixture starts each test from default
// settings and puts this state back afterwards.
class AppearancePreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy has to be taken before ini is replaced by defaults below, since TearDown()
        // writes it back.
        m_saved = ini;
        m_style = Units::currentStyle();
        Units::setStyle(1, false); // kip-in: small lengths in inches, stresses in ksi
        ini = CIni();
        TIniSizesPage::resetRunState();
    }
    // Settings and unit style return to their saved values, while the design flags and the format
    // probe are simply cleared. A test may therefore set either of those without cleaning up after
    // itself.
    void TearDown() override
    {
        ini = m_saved;
        Units::setStyle(m_style, false);
        theController.setDesignSoftware(false, false, false);
        SetOpenGLFormatProbe(nullptr);
    }

    // Static, so that scripts with an empty capture list can call it without holding this.
    static CPropertyPage* show(QDialog& d, const QString& caption) { return bvtest::showPreferencesPage(d, caption); }
    static void release(QWidget* w, const QPoint& at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    // The scripted colour dialog: checks where it starts, picks a colour and presses OK.
    static ScriptedDialogs::Step pickColor(COLORREF expectStart, QColor chosen)
    {
        // Both values are captured by copy because the step runs later, when the dialog opens and
        // the arguments of pickColor() are long gone.
        return [expectStart, chosen](QDialog& d) {
            // The cast is unchecked, so this step may only be queued for a dialog that really is a
            // QColorDialog. The same holds for the font step below.
            auto& dialog = static_cast<QColorDialog&>(d);
            EXPECT_EQ(ColorRefFromQColor(dialog.currentColor()), expectStart) << "the dialog starts at the colour";
            // Qt keeps the custom colours for the whole application, not per dialog, which is why
            // they are read through a static call.
            EXPECT_EQ(QColorDialog::customColor(2), QColor(30, 225, 14)) << "the preferences' custom colours";
            dialog.setCurrentColor(chosen);
            d.accept();
        };
    }
    // The scripted font dialog: picks a face and size and presses OK; face gets the face chosen.
    static ScriptedDialogs::Step pickFont(int points, QString* face = nullptr)
    {
        // The pointer is copied, not the string, so the caller's QString must still be alive when
        // the dialog opens.
        return [points, face](QDialog& d) {
            auto& dialog = static_cast<QFontDialog&>(d);
            QFont f = dialog.currentFont();
            f.setPointSize(points);
            dialog.setCurrentFont(f);
            // Read back from the dialog after the font is set, so the caller compares against the
            // face the dialog really holds.
            if (face)
                *face = dialog.currentFont().family();
            d.accept();
        };
    }

    CIni m_saved;
    int m_style = 0;
};

// The centre of a row of the Default Colors sample.
QPoint colorRow(TColorWindow& w, int entry)
{
    // The first kLeftCount entries fill the left column and the rest continue in the right one,
    // where row numbers start again at 0.
    const bool left = entry < TIniColorsPage::kLeftCount;
    const std::vector<int>& bottoms = w.rowBottoms(left ? 0 : 1);
    const int row = left ? entry : entry - TIniColorsPage::kLeftCount;
    // Only the lower edges are known, so a row begins where the one above it ends. With bottoms at
    // 20 and 40, row 0 spans 0 to 20 and row 1 spans 20 to 40, which puts its centre at 30.
    const int top = row == 0 ? 0 : bottoms[size_t(row - 1)];
    // The point lies 20 pixels inside its column; the right column is taken to begin at half the
    // width.
    return QPoint(left ? 20 : w.width() / 2 + 20, (top + bottoms[size_t(row)]) / 2);
}

// Gives the position of an entry in the drawing order, which is the index colorRow() expects. The
// entry must be in smEntries: for an absent one the search ends at the list's size, which is no
// row.
int entryRow(ETColorEntry entry)
{
    const auto& e = TIniColorsPage::smEntries;
    return int(std::find(e.begin(), e.end(), entry) - e.begin());
}

TEST_F(AppearancePreferences, DefaultColorsOpenTheDialogOnlyOverALabel)
{
    // A colour unlike the defaults shows that the dialog starts from the stored setting and not
    // from a built-in value.
    ini.color().setColor(kColorAreas, RGB(1, 2, 3));
    ScriptedDialogs dialogs;
    // Capturing by reference is sound here because the script runs inside the CustomizeDialog()
    // call below, while the locals of the test still exist.
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniColorsPage*>(show(d, QStringLiteral("Default Colors")));
        TColorWindow& w = *page->sample();
        // The last two rows click 2 pixels below a column. Without spare height under the right
        // column that click could miss the widget, and the absence of a dialog would prove
        // nothing.
        ASSERT_GT(w.height(), w.rowBottoms(1).back() + 4) << "room below the last row";
        // Each row: where the click goes, the colour the dialog starts at and the one chosen
        // (none: no dialog may open).
        struct Row
        {
            const char* what;
            QPoint at;
            COLORREF start;
            std::optional<QColor> chosen;
        };
        // A row that picks a colour has to come first, because the loop expects the page to be
        // modified after every row, including those where nothing opens. The start colour of the
        // last two rows is not used.
        const Row rows[] = {
            {"Nodes", colorRow(w, entryRow(kColorNodes)), RGB(0, 0, 0), QColor(255, 0, 0)},
            {"Areas, top left", colorRow(w, 0), RGB(1, 2, 3), QColor(10, 20, 30)},
            {"below the left column", QPoint(20, w.rowBottoms(0).back() + 2), 0, std::nullopt},
            {"below the right column", QPoint(w.width() / 2 + 20, w.rowBottoms(1).back() + 2), 0, std::nullopt},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.what);
            // This script lives for one click, nested inside the one that is running the sheet.
            // For clicks below the columns it stays empty.
            ScriptedDialogs colors;
            if (r.chosen)
                colors.expect(QStringLiteral("Color"), pickColor(r.start, *r.chosen));
            release(&w, r.at);
            EXPECT_EQ(page->isPageModified(), true) << "after the first pick the page stays modified";
        }
        // The page keeps its picks to itself until Apply or OK, unlike the Name Colors page, which
        // writes to the settings at once.
        EXPECT_EQ(ini.color().color(kColorNodes), RGB(0, 0, 0)) << "nothing is stored before Apply";
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    EXPECT_EQ(ini.color().color(kColorNodes), RGB(255, 0, 0));
    EXPECT_EQ(ini.color().color(kColorAreas), RGB(10, 20, 30));
}

TEST_F(AppearancePreferences, ALabelInTheBackgroundColourIsWrittenInItsInverse)
{
    // Giving this entry the sample's own background colour would make its label vanish if it were
    // drawn in its plain colour.
    ini.color().setColor(kColorWindowBackground, TColorWindow::kBackground);
    ini.color().setColor(kColorTitleText, RGB(0, 0, 255));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniColorsPage*>(show(d, QStringLiteral("Default Colors")));
        TColorWindow& w = *page->sample();
        // The picture may have more pixels than the widget has units on a scaled screen, so
        // positions are converted when pixels are read below.
        const QImage image = w.grab().toImage();
        // The colours painted along a row's band.
        auto inks = [&](ETColorEntry entry) {
            const QPoint c = colorRow(w, entryRow(entry));
            // The lower edge of the first row equals the height of one row, as that row starts at
            // 0. It serves for the other rows too, which takes them to be equally high.
            const int step = w.rowBottoms(1)[0];
            QSet<QRgb> found;
            // The band stops one pixel short at both ends, so that ink from the neighbouring rows
            // is not counted. Only the right half is scanned, so the lambda suits entries of the
            // right column only.
            for (int y = c.y() - step / 2 + 1; y < c.y() + step / 2; ++y)
                for (int x = w.width() / 2; x < w.width(); ++x)
                    found.insert(
                        image.pixelColor(x * image.width() / w.width(), y * image.height() / w.height()).rgb());
            return found;
        };
        EXPECT_TRUE(inks(kColorWindowBackground).contains(qRgb(0, 0, 0))) << "white on white is written in black";
        // The control case: a label whose colour differs from the background is painted in that
        // colour itself.
        EXPECT_TRUE(inks(kColorTitleText).contains(qRgb(0, 0, 255)));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDCANCEL);
}

TEST_F(AppearancePreferences, NameColorsGoIntoTheSettingsAtOnceAndCancelTakesThemBack)
{
    // Set before the snapshot below, so that the prefix counts as part of the state Cancel must
    // bring back.
    ini.objectColors().prefixes[0] = QStringLiteral("C");
    const CIni before = ini;
    const COLORREF startA = ini.objectColors().colors[9];
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniObjectColorsPage*>(show(d, QStringLiteral("Name Colors")));
        // The switch for using object colours exists as a control on the page but must stay
        // hidden.
        EXPECT_FALSE(CDlgItems::isShown(page, TIniObjectColorsPage::IDC_USE_OBJECT_COLORS));
        EXPECT_EQ(CDlgItems::text(page, 476), QStringLiteral("C"));
        // Each step: the prefix typed into row 1, what is stored and whether the page is modified.
        struct Step
        {
            const char* typed;
            const char* stored;
            bool modified;
        };
        // Typing the text that is already there does not count as a change. Clearing it does, and
        // typing the old text again does not clear the flag, so the order of these steps matters.
        for (const Step& s : {Step{"C", "C", false}, Step{"", "", true}, Step{"C", "C", true}}) {
            SCOPED_TRACE(s.typed);
            CDlgItems::type(page, 476, QString::fromLatin1(s.typed));
            EXPECT_EQ(ini.objectColors().prefixes[0], QString::fromLatin1(s.stored));
            EXPECT_EQ(page->isPageModified(), s.modified);
        }
        // Control ids do not run in step with the stored rows: field 476 edits prefix 0, while the
        // next id, 477, edits prefix 9.
        CDlgItems::type(page, 477, QStringLiteral("Beam")); // row A
        EXPECT_EQ(ini.objectColors().prefixes[9], QStringLiteral("Beam"));
        ScriptedDialogs colors;
        colors.expect(QStringLiteral("Color"), pickColor(startA, QColor(0, 200, 0)));
        TObjectColorWindow* swatch = page->swatch(9);
        EXPECT_EQ(CDlgItems::id(swatch), 461);
        release(swatch, swatch->rect().center());
        EXPECT_EQ(ini.objectColors().colors[9], RGB(0, 200, 0)) << "stored as soon as the dialog closes";
        // Apply must leave the stored colour alone, and it must not become the point Cancel
        // returns to: the final comparison is with the settings from before the sheet opened.
        ASSERT_TRUE(CDlgItems::click(&d, ID_APPLY_NOW));
        EXPECT_EQ(ini.objectColors().colors[9], RGB(0, 200, 0));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDCANCEL);
    // Compares the whole settings object, so both prefixes and the swatch colour have to be back.
    EXPECT_EQ(ini, before);
}

TEST_F(AppearancePreferences, ReportTextFontsShareOneSizeAndTitlesKeepTheirOwn)
{
    QString face;
    ScriptedMessageBoxes boxes;
    // Answers the message raised by the attempt at 30 points, which lies above the upper limit of
    // 24.
    boxes.expect(FontSizeLimitMessage(8, 24), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniFontsPage*>(show(d, QStringLiteral("Fonts")));
        TFontWindow& w = *page->sample();
        // A copy made before any font changes, so line() gives the positions of the untouched
        // sample. The last click asks for the bottoms again because the lines have grown by then.
        const std::vector<int> bottoms = w.lineBottoms();
        auto line = [&](int i) { return QPoint(30, (i == 0 ? 0 : bottoms[size_t(i - 1)]) + 3); };
        {
            ScriptedDialogs fonts;
            fonts.expect(QStringLiteral("Font"), pickFont(12, &face));
            release(&w, line(6)); // Report Normal Text
        }
        {
            // Report Titles: 30 points is refused inside the dialog, 14 is taken.
            ScriptedDialogs fonts;
            // Written out instead of using pickFont() because this script has to press OK twice
            // within one dialog.
            fonts.expect(QStringLiteral("Font"), [](QDialog& d) {
                auto& dialog = static_cast<QFontDialog&>(d);
                QFont f = dialog.currentFont();
                f.setPointSize(30);
                dialog.setCurrentFont(f);
                d.accept();
                // A result still at 0 after accept() shows that the press was turned down, so the
                // same dialog can be given 14 points next.
                EXPECT_EQ(d.result(), 0) << "the dialog stays open";
                f.setPointSize(14);
                dialog.setCurrentFont(f);
                d.accept();
            });
            release(&w, line(2));
        }
        {
            // Below the last line (the lines have grown).
            ScriptedDialogs none;
            ASSERT_GT(w.height(), w.lineBottoms().back() + 2);
            release(&w, QPoint(30, w.lineBottoms().back() + 2));
        }
        EXPECT_TRUE(page->isPageModified());
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    const CFontSection defaults;
    // Only Report Normal Text was clicked, yet all five entries must take its 12 points.
    for (ETFontEntry shared :
         {kFontTableHeading, kFontTableSubHeading, kFontNormalText, kFontGreekHeading, kFontGreekNormal}) {
        SCOPED_TRACE(CFontSection::label(shared).toStdString());
        EXPECT_EQ(ini.font().font(shared).size, 12);
    }
    EXPECT_EQ(ini.font().font(kFontNormalText).face, face) << "the face is kept whole";
    // Only the size is shared. The face goes to the clicked entry alone, so the table heading
    // keeps its default one.
    EXPECT_EQ(ini.font().font(kFontTableHeading).face, defaults.font(kFontTableHeading).face);
    EXPECT_EQ(ini.font().font(kFontReportTitles).size, 14);
    // The second title font does not follow the first, which was set to 14 points.
    EXPECT_EQ(ini.font().font(kFontReportTitles2).size, defaults.font(kFontReportTitles2).size);
    EXPECT_EQ(ini.font().font(kFontGraphicLabels), defaults.font(kFontGraphicLabels));
}

// A double click on a row's size, the text typed and Enter, as a user edits a label.
void editSize(CBVListCtrl& list, int item, const QString& typed)
{
    // The row is selected and focused first, and the edit is then opened through the list's own
    // call, so no pixel position is needed.
    list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EditLabel(item);
    // Qt item views create their editors as children of the viewport, so the open editor is found
    // there and not under the list itself.
    auto* editor = list.viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "the size opens for editing";
    // With the old text selected, the typed characters replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // A closed editor is removed by a deferred delete, which processEvents() need not carry out
    // inside a modal loop. Sending it here keeps findChild() in the next call from returning the
    // old editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sorting moves the items, but each one carries its row number as item data. This finds where a
// row stands now, or gives -1 if it is not in the list.
int itemOfRow(CBVListCtrl& list, int row)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemData(i) == row)
            return i;
    return -1;
}

TEST_F(AppearancePreferences, SizesAreWholeNumbersFromOneTo300AndSortBothWays)
{
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
        auto* page = static_cast<TIniSizesPage*>(show(d, QStringLiteral("Sizes")));
        CBVListCtrl& list = *page->list();
        ASSERT_EQ(list.GetItemCount(), 4);
        EXPECT_EQ(list.GetItemText(3, 1), QStringLiteral("Large Length (loads, reactions, springs)"));
        // The number is padded on the left to eight characters. Code that reads a size back from
        // the list trims the text first.
        EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("      40"));
        struct Row
        {
            const char* typed;
            const char* message; // null: stored
            int shown;
        };
        // The rows run one after another on the same open page, so a refused entry must leave the
        // 40 from the start. Fractions are cut, not rounded: 12.9 becomes 12, and 0.5 is refused
        // as too small. The final 20 is needed by the sorting checks and by the stored value
        // checked at the end.
        const Row rows[] = {
            {"big", "Please enter a numerical size.", 40},
            {"0", "Please enter a size between 1 and 300", 40},
            {"0.5", "Please enter a size between 1 and 300", 40},
            {"301", "Please enter a size between 1 and 300", 40},
            {"12.9", nullptr, 12},
            {"300", nullptr, 300},
            {"20", nullptr, 20},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.typed);
            ScriptedMessageBoxes boxes;
            if (r.message)
                boxes.expect(QString::fromLatin1(r.message), IDOK);
            // The item is looked up anew each time and not assumed to stay at position 3.
            editSize(list, itemOfRow(list, 3), QString::fromLatin1(r.typed));
            EXPECT_EQ(list.GetItemText(itemOfRow(list, 3), 0).trimmed().toInt(), r.shown);
        }
        // Each click on a heading sorts by its column and turns that column's direction.
        auto order = [&] {
            // Lists the row numbers from top to bottom, so a sort shows up as a permutation of 0
            // to 3.
            QList<int> rowsShown;
            for (int i = 0; i < list.GetItemCount(); ++i)
                rowsShown << int(list.GetItemData(i));
            return rowsShown;
        };
        QHeaderView* header = list.header();
        auto clickHeading = [&](int column) {
            // The click goes to the header's viewport, 10 pixels inside the section, which keeps
            // it away from the left edge where a drag would resize a column.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        // Sizes now 2, 7, 15, 20.
        clickHeading(0);
        // The rows hold 2, 7, 15 and 20 in that order, so falling sizes give the rows backwards.
        EXPECT_EQ(order(), (QList<int>{3, 2, 1, 0})) << "largest first";
        clickHeading(0);
        EXPECT_EQ(order(), (QList<int>{0, 1, 2, 3})) << "smallest first";
        clickHeading(1);
        // The two columns start in opposite directions: the first click on the sizes sorts
        // downwards, the first click on the names upwards.
        EXPECT_EQ(order(), (QList<int>{3, 1, 2, 0})) << "display items A to Z";
        clickHeading(1);
        EXPECT_EQ(order(), (QList<int>{0, 2, 1, 3})) << "display items Z to A";
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    EXPECT_EQ(ini.size().largeLength, 20);
    // The size that was not edited keeps its default when OK stores the page.
    EXPECT_EQ(ini.size().smallWidth, CSizeSection().smallWidth);
}

// Stands in for a card that accepts the requested format but delivers no samples. It reports
// success, so the page has to judge by the sample count.
bool noMultisampling(const QSurfaceFormat& format, int* samples)
{
    if (samples)
        *samples = 0;
    (void)format;
    return true;
}
// Stands in for a card with multisampling: a format that asks for samples gets 4, one that asks
// for none gets 0. The count may be left out by passing null, as in the probe above.
bool multisampling(const QSurfaceFormat& format, int* samples)
{
    if (samples)
        *samples = format.samples() > 0 ? 4 : 0;
    return true;
}

TEST_F(AppearancePreferences, GraphicsSwitchesWithAndWithoutAntiAliasedText)
{
    using G = TIniGraphicsPage;
    // Each row: the card, what the user does, whether a restart is announced, and the check.
    struct Row
    {
        const char* what;
        OpenGLFormatProbe probe;
        // Runs while the Graphics page is open and before OK is pressed, so it may also check the
        // state of the controls.
        std::function<void(G&)> act;
        bool restart;
        // Runs after the sheet has closed and receives the settings that OK stored.
        std::function<void(const CGraphicsSection&)> check;
    };
    const Row rows[] = {
        {"only the slider", &multisampling, [](G& p) { p.quality()->setValue(1); }, false,
         [](const CGraphicsSection& g) {
             EXPECT_EQ(g.quality, 1);
             // The loop stores false here before opening the sheet. Moving the slider must not
             // bring the check boxes to other values.
             EXPECT_FALSE(g.transparency) << "the checks stay as they are stored";
             EXPECT_TRUE(g.antiAliasedText);
         }},
        {"no anti-aliased text on the card", &noMultisampling,
         [](G& p) {
             EXPECT_FALSE(CDlgItems::isEnabled(&p, G::IDC_ANTI_ALIASED));
             EXPECT_EQ(CDlgItems::checkState(&p, G::IDC_ANTI_ALIASED), UINT(BST_UNCHECKED));
             EXPECT_EQ(CDlgItems::text(&p, G::IDC_PIXEL_FORMAT), QStringLiteral("1"));
             CDlgItems::click(&p, G::IDC_LIGHTING);
         },
         false,
         [](const CGraphicsSection& g) {
             // The box was already cleared and disabled when the page opened. OK stores that
             // state, but since the user changed nothing there, no restart is announced, unlike in
             // the next row, where the user clears the box.
             EXPECT_FALSE(g.antiAliasedText);
             EXPECT_FALSE(g.lighting);
             EXPECT_EQ(g.quality, 3);
         }},
        {"anti-aliased text off", &multisampling,
         [](G& p) {
             EXPECT_EQ(CDlgItems::text(&p, G::IDC_PIXEL_FORMAT), QStringLiteral("2"));
             CDlgItems::click(&p, G::IDC_ANTI_ALIASED);
             // The pixel format is only shown while anti-aliased text is switched on.
             EXPECT_FALSE(CDlgItems::isShown(&p, G::IDC_PIXEL_FORMAT));
         },
         true, [](const CGraphicsSection& g) { EXPECT_FALSE(g.antiAliasedText); }},
        {"hardware acceleration off", &multisampling, [](G& p) { CDlgItems::click(&p, G::IDC_HARDWARE); }, true,
         [](const CGraphicsSection& g) {
             EXPECT_FALSE(g.hardwareAcceleration);
             EXPECT_TRUE(g.antiAliasedText);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts from defaults, so a switch turned off by one row does not carry over
        // into the next.
        ini = CIni();
        ini.graphics().transparency = false;
        // Installed before the sheet opens, so that the page meets the row's card from the start.
        SetOpenGLFormatProbe(r.probe);
        ScriptedMessageBoxes boxes;
        if (r.restart)
            boxes.expect(QStringLiteral("You must restart Brevant for some graphics changes to take effect."), IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& d) {
            auto* page = static_cast<G*>(show(d, QStringLiteral("Graphics")));
            r.act(*page);
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
        r.check(ini.graphics());
    }
}

// The design pages: each value at and past its bounds, typed in the user's units.
TEST_F(AppearancePreferences, DesignValuesAreCheckedAtAndPastTheirBounds)
{
    theController.setDesignSoftware(true, false, false);
    const QString junk = QStringLiteral("deep");
    ETUnitError error = ueNone;
    // Parsing the junk text here makes the parser produce its own message. It is read straight
    // afterwards, so the expected text follows the parser's wording instead of repeating it.
    Units::parse(unSmallLength, junk, error, urNonNegative);
    const QString badLimit =
        QStringLiteral("Please correct the absolute deflection limit. ") + Units::lastParseMessage();
    struct Row
    {
        const char* page;
        // For groups of fields this is the first id plus an index, matching the stored array:
        // IDC_SPAN_RATIO + 2 edits spanRatios[2].
        int id;
        // Lengths and stresses are typed with a unit of their own. Stored lengths are in inches,
        // so "2 ft" has to arrive as 24.0.
        QString typed;
        QString message; // empty: stored
        // For an accepted value this looks for the new number; for a refused one it looks for the
        // default, which must have survived.
        std::function<bool()> stored;
    };
    // A reference, not a copy: the checks below must see what ini holds when they are called,
    // after the loop has reset it and the sheet has written to it.
    const auto& d = ini.design();
    // Bounds are mostly inclusive: a unity limit of 0.9 or 1.1 is stored and 1.11 is refused. The
    // span ratio is the exception, as 2000 is already refused and 1999 is the largest taken. A
    // search count must be whole, so 2.5 is refused although it lies between 1 and 10.
    const Row rows[] = {
        {"General", TIniGeneralPage::IDC_UNITY, "1.1", {}, [&] { return d.unityLimit == 1.1; }},
        {"General", TIniGeneralPage::IDC_UNITY, "0.9", {}, [&] { return d.unityLimit == 0.9; }},
        {"General", TIniGeneralPage::IDC_UNITY, "1.11", "Please enter a unity success limit between 0.9 and 1.1",
         [&] { return d.unityLimit == 1.0; }},
        {"General", TIniGeneralPage::IDC_UNITY, "one", "Please enter a unity success limit between 0.9 and 1.1",
         [&] { return d.unityLimit == 1.0; }},
        {"General", TIniGeneralPage::IDC_SEARCH, "2.5", "Please enter a design search count between 1 and 10.",
         [&] { return d.searchCount == 5; }},
        {"General", TIniGeneralPage::IDC_SEARCH, "11", "Please enter a design search count between 1 and 10.",
         [&] { return d.searchCount == 5; }},
        {"General", TIniGeneralPage::IDC_SEARCH, "10", {}, [&] { return d.searchCount == 10; }},
        {"General", TIniGeneralPage::IDC_SPAN_RATIO + 2, "2000",
         "Please enter a positive deflection span-ratio less than 2000.", [&] { return d.spanRatios[2] == 240; }},
        {"General", TIniGeneralPage::IDC_SPAN_RATIO + 2, "0",
         "Please enter a positive deflection span-ratio less than 2000.", [&] { return d.spanRatios[2] == 240; }},
        {"General", TIniGeneralPage::IDC_SPAN_RATIO + 2, "1999", {}, [&] { return d.spanRatios[2] == 1999; }},
        {"General", TIniGeneralPage::IDC_ABSOLUTE_LIMIT + 1, junk, badLimit, [&] { return d.absoluteLimits[1] == 0; }},
        {"General", TIniGeneralPage::IDC_ABSOLUTE_LIMIT + 1, "2 ft", {}, [&] { return d.absoluteLimits[1] == 24.0; }},
        {"Steel", TIniSteelPage::IDC_SLAB_THICKNESS, "36 in", {}, [&] { return d.slabThickness == 36.0; }},
        {"Steel", TIniSteelPage::IDC_SLAB_THICKNESS, "37 in",
         "Please enter a slab thickness between 2.0 and 36.0 in (or equivalent)",
         [&] { return d.slabThickness == 4.0; }},
        {"Steel", TIniSteelPage::IDC_SLAB_FC, "2 ksi", {}, [&] { return d.slabStrength == 2.0; }},
        {"Steel", TIniSteelPage::IDC_SLAB_FC, "1.9 ksi",
         "Please enter a slab f'c between 2.0 and 10.0 ksi (or equivalent)", [&] { return d.slabStrength == 4.0; }},
        {"Steel", TIniSteelPage::IDC_SPACING, "501 in",
         "Please enter a beam spacing between 6.0 and 500.0 in (or equivalent)",
         [&] { return d.steelBeamSpacing == 96.0; }},
        {"Steel", TIniSteelPage::IDC_SPACING, "500 in", {}, [&] { return d.steelBeamSpacing == 500.0; }},
        {"Concrete", TIniConcretePage::IDC_BETA, "0.75", {}, [&] { return d.betaParme == 0.75; }},
        {"Concrete", TIniConcretePage::IDC_BETA, "1.5", "Please enter a beta parme between 0.5 and 1.0",
         [&] { return d.betaParme == 0.65; }},
        {"Concrete", TIniConcretePage::IDC_MAIN_FY, "100 ksi", {}, [&] { return d.mainFy == 100.0; }},
        {"Concrete", TIniConcretePage::IDC_STIRRUP_FY, "0.05 ksi",
         "Please enter a stirrup Fy between 0.1 and 100.0 ksi (or equivalent)", [&] { return d.stirrupFy == 60.0; }},
        {"Concrete", TIniConcretePage::IDC_SPACING, "201 in",
         "Please enter a beam spacing between 6.0 and 200.0 in (or equivalent)",
         [&] { return d.concreteBeamSpacing == 120.0; }},
        {"Concrete", TIniConcretePage::IDC_TOP_COVER, "5 in", {}, [&] { return d.topCover == 5.0; }},
        {"Concrete", TIniConcretePage::IDC_BOTTOM_COVER, "0.9 in", "Please enter a bottom cover between 1.0 and 5.0",
         [&] { return d.bottomCover == 1.5; }},
        {"Concrete", TIniConcretePage::IDC_SUPPORT_WIDTH, "101 in",
         "Please enter a support width between 1.0 and 100.0", [&] { return d.supportWidth == 12.0; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.page) + " " + r.typed.toStdString());
        // The refused rows compare with default values, so nothing stored by an earlier row may
        // remain.
        ini = CIni();
        ScriptedMessageBoxes boxes;
        if (!r.message.isEmpty())
            boxes.expect(r.message, IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Preferences"), [&](QDialog& dlg) {
            CPropertyPage* page = show(dlg, QString::fromLatin1(r.page));
            ASSERT_TRUE(CDlgItems::type(page, r.id, r.typed));
            CDlgItems::click(&dlg, IDOK);
            if (!r.message.isEmpty()) {
                EXPECT_FALSE(static_cast<CDialog&>(dlg).isEnded()) << "the sheet stays open";
                // Checked before Cancel, because Cancel restores the old settings and would hide a
                // value that had been stored wrongly.
                EXPECT_TRUE(r.stored()) << "the refused value is not stored";
                // After a refusal the sheet is still open, and CustomizeDialog() would not return
                // without this.
                CDlgItems::click(&dlg, IDCANCEL);
            }
        });
        EXPECT_EQ(CustomizeDialog(nullptr), r.message.isEmpty() ? IDOK : IDCANCEL);
        EXPECT_TRUE(r.stored());
    }
}

TEST_F(AppearancePreferences, DesignSettingsOnlyADesignModuleReadsSaySoInTheirHelp)
{
    // The search count, the echoed parameters and the checks after a controlling combined check
    // are read by a design module alone; the automatic groups act without one.
    TIniGeneralPage page;
    const QString withModule = QStringLiteral("This takes effect when a design module is installed.");
    const struct
    {
        int id;
        bool needsModule;
    } rows[] = {
        {TIniGeneralPage::IDC_SEARCH, true},        {TIniGeneralPage::IDC_ECHO, true},
        {TIniGeneralPage::IDC_ALL_CHECKS, true},    {TIniGeneralPage::IDC_AUTO_GROUPS, false},
        {TIniGeneralPage::IDC_STRESS_CHECK, false}, {TIniGeneralPage::IDC_AUTO_CONNECTIONS, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        // Help left open by the previous row must go first, or its text could be taken for the
        // answer to this one.
        bvtest::closeContextHelp();
        HELPINFO info;
        info.iCtrlId = r.id;
        page.OnHelpInfo(&info);
        const QString shown = bvtest::shownHelp();
        // The general fallback text would pass the check for rows that need no module, so it is
        // ruled out separately.
        EXPECT_NE(shown, bvtest::kNoSpecificHelp);
        EXPECT_FALSE(shown.isEmpty());
        // Compared both ways: the sentence must be present where a module is needed and absent
        // where it is not.
        EXPECT_EQ(shown.contains(withModule), r.needsModule) << shown.toStdString();
    }
    bvtest::closeContextHelp();
}

TEST_F(AppearancePreferences, ABadSlabStrengthAfterAGoodThicknessKeepsTheThicknessWhileTheSheetIsOpen)
{
    theController.setDesignSoftware(true, false, false);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Please enter a slab f'c between 2.0 and 10.0 ksi (or equivalent)"), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        CPropertyPage* page = show(d, QStringLiteral("Steel"));
        CDlgItems::type(page, TIniSteelPage::IDC_SLAB_THICKNESS, QStringLiteral("6 in"));
        CDlgItems::type(page, TIniSteelPage::IDC_SLAB_FC, QStringLiteral("12 ksi"));
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        // The page stores its fields one at a time. The thickness of 6 is already in the settings
        // when the strength of 12 ksi is refused, which leaves the strength at its default of 4.
        EXPECT_EQ(ini.design().slabThickness, 6.0);
        EXPECT_EQ(ini.design().slabStrength, 4.0);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDCANCEL);
    EXPECT_EQ(ini.design().slabThickness, 4.0) << "Cancel takes it back";
}

TEST_F(AppearancePreferences, BoundsShownInMetricUnitsAreAcceptedUnchanged)
{
    theController.setDesignSoftware(true, false, false);
    // Replaces the kip-in style chosen in SetUp(); TearDown() restores the saved style in any
    // case.
    Units::setStyle(5, false); // kN-mm
    // Values exactly on a bound leave no room for rounding. 36 in is shown as 914.4 mm, and text
    // that converted back slightly too high would be refused by a range check.
    ini.design().slabThickness = 36.0;
    ini.design().slabStrength = 2.0;
    ini.design().supportWidth = 100.0;
    const CIni before = ini;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        CPropertyPage* steel = show(d, QStringLiteral("Steel"));
        // Makes sure the page really shows metric text; otherwise the test would pass without
        // converting anything.
        EXPECT_TRUE(CDlgItems::text(steel, TIniSteelPage::IDC_SLAB_THICKNESS).endsWith(QStringLiteral("mm")));
        // These pages are only brought up, not edited, so that OK deals with pages that have been
        // opened and filled in metric units.
        show(d, QStringLiteral("Concrete"));
        show(d, QStringLiteral("General"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);
    // Nothing was typed, so showing the values and reading them back must not change the design
    // settings.
    EXPECT_EQ(ini.design(), before.design());
}

TEST_F(AppearancePreferences, CancelAfterApplyPutsTheAppearanceAndDesignBack)
{
    theController.setDesignSoftware(true, false, false);
    // Taken before the sheet opens. This is the state Cancel has to restore, even though Apply
    // stores other values in between.
    const CIni before = ini;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        auto* colors = static_cast<TIniColorsPage*>(show(d, QStringLiteral("Default Colors")));
        {
            ScriptedDialogs pick;
            pick.expect(QStringLiteral("Color"), pickColor(RGB(0, 0, 0), Qt::red));
            QTest::mouseClick(colors->sample(), Qt::LeftButton, {}, colorRow(*colors->sample(), entryRow(kColorNodes)));
        }
        auto* sizes = static_cast<TIniSizesPage*>(show(d, QStringLiteral("Sizes")));
        // The list has not been sorted yet, so item 0 is still the first row, the one stored as
        // smallWidth.
        editSize(*sizes->list(), 0, QStringLiteral("9"));
        show(d, QStringLiteral("Graphics"));
        CDlgItems::click(&d, TIniGraphicsPage::IDC_BLEND);
        CPropertyPage* wood = show(d, QStringLiteral("Wood"));
        // Clicking this control turns on the setting checked as isWet after Apply.
        CDlgItems::click(wood, 555);
        CPropertyPage* general = show(d, QStringLiteral("General"));
        CDlgItems::type(general, TIniGeneralPage::IDC_UNITY, QStringLiteral("1.05"));
        // One Apply has to store the changes of all five edited pages, not only those of the page
        // in front.
        ASSERT_TRUE(CDlgItems::click(&d, ID_APPLY_NOW));
        EXPECT_EQ(ini.color().color(kColorNodes), RGB(255, 0, 0));
        EXPECT_EQ(ini.size().smallWidth, 9);
        EXPECT_FALSE(ini.graphics().blendResultColors);
        EXPECT_TRUE(ini.design().isWet);
        EXPECT_EQ(ini.design().unityLimit, 1.05);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDCANCEL);
    EXPECT_EQ(ini, before);
}

TEST_F(AppearancePreferences, OkKeepsTheNewUsersChoicesForTheNextRun)
{
    theController.setDesignSoftware(true, false, false);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Preferences"), [](QDialog& d) {
        auto* colors = static_cast<TIniColorsPage*>(show(d, QStringLiteral("Default Colors")));
        {
            ScriptedDialogs pick;
            pick.expect(QStringLiteral("Color"), pickColor(RGB(0, 0, 0), Qt::red));
            QTest::mouseClick(colors->sample(), Qt::LeftButton, {}, colorRow(*colors->sample(), entryRow(kColorNodes)));
        }
        // The pictures are optional: without this variable nothing is saved, and the test makes
        // the same changes and checks as it does with it.
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            // A fixed size gives the pictures the same layout on each run, and the events are
            // processed so that the new layout is in place before the grab.
            d.resize(760, 520);
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("preferences-colors.png")));
        }
        auto* fonts = static_cast<TIniFontsPage*>(show(d, QStringLiteral("Fonts")));
        {
            ScriptedDialogs pick;
            pick.expect(QStringLiteral("Font"), pickFont(14));
            const std::vector<int> bottoms = fonts->sample()->lineBottoms();
            QTest::mouseClick(fonts->sample(), Qt::LeftButton, {}, QPoint(30, bottoms[1] + 3));
        }
        if (!screenshots.isEmpty())
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("preferences-fonts.png")));
        auto* sizes = static_cast<TIniSizesPage*>(show(d, QStringLiteral("Sizes")));
        editSize(*sizes->list(), 3, QStringLiteral("20"));
        if (!screenshots.isEmpty())
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("preferences-sizes.png")));
        if (!screenshots.isEmpty()) {
            // These two pages are visited for their pictures only, and nothing on them is changed.
            show(d, QStringLiteral("Name Colors"));
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("preferences-name-colors.png")));
            show(d, QStringLiteral("Graphics"));
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("preferences-graphics.png")));
        }
        CPropertyPage* general = show(d, QStringLiteral("General"));
        CDlgItems::type(general, TIniGeneralPage::IDC_UNITY, QStringLiteral("1.05"));
        if (!screenshots.isEmpty())
            EXPECT_TRUE(d.grab().toImage().save(QDir(screenshots).filePath("preferences-design.png")));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CustomizeDialog(nullptr), IDOK);

    CSettingsStore::reset(); // as the next run of the program opens the store
    // Starts with default values, so the changed ones checked below can only have come from
    // read().
    CIni fresh;
    EXPECT_TRUE(fresh.read());
    EXPECT_EQ(fresh.color().color(kColorNodes), RGB(255, 0, 0));
    EXPECT_EQ(fresh.font().font(kFontReportTitles).size, 14);
    EXPECT_EQ(fresh.size().largeLength, 20);
    EXPECT_EQ(fresh.design().unityLimit, 1.05);
    // The checks above name the edited values; this one also covers the settings the test never
    // touched.
    EXPECT_EQ(fresh, ini);
}

} // namespace

// The section drawing read back from its pixels, and the shape and material pickers driven as a
// user drives them.
#include "QMTCore/gui/SimpleDrawingWnd.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "QMTData/gui/ShapeDrawer.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

const QColor kFill(176, 196, 222);

QImage drawn(const char* name, int width, int height)
{
    const ShapeDB::CShape* shape = ShapeDB::g_ShapeDatabase.FindShape(QString::fromLatin1(name));
    EXPECT_NE(shape, nullptr) << name;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter dc(&image);
    if (shape)
        shape->Draw(dc, QRect(0, 0, width, height));
    return image;
}

bool isFill(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - kFill.red()) < 6 && std::abs(c.green() - kFill.green()) < 6
        && std::abs(c.blue() - kFill.blue()) < 6;
}

// The fill's bounding box and pixel count.
struct Extent
{
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, count = 0;
};

Extent fillExtent(const QImage& image)
{
    Extent e;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isFill(image, x, y)) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                ++e.count;
            }
    return e;
}

int fillInRow(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += isFill(image, x, y);
    return n;
}

// Pixels of the section (fill or outline) in a row: anything neither white nor the axes' red.
int sectionInRow(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const bool white = c.red() > 245 && c.green() > 245 && c.blue() > 245;
        const bool red = c.red() > c.green() + 40;
        n += !white && !red;
    }
    return n;
}

int fillInColumn(const QImage& image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += isFill(image, x, y);
    return n;
}

} // namespace

TEST(ShapeDrawing, AWideFlangeIsDrawnSymmetricInsideTheWindowWithFlangesAndWeb)
{
    const int w = 240, h = 240;
    const QImage image = drawn("W14X90", w, h);
    const Extent e = fillExtent(image);
    ASSERT_GT(e.count, 0);
    // Inside the window, with room to spare.
    EXPECT_GT(e.left, 4);
    EXPECT_LT(e.right, w - 5);
    EXPECT_GT(e.top, 4);
    EXPECT_LT(e.bottom, h - 5);
    // To scale: 14.5 wide, 14 deep.
    EXPECT_NEAR(double(e.right - e.left) / (e.bottom - e.top), 14.5 / 14.0, 0.03);
    // Mirror-symmetric about the vertical axis through the centre.
    int asymmetric = 0;
    for (int y = e.top; y <= e.bottom; ++y)
        for (int x = e.left; x <= e.right; ++x)
            asymmetric += isFill(image, x, y) != isFill(image, w - 1 - x, y);
    EXPECT_LT(asymmetric, e.count / 100);
    // Flanges: full rows of steel just inside the top and bottom; web: a narrow band at mid height.
    const double scale = double(e.bottom - e.top) / 14.0;
    EXPECT_NEAR(fillInRow(image, e.top + 3), 14.5 * scale, 3);
    EXPECT_NEAR(fillInRow(image, e.bottom - 3), 14.5 * scale, 3);
    const int webRow = (e.top + e.bottom) / 2 + int(3 * scale);
    EXPECT_NEAR(sectionInRow(image, webRow), 0.44 * scale, 3);
    EXPECT_TRUE(isFill(image, w / 2 + 1, webRow) || isFill(image, w / 2 - 2, webRow));
}

TEST(ShapeDrawing, AnUnequalAngleHasItsCentroidAtTheCentreAndItsLongLegUp)
{
    const int w = 240, h = 240;
    const QImage image = drawn("L8X4X1", w, h);
    const Extent e = fillExtent(image);
    ASSERT_GT(e.count, 0);
    const double scale = double(e.bottom - e.top) / 8.0;
    // Long leg vertical, short leg along the bottom.
    EXPECT_NEAR(double(e.right - e.left) / scale, 4.0, 0.15);
    // The centroid (x 1.04 from the back, y 3.03 above the heel) sits at the window's centre.
    EXPECT_NEAR(w / 2.0 - e.left, 1.04 * scale, 2);
    EXPECT_NEAR(e.bottom + 1 - h / 2.0, 3.03 * scale, 2);
    EXPECT_NEAR(fillInColumn(image, e.left + 2), 8.0 * scale, 3);
    EXPECT_NEAR(fillInRow(image, e.bottom - 2), 4.0 * scale, 3);
}

TEST(ShapeDrawing, TheDrawingWindowPaintsItsDrawerOrStaysWhite)
{
    QWidget parent;
    parent.resize(300, 300);
    CSimpleDrawingWnd window;
    ASSERT_TRUE(window.Create(QRect(10, 10, 200, 200), &parent, 9876));
    EXPECT_EQ(CDlgItems::find(&parent, 9876), &window);
    EXPECT_EQ(fillExtent(window.render()).count, 0);
    ShapeDB::CShapeDrawer drawer(ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("HSS6X6X1/2")));
    window.SetDrawer(&drawer);
    const QImage image = window.render();
    const Extent e = fillExtent(image);
    ASSERT_GT(e.count, 0);
    // A tube: steel on its walls, its hole left white.
    EXPECT_FALSE(isFill(image, (e.left + e.right) / 2 + 10, (e.top + e.bottom) / 2 + 10));
    EXPECT_TRUE(isFill(image, e.left + 3, (e.top + e.bottom) / 2 + 10));
}

TEST(ShapePicker, AShapeTypedIntoTheFindBoxIsTheOneChosen)
{
    using ShapeDB::CShapeTreeDlg;
    const ShapeDB::CShape* w14 = ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90"));
    ASSERT_NE(w14, nullptr);
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Choose a Shape", [](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, CShapeTreeDlg::IDC_FIND, "w14x90"));
            EXPECT_TRUE(CDlgItems::text(&d, CShapeTreeDlg::IDC_FIGURES).contains("W14X90"));
            CDlgItems::click(&d, IDOK);
        });
        CShapeTreeDlg dlg(nullptr, ShapeDB::spsAnalysis, 1);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetShape(), w14);
    }
    {
        // It opens on the shape it is given; a category chosen gives no shape; strands are not
        // offered for analysis sections.
        ScriptedDialogs dialogs;
        dialogs.then([](QDialog& d) {
            auto* tree = qobject_cast<QTreeWidget*>(CDlgItems::find(&d, CShapeTreeDlg::IDC_TREE));
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("W14X90"));
            EXPECT_TRUE(CDlgItems::type(&d, CShapeTreeDlg::IDC_FIND, "STRAND1/2"));
            EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("W14X90"));
            tree->setCurrentItem(tree->currentItem()->parent());
            CDlgItems::click(&d, IDOK);
        });
        CShapeTreeDlg dlg(w14, ShapeDB::spsAnalysis, 1);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetShape(), nullptr);
    }
}

// The category picker of a design: it opens on the design's category (a full path, or a
// category's name from older data), offers only the shapes the design's material is designed
// with, and gives the category chosen, or a chosen shape's category.
TEST(ShapePicker, TheCategoryPickerGivesTheCategoryOfADesignSearch)
{
    using ShapeDB::CShapeTreeDlg;
    const std::vector<int> steelSets{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct Case
    {
        const char* opensOn;  // the design's category
        const char* opened;   // the tree's current item then
        const char* typed;    // typed into the find box, or null
        const char* category; // the category taken
    };
    const Case cases[] = {
        {"Steel\\AISC\\W Shapes", "W Shapes", nullptr, "Steel\\AISC\\W Shapes"},
        {"Angles", "Angles", nullptr, "Steel\\AISC\\Angles"},
        {"", nullptr, "hss6x6x1/2", "Steel\\AISC\\HSS Rectangular"},
        // Lumber is no steel shape: typing one chooses nothing new.
        {"C Channels", "C Channels", "2X4", "Steel\\AISC\\C Channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opensOn);
        ScriptedDialogs dialogs;
        dialogs.expect("Choose a Shape Category", [&c](QDialog& d) {
            auto* tree = qobject_cast<QTreeWidget*>(CDlgItems::find(&d, CShapeTreeDlg::IDC_TREE));
            ASSERT_NE(tree, nullptr);
            if (c.opened) {
                ASSERT_NE(tree->currentItem(), nullptr);
                EXPECT_EQ(tree->currentItem()->text(0), QString::fromLatin1(c.opened));
            }
            for (int k = 0; k < tree->topLevelItemCount(); ++k)
                EXPECT_NE(tree->topLevelItem(k)->text(0), QStringLiteral("Wood")) << "no wood for steel";
            if (c.typed)
                CDlgItems::type(&d, CShapeTreeDlg::IDC_FIND, c.typed);
            CDlgItems::click(&d, IDOK);
        });
        CShapeTreeDlg dlg(QString::fromLatin1(c.opensOn), steelSets, 1, MatDB::mpsSteel);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetShapeCategoryHierarchy(), QString::fromLatin1(c.category));
        EXPECT_EQ(dlg.GetPropertySet(), MatDB::mpsSteel);
    }
    // Wood is offered to a wood design, steel is not; Cancel takes nothing.
    ScriptedDialogs dialogs;
    dialogs.expect("Choose a Shape Category", [](QDialog& d) {
        auto* tree = qobject_cast<QTreeWidget*>(CDlgItems::find(&d, CShapeTreeDlg::IDC_TREE));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Wood"));
        CDlgItems::click(&d, IDCANCEL);
    });
    CShapeTreeDlg dlg(QStringLiteral("Dimension"), {1, 13}, 1, MatDB::mpsWood);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetShapeCategoryHierarchy(), QString());
}

TEST(ShapePicker, AnUnreadableDatabaseIsReportedAndThePickerDoesNotOpen)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("ShapeDatabase.txt");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BVSHAPEDB\t1\nF\tW\tI\tSteel\\W\t1,2\tA\n");
    f.close();
    EXPECT_FALSE(ShapeDB::g_ShapeDatabase.load(bad));
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        ShapeDB::CShapeTreeDlg dlg(nullptr, ShapeDB::spsAnalysis, 1);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith("The shape database could not be read."))
            << boxes.texts()[0].toStdString();
        EXPECT_EQ(dlg.GetShape(), nullptr);
    }
    EXPECT_TRUE(ShapeDB::g_ShapeDatabase.loadDefault());

    MatDB::CMaterialDatabase materials;
    EXPECT_FALSE(materials.load(dir.filePath("missing.txt")));
    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    MatDB::CMaterialTreeDlg dlg(materials, 1, MatDB::mpsAnalysis);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The material database could not be read."));
}

TEST(MaterialPicker, OpensOnTheMaterialsPathAndGivesTheOneChosenWithItsCategory)
{
    using MatDB::CMaterialTreeDlg;
    ScriptedDialogs dialogs;
    dialogs.expect("Choose a Material", [](QDialog& d) {
        auto* tree = qobject_cast<QTreeWidget*>(CDlgItems::find(&d, CMaterialTreeDlg::IDC_TREE));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("A992"));
        EXPECT_TRUE(CDlgItems::type(&d, CMaterialTreeDlg::IDC_FIND, "concrete 4000 psi"));
        EXPECT_TRUE(CDlgItems::text(&d, CMaterialTreeDlg::IDC_FIGURES).contains("Concrete 4000 psi"));
        CDlgItems::click(&d, IDOK);
    });
    CMaterialTreeDlg dlg(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis);
    dlg.SetSelection(QStringLiteral("Steel\\Hot Rolled\\A992"));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.GetMaterial(), nullptr);
    EXPECT_EQ(dlg.GetMaterial()->name(), QStringLiteral("Concrete 4000 psi"));
    EXPECT_EQ(dlg.GetCategoryPath(), QStringLiteral("Concrete\\Normal Weight"));
}

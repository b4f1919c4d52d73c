// The graphic view's pictures for the outside, on a portal frame analysed by the engine: the print
// picture's size, a page printed to PDF (read back with poppler), printing that fails, the picture
// on the clipboard, and animations recorded and read back frame by frame.
#include "GraphicsTestSupport.h"

#include "QMTCore/gui/AVIReader.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/ReportSection.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedMessageBoxes.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

using bvtest::ProjectFixture;
using bvtest::shownView;

TEST(PrintBitmapTest, TheWindowsShapeFitsThePageHalvedToAtMost3000Pixels)
{
    struct Case
    {
        const char* what;
        int w, h, pw, ph;
        bool preview;
        int width, height, scale;
    };
    const Case cases[] = {
        // A wide window on a tall page: as wide as the page, then the page's shape.
        {"wide window, small page", 400, 300, 2000, 2500, false, 2000, 2500, 1},
        // 8000 x 6000 halved twice; then 1.25 times as tall as wide.
        {"high resolution page", 400, 300, 8000, 10000, false, 2000, 2500, 4},
        // A tall window fits the page's height.
        {"tall window", 300, 600, 2000, 1000, false, 1000, 1000, 1},
        // A window without a size counts as 800 x 600.
        {"no window size", 0, 0, 1600, 1200, false, 1600, 1200, 1},
        // A preview starts from the window's own size.
        {"preview", 400, 300, 8000, 10000, true, 400, 500, 1},
        {"no page", 400, 300, 0, 1000, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const CGraphicView::PrintBitmap b = CGraphicView::printBitmapSize(c.w, c.h, c.pw, c.ph, c.preview);
        EXPECT_EQ(b.width, c.width) << c.what;
        EXPECT_EQ(b.height, c.height) << c.what;
        EXPECT_EQ(b.printScale, c.scale) << c.what;
    }
}

// Lets the engine go on at every step.
class AnswersProgress : public CMsgTarget
{
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 1; }
};

// A portal frame (two columns, a beam) pushed sideways at the top, analysed; a result window shows
// its displaced shape in black on white, without title, axes or legends.
class GraphicOutputTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        ini.color().setColor(19, RGB(255, 255, 255));
        ini.color().setColor(2, RGB(0, 0, 0));
        const double h = 144.0, span = 240.0;
        CNode* nodes[4] = {new CNode(0, 0, 0), new CNode(0, h, 0), new CNode(span, h, 0), new CNode(span, 0, 0)};
        for (CNode* n : nodes)
            ASSERT_TRUE(theController.add(n));
        nodes[0]->supportState(edAll);
        nodes[3]->supportState(edAll);
        for (int i = 0; i < 3; ++i) {
            auto* m = new CMember(nodes[i], nodes[i + 1]);
            CProperty p;
            p.setValues(10.0, 0.0, 0.0, 20.0, 50.0, 100.0, 10.0, 6.0);
            m->property(p, 1);
            CMaterial material;
            material.modulusOfElasticity(29000.0);
            material.weightDensity(0.0);
            m->material(material);
            ASSERT_TRUE(theController.add(m));
        }
        lc = serviceCase(QStringLiteral("Push"));
        auto* load = new CNodalLoad;
        load->node(nodes[1]);
        load->type(nlLoad);
        load->direction(edX);
        load->magnitude(20.0, 0);
        ASSERT_TRUE(lc->add(load));
        engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                             WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
        engine.setHWND(&target);
        ASSERT_EQ(engine.batchAnalyze(true, false), 0);
        rc = lc->resultCase(kFirstOrderResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        // Kept for copies (a change of the model discards the results).
        layout = std::make_shared<CResultLayout>(*rc->layout());
        pushed = rc->values();
    }

    void TearDown() override
    {
        engine.cleanUp();
        ProjectFixture::TearDown();
    }

    void showResults(CGraphicView& view, CLoadCase* shown, CResultCase* result)
    {
        CWindowFilter& f = view.filter();
        f.setWindowType(wtResults);
        f.setLoadCase(shown);
        f.setResultCase(result);
        f.memberFilter().resultType = 0;
        f.setFlag(CWindowFilter::showDisplaced, true);
        f.setFlag(CWindowFilter::showUndisplaced, false);
        f.setShow(CWindowFilter::skNodes, false);
        f.setFlag(CWindowFilter::showSupports, false);
        f.setFlag(CWindowFilter::showTitle, false);
        f.setFlag(CWindowFilter::showAxes, false);
        f.setFlag(CWindowFilter::showMemberLegend, false);
        view.onFilterChanged();
        view.zoomExtents(false);
    }

    // A view of the pushed frame's results.
    std::unique_ptr<CGraphicView> resultView(int w = 320, int h = 240)
    {
        auto view = shownView(w, h);
        showResults(*view, lc, rc);
        return view;
    }

    // Another case holding the pushed frame's results under a time key, of a kind, scaled.
    CResultCase* copyResults(CLoadCase* owner, double time, ETResultCase type, ETResultTime timeType, double scale)
    {
        CResultCase* copy = owner->results().obtain(time, type, timeType);
        CResultCase::Values values = pushed;
        for (double& d : values.nodeDisplacement)
            d *= scale;
        for (double& d : values.memberDeformation)
            d *= scale;
        EXPECT_TRUE(copy->setResults(QStringLiteral("Copy"), layout, values));
        return copy;
    }

    CServiceCase* lc = nullptr;
    CResultCase* rc = nullptr;
    std::shared_ptr<CResultLayout> layout;
    CResultCase::Values pushed;
    AnswersProgress target;
    CAnalysisEngine engine;
};

// The number of pixels in which two pictures differ clearly (JPEG leaves small differences).
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 150)
                ++n;
        }
    return n;
}

// The pixels of an area that are not white (or, with dark, that are darker than mid-grey).
int markedPixels(const QImage& image, const QRect& area, bool dark = false)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < (dark ? 128 : 235))
                ++n;
    return n;
}

TEST_F(GraphicOutputTest, APrintedPdfPageShowsTheFrameWithinTheMargins)
{
    auto view = resultView();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("frame.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    ini.report().leftMargin = 1.0;
    ini.report().rightMargin = 1.0;
    ini.report().topMargin = 1.0;
    ini.report().bottomMargin = 1.0;
    ASSERT_TRUE(view->OnPrint(printer, false));
    // The window is the screen's again.
    EXPECT_EQ(view->camera().viewportWidth, view->width());
    EXPECT_EQ(view->camera().viewportHeight, view->height());
    if (!bvtest::HaveTool("pdftoppm"))
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(bvtest::PdfPageCount(pdf), 1);
    const QString base = dir.filePath(QStringLiteral("page"));
    bvtest::RunTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"), pdf, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // 8.5 x 11 inches at 40 pixels per inch, margins of 40 pixels.
    ASSERT_EQ(page.size(), QSize(340, 440));
    EXPECT_EQ(markedPixels(page, QRect(0, 0, 340, 39)), 0) << "top margin";
    EXPECT_EQ(markedPixels(page, QRect(0, 401, 340, 39)), 0) << "bottom margin";
    EXPECT_EQ(markedPixels(page, QRect(0, 0, 39, 440)), 0) << "left margin";
    EXPECT_EQ(markedPixels(page, QRect(301, 0, 39, 440)), 0) << "right margin";
    // The frame's columns and beam: lines across the printable area, its width and half its height.
    const QRect printable(40, 40, 260, 360);
    EXPECT_GT(markedPixels(page, printable), 300);
    // On white paper: the picture's background is white too.
    for (QPoint corner : {QPoint(42, 42), QPoint(297, 42), QPoint(42, 397), QPoint(297, 397)})
        EXPECT_GE(qGray(page.pixel(corner)), 250) << corner.x() << ", " << corner.y();
    int left = 340, right = 0;
    for (int y = printable.top(); y <= printable.bottom(); ++y)
        for (int x = printable.left(); x <= printable.right(); ++x)
            if (qGray(page.pixel(x, y)) < 235)
                left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(right - left, 150) << "the frame spans the page";
    // Upright: the beam (the row with the most marks) above the columns' middle.
    int beamRow = 0, most = 0, top = 440, bottom = 0;
    for (int y = printable.top(); y <= printable.bottom(); ++y) {
        const int marks = markedPixels(page, QRect(printable.left(), y, printable.width(), 1));
        if (marks > most)
            most = marks, beamRow = y;
        if (marks > 0)
            top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_LT(beamRow, (top + bottom) / 2);
}

TEST_F(GraphicOutputTest, APrintThatFailsSaysWhyAndPrintsNoPage)
{
    auto shown = resultView();
    CGraphicView hidden; // never shown: no context to draw with
    struct Case
    {
        const char* what;
        CGraphicView* view;
        double margin;
        QString message;
    };
    const Case cases[] = {
        {"margins wider than the page", shown.get(), 6.0, QStringLiteral("Printing failed: no page size?")},
        {"no context", &hidden, 1.0,
         QStringLiteral("Printing failed in wglMakeCurrent()! Try reducing the printing dpi (dots per inch).")},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("failed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        ini.report().leftMargin = c.margin;
        ini.report().rightMargin = c.margin;
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(c.message, IDOK);
        EXPECT_FALSE(c.view->OnPrint(printer, false)) << c.what;
        EXPECT_FALSE(QFileInfo(pdf).size() > 0) << c.what;
    }
}

TEST_F(GraphicOutputTest, ACopiedPictureIsAFreshFrameCutToAMultipleOfFourPixels)
{
    for (int width : {1000, 1003}) {
        auto view = resultView(width, 200);
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(view->copyToClipboard());
        const QImage copied = QGuiApplication::clipboard()->image();
        ASSERT_EQ(copied.size(), QSize(1000, 200)) << width;
        // The picture as the screen shows it.
        view->update();
        bvtest::settle(view.get());
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
        ASSERT_EQ(shown.size(), QSize(width, 200));
        EXPECT_EQ(differingPixels(copied.convertToFormat(QImage::Format_RGB32),
                                  shown.copy(0, 0, 1000, 200).convertToFormat(QImage::Format_RGB32)),
                  0)
            << width;
        EXPECT_GT(markedPixels(copied, copied.rect(), true), 100) << "the frame is on it";
        EXPECT_EQ(qGray(copied.pixel(2, 2)), 255) << "on its white background";
    }
}

TEST_F(GraphicOutputTest, AStaticResultSwingsHalfASineAndTheScaleComesBack)
{
    auto view = resultView();
    view->filter().SetUserScaleFactor(2.0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("push.avi"));
    ASSERT_TRUE(view->makeAnimation(8, 10, path));
    EXPECT_EQ(view->filter().userScaleFactor(), 2.0);
    CAVIReader movie;
    ASSERT_TRUE(movie.open(path)) << movie.errorMessage().toStdString();
    ASSERT_EQ(movie.frameCount(), 8);
    EXPECT_EQ(movie.width(), 320);
    EXPECT_DOUBLE_EQ(movie.frameRate(), 10.0);
    // sin(k pi / 8): frame 0 is the frame at rest, 4 the full swing, k and 8 - k the same.
    const int swing = differingPixels(movie.frame(0), movie.frame(4));
    EXPECT_GT(swing, 200);
    for (int k = 1; k <= 3; ++k)
        EXPECT_LT(differingPixels(movie.frame(k), movie.frame(8 - k)), swing / 10) << k;
    EXPECT_GT(differingPixels(movie.frame(1), movie.frame(2)), 20);
}

TEST_F(GraphicOutputTest, AModeShapeSwingsAFullPeriod)
{
    auto view = resultView();
    CResultCase* mode = copyResults(lc, 1.0, ercModeShape, ertModeShape, 1.0);
    showResults(*view, lc, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mode.avi"));
    ASSERT_TRUE(view->makeAnimation(8, 10, path));
    CAVIReader movie;
    ASSERT_TRUE(movie.open(path));
    ASSERT_EQ(movie.frameCount(), 8);
    // sin(k pi / 4): at rest at 0 and 4, one way at 2 and the other at 6.
    const int swing = differingPixels(movie.frame(2), movie.frame(6));
    EXPECT_GT(swing, 200);
    EXPECT_LT(differingPixels(movie.frame(0), movie.frame(4)), swing / 10);
    EXPECT_GT(differingPixels(movie.frame(0), movie.frame(2)), swing / 4);
}

TEST_F(GraphicOutputTest, ATimeHistoryHasOneFramePerResultTime)
{
    auto* history = serviceCase(QStringLiteral("History"));
    history->setTimeHistoryType(thHarmonic);
    CResultCase* steps[3];
    for (int i = 0; i < 3; ++i)
        steps[i] = copyResults(history, 0.1 * i, ercTimeHistory, ertTimeStep, 1.0 - i);
    auto view = resultView();
    showResults(*view, history, steps[1]);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("steps.avi"));
    ASSERT_TRUE(view->makeAnimation(10, 5, path));
    EXPECT_EQ(view->filter().resultCase(), steps[1]) << "the case shown comes back";
    CAVIReader movie;
    ASSERT_TRUE(movie.open(path));
    ASSERT_EQ(movie.frameCount(), 3);
    // Displacements 1, 0 and -1 times the push.
    EXPECT_GT(differingPixels(movie.frame(0), movie.frame(2)), 200);
    EXPECT_GT(differingPixels(movie.frame(0), movie.frame(1)), 100);
}

TEST_F(GraphicOutputTest, NoAnimationIsLeftWhenItCannotBeMadeOrIsCancelled)
{
    auto view = resultView();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.avi"));
    EXPECT_FALSE(view->makeAnimation(8, 0, path)) << "no frame rate";
    EXPECT_FALSE(view->makeAnimation(8, 10, QString())) << "no path";
    EXPECT_FALSE(view->makeAnimation(0, 10, path)) << "no frames";
    view->filter().setResultCase(nullptr);
    EXPECT_FALSE(view->makeAnimation(8, 10, path)) << "no result case";
    view->filter().setResultCase(rc);

    // Cancel pressed while the frames are made. The timers belong to a context that ends with
    // the test, so none is left to call into this frame after it.
    QObject timers;
    std::function<void()> cancelWhenUp = [&] {
        if (IsProgressDialogActive(0))
            CancelProgressDialog(0);
        else
            QTimer::singleShot(0, &timers, cancelWhenUp);
    };
    QTimer::singleShot(0, &timers, cancelWhenUp);
    EXPECT_FALSE(view->makeAnimation(40, 10, path));
    EXPECT_TRUE(ProgressDialogWasCancelled(0));
    EXPECT_EQ(view->filter().userScaleFactor(), 1.0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace

// The labels of a result window tried as an engineer reads them: the Portal Frame example analysed
// and shown with its moment diagram, extreme labels, reactions and loads, and a slab of four
// plates under pressure shown with its plate results and loads. No two labels cover each other,
// none covers a support, a reaction's glyph, the title block, the legend or the view cube, and
// every member's extreme is there. The pictures go to results-labels-portal.png and
// results-labels-slab.png (and, from the probe at a device pixel ratio of 2, their "-hidpi"
// twins).
#include "shell/ShellTestSupport.h"

#include "QMTData/Material.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/ViewCommandIds.h"

#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <set>

using bvtest::CommandTest;
using bvtest::ScriptedMessageBoxes;

namespace {

// The labels of the view's last picture cover neither one another nor the symbols and blocks
// they keep clear of.
void expectNoOverlap(CGraphicView& view)
{
    const CLabelPass& pass = view.scene().labelPass();
    const auto& boxes = pass.drawnBoxes();
    const auto& labels = pass.drawnLabels();
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                << labels[i].lines.join(' ').toStdString() << " covers " << labels[j].lines.join(' ').toStdString();
        for (const CLabelLayout::Box& obstacle : pass.obstacles())
            EXPECT_FALSE(boxes[i].intersects(obstacle))
                << labels[i].lines.join(' ').toStdString() << " covers a symbol at " << obstacle.centre.x() << ", "
                << obstacle.centre.y();
    }
}

int labelsStarting(CGraphicView& view, const QString& prefix)
{
    int n = 0;
    for (const CLabelPass::SLabel& l : view.scene().labelPass().drawnLabels())
        n += !l.lines.isEmpty() && l.lines.front().startsWith(prefix);
    return n;
}

class ResultLabelsTest : public CommandTest
{
protected:
    void analyse()
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->OnCommand(MAKEWPARAM(ID_ANALYZE_NOW, 0), 0);
    }
    // The active window's results tab, drawn.
    CGraphicView* results()
    {
        CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
        {
            ScriptedMessageBoxes boxes;
            boxes.answerDefaults();
            window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
        }
        CGraphicView* v = f->windows().activeGraphicView();
        EXPECT_EQ(v->windowType(), wtResults);
        return v;
    }
    void draw(CGraphicView* v)
    {
        v->onFilterChanged();
        v->update();
        bvtest::settle(v);
        v->grabFramebuffer();
    }
    // The frame at 1600 x 1200 device pixels: the screen's size at a pixel ratio of 2.
    void sizeFrame()
    {
        const QSize screen = f->screen()->size();
        f->move(0, 0);
        f->resize(std::min(1600, screen.width()), std::min(1200, screen.height()));
    }
    void shot(const char* name)
    {
        const QString suffix = qEnvironmentVariable("BREVANT_SHOT_SUFFIX");
        bvtest::saveScreenArea(f, (QString::fromLatin1(name) + suffix + QStringLiteral(".png")).toLatin1().constData());
    }
};

} // namespace

TEST_F(ResultLabelsTest, ThePortalFramesResultLabelsStandClearOfEachOther)
{
    sizeFrame();
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    f->windows().activeGraphicFrame()->showMaximized();
    analyse();
    CGraphicView* v = results();
    CWindowFilter& filter = v->filter();
    filter.memberFilter().resultType = emrMomentZ;
    filter.memberFilter().diagram = true;
    filter.setFlag(CWindowFilter::showMemberExtremeLabels, true);
    filter.setFlag(CWindowFilter::showReactions, true);
    filter.setShow(CWindowFilter::skLoads, true);
    v->zoomExtents(false);
    // The picture with every label where it stands, as it was before labels were placed.
    v->scene().setLabelPlacement(false);
    draw(v);
    shot("results-labels-portal-before");
    v->scene().setLabelPlacement(true);
    draw(v);
    shot("results-labels-portal");

    expectNoOverlap(*v);
    // Every member's extreme is drawn, and the reactions of both supports.
    std::set<QString> extremes;
    for (const auto& label : v->scene().drawnExtremeLabels(eeMember))
        if (label.extreme)
            extremes.insert(label.text + QString::number(label.start.x) + QString::number(label.end.x));
    EXPECT_EQ(int(extremes.size()), theModel.elements(eeMember, EScope::All).size());
    EXPECT_GE(labelsStarting(*v, QStringLiteral("FY = ")), 2);
    EXPECT_GE(labelsStarting(*v, QStringLiteral("MZ = ")), 2);
    EXPECT_GE(labelsStarting(*v, QStringLiteral("FX = ")), 2);
}

TEST_F(ResultLabelsTest, AFourPlateSlabsLoadAndResultLabelsStandClearOfEachOther)
{
    sizeFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    f->windows().activeGraphicFrame()->showMaximized();
    // A slab of 2 x 2 plates in the X-Z plane, 10 ft square, pinned along its edges, under a
    // pressure on each plate.
    CNode* n[3][3];
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            n[i][j] = node(60.0 * i, 0.0, 60.0 * j);
            if (i != 1 || j != 1)
                n[i][j]->supportState(edX | edY | edZ);
        }
    CMaterial concrete;
    concrete.modulusOfElasticity(3600.0);
    concrete.poissonRatio(0.2);
    concrete.weightDensity(0.0);
    auto* lc = new CServiceCase(QStringLiteral("Pressure"));
    ASSERT_TRUE(theController.add(lc));
    const double pressures[4] = {-0.001, -0.0015, -0.002, -0.0025};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            auto* p = new CPlanar(n[i][j], n[i + 1][j], n[i + 1][j + 1], n[i][j + 1]);
            p->thickness(6.0);
            p->material(concrete);
            ASSERT_TRUE(theController.add(p));
            auto* load = new CPlanarLoad;
            load->planar(p);
            load->magnitude(pressures[2 * i + j], 0);
            ASSERT_TRUE(lc->add(load));
        }
    // The model view with its loads: the plate-load labels.
    CGraphicView* model = f->windows().activeGraphicView();
    model->setLoadCase(lc);
    model->filter().setShow(CWindowFilter::skLoads, true);
    model->filter().setFlag(CWindowFilter::showLoadValues, true);
    model->rotateX(0.6);
    model->rotateY(0.5);
    model->zoomExtents(false);
    model->scene().setLabelPlacement(false);
    draw(model);
    shot("model-labels-slab-before");
    model->scene().setLabelPlacement(true);
    draw(model);
    shot("model-labels-slab");
    expectNoOverlap(*model);
    EXPECT_GE(labelsStarting(*model, QStringLiteral("-")), 1) << "the plate loads are labelled";

    analyse();
    CGraphicView* v = results();
    CWindowFilter& filter = v->filter();
    filter.plateFilter().resultType = 1;
    filter.setFlag(CWindowFilter::showReactions, true);
    filter.setShow(CWindowFilter::skLoads, true);
    v->scene().setLabelPlacement(false);
    draw(v);
    shot("results-labels-slab-before");
    v->scene().setLabelPlacement(true);
    draw(v);
    shot("results-labels-slab");
    expectNoOverlap(*v);
    EXPECT_GE(labelsStarting(*v, QStringLiteral("FY = ")), 4) << "the reactions of the supports";
}

// The same pictures on a screen of device pixel ratio 2 (a probe of its own, QT_SCALE_FACTOR=2).
TEST(ResultLabelsHighDpi, ThePicturesAtADevicePixelRatioOfTwo)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("BREVANT_SHOT_SUFFIX"), QStringLiteral("-hidpi"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ResultLabelsTest.*")});
    ASSERT_TRUE(probe.waitForStarted(30000));
    ASSERT_TRUE(probe.waitForFinished(300000));
    const QByteArray out = probe.readAll();
    EXPECT_EQ(probe.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 2 tests")) << out.toStdString();
}

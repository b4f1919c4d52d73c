// Building a two-bay frame from scratch, tried as a new user would: three base nodes are picked
// with a click and two Ctrl+clicks and stay in sight in the selection colour. With
// BREVANT_SCREENSHOT_DIR set, the frame with its three selected nodes is saved there
// (selected-nodes.png).
#include "graphics/GraphicsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "QMTCore/gui/GLDrawing.h"
#include "QMTData/ColorSection.h"
#include "QMTData/Model.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"

#include <QImage>
#include <QTest>

namespace {

QColor colorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4
        && std::abs(a.blue() - b.blue()) <= 4;
}

class SelectionAndReasonsTrial : public bvtest::CommandTest
{
protected:
    QPoint pixelOf(const CNode& n) { return bvtest::pixelOf(*view(), n.x(), n.y(), n.z()); }
};

} // namespace

TEST_F(SelectionAndReasonsTrial, PickedNodesStayInSight)
{
    f->resize(1300, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CNode* base[3];
    CNode* top[3];
    for (int i = 0; i < 3; ++i) {
        base[i] = node(240.0 * i, 0);
        top[i] = node(240.0 * i, 144);
        base[i]->fixSupport(63);
        member(base[i], top[i]);
    }
    member(top[0], top[1]);
    member(top[1], top[2]);
    f->activeGraphicFrame()->showMaximized();
    bvtest::settle(f);
    view()->zoomExtents(false);
    bvtest::settle(f);
    view()->grabFramebuffer();

    for (int i = 0; i < 3; ++i)
        bvtest::click(*view(), pixelOf(*base[i]), i ? Qt::ControlModifier : Qt::NoModifier);
    bvtest::settle(f);
    EXPECT_EQ(theModel.nodes(true), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(base[i]->isSelected()) << i;
    bvtest::saveScreenShot(f, "selected-nodes.png");

    // Each selected node is a square twice the point size in the selection colour, over the
    // default white background and over black: black nodes do not turn white on white.
    const int half = int(std::lround(ini.graphics().pointSize));
    struct Case
    {
        const char* what;
        COLORREF background, expected;
    } cases[] = {
        {"white background: \"Selected Wireframe\"", RGB(255, 255, 255), ini.color().color(kColorSelectedWireframe)},
        {"black background: the inverse of black", RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    ASSERT_EQ(ini.color().color(kColorNodes), RGB(0, 0, 0));
    for (const Case& c : cases) {
        ini.color().setColor(kColorWindowBackground, c.background);
        view()->update();
        const QImage image = view()->grabFramebuffer();
        const double ratio = view()->devicePixelRatioF();
        for (int i = 0; i < 3; ++i) {
            const QPoint at = pixelOf(*base[i]) * ratio;
            int inColour = 0, onBackground = 0;
            for (int y = at.y() - half; y <= at.y() + half; ++y)
                for (int x = at.x() - half; x <= at.x() + half; ++x) {
                    inColour += near(image.pixelColor(x, y), colorOf(c.expected));
                    onBackground += near(image.pixelColor(x, y), colorOf(c.background));
                }
            EXPECT_GE(inColour, half * half) << c.what << ", node " << i;
            EXPECT_LT(onBackground, half * half) << c.what << ", node " << i;
        }
    }
    ini.color().setColor(kColorWindowBackground, RGB(255, 255, 255));
}

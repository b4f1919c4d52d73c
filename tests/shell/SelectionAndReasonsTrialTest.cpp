// Building a two-bay frame from scratch, tried as a new user would: three base nodes are picked
// with a click and two Ctrl+clicks and stay in sight in the selection colour; a greyed command of
// the Model menu is pointed at and the status bar says why it is not available, as does its
// button's tip. With BREVANT_SCREENSHOT_DIR set, the frame with its three selected nodes
// (selected-nodes.png) and the open menu with the reason below (greyed-command-reason.png) are
// saved there.
#include "graphics/GraphicsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "QMTCore/gui/GLDrawing.h"
#include "QMTData/ColorSection.h"
#include "QMTData/Model.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/ModelCommandIds.h"
#include "toolkit/CommandUpdater.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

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
    f->windows().activeGraphicFrame()->showMaximized();
    bvtest::settle(f);
    view()->zoomExtents(false);
    bvtest::settle(f);
    view()->grabFramebuffer();

    for (int i = 0; i < 3; ++i)
        bvtest::click(*view(), pixelOf(*base[i]), i ? Qt::ControlModifier : Qt::NoModifier);
    bvtest::settle(f);
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 3);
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

TEST_F(SelectionAndReasonsTrial, AGreyedCommandSaysWhyInTheStatusBarAndItsTip)
{
    f->resize(1300, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    bvtest::settle(f);
    const std::string why = "Not available because there are no members in the project.";

    // Model > Extend Members... in a new project: the menu opened with the mouse, the pointer on
    // the greyed item.
    QMenuBar* bar = f->menuBar();
    QAction* modelTitle = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("&Model"))
            modelTitle = a;
    ASSERT_NE(modelTitle, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(modelTitle).center());
    QMenu* menu = modelTitle->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    QAction* extend = nullptr;
    for (QAction* a : menu->actions())
        if (CCommandUpdater::commandId(a) == ID_EXTEND_MEMBERS)
            extend = a;
    ASSERT_NE(extend, nullptr);
    EXPECT_FALSE(extend->isEnabled());
    QTest::mouseMove(menu, menu->actionGeometry(extend).center());
    const auto pane = [&] { return f->statusBar()->paneText(ID_INDICATOR_PROJECT).toStdString(); };
    bvtest::waitUntil([&] { return pane() == why; });
    EXPECT_EQ(pane(), why);
    EXPECT_EQ(menu->activeAction(), extend) << "the greyed item is highlighted";
    bvtest::saveScreenArea(f, "greyed-command-reason.png");
    // The bars' update when the program is idle (as while the menu stays open) records the
    // reasons of their own greyed buttons; pointing at the item again still says why.
    f->commandUpdater()->updateNow();
    QTest::mouseMove(menu, menu->actionGeometry(menu->actions()[menu->actions().indexOf(extend) - 1]).center());
    QTest::mouseMove(menu, menu->actionGeometry(extend).center());
    bvtest::waitUntil([&] { return menu->activeAction() == extend; });
    EXPECT_EQ(pane(), why);
    menu->hide();

    // The same command's button on the model bar gives the reason in its tip and status text.
    QToolButton* button = nullptr;
    for (QAction* a : f->modelBar()->actions())
        if (CCommandUpdater::commandId(a) == ID_EXTEND_MEMBERS)
            button = qobject_cast<QToolButton*>(f->modelBar()->widgetForAction(a));
    ASSERT_NE(button, nullptr);
    f->commandUpdater()->updateNow(); // as when the program is idle
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip().toStdString(), "Extend Members\n" + why);
    QTest::mouseMove(button);
    const auto message = [&] { return f->statusBar()->currentMessage().toStdString(); };
    bvtest::waitUntil([&] { return message() == why; });
    EXPECT_EQ(message(), why);

    // Enabled (a member drawn and selected), it takes its own texts back.
    member(node(0, 0), node(0, 144))->select();
    f->commandUpdater()->updateNow();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip().toStdString(), "Extend Members");
    EXPECT_EQ(button->statusTip().toStdString(), "Generate additional members along the line of an existing member.");
}

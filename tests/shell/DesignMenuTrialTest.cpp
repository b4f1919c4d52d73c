// The Design menu tried as a new user would, on the Portal Frame example: two members selected in
// the design window, the Design menu opened (design-menu.png), Create Design Group finished, a
// member added and taken out again, the frame analysed, and Quick Design All, which says that no
// design module is installed.
#include "shell/ShellTestSupport.h"

#include "QMTData/DesignGroup.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/DesignCommands.h"
#include "toolkit/Dialog.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

using bvtest::CommandTest;
using bvtest::saveScreenArea;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

QMenu* menuTitled(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

QStringList itemTexts(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
    return out;
}

CMember* memberAt(int i)
{
    return static_cast<CMember*>(theModel.element(eeMember, i, false));
}

} // namespace

TEST_F(CommandTest, TheDesignMenuOnThePortalFrameExample)
{
    f->resize(1200, 850);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    ASSERT_NE(f->switchActiveWindowType(wtDesign), nullptr);
    ASSERT_GE(theModel.elements(eeMember, false), 3);
    CMember* first = memberAt(1);
    CMember* second = memberAt(2);
    CMember* third = memberAt(3);
    theModel.unSelectEverything();
    first->select();
    second->select();
    f->redrawActiveGraphicView();

    // The Design menu with two free members selected.
    QMenu* design = menuTitled(f->menuBar(), QStringLiteral("&Design"));
    ASSERT_NE(design, nullptr);
    design->popup(f->mapToGlobal(f->menuBar()->actionGeometry(design->menuAction()).bottomLeft()));
    QTest::qWait(300);
    ASSERT_TRUE(design->isVisible());
    const QStringList texts = itemTexts(design);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Create Design Group..."))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Add Member(s) To Group... (off)"))) << "no group yet";
    EXPECT_TRUE(texts.contains(QStringLiteral("&Quick Design All (off)")));
    saveScreenArea(f, "design-menu.png");
    design->hide();

    // Create Design Group: the wizard, finished on its first page, groups both members.
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Create New Design Group", ScriptedDialogs::press(ID_WIZFINISH));
        f->OnCommand(MAKEWPARAM(ID_CREATE_DESIGN_GROUP, 0), 0);
    }
    ASSERT_EQ(theGroupManager.groups(false), 1);
    CDesignGroup* made = theGroupManager.group(1, false);
    EXPECT_EQ(made->members(), 2);

    // A third member joins and leaves again.
    theModel.unSelectEverything();
    third->select();
    EXPECT_EQ(state(ID_ADD_TO_GROUP).text, "&Add Member To Group...");
    f->OnCommand(MAKEWPARAM(ID_ADD_TO_GROUP, 0), 0);
    EXPECT_EQ(made->members(), 3);
    EXPECT_EQ(state(ID_REMOVE_FROM_GROUP).text, "&Remove Member From Group...");
    f->OnCommand(MAKEWPARAM(ID_REMOVE_FROM_GROUP, 0), 0);
    EXPECT_EQ(made->members(), 2);
    EXPECT_EQ(made->memberIndex(third), 0);

    // A strength combination of the first service case, analysed: Quick Design All runs and says
    // that no design module is installed.
    if (theProject.designLoadCases(cmbStrength) == 0) {
        auto* strength = new CFactoredCase(QStringLiteral("Strength"));
        ASSERT_TRUE(theController.add(strength));
        CLoadCase* dead = theProject.loadCase(lcService, 1);
        ASSERT_NE(dead, nullptr);
        ASSERT_TRUE(strength->addLoadCase(dead));
        strength->setCombinationType(cmbStrength);
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->OnCommand(MAKEWPARAM(ID_ANALYZE_NOW, 0), 0);
    }
    ASSERT_TRUE(theController.designCasesHaveValidResults());
    theModel.unSelectEverything();
    theGroupManager.unSelectAll();
    EXPECT_EQ(state(ID_QUICK_DESIGN_ALL).text, "&Quick Design All");
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("No design module is installed."), IDOK);
    f->OnCommand(MAKEWPARAM(ID_QUICK_DESIGN_ALL, 0), 0);
}

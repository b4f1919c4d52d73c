// The Design menu tried as a new user would, on the Portal Frame example: two members selected in
// the design window, the Design menu opened (design-menu.png), Create Design Group finished, a
// member added and taken out again, the frame analysed, and Quick Design All, which says that no
// design module is installed. Then a concrete group made from the Design menu of the model view,
// found again in the Design View (no box on the way), edited on the Modify tab and undone.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/ConcreteInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/DesignCommands.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/Dialog.h"
#include "toolkit/DlgItems.h"
#include "toolkit/core/PrivateMessages.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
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
    return static_cast<CMember*>(theModel.element(eeMember, i, EScope::All));
}

// The Portal Frame example opened in a maximised window of a frame of the given size.
void openPortalFrame(CMainApp& app, CMainFrame* f, int width, int height)
{
    f->resize(width, height);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app.OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    ASSERT_NE(f->windows().activeGraphicFrame(), nullptr);
    f->windows().activeGraphicFrame()->showMaximized();
}

} // namespace

TEST_F(CommandTest, TheDesignMenuOnThePortalFrameExample)
{
    ASSERT_NO_FATAL_FAILURE(openPortalFrame(*app, f, 1200, 850));
    ASSERT_NE(f->windows().switchActiveWindowType(wtDesign), nullptr);
    ASSERT_GE(theModel.elements(eeMember, EScope::All).size(), 3);
    CMember* first = memberAt(1);
    CMember* second = memberAt(2);
    CMember* third = memberAt(3);
    theModel.unSelectEverything();
    first->select();
    second->select();
    f->windows().redrawActiveGraphicView();

    // The Design menu with two free members selected.
    QMenu* design = menuTitled(f->menuBar(), QStringLiteral("&Design"));
    ASSERT_NE(design, nullptr);
    design->popup(f->mapToGlobal(f->menuBar()->actionGeometry(design->menuAction()).bottomLeft()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return design->isVisible(); }, 5000));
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

TEST_F(CommandTest, AGroupFromTheDesignMenuIsEditedOnTheModifyTabOfTheDesignView)
{
    CInspectorClassState::ResetAll();
    // As the program starts: beam and plate design declared present, no design module behind them.
    theController.setDesignSoftware(true, true, false);
    ASSERT_NO_FATAL_FAILURE(openPortalFrame(*app, f, 1300, 950));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_EQ(f->windows().activeGraphicView()->windowType(), wtModel);
    CMember* first = memberAt(1);
    CMember* second = memberAt(2);
    theModel.unSelectEverything();
    first->select();
    second->select();

    // Design | Create Design Group in the model view: a concrete beam group of both members.
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Create New Design Group", [](QDialog& d) {
            CDlgItems::type(&d, 492, "Frame Beams");
            auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&d, 740));
            ASSERT_NE(types, nullptr);
            const int concrete = types->findText(CorvaneName(ecvConcreteBeam));
            ASSERT_GE(concrete, 0);
            CDlgItems::choose(&d, 740, concrete);
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        f->OnCommand(MAKEWPARAM(ID_CREATE_DESIGN_GROUP, 0), 0);
    }
    CDesignGroup* made = theGroupManager.group(QStringLiteral("Frame Beams"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->designType(), ecvConcreteBeam);
    theController.clearUndoList();

    // The Design View tab: no box, and the group of the picked members is on the Modify tab.
    {
        ScriptedMessageBoxes boxes;
        window->tabWindow()->tabControl()->setCurrentIndex(wtDesign);
    }
    CGraphicView* v = f->windows().activeGraphicView();
    ASSERT_EQ(v->windowType(), wtDesign);
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    bvtest::ModifyTab tab{bar};
    ASSERT_TRUE(dynamic_cast<CConcreteInspector*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(CConcreteInspector::rowName), "Frame Beams");

    // Nothing picked: the design criteria. A member of the group picked: the group again.
    theModel.unSelectEverything();
    sendMessage(f, WM_SELECTION_CHANGED, 0, LPARAM(static_cast<CView*>(v)));
    EXPECT_FALSE(made->isSelected());
    EXPECT_FALSE(dynamic_cast<CConcreteInspector*>(tab.grid()->inspector()));
    second->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, LPARAM(static_cast<CView*>(v)));
    EXPECT_TRUE(made->isSelected());
    ASSERT_TRUE(dynamic_cast<CConcreteInspector*>(tab.grid()->inspector()));

    // The top cover typed, then undone.
    auto cover = [] {
        const auto* p = dynamic_cast<const CConcreteParameters*>(
            theGroupManager.group(QStringLiteral("Frame Beams"))->parameters());
        return p ? p->topCover : -1.0;
    };
    const double before = cover();
    tab.type(CConcreteInspector::rowTopCover, Units::show(unSmallLength, 2.5, true));
    EXPECT_DOUBLE_EQ(cover(), 2.5);
    EXPECT_EQ(tab.valueOf(CConcreteInspector::rowTopCover), Units::show(unSmallLength, 2.5, true));
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");
    v->zoomExtents(false);
    bvtest::settle(f);
    tab.grid()->scrollTo(tab.grid()->model()->index(tab.lineOf(CConcreteInspector::rowTopCover), 0));
    bvtest::saveScreenShot(f, "design-group-modify-tab.png");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(cover(), before);
    EXPECT_EQ(tab.valueOf(CConcreteInspector::rowTopCover), Units::show(unSmallLength, before, true));
    theController.setDesignSoftware(false, false, false);
}

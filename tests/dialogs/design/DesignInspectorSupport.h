#pragma once
// The model the design inspector tests work on: a new space-frame project (the program's
// controller) with members and design groups of any module, selection of groups, and the
// inspector of the selection as the Modify tab builds it.
#include "../inspectors/InspectorTestSupport.h"
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/GroupManager.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

namespace bvtest {

// How a row of a table is edited: typed text, an entry of its list, or a check state.
enum ETRowEdit { eNone, eText, eDrop, eCheck };

// Makes the edit on a shown row and applies it on the recording controller: one modify of target
// that carries exactly the copy flag.
inline void expectEditCarries(CInspector& i, int row, ETRowEdit edit, const char* input, int flag, const CData* target)
{
    ASSERT_TRUE(i.IsRowShown(row));
    RecordingController controller;
    bool taken = false;
    if (edit == eText)
        taken = typeInto(i, row, QString::fromLatin1(input));
    else if (edit == eDrop)
        taken = i.SelectDropItem(row, atoi(input));
    else if (edit == eCheck)
        taken = i.SetCheck(row, atoi(input));
    ASSERT_TRUE(taken);
    EXPECT_TRUE(i.Apply());
    EXPECT_EQ(controller.calls(), std::vector<std::string>{"modify"});
    expectFlags(controller, 0, {flag});
    EXPECT_EQ(controller.targetAt(0), target);
}

// A row of an inspector's table as a test states it: its label and cell, an edit and the copy
// flag that the apply of the edit carries, on a group whose parameters prepare sets first.
template <class P>
struct TRowCase
{
    int row;
    const char* label;
    ETCellType cell;
    ETRowEdit edit;
    const char* input; // text, or the entry or check state as a number
    int flag;
    void (*prepare)(P&);
};

class DesignInspectorTest : public ControllerFixture
{
protected:
    // A combination of the kind (ETCombination) in the project.
    static void addCombination(const char* name, int kind)
    {
        auto* lc = new CFactoredCase(name);
        lc->setCombinationType(ETCombination(kind));
        theProject.add(lc);
    }
    // Every section of the inspector expanded.
    static void expandAll(CInspector& i)
    {
        for (int row = 1; row <= i.RowCount(false); ++row)
            if (i.CellType(row) == ctSection && i.CheckState(row) == 1)
                EXPECT_FALSE(i.SetCheck(row, 0));
    }
    // Each case on a new group of the design type, alone selected, as the Modify tab shows it
    // with every section expanded: row numbers in order, labels, cells, and each edit applied.
    // prepareGroup sets the group itself (its section) before the case's parameters.
    template <class I, class P>
    void expectRowTable(std::span<const TRowCase<P>> cases, int designType,
                        const std::function<void(CDesignGroup&)>& prepareGroup = {})
    {
        int n = 0;
        for (const TRowCase<P>& c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << c.row);
            ASSERT_EQ(c.row, ++n);
            CDesignGroup* g = group(qPrintable(QStringLiteral("G%1").arg(c.row)), designType, [&](CDesignGroup& made) {
                if (prepareGroup)
                    prepareGroup(made);
                c.prepare(*dynamic_cast<P*>(made.non_const_parameters()));
            });
            selectGroups({g});
            auto i = inspector<I>();
            ASSERT_TRUE(i);
            expandAll(*i);
            EXPECT_EQ(i->RowLabel(c.row), QString::fromLatin1(c.label));
            EXPECT_EQ(i->CellType(c.row), c.cell);
            if (c.edit != eNone)
                expectEditCarries(*i, c.row, c.edit, c.input, c.flag, g);
        }
    }
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        a = node(0, 0, 0);
        b = node(120, 0, 0);
        c = node(240, 0, 0);
        m1 = member(a, b);
        m2 = member(b, c);
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // A group of the design type through the controller; prepare sets its values first.
    CDesignGroup* group(const char* name, int type, const std::function<void(CDesignGroup&)>& prepare = {})
    {
        auto* g = new CDesignGroup(name, type);
        if (prepare)
            prepare(*g);
        QString why;
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    }
    // Exactly these groups selected.
    static void selectGroups(std::initializer_list<CDesignGroup*> groups)
    {
        for (int i = 1; i <= theGroupManager.groups(false); ++i)
            theGroupManager.group(i, false)->unSelect();
        for (CDesignGroup* g : groups)
            g->select();
    }
    // The inspector the Modify tab shows for the selected groups (loaded), as its class.
    template <class I>
    static std::unique_ptr<I> inspector()
    {
        CInspector* made = CreateInspector(itDesignGroup, nullptr, nullptr);
        auto* typed = dynamic_cast<I*>(made);
        EXPECT_NE(typed, nullptr);
        if (!typed)
            delete made;
        return std::unique_ptr<I>(typed);
    }

    CNode *a = nullptr, *b = nullptr, *c = nullptr;
    CMember *m1 = nullptr, *m2 = nullptr;
};

} // namespace bvtest

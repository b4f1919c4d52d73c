#pragma once
// The model the design inspector tests work on: a new space-frame project (the program's
// controller) with members and design groups of any module, selection of groups, and the
// inspector of the selection as the Modify tab builds it.
#include "../inspectors/InspectorTestSupport.h"
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

class DesignInspectorTest : public ControllerFixture
{
protected:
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

#pragma once
// The model the design wizard tests work on: a new space-frame project with helpers that add
// members, plates, design groups and meshes through the program's controller, and what a wizard
// step needs to reach the active page and its list.
#include "BVUser/Controller.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>

namespace bvtest {

class DesignModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        DesignLists::resetSortSigns();
    }
    void TearDown() override { theController.closeProject(); }

    static CMember* member(double x1, double y1, double x2, double y2, int material = emtSteel)
    {
        CMember* m = theController.generateMember(CCoordinate(x1, y1, 0), CCoordinate(x2, y2, 0));
        EXPECT_NE(m, nullptr);
        if (m)
            m->non_const_material().type(material);
        return m;
    }
    static CDesignGroup* group(const char* name, std::initializer_list<CMember*> members, int type = 6)
    {
        auto* g = new CDesignGroup(name, type);
        for (CMember* m : members)
            g->addMember(m);
        QString why;
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    }
    static void selectOnly(std::initializer_list<CData*> objects)
    {
        theModel.unSelectEverything();
        for (CData* o : objects)
            o->select();
    }
};

inline CPropertySheet& sheetOf(QDialog& d)
{
    return static_cast<CPropertySheet&>(d);
}
inline UINT activeTemplate(QDialog& d)
{
    return sheetOf(d).GetActivePage()->templateId();
}
inline CBVListCtrl* listOf(QDialog& d, int id)
{
    return dynamic_cast<CBVListCtrl*>(CDlgItems::find(&d, id));
}
// The cell texts of one display column, row by row.
inline QStringList columnTexts(const CBVListCtrl* list, int position)
{
    QStringList out;
    for (int row = 0; row < list->GetItemCount(); ++row)
        out << list->GetItemText(row, position);
    return out;
}
// The texts of the selected rows in display column 0.
inline QStringList selectedNames(const CBVListCtrl* list)
{
    QStringList out;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            out << list->GetItemText(row, 0);
    return out;
}
// Selects exactly the rows whose display column 0 reads one of names.
inline void selectRows(CBVListCtrl* list, const QStringList& names)
{
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, names.contains(list->GetItemText(row, 0)) ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

} // namespace bvtest

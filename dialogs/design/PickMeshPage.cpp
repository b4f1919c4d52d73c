/*
 * Lets the user pick design meshes, starting from the plates that are selected in the model.
 * OnSetActive first sets each mesh's own selection from its plates and then fills the list, and
 * OnKillActive writes the picks back and checks their number against the mode given to the
 * constructor. Rows carry CDesignMesh addresses for the text callback and compare.
 */
#include "dialogs/design/PickMeshPage.h"

#include "QMTData/DesignMesh.h"
#include "QMTData/DesignNames.h"
#include "QMTData/MeshManager.h"
#include "QMTData/SortNames.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/core/MessageBox.h"

const int TPickMeshPage::smHelpContext[] = {IDC_PICK_LIST, 20276, 0, 0};

TPickMeshPage::TPickMeshPage(bool multiSelect)
    : TDesignListPage(IDD_DESIGN_PICKMESH, QStringLiteral("Group"), smHelpContext, "design;mesh",
                      QStringLiteral("Select meshes.  Click header to sort, again to reverse order."), IDC_PICK_PROMPT,
                      IDC_PICK_LIST, false),
      m_multi(multiSelect)
{
    m_list->InsertColumn(colName, QStringLiteral(" Mesh"), LVCFMT_LEFT, 136);
    m_list->InsertColumn(colType, QStringLiteral("Type"), LVCFMT_LEFT, 102);
    m_list->InsertColumn(colFactor, QStringLiteral("LL Red."), LVCFMT_RIGHT, 51);
    m_list->InsertColumn(colPlane, QStringLiteral("Plane"), LVCFMT_RIGHT, 60);
    m_list->InsertColumn(colPerpendicular, QStringLiteral("Perp. Coord."), LVCFMT_RIGHT, 100);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CDesignMesh*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this,
            [this](int sub) { DesignLists::sortOnClick(m_list, sub, DesignLists::dlMeshes, kColumns, compare); });
}

QString TPickMeshPage::cellText(const CDesignMesh& mesh, int column)
{
    switch (column) {
    case colName:
        return mesh.name();
    case colType:
        return CorvaneName(mesh.designType());
    // This column shows the same fixed text for every mesh, so there is nothing in it to sort by.
    case colFactor:
        return QStringLiteral("-NA-");
    case colPlane:
        return mesh.list(13, 0, 0, 0, 0);
    case colPerpendicular:
        return mesh.list(14, 0, 0, 0, 0);
    default:
        return {};
    }
}

// Names compare in sortNames order and type names in the reverse of it. The remaining columns
// return 0, so all meshes count as equal there.
int TPickMeshPage::compare(LPARAM a, LPARAM b, int column)
{
    const auto& ma = *reinterpret_cast<const CDesignMesh*>(a);
    const auto& mb = *reinterpret_cast<const CDesignMesh*>(b);
    switch (column) {
    case colName:
        return sortNames(ma.name(), mb.name());
    case colType:
        return -sortNames(CorvaneName(ma.designType()), CorvaneName(mb.designType()));
    default:
        return 0;
    }
}

BOOL TPickMeshPage::OnSetActive()
{
    std::vector<CData*> meshes;
    std::vector<bool> selected;
    for (int i = 1; i <= theMeshManager.meshes(false); ++i)
        if (CDesignMesh* m = theMeshManager.mesh(i, false)) {
            // The plates decide: a mesh with at least one selected plate becomes selected and any
            // other is cleared, whatever its flag was before. This has to run before isSelected is
            // read for the list.
            if (m->hasSelectedPlates())
                m->select();
            else
                m->unSelect();
            meshes.push_back(m);
            selected.push_back(m->isSelected());
        }
    DesignLists::fill(m_list, m_multi, meshes, selected);
    return TDesignListPage::OnSetActive();
}

BOOL TPickMeshPage::OnKillActive()
{
    // The picks are stored before they are counted, so the meshes keep the new flags even if the
    // exit is refused below.
    const int count = DesignLists::writeBack(m_list);
    if (count < 1) {
        AfxMessageBox(QStringLiteral("Please select at least one mesh."), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A page made for a single pick also refuses two or more meshes here, in addition to passing
    // m_multi to the list.
    if (count > 1 && !m_multi) {
        AfxMessageBox(QStringLiteral("Please select only one mesh."), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TDesignListPage::OnKillActive();
}

/*
 * Offers the plates that no design mesh holds and turns the user's picks into the model's plate
 * selection. The constructor sets up the columns, the cell texts and the sorting, OnInitDialog
 * fills the list from the model, and OnWizardNext writes the picks back and then judges the
 * model's selection rather than the list. Each row carries a plate's address as its data, which
 * the text callback and compare cast back, so only CPlanar objects may go into this list.
 */
#include "dialogs/design/DesignPickPlatesPage.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/SortNames.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QLabel>

// Pairs of control id and help number. The base class gets the array without a length, so the
// closing pair of zeros has to stay last.
const int TDesignPickPlatesPage::smHelpContext[] = {IDC_ELEMENT_LIST, 20277, 0, 0};

namespace {

QString meshName(const CPlanar& plate, const QString& none)
{
    // The result of isPlateMeshed serves directly as the mesh index. When that index gives no
    // mesh, the caller's own text stands in.
    const CDesignMesh* mesh = theMeshManager.mesh(theMeshManager.isPlateMeshed(&plate), false);
    return mesh ? mesh->name() : none;
}

} // namespace

TDesignPickPlatesPage::TDesignPickPlatesPage()
    : TDesignListPage(IDD_PICK_ELEMENTS, QStringLiteral("Select Elements to Check (or Design)"), smHelpContext,
                      "design;plates", QStringLiteral("&Select element(s) to group for design:"), -1, IDC_ELEMENT_LIST,
                      true)
{
    m_list->InsertColumn(colName, QStringLiteral(" Plate"), LVCFMT_LEFT, 51);
    m_list->InsertColumn(colMesh, QStringLiteral("Mesh"), LVCFMT_LEFT, 60);
    m_list->InsertColumn(colThickness, QStringLiteral("Thic."), LVCFMT_LEFT, 48);
    m_list->InsertColumn(colPlane, QStringLiteral("Plane"), LVCFMT_LEFT, 44);
    m_list->InsertColumn(colPerpendicular, QStringLiteral("Perp. Coord."), LVCFMT_LEFT, 64);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CPlanar*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this,
            [this](int sub) { DesignLists::sortOnClick(m_list, sub, DesignLists::dlPlates, kColumns, compare); });
}

QString TDesignPickPlatesPage::cellText(const CPlanar& plate, int column)
{
    switch (column) {
    case colName:
        return plate.name();
    case colMesh:
        return meshName(plate, QStringLiteral("Not Meshed"));
    case colThickness:
        return Units::report(unSmallLength, plate.thickness(), -1, -1, true);
    case colPlane:
        switch (CDesignMesh::FindMeshPlane(plate)) {
        case empXY:
            return QStringLiteral("XY");
        case empYZ:
            return QStringLiteral("YZ");
        case empZX:
            return QStringLiteral("ZX");
        default:
            return QStringLiteral("SKEW");
        }
    default:
        return {};
    }
}

// Names compare in sortNames order, while the other columns are turned round: mesh names are
// negated and the thicker plate gives -1 (0.5 against 0.25 is -1). Thickness is compared and not
// subtracted, since a difference of 0.25 would become 0 as an int.
int TDesignPickPlatesPage::compare(LPARAM a, LPARAM b, int column)
{
    const auto& pa = *reinterpret_cast<const CPlanar*>(a);
    const auto& pb = *reinterpret_cast<const CPlanar*>(b);
    switch (column) {
    case colName:
        return sortNames(pa.name(), pb.name());
    case colMesh:
        return -sortNames(meshName(pa, QStringLiteral("N.A.")), meshName(pb, QStringLiteral("N.A.")));
    case colThickness:
        return pa.thickness() > pb.thickness() ? -1 : (pb.thickness() > pa.thickness() ? 1 : 0);
    case colPlane:
        return CDesignMesh::FindMeshPlane(pb) - CDesignMesh::FindMeshPlane(pa);
    default:
        return 0;
    }
}

BOOL TDesignPickPlatesPage::OnInitDialog()
{
    TDesignListPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    std::vector<CData*> plates;
    std::vector<bool> selected;
    for (CElement* e : theModel.elements(eePlanar, EScope::All)) {
        auto* p = static_cast<CPlanar*>(e);
        // A positive result means that a mesh holds the plate. Its selection is cleared as well as
        // its row left out, because OnWizardNext counts every selected plate in the model and
        // would otherwise count one the user cannot see here.
        if (theMeshManager.isPlateMeshed(p) > 0) {
            p->unSelect();
            continue;
        }
        plates.push_back(p);
        selected.push_back(p->isSelected());
    }
    DesignLists::fill(m_list, true, plates, selected);
    return TRUE;
}

BOOL TDesignPickPlatesPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TDesignListPage::OnSetActive();
}

LRESULT TDesignPickPlatesPage::OnWizardNext()
{
    // This has to come first: the count and the plane test below both read the plates' selection,
    // not the list's.
    DesignLists::writeBack(m_list);
    const QString check = QStringLiteral("Design Check");
    const int selected = theModel.elements(eePlanar, EScope::Selected).size();
    if (selected < 1) {
        MessageBox(nullptr, QStringLiteral("Please select at least one plate"), check, MB_OK | MB_ICONEXCLAMATION);
        // By the MFC convention for wizard pages, -1 keeps the user on this page.
        return -1;
    }
    // A single plate skips the plane test, which is asked only of two or more.
    if (selected > 1 && !CMeshManager::selectedPlatesFormAPlane()) {
        MessageBox(nullptr,
                   QStringLiteral("The selected elements do not lie in a plane, please reselect elements or adjust "
                                  "the coordinates."),
                   check, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return 3008;
}

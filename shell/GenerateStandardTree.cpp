/*
 * Fills the tree with standard structures, built-in meshes and model objects, and acts on presses,
 * drops and double-clicks there. fill rebuilds the items when the structure type differs from the
 * cached one and gives each a numeric id. From then on the methods work by id: a press stores one
 * in m_lastChosen, which cursorName turns into a cursor name and a later fill uses to restore the
 * selection, while a drop or double-click passes one to choose. The id ranges must therefore agree
 * across these methods.
 */
#include "shell/GenerateStandardTree.h"

#include "BVUser/Controller.h"
#include "QMTData/Structure.h"
#include "dialogs/entry/GenerateWizard.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "shell/CreateTree.h"
#include "shell/MainFrame.h"
#include "shell/ModelCommandIds.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

namespace {

// The position is part of the id: entry k becomes item kFirstObject + k, and choose sends k on to
// the main window, so "Plate" at 3 has id 1003. A new order must be matched in cursorName.
const char* const kModelObjects[] = {"Single Node", "Multiple Nodes", "Members",        "Plate",
                                     "Cable",       "Spring Support", "Rigid Diaphragm"};

} // namespace

CGenerateStandardTree::CGenerateStandardTree(CCreateTree* tree) : CCreateData(tree, 0)
{
}

HTREEITEM CGenerateStandardTree::insert(const QString& text, int image, int id, HTREEITEM parent, HTREEITEM after)
{
    TVITEM item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    item.text = text;
    item.iImage = item.iSelectedImage = image + imageBase();
    item.lParam = id;
    return m_tree->insertItem(m_provider, item, parent, after);
}

void CGenerateStandardTree::fill()
{
    const int type = theStructure.type;
    // The type is cached after these checks, so a call made while no project is open leaves the
    // refill pending for a later one.
    if (type == m_structureType || !m_tree || !theController.isProjectOpen())
        return;
    m_structureType = type;
    for (HTREEITEM item : m_roots)
        m_tree->DeleteItem(item); // items deleted since are no items any more: nothing happens
    m_roots.clear();

    // The standard structures that suit the structure type, with their categories and titles.
    m_count = theStandardGenerator.umGetNumberOfMeshes();
    // Element i belongs to structure i, counted from 1. The 0 set here stays for a structure that
    // does not suit the type; the later loop takes 1 off and skips the resulting -1.
    m_categories.assign(size_t(m_count) + 1, 0);
    m_titles = QStringList(m_count + 1, QString());
    for (int i = 1; i <= m_count; ++i) {
        // One flag for each structure type 0 to 5. The range test stands before types[type], so a
        // type outside the range lists no standard structure instead of reading past the array.
        bool types[6] = {};
        if (theStandardGenerator.umGetMeshStructureTypes(i, types) != meshSuccess || type < 0 || type > 5
            || !types[type])
            continue;
        ETMeshCategory category = mcOther;
        theStandardGenerator.umGetMeshGroupType(i, &category);
        m_categories[size_t(i)] = int(category) + 1;
        QString title;
        if (theStandardGenerator.umGetMeshTitle(i, title) == meshSuccess)
            m_titles[i] = title;
    }

    // "Model Objects" first, then the category headings.
    HTREEITEM objects = insert(QStringLiteral("Model Objects"), kModelObjectsImage, kHeading, TVI_ROOT, TVI_FIRST);
    m_roots.push_back(objects);
    HTREEITEM headings[8] = {};
    HTREEITEM after = objects;
    // Passing the previous heading as the one to follow keeps the headings in category order below
    // "Model Objects". Heading c has image c + 1, so they use images 1 to 8, and 9 is the model
    // objects' own.
    for (int c = 0; c < 8; ++c) {
        headings[c] = after = insert(QString::fromLatin1(MeshCategoryName[c]), c + 1, kHeading, TVI_ROOT, after);
        m_roots.push_back(headings[c]);
    }

    // The built-in meshes; a plane structure has no cylinder.
    HTREEITEM plates = headings[mcPlatesTanks];
    std::vector<std::pair<int, HTREEITEM>> choosable;
    insert(QStringLiteral("Quadrilateral Mesh"), mcPlatesTanks + 1, kQuadMesh, plates, TVI_LAST);
    choosable.emplace_back(
        kDiskMesh, insert(QStringLiteral("Circular Disk Mesh"), mcPlatesTanks + 1, kDiskMesh, plates, TVI_LAST));
    if (!theStructure.planar)
        choosable.emplace_back(
            kCylinderMesh,
            insert(QStringLiteral("Cylindrical Mesh"), mcPlatesTanks + 1, kCylinderMesh, plates, TVI_LAST));

    for (int i = 1; i <= m_count; ++i) {
        const int category = m_categories[size_t(i)] - 1;
        if (category < 0 || category > 7 || m_titles[i].isEmpty())
            continue;
        // Ids 0 to 2 belong to the built-in meshes, so structure 1 gets id 3; cursorName takes the
        // 2 off again.
        const int id = i + 2;
        choosable.emplace_back(id, insert(m_titles[i], category + 1, id, headings[category], TVI_LAST));
    }

    // Headings without a structure go.
    for (HTREEITEM& heading : headings) {
        // This has to wait until the structures are in place. The plates heading stays, since it
        // holds at least the quadrilateral mesh.
        if (!m_tree->ItemHasChildren(heading)) {
            m_tree->DeleteItem(heading);
            heading = nullptr;
        }
    }
    std::erase_if(m_roots, [this](HTREEITEM item) { return !m_tree->isItem(item); });

    HTREEITEM singleNode = nullptr;
    for (int k = 0; k <= kLastObject - kFirstObject; ++k) {
        HTREEITEM item =
            insert(QString::fromLatin1(kModelObjects[k]), kModelObjectsImage, kFirstObject + k, objects, TVI_LAST);
        if (k == 0)
            singleNode = item;
    }
    m_tree->Expand(objects, TVE_EXPAND);
    m_tree->EnsureVisible(objects);

    // Stays null before a first choice (m_lastChosen is -1) and when the structure chosen earlier
    // is not listed for the new type.
    HTREEITEM chosen = nullptr;
    if (m_lastChosen == 0) {
        chosen = singleNode;
    } else {
        for (const auto& [id, item] : choosable)
            if (id == m_lastChosen)
                chosen = item;
    }
    m_tree->SelectItem(chosen);
}

void CGenerateStandardTree::OnWindowChange(const CWindowFilter&)
{
    fill();
}

void CGenerateStandardTree::OnLButtonDown(UINT, QPoint)
{
    // A negative id leaves the earlier choice standing. A heading is remembered too, and gets the
    // general cursor.
    if (m_tree->pressedItemId() >= 0)
        m_lastChosen = m_tree->pressedItemId();
}

void CGenerateStandardTree::OnLButtonUp(UINT, QPoint point)
{
    // A release counts as a drop when it lies beyond the right edge of the tree's client area. The
    // item used is the one pressed at the start, not one under the pointer.
    if (!theController.isProjectOpen() || point.x() <= m_tree->GetClientRect().right())
        return;
    const int id = m_tree->pressedItemId();
    if (id < 0 || id == kHeading)
        return;
    choose(id, true);
}

void CGenerateStandardTree::OnDoubleClick(UINT, QPoint)
{
    if (!theController.isProjectOpen())
        return;
    m_lastChosen = m_tree->pressedItemId();
    if (m_lastChosen < 0 || m_lastChosen == kHeading)
        return;
    choose(m_lastChosen, false);
}

void CGenerateStandardTree::choose(int id, bool dropped)
{
    // Model objects are sent as a number from 0: id 1004 goes out as 4. Ids above kLastObject do
    // nothing, and those below kFirstObject go to the wizard unchanged.
    if (id >= kFirstObject) {
        if (id <= kLastObject)
            sendMessage(AfxGetMainWnd(), WM_CREATE_OBJECT, WPARAM(id - kFirstObject), 0);
        return;
    }
    const int result = RunGenerateWizard(id);
    // After a drop the model is fitted into the active view (with Shift held, the selection).
    if (dropped && result != 2)
        if (CMainFrame* frame = GetMainFrame())
            frame->OnCmdMsg(ID_ZOOM_NORMAL, CN_COMMAND, nullptr, nullptr);
}

// Goes by m_lastChosen, so the press must have been recorded first. For a standard structure the
// generator's category decides: id 7 asks about structure 5.
QString CGenerateStandardTree::cursorName() const
{
    const int id = m_lastChosen;
    if (id >= 0 && id < kFirstObject) {
        ETMeshCategory category = mcOther;
        theStandardGenerator.umGetMeshGroupType(id - 2, &category);
        switch (category) {
        case mcTrusses:
            return QStringLiteral("TRUSS_CURSOR");
        case mcPlatesTanks:
            return QStringLiteral("MESH_CURSOR");
        case mcFloorsBeams:
            return QStringLiteral("FLOOR_CURSOR");
        case mcWalls:
            return QStringLiteral("WALL_CURSOR");
        case mcFootings:
            return QStringLiteral("FOOTING_CURSOR");
        case mcRoofSystems:
            return QStringLiteral("ROOF_CURSOR");
        default:
            return QStringLiteral("GENERATE_CURSOR");
        }
    }
    // These ids are kFirstObject plus the position in kModelObjects, so 1005, the spring support,
    // shares the node cursor. The default also serves the headings and -1.
    switch (id) {
    case 1000:
    case 1001:
    case 1005:
        return QStringLiteral("NODE_CURSOR");
    case 1002:
        return QStringLiteral("MEMBER_CURSOR");
    case 1003:
        return QStringLiteral("ELEMENT_CURSOR");
    case 1004:
        return QStringLiteral("CABLE_CURSOR");
    case 1006:
        return QStringLiteral("AREA_CURSOR");
    default:
        return QStringLiteral("GENERATE_CURSOR");
    }
}

#include "shell/LayerTree.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/framework/BVHelpPane.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/AxisAlignedLayerDialog.h"
#include "shell/MainFrame.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>

int CLayerTree::smNextNumber = 1;
QString CLayerTree::smLengthUnit;
int CLayerTree::smStructureType = 6; // no structure type has it

namespace {

// The most items of each list the tree visits.
constexpr int kMostVisited = 500;
// The item's kind of cut view (item data of cut-view items; groups carry 0).
constexpr DWORD_PTR kGroup = 0;

} // namespace

CLayerTree::CLayerTree(QWidget* parent) : CTreeCtrl(parent)
{
}

bool CLayerTree::Create(const QRect& rect, QWidget* parent)
{
    // Child, visible, border, tab stop, buttons, lines, lines at root, selection always shown,
    // check boxes.
    if (!CTreeCtrl::Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES, rect,
                           parent, IDC_LAYER_TREE))
        return false;
    const CResourceHandleScope program(Brevant10Module());
    const QIcon strip = LoadResourceIcon(205);
    if (!strip.isNull())
        SetImageList(strip.pixmap(QSize(64, 16)), 16);
    setMouseTracking(true);
    buildFixedItems();
    return true;
}

LRESULT CLayerTree::OnHelpHitTest(WPARAM, LPARAM) const
{
    return LRESULT(helpContextId());
}

void CLayerTree::buildFixedItems()
{
    if (m_built)
        return;
    m_showAll = InsertItem(QStringLiteral("Show All (Ignore Cut Views)"), 0, 0);
    // Groups carry no check box.
    auto group = [&](const QString& text, int image, HTREEITEM parent) {
        HTREEITEM item = InsertItem(text, image, image, parent);
        SetItemState(item, INDEXTOSTATEIMAGEMASK(0), TVIS_STATEIMAGEMASK);
        SetItemData(item, kGroup);
        return item;
    };
    m_autoPlanes = group(QStringLiteral("Auto-Cut Planes"), kImagePlanes, m_showAll);
    for (int axis = 0; axis < 3; ++axis)
        m_planeGroups[size_t(axis)] = group(QLatin1String(str_auto_plane[axis]), kImagePlanes, m_autoPlanes);
    m_autoVolumes = group(QStringLiteral("Auto-Cut Volumes"), kImageVolumes, m_showAll);
    for (int axis = 0; axis < 3; ++axis)
        m_volumeGroups[size_t(axis)] = group(QLatin1String(str_auto_volume[axis]), kImageVolumes, m_autoVolumes);
    m_myCutViews = group(QStringLiteral("My Cut Views"), kImageVolumes, m_showAll);
    m_built = true;
}

// ---------------------------------------------------------------------------------------------
// Following the windows and the project

void CLayerTree::OnWindowChange(CWindowFilter* filter)
{
    m_filter = filter;
    showFilter();
}

void CLayerTree::OnProjectChange(CWindowFilter* filter)
{
    if (!theController.isProjectOpen())
        return;
    m_filter = filter;
    refresh();
}

void CLayerTree::clear()
{
    endDrag();
    m_filter = nullptr;
    m_autoItems.clear();
    m_customItems.clear();
    m_showAll = m_autoPlanes = m_autoVolumes = m_myCutViews = nullptr;
    m_planeGroups = {};
    m_volumeGroups = {};
    m_built = false;
    m_lastGeneration = 0;
    smNextNumber = 1;
    DeleteAllItems();
}

void CLayerTree::OnLayersChanged(int kind)
{
    switch (kind) {
    case lyRebuild:
    case lyCutViewsEdited:
        refresh();
        applyChecks();
        break;
    case lyCutView:
        SetCheck(m_showAll, false);
        refresh();
        applyChecks();
        for (HTREEITEM item : {m_showAll, m_autoPlanes, m_myCutViews})
            Expand(item, TVE_EXPAND);
        break;
    case lyLayerTree:
        applyChecks();
        break;
    default:
        break;
    }
    redrawActiveView();
}

void CLayerTree::redrawActiveView() const
{
    if (CMainFrame* frame = GetMainFrame())
        frame->windows().redrawActiveGraphicView();
}

// ---------------------------------------------------------------------------------------------
// Building the items

bool CLayerTree::regenerateIfNeeded()
{
    const QString unit = Units::showUnit(unLength);
    const int type = int(theStructure.type);
    const bool changed = unit != smLengthUnit || type != smStructureType;
    smLengthUnit = unit;
    smStructureType = type;
    const std::uint64_t now = theProject.getUITime();
    if (!changed && m_lastGeneration != 0 && m_lastGeneration >= now)
        return false;
    theLayerManager.generateAutoLayers();
    m_lastGeneration = now;
    return true;
}

HTREEITEM CLayerTree::insertCutView(const CLayer& layer, HTREEITEM parent)
{
    HTREEITEM item = InsertItem(layer.name(), kImageCutView, kImageCutView, parent);
    SetItemData(item, DWORD_PTR(layer.kind()));
    SetCheck(item, m_filter && m_filter->layerSet().isIncluded(&layer));
    return item;
}

void CLayerTree::refresh()
{
    for (auto* list : {&m_autoItems, &m_customItems}) {
        for (HTREEITEM item : *list)
            if (isItem(item))
                DeleteItem(item);
        list->clear();
    }
    buildFixedItems();
    if (m_filter && m_filter->layerSet().ignoreLayers())
        SetCheck(m_showAll, true);
    regenerateIfNeeded();
    for (int i = 1; i <= theLayerManager.layers(lkAuto); ++i) {
        const CLayer* layer = theLayerManager.layer(i, lkAuto);
        HTREEITEM parent = m_myCutViews;
        for (int g = 0; g < 6; ++g) {
            const char* text = g < 3 ? str_auto_volume[g] : str_auto_plane[g - 3];
            if (layer->name().contains(QLatin1String(text))) {
                parent = g < 3 ? m_volumeGroups[size_t(g)] : m_planeGroups[size_t(g - 3)];
                break;
            }
        }
        m_autoItems.push_back(insertCutView(*layer, parent));
    }
    for (int i = 1; i <= theLayerManager.layers(lkCustom); ++i)
        m_customItems.push_back(insertCutView(*theLayerManager.layer(i, lkCustom), m_myCutViews));
    Expand(m_showAll, TVE_EXPAND);
    Expand(m_autoPlanes, TVE_EXPAND);
    const int vertical = theProject.designCriteria().getVerticalDirection();
    if (vertical >= 0 && vertical < 3)
        Expand(m_planeGroups[size_t(vertical)], TVE_EXPAND);
    Expand(m_autoVolumes, TVE_EXPAND);
    Expand(m_myCutViews, TVE_EXPAND);
}

template <class F>
void CLayerTree::forEachCutViewItem(F&& f) const
{
    // The children of the six automatic groups, at most 500 together and only while automatic cut
    // views exist; then the children of "My Cut Views", at most 500, while the user has some.
    int visited = 0;
    if (theLayerManager.layers(lkAuto) > 0)
        for (int g = 0; g < 6; ++g) {
            HTREEITEM group = g < 3 ? m_planeGroups[size_t(g)] : m_volumeGroups[size_t(g - 3)];
            for (HTREEITEM item = GetChildItem(group); item && visited < kMostVisited;
                 item = GetNextSiblingItem(item), ++visited)
                f(item);
        }
    visited = 0;
    if (theLayerManager.layers(lkCustom) > 0 || theLayerManager.layers(lkAuto) > 0)
        for (HTREEITEM item = GetChildItem(m_myCutViews); item && visited < kMostVisited;
             item = GetNextSiblingItem(item), ++visited)
            f(item);
}

void CLayerTree::showFilter()
{
    if (!m_filter || !m_built || !isItem(m_showAll))
        return;
    const CLayerSet& set = m_filter->layerSet();
    SetCheck(m_showAll, set.ignoreLayers());
    forEachCutViewItem([&](HTREEITEM item) { SetCheck(item, set.isIncluded(layerOf(item))); });
}

void CLayerTree::applyChecks()
{
    if (!m_filter || !m_built)
        return;
    CLayerSet& set = m_filter->layerSet();
    set.removeAllLayers();
    bool added = false;
    forEachCutViewItem([&](HTREEITEM item) {
        if (GetCheck(item))
            added = set.addLayer(layerOf(item)) || added;
    });
    if (GetCheck(m_showAll) || !added) {
        set.setIgnoreLayers(true);
        SetCheck(m_showAll, true);
    } else {
        set.setIgnoreLayers(false);
    }
}

bool CLayerTree::isCutViewItem(HTREEITEM item) const
{
    return isItem(item) && item != m_showAll && GetItemData(item) != kGroup;
}

bool CLayerTree::isCustomItem(HTREEITEM item) const
{
    return isCutViewItem(item) && GetParentItem(item) == m_myCutViews && GetItemData(item) == DWORD_PTR(lkCustom);
}

CLayer* CLayerTree::layerOf(HTREEITEM item) const
{
    if (!isCutViewItem(item))
        return nullptr;
    return theLayerManager.findLayer(GetItemText(item), int(GetItemData(item)));
}

HTREEITEM CLayerTree::itemOf(const CLayer* layer) const
{
    HTREEITEM found = nullptr;
    if (layer)
        forEachCutViewItem([&](HTREEITEM item) {
            if (!found && layerOf(item) == layer)
                found = item;
        });
    return found;
}

// ---------------------------------------------------------------------------------------------
// The mouse and the keyboard

void CLayerTree::OnLButtonDown(UINT flags, const QPoint& point)
{
    UINT where = 0;
    HTREEITEM item = HitTest(point, &where);
    if (item && (where & TVHT_ONITEMSTATEICON) && GetItemState(item, TVIS_STATEIMAGEMASK) != 0) {
        if (item != m_showAll)
            SetCheck(m_showAll, false);
        if (flags & MK_SHIFT) {
            // Every other child of the parent takes the state the clicked one is about to take.
            const bool next = !GetCheck(item);
            HTREEITEM parent = GetParentItem(item);
            int visited = 0;
            for (HTREEITEM sibling = parent ? GetChildItem(parent) : GetRootItem(); sibling && visited < kMostVisited;
                 sibling = GetNextSiblingItem(sibling), ++visited)
                if (sibling != item && isCutViewItem(sibling))
                    SetCheck(sibling, next);
        } else if (!(flags & MK_CONTROL) && item != m_showAll) {
            // A single choice.
            for (auto* list : {&m_autoItems, &m_customItems})
                for (HTREEITEM other : *list)
                    if (other != item && isItem(other))
                        SetCheck(other, false);
        }
    }
    CTreeCtrl::OnLButtonDown(flags, point);
    if (item)
        sendMessage(AfxGetMainWnd(), WM_LAYERS_CHANGED, lyLayerTree, 0);
}

void CLayerTree::OnMouseMove(UINT flags, const QPoint& point)
{
    BVHelpPane.setUIArea(uiCutView);
    if (!m_dragging) {
        CTreeCtrl::OnMouseMove(flags, point);
        return;
    }
    if (m_dragImage)
        m_dragImage->move(viewport()->mapToGlobal(point) - QPoint(15, 15));
    SelectDropTarget(itemAt(point));
}

void CLayerTree::OnLButtonUp(UINT flags, const QPoint& point)
{
    if (!m_dragging) {
        CTreeCtrl::OnLButtonUp(flags, point);
        return;
    }
    HTREEITEM target = GetDropHilightItem();
    const QString name = isItem(m_dragItem) ? GetItemText(m_dragItem) : QString();
    endDrag();
    if (target != m_myCutViews && !isCustomItem(target)) {
        AfxMessageBox(QStringLiteral("Auto-Generated Cut Views can only be added to the My Cut Views category. If you "
                                     "are trying to make a copy of an auto-layer try dragging it over the My Cut Views "
                                     "category."));
        return;
    }
    const CLayer* layer = theLayerManager.findLayer(name, lkAuto);
    if (!layer)
        return;
    auto copy = std::make_unique<CLayer>(*layer);
    if (theLayerManager.addLayer(lkCustom, copy)) {
        theController.setProjectChanged();
        refresh();
    }
}

void CLayerTree::OnBeginDrag(HTREEITEM item, const QPoint& point)
{
    // Only automatic cut views are dragged.
    if (!isCutViewItem(item) || GetItemData(item) != DWORD_PTR(lkAuto))
        return;
    m_dragItem = item;
    m_dragging = true;
    auto* image = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setPixmap(CreateDragImage(item));
    image->adjustSize();
    image->move(viewport()->mapToGlobal(point) - QPoint(15, 15));
    image->show();
    m_dragImage = image;
    viewport()->grabMouse();
}

void CLayerTree::endDrag()
{
    if (m_dragImage)
        m_dragImage->deleteLater();
    m_dragImage = nullptr;
    if (m_dragging)
        viewport()->releaseMouse();
    SelectDropTarget(nullptr);
    m_dragging = false;
    m_dragItem = nullptr;
}

void CLayerTree::OnKeyUp(int key)
{
    if (key == Qt::Key_Delete)
        OnDeleteCutView();
}

bool CLayerTree::OnItemExpanding(HTREEITEM, UINT)
{
    if (regenerateIfNeeded()) {
        refresh();
        showFilter();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The context menu and its commands

std::vector<std::pair<int, QString>> CLayerTree::contextCommands(HTREEITEM item) const
{
    if (!isItem(item) || item == m_showAll)
        return {};
    if (item == m_myCutViews)
        return {{ID_CREATE_CUT_VIEW, QStringLiteral("Create a Cut View")}};
    if (isCustomItem(item))
        return {{ID_EDIT_CUT_VIEW, QStringLiteral("Edit Selected Cut View")},
                {ID_CREATE_CUT_VIEW, QStringLiteral("Create a Cut View")},
                {ID_DELETE_CUT_VIEW, QStringLiteral("Delete Selected Cut View")}};
    // An automatic cut view (wherever it stands) or one of their groups.
    const bool autoItem = isCutViewItem(item) && GetItemData(item) == DWORD_PTR(lkAuto);
    const bool autoGroup = item == m_autoPlanes || item == m_autoVolumes
        || std::find(m_planeGroups.begin(), m_planeGroups.end(), item) != m_planeGroups.end()
        || std::find(m_volumeGroups.begin(), m_volumeGroups.end(), item) != m_volumeGroups.end();
    if (autoItem || autoGroup)
        return {{ID_REGENERATE_CUT_VIEWS, QStringLiteral("&Regenerate Auto-Cut Views")}};
    return {};
}

void CLayerTree::OnContextMenu(const QPoint& globalPoint)
{
    const auto commands = contextCommands(GetSelectedItem());
    if (commands.empty())
        return;
    QMenu menu(this);
    for (const auto& [id, text] : commands)
        menu.addAction(text)->setData(id);
    if (QAction* chosen = menu.exec(globalPoint))
        runCommand(chosen->data().toInt());
}

void CLayerTree::runCommand(int id)
{
    switch (id) {
    case ID_CREATE_CUT_VIEW:
        OnCreateCutView();
        break;
    case ID_EDIT_CUT_VIEW:
        OnEditCutView();
        break;
    case ID_DELETE_CUT_VIEW:
        OnDeleteCutView();
        break;
    case ID_REGENERATE_CUT_VIEWS:
        OnRegenerate();
        break;
    default:
        break;
    }
}

void CLayerTree::OnCreateCutView()
{
    const int count = theLayerManager.layers(lkCustom);
    if (count >= smNextNumber)
        smNextNumber = count + 1;
    if (count == 0)
        smNextNumber = 1;
    CAxisAlignedLayerDialog dialog(QStringLiteral("My Cut %1").arg(smNextNumber), window());
    if (dialog.DoModal() != IDOK)
        return;
    if (theLayerManager.findLayer(dialog.name)) {
        AfxMessageBox(QStringLiteral("Cut View with this name already exists."));
        return;
    }
    auto layer = std::make_unique<CLayer>(dialog.name, CCutPlane(dialog.volume));
    const CLayer* added = layer.get();
    ++smNextNumber;
    if (!theLayerManager.addCustomViewVolume(layer))
        return; // the new layer goes with its pointer
    theController.setProjectChanged();
    m_customItems.push_back(insertCutView(*added, m_myCutViews));
    if (m_filter && m_filter->layerSet().addLayer(added))
        m_filter->layerSet().setIgnoreLayers(false);
    refresh();
    showFilter();
    redrawActiveView();
}

void CLayerTree::OnEditCutView()
{
    HTREEITEM item = GetSelectedItem();
    if (!isItem(item) || GetParentItem(item) != m_myCutViews)
        return;
    CLayer* layer = theLayerManager.findLayer(GetItemText(item), lkCustom);
    if (!layer)
        return;
    const QString oldName = layer->name();
    CAxisAlignedLayerDialog dialog(layer->cutPlane().box(), oldName, window());
    if (dialog.DoModal() != IDOK)
        return;
    const QString name = dialog.name.trimmed().isEmpty() ? oldName : dialog.name;
    if (name != oldName && theLayerManager.findLayer(name)) {
        AfxMessageBox(QStringLiteral("Cut View with this name already exists."));
        return;
    }
    theLayerManager.setCutPlane(layer, CCutPlane(dialog.volume));
    if (name != oldName && theLayerManager.renameLayer(layer, name)) {
        // The windows that show it keep showing it under its new name.
        for (int i = 1; i <= CountGraphicViews(); ++i)
            if (CGraphicView* view = NthGraphicView(i))
                view->filter().layerSet().renameLayer(lkCustom, oldName, name);
        if (m_filter)
            m_filter->layerSet().renameLayer(lkCustom, oldName, name);
    }
    theController.setProjectChanged();
    refresh();
    showFilter();
    redrawActiveView();
}

void CLayerTree::OnDeleteCutView()
{
    HTREEITEM item = GetSelectedItem();
    CLayer* layer = layerOf(item);
    if (!layer)
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you want to delete this cut view? This operation cannot be undone."),
                      MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    SetCheck(item, false);
    applyChecks();
    if (m_filter && m_filter->layerSet().layers() == 0) {
        SetCheck(m_showAll, true);
        applyChecks();
    }
    for (int i = 1; i <= CountGraphicViews(); ++i)
        if (CGraphicView* view = NthGraphicView(i))
            view->filter().layerSet().removeLayer(layer);
    if (m_filter)
        m_filter->layerSet().removeLayer(layer);
    if (layer->kind() == lkCustom)
        theController.setProjectChanged();
    theLayerManager.removeLayer(layer, true);
    refresh();
    redrawActiveView();
}

void CLayerTree::OnRegenerate()
{
    m_lastGeneration = 0;
    regenerateIfNeeded();
    refresh();
    showFilter();
}

#pragma once
// CLayerTree: the "Cut" tab of the project bar. A tree with check boxes of every cut view, the
// automatic ones under their plane and volume groups and the user's own under "My Cut Views",
// above them "Show All (Ignore Cut Views)". The check marks mirror the layer set of the attached
// window's filter and are written back into it; the context menu creates, edits, deletes and
// regenerates cut views, and an automatic cut view dragged onto "My Cut Views" is copied there.
//
// Items name their cut view by text and kind (item data) and find it in the layer manager when
// used, so an item never holds a cut view that has gone.
#include "toolkit/TreeCtrl.h"

#include <QPointer>

#include <array>
#include <cstdint>

class CLayer;
class CWindowFilter;
class QLabel;
class QMenu;

class CLayerTree : public CTreeCtrl
{
    Q_OBJECT

public:
    enum : int {
        IDC_LAYER_TREE = 105,
        ID_EDIT_CUT_VIEW = 112,
        ID_DELETE_CUT_VIEW = 113,
        ID_REGENERATE_CUT_VIEWS = 114,
        ID_CREATE_CUT_VIEW = 115,
        kHelpContext = 21088,
        // Images of bitmap 205.
        kImageCutView = 0,
        kImagePlanes = 2,
        kImageVolumes = 3,
    };

    explicit CLayerTree(QWidget* parent = nullptr);

    // The tree control with check boxes, its images and the fixed items.
    bool Create(const QRect& rect, QWidget* parent);
    DWORD helpContextId() const { return kHelpContext; }
    // The help-mode hit test at a point of the tree: the cut views carry no help of their own, so
    // every point answers the tree's context-help id.
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam) const;

    // The active window changed: its filter is attached and shown.
    void OnWindowChange(CWindowFilter* filter);
    // The project changed: the filter is attached and the tree rebuilt (automatic cut views made
    // again when the model changed).
    void OnProjectChange(CWindowFilter* filter);
    // The project closed: the filter, the fixed items and the last generation are forgotten, the
    // default-name number goes back to 1 and every item goes.
    void clear();
    // WM_LAYERS_CHANGED by way of the project bar: 0 and 2 rebuild and write the check marks, 1
    // (a new cut view from the selection) unchecks "Show All", rebuilds, writes and opens the
    // groups, 3 writes the check marks. The active graphic view is then redrawn.
    void OnLayersChanged(int kind);

    // The commands of the context menu.
    void OnCreateCutView();
    void OnEditCutView();
    void OnDeleteCutView();
    void OnRegenerate();

    // Makes the automatic cut views again when the length unit or the structure type changed or
    // the project changed since they were last made; true when it did.
    bool regenerateIfNeeded();
    // Rebuilds the cut-view items under the fixed items.
    void refresh();
    // Shows the attached filter's layer set in the check marks.
    void showFilter();
    // Writes the check marks into the attached filter's layer set.
    void applyChecks();

    CWindowFilter* filter() const { return m_filter; }
    // The fixed items (null before they are built).
    HTREEITEM showAllItem() const { return m_showAll; }
    HTREEITEM autoPlanesItem() const { return m_autoPlanes; }
    HTREEITEM autoVolumesItem() const { return m_autoVolumes; }
    HTREEITEM planeGroup(int axis) const { return axis >= 0 && axis < 3 ? m_planeGroups[size_t(axis)] : nullptr; }
    HTREEITEM volumeGroup(int axis) const { return axis >= 0 && axis < 3 ? m_volumeGroups[size_t(axis)] : nullptr; }
    HTREEITEM myCutViewsItem() const { return m_myCutViews; }
    // The item of a cut view (null: none), and the cut view of an item (null: a group, or gone).
    HTREEITEM itemOf(const CLayer* layer) const;
    CLayer* layerOf(HTREEITEM item) const;
    // The context menu of an item: its command ids and texts, in order.
    std::vector<std::pair<int, QString>> contextCommands(HTREEITEM item) const;
    // Runs a command of the context menu.
    void runCommand(int id);
    bool isDragging() const { return m_dragging; }

    // The number of the next default name "My Cut %i" (1 at start and after the project closes).
    static int nextCutNumber() { return smNextNumber; }

protected:
    void OnLButtonDown(UINT flags, const QPoint& point) override;
    void OnLButtonUp(UINT flags, const QPoint& point) override;
    void OnMouseMove(UINT flags, const QPoint& point) override;
    void OnKeyUp(int key) override;
    void OnContextMenu(const QPoint& globalPoint) override;
    void OnBeginDrag(HTREEITEM item, const QPoint& point) override;
    bool OnItemExpanding(HTREEITEM item, UINT code) override;

private:
    void buildFixedItems();
    // The cut-view items (both lists), visiting at most 500 of each list.
    template <class F>
    void forEachCutViewItem(F&& f) const;
    bool isCutViewItem(HTREEITEM item) const;
    bool isCustomItem(HTREEITEM item) const;
    void endDrag();
    void redrawActiveView() const;
    HTREEITEM insertCutView(const CLayer& layer, HTREEITEM parent);

    CWindowFilter* m_filter = nullptr;
    std::vector<HTREEITEM> m_autoItems;
    std::vector<HTREEITEM> m_customItems;
    HTREEITEM m_showAll = nullptr;
    HTREEITEM m_autoPlanes = nullptr;
    std::array<HTREEITEM, 3> m_planeGroups{};
    HTREEITEM m_autoVolumes = nullptr;
    std::array<HTREEITEM, 3> m_volumeGroups{};
    HTREEITEM m_myCutViews = nullptr;
    bool m_built = false;
    std::uint64_t m_lastGeneration = 0;

    // The drag of an automatic cut view.
    QPointer<QLabel> m_dragImage;
    bool m_dragging = false;
    HTREEITEM m_dragItem = nullptr;

    static int smNextNumber;
    static QString smLengthUnit;
    static int smStructureType;
};

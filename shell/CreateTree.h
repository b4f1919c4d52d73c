#pragma once
// CCreateTree: the "Create" tab of the project bar. A tree from which the user starts the
// generation of standard structures and meshes, the creation of single model objects and the
// opening of custom report styles, by double-clicking an item or by dragging it out of the tree
// to the right and releasing it there. Two providers fill it: the standard structures and model
// objects (provider 0, CGenerateStandardTree) and the report styles (provider 1, CReportTree).
// Every item's value holds its provider and the provider's item id:
// value = (provider + 1) x 100000 + id.
#include "toolkit/TreeCtrl.h"

#include <memory>

class CCreateData;
class CWindowFilter;

class CCreateTree : public CTreeCtrl
{
    Q_OBJECT

public:
    static constexpr int kProviders = 2;
    // The pressed provider when none is.
    static constexpr int kNoProvider = 2;
    static constexpr UINT kTreeId = 101;
    static constexpr DWORD kHelpId = 21084;

    explicit CCreateTree(QWidget* parent = nullptr);
    ~CCreateTree() override;

    // Builds both providers, the tree (id 101) and its images; fills it while a project is open.
    bool Create(QWidget* parent);

    // The value of an item of a provider, and back: false when the value is not one of an item
    // of provider 0 or 1 (the outputs are then left alone).
    static DWORD_PTR encodeValue(int provider, int id);
    static bool decodeValue(DWORD_PTR value, int& provider, int& id);

    // While a project is open, every provider inserts its items (provider 0 first).
    virtual void fill();
    // Every provider follows the window.
    virtual void OnWindowChange(const CWindowFilter& filter);
    // Inserts an item of a provider under parent after the sibling after: the record's text,
    // images and, in lParam, the provider's item id, which the tree encodes into the item's value.
    // Null for a provider above 1.
    HTREEITEM insertItem(int provider, const TVITEM& item, HTREEITEM parent, HTREEITEM after);
    // Ends a drag out of the tree: nothing pressed, the arrow cursor, the help pane's picture
    // hidden.
    void cancelDrag();
    // Project closed: the drag state is cleared.
    void resetDrag();

    CCreateData* provider(int index) const;
    int pressedProvider() const { return m_pressedProvider; }
    int pressedItemId() const { return m_pressedItemId; }
    bool isOutside() const { return m_outside; }
    // The item of a provider's id; null when none is in the tree.
    HTREEITEM findItem(int provider, int id) const;

    // The client area.
    QRect GetClientRect() const;
    // The help-mode hit test at a point of the tree: its items carry no help of their own, so
    // every point answers the tree's context-help id.
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam) const;

protected:
    // Each runs the tree's own handling first.
    void OnLButtonDown(UINT flags, const QPoint& point) override;
    void OnLButtonUp(UINT flags, const QPoint& point) override;
    void OnLButtonDblClk(UINT flags, const QPoint& point) override;
    void OnMouseMove(UINT flags, const QPoint& point) override;

private:
    // Whether the point lies to the right of the client area.
    bool isRightOfTree(QPoint point) const;

    std::unique_ptr<CCreateData> m_providers[kProviders];
    int m_pressedProvider = kNoProvider;
    int m_pressedItemId = -1;
    bool m_outside = false;
};

// The cursor resource of a name ("cursors/<name>.svg" of the program's resources), its hot spot
// at the top left; the arrow when there is none.
QCursor CreateTreeCursor(const QString& name);

#pragma once
// CGenerateStandardTree: provider 0 of the Create tab. The standard structures of the generator
// that suit the model's structure type, by category, the three built-in meshes under "Plates &
// Tanks", and the model objects. A double-click or a drop to the right of the tree runs the
// standard structure wizard (a drop then fits the model into the active view) or asks the main
// frame to create the model object (WM_CREATE_OBJECT).
//
// Item ids: 10000 the headings; 0, 1, 2 the quadrilateral, circular disk and cylindrical meshes;
// 3 .. 999 standard structure id - 2; 1000 .. 1006 the model objects.
#include "shell/CreateData.h"
#include "toolkit/TreeCtrl.h"

#include <QStringList>
#include <vector>

class CGenerateStandardTree : public CCreateData
{
public:
    static constexpr int kHeading = 10000;
    static constexpr int kQuadMesh = 0;
    static constexpr int kDiskMesh = 1;
    static constexpr int kCylinderMesh = 2;
    static constexpr int kFirstShape = 3;
    static constexpr int kFirstObject = 1000;
    static constexpr int kLastObject = 1006;
    static constexpr int kModelObjectsImage = 9;

    explicit CGenerateStandardTree(CCreateTree* tree);

    // Refills when the structure type changed since the last fill.
    void fill() override;
    // The window's structure type may have changed: refills as fill does.
    void OnWindowChange(const CWindowFilter& filter) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnDoubleClick(UINT flags, QPoint point) override;
    QString cursorName() const override;
    int imageBase() const override { return 0; }

    int lastChosen() const { return m_lastChosen; }
    int cachedStructureType() const { return m_structureType; }

private:
    // Runs what the item of the id stands for; a drop fits the model into the active view after
    // a wizard that was not cancelled (with Shift held, the selection).
    void choose(int id, bool dropped);
    HTREEITEM insert(const QString& text, int image, int id, HTREEITEM parent, HTREEITEM after);

    int m_structureType = -1;
    int m_lastChosen = -1;
    // By standard structure 1 .. count (element 0 unused): category + 1 (0 not listed), title.
    std::vector<int> m_categories;
    QStringList m_titles;
    int m_count = 0;
    // The root items this provider inserted (their children go with them).
    std::vector<HTREEITEM> m_roots;
};

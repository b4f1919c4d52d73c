#pragma once
// CCreateData: a provider of items of the Create tab's tree (CCreateTree). The tree does not know
// its items: each provider inserts its own (fill), and the tree passes the mouse actions on an
// item to the provider that owns it. A provider's item ids are its own; the tree encodes them
// with the provider in the item values.
#include "toolkit/core/WinTypes.h"

#include <QPoint>
#include <QString>

class CCreateTree;
class CWindowFilter;

class CCreateData
{
public:
    CCreateData(CCreateTree* tree, int provider) : m_tree(tree), m_provider(provider) {}
    virtual ~CCreateData() = default;
    CCreateData(const CCreateData&) = delete;
    CCreateData& operator=(const CCreateData&) = delete;

    // Inserts the provider's items into the tree.
    virtual void fill() = 0;
    // The active window changed.
    virtual void OnWindowChange(const CWindowFilter& filter) = 0;
    // An item of the provider was pressed.
    virtual void OnLButtonDown(UINT flags, QPoint point) = 0;
    // The button was released after a press on an item of the provider: the drop.
    virtual void OnLButtonUp(UINT flags, QPoint point) = 0;
    // An item of the provider without children was double-clicked.
    virtual void OnDoubleClick(UINT flags, QPoint point) = 0;
    // The cursor resource shown while an item is dragged out of the tree; empty for none.
    virtual QString cursorName() const = 0;
    // Index of the provider's first image in the tree's image list.
    virtual int imageBase() const = 0;

    int provider() const { return m_provider; }

protected:
    CCreateTree* m_tree;
    int m_provider;
};

#pragma once
// CNodeView: the result graph of one node over time (a window of its own).
#include "results/GraphView.h"

class CNodeView : public CGraphView
{
    Q_OBJECT

public:
    explicit CNodeView(QWidget* parent = nullptr) : CGraphView(wtNodeGraph, parent) {}

protected:
    CNodeView(int windowType, QWidget* parent) : CGraphView(windowType, parent) {}
};

#pragma once
// CMemberView: the result graph of one member (the member-graph tab of a graphic window).
#include "results/GraphView.h"

class CMemberView : public CGraphView
{
    Q_OBJECT

public:
    explicit CMemberView(QWidget* parent = nullptr) : CGraphView(wtMemberGraph, parent) {}

protected:
    CMemberView(int windowType, QWidget* parent) : CGraphView(windowType, parent) {}
};

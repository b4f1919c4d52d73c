#pragma once
// CMultiMemberView: the result graph of a chain of members (the member-graph tab of a graphic window).
#include "results/GraphView.h"

class CMultiMemberView : public CGraphView
{
    Q_OBJECT

public:
    explicit CMultiMemberView(QWidget* parent = nullptr) : CGraphView(wtMemberGraph, parent) {}

protected:
    CMultiMemberView(int windowType, QWidget* parent) : CGraphView(windowType, parent) {}
};

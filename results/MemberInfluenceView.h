#pragma once
// CMemberInfluenceView: the influence graph of one member (a window of its own).
#include "results/MemberView.h"

class CMemberInfluenceView : public CMemberView
{
    Q_OBJECT

public:
    explicit CMemberInfluenceView(QWidget* parent = nullptr) : CMemberView(wtInfluenceGraph, parent) {}

protected:
    CMemberInfluenceView(int windowType, QWidget* parent) : CMemberView(windowType, parent) {}
};

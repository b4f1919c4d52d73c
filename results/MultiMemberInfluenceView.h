#pragma once
// CMultiMemberInfluenceView: the influence graph of a chain of members (a window of its own).
#include "results/MultiMemberView.h"

class CMultiMemberInfluenceView : public CMultiMemberView
{
    Q_OBJECT

public:
    explicit CMultiMemberInfluenceView(QWidget* parent = nullptr) : CMultiMemberView(wtMultiInfluenceGraph, parent) {}

protected:
    CMultiMemberInfluenceView(int windowType, QWidget* parent) : CMultiMemberView(windowType, parent) {}
};

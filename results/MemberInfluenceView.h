#pragma once
// CMemberInfluenceView: the influence graph of one member (a window of its own).
#include "results/MemberView.h"

class CMemberInfluenceView : public CMemberView
{
    Q_OBJECT

public:
    explicit CMemberInfluenceView(QWidget* parent = nullptr) : CMemberView(wtInfluenceGraph, parent) {}

    // The influence lines come with their own fill; until then the graph shows nothing and offers
    // no report.
    void FillGraph(const char*, int, int) override {}
    bool hidesReportItem() const override { return true; }

protected:
    CMemberInfluenceView(int windowType, QWidget* parent) : CMemberView(windowType, parent) {}
};

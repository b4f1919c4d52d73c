#pragma once
// CMultiMemberInfluenceView: the influence graph of a chain of members (a window of its own).
#include "results/MultiMemberView.h"

class CMultiMemberInfluenceView : public CMultiMemberView
{
    Q_OBJECT

public:
    explicit CMultiMemberInfluenceView(QWidget* parent = nullptr) : CMultiMemberView(wtMultiInfluenceGraph, parent) {}

    // The influence lines come with their own fill; until then the graph shows nothing and offers
    // no report.
    void FillGraph(const char*, int, int) override {}
    bool hidesReportItem() const override { return true; }

protected:
    CMultiMemberInfluenceView(int windowType, QWidget* parent) : CMultiMemberView(windowType, parent) {}
};

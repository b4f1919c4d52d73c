#pragma once
// CMemberInfluenceView: the influence graph of a moving-load case (a window of its own): how a
// response at one point of the structure (a member at a distance from its start, or a node)
// changes while a unit load travels along the path member of the case's first moving load. The x
// axis runs along that member from its start, with its end nodes marked; each curve holds the
// response at every load station of the moving-load manager. It is a member graph in all else,
// without the member report.
#include "results/MemberView.h"

class CNode;

class CMemberInfluenceView : public CMemberView
{
    Q_OBJECT

public:
    explicit CMemberInfluenceView(QWidget* parent = nullptr);
    ~CMemberInfluenceView() override;

    // Loads the influence lines; the chart keeps what it showed unless the filter has a
    // moving-load service case with results and a member or node, and the case's first moving
    // load has a member.
    void FillGraph(const char* text, int a, int b) override;
    // Reports the filter to the main window and nothing else.
    LRESULT OnFilterChanged() override;
    // The selection is not followed.
    void updateSelection() override { update(); }
    bool hidesReportItem() const override { return true; }

    // The influence point of the last fill.
    CMember* influenceMember() const { return m_member; }
    CNode* influenceNode() const { return m_node; }

protected:
    bool hasValidResults() const override;

private:
    CMember* m_member = nullptr; // kept for one fill only
    CNode* m_node = nullptr;
};

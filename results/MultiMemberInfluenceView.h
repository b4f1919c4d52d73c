#pragma once
// CMultiMemberInfluenceView: the influence graph over a chain of members (a window of its own):
// how a response at one point of the structure (a member at a distance from its start, or a node)
// changes while a unit load stands in turn at each load station of each member of the chain; the
// stations are laid end to end along the distance axis. The case must be a service case with
// results; it needs no moving loads.
//
// The load runs along the influence member alone when the point is on a member. With a node as
// the point it runs along the load path the window was opened for (the members of the case's
// moving loads), else along the selected members when they form one chain, else along the first
// selected member (or the first of the model); the node stays the influence point in every case.
#include "results/MultiMemberView.h"

#include <cstdint>
#include <vector>

class CNode;

class CMultiMemberInfluenceView : public CMultiMemberView
{
    Q_OBJECT

public:
    explicit CMultiMemberInfluenceView(QWidget* parent = nullptr);
    ~CMultiMemberInfluenceView() override;

    void FillGraph(const char* text, int a, int b) override;
    // The selection is not followed.
    void updateSelection() override { update(); }
    bool hidesReportItem() const override { return true; }

    // The path the unit load runs along when the influence point is a node (members in order).
    void setLoadPath(const std::vector<CMember*>& members);

    CMember* influenceMember() const { return m_member; }
    CNode* influenceNode() const { return m_node; }

protected:
    bool hasValidResults() const override;

private:
    void buildInfluenceChain();

    CMember* m_member = nullptr; // kept for one fill only
    CNode* m_node = nullptr;
    std::vector<std::uint32_t> m_path;
};

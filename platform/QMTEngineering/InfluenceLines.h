#pragma once
// CInfluenceLines: the analysis engine's influence source (CInfluenceSource of the model
// library): the linear static analysis of the open project under a unit load, one force unit down
// along the vertical axis, standing in turn at each station of a loaded member. The structure is
// set up and factored once for the loaded members asked together, each station being one more
// right-hand side; the load cases of the project play no part. Responses are read from that
// analysis: node displacements and support reactions (global), and the internal forces and
// translations of a member at any distance along it (local).
//
// A model that the analysis cannot take answers nothing. P-delta and second-order methods are
// left out: an influence line is a first-order quantity.
#include "QMTData/InfluenceSource.h"

#include <cstdint>
#include <memory>
#include <vector>

class CInfluenceLines : public CInfluenceSource
{
public:
    CInfluenceLines();
    ~CInfluenceLines() override;

    bool influence(ETResponse response, const CMember* member, const CNode* node, double distance, int direction,
                   const CMember& loaded, int stations, std::vector<double>& out) override;
    void prepare(const std::vector<const CMember*>& loaded, int stations) override;
    void forget() override;

    // Analyses run since construction (one per prepare or per loaded member asked alone).
    int analyses() const { return m_analyses; }

private:
    struct Set;
    Set* solve(const std::vector<const CMember*>& loaded, int stations);
    Set* find(std::uint32_t loaded, int stations) const;

    std::vector<std::unique_ptr<Set>> m_sets;
    int m_analyses = 0;
};

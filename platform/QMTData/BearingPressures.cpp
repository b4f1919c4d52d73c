/*
 * Turns the spring forces of one result case into ground pressure at the plate corners. The
 * constructor works in three passes whose order matters: the plates give their nodes a tributary
 * area and a mean normal, the displacement springs then spread their force over that area, and
 * last the plates with a corner on such a spring are marked. The accessors only read the arrays
 * filled there, indexed as the result layout numbers its nodes and plates.
 */
#include "QMTData/BearingPressures.h"

#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Spring.h"

#include <array>
#include <cmath>

CBearingPressures::CBearingPressures(const CResultCase& resultCase)
{
    const CResultLayout* layout = resultCase.layout();
    // Without a layout or valid results the arrays stay empty, and the accessors' range checks
    // then answer 0 or false for each index.
    if (!layout || !resultCase.isValid())
        return;
    const int nodes = layout->nodeCount();
    m_pressure.assign(size_t(nodes), 0.0);
    m_springs.assign(size_t(nodes), 0);
    m_bears.assign(size_t(layout->plateCount()), 0);
    // Each node's tributary area and the plates' mean normal there.
    std::vector<double> tributary(size_t(nodes), 0.0);
    std::vector<std::array<double, 3>> normal(size_t(nodes), {0.0, 0.0, 0.0});
    const auto at = [&](int node, int c) { return layout->nodePosition(node, c); };
    for (int i = 0; i < layout->plateCount(); ++i) {
        const std::array<int, 4>& corners = layout->plateCorners(i);
        // A triangle has a negative fourth corner or its first corner repeated there.
        const int count = corners[3] >= 0 && corners[3] != corners[0] ? 4 : 3;
        double area = 0.0;
        // The area is summed over a fan from corner 0, half a cross product each: triangle 0-1-2,
        // and 0-2-3 as well for a quadrilateral.
        for (int t = 0; t + 2 < count; ++t) {
            double e1[3], e2[3];
            for (int c = 0; c < 3; ++c) {
                e1[c] = at(corners[size_t(t + 1)], c) - at(corners[0], c);
                e2[c] = at(corners[size_t(t + 2)], c) - at(corners[0], c);
            }
            const double x = e1[1] * e2[2] - e1[2] * e2[1], y = e1[2] * e2[0] - e1[0] * e2[2],
                         z = e1[0] * e2[1] - e1[1] * e2[0];
            area += 0.5 * std::sqrt(x * x + y * y + z * z);
        }
        for (int k = 0; k < count; ++k) {
            const size_t n = size_t(corners[size_t(k)]);
            tributary[n] += area / count;
            // Plates may face either way: each adds its normal in the sense of those before it.
            double z[3] = {layout->plateAxis(i, 2, 0), layout->plateAxis(i, 2, 1), layout->plateAxis(i, 2, 2)};
            // The sum starts at zero, so the first plate keeps its own sense; a later one facing
            // the other way is flipped, or opposite normals would cancel.
            const double sense = z[0] * normal[n][0] + z[1] * normal[n][1] + z[2] * normal[n][2] < 0.0 ? -1.0 : 1.0;
            for (int c = 0; c < 3; ++c)
                normal[n][size_t(c)] += sense * area * z[c];
        }
    }
    const int firstSpring = layout->firstOf(CResultLayout::Kind::Spring);
    for (int i = 0; i < layout->springCount(); ++i) {
        if (layout->springIsRotational(i))
            continue;
        const auto* spring = dynamic_cast<const CSpring*>(modelLookup::element(layout->springId(i)));
        const CNode* node = spring ? spring->node() : nullptr;
        const CResultLayout::Entry* e = node ? layout->find(node->id()) : nullptr;
        const CResult* r = resultCase.resultAt(firstSpring + i);
        // A node that no plate touches has no tributary area to divide by, so its springs are
        // passed over.
        if (!e || e->kind != CResultLayout::Kind::Node || !r || tributary[size_t(e->index)] <= 0.0)
            continue;
        const size_t n = size_t(e->index);
        const std::array<double, 3>& m = normal[n];
        const double d[3] = {spring->cosine(0), spring->cosine(1), spring->cosine(2)};
        const double dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const double ml = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        if (dl <= 0.0 || ml <= 0.0)
            continue;
        // Only the part of the force along the normal counts, and the absolute value drops the
        // arbitrary senses of both directions. A force of -10 along the normal over a tributary
        // area of 25 adds 0.4; a spring lying in the plate's plane adds 0.
        const double along = std::abs(d[0] * m[0] + d[1] * m[1] + d[2] * m[2]) / (dl * ml);
        // A spring's force is positive in tension: the ground presses when it is negative.
        m_pressure[n] -= r->force(1, 0) * along / tributary[n];
        m_springs[n] = 1;
    }
    for (int i = 0; i < layout->plateCount(); ++i) {
        const std::array<int, 4>& corners = layout->plateCorners(i);
        // A triangle's fourth corner is negative or repeats its first, so testing all four changes
        // nothing.
        for (int k = 0; k < 4; ++k)
            if (corners[size_t(k)] >= 0 && m_springs[size_t(corners[size_t(k)])])
                m_bears[size_t(i)] = 1;
    }
}

bool CBearingPressures::bears(int plate) const
{
    return plate >= 0 && plate < int(m_bears.size()) && m_bears[size_t(plate)];
}

double CBearingPressures::atNode(int node) const
{
    return node >= 0 && node < int(m_pressure.size()) ? m_pressure[size_t(node)] : 0.0;
}

bool CBearingPressures::onSprings(int node) const
{
    return node >= 0 && node < int(m_springs.size()) && m_springs[size_t(node)];
}

bool CBearingPressures::platesRestOnSprings(const CResultLayout& layout)
{
    if (layout.plateCount() == 0)
        return false;
    std::vector<char> corner(size_t(layout.nodeCount()), 0);
    for (int i = 0; i < layout.plateCount(); ++i)
        for (int n : layout.plateCorners(i))
            if (n >= 0)
                corner[size_t(n)] = 1;
    for (int i = 0; i < layout.springCount(); ++i) {
        if (layout.springIsRotational(i))
            continue;
        const auto* spring = dynamic_cast<const CSpring*>(modelLookup::element(layout.springId(i)));
        const CNode* node = spring ? spring->node() : nullptr;
        const CResultLayout::Entry* e = node ? layout.find(node->id()) : nullptr;
        if (e && e->kind == CResultLayout::Kind::Node && corner[size_t(e->index)])
            return true;
    }
    return false;
}

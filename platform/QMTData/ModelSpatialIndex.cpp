/*
 * Keeps, per model, one grid of nodes and one of members in a shared map, so that searches by
 * place need not walk the whole model. The outermost CModelSpatialIndex builds both grids, and
 * inner ones only raise the depth count. While they are open, added, taken and reset keep them in
 * step with the model's lists. Queries take candidates from a grid, then use the model's own
 * positions to settle the order. With no open index they return false, which leaves the search to
 * the caller.
 */
#include "QMTData/ModelSpatialIndex.h"

#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/SpatialGrid.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

struct SIndex
{
    // Number of CModelSpatialIndex objects alive for this model; the entry is erased when it falls
    // back to 0.
    int depth = 0;
    std::unique_ptr<CSpatialGrid> nodes;
    std::unique_ptr<CSpatialGrid> members;
};

// The open indexes by model (the program has one model; tests make others).
std::unordered_map<const CModel*, SIndex>& indexes()
{
    static std::unordered_map<const CModel*, SIndex> all;
    return all;
}

SIndex* openIndex(const CModel& model)
{
    auto& all = indexes();
    const auto it = all.find(&model);
    // An entry exists before build has given it grids, so one without grids counts as not open.
    return it == all.end() || !it->second.nodes ? nullptr : &it->second;
}

CSpatialGrid::Box boxOf(const CCoordinate& a, const CCoordinate& b, double grow)
{
    // Sorts each axis, so the ends may come in either order: x of 5 and 2 with grow 1 gives 1 to
    // 6.
    return {std::min(a.x(), b.x()) - grow, std::min(a.y(), b.y()) - grow, std::min(a.z(), b.z()) - grow,
            std::max(a.x(), b.x()) + grow, std::max(a.y(), b.y()) + grow, std::max(a.z(), b.z()) + grow};
}

void enter(SIndex& index, const CData* object)
{
    // Members lacking an end node have no box and stay out of the grid; objects of other kinds are
    // ignored.
    if (auto* n = dynamic_cast<const CNode*>(object))
        index.nodes->insert(n, boxOf(*n, *n, 0));
    else if (auto* e = dynamic_cast<const CElement*>(object);
             e && e->elementType() == eeMember && e->node(1) && e->node(2))
        index.members->insert(e, boxOf(*e->node(1), *e->node(2), 0));
}

void build(const CModel& model, SIndex& index)
{
    // Cells about as long as the members, so that a member spans a few.
    double length = 0;
    int counted = 0;
    for (int i = 1; i <= model.elements(eeMember, false); ++i) {
        const CElement* e = model.element(eeMember, i, false);
        if (e->node(1) && e->node(2)) {
            length += e->node(1)->distanceTo(*e->node(2));
            ++counted;
        }
    }
    // Members of 100 and 200 give cells of 150; a model without members gets 120. The lower bound
    // keeps the cell above zero when all members have coinciding ends.
    const double cell = std::max(counted ? length / counted : 120.0, 1000 * CCoordinate::tolerance);
    index.nodes = std::make_unique<CSpatialGrid>(cell);
    index.members = std::make_unique<CSpatialGrid>(cell);
    for (int i = 1; i <= model.nodes(false); ++i)
        enter(index, model.node(i, false));
    for (int i = 1; i <= model.elements(eeMember, false); ++i)
        enter(index, model.element(eeMember, i, false));
}

} // namespace

CModelSpatialIndex::CModelSpatialIndex(CModel& model) : m_model(model)
{
    SIndex& index = indexes()[&model];
    if (index.depth++ == 0)
        build(model, index);
}

CModelSpatialIndex::~CModelSpatialIndex()
{
    auto& all = indexes();
    const auto it = all.find(&m_model);
    if (it != all.end() && --it->second.depth <= 0)
        all.erase(it);
}

bool HasSpatialIndex(const CModel& model)
{
    return openIndex(model) != nullptr;
}

bool MembersNear(const CModel& model, const CCoordinate& a, const CCoordinate& b, double tol,
                 std::vector<CElement*>& out)
{
    out.clear();
    const SIndex* index = openIndex(model);
    if (!index)
        return false;
    std::vector<const void*> near;
    index->members->query(boxOf(a, b, tol), near);
    std::vector<std::pair<int, CElement*>> ordered;
    for (const void* o : near) {
        auto* e = static_cast<CElement*>(const_cast<void*>(o));
        // Candidates the model does not list have index 0 and are dropped.
        if (const int i = model.index(e))
            ordered.emplace_back(i, e);
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& entry : ordered)
        out.push_back(entry.second);
    return true;
}

namespace spatialIndex {

bool nodeAt(const CModel& model, const CCoordinate& p, double tol, CNode*& found)
{
    found = nullptr;
    const SIndex* index = openIndex(model);
    if (!index)
        return false;
    std::vector<const void*> near;
    index->nodes->query(boxOf(p, p, tol), near);
    int foundIndex = 0;
    for (const void* o : near) {
        auto* n = static_cast<CNode*>(const_cast<void*>(o));
        // The query box is a cube: with tol 1, a node off by 0.9 in x and y lies inside it but is
        // about 1.27 away.
        if (n->distanceTo(p) >= tol)
            continue;
        const int i = model.index(n);
        // Candidates at positions 7 and 3 yield 3, whatever order the grid returns them in.
        if (i > 0 && (!found || i < foundIndex)) {
            found = n;
            foundIndex = i;
        }
    }
    // True with found null means that the index was searched and no node matched.
    return true;
}

void added(const CModel& model, const CData* object)
{
    if (SIndex* index = openIndex(model))
        enter(*index, object);
}

void taken(const CModel& model, const CData* object)
{
    if (SIndex* index = openIndex(model)) {
        index->nodes->remove(object);
        index->members->remove(object);
    }
}

void reset(const CModel& model)
{
    // Replaces both grids but leaves depth alone, so the open scopes still close correctly.
    if (SIndex* index = openIndex(model))
        build(model, *index);
}

} // namespace spatialIndex

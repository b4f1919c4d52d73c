#pragma once
// A spatial index of a model's nodes and members for runs of additions (a generator making
// thousands of objects): while one is open, CModel::nodeAt and MembersNear look in a grid instead
// of walking every node or member. Nodes and members may be added and taken out meanwhile; no node
// may move and no member may grow beyond the box of its end nodes (a split member only shrinks).
// Scopes nest; the index is dropped when the outermost one ends.
//
//     {
//         CModelSpatialIndex index(theModel);
//         ... generate ...
//     }
#include <vector>

class CCoordinate;
class CData;
class CElement;
class CModel;
class CNode;

class CModelSpatialIndex
{
public:
    explicit CModelSpatialIndex(CModel& model);
    ~CModelSpatialIndex();
    CModelSpatialIndex(const CModelSpatialIndex&) = delete;
    CModelSpatialIndex& operator=(const CModelSpatialIndex&) = delete;

private:
    CModel& m_model;
};

// True when an index of the model is open.
bool HasSpatialIndex(const CModel& model);
// The members of the model whose end nodes' box comes within tol of the box of a and b, in model
// order (possibly a few more); false (and none) when no index is open.
bool MembersNear(const CModel& model, const CCoordinate& a, const CCoordinate& b, double tol,
                 std::vector<CElement*>& out);

// The model's side of the index (called by CModel only).
namespace spatialIndex {
// The first node in model order within tol of p; false when no index is open.
bool nodeAt(const CModel& model, const CCoordinate& p, double tol, CNode*& found);
void added(const CModel& model, const CData* object);
void taken(const CModel& model, const CData* object);
// The model was emptied or exchanged: an open index is built again.
void reset(const CModel& model);
} // namespace spatialIndex

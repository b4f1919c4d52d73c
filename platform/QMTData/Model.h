#pragma once
// CModel (global theModel): the structural model. It owns its nodes, elements (by ETElement kind),
// areas, area sides, rigid diaphragms, foundations and the custom sections (properties) of the
// model, each in its own ordered list.
//
// Getters are one-based and take a scope: node(i, EScope::Selected) is the i-th selected node in
// model order; an index out of range gives null (the older form takes a selected-only flag, true for
// EScope::Selected). Walks use the ranges: nodes(EScope::Selected), and nodes(scope).size() is the
// count. Look-up by name gives the first object of that name in its list (names are kept per list:
// a node and a member may share a name).
//
// add() takes ownership, gives an unnamed object the next free name with its kind's prefix
// (smPrefix) and a fresh identifier when another object of the model already has its identifier.
// insert() puts an object at a given position and remove() hands it back with its position, so an
// undo can put it back exactly where it was. A node that an element, a rigid diaphragm or a
// foundation still uses is not removed.
#include "QMTData/AreaIterator.h"
#include "QMTData/Element.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/ModelRange.h"
#include "QMTData/NodeIterator.h"
#include "QMTData/ObjectList.h"

#include <QStringList>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class CNode;
class CMember;
class CArea;
class CAreaSide;
class CChain;
class CCoordinate;
class CRigidDiaphragm;
class CPlanar;
class CFoundation;
class CProperty;
class CServiceCase;

// Counts of the selected objects per kind, in the order the Modify tab reads them; total is the
// sum of all the others. The loads are those of the case asked about; the design counts are only
// taken when design objects are asked for (a design window).
struct SelectionCountData
{
    int nodes = 0;
    int members = 0;
    int planars = 0;
    int springs = 0;
    int cables = 0;
    int areas = 0;
    int areaVertices = 0;
    int areaChains = 0; // holes and corridors
    int areaSides = 0;
    int nodalLoads = 0;
    int memberLoads = 0;
    int planarLoads = 0;
    int designGroups = 0;
    int designMeshes = 0;
    int connectionGroups = 0;
    int rigidDiaphragms = 0;
    int movingLoads = 0;
    int areaLoads = 0;
    int rigidDiaphragmLoads = 0;
    int foundations = 0;
    int areaSideLoads = 0;
    int total = 0;
};

class CModel
{
public:
    CModel();
    ~CModel();
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    // Removes and destroys everything.
    void clear();

    // --- ranges for range-for over a list, all or the selected objects in model order
    // (ModelRange.h): for (CNode* n : theModel.nodes(EScope::Selected)). size() is the count.
    TModelRange<CNode> nodes(EScope scope) const { return {m_nodes, scope}; }
    TModelRange<CElement> elements(int kind, EScope scope) const { return {elementList(kind), scope}; }
    TModelRange<CArea> areas(EScope scope) const { return {m_areas, scope}; }
    TModelRange<CAreaSide> areaSides(EScope scope) const { return {m_sides, scope}; }
    TModelRange<CRigidDiaphragm> rigidDiaphragms(EScope scope) const { return {m_diaphragms, scope}; }
    TModelRange<CFoundation> foundations(EScope scope) const { return {m_foundations, scope}; }
    // The i-th object (1-based) of a list in that scope; null out of range.
    CNode* node(int i, EScope scope) const { return node(i, scope == EScope::Selected); }
    CElement* element(int kind, int i, EScope scope) const { return element(kind, i, scope == EScope::Selected); }
    CArea* area(int i, EScope scope) const { return area(i, scope == EScope::Selected); }
    CAreaSide* areaSide(int i, EScope scope) const { return areaSide(i, scope == EScope::Selected); }
    CRigidDiaphragm* rigidDiaphragm(int i, EScope scope) const { return rigidDiaphragm(i, scope == EScope::Selected); }
    CFoundation* foundation(int i, EScope scope) const { return foundation(i, scope == EScope::Selected); }
    // Exchanges the whole contents with another model (a project read into a fresh model takes
    // the place of the open one only when everything was read).
    void swap(CModel& other);
    bool isEmpty() const;

    // --- nodes
    int nodes(bool selectedOnly) const;
    CNode* node(int i, bool selectedOnly) const;
    CNode* nodeByName(const QString& name) const;
    // The first node of that name other than except (a node being renamed); null when none.
    CNode* otherNodeNamed(const QString& name, const CNode* except) const;
    // The first node at (x, y, z) within tol (the coordinate tolerance when tol <= 0); null when none.
    CNode* nodeAt(double x, double y, double z, double tol = 0) const;
    CNode* nodeAt(const CCoordinate& p, double tol = 0) const;

    // The most mode shapes a dynamic analysis can find: the free degrees of freedom of the nodes,
    // each direction the structure type allows that no support of the node fixes.
    int maximumModeShapes() const;

    // --- elements by kind
    int elements(int kind, bool selectedOnly) const;
    CElement* element(int kind, int i, bool selectedOnly) const;
    CElement* element(int kind, const QString& name) const;
    CElement* otherElementNamed(int kind, const QString& name, const CElement* except) const;
    // Elements of any kind that use node n (all, or the selected ones only): their number, and
    // the i-th (1-based, kinds in the order spring, member, plate, cable).
    int elementsAt(const CNode* n, EScope scope) const;
    CElement* elementAt(const CNode* n, int i, EScope scope) const;
    // The elements that pass through the node (hold it as a sub-node), in the model's order.
    std::vector<CElement*> elementsThrough(const CNode* n) const;
    // The elements with one of the nodes in an end or corner slot that have two of their nodes at
    // one place (a member without length, a plate with two corners together), in list order.
    std::vector<const CElement*> collapsedElementsAt(const std::vector<const CNode*>& nodes) const;

    // --- areas, their chains and sides
    int areas(bool selectedOnly) const;
    CArea* area(int i, bool selectedOnly) const;
    CArea* areaByName(const QString& name) const;
    CArea* otherAreaNamed(const QString& name, const CArea* except) const;
    // Holes and corridors of all areas (with selectedOnly the selected ones).
    int areaChains(bool selectedOnly) const;
    int areaSides(bool selectedOnly) const;
    CAreaSide* areaSide(int i, bool selectedOnly) const;
    // True when a scissor joint makes sense at the node at p: exactly four members end there and
    // they form two straight lines crossing at it (X bracing joined at its crossing).
    bool isAScissorCandidate(const CCoordinate& p) const;

    // The side that contains point p; null when none.
    CAreaSide* sideAt(const CCoordinate& p) const;
    // The side between a and b (either direction); null when none.
    CAreaSide* sideBetween(const CCoordinate& a, const CCoordinate& b) const;
    // True when more than one area runs along the side.
    bool areaSideIsShared(const CAreaSide& side) const;
    // Adds a side for every boundary edge of the areas that has none; answers how many it added.
    int createMissingAreaSides();

    // --- rigid diaphragms and foundations
    int rigidDiaphragms(bool selectedOnly) const;
    CRigidDiaphragm* rigidDiaphragm(int i, bool selectedOnly) const;
    // The diaphragm named name (case-sensitive); null when none.
    CRigidDiaphragm* rigidDiaphragm(const QString& name) const;
    // A diaphragm of the model, other than d itself and except, that shares a node with d; null
    // when none does.
    CRigidDiaphragm* getConflictingRigidDiaphragm(const CRigidDiaphragm& d,
                                                  const CRigidDiaphragm* except = nullptr) const;
    int foundations(bool selectedOnly) const;
    CFoundation* foundation(int i, bool selectedOnly) const;

    // --- meshed nodes and plates: the corners and plates of the meshes of the areas that generate
    // their plates (CArea::mesh), each plate owned by its area and made of the area's thickness
    // and material. meshed_lockData makes them again when an area's mesh changed since; they stay
    // as they are until meshed_unlockData, and an object given out is good until the next lock.
    // Indexes are 0-based. An area whose mesh is not sound gives none.
    void meshed_lockData() const;
    void meshed_unlockData() const;
    int meshed_nodes() const { return int(m_meshedNodes.size()); }
    const CNode* meshed_node(int i) const;
    int meshed_planars() const { return int(m_meshedPlates.size()); }
    const CPlanar* meshed_planar(int i) const;
    // True when every area that generates its plates has a mesh that shows them.
    bool meshed_isCurrent() const;

    // --- custom sections of the model
    int properties() const;
    CProperty* property(int i) const;
    void addProperty(const CProperty& p);
    // Names of the model's custom sections (kind eptCustom), in order.
    QStringList modelShapeNames() const;
    // The model's section with the same shape and name as p; null when none.
    CProperty* getMatchingProperty(const CProperty& p) const;

    // --- positions: 1-based place of the object in its list, 0 when it is not in the model
    int index(const CNode* n) const;
    int index(const CElement* e) const;
    int index(const CArea* a) const;
    int index(const CAreaSide* s) const;
    int index(const CRigidDiaphragm* r) const;
    int index(const CFoundation* f) const;
    // The same for an object of any of those kinds (0 for any other kind).
    int index(const CData* object) const;
    // True when the object is one of the model's.
    bool contains(const CData* object) const;

    // --- ownership
    // Adds an object of any model kind at the end; false (nothing changes, the caller keeps it)
    // for another kind, null, or an object already in the model.
    bool add(CData* object);
    // Room for this many more nodes and elements of one kind (a reader that knows its counts saves
    // the lists' and indexes' growing); changes nothing else.
    void reserve(std::size_t nodes, int kind, std::size_t elements);
    // Adds it before position (1-based) of its list.
    bool insert(CData* object, int position);
    // Takes the object out (the caller owns it then); answers its former position, 0 when it is
    // not in the model or is a node still in use.
    int remove(CData* object);
    // True when an element (as an end or a sub-node), rigid diaphragm or foundation uses the node.
    bool isNodeUsed(const CNode* n) const;
    // Every node isNodeUsed answers true for, found in one pass over the model (for questions
    // about many nodes).
    std::unordered_set<const CNode*> usedNodes() const;
    // True when the model holds cables or elements that act in tension or compression only.
    bool hasNonlinearElements() const;
    // The name the next object of that prefix kind would get.
    QString nextName(int prefixKind);

    // --- selection
    // The selected objects per kind. With a case, its selected loads are counted too. modelOnly
    // false (a design window) also counts the selected design groups, design meshes and
    // connection groups of theGroupManager, theMeshManager and theConnectionManager.
    void getCurrentSelectionCount(SelectionCountData& counts, const CServiceCase* lc = nullptr,
                                  bool modelOnly = true) const;
    void unSelectEverything();
    bool isSomethingSelected() const;
    // The selected nodes (at least three) lie in one plane parallel to a global plane: kind 0 the
    // XY plane (coordinate z), 1 the YZ plane (x), 2 the ZX plane (y), tried in that order; false
    // otherwise.
    bool SelectedDefineAPlane(int& kind, double& coordinate) const;
    // Three nodes of the selection that span a plane: the first selected node, the next one at
    // another place and the next one off the line through those two. The selection's nodes are the
    // selected nodes in model order, then the nodes of the selected members and plates. False (and
    // the three null) when the selection has no three such nodes.
    bool selectionPlaneDefinition(const CNode*& first, const CNode*& second, const CNode*& third) const;
    // The selection's nodes (as above) span a plane and all lie in it.
    bool selectionLiesInPlane() const;
    // Smallest box around every node and area vertex; false (and zeros) for an empty model. Of
    // the selection (EScope::Selected): around the selected nodes, the nodes of the selected
    // elements, rigid diaphragms and foundations, and the vertices of the selected areas (false
    // for no selection).
    bool boundingBox(double min[3], double max[3], EScope scope = EScope::All) const;
    CCoordinate minimumCoordinate() const;
    CCoordinate maximumCoordinate() const;

    // --- reading and writing
    void write(obfstream& out) const;
    // Reads a whole model; on any failure the model stays as it was and error (when given) says why.
    bool read(ibfstream& in, QString* error = nullptr);

private:
    CObjectList<CElement>& elementList(int kind);
    const CObjectList<CElement>& elementList(int kind) const;
    bool idInUse(std::uint32_t id) const;
    int take(CData* object);
    void nameIfUnnamed(CData* object);
    bool readLists(ibfstream& in);
    // The elements that use a node as one of their nodes (in the model's order) and as a
    // sub-node. Kept while no element's nodes change (CElement::linkGeneration) and no element
    // comes in; an element that leaves is taken out of it. It is built only when a question finds
    // the links as the question before it did, so that a loop that changes links between its
    // questions walks the model as it would without it. Null: walk the model.
    struct NodeUsers
    {
        std::vector<CElement*> ends, through;
    };
    const NodeUsers* nodeUsers(const CNode* n) const;
    void elementsChanged();

    CObjectList<CNode> m_nodes;
    CObjectList<CElement> m_elements[eeCount];
    CObjectList<CArea> m_areas;
    CObjectList<CAreaSide> m_sides;
    CObjectList<CRigidDiaphragm> m_diaphragms;
    CObjectList<CFoundation> m_foundations;
    std::vector<std::unique_ptr<CProperty>> m_properties;
    // Identifier -> object of everything in the lists, kept up to date by insert and remove so
    // that an addition costs no search through the model (built on first use).
    mutable std::unordered_map<std::uint32_t, const CData*> m_ids;
    mutable bool m_idsValid = false;
    // The meshed nodes and plates, and the areas' meshes they were made from.
    mutable std::vector<std::unique_ptr<CNode>> m_meshedNodes;
    mutable std::vector<std::unique_ptr<CPlanar>> m_meshedPlates;
    mutable std::vector<double> m_meshedFrom;
    mutable int m_meshedLocks = 0;
    mutable std::unordered_map<const CNode*, NodeUsers> m_nodeUsers;
    mutable bool m_nodeUsersBuilt = false;
    // The link generation and the count of elements come in that the users stand for, and those
    // the last question saw.
    mutable std::pair<std::uint64_t, std::uint64_t> m_nodeUsersKey{}, m_askedKey{~0ull, ~0ull};
    std::uint64_t m_elementsIn = 0;
};

extern CModel& theModel; // a member of the model state, QMTData/ModelState.h

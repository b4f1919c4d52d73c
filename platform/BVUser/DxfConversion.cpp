#include "BVUser/DxfConversion.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/ElementSplitting.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/Drawing.h"
#include "QMTCore/DxfFileWrite.h"
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"
#include "QMTData/Structure.h"
#include "QMTData/SubNodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

dxfImportData::dxfImportData()
{
    // Nodes made from a drawing stand free until the user gives them supports.
    nodeTemplate.freeSupport(63);
}

namespace {

// The objects an import makes, with the names and checks of the options.
class CDxfImporter
{
public:
    explicit CDxfImporter(const dxfImportData& options, DxfImportProgress progress = {})
        : m_options(options), m_progress(std::move(progress))
    {
    }

    bool takes(const CDrawing::Placement& p) const
    {
        if (p.paperSpace && m_options.ignorePaperSpace)
            return false;
        const size_t layer = size_t(p.layer);
        return layer >= m_options.layerFlags.size() || m_options.layerFlags[layer];
    }

    // A point of the drawing in model coordinates.
    CPoint3D place(const CPoint3D& p) const
    {
        const double s = m_options.coordinateScale > 0 ? m_options.coordinateScale : 1.0;
        return m_options.swapYZ ? CPoint3D(p.x * s, p.z * s, p.y * s) : CPoint3D(p.x * s, p.y * s, p.z * s);
    }

    // A node of a point of the drawing.
    void point(const CPoint3D& at, const QString& layer) { nodeAt(place(at), layer); }

    // A member between two points of the drawing (made by build).
    void member(const CPoint3D& from, const CPoint3D& to, const CMember& templ, int layer)
    {
        m_segments.push_back({place(from), place(to), &templ, layer});
    }

    // Members along a chain of points (closed: back to the first).
    void chain(const std::vector<CPoint3D>& points, bool closed, const CMember& templ, int layer)
    {
        for (size_t i = 1; i < points.size(); ++i)
            member(points[i - 1], points[i], templ, layer);
        if (closed && points.size() > 2)
            member(points.back(), points.front(), templ, layer);
    }

    // Members along a polyline, its arc segments in straight pieces like arcs.
    void polyline(const CDrawing::Polyline& p, const CMember& templ, int layer)
    {
        const size_t n = p.vertices.size();
        const size_t segments = p.closed ? n : (n > 0 ? n - 1 : 0);
        std::vector<CPoint3D> points;
        for (size_t i = 0; i < segments; ++i) {
            points.push_back(p.vertices[i]);
            const std::vector<CPoint3D> along = p.arcPoints(i, divisions());
            points.insert(points.end(), along.begin(), along.end());
        }
        if (!p.closed && n > 0)
            points.push_back(p.vertices.back());
        chain(points, p.closed, templ, layer);
    }

    template <class Curve>
    void curve(const Curve& c, bool closed, const CMember& templ, int layer)
    {
        const int n = divisions();
        std::vector<CPoint3D> points;
        for (int i = 0; i <= (closed ? n - 1 : n); ++i)
            points.push_back(c.pointAt(c.start + (c.end - c.start) * i / n));
        chain(points, closed, templ, layer);
    }

    // The straight pieces of an arc.
    int divisions() const
    {
        const double d = m_options.segmentDivisions;
        return d >= 1 && d <= 10000 ? int(std::lround(d)) : d > 10000 ? 10000 : 1;
    }

    // A plate on the corners of a face of the drawing (made by build).
    void plate(const std::vector<CPoint3D>& corners, int layer)
    {
        // The distinct corners (a triangle may repeat one), in model coordinates.
        std::vector<CPoint3D> at;
        for (const CPoint3D& c : corners) {
            const CPoint3D p = place(c);
            if (std::none_of(at.begin(), at.end(), [&](const CPoint3D& q) { return isAt(q, p); }))
                at.push_back(p);
        }
        if (at.size() < 3 || at.size() > 4 || !isPlane(at)) {
            ++m_skipped;
            return;
        }
        m_faces.push_back({at, layer});
    }

    // Makes the members and plates planned: first every node they need, then the members, then
    // the plates (so the name indexes of the model follow one kind at a time), and last takes out
    // the nodes made for members or plates that were not made after all.
    // False when the user cancelled on the way (what was made is then left for the caller's change
    // group to take back).
    bool build(const QStringList& layers)
    {
        std::vector<CNode*> made;
        auto need = [&](const CPoint3D& p) {
            bool isNew = false;
            if (CNode* n = nodeAt(p, QString(), &isNew); n && isNew)
                made.push_back(n);
        };
        // The work: nodes and members of every segment, nodes and plates of every face, and, when
        // crossings are joined, one more pass over the segments.
        m_work = (m_options.connectCrossingMembers ? 3 : 2) * m_segments.size() + 2 * m_faces.size() + 1;
        for (const Segment& s : m_segments) {
            if (!isAt(s.a, s.b)) {
                need(s.a);
                need(s.b);
            }
            if (!advance())
                return false;
        }
        for (const Face& f : m_faces) {
            for (const CPoint3D& c : f.corners)
                need(c);
            if (!advance())
                return false;
        }

        for (const Segment& s : m_segments) {
            addMember(s, layers.value(s.layer));
            if (!advance())
                return false;
        }
        for (const Face& f : m_faces) {
            addPlate(f, layers.value(f.layer));
            if (!advance())
                return false;
        }

        removeUnused(made);
        return true;
    }

    // Joins the members made that cross each other (or one of the model) by a node at the
    // crossing. Where the members cannot be split there, they stay whole and no node is left.
    bool connectCrossings()
    {
        std::vector<CNode*> crossings, made;
        std::vector<CElement*> near;
        for (const CMember* m : m_members) {
            if (!advance())
                return false;
            const CNode* a = m->node(1);
            const CNode* b = m->node(2);
            if (!a || !b || !MembersNear(theModel, *a, *b, CCoordinate::tolerance, near))
                continue;
            for (const CElement* other : near) {
                if (other == m || !other->node(1) || !other->node(2))
                    continue;
                CCoordinate at;
                bool isNew = false;
                if (crossing(*a, *b, *other->node(1), *other->node(2), at))
                    if (CNode* n = nodeAt(CPoint3D(at.x(), at.y(), at.z()), QString(), &isNew)) {
                        crossings.push_back(n);
                        if (isNew)
                            made.push_back(n);
                    }
            }
            near.clear();
        }
        std::sort(crossings.begin(), crossings.end());
        crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
        if (!crossings.empty() && !SplitMembersAtNodes(crossings))
            removeUnused(made);
        return true;
    }

    int skipped() const { return m_skipped; }
    // Whether a node was made off the X-Y plane of a plane structure, which cannot have one.
    bool offPlane() const { return m_offPlane; }

private:
    // One piece of work done: the progress is told every so often; false when it says to stop.
    bool advance()
    {
        if (!m_progress || (++m_done & 255) != 0)
            return true;
        return m_progress(std::min(1.0, double(m_done) / double(std::max<size_t>(m_work, 1))));
    }

    // Takes out the nodes (made by this import) but those that the members and plates it made use.
    void removeUnused(const std::vector<CNode*>& nodes) const
    {
        std::unordered_set<const CNode*> used;
        for (const CElement* e : m_made)
            for (int k = 1; k <= e->nodeSlots(); ++k)
                used.insert(e->node(k));
        std::vector<CNode*> unused;
        for (CNode* n : nodes)
            if (!used.count(n))
                unused.push_back(n);
        if (unused.empty())
            return;
        theController.beginBulkRemoval();
        for (CNode* n : unused)
            theController.remove(n);
        theController.endBulkRemoval();
    }

    struct Segment
    {
        CPoint3D a, b;
        const CMember* templ;
        int layer;
    };
    struct Face
    {
        std::vector<CPoint3D> corners;
        int layer;
    };

    static bool isAt(const CPoint3D& p, const CPoint3D& q)
    {
        const double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz) < CCoordinate::tolerance;
    }

    void addMember(const Segment& s, const QString& layer)
    {
        const CCoordinate a(s.a.x, s.a.y, s.a.z), b(s.b.x, s.b.y, s.b.z);
        CNode* na = theModel.nodeAt(a);
        CNode* nb = theModel.nodeAt(b);
        if (!na || !nb || na == nb || theController.doesAMemberOverlap(a, b)) {
            ++m_skipped;
            return;
        }
        auto* m = static_cast<CMember*>(s.templ->clone());
        m->newId();
        m->unSelect();
        if (CSubNodes* list = m->subNodeList())
            list->clear();
        m->name(newName(layer, pkMember, s.templ->name()));
        m->node(1, na);
        m->node(2, nb);
        if (!theController.add(m, nullptr, true)) {
            delete m;
            ++m_skipped;
            return;
        }
        m_members.push_back(m);
        m_made.push_back(m);
    }

    void addPlate(const Face& f, const QString& layer)
    {
        std::vector<CNode*> nodes;
        for (const CPoint3D& c : f.corners)
            if (CNode* n = theModel.nodeAt(c.x, c.y, c.z))
                nodes.push_back(n);
        if (nodes.size() != f.corners.size()) {
            ++m_skipped;
            return;
        }
        if (!m_platesIndexed) {
            m_platesIndexed = true;
            for (const CElement* other : theModel.elements(eePlanar, EScope::All)) {
                std::vector<CNode*> on;
                for (int k = 1; k <= 4; ++k)
                    if (other->node(k))
                        on.push_back(other->node(k));
                m_plates.insert(key(on));
            }
        }
        if (!m_plates.insert(key(nodes)).second) {
            ++m_skipped;
            return;
        }
        auto* p = static_cast<CPlanar*>(m_options.plateTemplate.clone());
        p->newId();
        p->unSelect();
        p->name(newName(layer, pkPlanar, m_options.plateTemplate.name()));
        for (int k = 1; k <= 4; ++k)
            p->node(k, k <= int(nodes.size()) ? nodes[size_t(k - 1)] : nullptr);
        if (!theController.add(p, nullptr, true)) {
            delete p;
            ++m_skipped;
            return;
        }
        m_made.push_back(p);
    }

    // The node of the model at p, or a new one made from the node template (isNew tells which).
    CNode* nodeAt(const CPoint3D& at, const QString& layer, bool* isNew = nullptr)
    {
        const CCoordinate p(at.x, at.y, at.z);
        if (isNew)
            *isNew = false;
        if (CNode* there = theModel.nodeAt(p))
            return there;
        auto* n = static_cast<CNode*>(m_options.nodeTemplate.clone());
        n->newId();
        n->unSelect();
        n->name(newName(layer, pkNode, m_options.nodeTemplate.name()));
        n->set(p.x(), p.y(), p.z());
        if (!theController.add(n, nullptr, true)) {
            delete n;
            return nullptr;
        }
        if (isNew)
            *isNew = true;
        if (theStructure.planar && !zero(p.z(), TOLERANCE))
            m_offPlane = true;
        return n;
    }

    // Where two segments cross at a point inside at least one of them; false when they miss,
    // are parallel or only touch end to end.
    static bool crossing(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c, const CCoordinate& d,
                         CCoordinate& at)
    {
        const CVector3D u(b.x() - a.x(), b.y() - a.y(), b.z() - a.z());
        const CVector3D v(d.x() - c.x(), d.y() - c.y(), d.z() - c.z());
        const CVector3D w(a.x() - c.x(), a.y() - c.y(), a.z() - c.z());
        const double uu = u.dot(u), uv = u.dot(v), vv = v.dot(v), uw = u.dot(w), vw = v.dot(w);
        const double den = uu * vv - uv * uv;
        if (den <= 1e-12 * uu * vv)
            return false;
        const double s = (uv * vw - vv * uw) / den;
        const double t = (uu * vw - uv * uw) / den;
        if (s < 0 || s > 1 || t < 0 || t > 1)
            return false;
        const CCoordinate p(a.x() + s * u.x, a.y() + s * u.y, a.z() + s * u.z);
        const CCoordinate q(c.x() + t * v.x, c.y() + t * v.y, c.z() + t * v.z);
        if (!p.isAt(q))
            return false;
        const bool insideFirst = !p.isAt(a) && !p.isAt(b);
        const bool insideSecond = !p.isAt(c) && !p.isAt(d);
        if (!insideFirst && !insideSecond)
            return false;
        at = p;
        return true;
    }

    // Three or four corners that make a plate: not all on one line, and a fourth in the plane of
    // the first three.
    static bool isPlane(const std::vector<CPoint3D>& at)
    {
        const CVector3D e1 = at[1] - at[0], e2 = at[2] - at[0];
        const CVector3D n = e1.cross(e2);
        const double size = std::max(e1.length(), e2.length());
        if (n.length() <= CCoordinate::tolerance * size)
            return false;
        if (at.size() < 4)
            return true;
        const CVector3D e3 = at[3] - at[0];
        return std::fabs(n.normalized().dot(e3))
            <= std::max(CCoordinate::tolerance, 1e-6 * std::max(size, e3.length()));
    }

    static std::array<std::uint32_t, 4> key(std::vector<CNode*> nodes)
    {
        std::array<std::uint32_t, 4> k{0, 0, 0, 0};
        std::vector<std::uint32_t> ids;
        for (const CNode* n : nodes)
            ids.push_back(n->id());
        std::sort(ids.begin(), ids.end());
        std::copy_n(ids.begin(), std::min<size_t>(ids.size(), 4), k.begin());
        return k;
    }

    // The name of a new object of the layer: when the options ask for layer names and it has one,
    // the layer's name, else the name prefix of its template; then the first number free for its
    // kind. Empty (the model's own naming) when there is neither.
    QString newName(const QString& layer, int kind, const QString& templatePrefix)
    {
        const QString prefix = m_options.useLayerNames && !layer.isEmpty() ? layer : templatePrefix;
        if (prefix.isEmpty())
            return {};
        int& last = m_lastNumber[{kind, prefix}];
        for (;;) {
            const QString name = prefix + QString::number(++last);
            const bool taken = kind == pkNode ? theModel.nodeByName(name) != nullptr
                : kind == pkMember            ? theModel.element(eeMember, name) != nullptr
                                              : theModel.element(eePlanar, name) != nullptr;
            if (!taken)
                return name;
        }
    }

    const dxfImportData& m_options;
    std::vector<Segment> m_segments;
    std::vector<Face> m_faces;
    std::vector<CMember*> m_members;
    // The members and plates made.
    std::vector<const CElement*> m_made;
    std::set<std::array<std::uint32_t, 4>> m_plates;
    bool m_platesIndexed = false;
    std::map<std::pair<int, QString>, int> m_lastNumber;
    int m_skipped = 0;
    bool m_offPlane = false;
    DxfImportProgress m_progress;
    size_t m_work = 0, m_done = 0;
};

template <class Entity>
int countTaken(const std::vector<Entity>& entities, bool kindOn, const CDxfImporter& importer)
{
    if (!kindOn)
        return 0;
    return int(std::count_if(entities.begin(), entities.end(), [&](const Entity& e) { return importer.takes(e); }));
}

} // namespace

void CountDxfEntities(const CDrawing& drawing, dxfImportData& data)
{
    data.pointCount = int(drawing.points().size());
    data.lineCount = int(drawing.lines().size());
    data.polylineCount = int(drawing.polylines().size());
    data.arcCount = int(drawing.arcs().size());
    data.circleCount = int(drawing.circles().size());
    data.ellipseCount = int(drawing.ellipses().size());
    data.solidCount = int(drawing.solids().size() + drawing.faces().size());
    data.layerNames = drawing.layers();
    data.layerCount = int(data.layerNames.size());
    data.layerFlags.assign(size_t(data.layerCount), true);
}

int DxfEntitiesToImport(const CDrawing& drawing, const dxfImportData& options)
{
    const CDxfImporter importer(options);
    return countTaken(drawing.points(), options.importPoints, importer)
        + countTaken(drawing.lines(), options.importLines, importer)
        + countTaken(drawing.polylines(), options.importPolylines, importer)
        + countTaken(drawing.arcs(), options.importArcs, importer)
        + countTaken(drawing.circles(), options.importCircles, importer)
        + countTaken(drawing.ellipses(), options.importEllipses, importer)
        + countTaken(drawing.solids(), options.importSolids, importer)
        + countTaken(drawing.faces(), options.importSolids, importer);
}

bool ImportDxfEntities(const CDrawing& drawing, const dxfImportData& options, DxfImportCounts* counts, QString* reason,
                       const DxfImportProgress& progress)
{
    if (counts)
        *counts = {};
    if (DxfEntitiesToImport(drawing, options) == 0) {
        if (reason)
            *reason = QStringLiteral("The drawing holds no points, lines, polylines, arcs, circles, ellipses, solids "
                                     "or 3D faces of the kinds and on the layers chosen for import; nothing was "
                                     "imported.");
        return false;
    }
    const int nodesBefore = theModel.nodes(EScope::All).size();
    const int membersBefore = theModel.elements(eeMember, EScope::All).size();
    const int platesBefore = theModel.elements(eePlanar, EScope::All).size();

    CChangeGroup group(QStringLiteral("Dxf File Import"), cgAllOrNothing);
    CModelSpatialIndex index(theModel);
    CDxfImporter importer(options, progress);
    const QStringList& layers = drawing.layers();

    if (options.importPoints)
        for (const CDrawing::Point& p : drawing.points())
            if (importer.takes(p))
                importer.point(p.at, layers.value(p.layer));
    if (options.importLines)
        for (const CDrawing::Line& l : drawing.lines())
            if (importer.takes(l))
                importer.member(l.from, l.to, options.lineMemberTemplate, l.layer);
    if (options.importPolylines)
        for (const CDrawing::Polyline& p : drawing.polylines())
            if (importer.takes(p))
                importer.polyline(p, options.polylineMemberTemplate, p.layer);
    if (options.importArcs)
        for (const CDrawing::Arc& a : drawing.arcs())
            if (importer.takes(a))
                importer.curve(a, false, options.arcMemberTemplate, a.layer);
    if (options.importCircles)
        for (const CDrawing::Arc& c : drawing.circles())
            if (importer.takes(c))
                importer.curve(c, true, options.circleMemberTemplate, c.layer);
    if (options.importEllipses)
        for (const CDrawing::Ellipse& e : drawing.ellipses()) {
            if (!importer.takes(e))
                continue;
            const bool whole = std::fabs(e.end - e.start - 2 * 3.14159265358979323846) < 1e-9;
            importer.curve(e, whole, options.ellipseMemberTemplate, e.layer);
        }
    if (options.importSolids) {
        for (const CDrawing::Face& f : drawing.solids())
            if (importer.takes(f))
                importer.plate(f.corners, f.layer);
        for (const CDrawing::Face& f : drawing.faces())
            if (importer.takes(f))
                importer.plate(f.corners, f.layer);
    }
    if (!importer.build(layers) || (options.connectCrossingMembers && !importer.connectCrossings())) {
        // The group takes back what was made.
        if (reason)
            *reason = QStringLiteral("The import was cancelled; nothing was imported.");
        return false;
    }
    if (importer.offPlane()) {
        // The group takes back what was made.
        if (reason)
            *reason = QStringLiteral("The drawing places points off the X-Y plane, where the nodes of a plane "
                                     "structure cannot lie; nothing was imported. Import it into a space structure, "
                                     "or swap its Y and Z coordinates when it is drawn in the X-Z plane.");
        return false;
    }
    group.done();
    if (counts) {
        counts->nodes = theModel.nodes(EScope::All).size() - nodesBefore;
        counts->members = theModel.elements(eeMember, EScope::All).size() - membersBefore;
        counts->plates = theModel.elements(eePlanar, EScope::All).size() - platesBefore;
        counts->skipped = importer.skipped();
    }
    return true;
}

void InsertDxfEntities(CDxfFileWrite& writer, dxfExportData& data)
{
    data.reset();
    const double s = data.coordinateScale > 0 ? data.coordinateScale : 1.0;
    writer.setUnitInches(1.0 / s);
    auto place = [&](const CCoordinate& c) {
        return data.swapYZ ? CPoint3D(c.x() * s, c.z() * s, c.y() * s) : CPoint3D(c.x() * s, c.y() * s, c.z() * s);
    };
    const bool sel = data.selectedOnly;
    // Names only where the drawing is plane, like the structure.
    const bool text = data.writeText && !theStructure.space;
    double height = 1.0;
    double lo[3], hi[3];
    if (text && theModel.boundingBox(lo, hi)) {
        const double diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1])
                                          + (hi[2] - lo[2]) * (hi[2] - lo[2]));
        height = diagonal > 0 ? diagonal * s / 100 : 1.0;
    }

    if (data.writeNodes)
        for (int i = 1; i <= theModel.nodes(sel); ++i) {
            const CNode* n = theModel.node(i, sel);
            writer.point(place(*n), data.nodeLayer);
            ++data.nodes;
            if (text) {
                writer.text(place(*n), height, n->name(), data.textLayer);
                ++data.texts;
            }
        }
    if (data.writeMembers)
        for (int i = 1; i <= theModel.elements(eeMember, sel); ++i) {
            const CElement* m = theModel.element(eeMember, i, sel);
            if (!m->node(1) || !m->node(2))
                continue;
            const CPoint3D a = place(*m->node(1)), b = place(*m->node(2));
            writer.line(a, b, data.memberLayer);
            ++data.members;
            if (text) {
                writer.text(a.midpoint(b), height, m->name(), data.textLayer);
                ++data.texts;
            }
        }
    if (data.writePlates)
        for (int i = 1; i <= theModel.elements(eePlanar, sel); ++i) {
            const CElement* p = theModel.element(eePlanar, i, sel);
            std::vector<CPoint3D> corners;
            for (int k = 1; k <= 4; ++k)
                if (const CNode* n = p->node(k))
                    corners.push_back(place(*n));
            if (corners.size() < 3)
                continue;
            // A solid lies in a plane of constant Z; any other plate is a 3D face.
            const bool flat = std::all_of(corners.begin(), corners.end(), [&](const CPoint3D& c) {
                return std::fabs(c.z - corners[0].z) < CCoordinate::tolerance * s;
            });
            if (flat)
                writer.solid(corners, data.plateLayer);
            else
                writer.face(corners, data.plateLayer);
            ++data.plates;
            if (text) {
                CPoint3D centre;
                for (const CPoint3D& c : corners)
                    centre.set(centre.x + c.x / double(corners.size()), centre.y + c.y / double(corners.size()),
                               centre.z + c.z / double(corners.size()));
                writer.text(centre, height, p->name(), data.textLayer);
                ++data.texts;
            }
        }
}

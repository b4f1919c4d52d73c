#include "QMTEngineering/ModelMapper.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Cable.h"
#include "QMTData/DataKind.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTData/SuperCase.h"
#include "QMTEngineering/fea/PlateElement.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

namespace {

using Model = CAnalysisModel;
using Vec = Eigen::Vector3d;
using Terms = std::vector<std::pair<int, double>>;

// What a member carries, in rising order of the result stations it needs (the index of the
// project's section counts).
enum StationNeed { snNoLoads = 0, snFullSpan = 1, snPartialSpan = 2, snConcentrated = 3 };

// How stiff rigid links are against the stiffest ordinary member.
constexpr double kRigidLinkFactor = 1.0e3;

Vec position(const CNode& n)
{
    return {n.x(), n.y(), n.z()};
}

// Zeroes the components of a force (moment = false) or moment that the structure does not use.
Vec activeOnly(Vec v, unsigned active, bool moment)
{
    for (int i = 0; i < 3; ++i)
        if (!(active & (1u << (i + (moment ? 3 : 0)))))
            v(i) = 0.0;
    return v;
}

// A count in words: "Plate P1" or "Plate P1 and 4 more".
QString firstOf(const QString& kind, const CData& first, int count)
{
    QString text = kind + QLatin1Char(' ') + first.name();
    if (count > 1)
        text += QStringLiteral(" and %1 more").arg(count - 1);
    return text;
}

// The factor of a contributing case in a combination by case or by load source.
double combinationFactor(const CDependentCase& dc, const CLoadCase* lc)
{
    switch (KindOf(dc)) {
    case dkFactoredCombination:
        return static_cast<const CFactoredCase&>(dc).factor(lc);
    case dkEquationCombination:
        return static_cast<const CFactoredSourceCase&>(dc).factor(lc);
    default:
        return 0.0;
    }
}

// The combinations of the project in the order they get results: by load source, by case, then
// superpositions.
std::vector<CDependentCase*> combinationsOfProject()
{
    std::vector<CDependentCase*> out;
    for (ETLoadCase kind : {lcFactoredSource, lcFactored, lcSuper})
        for (int i = 1; CLoadCase* lc = theProject.loadCase(kind, i); ++i)
            if (auto* dc = dynamic_cast<CDependentCase*>(lc); dc && !dc->ignoreFlag())
                out.push_back(dc);
    return out;
}

// Resolves a combination into factored service cases: each case's index comes from serviceIndex
// (-1 or absent: the case gets no static results), each earlier combination's terms from
// combined. False, with why set, when a part has no static results.
bool resolve(const CDependentCase& dc, const std::unordered_map<const CLoadCase*, int>& serviceIndex,
             const std::unordered_map<const CLoadCase*, Terms>& combined, Terms& terms, QString& why)
{
    terms.clear();
    auto add = [&](const CLoadCase* lc, double factor) {
        if (factor == 0.0)
            return true;
        if (auto it = serviceIndex.find(lc); it != serviceIndex.end()) {
            terms.emplace_back(it->second, factor);
            return true;
        }
        if (auto it = combined.find(lc); it != combined.end()) {
            for (const auto& [i, f] : it->second)
                terms.emplace_back(i, f * factor);
            return true;
        }
        why = QStringLiteral("%1 has no static results").arg(lc ? lc->name() : QStringLiteral("a case"));
        return false;
    };
    if (auto* super = dynamic_cast<const CSuperCase*>(&dc)) {
        for (int j = 1; const CSuperCase::superCaseInfo* info = super->caseInfo(j, true); ++j) {
            const CLoadCase* lc = info->loadCase();
            if (std::abs(info->time - kFirstOrderResultTime) > 1e-9) {
                why = QStringLiteral("%1 is taken at a result time other than the first-order static results")
                          .arg(lc ? lc->name() : QStringLiteral("a case"));
                return false;
            }
            if (!add(lc, info->factor))
                return false;
        }
        return true;
    }
    for (int j = 1; const CLoadCase* lc = dc.contributingCase(j); ++j)
        if (!add(lc, combinationFactor(dc, lc)))
            return false;
    return true;
}

class Builder
{
public:
    Builder(CAnalysisSnapshot& s, CAnalysisProgress* progress) : m_s(s), m_model(s.model), m_progress(progress) {}

    // False when the progress asked to stop before the snapshot was whole.
    bool build()
    {
        if (m_progress) {
            m_total = theModel.nodes(EScope::All).size();
            for (int kind : {eeMember, eeSpring, eePlanar, eeCable})
                m_total += theModel.elements(kind, EScope::All).size();
            for (int i = 1; const CLoadCase* lc = theProject.loadCase(lcService, i); ++i)
                if (auto* sc = static_cast<const CServiceCase*>(lc); !sc->ignoreFlag())
                    m_total += sc->nodalLoads() + sc->elementLoads(eeMember) + sc->elementLoads(eePlanar);
            m_total = std::max<qint64>(m_total, 1);
        }
        m_active = unsigned(theStructure.activeDirections()) & Model::kAllDirections;
        m_model.activeDirections = m_active;
        m_model.verticalAxis = theProject.designCriteria().getVerticalDirection();
        switch (theProject.designCriteria().staticAnalysisType()) {
        case saPDelta:
            m_model.staticMethod = Model::StaticMethod::PDelta;
            break;
        case saSecondOrder:
            m_model.staticMethod = Model::StaticMethod::SecondOrder;
            break;
        default:
            m_model.staticMethod = Model::StaticMethod::FirstOrder;
            break;
        }
        m_s.forceTolerance = theProject.nonlinearForceTolerance();
        m_s.displacementTolerance = theProject.nonlinearDisplacementTolerance();
        m_s.iterationLimit = ini.analysis().iterationLimit;
        m_shearAreas = ini.desktop().shearDeformation;
        if (m_active == 0)
            problem(TASK_EQUATION_SETUP_FAILED, QStringLiteral("The structure type is not set."));
        nodes();
        if (m_stopped)
            return false;
        elements();
        if (m_stopped)
            return false;
        diaphragms();
        meshedAreas();
        serviceCases();
        if (m_stopped)
            return false;
        combinations();
        timeHistories();
        movingLoads();
        stations();
        m_s.wantModeShapes = theProject.wantAutoModeShapes();
        dynamics();
        return true;
    }

private:
    // One more object mapped; now and then tells the progress how far the snapshot has come.
    // False once it asked to stop.
    bool tick()
    {
        if (++m_done < m_nextReport || !m_progress)
            return !m_stopped;
        m_nextReport = m_done + kObjectsPerReport;
        if (!m_progress->report(double(m_done) / double(m_total), QStringLiteral("Preparing the analysis model")))
            m_stopped = true;
        return !m_stopped;
    }

    void problem(ETTaskError code, const QString& text) { m_s.problems.push_back({code, text}); }
    bool sections(const CMember& mb, double length, Model::Member& b);
    static std::vector<std::pair<double, double>> taperProfile(const CMember& mb, double length);
    static CResultLayout::Section stressSection(const CProperty& p, const double* A = nullptr,
                                                const double* I = nullptr, const double* S = nullptr,
                                                double depth = 0.0);
    static std::function<CResultLayout::Section(double)> sectionAlong(const CMember& mb, double length);
    void note(const QString& text) { m_s.notes.push_back({TASK_NOT_ALL_DESIGN_CASES_VALID, text}); }
    // The one-way action the analysis gives an element: none while the project neglects
    // nonlinear effects.
    static Model::OneWay oneWay(const CElement& e)
    {
        if (theProject.neglectNonlinear())
            return Model::OneWay::TwoWay;
        switch (e.oneWayAction()) {
        case eowTensionOnly:
            return Model::OneWay::TensionOnly;
        case eowCompressionOnly:
            return Model::OneWay::CompressionOnly;
        default:
            return Model::OneWay::TwoWay;
        }
    }

    void nodes()
    {
        for (const CNode* n : theModel.nodes(EScope::All)) {
            Model::Node node;
            node.name = n->name().toStdString();
            node.position = position(*n);
            node.fixed = unsigned(n->supportState()) & m_active;
            for (size_t d = 0; d < 3; ++d) {
                node.mass[d] = n->mass(0);
                node.mass[d + 3] = n->mass(63);
            }
            m_nodeIndex[n] = int(m_model.nodes.size());
            m_model.nodes.push_back(node);
            m_s.nodeIds.push_back(n->id());
            if (!tick())
                return;
        }
    }

    int nodeIndex(const CNode* n) const
    {
        const auto it = m_nodeIndex.find(n);
        return it == m_nodeIndex.end() ? -1 : it->second;
    }

    // The model's kinds of element in the order they are mapped: those the analysis takes, each
    // with the function that maps one element and, where the kind needs one, a last step once all
    // are mapped; and those it cannot take yet, refused by name.
    struct ElementKind
    {
        int element;
        void (Builder::*map)(const CElement&);
        void (Builder::*finish)();
        const char* name; // of one element, for a refusal
        const char* plural;
    };
    void elements();
    void member(const CElement& e);
    void finishMembers();
    void spring(const CElement& e);
    void cable(const CElement& e);
    void plate(const CElement& e);
    void addPlate(const Model::Plate& p, std::uint32_t id);
    void meshedAreas();
    void mapAreaLoad(const CServiceCase& sc, const CAreaLoad& l, Model::LoadCase& lc, CAnalysisSnapshot::Case& c);
    void mapAreaSideLoad(const CServiceCase& sc, const CAreaSideLoad& l, Model::LoadCase& lc,
                         CAnalysisSnapshot::Case& c);
    void areaLoadFailed(const CServiceCase& sc, const QString& why);
    void membersThroughMesh(const CArea& a, const std::vector<int>& meshNodes);
    // Room for the members' entries, so that a large model is not copied as it grows.
    void reserveMembers(size_t count);
    void mapPlateLoad(const CPlanarLoad& l, Model::LoadCase& lc, CAnalysisSnapshot::Case& c);
    void diaphragms();
    void mapDiaphragmLoad(const CServiceCase& sc, const CRigidDiaphragmLoad& l, Model::LoadCase& lc,
                          CAnalysisSnapshot::Case& c);
    void serviceCases();
    void mapLoads(const CServiceCase& sc, Model::LoadCase& lc, CAnalysisSnapshot::Case& c);
    void mapMemberLoad(const CServiceCase& sc, const CMemberLoad& l, Model::LoadCase& lc, CAnalysisSnapshot::Case& c);
    void combinations();
    // The time-history cases, their loads after every static load set.
    void timeHistories();
    // The moving-load cases, a load case of the model per position, after all others.
    void movingLoads();
    void stations();
    // The mode shapes to find and the mass they vibrate with.
    void dynamics();

    // Adds a force acting at a point, or a moment, to a resultant about the origin.
    static void addForce(std::array<double, 6>& r, const Vec& at, const Vec& force)
    {
        const Vec m = at.cross(force);
        for (int i = 0; i < 3; ++i) {
            r[size_t(i)] += force(i);
            r[size_t(i + 3)] += m(i);
        }
    }
    static void addMoment(std::array<double, 6>& r, const Vec& moment)
    {
        for (int i = 0; i < 3; ++i)
            r[size_t(i + 3)] += moment(i);
    }
    void need(int member, StationNeed n) { m_need[size_t(member)] = std::max(m_need[size_t(member)], n); }

    static constexpr qint64 kObjectsPerReport = 1024;
    CAnalysisSnapshot& m_s;
    Model& m_model;
    CAnalysisProgress* m_progress = nullptr;
    qint64 m_done = 0, m_total = 1, m_nextReport = 0;
    bool m_stopped = false;
    unsigned m_active = 0;
    std::unordered_map<const CNode*, int> m_nodeIndex;
    std::unordered_map<const CMember*, int> m_memberIndex;
    std::unordered_map<const CRigidDiaphragm*, int> m_diaphragmIndex;
    std::unordered_map<const CPlanar*, int> m_plateIndex;
    // The plates of each meshed area (by the area's id): the first and how many.
    std::unordered_map<std::uint32_t, std::pair<int, int>> m_areaPlates;
    // Per plate: its area, the centre of its area and its weight.
    std::vector<double> m_plateArea, m_plateWeight;
    std::vector<Vec> m_plateCentre;
    std::unordered_map<const CLoadCase*, int> m_serviceIndex;
    std::vector<CServiceCase*> m_timeCases;
    std::vector<CServiceCase*> m_movingCases;
    // Per member: its start (after the end offset), local axes (rows), length and weight per length.
    std::vector<Vec> m_start;
    std::vector<Eigen::Matrix3d> m_axes;
    std::vector<double> m_length, m_weightPerLength, m_weightAt;
    std::vector<std::function<CResultLayout::Section(double)>> m_sectionAt; // per member, null where it does not vary
    std::vector<StationNeed> m_need;
    // Members: rigid links (their indices) and the largest properties of the ordinary members.
    std::vector<int> m_rigid;
    double m_maxE = 0.0, m_maxG = 0.0, m_maxA = 0.0, m_maxI = 0.0, m_maxJ = 0.0;
    // Members deform in shear by their sections' shear areas (the analysis preference).
    bool m_shearAreas = false;
    // The resultant of the cables' weight, which every case carries once.
    std::array<double, 6> m_cableWeight{};
};

void Builder::reserveMembers(size_t count)
{
    m_model.members.reserve(count);
    m_memberIndex.reserve(count);
    m_s.memberIds.reserve(count);
    m_s.memberAxes.reserve(count);
    m_s.memberSections.reserve(count);
    m_sectionAt.reserve(count);
    m_start.reserve(count);
    m_axes.reserve(count);
    m_length.reserve(count);
    m_weightPerLength.reserve(count);
    m_weightAt.reserve(count);
    m_need.reserve(count);
}

void Builder::elements()
{
    static constexpr ElementKind kElementKinds[] = {
        {eeMember, &Builder::member, &Builder::finishMembers, "Member", "members"},
        {eeSpring, &Builder::spring, nullptr, "Spring", "springs"},
        {eePlanar, &Builder::plate, nullptr, "Plate", "plates"},
        {eeCable, &Builder::cable, nullptr, "Cable", "cables"},
    };
    for (const ElementKind& k : kElementKinds) {
        if (k.element == eeMember)
            reserveMembers(size_t(theModel.elements(eeMember, EScope::All).size()));
        if (k.map) {
            for (const CElement* e : theModel.elements(k.element, EScope::All)) {
                (this->*k.map)(*e);
                if (!tick())
                    return;
            }
            if (k.finish)
                (this->*k.finish)();
        } else if (const int count = theModel.elements(k.element, EScope::All).size(); count > 0) {
            problem(TASK_EQUATION_SETUP_FAILED,
                    QStringLiteral("%1: %2 cannot be analysed yet.")
                        .arg(firstOf(QLatin1String(k.name), *theModel.element(k.element, 1, EScope::All), count),
                             QLatin1String(k.plural)));
        }
    }
}

void Builder::member(const CElement& e)
{
    const bool ignoreOffsets = theProject.ignoreManualBeamOffsets();
    const bool topAtNodes = theProject.beamTopAtNodes();
    const auto* mb = static_cast<const CMember*>(&e);
    const int n1 = nodeIndex(mb->node(1)), n2 = nodeIndex(mb->node(2));
    if (n1 < 0 || n2 < 0) {
        problem(TASK_EQUATION_SETUP_FAILED, QStringLiteral("Member %1 is not connected to two nodes.").arg(mb->name()));
        return;
    }
    const CProperty& p = mb->property(1);
    const bool isRigid = mb->isARigidLink() || p.isRigid();

    Model::Member b;
    // A combined member passes through its sub-nodes, which must still be nodes of the model.
    for (int k = 1; k <= mb->subNodes(); ++k) {
        const int n = nodeIndex(mb->subNode(k));
        if (n < 0) {
            problem(TASK_EQUATION_SETUP_FAILED,
                    QStringLiteral("Member %1 passes through a node that is no longer in the model.").arg(mb->name()));
            return;
        }
        b.innerNodes.push_back(n);
    }
    b.name = mb->name().toStdString();
    b.node1 = n1;
    b.node2 = n2;
    const CMaterial& mat = mb->material();
    b.E = mat.modulusOfElasticity();
    b.G = mat.shearModulus();
    b.A = p.area(0) * p.stiffnessFactor(0);
    b.J = p.momentOfInertia(0) * p.stiffnessFactor(0);
    b.Iy = p.momentOfInertia(1) * p.stiffnessFactor(1);
    b.Iz = p.momentOfInertia(2) * p.stiffnessFactor(2);
    b.alpha = mat.thermalCoefficient();
    // The weight follows the section's own area, whatever its stiffness factor.
    const double weightPerLength = isRigid ? 0.0 : mat.weightDensity() * p.area(0);
    b.weightDensity = b.A > 0.0 ? weightPerLength / b.A : 0.0;
    double meanWeight = weightPerLength;
    double axes[3][3];
    mb->OrientationMatrix(axes);
    Eigen::Matrix3d R;
    for (int a = 0; a < 3; ++a)
        R.row(a) = Vec(axes[a][0], axes[a][1], axes[a][2]);
    b.orientation = R.row(1).transpose();
    b.releases1 = unsigned(mb->releaseCode(1)) & Model::kAllDirections;
    b.releases2 = unsigned(mb->releaseCode(2)) & Model::kAllDirections;
    // A rigid zone is rigid over its whole width (its percentage is for flexible zones only);
    // a flexible panel zone keeps that percentage of every stiffness over its width. Truss
    // structures have neither end zones nor centreline offsets (nor a way to see them).
    const bool truss = theStructure.truss;
    for (int end = 1; end <= 2 && !truss; ++end) {
        if (!mb->hasEndZone(end))
            continue;
        const double width = mb->endZoneDistance(end);
        if (mb->endZoneType(end) == eezRigid) {
            (end == 1 ? b.rigidZone1 : b.rigidZone2) = width;
        } else if (mb->endZoneType(end) == eezFlexible) {
            (end == 1 ? b.panelZone1 : b.panelZone2) = width;
            (end == 1 ? b.panelFactor1 : b.panelFactor2) = mb->endZonePercent(end);
        }
    }
    double oy = ignoreOffsets || truss ? 0.0 : mb->centerlineOffset(edY);
    const double oz = ignoreOffsets || truss ? 0.0 : mb->centerlineOffset(edZ);
    if (topAtNodes && !truss && mb->framingType() == efBeam)
        oy -= p.depth() / 2.0;
    b.offset1 = b.offset2 = oy * R.row(1).transpose() + oz * R.row(2).transpose();
    b.truss = truss;
    b.oneWay = oneWay(*mb);
    if (m_shearAreas && !truss && !isRigid) {
        b.Ay = p.area(1) * p.stiffnessFactor(0);
        b.Az = p.area(2) * p.stiffnessFactor(0);
    }
    double weightAt = 0.5; // where the weight acts, as a fraction of the length from the start
    const double length0 =
        (m_model.nodes[size_t(n2)].position + b.offset2 - m_model.nodes[size_t(n1)].position - b.offset1).norm();
    if (!isRigid && !sections(*mb, length0, b))
        return;
    if (!b.sections.empty() && b.A > 0.0) {
        // The weight of a varying section: its mean area (Simpson's 3/8 rule is exact on the
        // cubic of each piece) and where it acts.
        double area = 0.0, moment = 0.0, total = 0.0;
        for (const Model::Member::SectionPiece& piece : b.sections) {
            const double h = piece.end - piece.start;
            const double w[4] = {1.0, 3.0, 3.0, 1.0};
            for (int q = 0; q < 4; ++q) {
                area += h / 8.0 * w[q] * piece.A[size_t(q)];
                moment += h / 8.0 * w[q] * piece.A[size_t(q)] * (piece.start + h * q / 3.0);
            }
            total += h;
        }
        if (total > 0.0 && area > 0.0) {
            meanWeight = weightPerLength * area / total / b.A;
            weightAt = moment / area / total;
        }
    }
    // Semi-rigid ends: about local z in every frame, about local y too in a space frame; none in
    // a truss, and none while the project neglects nonlinear effects (the ends are then rigid).
    if (!truss && !theProject.neglectNonlinear()) {
        for (int end = 1; end <= 2; ++end)
            for (int rot : {int(edRY), int(edRZ)}) {
                const CSemiRigidConnection* c = mb->semiRigidConnection(end, rot);
                if (!c || (rot == edRY && theStructure.type != esSpaceFrame))
                    continue;
                Model::Member::Connection& to = b.connections[size_t(2 * (end - 1) + (rot == edRZ ? 1 : 0))];
                switch (c->type()) {
                case CSemiRigidConnection::bilinear:
                    to.law = Model::Member::Connection::Law::Bilinear;
                    to.k1 = c->bilinearStiffness1();
                    to.k2 = c->bilinearStiffness2();
                    to.moment = c->bilinearMomentBreak();
                    break;
                case CSemiRigidConnection::powerModel:
                    to.law = Model::Member::Connection::Law::Power;
                    to.k1 = c->powerModelInitialStiffness();
                    to.moment = c->powerModelMu();
                    to.n = c->powerModelN();
                    break;
                default:
                    to.law = Model::Member::Connection::Law::Constant;
                    to.k1 = c->constantStiffness();
                    break;
                }
            }
    }

    const int index = int(m_model.members.size());
    if (isRigid) {
        m_rigid.push_back(index);
    } else {
        m_maxE = std::max(m_maxE, b.E);
        m_maxG = std::max(m_maxG, b.G);
        m_maxA = std::max(m_maxA, b.A);
        m_maxI = std::max({m_maxI, b.Iy, b.Iz});
        m_maxJ = std::max(m_maxJ, b.J);
    }
    m_memberIndex[mb] = index;
    m_model.members.push_back(std::move(b));
    m_s.memberIds.push_back(mb->id());
    std::array<double, 9> rows;
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            rows[size_t(3 * a + c)] = axes[a][c];
    m_s.memberAxes.push_back(rows);
    const CResultLayout::Section sec = stressSection(p);
    m_s.memberSections.push_back(isRigid ? CResultLayout::Section{} : sec);
    m_sectionAt.push_back(isRigid ? nullptr : sectionAlong(*mb, length0));
    const Model::Member& added = m_model.members.back();
    const Vec start = m_model.nodes[size_t(n1)].position + added.offset1;
    const double length = (m_model.nodes[size_t(n2)].position + added.offset2 - start).norm();
    m_start.push_back(start);
    m_axes.push_back(R);
    m_length.push_back(length);
    m_weightPerLength.push_back(meanWeight);
    m_weightAt.push_back(weightAt);
    m_need.push_back(snNoLoads);
    m_s.weight += meanWeight * length;
    for (int c = 0; c < 3; ++c)
        m_s.weightCentre[size_t(c)] += meanWeight * length * (start(c) + weightAt * length * R(0, c));
}

// The varying section of a tapered member (the depth running linearly between the taper's ends,
// symmetrically about mid-length for double tapers and haunches) or of a member whose end sections
// differ (each property running linearly from end to end); nothing for a prismatic member. False,
// with the problem, when the taper cannot be analysed.
bool Builder::sections(const CMember& mb, double length, Model::Member& b)
{
    const CProperty& p = mb.property(1);
    const double fA = p.stiffnessFactor(0), fY = p.stiffnessFactor(1), fZ = p.stiffnessFactor(2);
    auto piece = [&](double from, double to) {
        Model::Member::SectionPiece s;
        s.start = from;
        s.end = to;
        return s;
    };
    if (!mb.isTapered()) {
        const CProperty& q = mb.property(2);
        if (p.hasSameShape(q))
            return true;
        Model::Member::SectionPiece s = piece(0.0, length);
        for (int k = 0; k < 4; ++k) {
            const double t = k / 3.0;
            auto mix = [t](double a, double c) { return a + t * (c - a); };
            s.A[size_t(k)] = mix(p.area(0), q.area(0)) * fA;
            s.J[size_t(k)] = mix(p.momentOfInertia(0), q.momentOfInertia(0)) * fA;
            s.Iy[size_t(k)] = mix(p.momentOfInertia(1), q.momentOfInertia(1)) * fY;
            s.Iz[size_t(k)] = mix(p.momentOfInertia(2), q.momentOfInertia(2)) * fZ;
            if (b.Ay > 0.0 || b.Az > 0.0) {
                s.Ay[size_t(k)] = mix(p.area(1), q.area(1)) * fA;
                s.Az[size_t(k)] = mix(p.area(2), q.area(2)) * fA;
            }
        }
        b.sections.push_back(s);
        return true;
    }
    const QString name = mb.name();
    if (!p.canTaper()) {
        problem(TASK_EQUATION_SETUP_FAILED,
                QStringLiteral("Member %1 is tapered, but its section has no cross-section data to taper.").arg(name));
        return false;
    }
    const double d1 = mb.taperDepth(1), d2 = mb.taperDepth(2);
    if (!(d1 > 0.0) || !(d2 > 0.0) || !std::isfinite(d1) || !std::isfinite(d2)) {
        problem(TASK_EQUATION_SETUP_FAILED,
                QStringLiteral("Member %1 is tapered to a depth of zero or less.").arg(name));
        return false;
    }
    const std::vector<std::pair<double, double>> depth = taperProfile(mb, length);
    for (size_t k = 0; k + 1 < depth.size(); ++k) {
        const auto [x1, e1] = depth[k];
        const auto [x2, e2] = depth[k + 1];
        if (!(x2 > x1))
            continue;
        Model::Member::SectionPiece s = piece(x1, x2);
        for (int q = 0; q < 4; ++q) {
            double A = 0.0, J = 0.0, Iy = 0.0, Iz = 0.0;
            if (!p.valuesAtDepth(e1 + (e2 - e1) * q / 3.0, A, J, Iy, Iz)) {
                problem(TASK_EQUATION_SETUP_FAILED,
                        QStringLiteral("Member %1 is tapered to a depth its section cannot take: the depth must leave "
                                       "room for its flanges.")
                            .arg(name));
                return false;
            }
            s.A[size_t(q)] = A * fA;
            s.J[size_t(q)] = J * fA;
            s.Iy[size_t(q)] = Iy * fY;
            s.Iz[size_t(q)] = Iz * fZ;
            // The shear areas of a tapered section follow its area.
            if ((b.Ay > 0.0 || b.Az > 0.0) && p.area(0) > 0.0) {
                s.Ay[size_t(q)] = p.area(1) * A / p.area(0) * fA;
                s.Az[size_t(q)] = p.area(2) * A / p.area(0) * fA;
            }
        }
        b.sections.push_back(s);
    }
    // The analysed section at the start is that of the start of the taper's profile.
    if (!b.sections.empty()) {
        b.A = b.sections.front().A[0];
        b.J = b.sections.front().J[0];
        b.Iy = b.sections.front().Iy[0];
        b.Iz = b.sections.front().Iz[0];
        b.Ay = b.sections.front().Ay[0];
        b.Az = b.sections.front().Az[0];
    }
    return true;
}

void Builder::finishMembers()
{
    if (m_s.weight > 0.0)
        for (double& c : m_s.weightCentre)
            c /= m_s.weight;
    // Rigid links: far stiffer than the stiffest member (or than a stout steel section when
    // there is none).
    if (m_maxE == 0.0) {
        m_maxE = 29000.0;
        m_maxG = 11200.0;
        m_maxA = 100.0;
        m_maxI = m_maxJ = 10000.0;
    }
    for (int i : m_rigid) {
        Model::Member& b = m_model.members[size_t(i)];
        b.E = m_maxE;
        b.G = m_maxG;
        b.A = kRigidLinkFactor * m_maxA;
        b.Iy = b.Iz = kRigidLinkFactor * m_maxI;
        b.J = kRigidLinkFactor * std::max(m_maxJ, m_maxI);
        b.weightDensity = 0.0;
    }
}

void Builder::spring(const CElement& e)
{
    const auto* sp = static_cast<const CSpring*>(&e);
    const int n = nodeIndex(sp->node());
    if (n < 0) {
        problem(TASK_EQUATION_SETUP_FAILED, QStringLiteral("Spring %1 is not attached to a node.").arg(sp->name()));
        return;
    }
    Model::Spring s;
    s.name = sp->name().toStdString();
    s.node1 = n;
    s.node2 = -1;
    s.rotational = sp->isRotational();
    s.direction = Vec(sp->cosine(0), sp->cosine(1), sp->cosine(2));
    s.stiffness = sp->stiffness();
    s.infinite = sp->isInfinite();
    s.oneWay = oneWay(*sp);
    m_model.springs.push_back(s);
    m_s.springIds.push_back(sp->id());
}

// A simple diaphragm ties every node in its plane as the model stands now; an advanced one the
// nodes it was given (the analysis checks that they lie in one plane).
void Builder::diaphragms()
{
    for (const CRigidDiaphragm* rd : theModel.rigidDiaphragms(EScope::All)) {
        Model::Diaphragm d;
        d.name = rd->name().toStdString();
        d.normal = std::clamp(rd->normalDirection(), 0, 2);
        d.tolerance = CRigidDiaphragm::ms_Tolerance;
        if (rd->simple()) {
            for (const CNode* n : theModel.nodes(EScope::All))
                if (rd->isNodeInPlane(*n))
                    d.nodes.push_back(nodeIndex(n));
        } else {
            for (int j = 1; j <= rd->nodes(); ++j)
                if (const int n = nodeIndex(rd->node(j)); n >= 0)
                    d.nodes.push_back(n);
        }
        d.mass = rd->mass();
        d.massLocation = {rd->massLocation().x(), rd->massLocation().y(), rd->massLocation().z()};
        m_diaphragmIndex[rd] = int(m_model.diaphragms.size());
        m_model.diaphragms.push_back(std::move(d));
        m_s.diaphragmIds.push_back(rd->id());
    }
}

// A diaphragm load at a node of the diaphragm is a load on that node; at another node of the
// plane, its part in the plane moves rigidly to the diaphragm's first node (a force there and
// the moment of its shift about the normal). The part out of the plane needs a node of the
// diaphragm to act on.
void Builder::mapDiaphragmLoad(const CServiceCase& sc, const CRigidDiaphragmLoad& l, Model::LoadCase& lc,
                               CAnalysisSnapshot::Case& c)
{
    const auto it = m_diaphragmIndex.find(l.diaphragm());
    const int at = nodeIndex(l.location());
    if (it == m_diaphragmIndex.end() || at < 0)
        return; // the load's diaphragm or node has left the model
    const Model::Diaphragm& d = m_model.diaphragms[size_t(it->second)];
    Eigen::Matrix<double, 6, 1> values;
    for (int k = 0; k < 6; ++k)
        values(k) = (m_active & (1u << k)) ? l.rdl_magnitude(1 << k) : 0.0;
    const Vec p = m_model.nodes[size_t(at)].position;
    addForce(c.applied, p, values.head<3>());
    addMoment(c.applied, values.tail<3>());
    if (d.nodes.empty())
        return; // the diaphragm itself is reported
    Model::NodalLoad nl;
    if (std::find(d.nodes.begin(), d.nodes.end(), at) != d.nodes.end()) {
        nl.node = at;
        nl.values = values;
        lc.nodalLoads.push_back(nl);
        return;
    }
    const int a = d.normal, b = (a + 1) % 3, cc = (a + 2) % 3;
    if (values(a) != 0.0 || values(3 + b) != 0.0 || values(3 + cc) != 0.0) {
        problem(TASK_RIGIDDIAPHRAGM_FAILED,
                QStringLiteral("Service case %1: the load on rigid diaphragm %2 acts at node %3, which is not a node "
                               "of the diaphragm, and has a part out of the diaphragm's plane.")
                    .arg(sc.name(), l.diaphragm()->name(), l.location()->name()));
        return;
    }
    nl.node = d.nodes.front();
    const Vec r = p - m_model.nodes[size_t(nl.node)].position;
    nl.values(b) = values(b);
    nl.values(cc) = values(cc);
    nl.values(3 + a) = values(3 + a) + r(b) * values(cc) - r(cc) * values(b);
    lc.nodalLoads.push_back(nl);
}

// A cable hangs under its own weight in every case; its unstressed length is the catenary length
// as given (shorter than the chord: pretensioned).
void Builder::cable(const CElement& e)
{
    const auto* cb = static_cast<const CCable*>(&e);
    const int n1 = nodeIndex(cb->node(1)), n2 = nodeIndex(cb->node(2));
    if (n1 < 0 || n2 < 0) {
        problem(TASK_EQUATION_SETUP_FAILED, QStringLiteral("Cable %1 is not connected to two nodes.").arg(cb->name()));
        return;
    }
    if (cb->subNodes() > 0) {
        problem(TASK_EQUATION_SETUP_FAILED,
                QStringLiteral("Cable %1 passes through nodes along its length: such cables cannot be analysed yet.")
                    .arg(cb->name()));
        return;
    }
    Model::Cable c;
    c.name = cb->name().toStdString();
    c.node1 = n1;
    c.node2 = n2;
    c.length = cb->givenCatenaryLength();
    c.E = cb->material().modulusOfElasticity();
    c.A = cb->property().area(0);
    c.weight = cb->material().weightDensity() * c.A;
    const int up = std::clamp(m_model.verticalAxis, 0, 2);
    const Vec middle = 0.5 * (m_model.nodes[size_t(n1)].position + m_model.nodes[size_t(n2)].position);
    addForce(m_cableWeight, middle, activeOnly(-c.weight * std::max(c.length, 0.0) * Vec::Unit(up), m_active, false));
    m_model.cables.push_back(c);
    m_s.cableIds.push_back(cb->id());
}

// A plate bends when the structure lets plates bend and it is not a membrane, and stretches when the
// structure lets plates stretch.
void Builder::plate(const CElement& e)
{
    const auto* pl = static_cast<const CPlanar*>(&e);
    Model::Plate p;
    p.name = pl->name().toStdString();
    for (int k = 0; k < pl->nodes(); ++k) {
        p.nodes[size_t(k)] = nodeIndex(pl->node(k + 1));
        if (p.nodes[size_t(k)] < 0) {
            problem(TASK_EQUATION_SETUP_FAILED,
                    QStringLiteral("Plate %1 is not connected to its corner nodes.").arg(pl->name()));
            return;
        }
    }
    const CMaterial& mat = pl->material();
    p.thickness = pl->thickness();
    p.E = mat.modulusOfElasticity();
    p.nu = mat.poissonRatio();
    p.alpha = mat.thermalCoefficient();
    p.weightDensity = mat.weightDensity();
    p.bends = theStructure.canPlanarsBend() && !pl->isMembraneOnly();
    p.stretches = theStructure.canPlanarsStretch();
    m_plateIndex.emplace(pl, int(m_model.plates.size()));
    addPlate(p, pl->id());
}

// Adds the plate with its area, its area's centre and its weight for the statics.
void Builder::addPlate(const Model::Plate& p, std::uint32_t id)
{
    m_model.plates.push_back(p);
    m_s.plateIds.push_back(id);
    // The area and its centre, as two triangles over the diagonal 1-3.
    const auto at = [&](int k) { return m_model.nodes[size_t(p.nodes[size_t(k)])].position; };
    double area = 0.0;
    Vec centre = Vec::Zero();
    for (int t = 0; t + 2 < p.cornerCount(); ++t) {
        const double a = 0.5 * (at(t + 1) - at(0)).cross(at(t + 2) - at(0)).norm();
        area += a;
        centre += a * (at(0) + at(t + 1) + at(t + 2)) / 3.0;
    }
    if (area > 0.0)
        centre /= area;
    const double w = std::max(p.weightDensity * p.thickness * area, 0.0);
    m_plateArea.push_back(area);
    m_plateCentre.push_back(centre);
    m_plateWeight.push_back(w);
    if (w > 0.0) {
        for (int c = 0; c < 3; ++c)
            m_s.weightCentre[size_t(c)] = (m_s.weightCentre[size_t(c)] * m_s.weight + w * centre(c)) / (m_s.weight + w);
        m_s.weight += w;
    }
}

// An area that generates its plates is meshed (its own mesh when it has one) and analysed as those
// plates, with the area's thickness and material. Mesh points at a node of the model (the boundary's
// and holes' points, as a rule) join that node, so supports and members there carry the plates;
// the other points become nodes of their own. The plates report under the area's id.
void Builder::meshedAreas()
{
    const double tolerance = CCoordinate::tolerance;
    std::map<std::array<long long, 3>, std::vector<int>> grid;
    const auto cell = [&](const Vec& x) {
        return std::array<long long, 3>{std::llround(x(0) / tolerance), std::llround(x(1) / tolerance),
                                        std::llround(x(2) / tolerance)};
    };
    bool gridBuilt = false;
    for (const CArea* a : theModel.areas(EScope::All)) {
        if (!a->generatesPlates())
            continue;
        if (!gridBuilt) {
            for (int n = 0; n < int(m_model.nodes.size()); ++n)
                grid[cell(m_model.nodes[size_t(n)].position)].push_back(n);
            gridBuilt = true;
        }
        CAreaMesh mesh;
        QString error;
        if (!theAreaManager.currentMesh(*a, mesh, error)) {
            problem(TASK_AREA_MESHER_FAILED, error);
            continue;
        }
        std::vector<int> nodeOf(mesh.points.size(), -1);
        for (size_t k = 0; k < mesh.points.size(); ++k) {
            const CCoordinate& c = mesh.points[k];
            const Vec x(c.x(), c.y(), c.z());
            const auto at = cell(x);
            for (long long dx = -1; dx <= 1 && nodeOf[k] < 0; ++dx)
                for (long long dy = -1; dy <= 1 && nodeOf[k] < 0; ++dy)
                    for (long long dz = -1; dz <= 1 && nodeOf[k] < 0; ++dz) {
                        const auto it = grid.find({at[0] + dx, at[1] + dy, at[2] + dz});
                        if (it == grid.end())
                            continue;
                        for (int n : it->second)
                            if ((m_model.nodes[size_t(n)].position - x).norm() <= tolerance) {
                                nodeOf[k] = n;
                                break;
                            }
                    }
            if (nodeOf[k] >= 0)
                continue;
            Model::Node node;
            node.name = QStringLiteral("%1.%2").arg(a->name()).arg(k + 1).toStdString();
            node.position = x;
            nodeOf[k] = int(m_model.nodes.size());
            grid[at].push_back(nodeOf[k]);
            m_model.nodes.push_back(node);
            m_s.nodeIds.push_back(0); // no node of the model
        }
        const CMaterial& mat = a->meshMaterial();
        m_areaPlates[a->id()] = {int(m_model.plates.size()), int(mesh.plates.size())};
        for (size_t e = 0; e < mesh.plates.size(); ++e) {
            Model::Plate p;
            p.name = QStringLiteral("%1.%2").arg(a->name()).arg(e + 1).toStdString();
            for (int k = 0; k < 4; ++k)
                p.nodes[size_t(k)] = mesh.plates[e][size_t(k)] < 0 ? -1 : nodeOf[size_t(mesh.plates[e][size_t(k)])];
            p.thickness = a->meshThickness();
            p.E = mat.modulusOfElasticity();
            p.nu = mat.poissonRatio();
            p.alpha = mat.thermalCoefficient();
            p.weightDensity = mat.weightDensity();
            p.bends = theStructure.canPlanarsBend();
            p.stretches = theStructure.canPlanarsStretch();
            addPlate(p, a->id());
        }
        membersThroughMesh(*a, nodeOf);
    }
}

// The members in the area's plane pass through the mesh's nodes along them, so that the plates
// rest on the beams they meet along their edges.
void Builder::membersThroughMesh(const CArea& a, const std::vector<int>& meshNodes)
{
    double axes[3][3];
    a.localAxes(axes);
    const Vec normal(axes[2][0], axes[2][1], axes[2][2]);
    const Vec origin = Vec(a.vertex(1)->x(), a.vertex(1)->y(), a.vertex(1)->z());
    const double tolerance = CCoordinate::tolerance;
    for (Model::Member& m : m_model.members) {
        const Vec p1 = m_model.nodes[size_t(m.node1)].position, p2 = m_model.nodes[size_t(m.node2)].position;
        if (std::abs((p1 - origin).dot(normal)) > tolerance || std::abs((p2 - origin).dot(normal)) > tolerance)
            continue;
        const Vec chord = p2 - p1;
        const double length = chord.norm();
        if (!(length > tolerance))
            continue;
        std::vector<std::pair<double, int>> along;
        for (int n : m.innerNodes)
            along.emplace_back((m_model.nodes[size_t(n)].position - p1).dot(chord) / length, n);
        const size_t before = along.size();
        for (int n : meshNodes) {
            if (n == m.node1 || n == m.node2
                || std::find(m.innerNodes.begin(), m.innerNodes.end(), n) != m.innerNodes.end())
                continue;
            const Vec d = m_model.nodes[size_t(n)].position - p1;
            const double x = d.dot(chord) / length;
            if (x > tolerance && x < length - tolerance && (d - x / length * chord).norm() <= tolerance)
                along.emplace_back(x, n);
        }
        if (along.size() == before)
            continue;
        std::sort(along.begin(), along.end());
        m.innerNodes.clear();
        for (const auto& [x, n] : along)
            if (m.innerNodes.empty() || m.innerNodes.back() != n)
                m.innerNodes.push_back(n);
    }
}

// Pressures act along the plate's local z; the across-the-mesh kinds give their pressure at each
// corner. The statics resultant takes the mean pressure over the plate's area at its centre.
void Builder::mapPlateLoad(const CPlanarLoad& l, Model::LoadCase& lc, CAnalysisSnapshot::Case& c)
{
    const auto it = m_plateIndex.find(l.planar());
    if (it == m_plateIndex.end())
        return; // the load's plate has left the model
    const int i = it->second;
    Model::PlateLoad pl;
    pl.plate = i;
    switch (l.type()) {
    case plTempChange:
        pl.type = Model::PlateLoadType::TemperatureChange;
        break;
    case plTempGradient:
        pl.type = Model::PlateLoadType::TemperatureGradient;
        break;
    default:
        pl.type = Model::PlateLoadType::Pressure;
        break;
    }
    for (int k = 0; k < 4; ++k)
        pl.values[size_t(k)] = l.magnitude(k);
    if (pl.type != Model::PlateLoadType::Pressure) {
        pl.values = {l.magnitude(0), 0.0, 0.0, 0.0};
        lc.plateLoads.push_back(pl);
        return;
    }
    lc.plateLoads.push_back(pl);
    Eigen::Matrix3d R;
    if (!CPlateElement::localAxes(m_model, i, R))
        return; // refused when the plate is set up
    const int corners = m_model.plates[size_t(i)].cornerCount();
    double mean = 0.0;
    for (int k = 0; k < corners; ++k)
        mean += pl.values[size_t(k)] / corners;
    addForce(c.applied, m_plateCentre[size_t(i)],
             activeOnly(mean * m_plateArea[size_t(i)] * Vec(R.row(2).transpose()), m_active, false));
}

void Builder::serviceCases()
{
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcService, i); ++i) {
        auto* sc = static_cast<CServiceCase*>(lc);
        if (sc->ignoreFlag())
            continue;
        if (sc->isTimeStep()) {
            m_timeCases.push_back(sc);
            continue;
        }
        if (sc->haveMovingLoads()) {
            m_movingCases.push_back(sc);
            continue;
        }
        Model::LoadCase mlc;
        mlc.name = sc->name().toStdString();
        CAnalysisSnapshot::Case c;
        c.loadCase = sc;
        c.name = sc->name();
        mapLoads(*sc, mlc, c);
        if (m_stopped)
            return;
        for (size_t k = 0; k < 6; ++k)
            c.applied[k] += m_cableWeight[k];
        m_serviceIndex[sc] = int(m_model.loadCases.size());
        m_model.loadCases.push_back(std::move(mlc));
        m_s.serviceCases.push_back(std::move(c));
    }
}

void Builder::mapLoads(const CServiceCase& sc, Model::LoadCase& lc, CAnalysisSnapshot::Case& c)
{
    const QString who = QStringLiteral("Service case %1").arg(sc.name());
    struct Refused
    {
        int count;
        ETTaskError code;
        const char* what;
    };
    for (int j = 1; const CAreaLoad* l = sc.areaLoad(j); ++j)
        mapAreaLoad(sc, *l, lc, c);
    for (int j = 1; const CAreaSideLoad* l = sc.areaSideLoad(j); ++j)
        mapAreaSideLoad(sc, *l, lc, c);

    for (int j = 1; const CNodalLoad* l = sc.nodalLoad(j); ++j) {
        const int n = nodeIndex(l->node());
        const int d = ETDirToInt(l->direction());
        if (n < 0 || d < 0)
            continue; // the load's node has left the model
        const double value = l->magnitude(0);
        if (l->type() == nlSettlement) {
            lc.settlements.push_back({n, unsigned(l->direction()), value});
            continue;
        }
        Model::NodalLoad nl;
        nl.node = n;
        nl.values(d) = value;
        lc.nodalLoads.push_back(nl);
        if (!tick())
            return;
        if (!(m_active & unsigned(l->direction())))
            continue;
        if (d < 3)
            addForce(c.applied, m_model.nodes[size_t(n)].position, value * Vec::Unit(d));
        else
            addMoment(c.applied, value * Vec::Unit(d - 3));
    }
    for (int j = 1; const CElementLoad* e = sc.elementLoad(1, j); ++j) {
        if (KindOf(*e) == dkMemberLoad)
            mapMemberLoad(sc, *static_cast<const CMemberLoad*>(e), lc, c);
        if (!tick())
            return;
    }
    for (int j = 1; const CRigidDiaphragmLoad* l = sc.rigidDiaphragmLoad(j); ++j)
        mapDiaphragmLoad(sc, *l, lc, c);
    for (int j = 1; const CElementLoad* e = sc.elementLoad(eePlanar, j); ++j)
        if (KindOf(*e) == dkPlateLoad)
            mapPlateLoad(*static_cast<const CPlanarLoad*>(e), lc, c);

    Vec weight;
    for (int a = 0; a < 3; ++a) {
        weight(a) = sc.selfWeightFactor(a);
        c.selfWeight[size_t(a)] = m_s.weight * weight(a);
    }
    lc.selfWeight = weight;
    if (weight.isZero(0.0))
        return;
    const Vec active = activeOnly(weight, m_active, false);
    for (size_t i = 0; i < m_length.size(); ++i) {
        if (m_weightPerLength[i] == 0.0)
            continue;
        need(int(i), snFullSpan);
        addForce(c.applied, m_start[i] + m_weightAt[i] * m_length[i] * m_axes[i].row(0).transpose(),
                 m_weightPerLength[i] * m_length[i] * active);
    }
    for (size_t i = 0; i < m_plateWeight.size(); ++i)
        if (m_plateWeight[i] > 0.0)
            addForce(c.applied, m_plateCentre[i], m_plateWeight[i] * active);
}

// A load that cannot be distributed: code 14, and the message the program shows for it.
void Builder::areaLoadFailed(const CServiceCase& sc, const QString& why)
{
    const QString text = QStringLiteral("Service case %1: %2").arg(sc.name(), why);
    problem(TASK_AREA_LOAD_GENERATION_FAILED, text);
    if (CAreaLoadGenerator::lastErrorMessage.isEmpty())
        CAreaLoadGenerator::lastErrorMessage = text;
}

// An area meshed into plates carries its load as pressure on its plates (when the load goes to
// plates), each corner taking the load's pressure there; otherwise the area's members carry it
// (CAreaLoadGenerator).
void Builder::mapAreaLoad(const CServiceCase& sc, const CAreaLoad& l, Model::LoadCase& lc, CAnalysisSnapshot::Case& c)
{
    const CArea* area = l.area();
    if (!area)
        return; // the load's area has left the model
    const auto plates = m_areaPlates.find(area->id());
    if (plates != m_areaPlates.end() && l.loadPlates()) {
        const auto [first, count] = plates->second;
        for (int i = first; i < first + count; ++i) {
            const Model::Plate& p = m_model.plates[size_t(i)];
            const int corners = p.cornerCount();
            std::array<CVector3D, 4> f{};
            // A corner's pressure is the load's at the plate's centre where that differs by place
            // only at corridors (a uniform load), so that a plate in a corridor takes its pressure.
            const Vec& centre = m_plateCentre[size_t(i)];
            const CVector3D atCentre =
                CAreaLoadGenerator::forcePerArea(l, CCoordinate(centre.x(), centre.y(), centre.z()));
            for (int k = 0; k < corners; ++k) {
                const Vec& x = m_model.nodes[size_t(p.nodes[size_t(k)])].position;
                f[size_t(k)] = l.loadType() == CAreaLoad::altLinear
                    ? CAreaLoadGenerator::forcePerArea(l, CCoordinate(x.x(), x.y(), x.z()))
                    : atCentre;
            }
            Vec mean = Vec::Zero();
            for (int axis = 0; axis < 3; ++axis) {
                Model::PlateLoad pl;
                pl.plate = i;
                pl.type = Model::PlateLoadType::Pressure;
                pl.direction = axis == 0 ? Model::DX : axis == 1 ? Model::DY : Model::DZ;
                pl.global = true;
                bool any = false;
                for (int k = 0; k < corners; ++k) {
                    pl.values[size_t(k)] = f[size_t(k)].coordinate(axis);
                    any = any || pl.values[size_t(k)] != 0.0;
                    mean(axis) += pl.values[size_t(k)] / corners;
                }
                if (any)
                    lc.plateLoads.push_back(pl);
            }
            addForce(c.applied, centre, activeOnly(mean * m_plateArea[size_t(i)], m_active, false));
        }
        return;
    }
    std::vector<CMemberLoad> loads;
    QString why;
    if (!CAreaLoadGenerator::memberLoads(l, loads, why)) {
        areaLoadFailed(sc, why);
        return;
    }
    for (const CMemberLoad& ml : loads)
        mapMemberLoad(sc, ml, lc, c);
}

// A side load is shared evenly by the nodes along the side (those of the model and of the meshes
// of its areas); a settlement moves each of them by its value.
void Builder::mapAreaSideLoad(const CServiceCase& sc, const CAreaSideLoad& l, Model::LoadCase& lc,
                              CAnalysisSnapshot::Case& c)
{
    const CAreaSide* side = l.side();
    const int d = ETDirToInt(l.direction());
    if (!side || d < 0)
        return; // the load's side has left the model
    const Vec a(side->startPoint().x(), side->startPoint().y(), side->startPoint().z());
    const Vec b(side->endPoint().x(), side->endPoint().y(), side->endPoint().z());
    const Vec chord = b - a;
    const double length = chord.norm();
    std::vector<int> along;
    for (int n = 0; n < int(m_model.nodes.size()); ++n) {
        const Vec x = m_model.nodes[size_t(n)].position - a;
        const double t = length > 0.0 ? x.dot(chord) / length : 0.0;
        if (t >= -CCoordinate::tolerance && t <= length + CCoordinate::tolerance
            && (x - (length > 0.0 ? t / length : 0.0) * chord).norm() <= CCoordinate::tolerance)
            along.push_back(n);
    }
    if (along.empty()) {
        areaLoadFailed(sc,
                       QStringLiteral("Side %1 of area %2 has no node along it to carry its load.")
                           .arg(side->name(), side->getAreaNames()));
        return;
    }
    const double value = l.magnitude(0);
    for (int n : along) {
        if (l.type() == nlSettlement) {
            lc.settlements.push_back({n, unsigned(l.direction()), value});
            continue;
        }
        Model::NodalLoad nl;
        nl.node = n;
        nl.values(d) = value / double(along.size());
        lc.nodalLoads.push_back(nl);
        if (!(m_active & unsigned(l.direction())))
            continue;
        if (d < 3)
            addForce(c.applied, m_model.nodes[size_t(n)].position, nl.values(d) * Vec::Unit(d));
        else
            addMoment(c.applied, nl.values(d) * Vec::Unit(d - 3));
    }
}

void Builder::mapMemberLoad(const CServiceCase& sc, const CMemberLoad& l, Model::LoadCase& lc,
                            CAnalysisSnapshot::Case& c)
{
    const auto it = m_memberIndex.find(l.member());
    if (it == m_memberIndex.end())
        return; // the load's member has left the model
    const int i = it->second;
    Model::MemberLoad ml;
    ml.member = i;
    ml.direction = unsigned(l.direction());
    ml.global = l.isGlobal();
    ml.projected = l.onProjectedLength();
    ml.value1 = l.magnitude(0);
    ml.value2 = l.magnitude(1);
    ml.start = l.offset(0);
    ml.end = l.offset(1);
    ml.fullSpan = true;
    switch (l.type()) {
    case mlPoint:
        ml.type = Model::MemberLoadType::Point;
        ml.fullSpan = false;
        break;
    case mlUniform:
    case mlLinear:
        ml.type = l.type() == mlUniform ? Model::MemberLoadType::Uniform : Model::MemberLoadType::Linear;
        ml.fullSpan = l.fullLength();
        break;
    case mlWind:
        ml.type = Model::MemberLoadType::Uniform;
        break;
    case mlIce:
        // The weight of the ice acts along the vertical axis.
        ml.type = Model::MemberLoadType::Uniform;
        ml.direction = 1u << std::clamp(theProject.designCriteria().getVerticalDirection(), 0, 2);
        ml.global = true;
        ml.projected = false;
        break;
    case mlTempChange:
        ml.type = Model::MemberLoadType::TemperatureChange;
        break;
    case mlTempGradient:
        // Bending about local y (a gradient across z) or about local z (across y).
        ml.type = Model::MemberLoadType::TemperatureGradient;
        ml.direction = ml.direction == edRY || ml.direction == edZ ? Model::RY : Model::RZ;
        break;
    default:
        problem(TASK_EQUATION_SETUP_FAILED,
                QStringLiteral("Service case %1: member %2 holds a pattern of point loads; spread it into single point "
                               "loads to analyse it.")
                    .arg(sc.name(), l.member()->name()));
        return;
    }
    // A uniform load (wind and ice included) has one value.
    if (ml.type == Model::MemberLoadType::Uniform)
        ml.value2 = ml.value1;
    lc.memberLoads.push_back(ml);
    const bool thermal =
        ml.type == Model::MemberLoadType::TemperatureChange || ml.type == Model::MemberLoadType::TemperatureGradient;
    need(i, ml.type == Model::MemberLoadType::Point ? snConcentrated : ml.fullSpan ? snFullSpan : snPartialSpan);
    if (thermal)
        return; // no resultant
    const int d = Model::directionIndex(ml.direction);
    if (d < 0)
        return;
    const bool moment = d >= 3;
    const Eigen::Matrix3d& R = m_axes[size_t(i)];
    const Vec axis = R.row(0).transpose();
    Vec unit = Vec::Unit(d % 3);
    if (!ml.global)
        unit = R.transpose() * unit;
    double factor = 1.0;
    if (ml.global && ml.projected && ml.type != Model::MemberLoadType::Point) {
        const double c2 = axis.dot(unit);
        factor = std::sqrt(std::max(0.0, 1.0 - c2 * c2));
    }
    const Vec g = activeOnly(unit, m_active, moment) * factor;
    const double L = m_length[size_t(i)];
    const Vec& start = m_start[size_t(i)];
    if (ml.type == Model::MemberLoadType::Point) {
        const double s = std::clamp(ml.start, 0.0, L);
        if (moment)
            addMoment(c.applied, ml.value1 * g);
        else
            addForce(c.applied, start + s * axis, ml.value1 * g);
        return;
    }
    const double s1 = ml.fullSpan ? 0.0 : std::clamp(ml.start, 0.0, L);
    const double s2 = ml.fullSpan ? L : std::clamp(ml.end, s1, L);
    const double span = s2 - s1;
    if (span <= 0.0)
        return;
    // Total of q(s) = v1 + (v2 - v1) (s - s1) / span, and its first moment about the start.
    const double v1 = ml.value1, v2 = ml.value2;
    const double total = 0.5 * (v1 + v2) * span;
    const double slope = (v2 - v1) / span;
    const double firstMoment =
        v1 * (s2 * s2 - s1 * s1) / 2.0 + slope * ((s2 * s2 * s2 - s1 * s1 * s1) / 3.0 - s1 * (s2 * s2 - s1 * s1) / 2.0);
    if (moment) {
        addMoment(c.applied, total * g);
        return;
    }
    // Sum over the span of (start + s x) x q(s) g.
    const Vec force = total * g;
    for (int k = 0; k < 3; ++k)
        c.applied[size_t(k)] += force(k);
    const Vec m = start.cross(force) + axis.cross(firstMoment * g);
    addMoment(c.applied, m);
}

void Builder::combinations()
{
    // A nonlinear analysis solves each combination as a load set of its own: its results are not
    // the sums of its cases' results.
    bool nonlinear = m_model.staticMethod != Model::StaticMethod::FirstOrder;
    for (const Model::Member& b : m_model.members) {
        nonlinear = nonlinear || b.oneWay != Model::OneWay::TwoWay;
        for (const Model::Member::Connection& c : b.connections)
            nonlinear = nonlinear || c.isNonlinear();
    }
    for (const Model::Spring& sp : m_model.springs)
        nonlinear = nonlinear || sp.oneWay != Model::OneWay::TwoWay;
    nonlinear = nonlinear || !m_model.cables.empty();
    m_s.combinationsSolved = nonlinear;
    std::unordered_map<const CLoadCase*, Terms> combined;
    for (CDependentCase* dc : combinationsOfProject()) {
        CAnalysisSnapshot::Case c;
        QString why;
        if (!resolve(*dc, m_serviceIndex, combined, c.terms, why)) {
            note(QStringLiteral("Combination %1 has no results: %2.").arg(dc->name(), why));
            continue;
        }
        c.loadCase = dc;
        c.name = dc->name();
        c.combinationType = dc->combinationType();
        c.seismicType = dc->seismicType();
        // The cables' weight is in every case once, and so in every combination (cables make
        // the analysis nonlinear: combinations are solved as load sets).
        for (const auto& [i, f] : c.terms) {
            const CAnalysisSnapshot::Case& s = m_s.serviceCases[size_t(i)];
            for (size_t k = 0; k < 6; ++k)
                c.applied[k] += f * (s.applied[k] - m_cableWeight[k]);
            for (size_t k = 0; k < 3; ++k)
                c.selfWeight[k] += f * s.selfWeight[k];
        }
        for (size_t k = 0; k < 6; ++k)
            c.applied[k] += m_cableWeight[k];
        combined[dc] = c.terms;
        if (nonlinear) {
            Model::LoadCase set;
            set.name = c.name.toStdString();
            for (const auto& [i, f] : c.terms)
                set.addScaled(m_model.loadCases[size_t(i)], f);
            m_model.loadCases.push_back(std::move(set));
        }
        m_s.combinations.push_back(std::move(c));
    }
}

void Builder::timeHistories()
{
    for (CServiceCase* sc : m_timeCases) {
        CAnalysisSnapshot::TimeHistory th;
        th.loadCase = sc;
        th.name = sc->name();
        th.forcing = sc->forcingFunction();
        th.steps = sc->timeSteps();
        th.dt = sc->timeIncrement();
        th.gamma = sc->gamma();
        th.beta = sc->beta();
        th.damping = sc->damping();
        switch (sc->timeHistoryType()) {
        case thHarmonic:
            th.forcing.setHarmonic(true);
            break;
        default:
            th.forcing.setHarmonic(false);
            if (th.forcing.numDataPoints() == 0) {
                note(QStringLiteral("Time-history case %1 has no forcing data: it has no results.").arg(sc->name()));
                continue;
            }
            break;
        }
        if (sc->timeHistoryType() == thFileDisplacement) {
            // The supports move with the ground: a unit settlement of every support along X, Y
            // and Z, three cases whose loads the history scales.
            th.groundCase = int(m_model.loadCases.size());
            for (unsigned axis = 0; axis < 3; ++axis) {
                Model::LoadCase mlc;
                mlc.name = sc->name().toStdString() + " " + "XYZ"[axis];
                const unsigned direction = 1u << axis;
                for (int n = 0; n < int(m_model.nodes.size()); ++n)
                    if (m_model.nodes[size_t(n)].fixed & direction)
                        mlc.settlements.push_back({n, direction, 1.0});
                m_model.loadCases.push_back(std::move(mlc));
            }
        } else if (sc->timeHistoryType() != thFileAcceleration) {
            Model::LoadCase mlc;
            mlc.name = sc->name().toStdString();
            CAnalysisSnapshot::Case c;
            mapLoads(*sc, mlc, c);
            th.applied = c.applied;
            th.selfWeight = c.selfWeight;
            th.modelCase = int(m_model.loadCases.size());
            m_model.loadCases.push_back(std::move(mlc));
        }
        m_s.timeHistories.push_back(std::move(th));
    }
}

void Builder::movingLoads()
{
    const int points = std::max(1, theMovingLoadManager.steppingPoints());
    for (CServiceCase* sc : m_movingCases) {
        // The path: the members of the moving loads in travel order, each with the way it is run.
        struct Leg
        {
            int member;
            bool forward; // from the member's start to its end
            double from;  // distance of its beginning along the path
        };
        std::vector<Leg> path;
        const CTruck* truck = nullptr;
        bool reversible = false;
        double length = 0.0;
        const CNode* at = nullptr; // where the path has got to
        bool broken = false;
        for (int j = 1; const CMovingLoad* ml = sc->movingLoad(j); ++j) {
            const auto it = m_memberIndex.find(ml->member());
            if (it == m_memberIndex.end()) {
                broken = true;
                break;
            }
            const CMember* mb = ml->member();
            bool forward = true;
            if (at)
                forward = mb->node(1) == at;
            else if (const CMovingLoad* next = sc->movingLoad(j + 1); next && next->member())
                forward = next->member()->usesNode(mb->node(2));
            if (at && mb->node(1) != at && mb->node(2) != at) {
                broken = true;
                break;
            }
            path.push_back({it->second, forward, length});
            length += m_length[size_t(it->second)];
            at = forward ? mb->node(2) : mb->node(1);
            truck = &ml->truck();
            reversible = reversible || ml->reversible();
        }
        if (broken || path.empty() || !truck || !(length > 0.0)) {
            note(QStringLiteral("Moving-load case %1: its members do not make one path: it has no results.")
                     .arg(sc->name()));
            continue;
        }
        const int axles = truck->axleLoads();
        const double lane = truck->uniformLoad();
        const double truckLength = truck->length();
        if (axles == 0 && lane == 0.0) {
            note(QStringLiteral("Moving-load case %1: its truck carries no load: it has no results.").arg(sc->name()));
            continue;
        }
        const Vec along = activeOnly(Vec::Unit(std::clamp(ETDirToInt(truck->direction()), 0, 2)), m_active, false);
        // The lead axle's positions: the stepping points of every member, then on at the last
        // member's step until the last axle has left the path.
        std::vector<double> lead;
        for (const Leg& leg : path)
            for (int k = 0; k < points; ++k)
                lead.push_back(leg.from + m_length[size_t(leg.member)] * k / points);
        const double lastStep = m_length[size_t(path.back().member)] / points;
        for (double x = length; x <= length + truckLength + 1e-9 * length; x += lastStep)
            lead.push_back(x);
        if (lead.back() < length + truckLength - 1e-9 * length)
            lead.push_back(length + truckLength);
        // A load at distance d along the path (running the other way when back): its member and
        // the distance from the member's start.
        auto locate = [&](double d, bool back, int& member, double& s) {
            if (back)
                d = length - d;
            size_t k = 0;
            while (k + 1 < path.size() && d > path[k].from + m_length[size_t(path[k].member)])
                ++k;
            const Leg& leg = path[k];
            const double L = m_length[size_t(leg.member)];
            const double into = std::clamp(d - leg.from, 0.0, L);
            member = leg.member;
            s = leg.forward ? into : L - into;
        };
        CAnalysisSnapshot::MovingCase mc;
        mc.loadCase = sc;
        mc.name = sc->name();
        mc.firstModelCase = int(m_model.loadCases.size());
        const double tol = 1e-9 * length;
        for (bool back : {false, true}) {
            if (back && !reversible)
                break;
            for (double x : lead) {
                Model::LoadCase lc;
                std::array<double, 6> applied{};
                for (int a = 1; a <= axles; ++a) {
                    const CAxleLoad* axle = truck->getAxleLoad(a);
                    const double d = x - axle->offset;
                    if (d < -tol || d > length + tol || axle->magnitude == 0.0)
                        continue;
                    int member = 0;
                    double s = 0.0;
                    locate(d, back, member, s);
                    Model::MemberLoad ml;
                    ml.member = member;
                    ml.type = Model::MemberLoadType::Point;
                    ml.direction = 1u << std::clamp(ETDirToInt(truck->direction()), 0, 2);
                    ml.global = true;
                    ml.fullSpan = false;
                    ml.value1 = axle->magnitude;
                    ml.start = s;
                    lc.memberLoads.push_back(ml);
                    need(member, snConcentrated);
                    addForce(applied, m_start[size_t(member)] + s * m_axes[size_t(member)].row(0).transpose(),
                             axle->magnitude * along);
                }
                // The lane load follows the truck onto the path: from where the path begins to
                // the lead axle.
                if (lane != 0.0)
                    for (const Leg& leg : path) {
                        const double L = m_length[size_t(leg.member)];
                        const double a = back ? std::max(0.0, length - x) : 0.0;
                        const double b = back ? length : std::min(length, x);
                        const double lo = std::max(a, leg.from), hi = std::min(b, leg.from + L);
                        if (hi - lo <= tol)
                            continue;
                        double s1 = lo - leg.from, s2 = hi - leg.from;
                        if (!leg.forward) {
                            const double t = L - s2;
                            s2 = L - s1;
                            s1 = t;
                        }
                        Model::MemberLoad ml;
                        ml.member = leg.member;
                        ml.type = Model::MemberLoadType::Uniform;
                        ml.direction = 1u << std::clamp(ETDirToInt(truck->direction()), 0, 2);
                        ml.global = true;
                        ml.fullSpan = s1 <= tol && s2 >= L - tol;
                        ml.value1 = ml.value2 = lane;
                        ml.start = s1;
                        ml.end = s2;
                        lc.memberLoads.push_back(ml);
                        need(leg.member, ml.fullSpan ? snFullSpan : snPartialSpan);
                        addForce(applied,
                                 m_start[size_t(leg.member)]
                                     + 0.5 * (s1 + s2) * m_axes[size_t(leg.member)].row(0).transpose(),
                                 lane * (s2 - s1) * along);
                    }
                lc.name = sc->name().toStdString();
                m_model.loadCases.push_back(std::move(lc));
                mc.applied.push_back(applied);
            }
        }
        m_s.movingCases.push_back(std::move(mc));
    }
}

void Builder::dynamics()
{
    m_s.modeCount = m_s.wantModeShapes ? std::max(0, theProject.autoModeShapeCount()) : 0;
    m_model.massAxis = std::clamp(CResponseCase::smMassCaseDirection, 0, 2);
    const bool vibrates = m_s.modeCount > 0 || !m_s.timeHistories.empty();
    m_s.cqc = CResponseCase::smResponseMethod == rmCQC;
    m_s.damping = std::max(0.0, CResponseCase::smDampingFactor);
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcResponse, i); ++i) {
        auto* rc = dynamic_cast<CResponseCase*>(lc);
        if (!rc || rc->ignoreFlag())
            continue;
        if (m_s.modeCount == 0) {
            note(QStringLiteral("Response case %1 has no results: mode shapes are not to be found. Turn them on in the "
                                "analysis options.")
                     .arg(rc->name()));
            continue;
        }
        if (rc->designSpectrum().points() == 0) {
            note(QStringLiteral("Response case %1 has no results: it has no design spectrum.").arg(rc->name()));
            continue;
        }
        CAnalysisSnapshot::ResponseCase r;
        r.loadCase = rc;
        r.name = rc->name();
        r.spectrum = rc->designSpectrum();
        for (int a = 0; a < 3; ++a)
            r.factors[size_t(a)] = (m_active & (1u << a)) ? rc->factor(a) : 0.0;
        m_s.responseCases.push_back(std::move(r));
    }
    const QString& massCase = CResponseCase::massCaseName();
    if (!vibrates || massCase.isEmpty())
        return;
    for (const CAnalysisSnapshot::Case& c : m_s.serviceCases)
        if (c.name == massCase) {
            m_model.massCases = {{int(&c - m_s.serviceCases.data()), 1.0}};
            return;
        }
    for (const CAnalysisSnapshot::Case& c : m_s.combinations)
        if (c.name == massCase) {
            m_model.massCases = c.terms;
            return;
        }
    note(QStringLiteral("The load case %1, whose loads are to give the mass of the mode shapes, has no static "
                        "results of its own: its loads add no mass.")
             .arg(massCase));
}

void Builder::stations()
{
    m_s.memberStationSections.resize(m_need.size());
    for (size_t i = 0; i < m_need.size(); ++i) {
        int count = theProject.memberSections(m_need[i]);
        if (count < 2)
            count = defPerform[2][m_need[i]];
        count = std::max(2, count);
        m_s.stationCounts.push_back(count);
        // The section at each station (placed as the analysis places them) where it varies.
        if (m_sectionAt[i])
            for (int k = 0; k < count; ++k)
                m_s.memberStationSections[i].push_back(
                    m_sectionAt[i](k == count - 1 ? m_length[i] : m_length[i] * k / (count - 1)));
    }
}

// The values that turn member forces into stresses: the area and the section moduli, those given
// or else the inertias over the half depth and width.
CResultLayout::Section Builder::stressSection(const CProperty& p, const double* A, const double* I, const double* S,
                                              double depth)
{
    auto modulus = [](double given, double inertia, double half) {
        return given > 0.0 ? given : half > 0.0 ? inertia / half : 0.0;
    };
    const double area = A ? *A : p.area(0), iy = I ? I[0] : p.momentOfInertia(1), iz = I ? I[1] : p.momentOfInertia(2);
    const double d = depth > 0.0 ? depth : p.depth();
    CResultLayout::Section sec;
    sec.area = area;
    sec.syPlusZ = modulus(S ? S[0] : p.principalSectionModulus(0), iy, p.width() / 2.0);
    sec.syMinusZ = modulus(S ? S[1] : p.principalSectionModulus(1), iy, p.width() / 2.0);
    sec.szPlusY = modulus(S ? S[2] : p.principalSectionModulus(2), iz, d / 2.0);
    sec.szMinusY = modulus(S ? S[3] : p.principalSectionModulus(3), iz, d / 2.0);
    return sec;
}

// Where a member's section varies along it, its stress section at a distance from its start:
// at the taper's depth there, or between the sections of its ends.
std::function<CResultLayout::Section(double)> Builder::sectionAlong(const CMember& mb, double length)
{
    const CProperty p = mb.property(1), q = mb.property(2);
    if (!mb.isTapered()) {
        if (p.hasSameShape(q))
            return nullptr;
        const CResultLayout::Section a = stressSection(p), b = stressSection(q);
        return [a, b, length](double x) {
            const double t = length > 0.0 ? std::clamp(x / length, 0.0, 1.0) : 0.0;
            auto mix = [t](double u, double v) { return u + t * (v - u); };
            return CResultLayout::Section{mix(a.area, b.area), mix(a.syPlusZ, b.syPlusZ), mix(a.syMinusZ, b.syMinusZ),
                                          mix(a.szPlusY, b.szPlusY), mix(a.szMinusY, b.szMinusY)};
        };
    }
    const std::vector<std::pair<double, double>> profile = taperProfile(mb, length);
    return [p, profile](double x) {
        double depth = profile.front().second;
        for (size_t k = 0; k + 1 < profile.size(); ++k)
            if (x >= profile[k].first && x <= profile[k + 1].first && profile[k + 1].first > profile[k].first) {
                depth = profile[k].second
                    + (profile[k + 1].second - profile[k].second) * (x - profile[k].first)
                        / (profile[k + 1].first - profile[k].first);
                break;
            }
        double A = 0.0, J = 0.0, I[2] = {0.0, 0.0}, S[4] = {0.0, 0.0, 0.0, 0.0};
        if (!p.valuesAtDepth(depth, A, J, I[0], I[1], S))
            return stressSection(p);
        return stressSection(p, &A, I, S, depth);
    };
}

// The depth along a tapered member: points (position, depth) joined by straight lines, the
// depth running between the taper's ends (symmetrically about mid-length for double tapers and
// haunches).
std::vector<std::pair<double, double>> Builder::taperProfile(const CMember& mb, double L)
{
    const double d1 = mb.taperDepth(1), d2 = mb.taperDepth(2);
    const int type = mb.taperType();
    double start = std::clamp(mb.taperStartOffset(), 0.0, L), end = std::clamp(mb.taperEndOffset(), 0.0, L);
    if (type == etSingle || type == etSingleHaunch) {
        if (end <= start)
            end = L;
        return {{0.0, d1}, {start, d1}, {end, d2}, {L, d2}};
    }
    if (end <= start || end > L / 2.0)
        end = L / 2.0;
    start = std::min(start, end);
    return {{0.0, d1}, {start, d1}, {end, d2}, {L - end, d2}, {L - start, d1}, {L, d1}};
}

} // namespace

bool CModelMapper::isStaticServiceCase(const CLoadCase* lc)
{
    auto* sc = dynamic_cast<const CServiceCase*>(lc);
    return sc && !sc->ignoreFlag() && !sc->isTimeStep() && !sc->haveMovingLoads();
}

std::unique_ptr<CAnalysisSnapshot> CModelMapper::snapshot(CAnalysisProgress* progress)
{
    auto s = std::make_unique<CAnalysisSnapshot>();
    CAreaLoadGenerator::lastErrorMessage.clear();
    if (!Builder(*s, progress).build())
        return nullptr;
    return s;
}

bool CModelMapper::isAnalysisNeeded()
{
    std::unordered_map<const CLoadCase*, int> serviceIndex;
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcService, i); ++i) {
        if (!isStaticServiceCase(lc))
            continue;
        if (!lc->areResultsValid(kFirstOrderResultTime))
            return true;
        serviceIndex[lc] = int(serviceIndex.size());
    }
    std::unordered_map<const CLoadCase*, Terms> combined;
    for (const CDependentCase* dc : combinationsOfProject()) {
        Terms terms;
        QString why;
        if (!resolve(*dc, serviceIndex, combined, terms, why))
            continue;
        if (!dc->areResultsValid(kFirstOrderResultTime))
            return true;
        combined[dc] = std::move(terms);
    }
    // Moving-load cases, time histories, mode shapes wanted, and response cases analysed on
    // them, that have no results.
    for (int i = 1; const CLoadCase* lc = theProject.loadCase(lcService, i); ++i)
        if (!lc->ignoreFlag() && lc->haveMovingLoads() && !lc->isTimeStep() && !lc->areAnyResultsValid())
            return true;
    // (A model without mass cannot vibrate: its time histories get no results.)
    bool massive = !CResponseCase::massCaseName().isEmpty();
    for (const CNode* n : theModel.nodes(EScope::All))
        massive = massive || n->mass(0) > 0.0;
    for (const CRigidDiaphragm* rd : theModel.rigidDiaphragms(EScope::All))
        massive = massive || rd->mass() > 0.0;
    for (int i = 1; const CLoadCase* lc = theProject.loadCase(lcService, i); ++i)
        if (auto* sc = static_cast<const CServiceCase*>(lc);
            massive && !sc->ignoreFlag() && sc->isTimeStep() && !sc->areAnyResultsValid())
            return true;
    if (theProject.wantAutoModeShapes() && theProject.autoModeShapeCount() > 0)
        for (int i = 1; const CLoadCase* lc = theProject.loadCase(lcResponse, i); ++i)
            if (KindOf(*lc) == dkResponseCase && !lc->ignoreFlag()
                && static_cast<const CResponseCase*>(lc)->designSpectrum().points() > 0
                && !lc->areResultsValid(kResponseResultTime))
                return true;
    if (theProject.wantAutoModeShapes())
        for (int mode = 1; mode <= theProject.autoModeShapeCount(); ++mode) {
            bool found = false;
            for (int i = 1; const CLoadCase* lc = theProject.loadCase(lcModeShape, i); ++i)
                if (KindOf(*lc) == dkModeShapeCase && static_cast<const CModeShapeCase*>(lc)->mode() == mode)
                    found = found || lc->areResultsValid(kFirstOrderResultTime);
            if (!found)
                return true;
        }
    return false;
}

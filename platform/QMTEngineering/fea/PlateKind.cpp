/*
 * Turns the model's plates and their loads into element loads, and solved displacements into plate
 * forces and forces on the nodes. setUp comes first, since the other methods find a plate's
 * element by its index in the model. Loads are gathered either one case at a time or for all cases
 * together, and loadsOf picks the right store for the fixed-end forces and the load mass. recover
 * does not use those stores: it gathers the loads again for each result set, scaled by that set's
 * factor, takes centre and Gauss-point forces from the elements, and leaves the corners to
 * CPlateRecovery.
 */
#include "QMTEngineering/fea/PlateKind.h"

#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/PlateRecovery.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <algorithm>
#include <cmath>

namespace {

// Floating-point operations, about, of setting up one plate and of recovering one plate's forces
// in one result set (its stiffness, its forces at its centre and Gauss points): plate models of
// less work than the solver shares among threads do it on one.
constexpr double kSetUpWork = 5000.0;
constexpr double kRecoveryWork = 20000.0;

// The threads for a piece of work of this many floating-point operations.
int threadsFor(double work)
{
    // The comparison includes equality, so a threshold of 0 sends even the smallest model to the
    // threads.
    return work >= CSolverThreads::threadedWork() ? std::max(1, CSolverThreads::forTasks()) : 1;
}

} // namespace

void CPlateKind::setUp(const CAnalysisModel& model, CDiagnosticReporter& rep)
{
    const int nodes = int(model.nodes.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };
    const int count = int(model.plates.size());
    // Every plate gets an element, even one refused below, so that element i stays plate i of the
    // model. The stored loads are dropped with the old elements because they are indexed the same
    // way.
    mPlates.assign(size_t(count), CPlateElement());
    mLoads.clear();
    mCaseLoads.clear();
    // Large models set their plates up on several threads; the problems are reported in the
    // plates' order.
    std::vector<std::string> problems(static_cast<size_t>(count));
    // Each range writes only its own entries of mPlates and problems, so no lock is needed. The
    // reporter is left alone until the threads have finished.
    CSolverThreads::eachRange(threadsFor(kSetUpWork * count), count, [&](std::int64_t first, std::int64_t last) {
        for (int i = int(first); i < int(last); ++i) {
            const CAnalysisModel::Plate& p = model.plates[size_t(i)];
            const int corners = p.cornerCount();
            bool valid = true;
            for (int a = 0; a < corners; ++a) {
                valid = valid && validNode(p.nodes[size_t(a)]);
                // Comparing each corner with the earlier ones covers every pair once: six
                // comparisons for four corners.
                for (int b = 0; b < a; ++b)
                    valid = valid && p.nodes[size_t(a)] != p.nodes[size_t(b)];
            }
            std::string& problem = problems[size_t(i)];
            if (!valid)
                problem =
                    "Plate " + model.plateName(i) + " refers to a node that does not exist, or to one node twice.";
            else
                mPlates[size_t(i)].setUp(model, i, problem);
        }
    });
    for (int i = 0; i < count; ++i)
        if (!problems[size_t(i)].empty())
            rep.add(TASK_EQUATION_SETUP_FAILED, CAnalysisDiagnostic::Object::Plate, i, 0, -1,
                    std::move(problems[size_t(i)]));
}

void CPlateKind::checkLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) const
{
    const CAnalysisModel::LoadCase& lc = model.loadCases[size_t(c)];
    for (const CAnalysisModel::PlateLoad& l : lc.plateLoads) {
        // gatherLoads indexes by l.plate without a check of its own, so it relies on loads that
        // pass this one.
        bool valid = l.plate >= 0 && l.plate < elementCount();
        // All values must be finite, including those the load's type does not read: a temperature
        // load uses only the first.
        for (double v : l.values)
            valid = valid && std::isfinite(v);
        // Only a pressure has a direction; it selects one of three axes in gatherLoads, so
        // anything but a translation is refused.
        if (l.type == CAnalysisModel::PlateLoadType::Pressure)
            valid = valid
                && (l.direction == CAnalysisModel::DX || l.direction == CAnalysisModel::DY
                    || l.direction == CAnalysisModel::DZ);
        if (!valid)
            rep.add(TASK_EQUATION_SETUP_FAILED, CAnalysisDiagnostic::Object::LoadCase, c, 0, c,
                    "Load case " + lc.name
                        + ": a plate load refers to a plate that does not exist, or its direction or values are not "
                          "valid.");
    }
}

// Sums all loads of case c plate by plate, so several loads on one plate add up. It writes nothing
// but the vector passed in, which lets several threads run it for different cases.
void CPlateKind::gatherLoads(const CAnalysisModel& model, int c, std::vector<CPlateElement::Loads>& loads) const
{
    const CAnalysisModel::LoadCase& lc = model.loadCases[size_t(c)];
    loads.assign(mPlates.size(), CPlateElement::Loads());
    for (const CAnalysisModel::PlateLoad& l : lc.plateLoads) {
        CPlateElement::Loads& s = loads[size_t(l.plate)];
        const CPlateElement& e = mPlates[size_t(l.plate)];
        s.any = true;
        switch (l.type) {
        case CAnalysisModel::PlateLoadType::Pressure: {
            const int axis = CAnalysisModel::directionIndex(l.direction);
            // The rows of axes() are the plate's local axes, so both branches give a direction in
            // global components and pressures of either sort can be added. A local z pressure of 5
            // on a plate whose normal is (1, 0, 0) adds (5, 0, 0).
            const Eigen::Vector3d d = l.global ? Eigen::Vector3d(Eigen::Vector3d::Unit(axis))
                                               : Eigen::Vector3d(e.axes().row(axis).transpose());
            // There is one value per corner, so a triangle reads the first three only.
            for (int k = 0; k < e.nodeCount(); ++k)
                s.pressure[size_t(k)] += l.values[size_t(k)] * d;
            break;
        }
        case CAnalysisModel::PlateLoadType::TemperatureChange:
            s.temperature += l.values[0];
            break;
        case CAnalysisModel::PlateLoadType::TemperatureGradient:
            s.gradient += l.values[0];
            break;
        }
    }
    // The zero tolerance makes this an exact test, so a very small self-weight factor still
    // counts. With density 25, thickness 0.2 and selfWeight (0, 0, -1), w is 5 and each corner's
    // pressure gains (0, 0, -5).
    if (!lc.selfWeight.isZero(0.0))
        for (size_t i = 0; i < mPlates.size(); ++i) {
            const double w = model.plates[i].weightDensity * model.plates[i].thickness;
            // Leaving the flag unset lets a weightless plate without other loads be skipped by
            // fixedEndForces and addLoadMass.
            if (w == 0.0)
                continue;
            loads[i].any = true;
            for (Eigen::Vector3d& q : loads[i].pressure)
                q += w * lc.selfWeight;
        }
}

void CPlateKind::prepareLoads(const CAnalysisModel& model, int c, CDiagnosticReporter&)
{
    // loadsOf prefers this store to mLoads, so loads left here from prepareAllLoads would hide the
    // case gathered now.
    mCaseLoads.clear();
    gatherLoads(model, c, mLoads);
}

bool CPlateKind::prepareAllLoads(const CAnalysisModel& model)
{
    // Each case's loads are its own: the cases go to the threads, and the equations' loads of the
    // cases are then formed side by side.
    const int cases = int(model.loadCases.size());
    // A whole case is the unit of work, so more threads than cases would be idle: 3 cases take at
    // most 3 threads, and a single case is left to prepareLoads.
    const int threads = cases > 1 ? std::min(threadsFor(0.5 * stiffnessWork() * elementCount() * cases), cases) : 1;
    if (threads <= 1)
        return false;
    mLoads.clear();
    mCaseLoads.assign(size_t(cases), {});
    CSolverThreads::eachItem(threads, cases,
                             [&](std::int64_t c, int) { gatherLoads(model, int(c), mCaseLoads[size_t(c)]); });
    return true;
}

const std::vector<CPlateElement::Loads>& CPlateKind::loadsOf(int c) const
{
    // When the cases are prepared singly, c is not compared with the case held in mLoads, so
    // callers must ask for the one last prepared.
    return c >= 0 && size_t(c) < mCaseLoads.size() ? mCaseLoads[size_t(c)] : mLoads;
}

bool CPlateKind::fixedEndForces(const CAnalysisModel&, int i, int c, Eigen::VectorXd& f, CDiagnosticReporter&) const
{
    const std::vector<CPlateElement::Loads>& loads = loadsOf(c);
    // On false, f is left as it was and must not be read as this plate's forces.
    if (size_t(i) >= loads.size() || !loads[size_t(i)].any)
        return false;
    mPlates[size_t(i)].fixedEndForces(loads[size_t(i)], f);
    return true;
}

bool CPlateKind::addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                             CDiagnosticReporter&) const
{
    const std::vector<CPlateElement::Loads>& loads = loadsOf(c);
    if (size_t(i) >= loads.size() || !loads[size_t(i)].any)
        return false;
    // A copy, because the stored loads must keep their temperatures for fixedEndForces.
    CPlateElement::Loads weights = loads[size_t(i)];
    weights.temperature = weights.gradient = 0.0;
    Eigen::VectorXd f;
    mPlates[size_t(i)].fixedEndForces(weights, f);
    lumpWeight(model, f, factor, m);
    return true;
}

void CPlateKind::layout(const CAnalysisModel&, const CAnalysisOptions&, CAnalysisResults::Layout& layout)
{
    layout.plates = elementCount();
}

// Adds to nodeForce rather than setting it, so it must arrive sized, with six rows per node and
// one column per result set, and holding whatever the sums should start from.
void CPlateKind::recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const
{
    const int cases = results.caseCount();
    const int count = elementCount();
    if (mPlates.empty())
        return;
    // Large models share the plates among threads: each plate writes its own results, and the
    // forces on the nodes are added up in the plates' order, as on one thread.
    const int threads = threadsFor(kRecoveryWork * count * std::max(cases, 1));
    std::vector<std::vector<CPlateElement::Loads>> loads(static_cast<size_t>(cases));
    CSolverThreads::eachItem(std::min(threads, std::max(cases, 1)), cases, [&](std::int64_t c, int) {
        const auto [lc, factor] = recoveryLoad(int(c));
        // A set without a load case, or with factor zero, keeps an empty vector, which the plate
        // loop below reads as no loads.
        if (lc < 0 || lc >= int(model.loadCases.size()) || factor == 0.0)
            return;
        gatherLoads(model, lc, loads[size_t(c)]);
        if (factor != 1.0)
            for (CPlateElement::Loads& l : loads[size_t(c)]) {
                for (Eigen::Vector3d& q : l.pressure)
                    q *= factor;
                l.temperature *= factor;
                l.gradient *= factor;
            }
    });
    constexpr int F = CAnalysisResults::kPlateForces, P = CAnalysisResults::kPlatePoints;
    const CPlateElement::Loads none;
    // The centre's forces come from the element; the corners' are recovered from the centres
    // (and Gauss points) of the plates around them.
    std::vector<CPlateRecovery::Values> centre(mPlates.size());
    std::vector<std::vector<CPlateRecovery::Values>> gauss(mPlates.size());
    // The plates go in chunks: the forces each plate of a chunk takes from its nodes are kept
    // (24 per set) and added to the nodes once the chunk is done.
    constexpr int kChunk = 16384;
    // The 24 rows are six forces at up to four corners. A full chunk takes 24 * 16384 doubles,
    // about 3 MB, per result set, whatever the size of the model.
    Eigen::MatrixXd taken;
    for (int start = 0; start < count; start += kChunk) {
        // For example, 40000 plates go in chunks of 16384, 16384 and 7232.
        const int end = std::min(count, start + kChunk);
        // The entries are not cleared: a triangle fills only the first 18 rows of its columns, and
        // the summing below reads no more than those.
        taken.resize(24, Eigen::Index(end - start) * cases);
        CSolverThreads::eachRange(threads, end - start, [&](std::int64_t first, std::int64_t last) {
            CPlateElement::Recovery rec;
            Eigen::VectorXd u, f, fixed;
            for (int i = start + int(first); i < start + int(last); ++i) {
                const CPlateElement& e = mPlates[size_t(i)];
                const int n = e.nodeCount();
                // This depends on the plate alone, so it is done once and serves all the result
                // sets.
                e.prepareRecovery(rec);
                centre[size_t(i)].resize(F, cases);
                gauss[size_t(i)].assign(size_t(e.gaussPointCount()), CPlateRecovery::Values(F, cases));
                u.resize(6 * n);
                for (int c = 0; c < cases; ++c) {
                    CAnalysisResults::Case& rc = results.resultCase(c);
                    for (int a = 0; a < n; ++a)
                        u.segment<6>(6 * a) =
                            Eigen::Map<const Eigen::Matrix<double, 6, 1>>(&rc.nodeDisplacement[6 * size_t(e.node(a))]);
                    const CPlateElement::Loads& l =
                        size_t(c) < loads.size() && !loads[size_t(c)].empty() ? loads[size_t(c)][size_t(i)] : none;
                    centre[size_t(i)].col(c) = e.forces(rec, u, l, CAnalysisResults::kPlateCentre);
                    // A set's plate forces lie in one flat array, with point p of plate i starting
                    // at F * (P * i + p).
                    Eigen::Map<CAnalysisResults::PlateForces>(
                        &rc.plateForce[size_t(P * F) * size_t(i) + F * CAnalysisResults::kPlateCentre]) =
                        centre[size_t(i)].col(c);
                    for (int g = 0; g < e.gaussPointCount(); ++g) {
                        double xi, eta;
                        e.gaussPoint(g, xi, eta);
                        gauss[size_t(i)][size_t(g)].col(c) = e.forcesAt(rec, u, l, xi, eta);
                    }
                    // The displacements' share of the nodal forces; the plate's own loads add
                    // their fixed-end forces to it.
                    f.noalias() = rec.k * u;
                    if (l.any) {
                        e.fixedEndForces(l, fixed);
                        f += fixed;
                    }
                    // Columns run by plate within the chunk, then by set: with 3 sets, the chunk's
                    // third plate and set 1 use column 2 * 3 + 1 = 7.
                    taken.col(Eigen::Index(i - start) * cases + c).head(6 * n) = f;
                }
            }
        });
        // Neighbouring plates share nodes, so adding from several threads would race. One fixed
        // order also keeps the rounding independent of the thread count.
        for (int i = start; i < end; ++i) {
            const CPlateElement& e = mPlates[size_t(i)];
            for (int c = 0; c < cases; ++c) {
                const auto f = taken.col(Eigen::Index(i - start) * cases + c);
                for (int a = 0; a < e.nodeCount(); ++a)
                    for (int d = 0; d < 6; ++d)
                        nodeForce(6 * e.node(a) + d, c) += f(6 * a + d);
            }
        }
    }
    std::vector<std::array<CPlateRecovery::Values, 4>> corners;
    // A node's plates may lie in different chunks, so the corners wait until every plate has its
    // centre and Gauss-point values.
    CPlateRecovery::recover(model, mPlates, centre, gauss, corners, threads);
    CSolverThreads::eachRange(threads, count, [&](std::int64_t first, std::int64_t last) {
        for (int i = int(first); i < int(last); ++i) {
            const int n = mPlates[size_t(i)].nodeCount();
            for (int c = 0; c < cases; ++c) {
                double* out = &results.resultCase(c).plateForce[size_t(P * F) * size_t(i)];
                for (int p = 0; p < P; ++p) {
                    // The centre was written in the plate loop above, and the copy for a triangle
                    // reads it from there.
                    if (p == CAnalysisResults::kPlateCentre)
                        continue;
                    // A triangle's fourth corner repeats its centre.
                    if (p >= n)
                        Eigen::Map<CAnalysisResults::PlateForces>(out + F * p) =
                            Eigen::Map<const CAnalysisResults::PlateForces>(out + F * CAnalysisResults::kPlateCentre);
                    else
                        Eigen::Map<CAnalysisResults::PlateForces>(out + F * p) = corners[size_t(i)][size_t(p)].col(c);
                }
            }
        }
    });
}

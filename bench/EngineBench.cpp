// Linear static analysis of generated space-frame buildings: time and peak memory of set-up
// (checks, elements, equations, sparse assembly, loads), factorisation, solution of all load
// cases and result recovery. Sizes are chosen by node count: a square plan of column lines and
// as many storeys as give about that many nodes.
//
// Two nonlinear analyses follow: P-delta of the low building under ten combinations, and a
// frame braced by 1,000 tension-only diagonals.
//
// BM_DenseMultiply runs first: the dense matrix multiply rate of the BLAS the factorisation uses,
// on this machine in this run, and its core count; the buildings report their factor's rate
// (factor_GFlop_per_s) to compare with it. That rate counts the flops of the factor's nonzeros
// (CHOLMOD's count from the analysis, without the zeros that larger supernodes store) over the
// wall-clock time of the whole factorisation: ordering, symbolic analysis, first use of the
// factor's memory (factor_system_s, the kernel's share, is mostly the clearing of its pages) and
// the arithmetic. The matrix is then factored a second time in the same order and memory
// (refactor_s, refactor_GFlop_per_s: the numerical factorisation alone, as the nonlinear
// analyses repeat it); that second factorisation is left out of wall_total_s.
//
// ordering_s is the wall-clock time of the first factorisation's ordering and symbolic analysis,
// numeric_s the rest of it (wall_factor_s less ordering_s).
//
// Run: build/bin/bench_QMTEngineering  (the counters hold processor seconds of each phase, the
// wall_ ones wall-clock seconds, and megabytes; peak memory is the process's high-water mark, so the smaller buildings
// run first). Apart from the phases, read_stations_s and read_extremes_s give the time to read the results along every
// member of one case (a service case and a combination, on average): the values at every station, and the extremes of
// the internal forces.
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/DividedModalAnalysis.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"
#include "QMTEngineering/fea/ModalAnalysis.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <sys/resource.h>

#include <cmath>

extern "C" void dgemm_(const char*, const char*, const int*, const int*, const int*, const double*, const double*,
                       const int*, const double*, const int*, const double*, double*, const int*);

namespace {

using Model = CAnalysisModel;
using Type = Model::MemberLoadType;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A moment frame: plan of n x n column lines (bays of 240 in along X, 300 in along Z), storeys of
// 144 in, Y vertical, fixed bases. Ten load cases: dead (self weight and floor load on the
// beams), live, two patterned live cases, wind along X and Z, a partial and a point load set,
// a temperature change of the roof beams and a support settlement.
Model building(int plan, int storeys)
{
    Model m;
    m.verticalAxis = 1;
    auto id = [&](int i, int j, int k) { return (k * plan + j) * plan + i; };
    for (int k = 0; k <= storeys; ++k)
        for (int j = 0; j < plan; ++j)
            for (int i = 0; i < plan; ++i) {
                Model::Node n;
                n.position = {240.0 * i, 144.0 * k, 300.0 * j};
                n.fixed = k == 0 ? Model::kAllDirections : 0;
                m.nodes.push_back(n);
            }
    auto member = [&](int a, int b, bool column) {
        Model::Member mb;
        mb.node1 = a;
        mb.node2 = b;
        mb.E = 29000.0;
        mb.G = 11200.0;
        mb.alpha = 6.5e-6;
        mb.weightDensity = 0.000284;
        if (column) {
            mb.A = 26.5, mb.Iz = 999.0, mb.Iy = 362.0, mb.J = 4.06;
        } else {
            mb.A = 14.7, mb.Iz = 800.0, mb.Iy = 40.1, mb.J = 1.24;
        }
        m.members.push_back(mb);
    };
    std::vector<int> beams;
    for (int k = 1; k <= storeys; ++k)
        for (int j = 0; j < plan; ++j)
            for (int i = 0; i < plan; ++i) {
                member(id(i, j, k - 1), id(i, j, k), true);
                if (i + 1 < plan) {
                    beams.push_back(int(m.members.size()));
                    member(id(i, j, k), id(i + 1, j, k), false);
                }
                if (j + 1 < plan) {
                    beams.push_back(int(m.members.size()));
                    member(id(i, j, k), id(i, j + 1, k), false);
                }
            }
    auto uniform = [](int member, double w, bool global) {
        Model::MemberLoad l;
        l.member = member;
        l.type = Type::Uniform;
        l.direction = Model::DY;
        l.global = global;
        l.value1 = w;
        return l;
    };
    m.loadCases.resize(10);
    const char* names[10] = {"Dead",   "Live",    "Live pattern A", "Live pattern B",   "Wind X",
                             "Wind Z", "Partial", "Point",          "Roof temperature", "Settlement"};
    for (int c = 0; c < 10; ++c)
        m.loadCases[c].name = names[c];
    m.loadCases[0].selfWeight = {0.0, -1.0, 0.0};
    for (size_t b = 0; b < beams.size(); ++b) {
        const int i = beams[b];
        m.loadCases[0].memberLoads.push_back(uniform(i, -0.06, true));
        m.loadCases[1].memberLoads.push_back(uniform(i, -0.05, true));
        m.loadCases[2 + int(b % 2)].memberLoads.push_back(uniform(i, -0.05, true));
        if (b % 3 == 0) {
            Model::MemberLoad l;
            l.member = i;
            l.type = Type::Linear;
            l.direction = Model::DY;
            l.fullSpan = false;
            l.start = 30.0;
            l.end = 200.0;
            l.value1 = -0.02;
            l.value2 = -0.08;
            m.loadCases[6].memberLoads.push_back(l);
        }
        if (b % 4 == 1) {
            Model::MemberLoad l;
            l.member = i;
            l.type = Type::Point;
            l.direction = Model::DY;
            l.fullSpan = false;
            l.start = 100.0;
            l.value1 = -8.0;
            m.loadCases[7].memberLoads.push_back(l);
        }
    }
    for (int k = 1; k <= storeys; ++k)
        for (int j = 0; j < plan; ++j) {
            Model::NodalLoad wx;
            wx.node = id(0, j, k);
            wx.values(0) = 1.5;
            m.loadCases[4].nodalLoads.push_back(wx);
            Model::NodalLoad wz;
            wz.node = id(j, 0, k);
            wz.values(2) = 1.2;
            m.loadCases[5].nodalLoads.push_back(wz);
        }
    for (size_t b = beams.size() - 2 * size_t(plan) * (plan - 1); b < beams.size(); ++b) {
        Model::MemberLoad l;
        l.member = beams[b];
        l.type = Type::TemperatureChange;
        l.value1 = 40.0;
        m.loadCases[8].memberLoads.push_back(l);
    }
    m.loadCases[9].settlements.push_back({id(0, 0, 0), Model::DY, -0.5});
    return m;
}

// Processor time of the process (user and system): the analysis runs on one thread, and on a
// shared machine this is what the phase costs, whatever else the machine is doing.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Processor seconds spent in the kernel for the process: while factoring, mostly zeroing the
// pages of the factor's memory on their first use.
double systemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_stime.tv_usec);
}

double seconds(double since)
{
    return cpuSeconds() - since;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_BuildingAnalysis(benchmark::State& state)
{
    const int nodesWanted = int(state.range(0));
    const int plan = int(state.range(1));
    // The solver's cores: 1, or 0 for all of them.
    CSolverThreads::setRequested(int(state.range(2)));
    const int storeys = std::max(1, int(std::lround(double(nodesWanted) / (plan * plan))) - 1);
    const Model model = building(plan, storeys);
    for (auto _ : state) {
        CLinearStaticAnalysis analysis(model);
        const double wallStart = wallSeconds();
        double wallFactor = 0.0;
        double t = cpuSeconds();
        if (analysis.setUp() != TASK_SUCCESS) {
            state.SkipWithError("set-up failed");
            return;
        }
        const double setUp = seconds(t);
        const double wallSetUp = wallSeconds() - wallStart;
        const double setUpMemory = peakMegabytes();
        t = cpuSeconds();
        double system = systemSeconds();
        wallFactor = wallSeconds();
        if (analysis.factor() != TASK_SUCCESS) {
            state.SkipWithError("factorisation failed");
            return;
        }
        wallFactor = wallSeconds() - wallFactor;
        const double factor = seconds(t);
        const double ordering = analysis.orderingSeconds();
        const double factorSystem = systemSeconds() - system;
        const double factorMemory = peakMegabytes();
        // The same matrix factored again, in the same order and into the same memory: the
        // numerical factorisation alone, without the ordering and the first use of the memory.
        t = cpuSeconds();
        double wallRefactor = wallSeconds();
        if (analysis.factor() != TASK_SUCCESS) {
            state.SkipWithError("second factorisation failed");
            return;
        }
        wallRefactor = wallSeconds() - wallRefactor;
        const double refactor = seconds(t);
        t = cpuSeconds();
        double wallSolve = wallSeconds();
        if (analysis.solve() != TASK_SUCCESS) {
            state.SkipWithError("solution failed");
            return;
        }
        const double solve = seconds(t);
        wallSolve = wallSeconds() - wallSolve;
        const std::int64_t factorNonZeros = analysis.factorNonZeros();
        const double factorFlops = analysis.factorFlops();
        analysis.releaseFactor();
        t = cpuSeconds();
        double wallRecover = wallSeconds();
        if (analysis.recover() != TASK_SUCCESS) {
            state.SkipWithError("recovery failed");
            return;
        }
        const double recover = seconds(t);
        wallRecover = wallSeconds() - wallRecover;
        const double wallTotal = wallSeconds() - wallStart - wallRefactor;
        // Results along the members are worked out when read: every station of every member
        // (internal forces, translations and rotations), and the extremes of the internal
        // forces, of the first case and of a combination of all cases.
        CAnalysisResults& results = analysis.results();
        std::vector<std::pair<int, double>> terms;
        for (int c = 0; c < results.caseCount(); ++c)
            terms.emplace_back(c, 1.0 + 0.1 * c);
        const int combination = results.combine("All", terms);
        double readStations = 0.0, readExtremes = 0.0, checksum = 0.0;
        for (int c : {0, combination}) {
            t = cpuSeconds();
            for (int i = 0; i < results.memberCount(); ++i)
                for (int k = 0; k < results.stationCount(i); ++k)
                    checksum += results.internalForces(c, i, k)(5) + results.memberDisplacement(c, i, k)(1)
                        + results.memberRotation(c, i, k)(2);
            readStations += seconds(t);
            t = cpuSeconds();
            for (int i = 0; i < results.memberCount(); ++i)
                checksum += results.forceRange(c, i).second(5);
            readExtremes += seconds(t);
        }
        benchmark::DoNotOptimize(checksum);
        state.counters["nodes"] = double(model.nodes.size());
        state.counters["members"] = double(model.members.size());
        state.counters["equations"] = analysis.equationCount();
        state.counters["factor_nnz_M"] = double(factorNonZeros) / 1e6;
        state.counters["factor_GFlop"] = factorFlops / 1e9;
        state.counters["setup_s"] = setUp;
        state.counters["factor_s"] = factor;
        state.counters["factor_GFlop_per_s"] = wallFactor > 0.0 ? factorFlops / 1e9 / wallFactor : 0.0;
        state.counters["cores"] = CSolverThreads::forWork(factorFlops);
        state.counters["wall_factor_s"] = wallFactor;
        state.counters["ordering_s"] = ordering;
        state.counters["numeric_s"] = wallFactor - ordering;
        state.counters["factor_system_s"] = factorSystem;
        state.counters["refactor_s"] = refactor;
        state.counters["refactor_GFlop_per_s"] = wallRefactor > 0.0 ? factorFlops / 1e9 / wallRefactor : 0.0;
        state.counters["wall_total_s"] = wallTotal;
        state.counters["solve_s"] = solve;
        state.counters["recover_s"] = recover;
        state.counters["wall_setup_s"] = wallSetUp;
        state.counters["wall_solve_s"] = wallSolve;
        state.counters["wall_recover_s"] = wallRecover;
        state.counters["total_s"] = setUp + factor + solve + recover;
        state.counters["read_stations_s"] = readStations / 2;
        state.counters["read_extremes_s"] = readExtremes / 2;
        state.counters["peak_setup_MB"] = setUpMemory;
        state.counters["peak_factor_MB"] = factorMemory;
        state.counters["peak_MB"] = peakMegabytes();
    }
    CSolverThreads::setRequested(1);
}

// The first 20 mode shapes of a building, its mass the weight of its dead load case: set-up and
// factorisation as for the static analysis, then the mass matrix, the estimate of the lowest
// frequency, the factor of K - sigma M below it and the Lanczos iteration on that factor, and
// the check of every member's own vibration against the highest mode found (modal_s), in
// processor and wall-clock seconds; operator_vectors counts the vectors the iteration's operator
// was applied to, block_solves the passes through a factor, divided_members the members divided
// inside for their own vibration (none: the building's members are far stiffer than its modes).
void BM_BuildingModes(benchmark::State& state)
{
    const int nodesWanted = int(state.range(0));
    const int plan = int(state.range(1));
    const int storeys = std::max(1, int(std::lround(double(nodesWanted) / (plan * plan))) - 1);
    Model model = building(plan, storeys);
    model.massCases = {{0, 1.0}};
    model.massAxis = 1;
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        CLinearStaticAnalysis analysis(model);
        double t = cpuSeconds();
        if (analysis.setUp() != TASK_SUCCESS || analysis.factor() != TASK_SUCCESS) {
            state.SkipWithError("set-up or factorisation failed");
            return;
        }
        const double prepare = seconds(t);
        t = cpuSeconds();
        const auto modalWall = std::chrono::steady_clock::now();
        CDividedModalAnalysis divided(analysis, CAnalysisOptions(), 20);
        if (divided.run() != TASK_SUCCESS) {
            state.SkipWithError("modes not found");
            return;
        }
        const CModalAnalysis& modal = divided.modal();
        const double modes = seconds(t);
        const double end = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        state.counters["nodes"] = double(model.nodes.size());
        state.counters["equations"] = analysis.equationCount();
        state.counters["prepare_s"] = prepare;
        state.counters["modal_s"] = modes;
        state.counters["modal_wall_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - modalWall).count();
        state.counters["total_s"] = prepare + modes;
        state.counters["total_wall_s"] = end;
        state.counters["period1_s"] = modal.modes()[0].period;
        state.counters["operator_vectors"] = modal.operatorVectors();
        state.counters["block_solves"] = modal.blockSolves();
        state.counters["shift_rad_per_s"] = std::sqrt(modal.shift());
        state.counters["highest_rad_per_s"] = modal.modes().back().omega;
        state.counters["divided_members"] = divided.dividedElements();
        state.counters["peak_MB"] = peakMegabytes();
    }
}

// A truck of three axles stepped along a bridge of 2,000 members (a girder of 1,000 members on
// piers every 50 members, with a second girder beside it tied by cross beams): 200 positions,
// each one more load case of the same factor; the envelope of the internal forces over the
// positions, member by member and station by station, as the moving-load results keep it.
void BM_MovingLoadBridge(benchmark::State& state)
{
    Model m;
    m.activeDirections = Model::kAllDirections;
    const int spans = 1000;
    const double step = 60.0;
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i <= spans; ++i) {
            Model::Node n;
            n.position = {step * i, 0.0, 240.0 * g};
            n.fixed = i % 50 == 0 ? (i == 0 ? Model::kAllDirections : unsigned(Model::DY | Model::DZ)) : 0u;
            m.nodes.push_back(n);
        }
    auto member = [&](int a, int b, double I) {
        Model::Member mb;
        mb.node1 = a;
        mb.node2 = b;
        mb.E = 29000.0;
        mb.G = 11200.0;
        mb.A = 60.0;
        mb.Iy = I;
        mb.Iz = I;
        mb.J = 50.0;
        m.members.push_back(mb);
    };
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < spans; ++i)
            member(g * (spans + 1) + i, g * (spans + 1) + i + 1, 20000.0);
    for (int i = 0; i <= spans; i += 25)
        member(i, spans + 1 + i, 2000.0);
    const double length = step * spans;
    const int positions = 200;
    const double axles[3][2] = {{-8.0, 0.0}, {-32.0, 168.0}, {-32.0, 336.0}};
    for (int p = 0; p < positions; ++p) {
        Model::LoadCase lc;
        lc.name = "Position " + std::to_string(p + 1);
        const double lead = (length + 336.0) * p / (positions - 1);
        for (const auto& axle : axles) {
            const double x = lead - axle[1];
            if (x < 0.0 || x > length)
                continue;
            Model::MemberLoad l;
            l.member = std::min(spans - 1, int(x / step));
            l.type = Type::Point;
            l.direction = Model::DY;
            l.global = true;
            l.fullSpan = false;
            l.value1 = axle[0];
            l.start = x - step * l.member;
            lc.memberLoads.push_back(l);
        }
        m.loadCases.push_back(std::move(lc));
    }
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        CLinearStaticAnalysis analysis(m);
        if (analysis.run() != TASK_SUCCESS) {
            state.SkipWithError("analysis failed");
            return;
        }
        const double solved = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        const CAnalysisResults& r = analysis.results();
        double checksum = 0.0;
        for (int i = 0; i < r.memberCount(); ++i)
            for (int k = 0; k < r.stationCount(i); ++k) {
                CAnalysisResults::Vector6d hi = CAnalysisResults::Vector6d::Constant(-1e300), lo = -hi;
                for (int c = 0; c < r.caseCount(); ++c) {
                    const CAnalysisResults::Vector6d f = r.internalForces(c, i, k);
                    hi = hi.cwiseMax(f);
                    lo = lo.cwiseMin(f);
                }
                checksum += hi(5) - lo(5);
            }
        benchmark::DoNotOptimize(checksum);
        state.counters["members"] = double(m.members.size());
        state.counters["positions"] = positions;
        state.counters["solve_wall_s"] = solved;
        state.counters["total_wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        state.counters["peak_MB"] = peakMegabytes();
    }
}

// A square slab of 300 x 300 quadrilateral plates (about 90,000 nodes, 540,000 equations) on
// supports along its edges, under three cases (a uniform pressure, its weight, and a point load
// with a pressure on one quarter): set-up, factorisation, solution and recovery of every
// plate's forces (and the recovery of its corners from the plates around them), in processor and
// in wall-clock seconds, on one core or on all (the second argument, 0 for all).
void BM_PlateMesh(benchmark::State& state)
{
    const int n = int(state.range(0));
    CSolverThreads::setRequested(int(state.range(1)));
    const double side = 600.0, t = 8.0;
    Model model;
    const auto id = [&](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            Model::Node node;
            node.position = {side * i / n, side * j / n, 0.0};
            if (i == 0 || j == 0 || i == n || j == n)
                node.fixed = Model::DZ;
            if ((i == 0 && j == 0) || (i == n && j == 0))
                node.fixed |= Model::DX | Model::DY;
            model.nodes.push_back(node);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            Model::Plate p;
            p.nodes = {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)};
            p.thickness = t;
            p.E = 3600.0;
            p.nu = 0.2;
            p.weightDensity = 8.68e-5;
            model.plates.push_back(p);
        }
    Model::LoadCase pressure, weight, point;
    pressure.name = "Pressure";
    weight.name = "Weight";
    point.name = "Point";
    weight.selfWeight = {0.0, 0.0, -1.0};
    for (int i = 0; i < int(model.plates.size()); ++i) {
        Model::PlateLoad l;
        l.plate = i;
        l.values = {-0.001, -0.001, -0.001, -0.001};
        pressure.plateLoads.push_back(l);
        if (i % n < n / 2 && i / n < n / 2)
            point.plateLoads.push_back(l);
    }
    Model::NodalLoad f;
    f.node = id(n / 2, n / 2);
    f.values(2) = -10.0;
    point.nodalLoads.push_back(f);
    model.loadCases = {pressure, weight, point};
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        CLinearStaticAnalysis analysis(model);
        double t0 = cpuSeconds(), w0 = wallSeconds();
        if (analysis.setUp() != TASK_SUCCESS) {
            state.SkipWithError("set-up failed");
            return;
        }
        const double setUp = seconds(t0), wallSetUp = wallSeconds() - w0;
        t0 = cpuSeconds();
        w0 = wallSeconds();
        if (analysis.factor() != TASK_SUCCESS || analysis.solve() != TASK_SUCCESS) {
            state.SkipWithError("solution failed");
            return;
        }
        const double solve = seconds(t0), wallSolve = wallSeconds() - w0;
        const std::int64_t factorNonZeros = analysis.factorNonZeros();
        const double factorFlops = analysis.factorFlops();
        const double ordering = analysis.orderingSeconds();
        analysis.releaseFactor();
        t0 = cpuSeconds();
        w0 = wallSeconds();
        if (analysis.recover() != TASK_SUCCESS) {
            state.SkipWithError("recovery failed");
            return;
        }
        const double recover = seconds(t0), wallRecover = wallSeconds() - w0;
        state.counters["cores"] = CSolverThreads::forTasks();
        state.counters["wall_setup_s"] = wallSetUp;
        state.counters["wall_factor_solve_s"] = wallSolve;
        state.counters["wall_recover_s"] = wallRecover;
        state.counters["nodes"] = double(model.nodes.size());
        state.counters["plates"] = double(model.plates.size());
        state.counters["equations"] = analysis.equationCount();
        state.counters["setup_s"] = setUp;
        state.counters["factor_solve_s"] = solve;
        state.counters["factor_nnz_M"] = double(factorNonZeros) / 1e6;
        state.counters["factor_GFlop"] = factorFlops / 1e9;
        state.counters["ordering_s"] = ordering;
        state.counters["recover_s"] = recover;
        state.counters["total_cpu_s"] = setUp + solve + recover;
        state.counters["total_wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        state.counters["peak_MB"] = peakMegabytes();
    }
    CSolverThreads::setRequested(1);
}

// Runs a nonlinear analysis whole: its processor time, solutions and factorisations.
bool runNonlinear(benchmark::State& state, const Model& model)
{
    CLinearStaticAnalysis analysis(model);
    const double t = cpuSeconds();
    const ETTaskError e = analysis.run();
    const double total = seconds(t);
    if (e != TASK_SUCCESS) {
        state.SkipWithError("the analysis failed");
        return false;
    }
    state.counters["solutions"] = analysis.iterations();
    state.counters["factorizations"] = analysis.factorizations();
    state.counters["total_s"] = total;
    return true;
}

// P-delta of the low building of about 10,000 nodes under ten combinations of its dead, live and
// wind cases, each solved as a load set of its own: the whole analysis (set-up, the first
// factorisation, the iterations of every combination, recovery) and the solutions it took.
void BM_PDeltaBuilding(benchmark::State& state)
{
    const int plan = 50, storeys = 3;
    Model model = building(plan, storeys);
    model.staticMethod = Model::StaticMethod::PDelta;
    const std::vector<Model::LoadCase> cases = model.loadCases;
    const double factors[10][4] = {// dead, live, wind X, wind Z
                                   {1.4, 0.0, 0.0, 0.0},  {1.2, 1.6, 0.0, 0.0},  {1.2, 1.0, 1.0, 0.0},
                                   {1.2, 1.0, -1.0, 0.0}, {1.2, 1.0, 0.0, 1.0},  {1.2, 1.0, 0.0, -1.0},
                                   {0.9, 0.0, 1.0, 0.0},  {0.9, 0.0, -1.0, 0.0}, {0.9, 0.0, 0.0, 1.0},
                                   {0.9, 0.0, 0.0, -1.0}};
    model.loadCases.clear();
    for (const auto& f : factors) {
        Model::LoadCase set;
        set.name = "Combination " + std::to_string(model.loadCases.size() + 1);
        const int source[4] = {0, 1, 4, 5};
        for (int k = 0; k < 4; ++k)
            set.addScaled(cases[size_t(source[k])], f[k]);
        model.loadCases.push_back(std::move(set));
    }
    for (auto _ : state)
        if (runNonlinear(state, model)) {
            state.counters["nodes"] = double(model.nodes.size());
            state.counters["combinations"] = double(model.loadCases.size());
        }
}

// A plane frame of 25 storeys and 20 bays, every panel braced by two tension-only diagonals
// (1,000 of them), under gravity and wind from the left: half the diagonals go slack. Solutions
// until the braces settle, and the time of the whole analysis.
void BM_TensionOnlyBracing(benchmark::State& state)
{
    const int bays = 20, storeys = 25;
    Model model;
    model.activeDirections = Model::structureDirections(2);
    auto id = [&](int i, int k) { return k * (bays + 1) + i; };
    for (int k = 0; k <= storeys; ++k)
        for (int i = 0; i <= bays; ++i) {
            Model::Node n;
            n.position = {240.0 * i, 144.0 * k, 0.0};
            n.fixed = k == 0 ? Model::kAllDirections : 0;
            model.nodes.push_back(n);
        }
    auto member = [&](int a, int b, double A, double I, bool brace) {
        Model::Member mb;
        mb.node1 = a;
        mb.node2 = b;
        mb.E = 29000.0;
        mb.G = 11200.0;
        mb.A = A;
        mb.Iy = mb.Iz = I;
        mb.J = 1.0;
        mb.truss = brace;
        mb.oneWay = brace ? Model::OneWay::TensionOnly : Model::OneWay::TwoWay;
        model.members.push_back(mb);
    };
    for (int k = 1; k <= storeys; ++k)
        for (int i = 0; i <= bays; ++i) {
            member(id(i, k - 1), id(i, k), 26.5, 999.0, false);
            if (i < bays) {
                member(id(i, k), id(i + 1, k), 14.7, 800.0, false);
                member(id(i, k - 1), id(i + 1, k), 3.0, 1.0, true);
                member(id(i + 1, k - 1), id(i, k), 3.0, 1.0, true);
            }
        }
    Model::LoadCase lc;
    lc.name = "Gravity and wind";
    for (int k = 1; k <= storeys; ++k) {
        for (int i = 0; i <= bays; ++i) {
            Model::NodalLoad g;
            g.node = id(i, k);
            g.values(1) = -20.0;
            lc.nodalLoads.push_back(g);
        }
        Model::NodalLoad w;
        w.node = id(0, k);
        w.values(0) = 10.0;
        lc.nodalLoads.push_back(w);
    }
    model.loadCases.push_back(lc);
    for (auto _ : state)
        if (runNonlinear(state, model))
            state.counters["braces"] = 2.0 * bays * storeys;
}

// C = A B of two dense n x n matrices with the BLAS that CHOLMOD calls, on one core or on all
// (second argument 0): its rate in GFlop/s.
void BM_DenseMultiply(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int cores = state.range(1) > 0 ? int(state.range(1)) : CSolverThreads::hardwareCores();
    CSolverThreadScope threads(cores);
    std::vector<double> a(size_t(n) * size_t(n)), b(a.size()), c(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = double(i % 7) * 0.1;
        b[i] = double(i % 5) * 0.2;
    }
    const double one = 1.0, zero = 0.0;
    dgemm_("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n); // warm up
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        dgemm_("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(c.data());
    }
    state.counters["GFlop_per_s"] = double(state.iterations()) * 2.0 * n * double(n) * n / seconds / 1e9;
    state.counters["cores"] = double(CSolverThreads::blasThreads());
    state.counters["machine_cores"] = double(CSolverThreads::hardwareCores());
}

} // namespace

BENCHMARK(BM_DenseMultiply)->Args({2000, 1})->Args({4000, 0})->Iterations(3)->Unit(benchmark::kSecond);

// Arguments: nodes wanted, column lines per side of the plan, the solver's cores (1, or 0 for
// all): a three-storey building of 50 x 50 and 158 x 158 column lines, and for comparison a
// 24-storey tower of 20 x 20 column lines (a nearly cubic grid: its factor costs ten times the
// flops of the low building of the same size). The times are processor seconds of the process,
// the wall_ counters the time waited.
BENCHMARK(BM_BuildingAnalysis)
    ->Args({10000, 50, 1})
    ->Args({10000, 20, 1})
    ->Args({10000, 20, 0})
    ->Args({100000, 158, 1})
    ->Args({100000, 158, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_BuildingModes)->Args({10000, 50})->Args({100000, 158})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MovingLoadBridge)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PDeltaBuilding)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TensionOnlyBracing)->Iterations(1)->Unit(benchmark::kSecond);
// Arguments: plates along each side, the cores (1, or 0 for all).
BENCHMARK(BM_PlateMesh)->Args({300, 1})->Args({300, 0})->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

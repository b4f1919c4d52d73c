// The look-ups the design pick pages make for every member and plate: isMemberGrouped over
// 50,000 members held by 5,000 design groups, and isPlateMeshed over 20,000 plates held by 1,000
// design meshes; once with the index current, once right after one group or mesh changed (the
// index is rebuilt by the first look-up). Goal: a whole pass well under 50 ms.
#include "QMTData/GroupManager.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 50000;
constexpr int kPerGroup = 10;
constexpr int kPlates = 20000;
constexpr int kPerMesh = 20;

struct DesignModel
{
    std::vector<CMember*> members;
    std::vector<CPlanar*> plates;

    DesignModel()
    {
        theModel.clear();
        theGroupManager.clear();
        theMeshManager.clear();
        std::vector<CNode*> nodes;
        for (int i = 0; i <= kMembers; ++i) {
            nodes.push_back(new CNode(i * 120.0, 0, 0));
            theModel.add(nodes.back());
        }
        for (int i = 0; i < kMembers; ++i) {
            members.push_back(new CMember(nodes[size_t(i)], nodes[size_t(i + 1)]));
            theModel.add(members.back());
        }
        // The plates' other corners first: the model names its objects fastest kind by kind.
        std::vector<CNode*> far;
        for (int i = 0; i <= kPlates; ++i) {
            far.push_back(new CNode(i * 120.0, 120.0, 0));
            theModel.add(far.back());
        }
        for (int i = 0; i < kPlates; ++i) {
            plates.push_back(new CPlanar(nodes[size_t(i)], nodes[size_t(i + 1)], far[size_t(i + 1)], far[size_t(i)]));
            theModel.add(plates.back());
        }
        // Every second member in a group, every second plate in a mesh.
        for (int g = 0; g < kMembers / (2 * kPerGroup); ++g) {
            auto* group = new CDesignGroup(QStringLiteral("DG%1").arg(g + 1).toUtf8().constData(), ecvSteel);
            for (int k = 0; k < kPerGroup; ++k)
                group->addMember(members[size_t(2 * (g * kPerGroup + k))]);
            theGroupManager.add(group);
        }
        for (int d = 0; d < kPlates / (2 * kPerMesh); ++d) {
            auto* mesh = new CDesignMesh(QStringLiteral("DM%1").arg(d + 1).toUtf8().constData());
            for (int k = 0; k < kPerMesh; ++k)
                mesh->addPlate(plates[size_t(2 * (d * kPerMesh + k))]);
            theMeshManager.add(mesh);
        }
    }
};

DesignModel& model()
{
    static DesignModel m;
    return m;
}

void BM_IsMemberGrouped(benchmark::State& state)
{
    DesignModel& m = model();
    const bool afterChange = state.range(0) != 0;
    CDesignGroup* first = theGroupManager.group(1, false);
    for (auto _ : state) {
        if (afterChange) {
            first->removeMember(m.members[0]);
            first->addMember(m.members[0]);
        }
        int grouped = 0;
        for (const CMember* member : m.members)
            grouped += theGroupManager.isMemberGrouped(member) > 0;
        benchmark::DoNotOptimize(grouped);
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_IsMemberGrouped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IsPlateMeshed(benchmark::State& state)
{
    DesignModel& m = model();
    const bool afterChange = state.range(0) != 0;
    CDesignMesh* first = theMeshManager.mesh(1, false);
    for (auto _ : state) {
        if (afterChange) {
            first->removePlate(m.plates[0]);
            first->addPlate(m.plates[0]);
        }
        int meshed = 0;
        for (const CPlanar* plate : m.plates)
            meshed += theMeshManager.isPlateMeshed(plate) > 0;
        benchmark::DoNotOptimize(meshed);
    }
    state.SetItemsProcessed(state.iterations() * kPlates);
}
BENCHMARK(BM_IsPlateMeshed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

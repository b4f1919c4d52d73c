/*
 * Meshes the model's areas on a worker thread and hands the results back on the thread that owns
 * the model. startMeshing copies the out-of-date areas with their mesher input into m_jobs, and
 * run works through those copies without touching the model. While the worker runs, m_jobs belongs
 * to it, so cancelMeshing and finishMeshing join it before they use or clear the list.
 * m_generation moves on at a start, a cancel and a completed finish, so a hand-over still queued
 * from an earlier job is ignored.
 */
#include "QMTData/AreaManager.h"

#include "QMTData/Area.h"
#include "QMTData/Model.h"

#include <QMetaObject>
#include <QObject>

#include <cmath>

// One area to mesh: a copy of it, what the model puts in it, and what came out.
struct CAreaManager::Job
{
    std::uint32_t id = 0;
    std::unique_ptr<CArea> area;
    areaMesher::Input input;
    std::uint64_t source = 0;
    CAreaMesh mesh;
    QString error;
    bool meshed = false;
};

CAreaManager::CAreaManager(CModel& model) : m_model(model)
{
}

CAreaManager::~CAreaManager()
{
    // The worker uses this object's members, so it must end before they go. m_cancel is looked at
    // only between areas, so the join can last as long as meshing one area.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CAreaManager::setupControl(HWND window, UINT progressMessage)
{
    m_window = window;
    m_progressMessage = progressMessage;
}

double CAreaManager::plateSize(bool quadrilaterals) const
{
    // The size is shared: a change to one area's net area alters it for the others, and as it is
    // part of the fingerprint, their meshes can go out of date too.
    double net = 0.0;
    for (int i = 1; const CArea* a = m_model.area(i, false); ++i)
        if (a->generatesPlates())
            net += std::max(a->area(true), 0.0);
    return areaMesher::sizeFor(net, m_totalElementCount, quadrilaterals);
}

areaMesher::Input CAreaManager::meshInput(const CArea& area) const
{
    return areaMesher::inputFrom(area, m_model, plateSize(area.useQuadrilateralElements()));
}

bool CAreaManager::needsMeshing(const CArea& area) const
{
    if (!area.generatesPlates())
        return false;
    const CAreaMesh& mesh = area.mesh();
    return mesh.isEmpty() || !mesh.isSound() || mesh.source != areaMesher::fingerprint(area, meshInput(area));
}

bool CAreaManager::currentMesh(const CArea& area, CAreaMesh& mesh, QString& error) const
{
    const areaMesher::Input input = meshInput(area);
    const CAreaMesh& own = area.mesh();
    if (!own.isEmpty() && own.isSound() && own.source == areaMesher::fingerprint(area, input)) {
        mesh = own;
        return true;
    }
    return areaMesher::meshArea(area, input, mesh, error);
}

bool CAreaManager::startMeshing()
{
    cancelMeshing();
    for (int i = 1; const CArea* a = m_model.area(i, false); ++i) {
        if (!a->generatesPlates())
            continue;
        Job job;
        job.input = meshInput(*a);
        job.source = areaMesher::fingerprint(*a, job.input);
        const CAreaMesh& mesh = a->mesh();
        if (!mesh.isEmpty() && mesh.isSound() && mesh.source == job.source)
            continue;
        job.id = a->id();
        job.area = std::make_unique<CArea>(*a);
        m_jobs.push_back(std::move(job));
    }
    if (m_jobs.empty())
        return false;
    // The context object belongs to the thread that starts the job, so the call queued in run
    // arrives there.
    if (!m_context)
        m_context = std::make_unique<QObject>();
    m_cancel = false;
    m_running = true;
    const int generation = ++m_generation;
    report(0);
    m_worker = std::thread([this, generation] { run(generation); });
    return true;
}

void CAreaManager::run(int generation)
{
    const size_t count = m_jobs.size();
    for (size_t k = 0; k < count && !m_cancel; ++k) {
        Job& job = m_jobs[k];
        job.meshed = areaMesher::meshArea(*job.area, job.input, job.mesh, job.error);
        // Three jobs report 33, 66 and 100; at 100 the meshes are still to be handed over, which
        // 101 confirms.
        report(int(100 * (k + 1) / count));
    }
    if (m_cancel)
        return;
    // The meshes go to the areas on the thread that owns the model.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, generation] {
            if (generation == m_generation && m_running)
                finishMeshing();
        },
        Qt::QueuedConnection);
}

void CAreaManager::report(int percent) const
{
    if (m_window && m_progressMessage)
        postMessage(m_window, m_progressMessage, WPARAM(percent), 0);
}

void CAreaManager::cancelMeshing()
{
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
    m_jobs.clear();
    // The exchange lets only a job still marked as running report its end, so nothing is posted
    // when there was nothing to cancel.
    if (m_running.exchange(false))
        report(101);
    ++m_generation;
}

void CAreaManager::finishMeshing()
{
    if (m_worker.joinable())
        m_worker.join();
    if (!m_running)
        return;
    QStringList errors;
    for (Job& job : m_jobs) {
        if (!job.meshed) {
            errors << job.error;
            continue;
        }
        // The area may have changed or gone while it was meshed: only its own mesh is taken.
        for (int i = 1; CArea* a = m_model.area(i, false); ++i)
            if (a->id() == job.id) {
                // The fingerprint is taken afresh with the present plate size, so an edit to
                // another area can also make this mesh be dropped.
                if (a->generatesPlates() && areaMesher::fingerprint(*a, meshInput(*a)) == job.source)
                    a->mesh(job.mesh);
                break;
            }
    }
    m_lastError = errors.join(QLatin1Char('\n'));
    m_jobs.clear();
    m_running = false;
    ++m_generation;
    report(101);
}

int CAreaManager::areaSideCount(bool selectedOnly) const
{
    return m_model.areaSides(selectedOnly);
}

CAreaSide* CAreaManager::areaSide(int i, bool selectedOnly) const
{
    return m_model.areaSide(i, selectedOnly);
}

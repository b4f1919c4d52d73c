#pragma once
// CAreaManager (theAreaManager): the areas' services to the rest of the program: the sides of the
// model's areas, and the automatic meshing of areas into plates, which reports its progress to the
// window and message given to setupControl.
//
// Meshing runs as a job in a thread of its own, on copies of the areas and of what the model puts
// in them, so the user goes on working meanwhile; when it ends, the meshes are handed to the areas
// on the user-interface thread (each only when its area still is what it was meshed from) and the
// window is told (percent above 100). A model change cancels a running job; the next start meshes
// again what is then out of date.
#include "QMTData/AreaMesher.h"
#include "toolkit/core/Message.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CArea;
class CAreaSide;
class CModel;
class QObject;

class CAreaManager
{
public:
    explicit CAreaManager(CModel& model);
    ~CAreaManager();
    CAreaManager(const CAreaManager&) = delete;
    CAreaManager& operator=(const CAreaManager&) = delete;

    // The window that receives the meshing progress, and its message (wParam the percent done,
    // above 100 when done).
    void setupControl(HWND window, UINT progressMessage);
    HWND controlWindow() const { return m_window; }
    UINT progressMessage() const { return m_progressMessage; }

    // How many plates, all areas together, meshing aims at; the plates' size follows from it.
    static constexpr int kDefaultElementCount = 1000;
    int totalElementCount() const { return m_totalElementCount; }
    void totalElementCount(int count) { m_totalElementCount = count > 0 ? count : kDefaultElementCount; }
    // The size across of the plates (quadrilaterals or triangles) that makes about the total
    // element count over the net area of the areas that generate plates (0 without such areas).
    double plateSize(bool quadrilaterals = true) const;

    // What the mesh of an area of the model must follow now.
    areaMesher::Input meshInput(const CArea& area) const;
    // True when the area generates plates and has no mesh made from what it is now.
    bool needsMeshing(const CArea& area) const;
    // The area's mesh as the area is now: its own when that is up to date, else made now. False,
    // with the mesher's message, when it cannot be meshed.
    bool currentMesh(const CArea& area, CAreaMesh& mesh, QString& error) const;

    // Starts a meshing job for the areas that need meshing (a running job is cancelled first);
    // false when none needs it.
    bool startMeshing();
    // True while a meshing job runs.
    bool meshingInProgress() const { return m_running.load(); }
    // Stops the running meshing job and waits for it to end; its meshes are dropped.
    void cancelMeshing();
    // Waits for the running job to end and hands its meshes to the areas now.
    void finishMeshing();
    // The messages of the areas the last job could not mesh, one a line; empty when all were meshed.
    const QString& lastErrorMessage() const { return m_lastError; }

    // The sides of the model's areas (with selectedOnly the selected ones); i from 1, null when out
    // of range.
    int areaSideCount(bool selectedOnly) const;
    CAreaSide* areaSide(int i, bool selectedOnly) const;

private:
    struct Job;
    void run(int generation);
    void report(int percent) const;

    CModel& m_model;
    HWND m_window = nullptr;
    UINT m_progressMessage = 0;
    int m_totalElementCount = kDefaultElementCount;
    std::vector<Job> m_jobs;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    int m_generation = 0;
    std::unique_ptr<QObject> m_context;
    QString m_lastError;
};

extern CAreaManager& theAreaManager; // a member of the model state, QMTData/ModelState.h

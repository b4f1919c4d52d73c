#include "QMTData/AreaManager.h"

#include "QMTData/Model.h"

CAreaManager theAreaManager(theModel);

CAreaManager::CAreaManager(CModel& model) : m_model(model) {}

void CAreaManager::setupControl(HWND window, UINT progressMessage)
{
    m_window = window;
    m_progressMessage = progressMessage;
}

void CAreaManager::cancelMeshing()
{
    // No separate meshing job runs (areas are meshed within the analysis), so there is none to
    // stop: the callers' "cancel any running meshing" is already true when this returns.
}

int CAreaManager::areaSideCount(bool selectedOnly) const
{
    return m_model.areaSides(selectedOnly);
}

CAreaSide* CAreaManager::areaSide(int i, bool selectedOnly) const
{
    return m_model.areaSide(i, selectedOnly);
}

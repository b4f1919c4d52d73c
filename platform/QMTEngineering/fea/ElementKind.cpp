#include "QMTEngineering/fea/ElementKind.h"

#include "QMTEngineering/fea/CableKind.h"
#include "QMTEngineering/fea/DiaphragmKind.h"
#include "QMTEngineering/fea/FrameKind.h"
#include "QMTEngineering/fea/PlateKind.h"
#include "QMTEngineering/fea/SpringKind.h"

const std::vector<CElementKind::Factory>& CElementKind::standardKinds()
{
    static const std::vector<Factory> kinds = {
        [] { return std::unique_ptr<CElementKind>(std::make_unique<CFrameKind>()); },
        [] { return std::unique_ptr<CElementKind>(std::make_unique<CSpringKind>()); },
        [] { return std::unique_ptr<CElementKind>(std::make_unique<CCableKind>()); },
        [] { return std::unique_ptr<CElementKind>(std::make_unique<CPlateKind>()); },
        [] { return std::unique_ptr<CElementKind>(std::make_unique<CDiaphragmKind>()); },
    };
    return kinds;
}

void CElementKind::constrain(const CAnalysisModel&, CDofMap&, CDiagnosticReporter&) const
{
}

void CElementKind::checkLoads(const CAnalysisModel&, int, CDiagnosticReporter&) const
{
}

void CElementKind::prepareLoads(const CAnalysisModel&, int, CDiagnosticReporter&)
{
}

bool CElementKind::prepareAllLoads(const CAnalysisModel&)
{
    return false;
}

bool CElementKind::fixedEndForces(const CAnalysisModel&, int, int, Eigen::VectorXd&, CDiagnosticReporter&) const
{
    return false;
}

void CElementKind::setStateCase(int, double)
{
}

void CElementKind::layout(const CAnalysisModel&, const CAnalysisOptions&, CAnalysisResults::Layout&)
{
}

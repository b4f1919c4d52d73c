/*
 * Supplies the table of factories for the standard kinds, and the defaults a kind inherits where
 * it has no constraints, loads, state or layout of its own. Those defaults report nothing and
 * leave their arguments untouched. Only the load mass does real work: it asks the kind for
 * fixed-end forces and lumps them at the nodes.
 */
#include "QMTEngineering/fea/ElementKind.h"

#include "QMTEngineering/fea/CableKind.h"
#include "QMTEngineering/fea/DiaphragmKind.h"
#include "QMTEngineering/fea/FrameKind.h"
#include "QMTEngineering/fea/PlateKind.h"
#include "QMTEngineering/fea/SpringKind.h"

#include <algorithm>
#include <cmath>

const std::vector<CElementKind::Factory>& CElementKind::standardKinds()
{
    // Built once, on first use; each factory call makes a new object, so kinds share no state.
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

int CElementKind::divide(const CAnalysisModel&, const std::vector<double>&, double, double, CAnalysisModel&) const
{
    return 0;
}

void CElementKind::setStateCase(int, double)
{
}

void CElementKind::layout(const CAnalysisModel&, const CAnalysisOptions&, CAnalysisResults::Layout&)
{
}

bool CElementKind::addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                               CDiagnosticReporter& rep) const
{
    Eigen::VectorXd f;
    // On false m is left as it was.
    if (!fixedEndForces(model, i, c, f, rep))
        return false;
    lumpWeight(model, f, factor, m);
    return true;
}

void CElementKind::lumpWeight(const CAnalysisModel& model, const Eigen::VectorXd& f, double factor, Eigen::MatrixXd& m)
{
    // Keeps the index on a translation; 3 to 5 would read moments as weights.
    const int axis = std::clamp(model.massAxis, 0, 2);
    for (Eigen::Index p = 0; 6 * p + 5 < f.size(); ++p) {
        // The absolute value keeps mass positive whichever way the load points: a force of -20
        // with factor 0.5 and gravity 10 adds 1 to each translation, none to rotations.
        const double w = std::abs(factor * f(6 * p + axis)) / model.gravity;
        for (int a = 0; a < 3; ++a)
            m(6 * p + a, 6 * p + a) += w;
    }
}

#pragma once
// The cables of the analysis model as elements (index for index), each an elastic catenary
// under its own weight. A cable's weight and tension reach its nodes through the initial force of
// its state, so every case carries the cables' weight. Results: the tension at both ends, the
// largest, the part across the weight, and the sag.
#include "QMTEngineering/fea/CableElement.h"
#include "QMTEngineering/fea/ElementKind.h"

#include <vector>

class CCableKind : public CElementKind
{
public:
    void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) override;
    int elementCount() const override { return int(mCables.size()); }
    CFiniteElement& element(int i) override { return mCables[size_t(i)]; }
    // Their loads need no preparing.
    bool prepareAllLoads(const CAnalysisModel&) override { return true; }
    bool fixedEndForces(const CAnalysisModel& model, int i, int c, Eigen::VectorXd& f,
                        CDiagnosticReporter& rep) const override;
    // A cable's own weight, half at each end: its tension, which its fixed-end forces hold too,
    // is no weight.
    bool addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                     CDiagnosticReporter& rep) const override;
    void layout(const CAnalysisModel& model, const CAnalysisOptions& options,
                CAnalysisResults::Layout& layout) override;
    void recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const override;

private:
    std::vector<CCableElement> mCables;
};

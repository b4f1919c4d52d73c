#pragma once
// The springs of the analysis model as elements: set up from the model's spring list (index for
// index), results as deformation and force of each spring.
#include "QMTEngineering/fea/ElementKind.h"
#include "QMTEngineering/fea/SpringElement.h"

#include <vector>

class CSpringKind : public CElementKind
{
public:
    void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) override;
    int elementCount() const override { return int(mSprings.size()); }
    CFiniteElement& element(int i) override { return mSprings[size_t(i)]; }
    // Their loads need no preparing.
    bool prepareAllLoads(const CAnalysisModel&) override { return true; }
    void layout(const CAnalysisModel& model, const CAnalysisOptions& options,
                CAnalysisResults::Layout& layout) override;
    void recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const override;

private:
    std::vector<CSpringElement> mSprings;
};

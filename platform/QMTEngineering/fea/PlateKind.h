#pragma once
// The plates of the analysis model as elements (index for index): their pressures, temperature
// loads and self weight in each load case, and their forces per length at the corners and centre.
#include "QMTEngineering/fea/ElementKind.h"
#include "QMTEngineering/fea/PlateElement.h"

#include <vector>

class CPlateKind : public CElementKind
{
public:
    void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) override;
    int elementCount() const override { return int(mPlates.size()); }
    CFiniteElement& element(int i) override { return mPlates[size_t(i)]; }
    // A plate's stiffness integrates four points of membrane, bending, shear and drilling, and
    // condenses the membrane's incompatible modes.
    double stiffnessWork() const override { return 4.0 * kStiffnessWork; }
    void checkLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) const override;
    void prepareLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) override;
    // Large models gather the loads of every case at once, on several threads.
    bool prepareAllLoads(const CAnalysisModel& model) override;
    bool fixedEndForces(const CAnalysisModel& model, int i, int c, Eigen::VectorXd& f,
                        CDiagnosticReporter& rep) const override;
    // The weight of the plate's pressures and self weight, lumped at its corners; temperatures
    // are no weight.
    bool addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                     CDiagnosticReporter& rep) const override;
    void layout(const CAnalysisModel& model, const CAnalysisOptions& options,
                CAnalysisResults::Layout& layout) override;
    void recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const override;

    // The loads of every plate in load case c.
    void gatherLoads(const CAnalysisModel& model, int c, std::vector<CPlateElement::Loads>& loads) const;

private:
    std::vector<CPlateElement> mPlates;
    std::vector<CPlateElement::Loads> mLoads; // of the case last prepared
    // Of every case, when all were prepared at once (prepareAllLoads), else empty.
    std::vector<std::vector<CPlateElement::Loads>> mCaseLoads;
    // The loads of case c: its own when all were prepared, else those of the case last prepared.
    const std::vector<CPlateElement::Loads>& loadsOf(int c) const;
};

#pragma once
// The members of the analysis model as elements (CFrameElement): one per member, or one between
// each pair of nodes along a member that passes through nodes (CAnalysisModel::Member::innerNodes);
// their span loads in each load case (member loads and self weight, kept exactly for the results
// along the members), their fixed-end forces, and their results: end forces, the deformation of
// members with released or semi-rigid ends, and the recovery that works out the results along the
// members when asked.
#include "QMTEngineering/fea/ElementKind.h"
#include "QMTEngineering/fea/FrameRecovery.h"

#include <memory>
#include <string>
#include <vector>

class CFrameKind : public CElementKind
{
public:
    void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) override;
    int elementCount() const override { return int(mFrames->members.size()); }
    CFiniteElement& element(int i) override { return mFrames->members[size_t(i)]; }
    void checkLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) const override;
    void prepareLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) override;
    bool prepareAllLoads(const CAnalysisModel& model) override;
    bool fixedEndForces(const CAnalysisModel& model, int i, int c, Eigen::VectorXd& f,
                        CDiagnosticReporter& rep) const override;
    // The consistent mass of the member's loads (CFrameElement::loadMass).
    bool addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                     CDiagnosticReporter& rep) const override;
    // Divides members at hidden nodes: each element whose own lowest frequency
    // (CFrameElement::ownFrequency) is below `below` into as many equal parts of its stretch
    // between end zones as bring their own to `reach` (kMostParts at most), the hidden nodes
    // joining the member's nodes along it. Only space and plane frames, whose nodes turn as
    // members bend, are divided.
    int divide(const CAnalysisModel& model, const std::vector<double>& mass, double below, double reach,
               CAnalysisModel& divided) const override;
    static constexpr int kMostParts = 16;
    void setStateCase(int c, double loadFactor) override;
    void layout(const CAnalysisModel& model, const CAnalysisOptions& options,
                CAnalysisResults::Layout& layout) override;
    void recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const override;

private:
    // The span loads of case c into mCaseLoads[c], which exists. Without weights, the self weight
    // only gets its places (each weighed element's loads, empty); addWeights fills them.
    void makeCaseLoads(const CAnalysisModel& model, int c, bool weights = true);
    // The self weight of case c on elements first <= j < last, into the places made for it.
    void addWeights(const CAnalysisModel& model, int c, size_t first, size_t last);
    // The weight per volume of case c on element j (local axes), false when it has none.
    bool weightOn(const CAnalysisModel& model, int c, size_t j, Eigen::Vector3d& q) const;
    // Makes the elements of member i at the end of out; false with the problem when it cannot be
    // analysed (out may then hold some of them).
    bool setUpMember(const CAnalysisModel& model, int i, std::vector<CFrameElement>& out, std::string& problem) const;
    // The recovery of elements begin .. end - 1, their forces on the nodes added to nodeForce,
    // whose first row is that of node firstNode.
    void recoverElements(CAnalysisResults& results, int begin, int end, Eigen::MatrixXd& nodeForce,
                         int firstNode) const;

    std::vector<CFrameElement>& members() { return mFrames->members; }
    const std::vector<CFrameElement>& members() const { return mFrames->members; }

    // The members live in the recovery that the results keep, with the span loads of each case.
    std::shared_ptr<CFrameRecovery> mFrames = std::make_shared<CFrameRecovery>();
    std::vector<std::shared_ptr<CFrameRecovery::CaseLoads>> mCaseLoads;
};

#pragma once
// The modes of a model as its members are drawn, one element between two joints, including those
// in which members vibrate between their joints. A two-node member bends along a cubic: modes
// far below the member's own vibration with its joints held fast come out right with it, those
// near it do not (a joint turned by the members' own bending, at about their fixed-pinned
// frequency, comes out a third too high). So the modes are found (CModalAnalysis) on the model
// as it is; then each member whose own lowest frequency (CFrameElement::ownFrequency, an
// estimate from below) lies among them, below the highest mode found, is divided at hidden nodes
// (CAnalysisModel::hiddenNodes) into parts whose own reach kMargin times that mode, and the modes
// are found again on the divided model, set up and factored here. Dividing only lowers the
// frequencies, so one division suffices. A member whose own vibration lies above every mode
// sought changes them little (a two-node member's consistent mass holds to second order in the
// ratio of the frequencies: the beams of a building whose own lateral vibration lies 12 % above
// its twentieth mode shift its first by 0.8 %). Models whose members are stiffer than the modes
// sought (buildings, most frames) are not divided and cost one check of each member.
//
// The modes then belong to the divided model's analysis (statics()): their shapes and the mass
// in its equations, their results recovered on it, in which the hidden nodes' displacements are
// the members' own and the nodes are the user's (CLinearStaticAnalysis::recoverSets).
#include "QMTEngineering/TaskError.h"
#include "QMTEngineering/fea/AnalysisDiagnostic.h"
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/AnalysisOptions.h"
#include "QMTEngineering/fea/ModalAnalysis.h"

#include <memory>
#include <vector>

class CLinearStaticAnalysis;

class CDividedModalAnalysis
{
public:
    // How far above the highest mode sought the parts' own lowest frequency lies, once a member
    // is divided: its own vibration that far above a mode changes it by a fraction of a percent.
    static constexpr double kMargin = 2.0;

    // statics: set up and factored on the model as drawn; options: those it was set up with (the
    // divided model is set up with them too); count: the modes wanted.
    CDividedModalAnalysis(CLinearStaticAnalysis& statics, const CAnalysisOptions& options, int count);
    ~CDividedModalAnalysis();

    ETTaskError run();

    // The modes found, and the analysis whose equations they are in.
    const CModalAnalysis& modal() const { return *mModal; }
    CLinearStaticAnalysis& statics() const;
    // The mass of the model as drawn, in the equations of the analysis given (for analyses that
    // run on it, such as time histories).
    const CModalAnalysis::SparseMatrix& drawnMass() const { return mDrawnMass ? *mDrawnMass : mModal->mass(); }
    // The elements divided and the hidden nodes that divide them (0 when none was).
    int dividedElements() const { return mDividedElements; }
    int hiddenNodes() const { return mModel ? mModel->hiddenNodes : 0; }
    // The problems of the last run: the modal analysis's, then those of the divided model's set-up.
    const std::vector<CAnalysisDiagnostic>& diagnostics() const { return mDiagnostics; }

private:
    CLinearStaticAnalysis& mStatics;
    CAnalysisOptions mOptions;
    int mCount;
    std::unique_ptr<CAnalysisModel> mModel;
    std::unique_ptr<CLinearStaticAnalysis> mDivided;
    std::unique_ptr<CModalAnalysis> mModal;
    std::unique_ptr<CModalAnalysis::SparseMatrix> mDrawnMass; // once the model is divided
    int mDividedElements = 0;
    std::vector<CAnalysisDiagnostic> mDiagnostics;
};

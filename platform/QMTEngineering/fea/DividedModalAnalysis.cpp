/*
 * Finds the modes on the analysis it was given, then asks that analysis to divide elements
 * according to the highest frequency found. If any were divided, it sets up, factors and solves a
 * second model, which replaces the first result only once it is factored.
 */
#include "QMTEngineering/fea/DividedModalAnalysis.h"

#include "QMTEngineering/fea/LinearStaticAnalysis.h"

CDividedModalAnalysis::CDividedModalAnalysis(CLinearStaticAnalysis& statics, const CAnalysisOptions& options, int count)
    : mStatics(statics), mOptions(options), mCount(count), mModal(std::make_unique<CModalAnalysis>(statics, count))
{
}

CDividedModalAnalysis::~CDividedModalAnalysis() = default;

CLinearStaticAnalysis& CDividedModalAnalysis::statics() const
{
    return mDivided ? *mDivided : mStatics;
}

ETTaskError CDividedModalAnalysis::run()
{
    mModal = std::make_unique<CModalAnalysis>(mStatics, mCount);
    // The old analysis goes before the model it was built on.
    mDivided.reset();
    mModel.reset();
    mDrawnMass.reset();
    mDividedElements = 0;
    mDiagnostics.clear();
    ETTaskError e = mModal->run();
    mDiagnostics = mModal->diagnostics();
    if (e != TASK_SUCCESS || mModal->modes().empty())
        return e;
    auto model = std::make_unique<CAnalysisModel>();
    const double highest = mModal->modes().back().omega;
    // With a highest frequency of 50, the parts are asked to reach 100.
    const int divided = mStatics.divideElements(highest, kMargin * highest, *model);
    if (divided == 0)
        return TASK_SUCCESS;
    auto statics = std::make_unique<CLinearStaticAnalysis>(*model, mOptions);
    e = statics->setUp();
    if (e == TASK_SUCCESS)
        e = statics->factor();
    // On failure the members still hold the undivided modes, matching statics().
    if (e != TASK_SUCCESS) {
        mDiagnostics.insert(mDiagnostics.end(), statics->diagnostics().begin(), statics->diagnostics().end());
        return e;
    }
    auto modal = std::make_unique<CModalAnalysis>(*statics, mCount);
    e = modal->run();
    mDiagnostics = modal->diagnostics();
    // Copied now, because mModal is replaced below.
    mDrawnMass = std::make_unique<CModalAnalysis::SparseMatrix>(mModal->mass());
    mModel = std::move(model);
    mDivided = std::move(statics);
    mModal = std::move(modal);
    mDividedElements = divided;
    return e;
}

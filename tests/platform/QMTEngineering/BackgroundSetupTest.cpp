// The background set-up's reports: how far the job in hand has come, then its end.
#include "QMTEngineering/BackgroundSetup.h"
#include "QMTEngineering/AnalysisProgress.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// A job whose preparation reports the fractions it is given.
class ReportingJob : public CAnalysisJob
{
public:
    explicit ReportingJob(std::vector<double> fractions) : m_fractions(std::move(fractions)) {}
    bool sameInput(const CAnalysisJob&) const override { return false; }
    bool adopt(CAnalysisJob&) override { return false; }
    ETTaskError prepare(CAnalysisProgress& progress) override
    {
        for (double f : m_fractions)
            if (!progress.report(f, QStringLiteral("Working")))
                return TASK_TIME_ABORT;
        return TASK_SUCCESS;
    }
    ETTaskError solve(CAnalysisProgress&) override { return TASK_SUCCESS; }
    ETTaskError store(CAnalysisProgress&) override { return TASK_SUCCESS; }
    QStringList diagnostics() const override { return {}; }

private:
    std::vector<double> m_fractions;
};

TEST(BackgroundSetup, ReportsEachNewPercentOfItsJobAndThenItsEnd)
{
    std::mutex mutex;
    std::vector<int> heard;
    CBackgroundSetup setup;
    setup.setReporter([&](int percent) {
        const std::lock_guard lock(mutex);
        heard.push_back(percent);
    });
    // The same percent twice is told once; fractions beyond 0..1 are held to it.
    ASSERT_TRUE(setup.start(std::make_shared<ReportingJob>(std::vector<double>{0.0, 0.001, 0.4, 0.405, 1.7, -1.0})));
    ASSERT_TRUE(setup.waitIdle(30000));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(heard, (std::vector<int>{0, 40, 100, 0, 101}));
}

} // namespace

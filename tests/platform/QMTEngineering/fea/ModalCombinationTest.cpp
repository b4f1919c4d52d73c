// Modal combination: CQC with its correlation coefficients worked by hand, and SRSS.
#include "QMTEngineering/fea/ModalCombination.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using Method = CModalCombination::Method;
}

// Two modes at 5 % damping, frequency ratios q = omega2 / omega1:
//   q = 0.5:  rho = 8 (0.05^2) (1.5) 0.5^1.5 / ((1 - 0.25)^2 + 4 (0.05^2) 0.5 (1.5)^2)
//               = 0.0106066 / 0.57375 = 0.0184865
//   q = 0.95: rho = 0.0361119 / 0.04563 = 0.791406
// and the combination of responses 3 and -4: sqrt(9 + 16 + 2 rho 3 (-4)).
TEST(ModalCombination, CqcOfTwoModesMatchesTheCorrelationWorkedByHand)
{
    const struct
    {
        double ratio, rho;
    } rows[] = {{0.5, 0.0184865}, {0.95, 0.791406}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ratio);
        const Eigen::Vector2d omega(10.0, 10.0 * r.ratio);
        EXPECT_NEAR(CModalCombination::correlation(omega(0), omega(1), 0.05) / r.rho, 1.0, 1e-5);
        EXPECT_NEAR(CModalCombination::correlation(omega(1), omega(0), 0.05) / r.rho, 1.0, 1e-5);
        const CModalCombination cqc(Method::CQC, 0.05, omega);
        Eigen::MatrixXd modal(1, 2);
        modal << 3.0, -4.0;
        EXPECT_NEAR(cqc.combine(modal)(0) / std::sqrt(25.0 - 24.0 * r.rho), 1.0, 0.001);
        EXPECT_EQ(cqc.correlations()(0, 0), 1.0);
    }
}

// Without damping CQC is SRSS to round-off, whatever the frequencies (repeated ones included,
// which then move together only by SRSS's own rule of independence).
TEST(ModalCombination, CqcWithoutDampingIsSrss)
{
    Eigen::VectorXd omega(5);
    omega << 3.0, 3.3, 7.0, 7.05, 20.0;
    const CModalCombination cqc(Method::CQC, 0.0, omega), srss(Method::SRSS, 0.05, omega);
    Eigen::MatrixXd modal(3, 5);
    modal << 1.0, -2.0, 0.5, 0.25, -3.0, //
        0.0, 0.0, 0.0, 0.0, 0.0,         //
        -7.0, 1e-3, 2.0, -2.0, 0.1;
    const Eigen::VectorXd a = cqc.combine(modal), b = srss.combine(modal);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a(i), b(i), 1e-14 * std::max(1.0, b(i)));
    EXPECT_NEAR(b(0), std::sqrt(1.0 + 4.0 + 0.25 + 0.0625 + 9.0), 1e-14);
    EXPECT_EQ(b(1), 0.0);
}

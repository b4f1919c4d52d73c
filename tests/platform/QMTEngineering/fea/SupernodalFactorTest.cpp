// The supernodal factorisation on several threads against CHOLMOD's own, on the same symbolic
// factor: the same values in the same places, the same failed column, and a factor that CHOLMOD's
// solves use as their own. The solve on several threads against CHOLMOD's solve.
#include "QMTEngineering/fea/SupernodalFactor.h"
#include "QMTEngineering/fea/SupernodalSolve.h"

#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cholmod.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;
using Triplets = std::vector<Eigen::Triplet<double, std::int64_t>>;

// Takes entries of a symmetric matrix and keeps the diagonal and what lies above it. Entries below
// the diagonal are dropped, so a caller may give both triangles, as randomBlocks and frame do, or
// the upper one alone, as band does.
Matrix upperOf(std::int64_t n, const Triplets& entries)
{
    Matrix full(n, n);
    // Entries given for the same position are summed. The builders rely on this where two blocks
    // are coupled more than once and where several beams meet at a node.
    full.setFromTriplets(entries.begin(), entries.end());
    Matrix upper = full.triangularView<Eigen::Upper>();
    // view() hands over the column starts without separate column counts and declares the matrix
    // packed, which holds only for compressed storage.
    upper.makeCompressed();
    return upper;
}

// Blocks of 1 to 6 equations with random couplings to a few random others, dense within a
// block, made positive definite by a dominant diagonal.
Matrix randomBlocks(int blocks, unsigned seed)
{
    // A fixed seed repeats the same matrix from run to run, so a failure can be reproduced.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> width(1, 6), other(0, blocks - 1), links(1, 4);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    // start[b] is the first equation of block b, with one more entry for the end: widths 3 and 5
    // give 0, 3, 8 and n = 8.
    std::vector<int> start(1, 0);
    for (int b = 0; b < blocks; ++b)
        start.push_back(start.back() + width(random));
    const int n = start.back();
    Triplets entries;
    std::vector<double> diagonal(std::size_t(n), 1.0);
    // Each value's size is added to the diagonals of both its rows, so a diagonal exceeds the sum
    // of its row's other entries by at least 1, which makes the matrix positive definite. For p ==
    // q each pair is visited twice and its two values are summed; the bound still holds, as |v1 +
    // v2| <= |v1| + |v2|.
    auto couple = [&](int p, int q) {
        for (int i = start[p]; i < start[p + 1]; ++i)
            for (int j = start[q]; j < start[q + 1]; ++j)
                if (i != j) {
                    const double v = value(random);
                    entries.emplace_back(i, j, v);
                    entries.emplace_back(j, i, v);
                    diagonal[std::size_t(i)] += std::abs(v);
                    diagonal[std::size_t(j)] += std::abs(v);
                }
    };
    for (int b = 0; b < blocks; ++b) {
        couple(b, b);
        // The link to the next block joins all blocks into one connected system; the random links
        // below could leave some apart.
        if (b + 1 < blocks)
            couple(b, b + 1);
        for (int k = links(random); k > 0; --k) {
            // A draw may hit b itself and is then skipped, or repeat an earlier block, whose
            // couplings then add up.
            const int q = other(random);
            if (q != b)
                couple(std::min(b, q), std::max(b, q));
        }
    }
    // The diagonal goes in last, once every coupling has added its share.
    for (int i = 0; i < n; ++i)
        entries.emplace_back(i, i, diagonal[std::size_t(i)]);
    return upperOf(n, entries);
}

// The stiffness of a space frame of side^3 nodes (six directions each) joined by beams along the
// three axes, the nodes of the lowest level held by stiff springs.
Matrix frame(int side)
{
    const double length = 3.0, area = 0.01, inertia = 1e-4, torsion = 2e-4, modulus = 2e8, shear = 8e7;
    // A beam along the first axis: u v w rx ry rz at each end.
    double k[12][12] = {};
    // Adds to the element stiffness and mirrors an off-diagonal term, so each coupling is to be
    // given once, in either order.
    auto add = [&](int i, int j, double v) {
        k[i][j] += v;
        if (i != j)
            k[j][i] += v;
    };
    const double axial = modulus * area / length, twist = shear * torsion / length;
    add(0, 0, axial), add(6, 6, axial), add(0, 6, -axial);
    add(3, 3, twist), add(9, 9, twist), add(3, 9, -twist);
    const double l = length, ei = modulus * inertia;
    const double b1 = 12 * ei / (l * l * l), b2 = 6 * ei / (l * l), b3 = 4 * ei / l, b4 = 2 * ei / l;
    // Bending with v and rz, then with w and ry (opposite sign of the coupling).
    for (int plane = 0; plane < 2; ++plane) {
        // Plane 0 pairs displacements 1 and 7 with rotations 5 and 11, plane 1 pairs 2 and 8 with
        // 4 and 10.
        const int t1 = plane == 0 ? 1 : 2, r1 = plane == 0 ? 5 : 4, t2 = t1 + 6, r2 = r1 + 6;
        const double s = plane == 0 ? 1.0 : -1.0;
        add(t1, t1, b1), add(t2, t2, b1), add(t1, t2, -b1);
        add(r1, r1, b3), add(r2, r2, b3), add(r1, r2, b4);
        add(t1, r1, s * b2), add(t1, r2, s * b2), add(t2, r1, -s * b2), add(t2, r2, -s * b2);
    }
    const int nodes = side * side * side, n = 6 * nodes;
    Triplets entries;
    // x runs fastest: with side 9, node(1, 2, 3) is (3 * 9 + 2) * 9 + 1 = 262.
    auto node = [&](int x, int y, int z) { return (z * side + y) * side + x; };
    // A beam along axis a: the directions turn with it (x -> y -> z -> x).
    auto beam = [&](int p, int q, int a) {
        auto dof = [&](int local) {
            // Splits a local direction into end, displacement or rotation, and axis, then turns
            // the axis by a. Local 7 with a = 1 is end 1, displacement, axis 2, hence equation 6 *
            // q + 2. A cyclic turn keeps the axes right-handed, so the same k serves all three
            // beam directions without sign changes.
            const int end = local / 6, kind = (local % 6) / 3, dir = (local % 3 + a) % 3;
            return 6 * (end == 0 ? p : q) + 3 * kind + dir;
        };
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                if (k[i][j] != 0.0)
                    entries.emplace_back(dof(i), dof(j), k[i][j]);
    };
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                if (x + 1 < side)
                    beam(node(x, y, z), node(x + 1, y, z), 0);
                if (y + 1 < side)
                    beam(node(x, y, z), node(x, y + 1, z), 1);
                if (z + 1 < side)
                    beam(node(x, y, z), node(x, y, z + 1), 2);
                // Without these springs the frame could move as a rigid body and its stiffness
                // would be singular. 1e12 is far above the beams' largest term, the axial 2e8 *
                // 0.01 / 3, about 6.7e5.
                if (z == 0)
                    for (int d = 0; d < 6; ++d)
                        entries.emplace_back(6 * node(x, y, z) + d, 6 * node(x, y, z) + d, 1e12);
            }
    return upperOf(n, entries);
}

// A band of random width-5 couplings in the natural order: every supernode updates the next,
// a tree that is one chain.
Matrix band(int n)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Triplets entries;
    std::vector<double> diagonal(std::size_t(n), 1.0);
    // Row i couples to at most the five rows after it, less those where i + j divides by 3: row 0
    // couples to 1, 2, 4 and 5. The diagonal again dominates its row.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < std::min(n, i + 6); ++j)
            if ((i + j) % 3 != 0) {
                const double v = value(random) * (1.0 + (i % 7));
                entries.emplace_back(i, j, v);
                diagonal[std::size_t(i)] += std::abs(v);
                diagonal[std::size_t(j)] += std::abs(v);
            }
    for (int i = 0; i < n; ++i)
        entries.emplace_back(i, i, diagonal[std::size_t(i)]);
    return upperOf(n, entries);
}

// Wraps the matrix's own arrays without copying, so the matrix must outlive the view and must not
// be restructured while it is in use.
cholmod_sparse view(Matrix& a)
{
    cholmod_sparse s{};
    s.nrow = s.ncol = std::size_t(a.cols());
    s.nzmax = std::size_t(a.nonZeros());
    s.p = a.outerIndexPtr();
    s.i = a.innerIndexPtr();
    s.x = a.valuePtr();
    // A positive stype says that the matrix is symmetric and only its upper triangle is stored.
    s.stype = 1;
    // Matches the matrix's 64-bit indices and the cholmod_l_ functions, which expect them.
    s.itype = CHOLMOD_LONG;
    s.xtype = CHOLMOD_REAL;
    s.dtype = CHOLMOD_DOUBLE;
    s.sorted = 1;
    s.packed = 1;
    return s;
}

struct Case
{
    std::string name;
    Matrix upper;
    bool natural = false;     // in the given order (else CHOLMOD's ordering)
    std::int64_t failed = -1; // the column (in the matrix's numbering) whose pivot fails
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    out.push_back({"random blocks", randomBlocks(900, 1)});
    out.push_back({"frame", frame(9)});
    Case bad{"not positive", randomBlocks(900, 2)};
    // One equation whose diagonal is far too small: the pivot fails there, in whatever order.
    const std::int64_t column = 1234;
    // The pivot is this diagonal less a sum of squares, so it stays at or below -1 in any order.
    // The rest of the matrix is still positive definite, so no column eliminated earlier can fail.
    // The entry exists already, so the storage stays compressed.
    bad.upper.coeffRef(column, column) = -1.0;
    bad.failed = column;
    out.push_back(bad);
    Case lastFails{"frame, one stiffness negative", frame(8)};
    // Direction 2 of node 300, equation 1802. In a frame of side 8 that node is at x = 4, y = 5, z
    // = 4, above the level held by springs.
    lastFails.upper.coeffRef(6 * 300 + 2, 6 * 300 + 2) = -1e6;
    lastFails.failed = 6 * 300 + 2;
    out.push_back(lastFails);
    out.push_back({"chain", band(3000), true});
    return out;
}

// A quiet supernodal workspace, in the case's order.
void start(cholmod_common& common, const Case& c)
{
    // Must come first, as it sets every option to its default.
    cholmod_l_start(&common);
    common.supernodal = CHOLMOD_SUPERNODAL;
    // Keeps the numeric factor supernodal; the comparison reads its px, pi and super arrays.
    common.final_asis = 1;
    common.print = 0;
    common.error_handler = nullptr;
    if (c.natural) {
        // Only the natural ordering is tried, and postordering is off because it could still
        // renumber the columns.
        common.nmethods = 1;
        common.method[0].ordering = CHOLMOD_NATURAL;
        common.postorder = 0;
    }
}

} // namespace

// Both factorisations start from copies of one symbolic factor, so they share the permutation and
// the supernode layout and can be compared place by place.
TEST(SupernodalFactor, GivesCholmodsFactorEntryForEntry)
{
    for (Case& c : cases()) {
        SCOPED_TRACE(c.name);
        cholmod_common common;
        start(common, c);
        cholmod_sparse a = view(c.upper);
        cholmod_factor* symbolic = cholmod_l_analyze(&a, &common);
        ASSERT_NE(symbolic, nullptr);
        ASSERT_TRUE(symbolic->is_super);
        // With only a few supernodes there would be little to divide among threads.
        ASSERT_GT(symbolic->nsuper, 20u);

        cholmod_factor* reference = cholmod_l_copy_factor(symbolic, &common);
        cholmod_l_factorize(&a, reference, &common);
        // Kept now, since later CHOLMOD calls overwrite common.status.
        const int referenceStatus = common.status;
        ASSERT_EQ(referenceStatus, c.failed < 0 ? CHOLMOD_OK : CHOLMOD_NOT_POSDEF);
        const auto* perm = static_cast<const std::int64_t*>(reference->Perm);
        // minor counts columns in the factor's order; Perm leads back to the matrix's numbering.
        if (c.failed >= 0)
            ASSERT_EQ(perm[reference->minor], c.failed);

        for (int threads : {1, 2, 3}) {
            SCOPED_TRACE(threads);
            cholmod_factor* ours = cholmod_l_copy_factor(symbolic, &common);
            // Twice: into fresh memory, then again into the values of the first (a refactor).
            for (int pass = 0; pass < 2; ++pass) {
                // True is expected for the failing cases too: a failed pivot shows in status and
                // minor, not in the return value.
                ASSERT_TRUE(FactorSupernodes(a, *ours, common, threads));
                EXPECT_EQ(common.status, referenceStatus);
                EXPECT_EQ(ours->minor, reference->minor);
                EXPECT_TRUE(ours->is_ll);
                EXPECT_EQ(ours->xtype, CHOLMOD_REAL);
                ASSERT_EQ(ours->xsize, reference->xsize);
                const auto* px = static_cast<const std::int64_t*>(reference->px);
                const auto* pi = static_cast<const std::int64_t*>(reference->pi);
                const auto* super = static_cast<const std::int64_t*>(reference->super);
                const auto* expected = static_cast<const double*>(reference->x);
                const auto* got = static_cast<const double*>(ours->x);
                std::int64_t wrong = 0;
                // Each supernode is a dense block stored by columns from px[s]: with px[s] = 40
                // and 7 rows, its column 2 starts at 54. All supernodes are compared even after a
                // failed pivot, so what is left behind the failed column must agree as well.
                for (std::size_t s = 0; s < reference->nsuper; ++s) {
                    const std::int64_t rows = pi[s + 1] - pi[s];
                    for (std::int64_t j = 0; j < super[s + 1] - super[s]; ++j) {
                        const double* e = expected + px[s] + j * rows;
                        const double* g = got + px[s] + j * rows;
                        double scale = 0.0;
                        for (std::int64_t i = 0; i < rows; ++i)
                            scale = std::max(scale, std::abs(e[i]));
                        // The tolerance is relative to the column's largest entry. The negated
                        // comparison also counts a not-a-number as wrong.
                        for (std::int64_t i = 0; i < rows; ++i)
                            if (!(std::abs(e[i] - g[i]) <= 1e-12 * scale))
                                ++wrong;
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
            if (c.failed < 0) {
                // CHOLMOD's solve on this factor answers the system.
                const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(c.upper.rows(), -1.0, 2.0);
                cholmod_dense rhs{};
                rhs.nrow = rhs.nzmax = rhs.d = std::size_t(b.size());
                rhs.ncol = 1;
                rhs.x = const_cast<double*>(b.data());
                rhs.xtype = CHOLMOD_REAL;
                rhs.dtype = CHOLMOD_DOUBLE;
                cholmod_dense* solution = cholmod_l_solve(CHOLMOD_A, ours, &rhs, &common);
                ASSERT_NE(solution, nullptr);
                const Eigen::Map<const Eigen::VectorXd> x(static_cast<const double*>(solution->x), b.size());
                // Only the upper triangle is stored, so the product has to take the lower one by
                // symmetry.
                const Eigen::VectorXd residual = c.upper.selfadjointView<Eigen::Upper>() * x - b;
                EXPECT_LT(residual.norm(), 1e-10 * b.norm());
                cholmod_l_free_dense(&solution, &common);
            }
            cholmod_l_free_factor(&ours, &common);
        }
        cholmod_l_free_factor(&reference, &common);
        cholmod_l_free_factor(&symbolic, &common);
        cholmod_l_finish(&common);
    }
}

// One CHOLMOD factor serves all right-hand sides and thread counts, so a difference can come only
// from the solve.
TEST(SupernodalSolve, GivesCholmodsSolution)
{
    for (Case& c : cases()) {
        if (c.failed >= 0)
            continue;
        SCOPED_TRACE(c.name);
        cholmod_common common;
        start(common, c);
        cholmod_sparse a = view(c.upper);
        cholmod_factor* factor = cholmod_l_analyze(&a, &common);
        ASSERT_NE(factor, nullptr);
        ASSERT_TRUE(cholmod_l_factorize(&a, factor, &common));
        ASSERT_EQ(common.status, CHOLMOD_OK);
        const Eigen::Index n = c.upper.rows();
        for (Eigen::Index columns : {1, 2, 5, 12}) {
            SCOPED_TRACE(columns);
            // Columns of different scales and shapes: a ramp, alternating signs, loads on a few rows.
            Eigen::MatrixXd b(n, columns);
            // Column 0 is a ramp from 0 to just under 1, column 1 alternates between -2 and 2, and
            // column 2 holds 1000 at rows 69, 166 and so on, every 97th.
            for (Eigen::Index j = 0; j < columns; ++j)
                for (Eigen::Index i = 0; i < n; ++i)
                    b(i, j) = j % 3 == 0 ? double(i) / double(n) - 0.3 * double(j)
                        : j % 3 == 1     ? (i % 2 ? 1.0 : -1.0) * double(j + 1)
                                         : ((i * 7 + j) % 97 == 0 ? 1e3 : 0.0);
            cholmod_dense rhs{};
            rhs.nrow = rhs.d = std::size_t(n);
            rhs.ncol = std::size_t(columns);
            rhs.nzmax = std::size_t(b.size());
            rhs.x = b.data();
            rhs.xtype = CHOLMOD_REAL;
            rhs.dtype = CHOLMOD_DOUBLE;
            cholmod_dense* solution = cholmod_l_solve(CHOLMOD_A, factor, &rhs, &common);
            ASSERT_NE(solution, nullptr);
            const Eigen::Map<const Eigen::MatrixXd> expected(static_cast<const double*>(solution->x), n, columns);
            for (int threads : {1, 2, 3, 5}) {
                SCOPED_TRACE(threads);
                Eigen::MatrixXd x(n, columns);
                ASSERT_TRUE(SolveSupernodes(*factor, b.data(), x.data(), columns, threads));
                // Compared column by column, since the columns with loads of 1e3 would hide an
                // error in a small one under a common norm.
                for (Eigen::Index j = 0; j < columns; ++j)
                    EXPECT_LE((x.col(j) - expected.col(j)).norm(), 1e-12 * expected.col(j).norm()) << j;
                // In place too.
                Eigen::MatrixXd same = b;
                ASSERT_TRUE(SolveSupernodes(*factor, same.data(), same.data(), columns, threads));
                EXPECT_LE((same - expected).norm(), 1e-12 * expected.norm());
            }
            cholmod_l_free_dense(&solution, &common);
        }
        cholmod_l_free_factor(&factor, &common);
        cholmod_l_finish(&common);
    }
}

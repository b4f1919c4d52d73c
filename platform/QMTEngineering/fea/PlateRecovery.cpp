#include "QMTEngineering/fea/PlateRecovery.h"

#include "QMTEngineering/fea/SolverThreads.h"

#include <Eigen/LU>
#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using Values = CPlateRecovery::Values;
constexpr int F = CAnalysisResults::kPlateForces;

// The terms of the fitted polynomials: the first three linear, four bilinear, six quadratic.
Eigen::Matrix<double, 6, 1> basis(double x, double y)
{
    Eigen::Matrix<double, 6, 1> b;
    b << 1.0, x, y, x * y, x * x, y * y;
    return b;
}

// The forces at the natural point (xi, eta) of plate e, from the polynomial through its
// Gauss-point values (bilinear through the four of a quadrilateral, linear through the three of
// a triangle).
Values extrapolate(const CPlateElement& e, const std::vector<Values>& gauss, double xi, double eta)
{
    const int n = e.gaussPointCount();
    Eigen::MatrixXd a(n, n);
    for (int g = 0; g < n; ++g) {
        double x, y;
        e.gaussPoint(g, x, y);
        a.row(g) = basis(x, y).head(n).transpose();
    }
    const Eigen::RowVectorXd w = basis(xi, eta).head(n).transpose() * a.inverse();
    Values out = Values::Zero(F, gauss[0].cols());
    for (int g = 0; g < n; ++g)
        out += w(g) * gauss[size_t(g)];
    return out;
}

// The plates that meet at one node and count together there, and the polynomial fitted around
// the node when it lies inside them.
struct Cluster
{
    int node = -1;
    Eigen::Matrix3d axes;                     // the first plate's: the axes of the fit and of the node's values
    std::vector<std::pair<int, int>> corners; // (plate, corner)
    bool inner = false;
    double scale = 1.0;           // lengths of the fit are divided by this
    Eigen::MatrixXd coefficients; // basis x (F sets)
};

} // namespace

void CPlateRecovery::transform(const Eigen::Matrix3d& from, const Eigen::Matrix3d& to, Values& v)
{
    Eigen::Matrix2d q;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            q(i, j) = to.row(i).dot(from.row(j));
    // Moments and shears act about and along the normal: with the normal turned over they change sign.
    const double s = to.row(2).dot(from.row(2)) < 0.0 ? -1.0 : 1.0;
    for (Eigen::Index c = 0; c < v.cols(); ++c) {
        Eigen::Matrix2d n, m;
        n << v(0, c), v(2, c), v(2, c), v(1, c);
        m << v(3, c), v(5, c), v(5, c), v(4, c);
        n = q * n * q.transpose();
        m = s * q * m * q.transpose();
        const Eigen::Vector2d shear = s * q * Eigen::Vector2d(v(6, c), v(7, c));
        v(0, c) = n(0, 0);
        v(1, c) = n(1, 1);
        v(2, c) = n(0, 1);
        v(3, c) = m(0, 0);
        v(4, c) = m(1, 1);
        v(5, c) = m(0, 1);
        v(6, c) = shear(0);
        v(7, c) = shear(1);
    }
}

void CPlateRecovery::recover(const CAnalysisModel& model, const std::vector<CPlateElement>& plates,
                             const std::vector<Values>& centre, const std::vector<std::vector<Values>>& gauss,
                             std::vector<std::array<Values, 4>>& corner, int threads)
{
    const int count = int(plates.size());
    corner.assign(size_t(count), {});
    Eigen::Index sets = 0;
    for (const std::vector<Values>& g : gauss)
        if (!g.empty())
            sets = g[0].cols();
    if (sets == 0)
        return;
    const int nodes = int(model.nodes.size());
    std::vector<std::vector<std::pair<int, int>>> at(static_cast<size_t>(nodes));
    for (int p = 0; p < count; ++p)
        if (!gauss[size_t(p)].empty())
            for (int a = 0; a < plates[size_t(p)].nodeCount(); ++a)
                at[size_t(plates[size_t(p)].node(a))].emplace_back(p, a);

    const double parallel = std::cos(kAngle * M_PI / 180.0);
    auto alike = [&](int p, int q) {
        const CAnalysisModel::Plate &a = plates[size_t(p)].data(model), &b = plates[size_t(q)].data(model);
        return a.E == b.E && a.nu == b.nu && a.alpha == b.alpha && a.thickness == b.thickness && a.bends == b.bends
            && a.stretches == b.stretches
            && std::abs(plates[size_t(p)].axes().row(2).dot(plates[size_t(q)].axes().row(2))) >= parallel;
    };
    std::vector<Cluster> clusters;
    std::vector<std::array<int, 4>> clusterOf(static_cast<size_t>(count), {-1, -1, -1, -1});
    for (int n = 0; n < nodes; ++n) {
        const size_t first = clusters.size();
        for (const auto& [p, a] : at[size_t(n)]) {
            size_t c = first;
            while (c < clusters.size() && !alike(clusters[c].corners[0].first, p))
                ++c;
            if (c == clusters.size()) {
                clusters.emplace_back();
                clusters.back().node = n;
                clusters.back().axes = plates[size_t(p)].axes();
            }
            clusters[c].corners.emplace_back(p, a);
            clusterOf[size_t(p)][size_t(a)] = int(c);
        }
    }

    // Coordinates in a cluster's plane of a vector d from its node.
    auto local = [](const Cluster& c, const Eigen::Vector3d& d) {
        return std::array<double, 2>{c.axes.row(0).dot(d) / c.scale, c.axes.row(1).dot(d) / c.scale};
    };
    // A cluster is inside its plates when every edge of theirs at the node is shared by two of
    // them; then its polynomial is fitted to the centres around it.
    auto fit = [&](Cluster& c) {
        if (c.corners.size() < 2)
            return;
        std::map<int, int> edges;
        bool quads = true;
        double area = 0.0;
        for (const auto& [p, a] : c.corners) {
            const CPlateElement& e = plates[size_t(p)];
            const int k = e.nodeCount();
            ++edges[e.node((a + 1) % k)];
            ++edges[e.node((a + k - 1) % k)];
            quads = quads && k == 4;
            area += e.area();
        }
        if (!std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 2; }))
            return;
        c.scale = std::sqrt(area / double(c.corners.size()));
        // The patch: its plates and the plates next to them that count with them, so that a
        // quadratic sees three elements across.
        std::vector<int> patch;
        for (const auto& [p, a] : c.corners)
            patch.push_back(p);
        for (const auto& [p, a] : c.corners)
            for (int k = 0; k < plates[size_t(p)].nodeCount(); ++k)
                if (const int d = clusterOf[size_t(p)][size_t(k)]; d >= 0)
                    for (const auto& qb : clusters[size_t(d)].corners)
                        if (std::find(patch.begin(), patch.end(), qb.first) == patch.end())
                            patch.push_back(qb.first);
        const Eigen::Vector3d origin = model.nodes[size_t(c.node)].position;
        const Eigen::Index points = Eigen::Index(patch.size());
        Eigen::MatrixXd a(points, 6), b(points, F * sets);
        for (Eigen::Index row = 0; row < points; ++row) {
            const int p = patch[size_t(row)];
            const CPlateElement& e = plates[size_t(p)];
            double xi, eta;
            e.cornerPoint(CAnalysisResults::kPlateCentre, xi, eta);
            const std::array<double, 2> x = local(c, e.position(xi, eta) - origin);
            a.row(row) = basis(x[0], x[1]).transpose();
            Values v = centre[size_t(p)];
            transform(e.axes(), c.axes, v);
            b.row(row) = Eigen::Map<const Eigen::RowVectorXd>(v.data(), v.size());
        }
        for (int terms : {6, quads ? 4 : 3, 3}) {
            if (c.inner || points < terms + 2)
                continue;
            Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a.leftCols(terms));
            qr.setThreshold(1e-8);
            if (qr.rank() < terms)
                continue;
            c.coefficients = qr.solve(b);
            c.inner = true;
        }
    };
    // Each cluster's fit and each node's values are its own: the clusters go to the threads in
    // blocks, a cluster's work the same on any of them.
    CSolverThreads::eachRange(threads, std::int64_t(clusters.size()), [&](std::int64_t first, std::int64_t last) {
        for (size_t ci = size_t(first); ci < size_t(last); ++ci)
            fit(clusters[ci]);
    });
    auto fitted = [&](const Cluster& c, const Eigen::Vector3d& x) {
        const std::array<double, 2> l = local(c, x - model.nodes[size_t(c.node)].position);
        const Eigen::Index terms = c.coefficients.rows();
        const Eigen::RowVectorXd row = basis(l[0], l[1]).head(terms).transpose() * c.coefficients;
        return Values(Eigen::Map<const Values>(row.data(), F, sets));
    };

    // The values of each node's cluster at the corners of its plates.
    CSolverThreads::eachRange(threads, std::int64_t(clusters.size()), [&](std::int64_t first, std::int64_t last) {
        std::vector<int> touched;
        for (size_t ci = size_t(first); ci < size_t(last); ++ci) {
            const Cluster& c = clusters[ci];
            const Eigen::Vector3d x = model.nodes[size_t(c.node)].position;
            Values v = Values::Zero(F, sets);
            if (c.inner) {
                v = fitted(c, x);
            } else {
                // The inner nodes next to it: corners of its plates whose fit covers these plates.
                int found = 0;
                touched.clear();
                for (const auto& [p, a] : c.corners)
                    for (int b = 0; b < plates[size_t(p)].nodeCount(); ++b) {
                        const int d = clusterOf[size_t(p)][size_t(b)];
                        if (b == a || d < 0 || !clusters[size_t(d)].inner
                            || std::find(touched.begin(), touched.end(), d) != touched.end())
                            continue;
                        touched.push_back(d);
                        Values w = fitted(clusters[size_t(d)], x);
                        transform(clusters[size_t(d)].axes, c.axes, w);
                        v += w;
                        ++found;
                    }
                if (found == 0) {
                    for (const auto& [p, a] : c.corners) {
                        const CPlateElement& e = plates[size_t(p)];
                        double xi, eta;
                        e.cornerPoint(a, xi, eta);
                        Values w = extrapolate(e, gauss[size_t(p)], xi, eta);
                        transform(e.axes(), c.axes, w);
                        v += w;
                        ++found;
                    }
                }
                v /= double(found);
            }
            for (const auto& [p, a] : c.corners) {
                Values w = v;
                transform(c.axes, plates[size_t(p)].axes(), w);
                corner[size_t(p)][size_t(a)] = std::move(w);
            }
        }
    });
}

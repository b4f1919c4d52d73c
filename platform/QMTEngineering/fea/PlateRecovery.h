#pragma once
// The forces per length of plates at their corners, recovered from the points where the element
// gives them accurately rather than read from the element at its corners, where a moment or a
// shear that changes fast (at a clamped edge) comes out far too low: an element's forces are
// most accurate at its centre (derivatives of its bilinear shapes there are exact to one order
// more than elsewhere), and the forces it gives at its Gauss points are right on average across it.
//
// Patch recovery: at a node inside a mesh of plates that meet there edge to edge, a quadratic
// (bilinear or linear when the patch is too small for one) is fitted by least squares to the
// centre values of the plates around the node and of the plates next to those (three elements
// across); its value at the node is the node's. A node on the edge of such a mesh takes the mean
// of the polynomials of the inner nodes next to it, evaluated where it lies, so that an edge
// value is extrapolated from three elements inwards; a node without any inner node next to it
// takes the mean of its plates' Gauss-point values extrapolated to it. Only plates of one
// material and thickness whose planes meet at less than kAngle count together: at a change of
// thickness or a fold each side keeps its own values. Forces are carried between the plates'
// local axes as tensors (a moment and a shear change sign with a plate whose normal points the
// other way).
#include "QMTEngineering/fea/PlateElement.h"

#include <Eigen/Core>

#include <array>
#include <vector>

class CPlateRecovery
{
public:
    // Planes meeting at less than this angle (degrees) count as one.
    static constexpr double kAngle = 10.0;
    using Values = Eigen::Matrix<double, CAnalysisResults::kPlateForces, Eigen::Dynamic>; // one column per set

    // centre[p] and gauss[p][g]: the forces of plate p at its centre and at its Gauss point g, one
    // column per result set, in the plate's local axes (none for a plate left out). Returns
    // corner[p][a]: the recovered forces at corner a of plate p, the same way. The fits and the
    // nodes' values are shared among `threads` threads, each node's worked out as on one thread.
    static void recover(const CAnalysisModel& model, const std::vector<CPlateElement>& plates,
                        const std::vector<Values>& centre, const std::vector<std::vector<Values>>& gauss,
                        std::vector<std::array<Values, 4>>& corner, int threads = 1);
    // Forces in the local axes `from` (rows x, y, z) carried into the local axes `to`.
    static void transform(const Eigen::Matrix3d& from, const Eigen::Matrix3d& to, Values& v);
};

#pragma once
// What the assembly needs of every element: its nodes and its stiffness on the six global
// directions (X Y Z RX RY RZ) of each node, in node order. Members, springs and, later, plates and
// cables implement it; the assembly never needs to know which kind it holds.
#include <Eigen/Core>

class CFiniteElement
{
public:
    virtual ~CFiniteElement() = default;
    virtual int nodeCount() const = 0;
    virtual int node(int i) const = 0;
    // Resizes k to 6 nodeCount square and fills it.
    virtual void stiffness(Eigen::MatrixXd& k) const = 0;
};

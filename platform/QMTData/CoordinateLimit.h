#pragma once
// How far from the origin a point of the model may lie.
#include <QString>

// Coordinates lie within this distance (inches, some 25 million km) of the origin along each axis:
// beyond it, sums of the squares of lengths lose all precision and overflow.
constexpr double kMaxCoordinate = 1.0e15;

// Why a place cannot be a point of the model: a coordinate that is no number or lies beyond
// kMaxCoordinate ("The X coordinate 8.33e+298 ft lies beyond 8.33e+13 ft of the origin."), in the
// current units; empty when it can be.
QString CoordinateProblem(double x, double y, double z);

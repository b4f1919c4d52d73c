#pragma once
// Where the two patterns of concentrated member loads put their loads along a member of length L
// (positions measured from the member's start node):
//   Evenly Spaced Points: offset a, then every spacing s while within the member (none when s is
//     not above zero: such a spacing would never reach the end);
//   Fractional Span Points: the N - 1 inner points L/N, 2L/N, ..., and with ends also 0 and L.
#include <vector>

std::vector<double> EvenlySpacedPositions(double offset, double spacing, double length);
std::vector<double> FractionalSpanPositions(int n, bool ends, double length);

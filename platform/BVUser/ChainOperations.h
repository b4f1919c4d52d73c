#pragma once
// Outline operations of the area tools: a drawn outline merged with, cut from or clipped to an
// area's boundary. The work is done on plane polygons in the area's own 2-D coordinates (its
// local x and y from its first vertex), so both outlines must lie in the area's plane.
//
// Each answers true with a single outline without holes in result, its points in the sense of
// the area's boundary and no point in the middle of a straight side; false, with result left as
// it was, when the outlines are not plane, do not lie in the area's plane, or the answer would be
// empty, several pieces or have a hole.
class CArea;
class CChain;
class CCoordinate;
class CMember;

// The union of drawn and boundary, or with subtract the boundary less drawn.
bool mergeChains(const CChain& drawn, const CChain& boundary, const CArea& area, CChain& result, bool subtract);
// The part of drawn that lies inside boundary.
bool intersectChains(const CChain& drawn, const CChain& boundary, const CArea& area, CChain& result);

// Whether the segment from a to b crosses the member (touching it at one point counts); at
// receives the crossing point. Parallel segments never cross.
bool MembersCross(const CCoordinate& a, const CCoordinate& b, const CMember& member, CCoordinate& at);

#pragma once
// The controller library's functions that split and join elements. Each makes its changes
// through theController as one undo step (or as part of the group change that is open), so that
// one undo takes it back whole, and a refusal half way takes back what it had done.
//
// Loads follow: member loads are spread over the pieces or gathered onto the joined member
// (CMemberLoadTransfer), plate loads go to every piece (a pressure given per corner takes the
// values between).
#include "QMTData/Coordinate.h"

#include <QString>

#include <vector>

class CCable;
class CElement;
class CMember;
class CNode;
class CPlanar;

// Splits member into n pieces; piece i (0-based) runs from starts[i] to ends[i], which follow one
// another along the member from node 1 to node 2. A split point where a node of the model stands
// uses that node; elsewhere a node like the node seed is made. keepName: the first piece keeps
// the member's name; keepSelection: the pieces are selected when the member was. A tapered member
// is not split.
bool SplitMemberUp(int n, const CCoordinate* starts, const CCoordinate* ends, CMember* member, bool keepName,
                   bool keepSelection, QString* reason = nullptr);
// Makes the member a combined member through nodes at ends[0] .. ends[n - 2] (ends[n - 1] is its
// node 2): existing nodes there are used, others are made; each becomes an exposed sub-node.
bool InsertNodesInCombinedMember(CMember* member, const CCoordinate* ends, int n, QString* reason = nullptr);
// Splits a combined member into one member between each pair of its exposed sub-nodes (its meshed
// sub-nodes stay with the piece they lie on). Its taper is lost; the first piece keeps its name.
bool SplitCombinedMember(CMember* member, QString* reason = nullptr);
// Attaches node to the member or cable that it lies on (within the node tolerance of the design
// criteria) as an exposed sub-node.
bool addSubNode(CElement* element, CNode* node, QString* reason = nullptr);
// Joins a cable split at its sub-nodes into one span again; the sub-nodes that nothing else uses
// (no element, support, mass or load) leave the model.
bool UnsplitCable(CCable* cable, QString* reason = nullptr);
// Divides a plate: a quadrilateral into nx by ny plates (along corner 1 to 2 and corner 1 to 4;
// ny of -1 is not allowed), a triangle into nx by nx triangles (ny given as -1). splitMembers:
// members along the plate's edges are split at the new nodes on them. Answers true when the plate
// was not split (bad counts, a plate not in the model, a refusal), so that a loop over plates
// stops; false when it was split.
bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers);
// Splits every member of the model that one of the nodes lies on (strictly between its ends, not
// as one of its sub-nodes) at those nodes; tapered members are left whole. False, with the
// reason, when a split was refused (nothing is changed then).
bool SplitMembersAtNodes(const std::vector<CNode*>& nodes, QString* reason = nullptr);

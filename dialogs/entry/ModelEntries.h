#pragma once
// The entry functions of the node and spring sheets, on the common course of TElementEntry:
//
//   NodeDialog (parent, mode)    1 "New Node" (location, support), 2 "Edit Node" (location,
//                                support, mass), 3 "Edit Selected Nodes" (move, support, mass) in
//                                one undo step "Edit Nodes". A new node is generated at the place
//                                entered with the entered name, supports and mass, as one undo step;
//                                an occupied place is refused with "A node already exists at this
//                                location." (2).
//   SpringDialog (parent, mode)  1 "New Spring Element", 2 "Edit Spring Element", 3 "Edit Selected
//                                Springs" ("Edit Springs"), pages properties, location, options. A
//                                new spring goes on every selected node (one undo step "Create
//                                Spring Supports" when more than one; only the first keeps the
//                                entered name; a refusal stops the run), or on the node chosen
//                                when none is selected. Springs of both kinds are not edited
//                                together (message, 2).
//
//   MemberDialog (parent, mode,  1 "New Member Element", 2 "Edit Member Element", 3 "Edit Selected
//     shapeAndMaterialOnly)      Members" ("Edit Members"). Pages: shape, material, properties
//                                (mode 1: shape and material first; with shapeAndMaterialOnly
//                                only those two), then orientation, connections, options, taper,
//                                end zones and semi-rigid; a truss leaves out the orientation, end
//                                zones and semi-rigid pages, and the connections in mode 3. A new member runs between
//                                the first two selected nodes, else the model's first two; a refusal reopens the sheet
//                                with what was typed.
//   PlanarDialog (parent, mode)  1 "New Plate Element", 2 "Edit Plate Element" (properties, material,
//                                connection), 3 "Edit Selected Plates" ("Edit Plates"; properties and
//                                material: a group's corners are never edited). A new plate takes the
//                                first three or four selected nodes as corners, else the model's first
//                                ones; a refusal reopens the sheet with what was typed.
//   CableDialog (parent, mode)   "Cable Edit" on a new cable between the first two selected nodes
//                                (else the model's first two; a refused cable is not kept and the
//                                dialog not shown again), on the first selected cable (run again
//                                while the controller refuses), or on every selected cable in one
//                                undo step "Edit Cables".
//
// All answer 1 when done, 2 when cancelled or refused, 0 when there was nothing to edit.
#include "dialogs/framework/DialogMode.h"

class CMember;
class QWidget;

int NodeDialog(QWidget* parent, ETDialog mode);
int SpringDialog(QWidget* parent, ETDialog mode);
int MemberDialog(QWidget* parent, ETDialog mode, bool shapeAndMaterialOnly);
int PlanarDialog(QWidget* parent, ETDialog mode);
int CableDialog(QWidget* parent, ETDialog mode);
// Runs "Paste Member Properties" with the source member; the dialog applies the chosen groups to
// the selected members itself. Answers its result (1 OK, 2 Cancel).
int PasteMemberPropertiesDialog(QWidget* parent, const CMember& source);

// Scales (x, y, z) to unit length; leaves them as they are when the length is (nearly) zero.
void NormalizeDirectionCosines(double& x, double& y, double& z);

#pragma once
// The entry functions that create loads of one service case on the selected objects and ask for
// the factors of the Scale Loads command. Each creates one load per selected object, as one undo
// step when it makes more than one load; nothing selected is told to the user and creates nothing
// (2).
//
//   NewNodalLoadDialog (parent, case)   "Create New Nodal Load(s)" on the selected nodes ("Create
//                                       Nodal Loads"). A refused load ends the creation; those made
//                                       before it stay.
//   NewSideLoadDialog (parent, case)    the same on the selected area sides ("Create Area Side
//                                       Loads").
//   NewMemberLoadDialog (parent, case)  "Create New Member Load(s)" on the selected members
//                                       ("Create Member Loads"; also for one member when the load is
//                                       a row of points). One-way members are skipped with one
//                                       warning. Evenly spaced and fractional span points become
//                                       single point loads. A refused load takes back what that OK
//                                       made and the dialog opens again on what was typed. A null
//                                       case: 2.
//   LoadScaleDialog (parent, case, M, A) "Scale Loads": writes the factor M and the added term A
//                                       through the pointers whatever the user pressed (1.0 and 0.0
//                                       unless OK was tried) and answers the dialog's result; the
//                                       caller adjusts the selected loads after OK.
//
//   PlanarLoadDialog (parent, mode, case)         "Create Plate Load" (TPlanarLoadDialog)
//   AreaLoadDialog (parent, mode, case)           "Create New Area Load" (TAreaLoad)
//   RigidDiaphragmLoadDialog (parent, mode, case) the sheet of TRigidDiaphragmLoadPage
//     mode 1: a load on every selected plate, area or diaphragm ("Create Plate Loads", "Create
//             Area Loads", "Create Rigid Diaphragm Loads" when more than one); no plate or area
//             selected is told to the user (0); a diaphragm load with none selected goes on the
//             diaphragm chosen in the page; no diaphragm in the model: 0. A refused plate or
//             diaphragm load takes back what that OK made and the dialog opens again; a refused
//             area load ends the creation.
//     mode 2: the first selected load of the case edited (moved when another case is chosen);
//     mode 3: the selected loads of the case edited with the first selected one (else the
//             case's first) as template, in one undo step ("Edit Plate Loads", "Edit Area Loads",
//             "Edit Rigid Diaphragm Loads"); modes 2 and 3 answer 0 when there is nothing to edit;
//     mode 4: no longer used: a message, 0, nothing deleted;
//     mode 5: the selected loads of the kind in the case deleted without a dialog ("Delete ...
//             Loads" when more than one); 1.
//
// Results: 1 when done, 2 when cancelled or refused, 0 when there was nothing to do.
#include "dialogs/framework/DialogMode.h"

class CServiceCase;
class QWidget;

int NewNodalLoadDialog(QWidget* parent, CServiceCase* lc);
int NewSideLoadDialog(QWidget* parent, CServiceCase* lc);
int NewMemberLoadDialog(QWidget* parent, CServiceCase* lc);
int LoadScaleDialog(QWidget* parent, CServiceCase& lc, double* M, double* A);
int PlanarLoadDialog(QWidget* parent, ETDialog mode, CServiceCase* lc);
int AreaLoadDialog(QWidget* parent, ETDialog mode, CServiceCase* lc);
int RigidDiaphragmLoadDialog(QWidget* parent, ETDialog mode, CServiceCase* lc);

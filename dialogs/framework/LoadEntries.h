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
// Results: 1 when done, 2 when cancelled or refused.
class CServiceCase;
class QWidget;

int NewNodalLoadDialog(QWidget* parent, CServiceCase* lc);
int NewSideLoadDialog(QWidget* parent, CServiceCase* lc);
int NewMemberLoadDialog(QWidget* parent, CServiceCase* lc);
int LoadScaleDialog(QWidget* parent, CServiceCase& lc, double* M, double* A);

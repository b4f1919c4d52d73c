#pragma once
// The entry functions of the model tools that change geometry and names. Each runs its dialog on
// the parent; the dialog does its work itself when the user confirms, as one undo step.
//
//   MoveDialog, RotateDialog, RenameDialog, SplitMemberDialog (parent): "Move Model", "Rotate
//     Model", "Rename", "Split Members"; answer the dialog's result (1 OK, 2 Cancel).
//   SplitPlateDialog (parent): "Split Plate(s)" for the selected triangles when only triangles are
//     selected, else for quadrilaterals. Triangles and quadrilaterals selected together are
//     refused with a message (2). After OK, a split that left the model fewer plates than before
//     is told to the user (the split stays: it can be undone).
//   SplitCableDialog (parent): "Split Cable" on the first selected cable; 2 without a selected
//     cable. A cable that is split already is offered to be joined again first; declined (or when
//     joining it fails), it stays as it is and the answer is 2.
//
//   MeshAreaDialog (parent, area, plate, size): "Generate Plate Mesh" on the area and the template
//     of its plates, which OK changes directly; afterwards, whatever was pressed, size (when not
//     null) receives the dialog's element size (12 in until OK took one). Answers the dialog's
//     result; 2 without an area or template.
//   RigidDiaphragmDialog (diaphragm, parent): "Rigid Diaphragm" on the diaphragm, which holds the
//     definition entered after OK (unchanged after Cancel); the caller hands it to the controller.
//     Answers the dialog's result (1 OK, 2 Cancel).
//
// And those of the copy tools:
//
//   GenerateByCopyDialog (parent, case)  the Generate Copies wizard "Generate By Copy" on what the
//                                        controller's copy board holds: model objects start on the
//                                        pattern page, loads on the load pages, both on "Copy
//                                        What?". Several loads in a project with one service case
//                                        are refused ("Generate Copies Check"; no wizard). The
//                                        case argument is not used: the board knows its case.
//                                        Answers the wizard's result (ID_WIZFINISH when finished,
//                                        2 when cancelled) or the refusal box's.
//   MirrorCopyDialog (parent, plane)     "Mirror Copy Plane Definition"; on OK the plane entered
//                                        is copied into plane (left as it was otherwise). Answers
//                                        the dialog's result (1 for OK).
class CArea;
class CPlanar;
class CPlane3D;
class CRigidDiaphragm;
class CServiceCase;
class QWidget;

int MoveDialog(QWidget* parent);
int RotateDialog(QWidget* parent);
int RenameDialog(QWidget* parent);
int SplitMemberDialog(QWidget* parent);
int RigidDiaphragmDialog(CRigidDiaphragm& diaphragm, QWidget* parent);
int MeshAreaDialog(QWidget* parent, CArea* area, CPlanar* plate, double* size);
int SplitPlateDialog(QWidget* parent);
int SplitCableDialog(QWidget* parent);
int GenerateByCopyDialog(QWidget* parent, CServiceCase* lc);
int MirrorCopyDialog(QWidget* parent, CPlane3D& plane);

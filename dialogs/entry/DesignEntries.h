#pragma once
// The entry functions of the design objects: the wizards that create design groups, design meshes
// and connection groups, the pickers that choose among them, the members of a design group, and
// the design of a group or the unity checks of a mesh. Each makes the library's resources current
// first; a wizard runs on a scratch object and hands a new object to the controller only when the
// user finishes.
//
//   DesignGroupDialog (parent, mode, -, -)   mode 1: "Create New Design Group"; on Finish the
//       selected members that no design group holds yet join the new group, which is selected and
//       added. Answers the wizard's result (ID_WIZFINISH, or 2). Mode 3: designs the one selected
//       group, else the group picked in "Select Group To Design"; answers 1 designed, 2 cancelled
//       or refused by the controller, 0 when the project has no design group. Other modes: 0.
//   PickGroupDialog (parent, caption, multi, force)   with one design group, selects it and
//       answers 1 without asking. Otherwise selects the groups that hold a selected member; when
//       that is exactly one and force is off, answers 1 without asking; else the picker sheet
//       with the caption, whose result it answers (1 when the user confirmed: the choice stands in
//       the groups' selection flags).
//   DesignMeshDialog (parent, mode, fromAreas, -, -)   mode 1: "Create New Design Mesh"; on Finish
//       the selected plates form the new mesh, which is selected and added; answers the wizard's
//       result. With fromAreas, no wizard: one mesh "<area> Mesh" of type 2 for each selected
//       concrete area that meshes itself into plates and has no design mesh yet; answers
//       ID_WIZFINISH when it made one, else 0. Other modes: 0.
//   DesignGroupMembersDialog (parent, group)   "Select Design Group Members": the members of the
//       group shown selected; on OK the group's members become the selected ones (one change of
//       the group). The selection of the model's members is put back in every case. Answers the
//       sheet's result. Also known as DesignConnectionGroupMembersDialog.
//   PickMeshDialog (parent, caption, multi, force)   as PickGroupDialog for the design meshes,
//       preselecting the meshes that hold a selected plate.
//   DesignConnectionGroupDialog (parent, mode, -, -)   mode 1: "Create New Connection Group"; on
//       Finish the selected waiting connections that the group accepts (those of its tool) move
//       from the waiting list into it, and the group is selected and added; a group that would
//       hold none is not made ("Could not create a new connection group. ..."). Answers the
//       wizard's result. Other modes: 0.
//   PickConnectionGroupDialog (parent, caption, tool, multi, force)   with one connection group,
//       selects it and answers 1 without asking; otherwise unselects them all and runs the picker
//       of the tool's groups (tool 2: every group), whose result it answers.
//   doMeshUnityChecks (mesh)   the unity checks of the mesh by the controller.
class CDesignGroup;
class CDesignMesh;
class QString;
class QWidget;

#include "dialogs/framework/DialogMode.h"

int DesignGroupDialog(QWidget* parent, ETDialog mode, bool = false, bool = false);
int PickGroupDialog(QWidget* parent, const QString& caption, bool multiSelect, bool force);
int DesignMeshDialog(QWidget* parent, ETDialog mode, bool fromAreas, bool = false, bool = false);
int DesignGroupMembersDialog(QWidget* parent, const CDesignGroup& group);
int DesignConnectionGroupMembersDialog(QWidget* parent, const CDesignGroup& group);
int PickMeshDialog(QWidget* parent, const QString& caption, bool multiSelect, bool force);
int DesignConnectionGroupDialog(QWidget* parent, ETDialog mode, bool = false, bool = false);
int PickConnectionGroupDialog(QWidget* parent, const QString& caption, int tool, bool multiSelect, bool force);
void doMeshUnityChecks(CDesignMesh* mesh);

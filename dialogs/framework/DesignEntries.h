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
//   doMeshUnityChecks (mesh)   the unity checks of the mesh by the controller.
class CDesignMesh;
class QString;
class QWidget;

#include "dialogs/framework/DialogMode.h"

int DesignGroupDialog(QWidget* parent, ETDialog mode, bool = false, bool = false);
int PickGroupDialog(QWidget* parent, const QString& caption, bool multiSelect, bool force);
void doMeshUnityChecks(CDesignMesh* mesh);

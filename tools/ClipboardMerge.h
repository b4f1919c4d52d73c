#pragma once
// The merge of a clipboard import into the model: every parsed node, member, plate, spring and
// load of a CClipboardImport is added, used to modify the model object it matches, found unchanged
// or ignored (with a message of the summary), through the dialogs library's controller
// (DialogController()) as one undo step "Import from Clipboard". The import keeps the counts and
// messages; the parsed objects are all gone afterwards (in the model, or deleted).
//
// Matching, in brief:
//   node    by name and by position: both pointing at different nodes is a conflict (ignored);
//           one of them, or both at the same node, is modified (unchanged when it is the same
//           node with the same supports); neither is added. Parsed elements on the node follow it.
//   member  by its end nodes (either order) is modified; by name alone (other end nodes) is a
//           conflict; neither is added. Members are never unchanged.
//   plate   by name and by its nodes in order: the same plate is unchanged, two different plates
//           are a conflict, one of them is modified, neither is added.
//   spring  by name and by node, kind and a shared direction component: as plates, unchanged
//           only when its direction is exactly that of the spring it matches.
//   load    its node, member or plate by name; always added.
// Supports and spring directions the structure type does not allow are removed first; nodes off
// the plane of a plane structure, rotational springs in a truss, springs along a support, and
// loads in directions a plane structure does not allow are ignored.
//
// Service cases named by load rows that the project does not have are made inside the undo step,
// so undoing the import removes them.
#include <functional>

class CClipboardImport;

// The label of the import's undo step.
inline constexpr const char* kImportLabel = "Import from Clipboard";

// step, when given, is called once per parsed node, member, plate and spring handled.
void ApplyImport(CClipboardImport& import, const std::function<void()>& step = {});

#pragma once
// The Edit menu. Each command goes to the active view's kind: a report view, the grid, a graphic
// view (through the controller, one undo step per command), a graph view.
#include "shell/commands/FrameCommands.h"

#include <QString>

class CGraphicView;
class CMember;
struct SelectionCountData;

class CEditCommands : public CFrameCommands
{
public:
    explicit CEditCommands(CMainFrame& frame);

    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    // Deletes the selection of the active graphic view (model window: loads of its service case,
    // areas and their points, elements and nodes; design window: design groups, meshes and
    // connection groups) as one undo step; stops at the first object the controller refuses.
    // With the preference to warn before deleting objects on, it asks first; No deletes nothing.
    void OnEditDelete();
    void OnEditClear();
    void OnEditFind();
    void OnFormatPainter();
    // The member Edit Copy remembered for the format painter; null when none or no longer in the
    // model.
    CMember* formatPainterSource() const;
    // The description of the selection in the Delete item ("2 Members", "Selected Items").
    static QString selectionDescription(const SelectionCountData& counts);

private:
    // The question before Delete, when the preferences ask for it: true to go on.
    static bool confirmDelete(const CGraphicView& view);
};

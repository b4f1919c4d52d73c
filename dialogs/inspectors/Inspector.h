#pragma once
// CInspector: the row model behind the two-column grids of the project manager bar. One
// subclass per kind of thing the bar can show (selected nodes, members, loads ..., the design
// criteria, the active window's filter, its results or report, the drawing grids); every one
// derives from CInspector directly and holds a row engine (TInspectorRows, InspectorRows.h) that
// does the common work from a static table of its rows.
//
// Rows are numbered from 1 to N in a fixed order; a hidden row keeps its number (the grid only
// skips it), so the numbers the grid stores in its cells stay valid while the inspector lives.
// Labels carry their own indentation as leading blanks. A value that differs between the edited
// objects reads "Varies".
//
// Calling order of the grids: construction, Load, then fill passes (RowCount of all rows and of
// the shown rows, Count, and for each row IsRowShown, then for shown rows RowLabel, CellType,
// CheckState for check, tri-state and section rows, RowValue). An edit calls one of SetText,
// SelectDropItem, SetCheck or EllipsisPressed; when it is taken the grid's edit hook runs (the
// Modify tab: Apply, then Load) and the grid refills. DropCount, DropItem and DropCurrent are
// asked when a drop list opens, HelpId when the mouse moves over a row and in context-help mode,
// RowUnit when a text cell is edited.
//
// A row outside 1..N, or a row of another kind, gets the neutral answer given with each slot.
#include "QMTCore/gui/GridCellType.h"

#include <QString>

// The text of a value that differs between the edited objects.
inline constexpr const char* VARIES_TEXT = "Varies";
// The answer of the text slots for a row outside the table.
inline constexpr const char* ERROR_TEXT = "!Error!";
// The help text of the Modify tab (rows without help of their own).
inline constexpr unsigned MODIFY_TAB_HELP_ID = 20770;

class CInspector
{
public:
    virtual ~CInspector();

    // Reads the objects into the scratch copy, sets the count and the same and edited flags,
    // then calls UpdateShownRows.
    virtual void Load() = 0;
    // Recomputes which rows are shown (scratch, count, structure, project, section states).
    virtual void UpdateShownRows() = 0;
    // The number of objects edited; inspectors of a window, report, results or grids answer 1.
    virtual int Count() = 0;
    // N, or the number of shown rows.
    virtual int RowCount(bool shownOnly) = 0;
    // Outside the table: false.
    virtual bool IsRowShown(int row) = 0;
    // Outside the table: ctReadOnly.
    virtual ETCellType CellType(int row) = 0;
    // Outside the table: "!Error!".
    virtual QString RowLabel(int row) = 0;
    // "Varies" when the objects differ; outside the table "!Error!".
    virtual QString RowValue(int row) = 0;
    // Entries of a drop list (one more, "Varies", when the objects differ); otherwise -1.
    virtual int DropCount(int row) = 0;
    // Entry index (1-based); otherwise "!Error!".
    virtual QString DropItem(int row, int index) = 0;
    // The current entry (1-based; the "Varies" entry when the objects differ); otherwise 0.
    virtual int DropCurrent(int row) = 0;
    // Check rows: 0 unchecked, 1 checked, 2 the objects differ; section rows: 1 collapsed,
    // 0 expanded; otherwise -1.
    virtual int CheckState(int row) = 0;
    // The string id of the row's help text; 0 lets the grid use its default; 9999 after a
    // computed text was put into the global help string. Outside the table the inspector's
    // default (20770 or 0).
    virtual unsigned HelpId(int row) = 0;
    // Takes the typed text into the scratch: true = accepted; false = refused, error may say why.
    virtual bool SetText(int row, const QString& text, QString& error) = 0;
    // Takes list entry index (1-based): false when it is the current one, the "Varies" entry or
    // out of range.
    virtual bool SelectDropItem(int row, int index) = 0;
    // Sets a check, tri-state or section row: true when the model is to be changed (never for a
    // section).
    virtual bool SetCheck(int row, int state) = 0;
    // Writes the scratch to the model (the controller's answer).
    virtual bool Apply() = 0;
    // Runs the row's dialog or action: 1 something changed (the grid then applies), 2 nothing.
    virtual int EllipsisPressed(int row);
    // The unit (ETUnit) of a text row's value, so that the grid's editor knows it; -1 none. The
    // typed text still goes to SetText.
    virtual int RowUnit(int row);
};

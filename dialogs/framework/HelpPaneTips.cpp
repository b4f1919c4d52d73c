/*
 * Holds the help pane's tips as constant string tables and hands out the table of a given area.
 * HelpPaneTips picks the array by area number, and the table helper pairs it with its length, so
 * no count is kept by hand. The strings have static storage: the caller may keep the pointers for
 * the whole run and must not free them. The bold switches are written with a doubled backslash,
 * because a single one would put a backspace character in the text. A tip that turns bold on also
 * turns it off before it ends.
 */
#include "dialogs/framework/HelpPaneTips.h"

// The tips of the help pane, one table per area of the user interface. "\b" and "\b0" switch
// bold on and off; the rest is plain text.

namespace {

// Area 0, model view.
const char* const kArea0[] = {
    "\\b Sketch members \\b0 by dragging the mouse between grid points or existing nodes.",
    "Use \\b Model|Drawing Mode \\b0 to set the element type to create by sketching.",
    "Use the \\b mouse-wheel \\b0 to Zoom(spin wheel), Pan(drag), Rotate(drag+Ctrl).",
    "Double-click the mouse-wheel to \\b center the model \\b0 in the view.",
    "Click on elements to select them, use \\b Shift+Click \\b0 or \\b Ctrl+Click \\b0 to select in different ways",
    "Right-Click to see the \\b Context Menu \\b0 of relevant commands based on the view and your selection.",
    "You may use \\b Edit|Copy \\b0 to take a snapshot of the Model View to paste into a report.",
    "Did you know that \\b Saved Views \\b0 let you quickly change between custom filter & rotation settings?",
    "To apply loads to members, select the Members, then use \\b Apply Member Loads \\b0 from the Context menu. ",
    "Use the \\b Grid tab \\b0 of Project Manager to set up easy ways to sketch models to exact positions.",
    "The \\b Cut Views \\b0 tab of Project Manager will help you see just one floor plan or elevation at a time.",
    "Click 'The Cube' (face, corner or edge) in the Graphics window to jump to a standard view rotation!",
    "The 'Picture View' Filter option is like the old \\b Picture View \\b0.",
    "Right-click in the Model View for 'Model View Help' to learn mouse & keyboard commands.",
    "Name Filters: Use 'A,B' to show elements whose names begin with either 'A' or 'B'.",
    "Name Filters: Use 'A,B1' to show elements whose names begin with either 'A' or 'B1'.",
    "Name Filters: Use '[^A,B1]' to hide elements whose names begin with either 'A' or 'B1'.",
    "Set bracing information in the 'Design View' within design group properties.",
    "Use the 'Cut Views' tab in Project Manager to isolate one portion of your model.",
    "With nothing selected, you can see project-wide settings",
    "Ctrl+D creates nodes, Ctrl+B makes copies of selected items.",
    "Use Shift+ with many toolbar buttons to change their behavior.",
    "You can edit unit styles under Edit | Project Units.",
    "Draw members in a consistent fashion to avoid weird problems.",
    "Answers to many questions are on our support web pages, open at any hour of the day.",
    "You can turn off the grid to avoid accidentally sketching elements.",
    "Adjust nodal tolerance to avoid creating 'close' nodes.",
    "Save your Filter settings under 'Quick Views...' on the toolbar.",
    "Concrete members are easy using Standard Parametric shape types.",
    "Custom blobs are for ivory towers: Use QMT Sectory!",
    "Area loads are separate from the model, making changes easier.",
    "Set the 'Framing' option for members for smarter design checks.",
    "Select multiple nodes for another editing option: Move.",
};

// Area 1, result view.
const char* const kArea1[] = {
    "Double-click to get a customizable quick results report for a model item.",
    "The \\b Result \\b0 tab of Project Manager will show a summary of results for the selected result case.",
    "You can view moment diagrams on a frame using the result type option in the Filter tab.",
    "Use a Plate Graph to view plate element stress contours.",
    "Check if your results are reasonable before proceeding to design: \\b Analyze|Result Validation Check \\b0 .",
    "Use the \\b Filter \\b0 tab to determine what types of results to look at.",
    "More than one result case may exist for a load case, use the \\b Filter \\b0 tab to select which one to view.",
    "Envelope, moving loads, and superposition results are in two sets: extreme max, extreme min.",
    "Member results may be displayed as diagrams, colors, and/or extreme value labels, see the \\b Filter \\b0.",
    "Tension or compression-only elements may be removed during analysis, no results will be available.",
    "Displaced objects may be 'clipped' by a cut plane or volume, change the \\b Filter \\b0: displacement factor.",
    "Plate legends have triangle 'sliders' for filtering results graphically.",
    "The Find Tool window shows result information too.",
    "Copy & Paste the Result View into a Spreadsheet with Ctrl+C",
    "Use the Design View window for easy reports showing why unity checks fail!",
    "With envelope results (moving loads, superposition) there are TWO sets of results: High & Low!",
    "Select items and then right-click for a report of just those items.",
    "When all else fails, read the instructions: Help|Contents.",
    "Free video training is waiting for you on our web pages.",
    "Be sure to check for updates--we publish fixes regularly.",
    "Drag the result legend to move it out of the way!",
};

// Area 2, design view.
const char* const kArea2[] = {
    "\\b Double-click \\b0 on members with unity checks to see detailed check information.",
    "Unity checks show values for existing shapes and loads.",
    "The '~' indicates the check is approximate because some member sizes have changed.",
    "Design groups check either 'strength' or 'allowable' load combinations only, depending on material.",
    "Look here for tips about why design is failing!",
    "Design reports can show what is controlling the design and why.",
    "Control which load combinations are used for design checks using the Load Case Manager.",
    "There are three ways to specify member unbraced lengths: pattern, fractions, or specified.",
    "Understand the limitations and assumptions used in design checks: Read the User's Guide.",
    "Use the Load Case Manager, \\b Load Combinations \\b0 tab to create design load cases!",
    "Deflection checks require load combinations set up in Load Case Manager.",
    "By default member elements are unbraced between nodes!",
    "Use the design parameters to set up \\b lateral bracing \\b0 on design groups.",
    "Size constraints can improve 'design' search performance.",
    "Standard parametric shapes can be checked and designed for steel and aluminum.",
    "Select the Member Type = {Beam, Column, Other}, to see different design options.",
    "Choose the correct material specification (ASD vs. LRFD) to match your load combinations.",
    "Use the 'Overstrength' option on a design group to check it against the correct load combinations.",
    "Design reports show \\b why \\b0 members are failing, with intermediate check results and code references.",
    "Use 'Auto-Group' in Design Criteria to turn off automatic grouping.",
    "Edit | Preferences will let you define default values for common design options.",
    "Use Copy, Format Painter to copy design parameters from one group to another.",
    "For Slab design use the Filter tab to see the 'Mesh Axes' (rebar directions).",
};

// Area 3, report.
const char* const kArea3[] = {
    "Right-click on a report item to find \\b Report Properties. \\b0",
    "Drag a report style from the Create tab to open that report.",
    "If you create a very nice report, save it as a style to use on future projects.",
    "Change the sorting order of a table by reordering the columns, tables sort left to right.",
    "If your report table 'wraps' try removing columns or changing column widths.",
    "It may be easier to create two or three smaller reports for different types of items than one gigantic report.",
    "You can copy and paste any graphic view to insert it into a report!",
    "You do \\b not \\b0 need to close the report window.",
    "Reports can be dynamic, based on selection status.  Change the selected member and the report updates "
    "automatically!",
    "Filter reports to show only extreme results, and save a few trees.",
    "There are MANY ways to report member results, explore the User's Guide or tutorials for details.",
    "Save your report directly using \\b File | Save Report As... \\b0",
    "Need to get the results into a spreadsheet, save this report as tab or comma delimited format!",
    "Report headers, footers, and margins are customizable in the preference settings.",
    "What good is a 200 page report?  Select only the 'critical' load combinations to analyze and report.",
    "Click on something in the report, Modify that something in Project Manager.",
    "Any report you customize is automatically saved with your project.",
    "To delete 'Saved Project' reports, create it then use the Modify tab.",
    "Add or remove report items using the Modify tab in Project Manager",
};

// Area 4, graph.
const char* const kArea4[] = {
    "Right-click in Graph to customize it or export it.",
    "Use File|Print Preview to print this Graph View full-page.",
    "The Edit|Copy command lets you copy the Graph View to paste somewhere.",
    "The Modify Tab in Project Manager lets you adjust what is shown in a Graph View.",
    "View a single moment-diagram for a 'chain' of member elements at once.  Select the members first.",
};

// Area 5, find tool.
const char* const kArea5[] = {
    "Sort the lists in the Find Tool by clicking on the column header.",
    "Double-click a column header to add/remove columns or change their order.",
    "Find Tool information is also available through Reports, for printing.",
    "If the Find Tool takes up too much space you can drag the top edge to resize the window.",
    "Auto-hide the Find Tool by clicking the 'push-pin' icon on the title bar.",
    "Float the Find Tool as a separate window, even on a second monitor, \\b Ctrl+Drag \\b0 the Title bar",
    "Resize a floating Find Tool by dragging the window borders.",
    "Lost your Find Tool?  Hold the \\b Shift \\b0 key when starting Brevant to reset toolbar locations.",
    "You can select items in the Find Tool, even if they are not visible in the Graphic View.",
    "Select multiple items in a range by using the \\b Shift \\b0 key to select the last item.",
    "Toggle the selection of an item in the Find Tool with the \\b Ctrl \\b0 key.",
    "Locate result reports in the Find Tool, when a Result View is displayed.",
    "Get a summary of unity check values in the Find Tool when a Design View is open.",
    "Switch window types {Model, Result, Design} to see different lists in the Find Tool.",
    "Stuck? Search the help, look for answers on our support web pages, or write to our support team.",
    "If you do not see a tab here, it is because you do not have objects of that type in your model.",
    "Items out of order?  Use the \\b Model | Rename \\b0 command for better sorting and organization!",
    "Use the \\b Report \\b0 menu to create a printed report much like the Find Tool lists.",
};

// Area 6, create tab.
const char* const kArea6[] = {
    "Create Tab handles the old \\b Model | Generate Standard \\b0 commands.",
    "Drag an item from the create tree over a Graphic Window to create the item.",
    "You can generate quick models using the Create tab.",
    "Add structural assemblies to your model by \\b dragging \\b0 them from the Create Tab.",
    "You can create a \\b new report \\b0 by dragging a report item from the Create Tab.",
    "When you have a report open, you can add items to the report by dragging from here.",
    "Not all Create types are available with all structure types, use a 'Space Frame' to see all.",
    "Create a bunch of members with the New Member Dialog, just by specifying start & end points.",
    "You can create a single plate element, then split it and delete elements to create a complex mesh.",
    "There are other ways to create model items: Sketch, Import DXF, Import STAAD, Generate Copies.",
    "Are your reports too crowded or 'wrapping'? Double-click it to add/remove columns.",
    "Reports can be dynamic, based on what items are selected.",
    "Select report fonts and page layout options under \\b Edit | Preferences \\b0 ",
    "Have you validated your analysis results?  Use \\b Analyze | Result Validation Checks \\b0 !",
    "Check the help file for a dozen ways to create nodes!",
    "Right-click on nodes to create spring supports.",
};

// Area 7, project manager.
const char* const kArea7[] = {
    "Toggle (Show/Hide) this pane using the \\b F2 key \\b0",
    "You can use the \\b 'Auto-Hide' \\b0 feature by clicking the push-pin icon in the title bar, click again to "
    "disable.",
    "Resize the width of this pane by dragging the vertical bar on the right.",
    "Make this pane 'float' or dock (right or left) by dragging the title bar.",
    "The Modify tab is context sensitive, it shows your current selection.",
    "The Filter tab is used to \\b show or hide \\b0 items and their attributes in graphic views.",
    "The \\b Result tab \\b0 shows the range of results for the active result case and either all or selected items.",
    "The Create tab lets you easily generate structural frames, trusses, or other components.",
    "The Create tab lets you generate reports from existing report styles.",
    "Use the Cut Views tab to create layers, slices, cut-planes, etc. to view geometric portions of your model.",
    "Edit multiple items simultaneously, use the Ctrl key to add or remove items to your selection.",
    "If items of different types are selected, choose which to edit at the top of the Modify tab.",
    "Click on \\b [...] buttons \\b0 to open a dialog box with more detailed settings.",
    "Don't like something in Brevant?  Check Edit | Preferences to see if you can change it!",
    "The engineers at QMT say: 'Thanks for using QMT tools!'",
    "Use the Grid tab to define node snap-points to help you construct complex models by simply sketching.",
    "Create a single node or member quickly by dragging from the Create tab.",
    "Hover your mouse over an item above to get \\b help here! \\b0",
    "Filter options change depending on the active view { Model, Result, Design }.",
    "Quick \\b statics check \\b0 information is available in the Results tab.",
    "Use the Check Model for Errors before running an analysis to find common modeling problems.",
    "Before doing complex 2nd-order analysis, try a 1st-order analysis with just dead loads.",
    "Don't use end-releases at the base of a column with pinned supports.",
    "With tension-only members, analysis may fail, debug the model by making them two-way members.",
    "Is your Brevant up to date? Use \\b Help | Update Brevant... \\b0 to find out.",
    "Define your own keyboard short-cuts (hot-keys) under \\b Edit | Preferences, Desktop \\b0",
    "Have you ever used the Named Views feature? Save your filter settings for later!",
    "How many windows do you have open?  See with \\b Window | Cascade \\b0",
    "\\b Drag a report \\b0 item from the Create tab to make a new report or add to an existing one",
    "\\b Plate-element \\b0 modeling is approximate, be sure you understand them before using them!",
};

// Area 10, cut view.
const char* const kArea10[] = {
    "Use this tree to hide parts of the model geometrically.",
    "View one floor plan at a time by checking one of the Auto Cut Planes.",
    "View a frame elevation by checking one of the Auto Cut Planes.",
    "View volumes can help you isolate one portion of a large, complex model.",
    "You can select multiple volumes or planes by holding the Ctrl key.",
    "To remove all cut-plane or cut-volume filters, check the Show All item at the top.",
    "If the auto-cut items are 'out of synch' with your project, \\b Right+Click \\b0 to regenerate the Auto items.",
    "You can create custom view volumes graphically: \\b Right+Click \\b0 on My Cut Views!",
    "Combined with Name Filters (on the Filter tab) cut views can help you tame large projects!",
    "Quickly create a 'My Cut View' by pre-selecting model items to define the bounding box!",
    "You can use Shift+Click to select all \\b visible items \\b0 of a specific type in the Model View.",
    "To remove a custom cut view, Right+Click on it, then choose \\b 'Delete...' \\b0 from the menu.",
    "Create a Custom Cut from an Auto-Cut by \\b dragging \\b0 the item down to My Cut Views, then you can edit it.",
};

// Takes the array by reference so that the compiler deduces N from it; a plain pointer would not
// compile here. Adding or removing a tip therefore needs no other change. N counts array elements,
// not literals: adjacent literals without a comma between them are joined into one. kArea3 uses
// this for one long tip, so its 20 literals make 19 tips. By the same rule, a comma forgotten
// between two tips merges them without an error and makes the count one smaller.
template <std::size_t N>
HelpPaneTipTable table(const char* const (&tips)[N])
{
    // The array turns into a pointer to its first element here, so the length has to travel beside
    // it. For kArea4 the result is a pointer to five tips and the number 5. Nothing is copied, and
    // valid positions run from 0 to N - 1.
    return {tips, int(N)};
}

} // namespace

// Looks up the tips of one area. The result refers to the constant arrays above, so repeated calls
// for the same area give the same strings in the same order; picking the tip to show is left to
// the caller.
HelpPaneTipTable HelpPaneTips(int area)
{
    // The area numbers are not consecutive, as they go from 7 to 10, so they cannot serve directly
    // as positions in a packed list of tables. A new area needs both an array and a case here; an
    // array without a case is never handed out.
    switch (area) {
    // Tips without any switches, such as those on name filters, stand beside tips with bold parts
    // in the same table, so the text has to be handled the same way for both. The brackets and the
    // caret in the name filter tips are part of the text to show.
    case 0:
        return table(kArea0);
    case 1:
        return table(kArea1);
    // Some tips speak of the place where they are shown: "Look here for tips about why design is
    // failing!" makes sense only for the design view. Check for such words before moving a tip to
    // another table.
    case 2:
        return table(kArea2);
    // This table holds a tip split over two literals. The first part ends in a space, which keeps
    // the words apart once the two are joined.
    case 3:
        return table(kArea3);
    case 4:
        return table(kArea4);
    // The word "here" in the tip about missing tabs means the find tool itself, so that tip
    // belongs to this area alone.
    case 5:
        return table(kArea5);
    // The tip about dragging report items "from here" relies on being shown for the create tab.
    // Some subjects, such as dynamic reports, also appear in the report table with other wording;
    // the tables are independent, so a change to one leaves the other as it is.
    case 6:
        return table(kArea6);
    // Several tips say "this pane" and mean the project manager, for example the one on the F2
    // key. This table also has a tip split over two literals, which counts as one.
    case 7:
        return table(kArea7);
    // The number jumps from 7 to 10, and the array's name follows the area number and not its
    // place in the list. "Use this tree" in its first tip refers to the cut view tree. The table
    // holds 13 tips.
    case 10:
        return table(kArea10);
    // Areas 8 and 9, negative numbers and numbers above 10 end here. They get a value-initialised
    // table with none of the arrays behind it, so an unknown area is not an error, but the caller
    // has to allow for a table without tips before it picks one. Taking a remainder by the number
    // of tips, for instance, would divide by zero if that number were 0.
    default:
        return {};
    }
}

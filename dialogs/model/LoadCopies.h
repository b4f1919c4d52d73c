#pragma once
// The load copies of a Generate Copies run.
//
// Related loads: when model objects are copied, the loads that sit on each source object follow
// it to its copy (CopyNodalLoads, CopyMemberLoads, CopyPlateLoads, CopyAreaLoads; a null copy takes
// nothing). With selectedOnly the loads come from the copy board (those on the source object, in
// board order, each into its own case); otherwise from every service case (all related loads):
// every load on the source object that was there when the engine began copying that object
// (BeginCopiesOf), so a load made for one copy, on a node the copy shares with its source, is not
// taken for a load of the source. Member loads come over case by case, each case's from the last
// to the first. The user's selection of loads is never touched. A nodal load is not copied where
// the case already holds one at the new node with the same type and direction; a side load goes to
// the side of the new area with the same index as its own side in the source area.
//
// Loads are found through an index by loaded object built when the run begins and kept up to date
// with the copies made, never by a walk over every load.
//
// Load copies to other objects or cases (CopyBoardLoads, the last page of the wizard): the board's
// loads of the chosen kinds, times the factor, onto each chosen object (in the load's own case) or
// into each chosen case (at the load's own object). Duplicate nodal and side loads are skipped.
//
// Every copy is added through DialogController(), so it joins the open "Generate Copies" step. A
// refusal is shown with "Would you like to keep seeing these error messages?" while
// ShowCopyMessages() is true; No silences the rest of the run.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CArea;
class CData;
class CLoad;
class CMember;
class CNode;
class CPlanar;
class CServiceCase;
struct GenerateCopyOptions;

// Whether refusal messages are still shown in this run (true at the start of every run).
bool ShowCopyMessages();
void SetShowCopyMessages(bool on);
// Shows a refusal text with the question, when messages are still shown; No silences them.
void ShowCopyRefusal(const QString& text);

// The engine begins the copies of the next source object.
void BeginCopiesOf();

// Starts the related-load copies of a run: indexes the loads of every service case and of the
// copy board by their objects.
void BeginLoadCopies();
// Ends them (drops the index).
void EndLoadCopies();

void CopyNodalLoads(const CNode& source, CNode* copy, bool selectedOnly);
void CopyMemberLoads(const CMember& source, CMember* copy, bool selectedOnly);
void CopyPlateLoads(const CPlanar& source, CPlanar* copy, bool selectedOnly);
void CopyAreaLoads(const CArea& source, CArea* copy, bool selectedOnly);

// True when a load of some service case sits on a node, member, plate or area of the copy board,
// or on a side of a board area.
bool BoardObjectsCarryLoads();

// Copies the board's loads to the targets, as one undo step "Generate Copies": with copyToCases
// every board load of a kind that options ticks goes into each case of targets; otherwise every
// board load of the ticked kinds goes onto each object of targets of its kind. Each copy is scaled
// by options.loadFactor. Answers the number of loads added.
int CopyBoardLoads(const GenerateCopyOptions& options, const std::vector<CData*>& targets);

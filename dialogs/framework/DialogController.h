#pragma once
// The controller as the dialogs library sees it: the calls with which dialogs, pages and entry
// functions change the model (the only way they do). DialogController() is the one the library
// uses: the program's controller (theController of BVUser) unless a test has installed a
// recording double (tests/common/RecordingController.h) with SetDialogController. The seeds of
// new objects (theController.lastNode() ...) are read from theController itself.
//
// What callers rely on:
//  - startGroupChange(label) ... endGroupChange(): one undo step under the label; always paired,
//    also when nothing changed (CGroupChange pairs them);
//  - add(object, reason): true = accepted, the controller owns the object; false = refused, the
//    caller still owns (and deletes) it, and reason (when given) says why;
//  - modify(object, changed copy, reason): false = refused, nothing changed; the copy stays the
//    caller's;
//  - modifySelected(template, reason): copies the field groups flagged with CData::setCopyFlag
//    (since CData::resetCopyFlags) onto every selected object of the template's kind; false =
//    refused. Callers apply nothing while CData::isCopyNormal() (no group flagged);
//  - remove(object): false = not removed; merge(node, into): true = node was merged into into
//    (everything that used node uses into, node leaves the model);
//  - the same for loads, which live in a service case and are always named with it:
//    add(case, load, reason), modify(case, load, changed copy, reason), modify(old case, load,
//    new case, changed copy, reason) to move the load to another case on the way (one undo step),
//    modifySelected(case, template, reason) for the selected loads of the template's kind in
//    that case, and remove(case, load);
//  - modifyModelSection(index, changed, reason): the model's own section number index (1-based)
//    becomes changed; false = refused (no such section), nothing changed;
//  - haveNewIniValues(): the settings (ini) changed; gridModify(): the drawing grids changed;
//  - modifyProjectSettings(apply, label): apply changes project-wide settings (the groups of
//    automatic combinations, the envelope setting, the dynamic-analysis settings, the design
//    criteria, title, billing reference, project flags and area mesh size), recorded as one
//    undoable change (in the open group change, else a step under label);
//  - changeMark() ... takeBackTo(mark), inside an open group change: every change accepted after
//    the mark is undone and forgotten (outside a group change takeBackTo does nothing), so a run
//    of changes that ends in a refusal can leave nothing behind;
//  - undoLastChange(): takes back the last undo step (a whole group change); false when there is
//    none to take back;
//  - resetGenerateMessageCounts(): the generate functions of the controller report a refusal
//    once per series; this starts a new series;
//  - generateNode(x, y, z, report, template, check, splitMembers, select, useExisting): a new node
//    at (x, y, z) made from the template (the controller's seed when null) without its name, in an
//    undo step of its own unless a group change is open; splitMembers splits the members it lies
//    on, select selects it; the node already there when useExisting, else null (told to the user
//    when report) for an occupied place or a refusal. The node belongs to the model.
//  - the splitting functions of the controller library (BVUser/ElementSplitting.h), each one undo
//    step or part of the open group change: SplitMemberUp(n, starts, ends, member, keepName,
//    keepSelection), InsertNodesInCombinedMember(member, ends, n), SplitPlateUp(plate, nx, ny,
//    splitMembers) (true: the plate was not split, so a loop over plates stops), addSubNode(element,
//    node) and UnsplitCable(cable, reason); false (for SplitPlateUp: true) = refused, with the
//    reason where one is asked for;
//  - invalidateAllResults(analysis, notify): discards the results of an analysis kind (-1 all).
//  - the other generate functions, each making one object like its template (the controller's
//    seed when null) on the nodes at the points given (found there or made), null when refused
//    (told to the user, once per series, when report):
//      generateSpring(x, y, z, report, template, check, splitMembers, select),
//      generateCable(x1, y1, z1, x2, y2, z2, report, template, check, splitMembers, select),
//      generateMember(x1, y1, z1, x2, y2, z2, template, report, select, check, ends) with ends
//        0 the template's end releases, 1 both ends fixed, 2 both pinned (refused where it would
//        overlap a member of the model),
//      generatePlanar(x[4], y[4], z[4], report, template, splitMembers, select, check,
//        allowDuplicate) (a fourth point at the first makes a triangle),
//      generateArea(dx, dy, dz, report, template, check): a copy of the template moved by
//        (dx, dy, dz), refused where an area with that boundary lies;
//    check: the new object must pass its integrity check; splitMembers: members of the model that
//    a new node lies on are split there;
//  - the plate mesh makers of the controller library (BVUser/MeshMakers.h), each one undo step or
//    part of the open group change, false when refused (nothing of that mesh stays):
//      umMakePlane(x[4], y[4], z[4], m, n, template, split): a quadrilateral mesh,
//      umMakeDisk(base, axis, start axis, inner, outer, angle, around, across, template, rotation
//        angle, rotation axis, split), umMakeCylinder(base, axis, start axis, radius, length, angle,
//        along, around, template, rotation angle, rotation axis, split);
//  - doesAMemberOverlap(a, b): true when a member from a to b would overlap one of the model;
//  - generateMirrorCopy(plane): a mirrored copy of every model object on the copy board, as one
//    step; answers how many objects were added;
//  - copyBoard(): the controller's board of copied objects and loads (what Copy put there);
//  - the file switches of the next project read or write: initializeFileSaveVariables() (loads,
//    results and layout on, design when a design module is installed), then setWithLoads,
//    setWithResults, setWithDesign, setWithLayout; withResults() answers the current one;
//  - designSoftwareIsPresent(): a design module is installed;
//  - designGroup(group, quiet): designs a design group (or connection group) with its design
//    module; false when it could not (no module, or the group is not in the model);
//    doMeshUnityCheck(mesh): the unity checks of a design mesh, false when they could not run.
// Each accepted change reaches the main frame as WM_MODEL_CHANGED; dialogs do not redraw.
#include "BVUser/ChangeMark.h"

#include <QString>
#include <functional>

class CArea;
class CCable;
class CConnection;
class CCoordinate;
class CCopyBoard;
class CData;
class CElement;
class CLoad;
class CMember;
class CNode;
class CPlanar;
class CPlane3D;
class CProperty;
class CServiceCase;
class CSpring;
class CVector3D;

class CDialogController
{
public:
    virtual ~CDialogController() = default;

    virtual void startGroupChange(const QString& label) = 0;
    virtual void endGroupChange() = 0;
    virtual bool add(CData* object, QString* reason) = 0;
    virtual bool modify(CData* object, const CData& changed, QString* reason) = 0;
    virtual bool modifySelected(const CData& templ, QString* reason) = 0;
    virtual bool remove(CData* object) = 0;
    virtual bool merge(CNode* node, CNode* into) = 0;

    virtual bool add(CServiceCase* lc, CLoad* load, QString* reason) = 0;
    virtual bool modify(CServiceCase* lc, CLoad* load, const CLoad& changed, QString* reason) = 0;
    virtual bool modify(CServiceCase* oldCase, CLoad* load, CServiceCase* newCase, const CLoad& changed,
                        QString* reason) = 0;
    virtual bool modifySelected(CServiceCase* lc, const CLoad& templ, QString* reason) = 0;
    virtual bool remove(CServiceCase* lc, CLoad* load) = 0;

    virtual bool modifyModelSection(int index, const CProperty& changed, QString* reason) = 0;

    virtual void haveNewIniValues() = 0;
    virtual void gridModify() = 0;
    virtual void modifyProjectSettings(const std::function<void()>& apply, const QString& label) = 0;

    virtual CChangeMark changeMark() = 0;
    virtual void takeBackTo(const CChangeMark& mark) = 0;
    virtual bool undoLastChange() = 0;
    virtual void resetGenerateMessageCounts() = 0;
    virtual CNode* generateNode(double x, double y, double z, bool report, const CNode* templ, bool check,
                                bool splitMembers, bool select, bool useExisting) = 0;

    virtual bool SplitMemberUp(int n, const CCoordinate* starts, const CCoordinate* ends, CMember* member,
                               bool keepName, bool keepSelection, QString* reason) = 0;
    virtual bool InsertNodesInCombinedMember(CMember* member, const CCoordinate* ends, int n, QString* reason) = 0;
    virtual bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers) = 0;
    virtual bool addSubNode(CElement* element, CNode* node, QString* reason) = 0;
    virtual bool UnsplitCable(CCable* cable, QString* reason) = 0;
    virtual void invalidateAllResults(int analysis, bool notify) = 0;
    virtual CSpring* generateSpring(double x, double y, double z, bool report, const CSpring* templ, bool check,
                                    bool splitMembers, bool select) = 0;
    virtual CCable* generateCable(double x1, double y1, double z1, double x2, double y2, double z2, bool report,
                                  const CCable* templ, bool check, bool splitMembers, bool select) = 0;
    virtual CMember* generateMember(double x1, double y1, double z1, double x2, double y2, double z2,
                                    const CMember* templ, bool report, bool select, bool check, int ends) = 0;
    virtual CPlanar* generatePlanar(const double x[4], const double y[4], const double z[4], bool report,
                                    const CPlanar* templ, bool splitMembers, bool select, bool check,
                                    bool allowDuplicate) = 0;
    virtual CArea* generateArea(double dx, double dy, double dz, bool report, const CArea* templ, bool check) = 0;
    virtual bool umMakePlane(const double x[4], const double y[4], const double z[4], int m, int n,
                             const CPlanar* templ, bool split) = 0;
    virtual bool umMakeDisk(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis,
                            double inner, double outer, double angle, int around, int across, const CPlanar* templ,
                            const double* rotationAngle, const CVector3D* rotationAxis, bool split) = 0;
    virtual bool umMakeCylinder(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis,
                                double radius, double length, double angle, int along, int around,
                                const CPlanar* templ, const double* rotationAngle, const CVector3D* rotationAxis,
                                bool split) = 0;
    virtual bool doesAMemberOverlap(const CCoordinate& a, const CCoordinate& b) = 0;
    virtual int generateMirrorCopy(const CPlane3D& plane) = 0;
    virtual const CCopyBoard& copyBoard() = 0;

    virtual void initializeFileSaveVariables() = 0;
    virtual void setWithLoads(bool on) = 0;
    virtual void setWithResults(bool on) = 0;
    virtual void setWithDesign(bool on) = 0;
    virtual void setWithLayout(bool on) = 0;
    virtual bool withResults() = 0;
    virtual bool designSoftwareIsPresent() = 0;
    virtual bool designGroup(CData* group, bool quiet) = 0;
    virtual bool doMeshUnityCheck(CData* mesh) = 0;
    // Takes a connection off the waiting list (a group holds a copy of it now) as a change of its
    // own, undone with the step it is part of; false when it is not on the list.
    virtual bool takeWaitingConnection(const CConnection* connection) = 0;
};

// The controller the library hands its changes to.
CDialogController& DialogController();
// Installs controller (null: the program's controller again) and returns the previous one.
CDialogController* SetDialogController(CDialogController* controller);

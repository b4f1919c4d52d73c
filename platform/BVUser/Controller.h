#pragma once
// CController (global theController): the only way the model and the project change.
//
// Changes. add, modify, modifySelected, remove and merge check a change, make it, record it for
// undo and tell the main frame (WM_MODEL_CHANGED with a change code of ChangeCodes.h, through the
// frame and message number given to initialize). A refused change changes nothing and answers
// false, with the reason in the caller's text when one is given. The controller owns what it
// accepted; the caller keeps (and deletes) what was refused and every copy it passed to modify.
//
// Undo. startGroupChange ... endGroupChange make every change in between one undo step under the
// outer label (groups nest; an end without a start is ignored). A change outside a group is a
// step of its own under a label of its kind ("Add Node", "Modify Member", ...). Undo and redo put
// the model back exactly as it was, objects, order, identifiers and selection included.
//
// modify(old, copy): with no copy flag marked the object takes everything the copy carries, its
// selection included (it is replaced by the copy); with flags marked (resetCopyFlags, setCopyFlag)
// it takes exactly the marked field groups. modifySelected(template) applies the marked groups to
// every selected object of the template's kind as one step; with no flag marked it does nothing.
// (A design group's template goes to the selected design groups, not to the selected members.)
//
// Removal. Removing a node also removes the elements that use it; removing an object also removes
// the loads on it. A node that a rigid diaphragm or foundation still uses is not removed.
//
// Design objects. add, modify and remove also take design groups, design meshes and connection
// groups (theGroupManager, theMeshManager, theConnectionManager). A change outside a group change
// is one undo step "Edit Design Groups", "Edit Design Meshes" or "Edit Connection Groups". A
// design object needs a name that no other object of its manager has, and may only take on
// members, plates and areas that are in the model. Changing design objects keeps the results.
//
// Results. Any accepted change of the model discards the analysis results.
#include "BVFile/QMTFileType.h"
#include "BVUser/ChangeCodes.h"
#include "BVUser/ChangeMark.h"
#include "BVUser/CopyBoard.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/AutoDesignObjects.h"
#include "QMTData/Cable.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "toolkit/core/Message.h"

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CChange;
class CControllerPolicy;
class CData;
class CLoad;
class CLoadCase;
class CServiceCase;
class CModel;
class CModelStore;
class CProject;
class CObjectStore;
class CPlane3D;
class CUndoList;
class CGridManager;
class CUndoStep;

class CController
{
public:
    CController();
    ~CController();
    CController(const CController&) = delete;
    CController& operator=(const CController&) = delete;

    // --- binding: the window that receives WM_MODEL_CHANGED (message number msg) and the window
    // layout requests of project files.
    void initialize(HWND frame, UINT msg);
    HWND frame() const { return m_frame; }

    // --- group changes, undo and redo
    void startGroupChange(const QString& label);
    void endGroupChange();
    bool undoLastChange();
    bool redoLastUndo();
    // Label of the step that undo (redo) would take; empty when there is none.
    QString undoMenu() const;
    QString redoMenu() const;
    void clearUndoList();
    bool inGroupChange() const;
    // Marks inside an open group change: takeBackTo undoes and forgets every change recorded after
    // the mark, so an operation of many changes that fails half way leaves nothing behind.
    using ChangeMark = CChangeMark;
    ChangeMark changeMark() const;
    void takeBackTo(const ChangeMark& mark);

    // Why nodes that were moved may not stay where they are: an element at them has two of its
    // nodes at one place now and was not among collapsedBefore (CModel::collapsedElementsAt of
    // the nodes before they moved). Empty when they may.
    static QString collapsedElementReason(const std::vector<const CNode*>& nodes,
                                          const std::vector<const CElement*>& collapsedBefore);

    // --- changes of model objects (nodes, elements, areas, area sides, rigid diaphragms,
    // foundations), load cases (theProject) and of the structure (theStructure)
    bool add(CData* object, QString* reason = nullptr, bool check = true);
    // --- loads, with their service case
    bool add(CServiceCase* lc, CLoad* load, QString* reason = nullptr);
    bool modify(CServiceCase* lc, CLoad* old, const CLoad* changed, QString* reason = nullptr);
    // Moves a load to another case, taking the changed copy's fields on the way.
    bool modify(CServiceCase* oldCase, CLoad* old, CServiceCase* newCase, const CLoad* changed,
                QString* reason = nullptr);
    bool modifySelected(CServiceCase* lc, const CLoad* templ, QString* reason = nullptr);
    bool remove(CServiceCase* lc, CLoad* load);
    bool modify(CData* old, const CData* changed, QString* reason = nullptr, bool check = true);
    // Sets the structure type (ETStructure).
    bool modify(ETStructure type);
    // Replaces the model's own section number index (1-based, CModel::property) by changed, as an
    // undo step of its own or within the open group change. False, with a reason, when the model
    // has no such section.
    bool modifyModelSection(int index, const CProperty& changed, QString* reason = nullptr);
    bool modifySelected(const CData* templ, QString* reason = nullptr);
    bool remove(CData* object, bool check = true);
    // A bulk removal: between begin and end the caller only removes (objects and loads), so the
    // loads on each removed object are found through an index of the loaded objects made once,
    // instead of a walk over every load of every case per object. Nests; the index is dropped
    // when the outermost one ends.
    void beginBulkRemoval();
    void endBulkRemoval();
    // Merges node into into: everything that used node uses into, node leaves the model; elements
    // that would then join into to itself are removed. One undo step.
    bool merge(CNode* node, CNode* into);
    // Turns the plates that meshing made for an area that generates its plates into plates of the
    // model: the nodes at their corners are found or made, each plate takes the area's mesh
    // thickness and material (the rest from the plate seed), members that a mesh node lies on
    // pass through it (an exposed sub-node), and the area stops generating plates. One undo step
    // ("Convert Area Mesh"); false, with the reason, when the area is not in the model, does not
    // generate its plates or holds no mesh.
    bool convertAutoMeshPlates(CArea* area, QString* reason = nullptr);

    // --- generation of new objects (null: none was made)
    // A node at (x, y, z) made from templ (else the node seed); null when a node is there already
    // (counted and reported once per series).
    CNode* generateNode(double x, double y, double z, const CNode* templ = nullptr);
    // A member between two points (nodes found there or made); null when refused (an overlap with
    // a member that exists, a zero length).
    CMember* generateMember(const CCoordinate& a, const CCoordinate& b, const CMember* templ = nullptr);
    // A member drawn from a to b: split at every node of the model that lies on it; answers the
    // first piece.
    CMember* generateDrawnMember(const CCoordinate& a, const CCoordinate& b, const CMember* templ = nullptr);
    CCable* generateCable(const CCoordinate& a, const CCoordinate& b, const CCable* templ = nullptr);
    CSpring* generateSpring(const CCoordinate& at, const CSpring* templ = nullptr);
    // A plate on three or four points (d null for three).
    CPlanar* generatePlanar(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c,
                            const CCoordinate* d = nullptr, const CPlanar* templ = nullptr);
    CPlanar* generateDrawnPlanar(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c,
                                 const CCoordinate* d = nullptr, const CPlanar* templ = nullptr);
    // An area bounded by the points (at least three, in one plane), made from templ (else the
    // area seed).
    CArea* generateArea(const std::vector<CCoordinate>& boundary, const CArea* templ = nullptr);
    // The node of the model at p, or a new one made from templ (else the node seed) and added;
    // null when the new node is refused.
    CNode* nodeAtOrNew(const CCoordinate& p, const CNode* templ = nullptr);
    void resetGenerateMessageCounts();

    // --- the generate functions with the options their callers pass (GenerateOptions, named at
    // the call: generateNode(x, y, z, templ, {.report = true, .splitMembers = true})). templ: the
    // object the new one is made like (null: the seed of its kind). Each call is one undo step (or
    // part of the open group change) and answers the new object, null when none was made.
    enum ETMemberEnds : int {
        emeTemplate = 0, // the template's end releases
        emeFixed = 1,    // both ends fixed (no releases)
        emePinned = 2,   // both ends pinned (free to rotate about local y and z)
    };
    struct GenerateOptions
    {
        // A refusal is told to the user (once per series from resetGenerateMessageCounts; every
        // refusal is counted).
        bool report = false;
        // The new object must pass its integrity check.
        bool check = true;
        // The new object is selected.
        bool select = false;
        // Members of the model that a new node lies on (strictly between their ends) are split
        // there, so the new object connects to them.
        bool splitMembers = false;
        // A node: where a node stands, that node is answered (else the new node is refused).
        bool useExisting = false;
        // A plate: one on the nodes of a plate of the model is made all the same (else refused).
        bool allowDuplicate = false;
        // A member: made in pieces between the nodes of the model that lie on it (the first piece
        // is answered).
        bool splitAtNodes = false;
        // A member: the end releases it takes.
        ETMemberEnds ends = emeTemplate;
    };
    CNode* generateNode(double x, double y, double z, const CNode* templ, const GenerateOptions& options);
    CSpring* generateSpring(double x, double y, double z, const CSpring* templ, const GenerateOptions& options);
    // A cable between two nodes already joined by a cable is refused.
    CCable* generateCable(double x1, double y1, double z1, double x2, double y2, double z2, const CCable* templ,
                          const GenerateOptions& options);
    // A member that would overlap one of the model, or of zero length, is refused.
    CMember* generateMember(double x1, double y1, double z1, double x2, double y2, double z2, const CMember* templ,
                            const GenerateOptions& options);
    // A plate on the four points; a fourth point at the first makes a triangle.
    CPlanar* generatePlanar(const double x[4], const double y[4], const double z[4], const CPlanar* templ,
                            const GenerateOptions& options);
    // A copy of templ (else the area seed) moved by (dx, dy, dz); refused where an area with the
    // same boundary lies.
    CArea* generateArea(double dx, double dy, double dz, const CArea* templ, const GenerateOptions& options);
    // Splitting of drawn elements: esmAll splits the new member at the nodes on it and the members
    // of the model at the new element's end nodes (a plate: at its corners); esmAtNodes splits the
    // new member at the nodes on it only (a plate: nothing); esmNone splits nothing; esmCombine
    // (a member) makes one member that passes through the nodes on it (its exposed sub-nodes),
    // and a member of the model that an end of the new member lies on takes that end's node as
    // a sub-node and stays whole.
    enum ETSplitMethod : int { esmAll = 1, esmAtNodes = 2, esmNone = 3, esmCombine = 4 };
    // What a member drawn from a to b would meet: the nodes of the model strictly between its
    // ends, and the members of the model that one of its ends lies on strictly between theirs.
    struct DrawnMemberMeeting
    {
        int nodes = 0;
        int members = 0;
    };
    DrawnMemberMeeting drawnMemberMeets(const CCoordinate& a, const CCoordinate& b) const;
    CMember* generateDrawnMember(const CCoordinate& a, const CCoordinate& b, bool select, ETSplitMethod splitMethod,
                                 const CMember* templ = nullptr);
    // A plate on a, b, c and d (threeNoded: on a, b and c).
    CPlanar* generateDrawnPlanar(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c, const CCoordinate& d,
                                 bool threeNoded, ETSplitMethod splitMethod, const CPlanar* templ = nullptr);

    // How many objects the generate functions refused since the last reset.
    int generateRefusals() const { return m_generateRefusals; }
    // True when a member from a to b would overlap a member of the model (collinear and sharing
    // more than an end point).
    bool doesAMemberOverlap(const CCoordinate& a, const CCoordinate& b) const;
    // Adds a copy of every object of the copy board mirrored in the plane, as one step; answers
    // how many objects were added.
    int generateMirrorCopy(const CPlane3D& plane);
    // Merges every node into an earlier one closer than tolerance (the coordinate tolerance when
    // 0 or less), as one step; answers how many nodes were merged away.
    int removeCloseNodes(double tolerance = 0);

    // --- seeds: the templates of new objects. A node, spring, plate, member or cable becomes the
    // seed of its kind only when the user entered it in its own property sheet (seedFrom): what
    // generators, copies, pastes, imports and inspector edits make or change never does. While
    // the preferences say "Always use default values" (CDataSection::useLastEdited false) the
    // seeds stay the default objects (resetSeeds). Areas and loads follow the last one added or
    // changed.
    CNode& lastNode() { return m_lastNode; }
    CMember& lastMember() { return m_lastMember; }
    CPlanar& lastPlanar() { return m_lastPlanar; }
    CSpring& lastSpring() { return m_lastSpring; }
    CCable& lastCable() { return m_lastCable; }
    CArea& lastArea() { return m_lastArea; }
    void setLastMember(const CMember& member);
    // The object the user entered in its own property sheet (a node, spring, plate, member or
    // cable) becomes the seed of its kind, unless new objects always start from the defaults.
    void seedFrom(const CData& object);
    // The seeds of nodes, springs, plates, members and cables become the default objects: the
    // settings' default spring, member and plate, a new node and a new cable.
    void resetSeeds();
    // One remembered load per load class (the template of a new load of that class).
    CNodalLoad& lastNodalLoad() { return m_lastNodalLoad; }
    CMemberLoad& lastMemberLoad() { return m_lastMemberLoad; }
    CPlanarLoad& lastPlanarLoad() { return m_lastPlanarLoad; }
    CAreaLoad& lastAreaLoad() { return m_lastAreaLoad; }
    CAreaSideLoad& lastAreaSideLoad() { return m_lastAreaSideLoad; }
    CRigidDiaphragmLoad& lastRigidDiaphragmLoad() { return m_lastRigidDiaphragmLoad; }
    CMovingLoad& lastMovingLoad() { return m_lastMovingLoad; }

    // --- the copy board
    CCopyBoard& copyBoard() { return m_board; }
    const CCopyBoard& copyBoard() const { return m_board; }
    // The board's contents, asked of the controller itself (see CCopyBoard).
    bool hasLoads() const { return m_board.hasLoads(); }
    bool hasModelObjects() const { return m_board.hasModelObjects(); }
    bool hasObjects() const { return m_board.hasObjects(); }
    int loads() const { return m_board.loads(); }
    CData* load(int i) const { return m_board.load(i); }
    bool hasLoadsOfOnlyOneType() const { return m_board.hasLoadsOfOnlyOneType(); }
    int objects(int kind) const { return m_board.objects(kind); }
    CData* object(int kind, int i) const { return m_board.object(kind, i); }
    // Identifier of the service case the board's loads came from.
    std::uint32_t loadCaseId() const { return m_board.loadCaseId(); }
    // Puts copies of the selected model objects (and the selected loads of lc) on the board.
    void copyToClipboard(const CData* lc = nullptr);
    bool clipboardHasData() const { return m_board.hasObjects() || m_board.hasLoads(); }
    bool clipboardHasOneMember() const;
    // The menu text of a direct paste into lc: the board holds loads of one class and objects of
    // their kind are selected ("&Paste Nodal Loads"); empty when there is none to offer.
    QString pasteMenu(const CData* lc) const;
    // Pastes the board's loads onto every selected object of their kind in lc, as one step;
    // false when there is nothing to paste that way (the caller falls back to the copy generator).
    bool menuPaste(const CData* lc);

    // --- results
    // True when valid results exist for the analysis kind (-1: any kind).
    bool hasValidResults(int analysis = -1) const;
    void successfulAnalysis(int analysis = 0);
    // Discards the results of an analysis kind (-1 all); notify sends ccResultsInvalidated.
    void invalidateAllResults(int analysis = -1, bool notify = true);
    // Discards the results of one load case.
    void invalidateResults(const CData* lc);
    bool hasValidResults(const CData* lc) const;
    // Asked before a change that would discard results: true when there are none, or when the user
    // agrees.
    enum ETModifyKind : int {
        emkChange = 0,          // a change of the model, which discards the results on the way
        emkDiscardResults = 31, // discarding every result on purpose
    };
    bool isOkToModify(ETModifyKind kind = emkChange, const QString& label = {}, const CData* lc = nullptr);

    // --- the user: questions and notices go to the installed policy (ControllerPolicy.h), the
    // message box one unless another is installed. setPolicy returns the previous one; null puts
    // the message box policy back.
    CControllerPolicy* setPolicy(CControllerPolicy* policy);
    CControllerPolicy& policy() const { return *m_policy; }

    // --- design modules (none is installed until set at start-up)
    void setDesignSoftware(bool beam, bool plate, bool connection);
    bool designSoftwareIsPresent() const { return m_beamDesign || m_plateDesign || m_connectionDesign; }
    bool beamDesignSoftwareIsPresent() const { return m_beamDesign; }
    bool plateDesignSoftwareIsPresent() const { return m_plateDesign; }
    bool connectionDesignSoftwareIsPresent() const { return m_connectionDesign; }
    int designVersion() const;
    bool designCasesHaveValidResults() const;
    bool anyDesignLoadCases() const;
    // The design calls: without a design module each reports "No design module is installed."
    // and answers false.
    bool doAllUnityChecks();
    void invalidateUnityChecks();
    bool designGroup(CData* group, bool quiet = false);
    bool doMeshUnityCheck(CData* mesh);
    bool doGroupUnityCheck(CData* group, bool quiet = false);
    int doQuickDesign(int groups);
    bool synchronizeModelWithDesign();
    // The controller's changes for the automatic design objects (AutoDesignObjects.h): adds,
    // modifications and removals of groups, and connections taken off the waiting list, each
    // recorded for undo; none discards results.
    DesignObjectChanges designObjectChanges();
    // Takes a connection off the waiting list as a change of its own; false when it is not on it.
    bool takeWaitingConnection(const CConnection* connection);

    // --- settings and grids
    void haveNewIniValues();
    void gridModify();
    // The grids grew with the model: no undo step of their own, but the next grid edit is
    // recorded against the grown grids, so undoing it does not shrink them.
    void gridsFollowModel();

    // --- projects
    bool isProjectOpen() const { return m_projectOpen; }
    bool isProjectSaved() const { return !m_changed; }
    // Marks the project changed (it then needs saving).
    void setProjectChanged() { m_changed = true; }
    // Changes project-wide settings (title texts and notes, the groups of automatic combinations,
    // the envelope setting, the analysis flags, the automatic mode shapes, the member-result
    // performance, the nonlinear tolerances, the moving-load stepping points, the design criteria,
    // the dynamic-analysis settings) with apply, as one undoable change under label (or in the open
    // group change). When they changed, the project is marked changed and the frame hears
    // ccProjectSettings; the results are discarded when anything but the texts changed. When
    // nothing changed, nothing is recorded.
    void modifyProjectSettings(const std::function<void()>& apply, const QString& label);
    // Clears the project's record of analysis operations as one undoable step ("Clear Analysis
    // History"); the results stay. False when the record was empty (nothing is recorded then).
    bool clearAnalysisHistory();
    void openNewProject();
    // Sets up the empty project just started: it takes the preferences' axes, static analysis
    // type, automatic mode shapes and service cases, and counts as unchanged; unless quiet, the
    // frame hears ccNewProject.
    void newProjectSetup(bool quiet);
    void resetNewProject();
    void closeProject();
    // Back to a fresh program's controller, telling no one: no project open, no undo steps,
    // pending notices, results, copied objects, refusal counts or file error, the file-save
    // choices at their defaults. The frame it tells and its message policy stay.
    void reset();
    // Reads the project file at path (kind qftBV90 or qftBV100) in place of the open project; on any failure
    // the open project stays as it was. The layout record is handed to window (else the frame)
    // with WM_READ_WINDOW_LAYOUT; *layoutRead tells whether it was read. report shows the reason
    // of a failure; scale multiplies every coordinate read (1: as stored).
    bool openProject(const QString& path, HWND window = nullptr, bool* layoutRead = nullptr,
                     ETQMTFileType kind = qftCurrent, bool report = true, double scale = 1.0);
    // Puts a model, project and structure that an import built completely aside in place of the
    // open project, the way openProject puts a project file's in place. The new project has no
    // file yet: it counts as changed. fresh: the project was started new, so the shared
    // dynamic-analysis settings, trucks and design objects go back to their defaults too. One
    // notice (ccAdd, value added) tells the views.
    void adoptImportedProject(CModel& model, CProject& project, const CStructure& structure, bool fresh, LPARAM added);
    // Writes the project to path in format kind (only qftCurrent); recovery writes a recovery copy (the project
    // stays unsaved). The file at path is replaced only when everything was written.
    bool saveProject(const QString& path, ETQMTFileType kind = qftCurrent, bool recovery = false);
    // Why the last openProject or saveProject failed (empty after a success).
    const QString& lastFileError() const { return m_fileError; }
    // True when the last save left the results out because the file would have grown beyond the
    // preferences' size limit with them.
    bool lastSaveLeftOutResults() const { return m_resultsLeftOut; }
    // What the last openProject that succeeded left out of the file, for the user to be told: the
    // analysis results kept in it when they could not be read or do not belong to its model and
    // load cases (empty when nothing was left out).
    const QString& lastOpenNotice() const { return m_openNotice; }
    ETQMTFileType DetermineFileType(const QString& path) const;
    void initializeFileSaveVariables();
    void setWithLoads(bool on) { m_withLoads = on; }
    void setWithResults(bool on) { m_withResults = on; }
    void setWithDesign(bool on) { m_withDesign = on; }
    void setWithLayout(bool on) { m_withLayout = on; }
    bool withLoads() const { return m_withLoads; }
    bool withResults() const { return m_withResults; }
    bool withDesign() const { return m_withDesign; }
    bool withLayout() const { return m_withLayout; }

private:
    friend class CControllerTestAccess;

    // Records a change just made and notes it for the next message.
    void record(std::unique_ptr<CChange> change, const QString& label);
    void changed(ETChangeCode code, LPARAM count = 1, bool discardsResults = true);
    void send(ETChangeCode code, LPARAM value);
    void flushPending();
    // The drawn member passes through the nodes on it as its sub-nodes; a member of the model that
    // one of its ends lies on takes that end's node as a sub-node. False when a step was refused.
    bool combineDrawnMember(CMember* member);
    void forgetProject();
    // What follows putting another project in place: no undo steps, pending notices or results.
    void projectReplaced();
    // Forgets the results state and discards the results held by the project's cases.
    void discardResults();

    bool addModelObject(CData* object, QString* reason, bool check);
    bool addLoadCase(CLoadCase* lc, QString* reason);
    // Copies the marked groups of templ onto every target (and the selected vertices of the
    // areas) as one step; one refusal takes back the whole call.
    bool applyToAll(const std::vector<CData*>& targets, const CData& templ, const std::vector<CArea*>& vertexAreas,
                    const QString& label, QString* reason);
    bool removeLoadCase(CLoadCase* lc);
    // Removes the loads on a model object from every service case.
    void removeLoadsOn(const CData* object);
    // True when the object is part of the project: a load case or a load of one of its cases.
    bool inProject(const CData* object) const;
    // The selected objects of the model that loads of that kind go on.
    std::vector<CData*> selectedTargets(int loadKind) const;
    bool removeModelObject(CData* object, QString* reason);
    // The store of a design object's manager; null for an object of another kind.
    std::shared_ptr<CObjectStore> designStore(const CData* object) const;
    bool addDesignObject(CData* object, QString* reason);
    bool modifyDesignObject(CData* old, const CData* changedCopy, QString* reason);
    // modifySelected for a design object's template: the selected objects of its manager.
    bool modifySelectedDesignObjects(const CData* templ, QString* reason);
    bool removeDesignObject(CData* object, QString* reason);
    // A full record of object's state, then the change applied by apply; refused and put back
    // when the object is no longer sound.
    bool modifyInPlace(CData* object, CData* recordOf, const std::function<void()>& apply, QString* reason, bool check);
    QString checkModelObject(const CData* object, bool check) const;
    void updateSeed(const CData* object);
    template <class T>
    T* generateOn(const std::vector<const CCoordinate*>& points, const T& templ, const QString& label,
                  const GenerateOptions& options = {});
    // The pattern of a new cable from a to b: the given one, else the seed made as long as the
    // distance from a to b (the seed's own length belongs to the seed's span).
    CCable cablePattern(const CCoordinate& a, const CCoordinate& b, const CCable* templ) const;
    // Counts a refused generation and, with report, tells the first of a series.
    void noteRefusal(bool report, const QString& text);
    // The nodes of an element made by a generate function.
    static std::vector<CNode*> nodesOfElement(const CElement* e);
    bool refuse(QString* reason, const QString& text);

    HWND m_frame = nullptr;
    UINT m_msg = 0;
    std::unique_ptr<CUndoList> m_undo;
    // The drawing grids as the last recorded grid edit (or the project's opening) left them.
    std::unique_ptr<CGridManager> m_recordedGrids;
    std::shared_ptr<CModelStore> m_modelStore;
    // Changes made inside the open group and not yet told to the frame.
    ETChangeCode m_pendingCode = ccNone;
    LPARAM m_pendingCount = 0;

    CNode m_lastNode;
    CMember m_lastMember;
    CPlanar m_lastPlanar;
    CSpring m_lastSpring;
    CCable m_lastCable;
    CArea m_lastArea;
    CNodalLoad m_lastNodalLoad;
    CMemberLoad m_lastMemberLoad;
    CPlanarLoad m_lastPlanarLoad;
    CAreaLoad m_lastAreaLoad;
    CAreaSideLoad m_lastAreaSideLoad;
    CRigidDiaphragmLoad m_lastRigidDiaphragmLoad;
    CMovingLoad m_lastMovingLoad;
    // The bulk removal's depth and its index of the loads on each object, by the object's
    // identifier, in the order removeLoadsOn takes them (built on first use; removals only make it
    // hold loads no longer held, which are passed over).
    int m_bulkRemoval = 0;
    bool m_loadedObjectsValid = false;
    std::unordered_map<std::uint32_t, std::vector<std::pair<CServiceCase*, CLoad*>>> m_loadedObjects;
    std::shared_ptr<CObjectStore> m_caseStore;
    std::shared_ptr<CObjectStore> m_groupStore;
    std::shared_ptr<CObjectStore> m_meshStore;
    std::shared_ptr<CObjectStore> m_connectionStore;
    int m_generateRefusals = 0;
    int m_generateReported = 0;

    CCopyBoard m_board;
    CControllerPolicy* m_policy; // never null

    std::set<int> m_validResults;
    std::set<std::uint32_t> m_invalidCases;

    bool m_beamDesign = false;
    bool m_plateDesign = false;
    bool m_connectionDesign = false;

    bool m_projectOpen = false;
    bool m_changed = false;
    bool m_withLoads = true;
    bool m_withResults = true;
    bool m_withDesign = false;
    bool m_withLayout = true;
    QString m_fileError;
    bool m_resultsLeftOut = false;
    QString m_openNotice;
};

extern CController& theController; // a member of the application state, BVUser/AppState.h

/*
 * Carries calls made through the abstract CDialogController to theController or to free functions
 * of BVUser, so that a dialog needs only the interface. The class holds no state and takes no
 * decisions: results, reason texts and returned pointers pass through as they come. Its work is in
 * adapting arguments, turning references into pointers and rows of bool parameters into named
 * options. It sits in an unnamed namespace, so other code reaches it only through
 * ProgramController().
 */
#include "dialogs/framework/ProgramController.h"

#include "BVUser/Controller.h"
#include "BVUser/ElementSplitting.h"
#include "BVUser/MeshMakers.h"

namespace {
// A new virtual in the interface needs its forwarding line here. The override keyword makes the
// compiler reject a signature that no longer matches the base class.
class CProgramController : public CDialogController
{
public:
    void startGroupChange(const QString& label) override { theController.startGroupChange(label); }
    void endGroupChange() override { theController.endGroupChange(); }
    bool add(CData* object, QString* reason) override { return theController.add(object, reason); }
    // The interface takes the changed data by reference, so a caller has to supply an object; the
    // controller takes a pointer, hence the address. The load versions and modifySelected do the
    // same.
    bool modify(CData* object, const CData& changed, QString* reason) override
    {
        return theController.modify(object, &changed, reason);
    }
    bool modifySelected(const CData& templ, QString* reason) override
    {
        return theController.modifySelected(&templ, reason);
    }
    bool remove(CData* object) override { return theController.remove(object); }
    bool merge(CNode* node, CNode* into) override { return theController.merge(node, into); }
    bool add(CServiceCase* lc, CLoad* load, QString* reason) override { return theController.add(lc, load, reason); }
    bool modify(CServiceCase* lc, CLoad* load, const CLoad& changed, QString* reason) override
    {
        return theController.modify(lc, load, &changed, reason);
    }
    // This overload names two cases, the one the load is in and the one it goes to. The shorter
    // overload above has a single case for both.
    bool modify(CServiceCase* oldCase, CLoad* load, CServiceCase* newCase, const CLoad& changed,
                QString* reason) override
    {
        return theController.modify(oldCase, load, newCase, &changed, reason);
    }
    bool modifySelected(CServiceCase* lc, const CLoad& templ, QString* reason) override
    {
        return theController.modifySelected(lc, &templ, reason);
    }
    bool remove(CServiceCase* lc, CLoad* load) override { return theController.remove(lc, load); }
    // Here the controller itself takes a reference, so no address is taken.
    bool modifyModelSection(int index, const CProperty& changed, QString* reason) override
    {
        return theController.modifyModelSection(index, changed, reason);
    }
    void haveNewIniValues() override { theController.haveNewIniValues(); }
    void gridModify() override { theController.gridModify(); }
    // The apply function is passed on, not run here. The performance and notes dialogs put their
    // writes to theProject in it, so when they take effect is up to the controller.
    void modifyProjectSettings(const std::function<void()>& apply, const QString& label) override
    {
        theController.modifyProjectSettings(apply, label);
    }
    // A mark is returned by value, so the caller keeps its own and hands it to takeBackTo later.
    CChangeMark changeMark() override { return theController.changeMark(); }
    void takeBackTo(const CChangeMark& mark) override { theController.takeBackTo(mark); }
    bool undoLastChange() override { return theController.undoLastChange(); }
    void resetGenerateMessageCounts() override { theController.resetGenerateMessageCounts(); }
    // The options are filled by name because the interface has several bools in a row, where two
    // swapped arguments would still compile. The initializers must stay in the order in which the
    // options type declares its fields, which differs from the parameter order. A field not named
    // keeps the default of that type.
    CNode* generateNode(double x, double y, double z, bool report, const CNode* templ, bool check, bool splitMembers,
                        bool select, bool useExisting) override
    {
        return theController.generateNode(x, y, z, templ,
                                          {.report = report,
                                           .check = check,
                                           .select = select,
                                           .splitMembers = splitMembers,
                                           .useExisting = useExisting});
    }
    // The leading :: is essential in this and the similar calls below. Without it the name would
    // be looked up in the class first and find this very method, which would then call itself
    // without end.
    bool SplitMemberUp(int n, const CCoordinate* starts, const CCoordinate* ends, CMember* member, bool keepName,
                       bool keepSelection, QString* reason) override
    {
        return ::SplitMemberUp(n, starts, ends, member, keepName, keepSelection, reason);
    }
    bool InsertNodesInCombinedMember(CMember* member, const CCoordinate* ends, int n, QString* reason) override
    {
        return ::InsertNodesInCombinedMember(member, ends, n, reason);
    }
    bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers) override
    {
        return ::SplitPlateUp(plate, nx, ny, splitMembers);
    }
    bool addSubNode(CElement* element, CNode* node, QString* reason) override
    {
        return ::addSubNode(element, node, reason);
    }
    bool UnsplitCable(CCable* cable, QString* reason) override { return ::UnsplitCable(cable, reason); }
    void invalidateAllResults(int analysis, bool notify) override
    {
        theController.invalidateAllResults(analysis, notify);
    }
    // The bools come in the same order as in generateNode, but there is no useExisting, so that
    // option stays at its default if the options type has one.
    CSpring* generateSpring(double x, double y, double z, bool report, const CSpring* templ, bool check,
                            bool splitMembers, bool select) override
    {
        return theController.generateSpring(
            x, y, z, templ, {.report = report, .check = check, .select = select, .splitMembers = splitMembers});
    }
    CCable* generateCable(double x1, double y1, double z1, double x2, double y2, double z2, bool report,
                          const CCable* templ, bool check, bool splitMembers, bool select) override
    {
        return theController.generateCable(
            x1, y1, z1, x2, y2, z2, templ,
            {.report = report, .check = check, .select = select, .splitMembers = splitMembers});
    }
    // The order here is report, select, check, while generateNode and generateCable have check
    // before select. Splitting is not offered, so the options do not mention it.
    CMember* generateMember(double x1, double y1, double z1, double x2, double y2, double z2, const CMember* templ,
                            bool report, bool select, bool check, int ends) override
    {
        // The plain int lets the interface do without CController's enum. The cast checks nothing,
        // so callers must pass a value of ETMemberEnds.
        return theController.generateMember(
            x1, y1, z1, x2, y2, z2, templ,
            {.report = report, .check = check, .select = select, .ends = CController::ETMemberEnds(ends)});
    }
    // The coordinates are three arrays of four, one entry per corner: corner 2 is x[2], y[2],
    // z[2]. As parameters they are mere pointers, so the compiler does not check their length.
    CPlanar* generatePlanar(const double x[4], const double y[4], const double z[4], bool report, const CPlanar* templ,
                            bool splitMembers, bool select, bool check, bool allowDuplicate) override
    {
        return theController.generatePlanar(x, y, z, templ,
                                            {.report = report,
                                             .check = check,
                                             .select = select,
                                             .splitMembers = splitMembers,
                                             .allowDuplicate = allowDuplicate});
    }
    // Only report and check are passed on; selection and splitting cannot be chosen through this
    // call.
    CArea* generateArea(double dx, double dy, double dz, bool report, const CArea* templ, bool check) override
    {
        return theController.generateArea(dx, dy, dz, templ, {.report = report, .check = check});
    }
    bool umMakePlane(const double x[4], const double y[4], const double z[4], int m, int n, const CPlanar* templ,
                     bool split) override
    {
        return ::umMakePlane(x, y, z, m, n, templ, split);
    }
    // The two counts are around, then across; umMakeCylinder takes along, then around. Passing 12
    // and 4 thus means 12 around for a disk but 12 along for a cylinder, and the compiler cannot
    // tell them apart. The rotation angle and axis are pointers and go on unchanged, null
    // included.
    bool umMakeDisk(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double inner,
                    double outer, double angle, int around, int across, const CPlanar* templ,
                    const double* rotationAngle, const CVector3D* rotationAxis, bool split) override
    {
        return ::umMakeDisk(base, axis, startAxis, inner, outer, angle, around, across, templ, rotationAngle,
                            rotationAxis, split);
    }
    bool umMakeCylinder(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double radius,
                        double length, double angle, int along, int around, const CPlanar* templ,
                        const double* rotationAngle, const CVector3D* rotationAxis, bool split) override
    {
        return ::umMakeCylinder(base, axis, startAxis, radius, length, angle, along, around, templ, rotationAngle,
                                rotationAxis, split);
    }
    bool doesAMemberOverlap(const CCoordinate& a, const CCoordinate& b) override
    {
        return theController.doesAMemberOverlap(a, b);
    }
    int generateMirrorCopy(const CPlane3D& plane) override { return theController.generateMirrorCopy(plane); }
    // Returns a reference to the controller's own board; nothing is copied here.
    const CCopyBoard& copyBoard() override { return theController.copyBoard(); }
    void initializeFileSaveVariables() override { theController.initializeFileSaveVariables(); }
    // These four switches are what CProjectPartsBox::tell sets from its flags, one call per part.
    // Only the results switch can be read back through this class.
    void setWithLoads(bool on) override { theController.setWithLoads(on); }
    void setWithResults(bool on) override { theController.setWithResults(on); }
    void setWithDesign(bool on) override { theController.setWithDesign(on); }
    void setWithLayout(bool on) override { theController.setWithLayout(on); }
    bool withResults() override { return theController.withResults(); }
    bool designSoftwareIsPresent() override { return theController.designSoftwareIsPresent(); }
    bool designGroup(CData* group, bool quiet) override { return theController.designGroup(group, quiet); }
    bool takeWaitingConnection(const CConnection* connection) override
    {
        return theController.takeWaitingConnection(connection);
    }
    bool doMeshUnityCheck(CData* mesh) override { return theController.doMeshUnityCheck(mesh); }
};
} // namespace

// The instance is built on the first call and shared by all later ones. It has no data of its own,
// so whatever state the callers share lies in theController and the model.
CDialogController& ProgramController()
{
    static CProgramController controller;
    return controller;
}

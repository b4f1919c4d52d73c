#pragma once
// A test double of the controller for the dialogs library: installed for its lifetime in place of
// the program's controller (SetDialogController), it records every call in order, keeps a copy of
// the object each call was given, and answers as scripted (accepted unless told otherwise).
// Objects it accepts from add are its own and are deleted with it, as the controller would own
// them. A group change left open, or ended without being started, fails the test.
//
// The load forms are recorded under their own names ("addLoad", "modifyLoad", "moveLoad",
// "modifySelectedLoads", "removeLoad"), with the service case they named (caseAt; the new case of
// a move: newCaseAt). An accepted load is kept in added() like any accepted object. The copy flags
// set at each call are kept too (flagsAt): they are class-wide in CData, and they say what a
// modifySelected copies.
//
// modifyModelSection is recorded with the section number and a copy of the section (sectionAt),
// and not applied to the model.
//
// generateNode is recorded with a copy of its template (null: none) and, unless refused, answers
// a new node made from the template (its name cleared, as the controller does) at the place asked,
// kept in added(); generated(i) gives the place, flags and whether the node there was asked for.
//
// The other generate functions ("generateSpring", "generateCable", "generateMember",
// "generatePlanar", "generateArea") are recorded the same way with the points asked for
// (generatedPoints(i)) and, unless refused, answer a new object made from the template (the node
// slots on nodes of the double's own at those points). generateMirrorCopy is recorded with its
// plane (mirrorPlaneAt) and answers 0; doesAMemberOverlap is answered by overlaps (empty: false),
// unrecorded. copyBoard() is the double's own board, which a test fills through board().
//
// The mesh makers ("umMakePlane", "umMakeDisk", "umMakeCylinder") are recorded with their
// arguments (meshAt(i)) and answer true unless refused; they make nothing.
//
// onCall, when set, runs after each call is recorded, with its name (a test that cancels a run
// half-way through does it there).
//
// changeMark() is answered without being recorded (it changes nothing); takeBackTo(mark) is
// recorded and drops (deletes) what was accepted after the mark, as the controller takes those
// changes back; outside a group change it fails the test, since the controller would do nothing.
//
// The splitting functions are recorded under their own names ("SplitMemberUp",
// "InsertNodesInCombinedMember", "SplitPlateUp", "addSubNode", "UnsplitCable") with the element
// as targetAt and their arguments (splitAt; addSubNode's node as mergedInto), and change nothing;
// "invalidateAllResults" with its analysis kind (splitAt(i).n). A refused SplitPlateUp answers
// true (the plate was not split), as the controller library does.
//
//     bvtest::RecordingController controller;
//     controller.refuse("modify");                    // the next modify is refused (no reason)
//     EXPECT_EQ(NodeDialog(parent, 2), IDOK);
//     EXPECT_EQ(controller.calls(), (std::vector<std::string>{"modify", "modify"}));
//     const CNode* sent = controller.sent<CNode>(1);  // the scratch of the second call
#include "BVUser/CopyBoard.h"
#include "QMTCore/Plane3D.h"
#include "QMTCore/Vector3D.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/Coordinate.h"
#include "QMTData/Data.h"
#include "QMTData/Load.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "dialogs/framework/DialogController.h"
#include "toolkit/WaitCursor.h"

#include <QString>
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bvtest {

class RecordingController : public CDialogController
{
public:
    RecordingController() : m_previous(SetDialogController(this)) {}
    ~RecordingController() override
    {
        SetDialogController(m_previous);
        if (m_depth != 0)
            ADD_FAILURE() << m_depth << " group change(s) left open";
    }
    RecordingController(const RecordingController&) = delete;
    RecordingController& operator=(const RecordingController&) = delete;

    // The next call(s) of kind ("add", "modify", "modifySelected", "remove", "merge", "addLoad",
    // "modifyLoad", "moveLoad", "modifySelectedLoads", "removeLoad", "generateNode", "modifyModelSection",
    // "designGroup", "doMeshUnityCheck") answer
    // false, with reason as the controller's reason (the hand-over shows a non-empty one to the user).
    void refuse(const std::string& kind, int times = 1, const QString& reason = QString())
    {
        for (int i = 0; i < times; ++i)
            m_answers[kind].push_back(reason);
    }

    // Every call so far, in order: "startGroupChange:<label>", "endGroupChange", "add",
    // "modify", "modifySelected", "remove", "merge", the load forms above, "haveNewIniValues",
    // "gridModify", "modifyProjectSettings:<label>", "takeBackTo", "resetGenerateMessageCounts", "generateNode".
    const std::vector<std::string>& calls() const { return m_calls; }
    // A copy of the object given to call number i (the changed copy for modify, the template for
    // modifySelected); null for calls without an object.
    const CData* sentAt(std::size_t i) const { return i < m_sent.size() ? m_sent[i].get() : nullptr; }
    // The copy of call i as a T; null when it carried none of that class.
    template <class T>
    const T* sent(std::size_t i) const
    {
        return dynamic_cast<const T*>(sentAt(i));
    }
    // The object or load (not a copy) that a modify or remove call i (or a move of a load) was
    // about; for merge, the node merged away (mergedInto: the node it was merged into).
    const CData* targetAt(std::size_t i) const { return i < m_targets.size() ? m_targets[i] : nullptr; }
    const CData* mergedInto(std::size_t i) const { return i < m_into.size() ? m_into[i] : nullptr; }
    // The service case that load call i named (the old case of a move); null for other calls.
    const CServiceCase* caseAt(std::size_t i) const { return i < m_cases.size() ? m_cases[i] : nullptr; }
    // The case a load was moved to by call i ("moveLoad"); null for other calls.
    const CServiceCase* newCaseAt(std::size_t i) const { return i < m_newCases.size() ? m_newCases[i] : nullptr; }
    // The objects accepted from add (objects and loads), in order.
    const std::vector<std::unique_ptr<CData>>& added() const { return m_added; }
    int openGroups() const { return m_depth; }
    // The copy flags (CData's class-wide set, ascending) that were set when call i came: what a
    // modifySelected or modify copies.
    std::vector<int> flagsAt(std::size_t i) const { return i < m_flags.size() ? m_flags[i] : std::vector<int>{}; }
    // The same for the last call (empty when there was none).
    std::vector<int> lastFlags() const { return m_flags.empty() ? std::vector<int>{} : m_flags.back(); }
    // Whether the wait cursor was shown when call i came.
    bool waitingAt(std::size_t i) const { return i < m_waiting.size() && m_waiting[i]; }

    void startGroupChange(const QString& label) override
    {
        ++m_depth;
        record("startGroupChange:" + label.toStdString(), nullptr, nullptr);
    }
    void endGroupChange() override
    {
        if (m_depth == 0)
            ADD_FAILURE() << "endGroupChange without startGroupChange";
        else
            --m_depth;
        record("endGroupChange", nullptr, nullptr);
    }
    bool add(CData* object, QString* reason) override
    {
        record("add", object, nullptr);
        const bool ok = answer("add", reason);
        if (ok)
            m_added.emplace_back(object);
        return ok;
    }
    bool modify(CData* object, const CData& changed, QString* reason) override
    {
        record("modify", &changed, object);
        return answer("modify", reason);
    }
    bool modifySelected(const CData& templ, QString* reason) override
    {
        record("modifySelected", &templ, nullptr);
        return answer("modifySelected", reason);
    }
    bool remove(CData* object) override
    {
        record("remove", object, object);
        return answer("remove", nullptr);
    }
    bool merge(CNode* node, CNode* into) override
    {
        record("merge", nullptr, node);
        m_into.back() = into;
        return answer("merge", nullptr);
    }
    bool add(CServiceCase* lc, CLoad* load, QString* reason) override
    {
        record("addLoad", load, nullptr, lc);
        const bool ok = answer("addLoad", reason);
        if (ok)
            m_added.emplace_back(load);
        return ok;
    }
    bool modify(CServiceCase* lc, CLoad* load, const CLoad& changed, QString* reason) override
    {
        record("modifyLoad", &changed, load, lc);
        return answer("modifyLoad", reason);
    }
    bool modify(CServiceCase* oldCase, CLoad* load, CServiceCase* newCase, const CLoad& changed,
                QString* reason) override
    {
        record("moveLoad", &changed, load, oldCase, newCase);
        return answer("moveLoad", reason);
    }
    bool modifySelected(CServiceCase* lc, const CLoad& templ, QString* reason) override
    {
        record("modifySelectedLoads", &templ, nullptr, lc);
        return answer("modifySelectedLoads", reason);
    }
    bool remove(CServiceCase* lc, CLoad* load) override
    {
        record("removeLoad", load, load, lc);
        return answer("removeLoad", nullptr);
    }
    // Recorded with a copy of the section (sectionAt); not applied to the model.
    bool modifyModelSection(int index, const CProperty& changed, QString* reason) override
    {
        record("modifyModelSection", nullptr, nullptr);
        m_sections[m_calls.size() - 1] = {index, changed};
        return answer("modifyModelSection", reason);
    }
    // The section number and the section of call i when it was a modifyModelSection.
    std::pair<int, CProperty> sectionAt(std::size_t i) const
    {
        const auto it = m_sections.find(i);
        return it == m_sections.end() ? std::pair<int, CProperty>{0, CProperty()} : it->second;
    }
    void haveNewIniValues() override { record("haveNewIniValues", nullptr, nullptr); }
    void gridModify() override { record("gridModify", nullptr, nullptr); }
    // Recorded, and applied (the settings are not the model's: there is nothing to refuse).
    void modifyProjectSettings(const std::function<void()>& apply, const QString& label) override
    {
        record("modifyProjectSettings:" + label.toStdString(), nullptr, nullptr);
        apply();
    }
    CChangeMark changeMark() override
    {
        CChangeMark mark;
        mark.count = int(m_added.size());
        return mark;
    }
    void takeBackTo(const CChangeMark& mark) override
    {
        if (m_depth == 0)
            ADD_FAILURE() << "takeBackTo outside a group change takes nothing back";
        else if (mark.count >= 0 && std::size_t(mark.count) < m_added.size())
            m_added.resize(std::size_t(mark.count));
        record("takeBackTo", nullptr, nullptr);
    }
    // Recorded as "undoLastChange"; the double keeps no steps, so it takes nothing back and
    // answers true.
    bool undoLastChange() override
    {
        record("undoLastChange", nullptr, nullptr);
        return true;
    }
    void resetGenerateMessageCounts() override { record("resetGenerateMessageCounts", nullptr, nullptr); }

    // The arguments of a generateNode call.
    struct Generated
    {
        double x = 0, y = 0, z = 0;
        bool report = false, check = false, splitMembers = false, select = false, useExisting = false;
    };
    CNode* generateNode(double x, double y, double z, bool report, const CNode* templ, bool check, bool splitMembers,
                        bool select, bool useExisting) override
    {
        record("generateNode", templ, nullptr);
        m_generated[m_calls.size() - 1] = Generated{x, y, z, report, check, splitMembers, select, useExisting};
        if (!answer("generateNode", nullptr))
            return nullptr;
        auto* node = templ ? static_cast<CNode*>(templ->clone()) : new CNode;
        node->name(QString());
        node->set(x, y, z);
        m_added.emplace_back(node);
        return node;
    }
    // The arguments of a splitting call: n pieces (members; the analysis kind of
    // invalidateAllResults), their starts and ends, the flags; for plates nx, ny, splitMembers.
    struct Split
    {
        int n = 0;
        std::vector<CCoordinate> starts, ends;
        bool keepName = false, keepSelection = false;
        int nx = 0, ny = 0;
        bool splitMembers = false;
    };
    bool SplitMemberUp(int n, const CCoordinate* starts, const CCoordinate* ends, CMember* member, bool keepName,
                       bool keepSelection, QString* reason) override
    {
        record("SplitMemberUp", nullptr, member);
        Split& s = m_splits[m_calls.size() - 1];
        s.n = n;
        s.keepName = keepName;
        s.keepSelection = keepSelection;
        for (int i = 0; i < n; ++i) {
            s.starts.push_back(starts[i]);
            s.ends.push_back(ends[i]);
        }
        return answer("SplitMemberUp", reason);
    }
    bool InsertNodesInCombinedMember(CMember* member, const CCoordinate* ends, int n, QString* reason) override
    {
        record("InsertNodesInCombinedMember", nullptr, member);
        Split& s = m_splits[m_calls.size() - 1];
        s.n = n;
        for (int i = 0; i < n; ++i)
            s.ends.push_back(ends[i]);
        return answer("InsertNodesInCombinedMember", reason);
    }
    bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers) override
    {
        record("SplitPlateUp", nullptr, plate);
        Split& s = m_splits[m_calls.size() - 1];
        s.nx = nx;
        s.ny = ny;
        s.splitMembers = splitMembers;
        return !answer("SplitPlateUp", nullptr);
    }
    bool addSubNode(CElement* element, CNode* node, QString* reason) override
    {
        record("addSubNode", nullptr, element);
        m_into.back() = node;
        return answer("addSubNode", reason);
    }
    bool UnsplitCable(CCable* cable, QString* reason) override
    {
        record("UnsplitCable", nullptr, cable);
        return answer("UnsplitCable", reason);
    }
    void invalidateAllResults(int analysis, bool) override
    {
        record("invalidateAllResults", nullptr, nullptr);
        m_splits[m_calls.size() - 1].n = analysis;
    }
    // The arguments of call i when it was a splitting call (else empty).
    Split splitAt(std::size_t i) const
    {
        const auto it = m_splits.find(i);
        return it == m_splits.end() ? Split{} : it->second;
    }

    // The arguments of call i when it was a generateNode (else all zero).
    Generated generated(std::size_t i) const
    {
        const auto it = m_generated.find(i);
        return it == m_generated.end() ? Generated{} : it->second;
    }

    CSpring* generateSpring(double x, double y, double z, bool, const CSpring* templ, bool, bool, bool) override
    {
        return generated("generateSpring", templ, {CCoordinate(x, y, z)});
    }
    CCable* generateCable(double x1, double y1, double z1, double x2, double y2, double z2, bool, const CCable* templ,
                          bool, bool, bool) override
    {
        return generated("generateCable", templ, {CCoordinate(x1, y1, z1), CCoordinate(x2, y2, z2)});
    }
    CMember* generateMember(double x1, double y1, double z1, double x2, double y2, double z2, const CMember* templ,
                            bool, bool, bool, int) override
    {
        return generated("generateMember", templ, {CCoordinate(x1, y1, z1), CCoordinate(x2, y2, z2)});
    }
    CPlanar* generatePlanar(const double x[4], const double y[4], const double z[4], bool, const CPlanar* templ, bool,
                            bool, bool, bool) override
    {
        std::vector<CCoordinate> points;
        for (int k = 0; k < 4; ++k)
            points.emplace_back(x[k], y[k], z[k]);
        return generated("generatePlanar", templ, points);
    }
    CArea* generateArea(double dx, double dy, double dz, bool, const CArea* templ, bool) override
    {
        auto* area = generated("generateArea", templ, {CCoordinate(dx, dy, dz)});
        if (area)
            area->translate(dx, dy, dz);
        return area;
    }
    // The arguments of a mesh maker call: the corners of a plane mesh (x, y, z of each), or the
    // base, axis and start axis of a disk or cylinder with its two sizes (inner and outer radius,
    // or radius and length), its angle and the rotation (none: rotated false).
    struct Mesh
    {
        std::vector<CCoordinate> points;
        double size1 = 0, size2 = 0, angle = 0;
        int parts1 = 0, parts2 = 0;
        bool split = false, rotated = false, templated = false;
        double rotationAngle = 0;
        CVector3D rotationAxis;
    };
    bool umMakePlane(const double x[4], const double y[4], const double z[4], int m, int n, const CPlanar* templ,
                     bool split) override
    {
        Mesh mesh;
        for (int k = 0; k < 4; ++k)
            mesh.points.emplace_back(x[k], y[k], z[k]);
        mesh.parts1 = m;
        mesh.parts2 = n;
        return recordMesh("umMakePlane", std::move(mesh), templ, nullptr, nullptr, split);
    }
    bool umMakeDisk(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double inner,
                    double outer, double angle, int around, int across, const CPlanar* templ,
                    const double* rotationAngle, const CVector3D* rotationAxis, bool split) override
    {
        Mesh mesh;
        mesh.points = {base, axis, startAxis};
        mesh.size1 = inner;
        mesh.size2 = outer;
        mesh.angle = angle;
        mesh.parts1 = around;
        mesh.parts2 = across;
        return recordMesh("umMakeDisk", std::move(mesh), templ, rotationAngle, rotationAxis, split);
    }
    bool umMakeCylinder(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double radius,
                        double length, double angle, int along, int around, const CPlanar* templ,
                        const double* rotationAngle, const CVector3D* rotationAxis, bool split) override
    {
        Mesh mesh;
        mesh.points = {base, axis, startAxis};
        mesh.size1 = radius;
        mesh.size2 = length;
        mesh.angle = angle;
        mesh.parts1 = along;
        mesh.parts2 = around;
        return recordMesh("umMakeCylinder", std::move(mesh), templ, rotationAngle, rotationAxis, split);
    }
    // The arguments of call i when it was a mesh maker (else empty).
    Mesh meshAt(std::size_t i) const
    {
        const auto it = m_meshes.find(i);
        return it == m_meshes.end() ? Mesh{} : it->second;
    }
    std::function<void(const std::string&)> onCall;
    bool doesAMemberOverlap(const CCoordinate& a, const CCoordinate& b) override { return overlaps && overlaps(a, b); }
    int generateMirrorCopy(const CPlane3D& plane) override
    {
        record("generateMirrorCopy", nullptr, nullptr);
        m_planes[m_calls.size() - 1] = plane;
        return 0;
    }
    const CCopyBoard& copyBoard() override { return m_board; }
    // "designGroup" and "doMeshUnityCheck", recorded with the group or mesh as targetAt; they
    // design nothing and answer true unless refused.
    bool designGroup(CData* group, bool) override
    {
        record("designGroup", nullptr, group);
        return answer("designGroup", nullptr);
    }
    bool doMeshUnityCheck(CData* mesh) override
    {
        record("doMeshUnityCheck", nullptr, mesh);
        return answer("doMeshUnityCheck", nullptr);
    }
    // "takeWaitingConnection", recorded with a copy of the connection as sent; unless refused the
    // connection leaves the waiting list (for good: the double keeps no undo).
    bool takeWaitingConnection(const CConnection* connection) override
    {
        record("takeWaitingConnection", connection, nullptr);
        return answer("takeWaitingConnection", nullptr) && CConnectionGroup::removeFromWaitingList(connection);
    }
    CCopyBoard& board() { return m_board; }

    // The file switches, kept as the controller keeps them: initializeFileSaveVariables (recorded)
    // puts loads, results and layout on and design to designPresent; the four setters are recorded
    // as "setWithLoads:1" and the like. designPresent answers designSoftwareIsPresent.
    struct FileSwitches
    {
        bool loads = true, results = true, design = false, layout = true;
        bool operator==(const FileSwitches&) const = default;
    };
    FileSwitches switches;
    bool designPresent = false;
    void initializeFileSaveVariables() override
    {
        record("initializeFileSaveVariables", nullptr, nullptr);
        switches = {true, true, designPresent, true};
    }
    void setWithLoads(bool on) override { recordSwitch("setWithLoads", switches.loads, on); }
    void setWithResults(bool on) override { recordSwitch("setWithResults", switches.results, on); }
    void setWithDesign(bool on) override { recordSwitch("setWithDesign", switches.design, on); }
    void setWithLayout(bool on) override { recordSwitch("setWithLayout", switches.layout, on); }
    bool withResults() override { return switches.results; }
    bool designSoftwareIsPresent() override { return designPresent; }
    // Answers doesAMemberOverlap.
    std::function<bool(const CCoordinate&, const CCoordinate&)> overlaps;
    // The points asked of generate call i (an area: its offset).
    std::vector<CCoordinate> generatedPoints(std::size_t i) const
    {
        const auto it = m_points.find(i);
        return it == m_points.end() ? std::vector<CCoordinate>{} : it->second;
    }
    // The plane of call i when it was a generateMirrorCopy.
    CPlane3D mirrorPlaneAt(std::size_t i) const
    {
        const auto it = m_planes.find(i);
        return it == m_planes.end() ? CPlane3D() : it->second;
    }

private:
    void recordSwitch(const char* what, bool& value, bool on)
    {
        record(std::string(what) + (on ? ":1" : ":0"), nullptr, nullptr);
        value = on;
    }
    bool recordMesh(const char* what, Mesh mesh, const CPlanar* templ, const double* rotationAngle,
                    const CVector3D* rotationAxis, bool split)
    {
        mesh.split = split;
        mesh.templated = templ != nullptr;
        mesh.rotated = rotationAngle && rotationAxis;
        if (mesh.rotated) {
            mesh.rotationAngle = *rotationAngle;
            mesh.rotationAxis = *rotationAxis;
        }
        m_meshes[m_calls.size()] = std::move(mesh);
        record(what, templ, nullptr);
        return answer(what, nullptr);
    }
    template <class T>
    T* generated(const char* what, const T* templ, const std::vector<CCoordinate>& points)
    {
        record(what, templ, nullptr);
        m_points[m_calls.size() - 1] = points;
        if (!answer(what, nullptr))
            return nullptr;
        T* made = templ ? static_cast<T*>(templ->clone()) : new T;
        made->name(QString());
        if constexpr (std::is_base_of_v<CElement, T>) {
            for (std::size_t k = 0; k < points.size() && int(k) < made->nodeSlots(); ++k) {
                auto* n = new CNode(points[k].x(), points[k].y(), points[k].z());
                m_nodes.emplace_back(n);
                made->node(int(k) + 1, n);
            }
        }
        m_added.emplace_back(made);
        return made;
    }
    void record(std::string what, const CData* object, CData* target, const CServiceCase* lc = nullptr,
                const CServiceCase* newCase = nullptr)
    {
        m_calls.push_back(std::move(what));
        m_sent.emplace_back(object ? object->clone() : nullptr);
        m_targets.push_back(target);
        m_cases.push_back(lc);
        m_newCases.push_back(newCase);
        m_into.push_back(nullptr);
        m_waiting.push_back(IsWaitCursorShown());
        std::vector<int> flags = CData::copyFlagSet();
        std::sort(flags.begin(), flags.end());
        m_flags.push_back(std::move(flags));
        if (onCall)
            onCall(m_calls.back());
    }
    bool answer(const std::string& kind, QString* reason)
    {
        std::deque<QString>& q = m_answers[kind];
        if (q.empty())
            return true;
        if (reason)
            *reason = q.front();
        q.pop_front();
        return false;
    }

    CDialogController* m_previous;
    std::vector<std::string> m_calls;
    std::vector<std::unique_ptr<CData>> m_sent;
    std::vector<CData*> m_targets;
    std::vector<const CServiceCase*> m_cases;
    std::vector<const CServiceCase*> m_newCases;
    std::vector<const CData*> m_into;
    std::vector<bool> m_waiting;
    std::vector<std::vector<int>> m_flags;
    std::vector<std::unique_ptr<CData>> m_nodes;
    std::vector<std::unique_ptr<CData>> m_added;
    std::map<std::size_t, std::vector<CCoordinate>> m_points;
    std::map<std::size_t, CPlane3D> m_planes;
    CCopyBoard m_board;
    std::map<std::string, std::deque<QString>> m_answers;
    std::map<std::size_t, Generated> m_generated;
    std::map<std::size_t, Split> m_splits;
    std::map<std::size_t, Mesh> m_meshes;
    std::map<std::size_t, std::pair<int, CProperty>> m_sections;
    int m_depth = 0;
};

} // namespace bvtest

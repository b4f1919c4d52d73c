/*
 * Creates and edits nodes, springs, members, plates and cables through dialogs, and hands what the
 * user accepted to the controller. Except for cables, an entry fills a TElementEntry with
 * captions, a seed for new objects, a lookup of the first object to edit, a page builder and a
 * create step, then leaves the course to its run. The cable entry goes through the same stages by
 * hand around a single dialog. Pages and create steps share one scratch object, so the model
 * itself changes only through the controller. For a new element the current node selection decides
 * its corners or, for springs, how many are made.
 */
#include "dialogs/entry/ModelEntries.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTData/Cable.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/ElementEntry.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/CableDlg.h"
#include "dialogs/model/EndZoneOrientationPages.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberConnectionPage.h"
#include "dialogs/model/MemberPropertiesPage.h"
#include "dialogs/model/MemberSemiRigidPage.h"
#include "dialogs/model/MemberShapePage.h"
#include "dialogs/model/MemberTaperPage.h"
#include "dialogs/model/NodePages.h"
#include "dialogs/model/PasteMemberProperties.h"
#include "dialogs/model/PlanarPages.h"
#include "dialogs/model/SpringPages.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <cmath>

// Divides each component by the common length, so the direction is kept: (3, 0, 4) has the squared
// length 25 and the length 5, and becomes (0.6, 0, 0.8).
void NormalizeDirectionCosines(double& x, double& y, double& z)
{
    const double squared = x * x + y * y + z * z;
    // The test must come before the division. It compares the squared length, so the tolerance of
    // equal applies to the square: a vector of length 0.001 is judged by 0.000001.
    if (equal(squared, 0.0))
        return;
    const double length = std::sqrt(squared);
    x /= length;
    y /= length;
    z /= length;
}

namespace {

// The new node: generated at the place entered, then given the entered name, supports and mass,
// all in one undo step (so that redo brings them back with the node).
bool generateNewNode(const CNode& scratch)
{
    CDialogController& controller = DialogController();
    controller.resetGenerateMessageCounts();
    // An occupied place is refused before the undo group is opened and before anything is
    // generated.
    if (theModel.nodeAt(scratch.x(), scratch.y(), scratch.z())) {
        AfxMessageBox(QStringLiteral("A node already exists at this location."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Opened before the node is generated, so that the generation and the modification below
    // belong to the same step.
    CGroupChange group(QStringLiteral("New Node"));
    QString reason;
    bool made = false;
    {
        // The inner block ends the wait cursor before a refusal message is shown.
        const CWaitCursor wait;
        // A null result skips the modification; made then stays false and reason stays empty, so
        // the function answers false without a message of its own.
        if (CNode* node = controller.generateNode(scratch.x(), scratch.y(), scratch.z(), true, &scratch, true, false,
                                                  false, false)) {
            // The copy flags are static state shared by all data classes. They are reset first, so
            // that no flag left by an earlier command joins the three set here: name, supports and
            // masses.
            CData::resetCopyFlags();
            CData::setCopyFlag(CData::flagName, true);
            CData::setCopyFlag(CNode::flagSupports, true);
            CData::setCopyFlag(CNode::flagMasses, true);
            made = controller.modify(node, scratch, &reason);
            // Reset again at once, whether or not the modification was accepted, so that later
            // copies do not run with these three flags.
            CData::resetCopyFlags();
            // The node already exists when its modification is refused; taking the group back
            // removes it, so a refusal leaves no half-defined node behind.
            if (!made)
                group.takeBack();
        }
    }
    if (!made && !reason.isEmpty())
        AfxMessageBox(reason, MB_ICONEXCLAMATION);
    return made;
}

// The seed of a new element may still name nodes that are gone (deleted since, or of another
// project): those corners are dropped, by address alone, before anything looks at them.
void dropNodesOutsideModel(CElement& element, int corners)
{
    // Corners count from 1, so the callers pass 2 for members and cables and 4 for plates.
    for (int i = 1; i <= corners; ++i) {
        const CNode* n = element.node(i);
        bool inModel = false;
        // The pointer may be dangling, so it is only compared and never followed. An empty corner
        // skips the search and stays empty.
        if (n)
            for (const CNode* other : theModel.nodes(EScope::All))
                if (other == n) {
                    inModel = true;
                    break;
                }
        if (n && !inModel)
            element.node(i, nullptr);
    }
}

// A direction the spring's kind may not use becomes equal parts of every allowed axis.
void fitDirection(CSpring& spring)
{
    // Shifting the X flag by 0, 1 or 2 gives the flags of the three axes, for rotations as for
    // displacements; this relies on each triple being consecutive bits.
    const int base = spring.isRotational() ? edRX : edX;
    bool passes = true;
    // An axis with a zero cosine takes no part in the direction, so it does not matter whether the
    // structure allows it. One used axis that is not allowed is enough to replace the whole
    // direction.
    for (int a = 0; a < 3; ++a)
        if (spring.cosine(a) != 0.0 && !theStructure.canNodesDisplace(base << a))
            passes = false;
    if (passes)
        return;
    double d[3];
    // With X and Y allowed but not Z this gives (1, 1, 0), which normalizing turns into about
    // (0.707, 0.707, 0). With no allowed axis it stays (0, 0, 0), since normalizing leaves a zero
    // vector alone.
    for (int a = 0; a < 3; ++a)
        d[a] = theStructure.canNodesDisplace(base << a) ? 1.0 : 0.0;
    NormalizeDirectionCosines(d[0], d[1], d[2]);
    for (int a = 0; a < 3; ++a)
        spring.cosine(a, d[a]);
}

// Corrects the direction once on the scratch spring, then adds copies of it, so all springs of one
// run share the corrected direction. The answer is true only when every spring was accepted.
bool createSprings(CSpring& scratch)
{
    fitDirection(scratch);
    const int count = theModel.nodes(EScope::Selected).size();
    // Without a selection a single spring is added and keeps the node that the scratch already
    // carries.
    if (count == 0)
        return CControllerHandOver::addObject([&] { return new CSpring(scratch); });
    // The nodes are gathered before the first spring is added, so the loop does not depend on the
    // selection staying the same while the model changes.
    std::vector<CNode*> nodes;
    for (int i = 1; i <= count; ++i)
        nodes.push_back(theModel.node(i, EScope::Selected));
    // The second argument turns grouping on only for several springs. The group has to live until
    // the loop is done, so it is declared outside it.
    const CGroupChange group(QStringLiteral("Create Spring Supports"), count > 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const bool taken = CControllerHandOver::addObject([&] {
            auto* spring = new CSpring(scratch);
            spring->node(1, nodes[i]);
            // The copies would otherwise all carry the entered name. The cast selects the const
            // char* overload of name.
            if (i > 0)
                spring->name(static_cast<const char*>(nullptr));
            return spring;
        });
        // The remaining nodes are skipped, and nothing here takes back the springs added before
        // the refusal.
        if (!taken)
            return false;
    }
    return true;
}

} // namespace

int NodeDialog(QWidget* parent, ETDialog mode)
{
    TElementEntry<CNode> entry;
    entry.captions = {QStringLiteral("New Node"), QStringLiteral("Edit Node"), QStringLiteral("Edit Selected Nodes")};
    entry.selectionLabel = QStringLiteral("Edit Nodes");
    // The seed is the controller's last node, so a new sheet starts from the values used before.
    entry.seed = [] { return theController.lastNode(); };
    entry.first = [](bool selectedOnly) { return theModel.node(1, selectedOnly); };
    entry.pages = [](CNode& node, ETDialog m) {
        TElementEntry<CNode>::Pages pages;
        // A group has no common location to edit, so it gets the move page in place of the
        // location page.
        if (m == edEditSelected)
            pages.push_back(std::make_unique<TNodeMovePage>(node));
        else
            pages.push_back(std::make_unique<TNodeLocationPage>(node, m));
        pages.push_back(std::make_unique<TNodeSupportPage>(node, m));
        // A new node has no mass page, yet generateNewNode also copies the masses; they are then
        // those the scratch node brought with it.
        if (m != edNew)
            pages.push_back(std::make_unique<TNodeMassPage>(node, m));
        return pages;
    };
    entry.create = [](CNode& scratch) { return generateNewNode(scratch); };
    return entry.run(parent, mode);
}

int SpringDialog(QWidget* parent, ETDialog mode)
{
    // Tested before the entry is set up, so a mixed selection never opens the sheet. This path
    // does not reach run and therefore calls UseDialogResources itself.
    if (mode == edEditSelected && !SelectedSpringsShareKind()) {
        UseDialogResources();
        AfxMessageBox(QStringLiteral("You cannot edit groups of rotational and translational springs together.  For "
                                     "group editing please restrict your groups to translational springs only or "
                                     "rotational springs only."),
                      MB_OK | MB_ICONSTOP);
        return 2;
    }
    TElementEntry<CSpring> entry;
    entry.captions = {QStringLiteral("New Spring Element"), QStringLiteral("Edit Spring Element"),
                      QStringLiteral("Edit Selected Springs")};
    entry.selectionLabel = QStringLiteral("Edit Springs");
    entry.seed = [] { return theController.lastSpring(); };
    entry.first = [](bool selectedOnly) { return static_cast<CSpring*>(theModel.element(eeSpring, 1, selectedOnly)); };
    entry.pages = [](CSpring& spring, ETDialog m) {
        TElementEntry<CSpring>::Pages pages;
        pages.push_back(std::make_unique<TSpringPropertiesPage>(spring, m, false));
        pages.push_back(std::make_unique<TSpringDirectionPage>(spring, m, false));
        pages.push_back(std::make_unique<TElementOptionsPage>(spring, m));
        return pages;
    };
    // The scratch spring is passed on as a modifiable reference, because createSprings may replace
    // its direction.
    entry.create = [](CSpring& scratch) { return createSprings(scratch); };
    return entry.run(parent, mode);
}

int MemberDialog(QWidget* parent, ETDialog mode, bool shapeAndMaterialOnly)
{
    TElementEntry<CMember> entry;
    entry.captions = {QStringLiteral("New Member Element"), QStringLiteral("Edit Member Element"),
                      QStringLiteral("Edit Selected Members")};
    entry.selectionLabel = QStringLiteral("Edit Members");
    entry.seed = [] { return theController.lastMember(); };
    entry.first = [](bool selectedOnly) { return static_cast<CMember*>(theModel.element(eeMember, 1, selectedOnly)); };
    entry.prepare = [](CMember& member, ETDialog m) {
        if (m == edNew) {
            // Stale ends are dropped first, because the seed's nodes stay in place when the model
            // has fewer than two nodes to offer below.
            dropNodesOutsideModel(member, 2);
            // Both ends come from the same scope. With one node selected out of ten, selected is
            // false and the member runs between the model's first two nodes; the single selected
            // node is not preferred.
            const bool selected = theModel.nodes(EScope::Selected).size() >= 2;
            if (selected || theModel.nodes(EScope::All).size() >= 2) {
                member.node(1, theModel.node(1, selected));
                member.node(2, theModel.node(2, selected));
            }
        } else if (m == edEditSelected) {
            // The template is a copy of one member; its ends are cleared so that it does not stand
            // for the ends of the whole group.
            member.node(1, nullptr);
            member.node(2, nullptr);
        }
    };
    entry.pages = [shapeAndMaterialOnly](CMember& member, ETDialog m) {
        // shapeAndMaterialOnly has an effect only for a new member; in the edit modes full is
        // always true.
        const bool full = m != edNew || !shapeAndMaterialOnly;
        const bool truss = theStructure.truss;
        TElementEntry<CMember>::Pages pages;
        // Built here but added below, because its place depends on the mode: second for a new
        // member, third when editing.
        auto material = std::make_unique<TMaterialPage>(member, m, 1);
        pages.push_back(std::make_unique<TMemberShapePage>(member, m, 0));
        auto properties = full ? std::make_unique<TMemberPropertiesPage>(member, m) : nullptr;
        if (m == edNew) {
            pages.push_back(std::move(material));
            if (properties)
                pages.push_back(std::move(properties));
        } else {
            // Needs no null test: this branch is reached only in the edit modes, where full is
            // true and the page was made.
            pages.push_back(std::move(properties));
            pages.push_back(std::move(material));
        }
        if (!full)
            return pages;
        if (!truss)
            pages.push_back(std::make_unique<TMemberOrientationPage>(member, m));
        // A truss keeps the connection page for a new or single member and loses it only for a
        // group.
        if (!(truss && m == edEditSelected))
            pages.push_back(std::make_unique<TMemberConnectionPage>(member, m));
        pages.push_back(std::make_unique<TElementOptionsPage>(member, m));
        pages.push_back(std::make_unique<TMemberTaperPage>(member, m));
        if (!truss) {
            pages.push_back(std::make_unique<TMemberEndZonePage>(member, m));
            pages.push_back(std::make_unique<TMemberSemiRigidPage>(member, m));
        }
        return pages;
    };
    entry.onRefusal = CControllerHandOver::RunAgainWhenRefused;
    entry.create = [](CMember& scratch) {
        return CControllerHandOver::addObject([&] {
            auto* member = new CMember(scratch);
            // The copy may come out with a name other than the entered one; the entered name is
            // then set again before the controller receives the member.
            if (member->name() != scratch.name())
                member->name(scratch.name());
            return member;
        });
    };
    return entry.run(parent, mode);
}

int PlanarDialog(QWidget* parent, ETDialog mode)
{
    TElementEntry<CPlanar> entry;
    entry.captions = {QStringLiteral("New Plate Element"), QStringLiteral("Edit Plate Element"),
                      QStringLiteral("Edit Selected Plates")};
    entry.selectionLabel = QStringLiteral("Edit Plates");
    entry.seed = [] { return theController.lastPlanar(); };
    entry.first = [](bool selectedOnly) { return static_cast<CPlanar*>(theModel.element(eePlanar, 1, selectedOnly)); };
    entry.prepare = [](CPlanar& plate, ETDialog m) {
        if (m == edNew) {
            dropNodesOutsideModel(plate, 4);
            // The first three or four selected nodes, else the model's first ones.
            const bool selected = theModel.nodes(EScope::Selected).size() >= 3;
            if (selected || theModel.nodes(EScope::All).size() >= 3) {
                // Three corners are the minimum, so they are filled together from the one scope
                // chosen above. With two nodes selected the whole model is used instead.
                for (int i = 1; i <= 3; ++i)
                    plate.node(i, theModel.node(i, selected));
                plate.node(4, theModel.node(4, selected));
            }
        } else if (m == edEditSelected) {
            for (int i = 1; i <= 4; ++i)
                plate.node(i, nullptr);
        }
    };
    entry.pages = [](CPlanar& plate, ETDialog m) {
        TElementEntry<CPlanar>::Pages pages;
        pages.push_back(std::make_unique<TPlanarPropertiesPage>(plate, m, false));
        pages.push_back(std::make_unique<TMaterialPage>(plate, m, TMaterialPage::Plate));
        // This page is left out for a group, whose template has had its corners cleared.
        if (m != edEditSelected)
            pages.push_back(std::make_unique<TPlanarConnectionPage>(plate, m));
        return pages;
    };
    entry.onRefusal = CControllerHandOver::RunAgainWhenRefused;
    entry.create = [](CPlanar& scratch) {
        return CControllerHandOver::addObject([&] {
            auto* plate = new CPlanar;
            *plate = scratch;
            return plate;
        });
    };
    return entry.run(parent, mode);
}

int CableDialog(QWidget* parent, ETDialog mode)
{
    UseDialogResources();
    // Any other mode answers 0 before the model is looked at.
    if (mode != edNew && mode != edEdit && mode != edEditSelected)
        return 0;
    CCable scratch;
    scratch.name(static_cast<const char*>(nullptr));
    CCable* edited = nullptr;
    if (mode == edNew) {
        scratch = theController.lastCable();
        // The assignment above replaces the whole scratch cable, so the name is cleared again
        // after it.
        scratch.name(static_cast<const char*>(nullptr));
        dropNodesOutsideModel(scratch, 2);
        const bool selected = theModel.nodes(EScope::Selected).size() >= 2;
        if (selected || theModel.nodes(EScope::All).size() >= 2) {
            scratch.node(1, theModel.node(1, selected));
            scratch.node(2, theModel.node(2, selected));
        }
    } else {
        edited = static_cast<CCable*>(theModel.element(eeCable, 1, EScope::Selected));
        // Editing a single cable needs a selected one, while a group edit may take the model's
        // first cable as its template.
        if (!edited && mode == edEditSelected)
            edited = static_cast<CCable*>(theModel.element(eeCable, 1, EScope::All));
        if (!edited)
            return 0;
        // Clears flags an earlier command may have left, so that the copy into the scratch cable
        // starts from the default state.
        CData::resetCopyFlags();
        scratch = *edited;
        if (mode == edEditSelected) {
            scratch.node(1, nullptr);
            scratch.node(2, nullptr);
        }
    }
    // Each call builds a new dialog on the same scratch cable, so the hand-over functions can show
    // it more than once.
    const auto run = [&] {
        CCableDlg dialog(scratch, mode, parent);
        return int(dialog.DoModal());
    };
    int result = IDCANCEL;
    switch (mode) {
    case edNew:
        result = CControllerHandOver::createNew(
            run,
            [&] {
                return CControllerHandOver::addObject([&] {
                    auto* cable = new CCable(scratch);
                    if (cable->name() != scratch.name())
                        cable->name(scratch.name());
                    return cable;
                });
            },
            CControllerHandOver::StopWhenRefused);
        break;
    case edEdit:
        result = CControllerHandOver::modifyOne(run, *edited, scratch);
        break;
    // Only edEditSelected gets here, since other modes were turned away at the top.
    default:
        result = CControllerHandOver::modifySelection(run, QStringLiteral("Edit Cables"), scratch);
        break;
    }
    // The next new cable starts from this one. After an edit the seed is taken from the cable in
    // the model rather than from the scratch copy; a group edit leaves the seed alone.
    if (result == IDOK && mode == edNew)
        CControllerHandOver::seedFrom(scratch);
    else if (result == IDOK && mode == edEdit)
        CControllerHandOver::seedFrom(*edited);
    return result == IDOK ? 1 : 2;
}

int PasteMemberPropertiesDialog(QWidget* parent, const CMember& source)
{
    UseDialogResources();
    CPasteMemberProperties dialog(parent, source);
    return int(dialog.DoModal());
}

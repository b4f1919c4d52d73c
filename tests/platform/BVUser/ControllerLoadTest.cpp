// Load cases and loads through the controller: adding with their case, changing, moving to another
// case, changing the selected loads, removal with the objects they are on, the copy board's loads
// and pasting them, and a project with loads saved and read back.
#include "ControllerTestSupport.h"

#include "BVFile/QMTFileType.h"
#include "BVUser/ChangeGroup.h"
#include "QMTData/DataKind.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/ServiceCase.h"
#include "common/TestEnvironment.h"

namespace {

using bvtest::modelSnapshot;

class LoadFixture : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        a = node(0, 0, 0);
        b = node(120, 0, 0);
        m = member(a, b);
        dead = new CServiceCase("Dead");
        live = new CServiceCase("Live");
        ASSERT_TRUE(theController.add(dead));
        ASSERT_TRUE(theController.add(live));
        frame.clear();
    }
    CNodalLoad* nodal(CServiceCase* lc, CNode* n, double p)
    {
        auto* l = new CNodalLoad;
        l->node(n);
        l->direction(edY);
        l->magnitude(p, 0);
        QString why;
        EXPECT_TRUE(theController.add(lc, l, &why)) << why.toStdString();
        return l;
    }

    CNode* a = nullptr;
    CNode* b = nullptr;
    CMember* m = nullptr;
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
};

TEST_F(LoadFixture, LoadsAreAddedChangedMovedAndUndoneInOrder)
{
    CNodalLoad* p1 = nodal(dead, a, -5);
    CNodalLoad* p2 = nodal(dead, b, -7);
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccAdd, ccAdd}));
    EXPECT_EQ(theController.lastNodalLoad().magnitude(), -7) << "the seed follows";
    const QByteArray before = modelSnapshot();

    CNodalLoad changed(*p1);
    changed.magnitude(-9, 0);
    ASSERT_TRUE(theController.modify(dead, p1, &changed));
    EXPECT_EQ(p1->magnitude(), -9);
    ASSERT_TRUE(theController.modify(dead, p1, live, &changed));
    EXPECT_EQ(dead->nodalLoads(), 1);
    EXPECT_EQ(live->nodalLoad(1), p1);
    EXPECT_EQ(p1->loadCase(), live);
    EXPECT_EQ(theController.undoMenu(), "Move Load");
    theController.undoLastChange();
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_EQ(dead->nodalLoad(1), p1) << "back at its place";
    EXPECT_EQ(dead->nodalLoad(2), p2);

    // Not in the case, not on a model object, a case not of the project: refused.
    QString why;
    CNodalLoad loose;
    EXPECT_FALSE(theController.modify(live, p1, &changed, &why));
    auto* nowhere = new CNodalLoad;
    EXPECT_FALSE(theController.add(dead, nowhere, &why));
    EXPECT_EQ(why, "The load is not on an object of the model.");
    CServiceCase stray("Stray");
    nowhere->node(a);
    EXPECT_FALSE(theController.add(&stray, nowhere, &why));
    delete nowhere;
    EXPECT_EQ(modelSnapshot(), before);
}

// A changed load is held to the same rules as a new one: a span that ends before it starts, starts
// before the member or runs past its end is refused with the reason, by modify and by
// modifySelected, and leaves the load, the undo list and the model as they were.
TEST_F(LoadFixture, AChangedLoadThatBreaksItsRulesIsRefused)
{
    auto* span = new CMemberLoad;
    span->member(m);
    span->type(mlUniform);
    span->direction(edY);
    span->magnitude(-1, 0);
    span->setFullLength(false);
    span->offset(0, 0);
    span->offset(60, 1);
    QString why;
    ASSERT_TRUE(theController.add(dead, span, &why)) << why.toStdString();
    const QByteArray before = modelSnapshot();
    const QString undo = theController.undoMenu();
    frame.clear();

    struct Case
    {
        double start, end;
        const char* reason;
    };
    const Case cases[] = {
        {90, 60, "The load's end offset must be greater than its start offset."},
        {-10, 60, "The load starts before the member."},
        {0, 200, "The load lies beyond the end of the member."},
    };
    for (const Case& c : cases) {
        CMemberLoad changed(*span);
        changed.offset(c.start, 0);
        changed.offset(c.end, 1);
        why.clear();
        EXPECT_FALSE(theController.modify(dead, span, &changed, &why)) << c.start << " " << c.end;
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(span->offset(0), 0);
        EXPECT_EQ(span->offset(1), 60);

        span->select();
        CData::resetCopyFlags();
        CData::setCopyFlag(CMemberLoad::flagStartOffset);
        CData::setCopyFlag(CMemberLoad::flagEndOffset);
        why.clear();
        EXPECT_FALSE(theController.modifySelected(dead, &changed, &why)) << c.start << " " << c.end;
        CData::resetCopyFlags();
        span->unSelect();
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_EQ(theController.undoMenu(), undo);
    }
    EXPECT_TRUE(frame.codes().empty());

    CMemberLoad changed(*span);
    changed.offset(30, 0);
    changed.offset(90, 1);
    ASSERT_TRUE(theController.modify(dead, span, &changed, &why)) << why.toStdString();
    EXPECT_EQ(span->offset(0), 30);
    EXPECT_EQ(span->offset(1), 90);
}

// A load case renamed keeps a name of its own, as a new case must: another case's name or none at
// all is refused with the reason and changes nothing.
TEST_F(LoadFixture, ARenamedLoadCaseKeepsANameOfItsOwn)
{
    auto* combination = new CFactoredCase("Strength");
    ASSERT_TRUE(theController.add(combination));
    const QByteArray before = modelSnapshot();
    const QString undo = theController.undoMenu();

    struct Case
    {
        CLoadCase* lc;
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {live, "Dead", "The name 'Dead' is already used by another load case."},
        {dead, "Live", "The name 'Live' is already used by another load case."},
        {live, "Strength", "The name 'Strength' is already used by another load case."},
        {combination, "Dead", "The name 'Dead' is already used by another load case."},
        {live, "", "The load case has no name."},
        {combination, "  ", "The load case has no name."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CData> changed(c.lc->clone());
        changed->name(QString::fromLatin1(c.name));
        QString why;
        EXPECT_FALSE(theController.modify(c.lc, changed.get(), &why)) << c.name;
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_EQ(theController.undoMenu(), undo);
    }
    EXPECT_EQ(live->name(), "Live");

    CServiceCase renamed(*live);
    renamed.name(QStringLiteral("Roof Live"));
    QString why;
    ASSERT_TRUE(theController.modify(live, &renamed, &why)) << why.toStdString();
    EXPECT_EQ(live->name(), "Roof Live");
}

TEST_F(LoadFixture, ModifySelectedLoadsAndRemovalWithTheirObject)
{
    CNodalLoad* p1 = nodal(dead, a, -5);
    CNodalLoad* p2 = nodal(dead, b, -7);
    CNodalLoad* p3 = nodal(live, b, -1);
    p1->select();
    p2->select();
    CNodalLoad templ;
    templ.magnitude(-2, 0);
    CData::resetCopyFlags();
    CData::setCopyFlag(CLoad::flagMagnitude);
    ASSERT_TRUE(theController.modifySelected(dead, &templ));
    EXPECT_EQ(p1->magnitude(), -2);
    EXPECT_EQ(p2->magnitude(), -2);
    EXPECT_EQ(p3->magnitude(), -1);
    CData::resetCopyFlags();
    const QByteArray before = modelSnapshot();

    ASSERT_TRUE(theController.remove(b)); // the member and both loads at b go too
    EXPECT_EQ(dead->nodalLoads(), 1);
    EXPECT_EQ(live->nodalLoads(), 0);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    ASSERT_TRUE(theController.remove(dead, p1));
    EXPECT_EQ(dead->nodalLoads(), 1);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(LoadFixture, BulkRemovalStillTakesTheLoadsOnEachRemovedObject)
{
    // The loads of every case on every removed object go, also those on an object whose loads
    // were already partly removed; a node without loads and the loads elsewhere are left alone.
    CNode* c = node(240, 0, 0);
    CMember* m2 = member(b, c);
    nodal(dead, a, -5);
    CNodalLoad* atB = nodal(dead, b, -7);
    nodal(live, b, -1);
    nodal(live, c, -3);
    const QByteArray before = modelSnapshot();
    {
        CChangeGroup step(QStringLiteral("Delete Selected Items"));
        theController.beginBulkRemoval();
        ASSERT_TRUE(theController.remove(dead, atB));
        ASSERT_TRUE(theController.remove(m2));
        ASSERT_TRUE(theController.remove(m));
        ASSERT_TRUE(theController.remove(b));
        ASSERT_TRUE(theController.remove(a));
        theController.endBulkRemoval();
    }
    EXPECT_EQ(dead->nodalLoads(), 0);
    ASSERT_EQ(live->nodalLoads(), 1);
    EXPECT_EQ(live->nodalLoad(1)->node(), c);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    // After the bulk removal the loads are found the ordinary way again.
    nodal(live, a, -9);
    ASSERT_TRUE(theController.remove(a));
    EXPECT_EQ(live->nodalLoads(), 2);
}

TEST_F(LoadFixture, DeletingTheUpperLevelsKeepsTheOrderThroughUndoAndRedo)
{
    // Four levels of four nodes, a member along each level and up each column, a load on every
    // member and on every node. The upper two levels and their level members are deleted as
    // Edit > Delete does it (members from the last, then nodes from the last, the columns going
    // with their nodes): what is left keeps its order, and undo and redo give back each state.
    std::vector<CNode*> nodes{a, b};
    std::vector<CMember*> members{m};
    for (int i = 2; i < 16; ++i)
        nodes.push_back(node(120.0 * (i % 4), 0, 144.0 * (i / 4)));
    for (int i = 0; i < 16; ++i) {
        if (i % 4 != 3 && i != 0)
            members.push_back(member(nodes[size_t(i)], nodes[size_t(i + 1)]));
        if (i + 4 < 16)
            members.push_back(member(nodes[size_t(i)], nodes[size_t(i + 4)]));
    }
    for (CMember* each : members) {
        auto* l = new CMemberLoad;
        l->member(each);
        l->type(mlUniform);
        ASSERT_TRUE(theController.add(dead, l));
    }
    for (CNode* n : nodes)
        nodal(n->z() > 200 ? live : dead, n, -1);
    const auto upper = [](const CNode* n) { return n->z() > 200; };
    const auto allOf = [](auto count, auto at) {
        std::vector<const CData*> out;
        for (int i = 1; i <= count(); ++i)
            out.push_back(at(i));
        return out;
    };
    const auto state = [&] {
        std::vector<std::vector<const CData*>> lists{
            allOf([] { return theModel.nodes(false); }, [](int i) { return theModel.node(i, false); }),
            allOf([] { return theModel.elements(eeMember, false); },
                  [](int i) { return theModel.element(eeMember, i, false); })};
        for (CServiceCase* lc : {dead, live})
            for (ETLoadKind kind : {lkNodal, lkMember})
                lists.push_back(allOf([&] { return lc->loads(kind); }, [&](int i) { return lc->load(kind, i); }));
        return lists;
    };
    const auto before = state();
    const QByteArray beforeBytes = modelSnapshot();
    std::vector<CMember*> gone;
    for (CMember* each : members)
        if (upper(each->node(1)) && upper(each->node(2)))
            gone.push_back(each);
    const auto remove = [&] {
        CChangeGroup step(QStringLiteral("Delete Selected Items"));
        theController.beginBulkRemoval();
        for (auto it = gone.rbegin(); it != gone.rend(); ++it)
            ASSERT_TRUE(theController.remove(*it));
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (upper(*it))
                ASSERT_TRUE(theController.remove(*it));
        theController.endBulkRemoval();
    };
    // What is left: the objects below in their order, and the loads on them.
    std::vector<std::vector<const CData*>> after = before;
    const auto keep = [&](const CData* o) {
        switch (KindOf(*o)) {
        case dkNodalLoad:
            return !upper(static_cast<const CNodalLoad*>(o)->node());
        case dkNode:
            return !upper(static_cast<const CNode*>(o));
        default: { // a member or a load on one
            const auto* e =
                KindOf(*o) == dkMember ? static_cast<const CMember*>(o) : static_cast<const CMemberLoad*>(o)->member();
            return !upper(e->node(1)) && !upper(e->node(2));
        }
        }
    };
    for (auto& list : after)
        std::erase_if(list, [&](const CData* o) { return !keep(o); });

    remove();
    ASSERT_EQ(state(), after);
    EXPECT_EQ(live->loads(), 0);
    // Names and the selection are looked up in what is left.
    EXPECT_EQ(theModel.nodeByName(nodes[15]->name()), nullptr);
    EXPECT_EQ(theModel.nodeByName(nodes[7]->name()), nodes[7]);
    nodes[5]->select();
    EXPECT_EQ(theModel.nodes(true), 1);
    EXPECT_EQ(theModel.node(1, true), nodes[5]);
    nodes[5]->unSelect();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(theController.undoLastChange());
        ASSERT_EQ(state(), before) << "round " << round;
        EXPECT_EQ(modelSnapshot(), beforeBytes);
        EXPECT_EQ(theModel.nodeByName(nodes[15]->name()), nodes[15]);
        ASSERT_TRUE(theController.redoLastUndo());
        ASSERT_EQ(state(), after) << "round " << round;
    }
}

TEST_F(LoadFixture, RemovingACaseAndUndoingItKeepsTheCombinationsWhole)
{
    auto* combo = new CFactoredCase("1.2D");
    combo->addLoadCase(dead);
    combo->factor(dead, 1.2);
    ASSERT_TRUE(theController.add(combo));
    nodal(dead, a, -5);
    const QByteArray before = modelSnapshot();
    ASSERT_TRUE(theController.remove(dead));
    EXPECT_EQ(combo->contributingCases(), 0);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_EQ(combo->contributingCase(1), dead);
    EXPECT_DOUBLE_EQ(combo->factor(dead), 1.2);

    QString why;
    auto* twin = new CServiceCase("Live");
    EXPECT_FALSE(theController.add(twin, &why));
    EXPECT_EQ(why, "The name 'Live' is already used by another load case.");
    delete twin;
}

TEST_F(LoadFixture, CopiedLoadsArePastedOntoTheSelectedObjects)
{
    CNodalLoad* p = nodal(dead, a, -5);
    p->select();
    theController.copyToClipboard(dead);
    EXPECT_TRUE(theController.copyBoard().hasLoads());
    EXPECT_TRUE(theController.copyBoard().hasLoadsOfOnlyOneType());
    EXPECT_EQ(theController.copyBoard().loadCaseId(), dead->id());
    EXPECT_TRUE(theController.pasteMenu(live).isEmpty()) << "no node is selected";
    b->select();
    EXPECT_EQ(theController.pasteMenu(live), "&Paste Nodal Loads");
    ASSERT_TRUE(theController.menuPaste(live));
    ASSERT_EQ(live->nodalLoads(), 1);
    EXPECT_EQ(live->nodalLoad(1)->node(), b);
    EXPECT_EQ(live->nodalLoad(1)->magnitude(), -5);
    EXPECT_EQ(theController.undoMenu(), "Paste Loads");
}

TEST_F(LoadFixture, ProjectWithCasesAndLoadsRoundTrips)
{
    nodal(dead, a, -5);
    nodal(live, b, -3)->select();
    auto* combo = new CFactoredCase("1.4D");
    combo->addLoadCase(dead);
    ASSERT_TRUE(theController.add(combo));
    const QByteArray saved = modelSnapshot();
    const QString path = bvtest::scratchDir() + "/loads.bvp";
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();
    theController.closeProject();
    EXPECT_EQ(theProject.loadCases(lcService), 0);
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0))
        << theController.lastFileError().toStdString();
    EXPECT_EQ(modelSnapshot(), saved);
    auto* sc = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->nodalLoad(1)->node(), theModel.node(1, EScope::All));
}

} // namespace

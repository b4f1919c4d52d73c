/*
 * Checks how theProject keeps load cases, numbers and finds them, and how combinations and
 * superpositions follow when a case is removed or put back. A case is made with new and handed to
 * theProject.add; one that is refused stays with the test. Later tests turn to the loads inside a
 * service case, whose positions and selected counts must stay right after every change to the
 * list. Copying is steered by flags set through static calls on CData, so a test that copies
 * resets them before it relies on them.
 */
#include "LoadFixture.h"

#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/LoadCaseIterator.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/SuperCase.h"

namespace {

using LoadCaseTest = LoadFixture;

TEST_F(LoadCaseTest, GettersAreOneBasedPerKindAndLookUpByName)
{
    CServiceCase* dead = addServiceCase("D");
    CServiceCase* live = addServiceCase("L", lsLive);
    auto* combo = new CFactoredCase("1.2D+1.6L");
    ASSERT_TRUE(theProject.add(combo));
    auto* response = new CResponseCase;
    ASSERT_TRUE(theProject.add(response));

    EXPECT_EQ(theProject.loadCases(lcService), 2);
    EXPECT_EQ(theProject.loadCase(lcService, 1), dead);
    EXPECT_EQ(theProject.loadCase(lcService, 2), live);
    // Numbers run from 1 to the count, so 0 and 3 both lie outside the two service cases and give
    // null.
    EXPECT_EQ(theProject.loadCase(lcService, 0), nullptr);
    EXPECT_EQ(theProject.loadCase(lcService, 3), nullptr);
    EXPECT_EQ(theProject.loadCase(lcFactored, 1), combo);

    // The last argument keeps only selected cases and numbers them afresh: live is number 2 among
    // all service cases but number 1 among the selected ones.
    live->select();
    EXPECT_EQ(theProject.loadCases(lcService, false, true), 1);
    EXPECT_EQ(theProject.loadCase(lcService, 1, false, true), live);

    EXPECT_EQ(theProject.loadCase(QStringLiteral("L")), live);
    // A name given together with a kind is looked for in that kind only, so the service case "L"
    // is not found among the factored ones.
    EXPECT_EQ(theProject.loadCase(QStringLiteral("L"), lcFactored), nullptr);
    EXPECT_EQ(theProject.loadCase(QStringLiteral("nothing")), nullptr);

    // The "ID #" runs over all kinds in kind order; a response case has the default name.
    EXPECT_EQ(theProject.reportLCIndex(combo), 3);
    // The two service cases take 1 and 2 and the combination 3, which leaves 4 for the response
    // case.
    EXPECT_EQ(theProject.reportLCIndex(response), 4);
    EXPECT_EQ(response->name(), QStringLiteral("Response 1"));

    int seen = 0;
    // The iterator turns false after the last case of its kind; the combination and the response
    // case are passed over, so it makes 2 steps.
    for (CLoadCaseIterator it(lcService); it; ++it)
        ++seen;
    EXPECT_EQ(seen, 2);
}

TEST_F(LoadCaseTest, CountsWithResultsFollowTheCasesResultSets)
{
    CServiceCase* dead = addServiceCase("D");
    CServiceCase* live = addServiceCase("L", lsLive);
    // Obtaining a result set does not yet make it count as results: the count below stays 0 until
    // setResults has been called on it.
    CResultCase* rc = live->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    EXPECT_EQ(theProject.loadCases(lcService, true), 0);
    // An empty layout with no values is enough to make the set valid, so the test needs no real
    // analysis.
    ASSERT_TRUE(rc->setResults(QStringLiteral("L"), std::make_shared<CResultLayout>(), CResultCase::Values{}));
    EXPECT_TRUE(live->areAnyResultsValid());
    EXPECT_TRUE(live->areResultsValid(kFirstOrderResultTime));
    EXPECT_EQ(live->resultCase(1), rc);
    EXPECT_EQ(rc->owner(), live);
    EXPECT_EQ(theProject.loadCases(lcService, true), 1);
    // With the results filter on, numbering again starts among the cases that pass, so live is 1
    // here although it is the second service case.
    EXPECT_EQ(theProject.loadCase(lcService, 1, true), live);
    EXPECT_EQ(theProject.staticLoadCases(true), 1);
    // A copy of a case starts without results.
    CServiceCase copy(*live);
    EXPECT_FALSE(copy.areAnyResultsValid());
    (void)dead;
}

TEST_F(LoadCaseTest, AddRefusesDuplicatesAndGivesCopiesTheirOwnIdentifier)
{
    CServiceCase* dead = addServiceCase("D");
    EXPECT_FALSE(theProject.add(dead));
    EXPECT_FALSE(theProject.add(nullptr));

    // With true as the second argument a name already in use refuses the case. The project does
    // not take ownership then, so the test deletes it.
    auto* sameName = new CServiceCase("D");
    EXPECT_FALSE(theProject.add(sameName, true));
    delete sameName;

    // A copy stands for the same case until it is added as a new one.
    auto* copy = new CServiceCase(*dead);
    EXPECT_EQ(copy->id(), dead->id());
    ASSERT_TRUE(theProject.add(copy));
    // The newcomer gets the new identifier and the case already held keeps its own, so a reference
    // by identifier to dead still finds dead.
    EXPECT_NE(copy->id(), dead->id());
    EXPECT_EQ(theProject.loadCaseById(dead->id()), dead);
    EXPECT_EQ(theProject.loadCaseById(copy->id()), copy);

    // A clone added as a new case takes its loads along under its new identifier.
    dead->add(new CNodalLoad);
    // The clone brings its own copy of the nodal load. Each load must name the case that holds it,
    // even though the clone's identifier changes when it is added.
    auto* clone = static_cast<CServiceCase*>(dead->clone());
    ASSERT_TRUE(theProject.add(clone));
    EXPECT_EQ(clone->nodalLoad(1)->loadCase(), clone);
    EXPECT_EQ(dead->nodalLoad(1)->loadCase(), dead);

    EXPECT_EQ(theProject.isValid(dead), dead);
    // isValid returns the pointer when the project holds that case and null otherwise; this one
    // lives on the stack and was never added.
    CServiceCase outside("x");
    EXPECT_EQ(theProject.isValid(&outside), nullptr);
    EXPECT_EQ(theProject.isValidServiceCase(dead), dead);
}

TEST_F(LoadCaseTest, RemovingAServiceCaseTakesItOutOfEveryCombination)
{
    CServiceCase* dead = addServiceCase("D");
    CServiceCase* live = addServiceCase("L", lsLive);
    auto* combo = new CFactoredCase("C");
    ASSERT_TRUE(combo->addLoadCase(dead));
    ASSERT_TRUE(combo->addLoadCase(live));
    // A case can contribute to a combination only once; the second attempt is refused and the list
    // keeps its two entries.
    EXPECT_FALSE(combo->addLoadCase(live));
    combo->factor(dead, 1.2);
    combo->factor(live, 1.6);
    ASSERT_TRUE(theProject.add(combo));
    auto* super = new CSuperCase("S");
    ASSERT_TRUE(theProject.add(super));
    super->updateCaseArray();
    // Passing false numbers all components, whether included or not. Component 1 is D, and it
    // counts as contributing once its included mark is set.
    super->caseInfo(1, false)->factor = 2.0;
    super->caseInfo(1, false)->included = true;
    EXPECT_EQ(super->contributingCase(1), dead);

    EXPECT_EQ(combo->list(29), QStringLiteral("1.2*D + 1.6*L"));
    ASSERT_TRUE(theProject.remove(dead));
    // The remaining case moves up: L was contributing case 2 and is now number 1.
    EXPECT_EQ(combo->contributingCases(), 1);
    EXPECT_EQ(combo->contributingCase(1), live);
    EXPECT_EQ(combo->list(29), QStringLiteral("1.6*L"));
    // D was the only included component, so the superposition is left with no contributing case.
    EXPECT_EQ(super->contributingCases(), 0);

    // A taken case is the caller's; putting it back (an undo) brings it back into the
    // combinations too.
    CLoadCase* taken = theProject.take(live);
    ASSERT_EQ(taken, live);
    EXPECT_EQ(theProject.loadCases(lcService), 0);
    EXPECT_EQ(combo->contributingCases(), 0);
    ASSERT_TRUE(theProject.add(taken));
    // Unlike an added copy, a case that was taken and put back is found under its identifier
    // again, and the combination has its old factor of 1.6 for it.
    EXPECT_EQ(theProject.loadCaseById(live->id()), live);
    EXPECT_EQ(combo->contributingCase(1), live);
    EXPECT_DOUBLE_EQ(combo->factor(live), 1.6);
}

TEST_F(LoadCaseTest, EquationCombinationFactorsBySourceTimesCaseFactor)
{
    CServiceCase* dead = addServiceCase("D", lsDead);
    CServiceCase* live = addServiceCase("L", lsLive);
    auto* eq = new CFactoredSourceCase("E");
    eq->setFactor(lsDead, 1.2);
    eq->setFactor(lsLive, 1.6);
    eq->setFactor(-1, 9.0); // ignored
    eq->caseFactor(0.5);
    eq->addLoadCase(dead);
    eq->addLoadCase(live);
    ASSERT_TRUE(theProject.add(eq));
    // Without the second argument the plain source factor is returned; with true it is multiplied
    // by the case factor, 1.6 x 0.5 = 0.8.
    EXPECT_DOUBLE_EQ(eq->factor(lsLive), 1.6);
    EXPECT_DOUBLE_EQ(eq->factor(lsLive, true), 0.8);
    // The cast picks the overload that takes a load case. It finds the factor of the case's source
    // and applies the case factor: 1.2 x 0.5 = 0.6.
    EXPECT_DOUBLE_EQ(eq->factor(static_cast<const CLoadCase*>(dead)), 0.6);
    // Reading with a number that is no source gives 0, which also shows that the 9.0 set above was
    // not stored.
    EXPECT_DOUBLE_EQ(eq->factor(-1), 0.0);
    EXPECT_EQ(eq->list(29), QStringLiteral("0.6*D + 0.8*L"));
}

TEST_F(LoadCaseTest, CopyTakesOnlyTheMarkedFieldGroups)
{
    CServiceCase* sc = addServiceCase("D");
    // An edited copy outside the project plays the part of the new values; it differs from sc in
    // four fields, of which two are marked for copying.
    CServiceCase edited(*sc);
    edited.name(QStringLiteral("Renamed"));
    edited.setLoadSource(lsLive);
    edited.setIgnoreFlag(true);
    edited.selfWeight(swVertical);

    // The flags are shared by all copies, so any left from an earlier copy would let further
    // fields through.
    CData::resetCopyFlags();
    CData::setCopyFlag(CServiceCase::flagLoadSource);
    CData::setCopyFlag(CLoadCase::flagIgnore);
    sc->copy(edited);
    EXPECT_EQ(sc->loadSource(), lsLive);
    EXPECT_TRUE(sc->ignoreFlag());
    EXPECT_EQ(sc->name(), QStringLiteral("D"));
    EXPECT_EQ(sc->selfWeight(), swNone);

    // The same flag number means another group on a combination.
    auto* combo = new CFactoredCase("C");
    ASSERT_TRUE(theProject.add(combo));
    CFactoredCase comboEdit(*combo);
    comboEdit.setCombinationType(cmbStrength);
    comboEdit.addLoadCase(sc);
    // Without this reset the two service case flags would still be set and be read as groups of
    // the combination.
    CData::resetCopyFlags();
    CData::setCopyFlag(CDependentCase::flagCombinationType);
    combo->copy(comboEdit);
    EXPECT_EQ(combo->combinationType(), cmbStrength);
    // comboEdit has sc as a contributing case, but only the combination type was marked, so the
    // list of combo stays empty.
    EXPECT_EQ(combo->contributingCases(), 0);

    // With no flag a copy takes every field (but a service case's loads stay its own).
    CData::resetCopyFlags();
    sc->copy(edited);
    EXPECT_EQ(sc->name(), QStringLiteral("Renamed"));
    EXPECT_EQ(sc->selfWeight(), swVertical);
}

TEST_F(LoadCaseTest, MovingLoadsFollowOnlyTheirOwnFlag)
{
    CServiceCase* movingCase = addServiceCase("Moving");
    // The loads are built in a case outside the project and reach movingCase only through copy.
    CServiceCase scratch(*movingCase);
    scratch.add(new CMovingLoad(QStringLiteral("Moving:M1"), *m1));
    scratch.add(new CMovingLoad(QStringLiteral("Moving:M2"), *m2));

    CData::resetCopyFlags();
    movingCase->copy(scratch);
    // With no flag set a copy takes every setting, yet moving loads are left out; they need
    // flagMovingLoads.
    EXPECT_FALSE(movingCase->haveMovingLoads());

    CData::setCopyFlag(CServiceCase::flagMovingLoads);
    movingCase->copy(scratch);
    ASSERT_EQ(movingCase->movingLoads(), 2);
    EXPECT_EQ(movingCase->movingLoad(2)->member(), m2);
    // The copied loads belong to the receiving case, not to scratch, which goes away at the end of
    // the test.
    EXPECT_EQ(movingCase->movingLoad(1)->loadCase(), movingCase);
    EXPECT_EQ(theProject.movingLoadCases(), 1);
    // A case with moving loads does not count as one that allows loads, and the project has no
    // other case here.
    EXPECT_EQ(theProject.loadCasesThatAllowLoads(), 0);

    // Assignment copies the case's settings, never its loads.
    CServiceCase assigned;
    assigned = *movingCase;
    EXPECT_EQ(assigned.movingLoads(), 0);
    // A clone, unlike an assignment, takes the moving loads along. It is never added to the
    // project, so the test owns it.
    std::unique_ptr<CServiceCase> cloned(static_cast<CServiceCase*>(movingCase->clone()));
    EXPECT_EQ(cloned->movingLoads(), 2);
    EXPECT_TRUE(cloned->isEqual(*movingCase));
}

TEST_F(LoadCaseTest, SuperpositionKeepsFactorsOfComponentsThatRemain)
{
    CServiceCase* dead = addServiceCase("D");
    CServiceCase* th = addServiceCase("TH");
    th->setTimeHistoryType(thHarmonic);
    auto* super = new CSuperCase;
    ASSERT_TRUE(theProject.add(super));
    super->updateCaseArray();
    // A static case gives one result set, a time history its maximum and minimum envelopes.
    ASSERT_EQ(super->componentCases(false), 3);
    EXPECT_EQ(super->componentCases(true), 0);
    // The arguments are the case, the result time and the factor; the time -3.0 names the maximum
    // envelope of a time history. Only this one of the three components becomes included.
    super->addComponent(th, -3.0, 1.5);
    EXPECT_EQ(super->componentCases(true), 1);
    EXPECT_EQ(CSuperCase::resultTimeName(-3.0, th), QStringLiteral("Maximum"));

    addServiceCase("L", lsLive);
    // The component list is built again to take in L, giving 1 + 2 + 1 = 4 components. The
    // included envelope must come through with its factor of 1.5.
    super->updateCaseArray();
    EXPECT_EQ(super->componentCases(false), 4);
    ASSERT_EQ(super->componentCases(true), 1);
    EXPECT_DOUBLE_EQ(super->caseInfo(1, true)->factor, 1.5);
    EXPECT_EQ(super->caseInfo(1, true)->loadCase(), th);
    // Components are numbered from 1 to 4 now, so 0 and 5 give null.
    EXPECT_EQ(super->caseInfo(0, false), nullptr);
    EXPECT_EQ(super->caseInfo(5, false), nullptr);
    (void)dead;
}

TEST_F(LoadCaseTest, ServiceCaseSourcesAndSelfWeight)
{
    CServiceCase* wind = addServiceCase("W", 12);
    EXPECT_TRUE(wind->isWindLoad());
    EXPECT_TRUE(wind->isDirectionalSource());
    EXPECT_FALSE(wind->isIceLoad());
    wind->setLoadSource(99); // not a source: unchanged
    EXPECT_EQ(wind->loadSource(), 12);
    EXPECT_FALSE(IsASCE7Source(20));
    EXPECT_TRUE(IsASCE7Source(lsLive));

    CServiceCase* dead = addServiceCase("D");
    // In this mode the weight acts against the vertical axis: the factor is -1 along axis 2 and 0
    // along the others.
    dead->selfWeight(swVertical);
    theProject.designCriteria().setVerticalDirection(2);
    EXPECT_DOUBLE_EQ(dead->selfWeightFactor(2), -1.0);
    EXPECT_DOUBLE_EQ(dead->selfWeightFactor(1), 0.0);
    // In this mode the three gravity factors hold as given, one per axis from 0 to 2, whatever the
    // vertical direction is.
    dead->selfWeight(swFactored);
    dead->gravityFactor(0.1, -1.0, 0.0);
    EXPECT_DOUBLE_EQ(dead->selfWeightFactor(0), 0.1);
    // The case has no loads, but self weight alone makes it count as not empty; without it the
    // case is empty again.
    EXPECT_FALSE(dead->isEmpty());
    dead->selfWeight(swNone);
    EXPECT_TRUE(dead->isEmpty());

    CServiceCase* live = addServiceCase("L", lsLive);
    live->setLiveLoadPattern(3);
    EXPECT_TRUE(live->isLiveLoadPattern());
    EXPECT_EQ(live->list(200), QString::fromLatin1(LoadSourceName[lsLive]));
}

// A case answers the position of its loads from an index it keeps while loads are appended; every
// other change (an insertion before the end, a load taken from the middle or the end, a copy of
// another case's loads, all removed) must leave the answers true.
TEST_F(LoadCaseTest, LoadPositionsStayTrueThroughEveryChange)
{
    CServiceCase* lc = addServiceCase("D");
    std::vector<CNodalLoad*> outside; // loads handed out again, owned here
    // Each held load must answer its own number and each load taken out must answer 0. Asking also
    // gives the case a chance to build its index, so the next change meets one that may be out of
    // date.
    auto expectPositions = [&](const char* step) {
        for (int i = 1; i <= lc->nodalLoads(); ++i)
            EXPECT_EQ(lc->index(lc->nodalLoad(i)), i) << step;
        for (CNodalLoad* l : outside)
            EXPECT_EQ(lc->index(l), 0) << step;
    };
    auto add = [&](const char* name) {
        auto* l = new CNodalLoad(QString::fromLatin1(name));
        EXPECT_TRUE(lc->add(l));
        return l;
    };
    CNodalLoad* a = add("a");
    CNodalLoad* b = add("b");
    expectPositions("appended");
    CNodalLoad* c = add("c");
    expectPositions("appended after a look-up");
    auto* first = new CNodalLoad(QStringLiteral("first"));
    // Inserting at 1 moves a, b and c to 2, 3 and 4, so positions learned before this are all
    // wrong.
    ASSERT_TRUE(lc->insert(first, 1));
    expectPositions("inserted before the others");
    EXPECT_FALSE(lc->add(b)); // already held
    // The order is first, a, b, c; taking a moves b to 2 and c to 3. The caller owns a taken load.
    outside.push_back(static_cast<CNodalLoad*>(lc->take(a)));
    expectPositions("taken from the middle");
    outside.push_back(static_cast<CNodalLoad*>(lc->take(c)));
    expectPositions("taken from the end");
    // The last load taken was c. It leaves the outside list before the check, which would
    // otherwise expect position 0 for it.
    ASSERT_TRUE(lc->add(outside.back()));
    outside.pop_back();
    expectPositions("put back at the end");

    std::unique_ptr<CServiceCase> clone(static_cast<CServiceCase*>(lc->clone()));
    EXPECT_EQ(clone->index(b), 0); // the clone holds copies
    EXPECT_EQ(clone->index(clone->nodalLoad(2)), 2);

    // A load of another case at the same place is not this case's; a held load given another
    // load's values keeps its own place.
    CServiceCase* other = addServiceCase("L");
    auto* x = new CNodalLoad(QStringLiteral("x"));
    ASSERT_TRUE(other->add(x));
    EXPECT_EQ(other->index(x), 1);
    EXPECT_EQ(lc->index(x), 0);
    *lc->nodalLoad(1) = *x;
    expectPositions("a load given another case's values");
    EXPECT_EQ(other->index(x), 1);

    // This ends the life of the loads still held, so b, c and first must not be used from here on;
    // only a, taken out earlier, remains for the check.
    lc->removeAllLoads();
    expectPositions("all removed");
    CNodalLoad* again = add("again");
    EXPECT_EQ(lc->index(again), 1);
    for (CNodalLoad* l : outside)
        delete l;
}

TEST_F(LoadCaseTest, SelectedLoadCountsFollowTheSelectionAndTheList)
{
    CServiceCase* lc = addServiceCase("D");
    auto add = [&](const char* name, bool selected) {
        auto* l = new CNodalLoad(QString::fromLatin1(name));
        if (selected)
            l->select();
        EXPECT_TRUE(lc->add(l));
        return l;
    };
    // The count and the selected loads by number that a walk over the loads gives, asked after
    // each change (the answer before it may be kept).
    auto expectCount = [&](int selected, const char* step) {
        EXPECT_EQ(lc->nodalLoads(true), selected) << step;
        EXPECT_EQ(lc->loads(true), selected) << step;
        std::vector<CNodalLoad*> walked;
        for (int i = 1; i <= lc->nodalLoads(); ++i)
            if (lc->nodalLoad(i)->isSelected())
                walked.push_back(lc->nodalLoad(i));
        EXPECT_EQ(int(walked.size()), selected) << step;
        std::vector<CNodalLoad*> numbered;
        // Selected loads are numbered from 1 in list order, and the number after the last one must
        // give null.
        for (int i = 1; i <= selected; ++i)
            numbered.push_back(lc->nodalLoad(i, true));
        EXPECT_EQ(numbered, walked) << step;
        EXPECT_EQ(lc->nodalLoad(selected + 1, true), nullptr) << step;
    };
    CNodalLoad* a = add("a", false);
    CNodalLoad* b = add("b", true);
    expectCount(1, "one of two selected");
    a->select();
    expectCount(2, "another selected");
    b->unSelect();
    expectCount(1, "one unselected");
    CNodalLoad* c = add("c", true);
    expectCount(2, "a selected load appended");
    auto* first = new CNodalLoad(QStringLiteral("first"));
    first->select();
    ASSERT_TRUE(lc->insert(first, 1));
    expectCount(3, "a selected load inserted");
    // The case gives up ownership with take, so the pointer deletes c at the end. Of the selected
    // loads first, a and c, two remain.
    std::unique_ptr<CLoad> taken(lc->take(c));
    expectCount(2, "a selected load taken");
    taken->unSelect(); // outside the case: its count stays
    expectCount(2, "a load outside unselected");
    CNodalLoad unselected(QStringLiteral("x"));
    *a = unselected;
    // Assignment carries the selection state over as well, so a is no longer selected and only
    // first counts.
    expectCount(1, "a load given an unselected load's values");
    std::unique_ptr<CServiceCase> clone(static_cast<CServiceCase*>(lc->clone()));
    EXPECT_EQ(clone->nodalLoads(true), 1);
    ASSERT_NE(clone->nodalLoad(1, true), nullptr);
    // Holding is judged by the load object itself: the clone's copy is not in lc, although its
    // values are the same.
    EXPECT_TRUE(clone->contains(clone->nodalLoad(1, true)));
    EXPECT_FALSE(lc->contains(clone->nodalLoad(1, true)));
    // The case holds first, a and b now, so the count becomes 3; the clone has loads of its own
    // and stays at 1.
    lc->selectAllLoads(true);
    expectCount(3, "all selected");
    EXPECT_EQ(clone->nodalLoads(true), 1);
    lc->removeAllLoads();
    expectCount(0, "all removed");
    add("again", true);
    expectCount(1, "one added again");
}

TEST_F(LoadCaseTest, DesignCriteriaKeepNorthHorizontalAndToleranceInRange)
{
    CDesignCriteria& c = theProject.designCriteria();
    c.setVerticalDirection(1);
    c.setNorthAxis(ndMinusZ);
    EXPECT_EQ(c.getNorthAxis(), ndMinusZ);
    c.setVerticalDirection(2); // north on the vertical axis moves to +X
    EXPECT_EQ(c.getNorthAxis(), ndPlusX);
    c.setNorthAxis(ndPlusZ); // refused: vertical
    EXPECT_EQ(c.getNorthAxis(), ndPlusX);
    c.setVerticalDirection(0);
    // North stood on +X, which has just become the vertical axis, so it moves to +Y instead.
    EXPECT_EQ(c.getNorthAxis(), ndPlusY);

    // The tolerance is held between 0.001 and 36: 40 is cut down to the upper limit and 0 raised
    // to the lower one.
    c.setNodeTolerance(40.0);
    EXPECT_DOUBLE_EQ(c.nodeTolerance(), 36.0);
    c.setNodeTolerance(0.0);
    EXPECT_DOUBLE_EQ(c.nodeTolerance(), 0.001);
}

TEST_F(LoadCaseTest, AutomaticCombinationsKeepTheirGroupByName)
{
    ASSERT_TRUE(theProject.addLoadCaseGroupName("ASCE 7-10 LRFD"));
    // A group name is taken only once; the repeat is refused and adds no second entry to the
    // joined list checked below.
    EXPECT_FALSE(theProject.addLoadCaseGroupName("ASCE 7-10 LRFD"));
    theProject.addLoadCaseGroupName("ASCE 7-10 ASD");
    auto* auto1 = new CFactoredSourceCase("A1");
    auto1->setIsAutogenerated(true);
    auto1->setGroup(theProject.loadCaseGroup(1));
    ASSERT_TRUE(theProject.add(auto1));
    EXPECT_EQ(auto1->group(), theProject.loadCaseGroup(1));
    // The names come in the order they were added, joined by a comma, and include the ASD group
    // although no combination uses it.
    EXPECT_EQ(theProject.getAutogeneratedLoadComboGroupNames(), QStringLiteral("ASCE 7-10 LRFD, ASCE 7-10 ASD"));
    // Emptying the groups must clear the pointer each combination has to its group. The group's
    // name stays with the combination, so it can still tell where it came from.
    theProject.emptyLoadCaseGroups();
    EXPECT_EQ(auto1->group(), nullptr);
    EXPECT_EQ(auto1->groupName(), QStringLiteral("ASCE 7-10 LRFD"));
}

} // namespace

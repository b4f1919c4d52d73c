// Named views: the project's views and the user's global styles, and the saved view's record.
#include "QMTData/SavedViewManager.h"
#include "QMTCore/DataFiles.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

CWindowFilter named(const QString& name, int windowType = wtModel)
{
    CWindowFilter f(windowType);
    f.setName(name);
    return f;
}

struct SavedViewManagerTest : testing::Test
{
    // Global styles outlive newProject, both in memory and on disk, so they have to be removed
    // separately or one test would see the styles of another.
    void SetUp() override
    {
        ASSERT_TRUE(SetupQMTDataFiles());
        removeStyles();
        theProject.newProject();
    }
    void TearDown() override
    {
        removeStyles();
        theProject.newProject();
    }
    static void removeStyles()
    {
        const QString path = CSavedViewManager::globalStylesPath();
        // One test puts a directory where the styles file belongs. QFile::remove handles the file
        // and removeRecursively the directory; whichever does not apply has no effect that matters
        // here.
        QFile::remove(path);
        QDir(path).removeRecursively();
        CSavedViewManager::resetGlobalStyles();
    }
    static QStringList names(const CSavedViewManager& m, int kind)
    {
        QStringList out;
        for (int i = 1; i <= m.views(kind); ++i)
            out << m.view(kind, i)->name();
        return out;
    }
    // Bound once, when the fixture is made. The tests go on using it after newProject, so the
    // project has to keep the same manager object.
    CSavedViewManager& manager = theProject.savedViewManager();
};

} // namespace

TEST_F(SavedViewManagerTest, ViewsByKindFoundByName)
{
    auto* dead = new CServiceCase("D");
    ASSERT_TRUE(theProject.add(dead));
    CWindowFilter plan = named(QStringLiteral("Plan"), wtResults);
    plan.setLoadCase(dead);
    ASSERT_TRUE(manager.addView(svProject, plan));
    ASSERT_TRUE(manager.addView(svProject, named(QStringLiteral("Elevation"))));
    // Copies the load case along with the rest, so that there is something for addView to drop
    // when the view becomes a global style.
    CWindowFilter style = plan;
    style.setName(QStringLiteral("Members only"));
    ASSERT_TRUE(manager.addView(svGlobal, style));

    EXPECT_EQ(names(manager, svProject), (QStringList{"Plan", "Elevation"}));
    EXPECT_EQ(names(manager, svGlobal), (QStringList{"Members only"}));
    // svAll puts the project's views before the global styles, so the style that is 1 under
    // svGlobal is 3 here, and findView counts the same way.
    EXPECT_EQ(names(manager, svAll), (QStringList{"Plan", "Elevation", "Members only"}));
    EXPECT_EQ(manager.view(svProject, 1)->loadCase(), dead) << "a project view keeps its case";
    EXPECT_EQ(manager.view(svGlobal, 1)->loadCase(), nullptr) << "a global style names no project's case";
    EXPECT_EQ(manager.view(svGlobal, 1)->windowType(), wtResults);
    EXPECT_EQ(manager.view(svProject, 0), nullptr);
    EXPECT_EQ(manager.view(svGlobal, 2), nullptr);
    EXPECT_EQ(manager.view(svAll, 4), nullptr);
    EXPECT_EQ(manager.views(5), 0);

    EXPECT_EQ(manager.findView(svProject, QStringLiteral("Elevation")), 2);
    EXPECT_EQ(manager.findView(svGlobal, QStringLiteral("Members only")), 1);
    EXPECT_EQ(manager.findView(svAll, QStringLiteral("Members only")), 3);
    // The lowest int, which cannot be taken for a position, as those start at 1. Spelled out once
    // so that a changed constant is noticed.
    EXPECT_EQ(manager.findView(svGlobal, QStringLiteral("Plan")), int(0x80000000));
    // Names are compared with their case: \"plan\" does not find \"Plan\".
    EXPECT_EQ(manager.findView(svProject, QStringLiteral("plan")), CSavedViewManager::kNotFound);

    // Refused: no name, a name of either kind, a kind that does not exist.
    EXPECT_FALSE(manager.addView(svProject, named(QString())));
    // A name must be unique across both kinds because updateView and removeView get a name and no
    // kind; a name used twice would leave the target open.
    EXPECT_FALSE(manager.addView(svProject, named(QStringLiteral("Members only"))));
    EXPECT_FALSE(manager.addView(svGlobal, named(QStringLiteral("Plan"))));
    EXPECT_FALSE(manager.addView(svAll, named(QStringLiteral("New"))));
    EXPECT_EQ(manager.views(svAll), 3);
}

TEST_F(SavedViewManagerTest, UpdatingAndRemovingGoByTheFiltersName)
{
    ASSERT_TRUE(manager.addView(svProject, named(QStringLiteral("Plan"))));
    ASSERT_TRUE(manager.addView(svGlobal, named(QStringLiteral("Style"))));

    CWindowFilter changed = named(QStringLiteral("Plan"), wtDesign);
    changed.setCamera({true, {0.1, 0.2, 0.3}, 4.0, {1, 2, 3}});
    ASSERT_TRUE(manager.updateView(changed));
    EXPECT_EQ(*manager.view(svProject, 1), changed);
    // The manager keeps no copy of its own: the change shows in the project's list as well.
    EXPECT_EQ(theProject.savedViews().item(1)->name(), QStringLiteral("Plan"));

    // The new name alone sends the same filter to the global style; the project view \"Plan\" is
    // not renamed.
    changed.setName(QStringLiteral("Style"));
    ASSERT_TRUE(manager.updateView(changed));
    EXPECT_EQ(manager.view(svGlobal, 1)->windowType(), wtDesign);
    EXPECT_EQ(manager.views(svProject), 1) << "an update never adds a view";

    EXPECT_FALSE(manager.updateView(named(QStringLiteral("Unknown"))));
    EXPECT_FALSE(manager.updateView(named(QString())));

    EXPECT_TRUE(manager.removeView(QStringLiteral("Style")));
    EXPECT_TRUE(manager.removeView(QStringLiteral("Plan")));
    EXPECT_FALSE(manager.removeView(QStringLiteral("Plan")));
    EXPECT_EQ(manager.views(svAll), 0);
}

TEST_F(SavedViewManagerTest, GlobalStylesServeEveryProjectAndComeBackAtTheNextStart)
{
    ASSERT_TRUE(manager.addView(svGlobal, named(QStringLiteral("Nodes"), wtModel)));
    ASSERT_TRUE(manager.addView(svGlobal, named(QStringLiteral("Results"), wtResults)));
    ASSERT_TRUE(manager.addView(svProject, named(QStringLiteral("Mine"))));

    // Another project: the styles, not the other project's views.
    theProject.newProject();
    EXPECT_EQ(names(manager, svAll), (QStringList{"Nodes", "Results"}));

    // The next start reads them back; removing one is kept too.
    CSavedViewManager::resetGlobalStyles();
    EXPECT_EQ(manager.views(svGlobal), 0);
    QString error;
    ASSERT_TRUE(manager.initialize(&error)) << error.toStdString();
    EXPECT_EQ(names(manager, svGlobal), (QStringList{"Nodes", "Results"}));
    EXPECT_EQ(manager.view(svGlobal, 2)->windowType(), wtResults);
    ASSERT_TRUE(manager.removeView(QStringLiteral("Nodes")));
    // Called without a reset first: the styles read must replace those in memory, or \"Results\"
    // would be listed twice.
    ASSERT_TRUE(manager.initialize());
    EXPECT_EQ(names(manager, svGlobal), (QStringList{"Results"}));

    // Without a file there are none.
    removeStyles();
    // A missing file is the normal first start and counts as success, unlike a damaged one.
    ASSERT_TRUE(manager.initialize());
    EXPECT_EQ(manager.views(svGlobal), 0);
}

TEST_F(SavedViewManagerTest, ADamagedOrUnwritableStylesFileChangesNothing)
{
    ASSERT_TRUE(manager.addView(svGlobal, named(QStringLiteral("Nodes"))));
    const QString path = CSavedViewManager::globalStylesPath();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray good = f.readAll();
    // Cuts the last three bytes, so the record begins well and ends too early. The file is closed
    // before initialize opens it by itself.
    f.resize(good.size() - 3);
    f.close();
    QString error;
    EXPECT_FALSE(manager.initialize(&error));
    EXPECT_EQ(error,
              QStringLiteral("The saved global view styles in '%1' cannot be read; they are left out.")
                  .arg(QDir::toNativeSeparators(path)));
    // \"Nodes\" was still in memory before the call; a failed read leaves no styles, neither old
    // nor half-read ones.
    EXPECT_EQ(manager.views(svGlobal), 0);

    // A styles file that cannot be written: the change is refused and nothing changes.
    removeStyles();
    // A directory of that name makes opening the file for writing fail. The style must then not
    // stay in memory either, or it would be gone at the next start.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(manager.addView(svGlobal, named(QStringLiteral("Lost"))));
    EXPECT_EQ(manager.views(svGlobal), 0);
    EXPECT_EQ(manager.findView(svAll, QStringLiteral("Lost")), CSavedViewManager::kNotFound);
}

// Runs without the fixture, so it has to start and leave with a new project itself. write takes
// the spoiled filters as they are; the checking is done in read.
TEST(SavedViewRecord, ImplausibleRecordsAreRefusedAndChangeNothing)
{
    theProject.newProject();
    auto* dead = new CServiceCase("D");
    ASSERT_TRUE(theProject.add(dead));
    CWindowFilter good = named(QStringLiteral("Plan"), wtResults);
    good.setLoadCase(dead);

    struct Case
    {
        const char* what;
        // Changes a copy of the sound filter before it is written, so each case differs from it in
        // one thing.
        std::function<void(CWindowFilter&)> spoil;
        bool linked; // the case is known to the reading scope
        bool ok;
    };
    const Case cases[] = {
        {"sound", [](CWindowFilter&) {}, true, true},
        {"an unknown case", [](CWindowFilter&) {}, false, false},
        {"a window type out of range", [](CWindowFilter& f) { f.setWindowType(8); }, true, false},
        {"a negative graph style", [](CWindowFilter& f) { f.setMemberGraphStyle(-1); }, true, false},
        {"a zoom of zero",
         [](CWindowFilter& f) {
             f.setCamera({true, {}, 0.0, {}});
         },
         true, false},
        {"an angle that is no number",
         [](CWindowFilter& f) {
             f.setCamera({true, {NAN, 0, 0}, 1.0, {}});
         },
         true, false},
    };
    for (const Case& c : cases) {
        CWindowFilter written = good;
        c.spoil(written);
        obfstream out;
        written.write(out);
        // Made anew in each round: the cases known to one scope must not carry over, or \"an
        // unknown case\" would find the one added for \"sound\".
        CDataLinks scope;
        if (c.linked)
            CDataLinks::add(dead);
        ibfstream in(out.data());
        // Starts from a recognisable state, so that a refused read which had already changed some
        // members would show in the comparison.
        CWindowFilter read = named(QStringLiteral("Before"));
        EXPECT_EQ(read.read(in), c.ok) << c.what;
        if (c.ok)
            EXPECT_EQ(read, written) << c.what;
        else
            EXPECT_EQ(read, named(QStringLiteral("Before"))) << c.what;
    }
    // A record cut short.
    obfstream out;
    good.write(out);
    CDataLinks scope;
    CDataLinks::add(dead);
    // Two bytes short, with the load case known, so the missing end is the only reason to refuse.
    ibfstream in(out.data().left(out.data().size() - 2));
    CWindowFilter read;
    EXPECT_FALSE(read.read(in));
    theProject.newProject();
}

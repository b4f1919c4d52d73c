// Design objects in the program's projects as a user meets them: a project that holds design
// groups, a design mesh and a connection group is opened, saved under another name with Save As,
// closed and opened again, and every object is found with its parameters.
#include "shell/ShellTestSupport.h"

#include "BVFile/QMTFileType.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/SteelParameters.h"
#include "QMTData/WoodParameters.h"
#include "common/ScriptedDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

// The design objects as a list a user could read: one line per object with its kind, name, type,
// members or plates and the parameters that tell them apart.
QStringList designListing()
{
    // Managers and groups number their objects from 1, so each loop runs up to and including the
    // count.
    QStringList out;
    for (int i = 1; i <= theGroupManager.groups(false); ++i) {
        const CDesignGroup* g = theGroupManager.group(i, false);
        QStringList members;
        for (int k = 1; k <= g->members(); ++k)
            members << g->member(k)->name();
        QString line = QStringLiteral("group %1: %2 [%3]").arg(g->name(), g->designName(), members.join(','));
        // The concrete parameter type decides the suffix. A cast that does not match gives null
        // and adds nothing, and a bool passed to arg prints as 1 or 0.
        if (auto* s = dynamic_cast<const CSteelParameters*>(g->parameters()))
            line += QStringLiteral(" spec %1 Fy %2 composite %3").arg(s->designCode).arg(s->fy).arg(s->composite);
        if (auto* w = dynamic_cast<const CWoodParameters*>(g->parameters()))
            line += QStringLiteral(" spec %1 bolts %2").arg(w->designCode).arg(w->boltCount);
        out << line;
    }
    for (int i = 1; i <= theMeshManager.meshes(false); ++i) {
        const CDesignMesh* d = theMeshManager.mesh(i, false);
        // The two-string arg fills %1 and %2 in one pass, so a percent sign in a name is not taken
        // for a placeholder. Each later call fills the lowest one left, so their order must follow
        // the text.
        out << QStringLiteral("mesh %1: %2 plates %3 plane %4 thickness %5")
                   .arg(d->name(), CorvaneName(d->designType()))
                   .arg(d->plates())
                   .arg(d->list(13))
                   .arg(d->parameters().designDetails().designThickness());
    }
    for (int i = 1; i <= theConnectionManager.groups(false); ++i) {
        const CConnectionGroup* c = theConnectionManager.group(i, false);
        out << QStringLiteral("connections %1: %2, %3 connections")
                   .arg(c->name(), c->typeName())
                   .arg(c->connectionCount());
    }
    return out;
}

class DesignProjectTest : public bvtest::ShellTest
{
protected:
    // A project written by the program's controller: a frame of four members, two plates, two
    // steel groups, a wood group, a design mesh and a connection group.
    void writeProject(const QString& path)
    {
        // A failed ASSERT returns from this helper only, not from the test. The listing then stays
        // empty, and the caller's check for five lines stops the test.
        ASSERT_TRUE(start());
        app->OnFileNew();
        std::vector<CMember*> m;
        std::vector<CNode*> n;
        for (int i = 0; i < 5; ++i)
            n.push_back(theController.generateNode(120.0 * i, 0, 0));
        // Member i joins nodes i and i+1, so the five nodes at x = 0 to 480 give four members end
        // to end.
        for (int i = 0; i < 4; ++i) {
            m.push_back(new CMember(n[size_t(i)], n[size_t(i + 1)]));
            ASSERT_TRUE(theController.add(m.back()));
        }
        auto* a = theController.generateNode(0, 120, 0);
        auto* b = theController.generateNode(120, 120, 0);
        // The corners go round the square in order: (0,0), (120,0), (120,120), (0,120).
        auto* plate = new CPlanar(n[0], n[1], b, a);
        ASSERT_TRUE(theController.add(plate));

        // Member numbers here are zero-based indexes into m. EXPECT is used because ASSERT cannot
        // return from a lambda that yields a value.
        auto group = [&](const char* name, int type, std::initializer_list<int> members) {
            auto* g = new CDesignGroup(name, type);
            for (int i : members)
                g->addMember(m[size_t(i)]);
            EXPECT_TRUE(theController.add(g));
            return g;
        };
        // The cast is unchecked, so the parameter class must match the design type passed to
        // group.
        auto* beams = static_cast<CSteelParameters*>(group("Beams", ecvSteel, {0, 1})->non_const_parameters());
        beams->composite = true;
        beams->designCode = 3;
        static_cast<CSteelParameters*>(group("Columns", ecvSteel, {2})->non_const_parameters())->fy = 36.0;
        static_cast<CWoodParameters*>(group("Joists", ecvWood, {3})->non_const_parameters())->boltCount = 4;
        auto* mesh = new CDesignMesh("Slab");
        mesh->addPlate(plate);
        mesh->setDesignThickness(10.0);
        ASSERT_TRUE(theController.add(mesh));
        auto* connections = new CConnectionGroup("Shear Tabs");
        connections->addConnection(CConnection("C1", ectShear, m[0]));
        ASSERT_TRUE(theController.add(connections));
        ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();
        // Taken while the objects are still in memory, because closing the project empties the
        // managers.
        listing = designListing();
        frame()->OnCommand(ID_FILE_CLOSE, 0);
    }

    // The state as written, against which both reopened projects are compared.
    QStringList listing;
};

TEST_F(DesignProjectTest, SaveAsCloseAndReopenKeepsEveryDesignObject)
{
    const QString first = QDir(bvtest::scratchDir()).filePath(QStringLiteral("design-first.bvp"));
    const QString second = QDir(bvtest::scratchDir()).filePath(QStringLiteral("design-second.bvp"));
    // A file left by an earlier run would satisfy the existence check below even if Save As wrote
    // nothing.
    QFile::remove(second);
    writeProject(first);
    ASSERT_EQ(listing.size(), 5);
    // Indexes 0 and 1 are M1 and M2. Fy 50 is not set in writeProject, unlike the 36 given to
    // Columns.
    EXPECT_EQ(listing[0], "group Beams: Steel [M1,M2] spec 3 Fy 50 composite 1");
    EXPECT_EQ(theGroupManager.groups(false), 0) << "closing the project forgets its design objects";

    ASSERT_NE(app->OpenDocumentFile(first), nullptr);
    EXPECT_EQ(designListing(), listing);
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), [&](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            chooser.selectFile(second);
            // accept is protected in QFileDialog, so it is invoked by name; the direct connection
            // runs it before the handler returns.
            QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
        });
        frame()->OnCommand(ID_FILE_SAVE_AS, 0);
    }
    ASSERT_TRUE(QFile::exists(second));
    frame()->OnCommand(ID_FILE_CLOSE, 0);
    // With nothing left in memory, the next match can only come from the second file.
    EXPECT_TRUE(designListing().isEmpty());

    ASSERT_NE(app->OpenDocumentFile(second), nullptr);
    EXPECT_EQ(designListing(), listing);
    // Member 3 was m[2], the sole member of Columns, which is the second group after Beams.
    EXPECT_EQ(theGroupManager.isMemberGrouped(static_cast<CMember*>(theModel.element(eeMember, 3, EScope::All))), 2);
}

} // namespace

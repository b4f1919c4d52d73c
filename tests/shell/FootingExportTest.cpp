// Export to Padloft: the value and mapping tables, when the command is offered, what it says
// when there is nothing to export, and the file a fake footing program is started with, read
// back with markup in the names. Tried as a user on the Portal Frame example: Analyze Now shows
// the results at once, and the supports' reactions go to the footing program.
#include "shell/ShellTestSupport.h"

#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodeIterator.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/ResultTypes.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVDocument.h"
#include "shell/FootingExport.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using bvtest::ScriptedMessageBoxes;

namespace {

constexpr UINT ID_FOOTING_EXPORT = 33067;

TEST(FootingExport, ValuesAreWholeThousandthsRoundedDownInFull)
{
    const struct
    {
        double value;
        // True for elements whose sense in the footing program is opposite to that of the
        // reaction.
        bool negate;
        const char* text;
    } cases[] = {
        {1.2345, false, "1234"},
        {-1.2345, false, "-1235"},
        {0.5, true, "-500"},
        {1234.567, false, "1234567"},
        {1.0e9, false, "1000000000000"},
        {0.0, true, "0"},
        {-0.0001, false, "-1"},
        {2.0, false, "2000"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // value tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(CFootingExport::footingValue(c.value, c.negate), QString::fromLatin1(c.text))
            << c.value << (c.negate ? " negated" : "");
}

// Directions are single bits: read with the reactions checked further on, 1, 2 and 4 are Fx, Fy
// and Fz, and 8, 16 and 32 are Mx, My and Mz. Going from Y to Z vertical moves each axis one step
// on, X to Y, Y to Z and Z to X. Axial goes from 2 to 4 that way and momentZ from 32 to 8. The
// sign of an element is no part of this mapping.
TEST(FootingExport, DirectionsAndSourcesFollowTheVerticalAxis)
{
    using F = CFootingExport;
    // Element: direction with X, Y and Z vertical.
    const struct
    {
        F::ETFootingForce force;
        int x, y, z;
    } directions[] = {
        {F::ffAxial, 1, 2, 4},  {F::ffMomentX, 32, 8, 16}, {F::ffMomentZ, 16, 32, 8},
        {F::ffShearX, 4, 1, 2}, {F::ffShearZ, 2, 4, 1},
    };
    for (const auto& d : directions) {
        // The second argument is the vertical axis: 0 for X, 1 for Y and 2 for Z.
        EXPECT_EQ(F::footingDirection(d.force, 0), d.x) << d.force;
        EXPECT_EQ(F::footingDirection(d.force, 1), d.y) << d.force;
        EXPECT_EQ(F::footingDirection(d.force, 2), d.z) << d.force;
    }
    // Source: code with Z and X vertical (Y keeps every code).
    const struct
    {
        // In these rows the directional codes turn within their own group. From 10 to 15 and from
        // 28 to 33 they move by 2 of 6 for Z vertical and by 4 of 6 for X vertical: 14 gives 16,
        // which wraps to 10. From 16 to 27 the steps are 4 and 8 of 12: 24 gives 28, which wraps
        // to 16. Codes 0, 9 and 34 stay as they are.
        int source, z, x;
    } sources[] = {
        {0, 0, 0},    {9, 9, 9},    {10, 12, 14}, {13, 15, 11}, {14, 10, 12}, {15, 11, 13},
        {16, 20, 24}, {19, 23, 27}, {20, 24, 16}, {23, 27, 19}, {24, 16, 20}, {27, 19, 23},
        {28, 30, 32}, {31, 33, 29}, {32, 28, 30}, {33, 29, 31}, {34, 34, 34},
    };
    for (const auto& s : sources) {
        EXPECT_EQ(F::footingSourceCode(s.source, 1), s.source);
        EXPECT_EQ(F::footingSourceCode(s.source, 2), s.z) << s.source;
        EXPECT_EQ(F::footingSourceCode(s.source, 0), s.x) << s.source;
    }
    // The name belongs to the turned code: 10 becomes 12 with Z vertical, so it reads "Wind +Y".
    // With Y vertical the same code is exported as "Wind +X".
    EXPECT_EQ(F::footingSourceName(10, 2), QStringLiteral("Wind +Y"));
}

// A project with supported nodes and service-case reactions, and a fake footing program that
// records the arguments it was started with.
class FootingExportTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The program found by an earlier test is remembered in static state, so it is dropped
        // before this test installs its own.
        CFootingExport::reset();
        a = node(0, 0);
        // The name holds characters that XML reserves, so the export must escape them for the name
        // to be read back unchanged.
        a->name(QStringLiteral("A<1>&\"x\""));
        a->fixSupport(63);
        b = node(120, 0);
        b->name(QStringLiteral("B2"));
        // 7 sets the low three of the six support bits that 63 sets for the first node.
        b->fixSupport(7);
        free = node(60, 100);
        dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theProject.add(dead));
        wind = new CServiceCase(QStringLiteral("Wind"));
        // The code decides the exported source name, "Wind +X". The other case keeps its initial
        // source and is exported as "Dead Load", so neither name is taken from the name of the
        // case.
        wind->setLoadSource(10);
        ASSERT_TRUE(theProject.add(wind));
        // Both cases share one layout. The order in which nodes are added fixes which six values
        // belong to which node: a first, then b, then free.
        auto layout = std::make_shared<CResultLayout>();
        for (CNode* n : {a, b, free})
            layout->addNode(n->id(), n->x(), n->y(), n->z());
        for (CServiceCase* sc : {dead, wind}) {
            CResultCase::Values v;
            // Six values for each of the three nodes.
            v.nodeDisplacement.assign(18, 0.0);
            // Wind gets twice the values of Dead, so that a mix-up of the two cases shows in the
            // exported numbers.
            const double k = sc == dead ? 1.0 : 2.0;
            // Each node has Fx, Fy, Fz, Mx, My, Mz in turn. Node a gets all six, b a force along Y
            // alone, and free zeros. The large My of a, 1234.567, must not turn up in the file,
            // because no footing element takes My when Y is vertical.
            v.nodeReaction = {1.2345 * k, 10.0 * k, -0.5 * k, 0.25 * k, 1234.567 * k, 0.5 * k, 0.0, 3.0 * k, 0.0,
                              0.0,        0.0,      0.0,      0.0,      0.0,          0.0,     0.0, 0.0,     0.0};
            ASSERT_TRUE(sc->results()
                            .obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)
                            ->setResults(sc->name(), layout, v));
        }
        theProject.title(QStringLiteral("Shed <north> & \"annex\""));
    }
    void TearDown() override
    {
        // Clears the remembered program, whose folder goes away with this fixture, so that the
        // next test does not find it.
        CFootingExport::reset();
        CommandTest::TearDown();
    }
    // Installs the fake program under the setting's name.
    QString installProgram(const char* setting, const char* exe)
    {
        const QString path = QDir(m_programs.path()).filePath(QString::fromLatin1(exe));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes one argument per line beside itself, first under a temporary name. The
        // rename makes the finished record appear in one step, so a reader waiting for the file to
        // exist cannot catch it half written.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
        script.close();
        // Without the execute permission the script could not be started as a program.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The setting holds the folder, not the program file, so several fake programs can share
        // the one folder.
        CSettingsStore::setValue(ETSettingsScope::Machine, QStringLiteral("SOFTWARE/QMT/Path/") + setting,
                                 m_programs.path());
        return path;
    }
    // The arguments the program recorded; empty when it did not run within the deadline.
    static QStringList recordedArguments(const QString& program)
    {
        QFile record(program + QStringLiteral(".args"));
        // The export does not wait for the program to finish, so the record can appear some time
        // after the command has returned.
        bvtest::waitUntil([&] { return record.exists(); }, 10000);
        if (!record.open(QIODevice::ReadOnly))
            return {};
        // The last line ends with a newline, which would otherwise add an empty entry at the end.
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    CNode *a = nullptr, *b = nullptr, *free = nullptr;
    CServiceCase *dead = nullptr, *wind = nullptr;
    // The folder is deleted with the fixture, along with the scripts and their records.
    QTemporaryDir m_programs;
};

TEST_F(FootingExportTest, TheCommandNeedsTheFootingProgram)
{
    checkRows("none installed",
              {{ID_FOOTING_EXPORT, false, "QMT Padrect is not installed, purchase this tool Today!"}});
    // The settings are read once per run.
    installProgram("Padrect10", "Padrect.exe");
    checkRows("installed meanwhile",
              {{ID_FOOTING_EXPORT, false, "QMT Padrect is not installed, purchase this tool Today!"}});
    // After the reset the settings are read again, and the program installed above is found.
    CFootingExport::reset();
    checkRows("rectangular", {{ID_FOOTING_EXPORT, true, nullptr}});
    EXPECT_TRUE(CFootingExport::isRectangularProgram());
    // With both, the footing program of "Padloft2" is used.
    const QString loft = installProgram("Padloft2", "Padloft2.exe");
    CFootingExport::reset();
    EXPECT_EQ(CFootingExport::programPath(), loft);
    EXPECT_FALSE(CFootingExport::isRectangularProgram());
}

// Each row prepares a selection or a state of the results in which the export must stop with its
// own message.
TEST_F(FootingExportTest, NothingToExportIsSaidSo)
{
    installProgram("Padloft2", "Padloft2.exe");
    struct Case
    {
        const char* what;
        // Runs after the selection has been cleared, so a row selects just what it needs.
        std::function<void()> prepare;
        const char* text;
    };
    // The last row throws away the results of both cases and nothing brings them back, so a row
    // that needs results has to stand before it.
    const Case cases[] = {
        {"no node selected", [] { theModel.unSelectEverything(); },
         "For the best results, please select some supported nodes first, then try again!"},
        {"only a free node", [this] { free->select(); },
         "Please select some supported nodes, with service-case results, before selecting this command!"},
        {"no results",
         [this] {
             a->select();
             dead->results().invalidate();
             wind->results().invalidate();
         },
         "You must have analysis results to export to Padloft, enable these in Analysis Options."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theModel.unSelectEverything();
        c.prepare();
        // A new script of boxes for each row keeps an expectation from being met by the box of
        // another row.
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromLatin1(c.text), IDOK);
        run(ID_FOOTING_EXPORT);
    }
}

TEST_F(FootingExportTest, TheProgramIsStartedWithTheReactionsOfTheSelectedNodes)
{
    const QString program = installProgram("Padloft2", "Padloft2.exe");
    a->select();
    b->select();
    // The unsupported node is selected as well, to show that it is passed over: two load sets are
    // expected below, not three.
    free->select();
    {
        ScriptedMessageBoxes boxes; // no box
        run(ID_FOOTING_EXPORT);
    }
    // The name is asked for after the run, since it is the export that gives the file its name.
    const QString file = CFootingExport::exportFileName();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(recordedArguments(program), (QStringList{"/import", QDir::toNativeSeparators(file)}));

    QFile xml(file);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray data = xml.readAll();
    // One element per line, indented with tabs.
    const QList<QByteArray> lines = data.split('\n');
    // value() returns an empty array when the line does not exist, so a short file fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(lines.value(0), QByteArray("<import_info>"));
    EXPECT_EQ(lines.value(1), QByteArray("\t<Padrect>"));
    EXPECT_TRUE(lines.value(2).startsWith("\t\t<project_name>"));
    EXPECT_FALSE(data.contains("e+")) << data.constData();

    // Read back: the names as they were, the forces of Y vertical.
    QXmlStreamReader reader(data);
    QString title;
    QStringList sets, sources;
    QMap<QString, QStringList> forces; // "node/source" -> element=value
    // These hold the load set and source opened last, and together they form the key of the force
    // elements inside them, for example "Node B2/Dead Load".
    QString set, source;
    while (!reader.atEnd()) {
        // End tags and white space between elements are skipped; the name and the text are taken
        // from the start tag on.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("project_name")) {
            title = reader.readElementText();
        } else if (name == QLatin1String("load_set")) {
            set = reader.attributes().value(QLatin1String("name")).toString();
            EXPECT_EQ(reader.attributes().value(QLatin1String("prefactored")), QLatin1String("false"));
            sets << set;
        } else if (name == QLatin1String("loads")) {
            source = reader.attributes().value(QLatin1String("source")).toString();
            sources << source;
        } else if (name != QLatin1String("import_info") && name != QLatin1String("Padrect")) {
            // Whatever is not one of the known containers counts as a force element. The list
            // keeps the order of the file, so the comparisons below check the order of the
            // elements too.
            forces[set + QLatin1Char('/') + source] << name + QLatin1Char('=') + reader.readElementText();
        }
    }
    // The loop also ends when the reader meets malformed XML, so the error has to be ruled out
    // before the collected values mean anything.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Shed <north> & \"annex\""));
    // A load set is named "Node " and the node's name.
    EXPECT_EQ(sets, (QStringList{"Node A<1>&\"x\"", "Node B2"}));
    EXPECT_EQ(sources, (QStringList{"Dead Load", "Wind +X", "Dead Load", "Wind +X"}));
    // Y vertical: axial Fy, momentX Mx, momentZ -Mz, shearX Fx, shearZ -Fz.
    EXPECT_EQ(forces.value(QStringLiteral("Node A<1>&\"x\"/Dead Load")),
              (QStringList{"axial=10000", "momentX=250", "momentZ=-500", "shearX=1234", "shearZ=500"}));
    // Twice the reactions, rounded after doubling: Fx is 2.469, which gives 2469 and not twice the
    // 1234 of Dead. Mz of 1.0 is negated to -1000, and Fz of -1.0 is negated to 1000.
    EXPECT_EQ(forces.value(QStringLiteral("Node A<1>&\"x\"/Wind +X")),
              (QStringList{"axial=20000", "momentX=500", "momentZ=-1000", "shearX=2469", "shearZ=1000"}));
    // Zero reactions are written as elements with 0, not left out.
    EXPECT_EQ(forces.value(QStringLiteral("Node B2/Dead Load")),
              (QStringList{"axial=3000", "momentX=0", "momentZ=0", "shearX=0", "shearZ=0"}));

    // A second export removes the first file; in a plane frame the out-of-plane elements go.
    theStructure.setType(esPlaneFrame);
    // The record of the first run must go, or the wait below would end at once with the old
    // arguments.
    QFile::remove(program + QStringLiteral(".args"));
    run(ID_FOOTING_EXPORT);
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_FALSE(recordedArguments(program).isEmpty());
    QFile second(CFootingExport::exportFileName());
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray plane = second.readAll();
    EXPECT_TRUE(plane.contains("<axial>"));
    EXPECT_TRUE(plane.contains("<momentZ>"));
    EXPECT_TRUE(plane.contains("<shearX>"));
    // momentX and shearZ carry Mx and Fz, which do not exist in a frame lying in the XY plane.
    EXPECT_FALSE(plane.contains("<momentX>")) << plane.constData();
    EXPECT_FALSE(plane.contains("<shearZ>"));
    // The export leaves its last file on disk, so the test removes it.
    QFile::remove(CFootingExport::exportFileName());
}

TEST_F(FootingExportTest, AProgramThatDoesNotStartIsSaidSo)
{
    installProgram("Padloft2", "Padloft2.exe");
    // The program is looked up first and its file deleted afterwards; the remembered path then
    // leads to nothing, and the failure comes at the start of the program.
    QFile::remove(CFootingExport::programPath());
    a->select();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("There was a problem with the export, you might try to manually import the file from "
                                "within Padloft, or edit the file and then import it."),
                 IDOK);
    run(ID_FOOTING_EXPORT);
    QFile::remove(CFootingExport::exportFileName());
}

TEST_F(FootingExportTest, AnAnalysedExampleShowsItsResultsAndSendsItsReactions)
{
    const QString program = installProgram("Padloft2", "Padloft2.exe");
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        // The nodes and cases made by the fixture are to be dropped, so the document is marked
        // unchanged before another is opened. The fixture's pointers are not used after this.
        CBVDocument::current()->SetModifiedFlag(false);
        const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
        ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    }
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    // The results are discarded and the model tab chosen, so that the valid case and the results
    // tab seen later can come from Analyze Now alone.
    theController.invalidateAllResults(-1, true);
    window->selectTab(wtModel);
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->OnCommand(MAKEWPARAM(ID_ANALYZE_NOW, 0), 0);
    }
    ASSERT_TRUE(theProject.haveAnyResults());
    // The results tab shows a result case straight away, not the model.
    EXPECT_EQ(window->activeTab(), wtResults);
    const CResultCase* shown = window->graphicView()->filter().resultCase();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isValid());
    EXPECT_TRUE(window->windowTitle().contains(shown->name())) << window->windowTitle().toStdString();

    // Every supported node selected and exported: one load set each, with their service loads.
    theModel.unSelectEverything();
    int supported = 0;
    for (CNodeIterator it(false); it; ++it)
        if (!(*it)->isFree(63)) {
            (*it)->select();
            ++supported;
        }
    // With no supported node the counts compared below would be zero on both sides and prove
    // nothing.
    ASSERT_GT(supported, 0);
    {
        ScriptedMessageBoxes boxes; // no box
        run(ID_FOOTING_EXPORT);
    }
    const QString file = CFootingExport::exportFileName();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(recordedArguments(program), (QStringList{"/import", QDir::toNativeSeparators(file)}));
    QFile xml(file);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray data = xml.readAll();
    // The space after the tag name keeps closing tags out of the count.
    EXPECT_EQ(data.count("<load_set "), supported) << data.constData();
    EXPECT_GE(data.count("<loads source="), supported) << data.constData();
    EXPECT_TRUE(data.contains("<axial>")) << data.constData();
    // On Windows an open file cannot be removed, so it is closed first.
    xml.close();
    QFile::remove(file);
}

} // namespace

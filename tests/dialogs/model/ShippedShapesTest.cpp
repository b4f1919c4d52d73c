// The shipped standard shape file: every shape generates at its sample values into a fresh model
// without a message, every category is offered, and every picture of the wizard has its shape.
// A damaged copy of the file (cut, flipped, spliced) never crashes or hangs the generator: each
// refused shape gets its message and makes nothing.
#include "BVUser/Controller.h"
#include "QMTData/DataFolder.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

using Generator = CStandardStructureGenerator;

QString shippedFile(const char* name)
{
    return BVDataFilePath(QString::fromLatin1(name));
}

// The sample values of each shape by its title: letter -> value.
QMap<QString, QMap<char, double>> samples()
{
    // Each line holds a title, a tab and pairs separated by spaces, such as "A=2.5 N=3". Blank
    // lines and lines starting with # are passed over.
    QMap<QString, QMap<char, double>> out;
    QFile f(shippedFile("GenerateStandard6.samples.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        EXPECT_EQ(parts.size(), 2) << line.toStdString();
        // Indexing creates the entry even if no pair follows, so a shape without letters still
        // counts as having sample values. A title that occurs twice has its pairs merged, with the
        // later value winning.
        QMap<char, double>& values = out[parts.value(0)];
        for (const QString& pair : parts.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            // For "A=2.5" the key is the first character and the number starts at the third; the
            // character between them must be the equals sign, which the next check covers.
            values[pair.at(0).toLatin1()] = pair.mid(2).toDouble(&ok);
            EXPECT_TRUE(ok && pair.at(1) == QLatin1Char('=')) << pair.toStdString();
        }
    }
    return out;
}

// The records of shape i filled with its sample values.
bool sampleRecords(const Generator& g, int shape, const QMap<char, double>& values, Generator::MeshParameterInfo& p,
                   Generator::MeshGradationInfo& gr)
{
    // The parameters have to be read first, because their count is passed to the call for the
    // gradations. If either fails, the records are not filled and the caller gets false.
    if (g.umGetParameterData(shape, p) != meshSuccess || g.umGetGradationData(shape, gr, p.count) != meshSuccess)
        return false;
    for (int k = 0; k < p.count; ++k) {
        // A letter without a sample is reported but does not stop the loop; its value then becomes
        // 0.
        EXPECT_TRUE(values.contains(p.names[std::size_t(k)])) << p.names[std::size_t(k)];
        p.values[std::size_t(k)] = values.value(p.names[std::size_t(k)]);
    }
    for (int k = 0; k < gr.count; ++k) {
        EXPECT_TRUE(values.contains(gr.names[std::size_t(k)])) << gr.names[std::size_t(k)];
        // Gradations are whole counts, so the sample is cut to an integer: 8.0 gives 8.
        gr.values[std::size_t(k)] = int(values.value(gr.names[std::size_t(k)]));
    }
    return true;
}

} // namespace

TEST(ShippedShapes, EveryShapeGeneratesAtItsSampleValues)
{
    Generator g;
    ASSERT_TRUE(g.ReadData(shippedFile("GenerateStandard6.txt")));
    EXPECT_EQ(g.umGetShapeFileVersion(), 3);
    ASSERT_GT(g.umGetNumberOfMeshes(), 0);
    const auto values = samples();
    // Filled over the whole loop. The categories are compared after it, since no single shape can
    // show that all of them are covered.
    QSet<int> categories;
    QSet<QString> titles;
    // Shapes are numbered from 1 up to and including the count.
    for (int shape = 1; shape <= g.umGetNumberOfMeshes(); ++shape) {
        QString title;
        ASSERT_EQ(g.umGetMeshTitle(shape, title), meshSuccess);
        SCOPED_TRACE(title.toStdString());
        EXPECT_FALSE(titles.contains(title)) << "titles are unique";
        titles.insert(title);
        ASSERT_TRUE(values.contains(title)) << "no sample values";
        ETMeshCategory category = mcOther;
        EXPECT_EQ(g.umGetMeshGroupType(shape, &category), meshSuccess);
        categories.insert(category);
        bool types[6] = {};
        ASSERT_EQ(g.umGetMeshStructureTypes(shape, types), meshSuccess);
        int type = 0;
        // Takes the highest type that the shape is offered for: with types 2 and 4 both set, 4 is
        // used. Zero is left for "none" and fails the assertion below.
        for (int t : {4, 3, 2, 1})
            if (types[t] && type == 0)
                type = t;
        ASSERT_NE(type, 0) << "offered for some structure type";

        Generator::MeshParameterInfo p;
        Generator::MeshGradationInfo gr;
        ASSERT_TRUE(sampleRecords(g, shape, values.value(title), p, gr));
        // The generator reads the same values from beside the file: what the wizard proposes.
        Generator::MeshParameterInfo proposed = p;
        Generator::MeshGradationInfo proposedCounts = gr;
        // Only the values are blanked. The letters and counts stay, as they tell sampleValues what
        // to fill in, and equality afterwards shows that it really filled them.
        proposed.values = {};
        proposedCounts.values = {};
        // One flag for each letter, with room for a full set of parameters and a full set of
        // gradations. A shape with 5 parameters and 2 gradations must end with exactly 7 flags
        // set.
        std::array<bool, 2 * Generator::kMaxLetters> has{};
        EXPECT_TRUE(g.sampleValues(shape, proposed, proposedCounts, has));
        EXPECT_EQ(proposed.values, p.values);
        EXPECT_EQ(proposedCounts.values, gr.values);
        EXPECT_EQ(std::count(has.begin(), has.end(), true), p.count + gr.count);
        // checkShape hands its finding back as a fault, which gives the failure a readable text.
        // The two checks after it are the ones that could show a message, so the message script is
        // set up before them.
        Generator::Fault fault;
        EXPECT_TRUE(g.checkShape(shape, p, gr, fault)) << g.faultText(fault).toStdString();
        bvtest::ScriptedMessageBoxes boxes; // any message fails the test
        EXPECT_EQ(g.umCheckParameterData(shape, p, gr, nullptr), meshSuccess);
        EXPECT_EQ(g.umCheckGradationData(shape, gr, p.count, nullptr), meshSuccess);

        // A project of its own for each shape, so the elements and the undo entry checked below
        // can only come from this one call.
        theController.openNewProject();
        // Set before generating, so the shape is made in a structure type it is offered for.
        theController.modify(ETStructure(type));
        EXPECT_EQ(g.umGenerate(shape, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshSuccess);
        // Members and plates are added together because a shape may consist of only one kind, like
        // a truss or a footing.
        EXPECT_GT(theModel.elements(eeMember, EScope::All).size() + theModel.elements(eePlanar, EScope::All).size(), 0)
            << "something is made";
        // The undo entry carries the name of the generation, so the user is offered to take back
        // the shape and not a single node or member.
        EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Standard"));
        theController.closeProject();
    }
    // Every category from 0 to 7 needs at least one shape, or the failure names the empty one.
    for (int c = 0; c < 8; ++c)
        EXPECT_TRUE(categories.contains(c)) << "no shape in " << MeshCategoryName[c];
}

TEST(ShippedShapes, HoweAndGridsMakeTheirMembers)
{
    Generator g;
    ASSERT_TRUE(g.ReadData(shippedFile("GenerateStandard6.txt")));
    const auto values = samples();
    // Looks a shape up by its exact title, so the test does not depend on its position in the
    // data. Numbers start at 1, which leaves 0 free for "not found".
    const auto find = [&](const QString& wanted) {
        for (int shape = 1; shape <= g.umGetNumberOfMeshes(); ++shape) {
            QString title;
            g.umGetMeshTitle(shape, title);
            if (title == wanted)
                return shape;
        }
        return 0;
    };
    struct Row
    {
        const char* title;
        // Exact totals at the sample values. Howe: 8 + 8 + 7 + 6 = 29. The grid has 6 lines of 5
        // pieces in each direction, so 30 twice makes 60. A changed sample value changes these
        // numbers as well.
        int members;
        int plates;
    };
    // Howe, 8 panels: 8 + 8 chords, 7 verticals, 2 x 3 diagonals. Member grid 5 x 5: 2 x 30.
    const Row rows[] = {
        {"Howe Truss", 29, 0}, {"Member Grid", 60, 0}, {"Rectangular Footing", 0, 24}, {"Continuous Beam", 8, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        const int shape = find(QString::fromLatin1(row.title));
        ASSERT_NE(shape, 0);
        Generator::MeshParameterInfo p;
        Generator::MeshGradationInfo gr;
        ASSERT_TRUE(sampleRecords(g, shape, values.value(QString::fromLatin1(row.title)), p, gr));
        theController.openNewProject();
        // All four are generated as a space frame, so the type is not looked up for each shape as
        // in the test above.
        theController.modify(esSpaceFrame);
        EXPECT_EQ(g.umGenerate(shape, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr), meshSuccess);
        // Both kinds are counted in every row, so a truss that made a stray plate, or a footing
        // that made a member, would fail too.
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), row.members);
        EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), row.plates);
        theController.closeProject();
    }
}

TEST(ShippedShapes, EveryPictureHasItsShape)
{
    Generator g;
    ASSERT_TRUE(g.ReadData(shippedFile("GenerateStandard6.txt")));
    QSet<QString> stems;
    for (int shape = 1; shape <= g.umGetNumberOfMeshes(); ++shape) {
        QString path;
        ASSERT_EQ(g.umGetMeshBitmap(shape, path), meshSuccess);
        // Folder and extension are dropped and the rest is put in capitals: "Howe.bmp" would be
        // kept as "HOWE". The comparison therefore depends on neither the letter case nor the
        // location of the picture.
        stems.insert(QFileInfo(path).completeBaseName().toUpper());
    }
    // Must be in capitals to match the collected names. The check goes one way: a name listed here
    // needs a shape, while a shape may use a picture that is not listed, and several shapes may
    // share one.
    const char* const pictures[] = {"3_HINGE_ARCH",
                                    "ARCH",
                                    "BEAM_COMP",
                                    "CLERESTORY",
                                    "CONT_BEAM",
                                    "CONT_BEAM_VARIED",
                                    "CYLND_IL",
                                    "CYLND_WO",
                                    "CYLND_WT",
                                    "FLOOR_GIRDERS",
                                    "FLOOR_GIRDERS_BEAMS_IN_X",
                                    "FLOOR_GIRDERS_BEAMS_IN_Z",
                                    "FOOTING_CIRCULAR",
                                    "FOOTING_L",
                                    "FOOTING_RECTANGULAR",
                                    "FOOTING_STEP",
                                    "FOOTING_T",
                                    "FRAME_BR",
                                    "FRAME_DIA",
                                    "FRAME_NB",
                                    "FRAME_UB",
                                    "GABEL",
                                    "GABET",
                                    "HIP",
                                    "HOWE",
                                    "KINGPOST",
                                    "MESH",
                                    "MONO-PITCH",
                                    "ROOFTRUSS",
                                    "RTANK_WO",
                                    "RTANK_WT",
                                    "SHEAR_BOTH",
                                    "SHEAR_BOTH_DIA",
                                    "SHEAR_CENTER",
                                    "SHEAR_CENTER_DIA",
                                    "SHEAR_ENDS",
                                    "SHEAR_ENDS_DIA",
                                    "SHEAR_LFT",
                                    "SHEAR_RT",
                                    "SP_TRUSS",
                                    "TRUSS_A",
                                    "TRUSS_B",
                                    "TRUSS_CAMBERED",
                                    "TRUSS_DOUBLE_FAN",
                                    "TRUSS_DOUBLE_FINK",
                                    "TRUSS_DOUBLE_HOWE_SCISSORS",
                                    "TRUSS_DUAL_SLOPE",
                                    "TRUSS_GABLE_END",
                                    "TRUSS_GAMBREL",
                                    "TRUSS_HIP",
                                    "TRUSS_I",
                                    "TRUSS_MANSARD",
                                    "TRUSS_MODIFIED_FAN",
                                    "TRUSS_MODIFIED_QUEEN_POST",
                                    "TRUSS_PITCHED_WARREN",
                                    "TRUSS_POLYNESIAN",
                                    "TRUSS_PRATT",
                                    "TRUSS_QUEEN_POST",
                                    "TRUSS_ROOM_IN_ATTIC",
                                    "TRUSS_S",
                                    "TRUSS_SCISSORED_HOWE",
                                    "TRUSS_SCISSORS_MONO",
                                    "TRUSS_SIMPLE_FINK",
                                    "TRUSS_TRIPLE_FINK",
                                    "TRUSS_VAULTED",
                                    "WALL_L",
                                    "WALL_T",
                                    "WALL_TAB",
                                    "WALL_TAH",
                                    "WALL_TAM",
                                    "WALL_TAP",
                                    "WTRUSS_A"};
    for (const char* stem : pictures)
        EXPECT_TRUE(stems.contains(QString::fromLatin1(stem))) << stem;
}

namespace {

// Generates every shape of a damaged file at the shipped samples (where its letters still have
// them, else 1) against a recording controller: a refused shape must say where and make nothing.
void generateAll(const QByteArray& content, const QMap<QString, QMap<char, double>>& values)
{
    // The same path is used for each damaged copy, so every call overwrites the one before.
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("Fuzzed.txt"));
    {
        // The inner block closes the file, which writes out what is still buffered before the
        // generator opens it by path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    Generator g;
    // Reading must succeed however damaged the content is, because faults are reported shape by
    // shape. If no shape is left, the loop below simply does not run.
    ASSERT_TRUE(g.ReadData(path));
    for (int shape = 1; shape <= g.umGetNumberOfMeshes(); ++shape) {
        QString title;
        g.umGetMeshTitle(shape, title);
        Generator::MeshParameterInfo p;
        Generator::MeshGradationInfo gr;
        // The results of these two calls are not checked, since a damaged shape may already fail
        // here. The verdict is taken from umGenerate alone.
        g.umGetParameterData(shape, p);
        g.umGetGradationData(shape, gr, p.count);
        // A title changed by the damage finds no samples and gives an empty map, so every letter
        // of that shape falls back to 1.
        const QMap<char, double> sample = values.value(title);
        for (int k = 0; k < p.count; ++k)
            p.values[std::size_t(k)] = sample.value(p.names[std::size_t(k)], 1.0);
        for (int k = 0; k < gr.count; ++k)
            gr.values[std::size_t(k)] = int(sample.value(gr.names[std::size_t(k)], 1.0));
        // Created anew for each shape, so the recorded calls and the message texts belong to this
        // shape only.
        bvtest::RecordingController controller;
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        const ETMeshError result = g.umGenerate(shape, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr);
        // Only two outcomes pass: a failure with exactly one message and no recorded call, or any
        // other result with no message at all.
        if (result == meshFailure) {
            ASSERT_EQ(boxes.texts().size(), 1) << "a refusal says why: " << title.toStdString();
            EXPECT_TRUE(controller.calls().empty()) << "a refused shape makes nothing: " << title.toStdString();
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty());
        }
    }
}

} // namespace

TEST(ShippedShapes, DamagedCopiesAreRefusedShapeByShape)
{
    QFile f(shippedFile("GenerateStandard6.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray shipped = f.readAll();
    const auto values = samples();
    // The fixed seed gives the same damage in every run, so a failing round can be repeated by its
    // number.
    QRandomGenerator random(74);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        QByteArray damaged = shipped;
        // The four kinds take turns, so 60 rounds give 15 of each.
        switch (round % 4) {
        case 0: // cut anywhere
            // The new length is between 0 and size - 1, so at least one byte is lost and the copy
            // may end up empty.
            damaged.truncate(random.bounded(int(damaged.size())));
            break;
        case 1: // bytes flipped
            // Twenty random places get a random byte. A place can be hit twice or be given the
            // byte it already had, so the real number of changes may be lower.
            for (int k = 0; k < 20; ++k)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            break;
        case 2: { // a piece moved elsewhere
            // The piece is up to 399 bytes long and is cut short at the end: starting 10 bytes
            // before it, a length of 300 moves just 10. The target is drawn after the removal, so
            // it fits the shortened data.
            const int from = random.bounded(int(damaged.size())), length = random.bounded(400);
            const QByteArray piece = damaged.mid(from, length);
            damaged.remove(from, length);
            damaged.insert(random.bounded(int(damaged.size())), piece);
            break;
        }
        case 3: // a huge token in a random line
            // The 5000 digits go in at any byte, so they may also split a word or lengthen a
            // number that was already there.
            damaged.insert(random.bounded(int(damaged.size())), QByteArray(5000, '9'));
            break;
        }
        // An ASSERT inside generateAll leaves only that call; the remaining rounds still run.
        generateAll(damaged, values);
    }
}

TEST(ShippedShapes, RandomExpressionsEndInAValueOrAFault)
{
    // Built in a lambda so the record can be const for all rounds. One value is fractional and one
    // negative, so the expressions are not limited to positive whole operands.
    const auto p = [] {
        Generator::MeshParameterInfo info;
        info.count = 2;
        info.names = {'A', 'B'};
        info.values = {2.5, -1};
        return info;
    }();
    Generator::MeshGradationInfo gr;
    gr.count = 1;
    gr.names = {'N'};
    gr.values = {3};
    // Holds the defined letters A, B and N beside digits, operators and other letters, so both
    // well-formed and meaningless expressions turn up.
    const char alphabet[] = "AB N#0123456789.+-*/^()PISNCOQTXE";
    QRandomGenerator random(7474);
    for (int round = 0; round < 20000; ++round) {
        std::string e;
        // The upper bound is excluded, so an expression has 1 to 39 characters and is never empty.
        const int length = random.bounded(1, 40);
        // The size of the array includes its closing null character; subtracting 1 keeps that out
        // of the expressions.
        for (int k = 0; k < length; ++k)
            e.push_back(alphabet[random.bounded(int(sizeof(alphabet) - 1))]);
        double v = 0;
        Generator::Fault fault;
        const int running = 4;
        // Called on the class, so no shape data has to be read. A successful result is not
        // compared with anything: the round passes once the call returns.
        if (!Generator::evaluate(e, &p, &gr, &running, v, fault)) {
            EXPECT_GE(fault.column, 1) << e;
            // Columns count from 1, and one past the last character is allowed for a fault at the
            // end: an expression of 3 characters may report columns 1 to 4.
            EXPECT_LE(fault.column, int(e.size()) + 1) << e;
            EXPECT_FALSE(fault.what.isEmpty()) << e;
        }
    }
}

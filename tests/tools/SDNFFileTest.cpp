// Steel-detailing files: the scan of the title block and the linear members (units, comments,
// offsets, releases), bad files as a table with their messages and lines, the import rules, the
// writer's exact text against a golden file, and a written file scanned back.
#include "tools/SDNFFile.h"

#include "BVUser/Controller.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The import's note for a section that the shape database does not have. The tests that import an
// unknown section script an answer to this text, so a change of wording in the importer has to be
// made here too.
const QString kMissingSection = QStringLiteral(
    "One or more members had section sizes that were not supported.  Please check member properties carefully.");

// A file of the given lines, ended by CR LF.
QByteArray file(const QStringList& lines)
{
    // The join puts CR LF between lines only, so the last line gets its own. The writer ends its
    // text the same way, which is why splitting that text gives one empty string at the end.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QStringList header()
{
    return {QStringLiteral("Packet 00"),  QStringLiteral("\"Steel & Co\""),  QStringLiteral("\"City Works\""),
            QStringLiteral("\"Hall 3\""), QStringLiteral("\"North Depot\""), QStringLiteral("\"12/01/26\" \"14:05\""),
            QStringLiteral("7 \"IFC\""),  QStringLiteral("\"AISC 360\"")};
}

// One member record: six lines.
QStringList record(int number, const QString& section, const QString& points, const QString& releases,
                   const QString& offsets = QStringLiteral("0 0"))
{
    // Both %1 marks take the number, so record 3 starts with 3 and has the piece mark B3.
    // Orientation 0.5 and flags 1 and 0 are fixed, which the tests on beta rely on. The points
    // argument holds six numbers, start x y z and end x y z; with the three zeros before and the
    // two after, the line has eleven reals.
    return {QStringLiteral("%1 0 0 0 \"Beam\" \"B%1\" 0").arg(number),
            QStringLiteral("\"%1\" \"A992\" 0.5 1 0").arg(section),
            QStringLiteral("0 0 0 ") + points + QStringLiteral(" 0 0"),
            offsets,
            QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00"),
            releases};
}

// Twelve release flags, all off. Flags 0 to 5 belong to end 1 and 6 to 11 to end 2, in the order
// x, y, z, rotation x, rotation y, rotation z.
const QString kFixed = QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0");

// The importer and the writer work on the global project, model, structure and undo list, so the
// tests share state. The fixture gives each test a fresh project and leaves a fresh one behind.
class SDNFFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the project is rebuilt first, then the structure type is set over
        // what the setup chose, and the undo list is emptied last so that the steps of the setup
        // are not on it. A space frame is needed because only that type takes the orientation
        // angle and keeps points off the plane without a change of type.
        theController.resetNewProject();
        theController.newProjectSetup(true);
        theStructure.setType(esSpaceFrame);
        theController.clearUndoList();
    }
    void TearDown() override
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
    }

    // Adds a node and returns the same object that the model holds, so a test can compare it by
    // pointer with the node of an imported member. The test does not delete it.
    CNode* node(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    // Adds a member from a to b. The order of the nodes fixes which one is end 1 and which is end
    // 2 for releases and for the points written to the file.
    CMember* member(CNode* a, CNode* b, const QString& name)
    {
        auto* m = new CMember(a, b);
        m->name(name);
        EXPECT_TRUE(theModel.add(m));
        return m;
    }
    // The index starts at 1 and follows the order in which members were added. The cast is
    // unchecked and relies on eeMember selecting members only.
    static CMember* memberAt(int i) { return static_cast<CMember*>(theModel.element(eeMember, i, EScope::All)); }
};

} // namespace

TEST_F(SDNFFileTest, ScanReadsTheTitleBlockAndTheMembers)
{
    QStringList lines = header();
    // Packet 10 opens with the length unit and the number of members, here 2. The comment line
    // stands between that line and the first record and must not be taken as part of either.
    lines << QStringLiteral("Packet 10") << QStringLiteral("\"inches\" 2") << QStringLiteral("# a comment line")
          << record(1, QStringLiteral("W10X33"), QStringLiteral("0 0 0 120 0 0"),
                    QStringLiteral("0 0 0 0 0 0 0 0 0 0 1 1"), QStringLiteral("1.5 -2"));
    QStringList second = record(2, QStringLiteral("W8X10"), QStringLiteral("120 0 0 120 96 0"),
                                QStringLiteral("1 0 0 1 0 0 0 0 0 0 0 1"));
    // Index 3 lies between the points and the offsets of the second record, so this comment line
    // falls inside a record. If the scan did not skip it, it would be read as the offsets.
    second.insert(3, QStringLiteral("#offsets follow"));
    // A further packet after the last member must neither fail the scan nor add to the members.
    lines << second << QStringLiteral("Packet 20") << QStringLiteral("anything");
    CSDNFContents c;
    // The scan returns a null string on success and the error message otherwise.
    ASSERT_TRUE(ScanSDNFText(file(lines), c).isNull());
    EXPECT_EQ(c.header.firm, QStringLiteral("Steel & Co"));
    EXPECT_EQ(c.header.client, QStringLiteral("City Works"));
    EXPECT_EQ(c.header.structure, QStringLiteral("Hall 3"));
    EXPECT_EQ(c.header.project, QStringLiteral("North Depot"));
    // Date and time are two quoted texts on one line of the file; the scan joins them with a
    // space.
    EXPECT_EQ(c.header.dateTime, QStringLiteral("12/01/26 14:05"));
    EXPECT_EQ(c.header.revision, QStringLiteral("7"));
    EXPECT_EQ(c.header.issueCode, QStringLiteral("IFC"));
    EXPECT_EQ(c.header.designCode, QStringLiteral("AISC 360"));
    ASSERT_EQ(c.members.size(), 2u);
    const CSDNFMember& m = c.members[0];
    EXPECT_EQ(m.number, 1);
    EXPECT_EQ(m.type, QStringLiteral("Beam"));
    EXPECT_EQ(m.pieceMark, QStringLiteral("B1"));
    EXPECT_EQ(m.section, QStringLiteral("W10X33"));
    EXPECT_EQ(m.grade, QStringLiteral("A992"));
    EXPECT_DOUBLE_EQ(m.orientation, 0.5);
    EXPECT_TRUE(m.flag1);
    EXPECT_FALSE(m.flag2);
    EXPECT_DOUBLE_EQ(m.end(0), 120.0);
    EXPECT_DOUBLE_EQ(m.offsets[0], 1.5);
    EXPECT_DOUBLE_EQ(m.offsets[1], -2.0);
    // The flags keep their place in the file: the last two of the line, positions 10 and 11, are
    // the rotations about y and z at end 2.
    for (size_t k = 0; k < 12; ++k)
        EXPECT_EQ(m.releases[k], k == 10 || k == 11) << k;
    const CSDNFMember& n = c.members[1];
    EXPECT_DOUBLE_EQ(n.end(1), 96.0);
    for (size_t k = 0; k < 12; ++k)
        EXPECT_EQ(n.releases[k], k == 0 || k == 3 || k == 11) << k;
}

// The unit name scales the start, the end and the offsets to inches. With "feet", the end x of 10
// becomes 120 and the first offset of 4 becomes 48.
TEST_F(SDNFFileTest, CoordinatesAndOffsetsAreConvertedFromEachUnitName)
{
    struct Case
    {
        const char* unit;
        double inches; // in one unit of the name
    };
    // The names cover singular, plural and short forms, a closing dot and mixed case. An unknown
    // name such as "furlongs" is no error: its numbers are taken as inches, factor 1.
    const Case cases[] = {
        {"inches", 1},
        {"in", 1},
        {"IN.", 1},
        {"inch", 1},
        {"feet", 12},
        {"ft", 12},
        {"Ft.", 12},
        {"foot", 12},
        {"meters", 1 / 0.0254},
        {"m", 1 / 0.0254},
        {"m.", 1 / 0.0254},
        {"Meter", 1 / 0.0254},
        {"millimeters", 1 / 25.4},
        {"mm", 1 / 25.4},
        {"mm.", 1 / 25.4},
        {"millimeter", 1 / 25.4},
        {"centimeters", 1 / 2.54},
        {"cm", 1 / 2.54},
        {"cm.", 1 / 2.54},
        {"centimeter", 1 / 2.54},
        {"furlongs", 1},
        {"", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unit);
        // There is no Packet 00 here, so this also shows that members can be scanned without a
        // title block.
        QStringList lines{QStringLiteral("Packet 10"), QStringLiteral("\"%1\" 1").arg(QLatin1String(k.unit))};
        lines << record(1, QStringLiteral("W10X33"), QStringLiteral("1 2 3 10 20 30"), kFixed, QStringLiteral("4 5"));
        CSDNFContents c;
        ASSERT_TRUE(ScanSDNFText(file(lines), c).isNull());
        ASSERT_EQ(c.members.size(), 1u);
        const double expected[6] = {1, 2, 3, 10, 20, 30};
        for (int a = 0; a < 3; ++a) {
            // The metric factors are not exact in binary, so a small tolerance is allowed instead
            // of equality.
            EXPECT_NEAR(c.members[0].start(a), expected[a] * k.inches, 1e-9);
            EXPECT_NEAR(c.members[0].end(a), expected[3 + a] * k.inches, 1e-9);
        }
        EXPECT_NEAR(c.members[0].offsets[0], 4 * k.inches, 1e-9);
        EXPECT_NEAR(c.members[0].offsets[1], 5 * k.inches, 1e-9);
        // The three reals before the points and the two after them are kept as they stand.
        EXPECT_DOUBLE_EQ(c.members[0].line3[0], 0.0);
    }
}

TEST_F(SDNFFileTest, BadFilesFailWithTheirMessageAndLine)
{
    // The message for a file in which no packet is found. It comes without a line number, unlike
    // the two messages for a bad packet, which are followed by a detail.
    const QString empty = QStringLiteral("This is not a valid file format or the file does not contain any usable "
                                         "information.  Please choose a different file.");
    const QString bad00 = QStringLiteral("Bad File Format in Packet 00.  Please choose a different file.");
    const QString bad10 = QStringLiteral("Bad File Format in Packet 10.  Please choose a different file.");
    // One character over the limit: 256 characters where the messages name 255 as the longest
    // text.
    const QString longText(SDNF_MAX_TEXT + 1, QLatin1Char('x'));
    // Swaps one line of a good title block, so that line is the only fault. Index i is reported as
    // line i + 1.
    auto withHeaderLine = [](int index, const QString& line) {
        QStringList h = header();
        h[index] = line;
        return h;
    };
    auto members = [](const QStringList& tail) {
        return QStringList{QStringLiteral("Packet 10"), QStringLiteral("\"in\" 1")} + tail;
    };
    QStringList goodRecord = record(1, QStringLiteral("W10X33"), QStringLiteral("0 0 0 120 0 0"), kFixed);
    // Works on a copy, so the good record stays whole for the cases that follow.
    auto recordWith = [&goodRecord](int index, const QString& line) {
        QStringList r = goodRecord;
        r[index] = line;
        return r;
    };
    struct Case
    {
        const char* what;
        QByteArray text;
        QString message; // the whole message, or its start followed by the line's detail
        QString detail;  // empty: no detail
    };
    // Each case breaks one thing, and the detail names the line and the field. A file that ends
    // too soon has no line to name, so its detail tells which member was being read: a count of 2
    // with one record given fails at member 2 of 2. The binary case passes its length of 10,
    // because its zero bytes would otherwise end the text; its literal is split so that the E is
    // not read as another hex digit.
    const Case cases[] = {
        {"an empty file", QByteArray(), empty, {}},
        {"no packet at all", file({QStringLiteral("Hello"), QStringLiteral("world")}), empty, {}},
        {"a binary file",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0",
                    10),
         empty,
         {}},
        {"the firm not quoted", file(withHeaderLine(1, QStringLiteral("Steel"))), bad00,
         QStringLiteral("Line 2: the firm is not a quoted text.")},
        {"the client not closed", file(withHeaderLine(2, QStringLiteral("\"City"))), bad00,
         QStringLiteral("Line 3: the client is not a quoted text.")},
        {"a project too long", file(withHeaderLine(4, QLatin1Char('"') + longText + QLatin1Char('"'))), bad00,
         QStringLiteral("Line 5: the project is longer than 255 characters.")},
        {"the time missing", file(withHeaderLine(5, QStringLiteral("\"12/01/26\""))), bad00,
         QStringLiteral("Line 6: the time is not a quoted text.")},
        {"the issue code unterminated", file(withHeaderLine(6, QStringLiteral("7 \"IFC"))), bad00,
         QStringLiteral("Line 7: the issue code is not closed with a double quote.")},
        {"the revision missing", file(withHeaderLine(6, QString())), bad00,
         QStringLiteral("Line 7: the revision number is missing.")},
        {"a title block cut short", file(header().mid(0, 6)), bad00,
         QStringLiteral("The file ends before the end of the title block.")},
        {"the unit not quoted", file({QStringLiteral("Packet 10"), QStringLiteral("inches 1")}), bad10,
         QStringLiteral("Line 2: the length unit is not a quoted text.")},
        {"the count missing", file({QStringLiteral("Packet 10"), QStringLiteral("\"inches\"")}), bad10,
         QStringLiteral("Line 2: the number of members is missing.")},
        {"a negative count", file({QStringLiteral("Packet 10"), QStringLiteral("\"inches\" -3")}), bad10,
         QStringLiteral("Line 2: the number of members -3 is below 0.")},
        {"a piece mark unterminated", file(members(recordWith(0, QStringLiteral("1 0 0 0 \"Beam\" \"B1 0")))), bad10,
         QStringLiteral("Line 3: the piece mark is not closed with a double quote.")},
        {"a section too long", file(members(recordWith(1, QStringLiteral("\"%1\" \"A\" 0 0 0").arg(longText)))), bad10,
         QStringLiteral("Line 4: the section name is longer than 255 characters.")},
        {"a word for a coordinate", file(members(recordWith(2, QStringLiteral("0 0 0 0 0 zero 120 0 0 0 0")))), bad10,
         QStringLiteral("Line 5: the start z 'zero' is not a number.")},
        {"a coordinate missing", file(members(recordWith(2, QStringLiteral("0 0 0 0 0 0 120 0")))), bad10,
         QStringLiteral("Line 5: the end z is missing.")},
        {"an offset missing", file(members(recordWith(3, QStringLiteral("0")))), bad10,
         QStringLiteral("Line 6: the second offset is missing.")},
        {"a release flag missing", file(members(recordWith(5, QStringLiteral("0 0 0 0 0 0 0 0 0 0 0")))), bad10,
         QStringLiteral("Line 8: the release flag is missing.")},
        {"a release flag not whole", file(members(recordWith(5, QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0.5")))), bad10,
         QStringLiteral("Line 8: the release flag '0.5' is not a whole number.")},
        {"a record cut short", file(members(goodRecord.mid(0, 4))), bad10,
         QStringLiteral("The file ends before the end of member 1 of 1.")},
        {"more members counted than given",
         file(QStringList{QStringLiteral("Packet 10"), QStringLiteral("\"in\" 2")} + goodRecord), bad10,
         QStringLiteral("The file ends before the end of member 2 of 2.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSDNFContents contents;
        contents.members.emplace_back(); // a failed scan leaves nothing behind
        // The contents go in with one member already in the list, so a scan that fails before it
        // clears its output would be noticed below.
        const QString error = ScanSDNFText(c.text, contents);
        // Where there is a detail, a blank line parts it from the message. The whole text is
        // compared, so a wrong line number fails as well.
        if (c.detail.isEmpty())
            EXPECT_EQ(error, c.message);
        else
            EXPECT_EQ(error.toStdString(), (c.message + QStringLiteral("\n\n") + c.detail).toStdString());
        EXPECT_TRUE(contents.members.empty());
    }
}

// The same content as a CR LF file, but joined with LF alone. A scan that split only at CR LF
// would see one long line.
TEST_F(SDNFFileTest, LineFeedsAloneAreReadToo)
{
    QStringList lines = header();
    lines << QStringLiteral("Packet 10") << QStringLiteral("\"in\" 1")
          << record(1, QStringLiteral("W10X33"), QStringLiteral("0 0 0 120 0 0"), kFixed);
    CSDNFContents c;
    ASSERT_TRUE(ScanSDNFText((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), c).isNull());
    EXPECT_EQ(c.header.designCode, QStringLiteral("AISC 360"));
    ASSERT_EQ(c.members.size(), 1u);
}

TEST_F(SDNFFileTest, ScanProgressIsToldForMoreThanAHundredMembers)
{
    // The two counts stand on either side of the limit: 100 members report nothing, 101 do.
    for (const int count : {100, 101}) {
        QStringList lines{QStringLiteral("Packet 10"), QStringLiteral("\"in\" %1").arg(count)};
        for (int i = 1; i <= count; ++i)
            lines << record(i, QStringLiteral("W10X33"), QStringLiteral("%1 0 0 %2 0 0").arg(i * 10).arg(i * 10 + 10),
                            kFixed);
        std::vector<std::pair<int, int>> told;
        CSDNFContents c;
        ASSERT_TRUE(
            ScanSDNFText(file(lines), c, [&told](int total, int done) { told.emplace_back(total, done); }).isNull());
        EXPECT_EQ(c.members.size(), size_t(count));
        if (count == 100) {
            EXPECT_TRUE(told.empty());
        } else {
            // For 101 members there are 102 calls, which fits one call with 0 done before the
            // first member and one after each member. The total comes first in the pair, then the
            // number done.
            ASSERT_EQ(told.size(), 102u);
            EXPECT_EQ(told.front(), std::make_pair(101, 0));
            EXPECT_EQ(told.back(), std::make_pair(101, 101));
        }
    }
}

TEST_F(SDNFFileTest, ImportMakesNodesAndMembersAsOneUndoStep)
{
    // The expected results depend on the database having this shape. Stopping here tells a missing
    // shape apart from a fault in the import.
    ASSERT_NE(ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")), nullptr);
    theProject.annotation(QStringLiteral("Existing note"));
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    member(a, b, QStringLiteral("Old"));
    // Three records, one for each outcome. The first runs from node b back to node a, with an end
    // x of 0.001 instead of 0: neither the reversed direction nor the small distance makes it a
    // new member. The second starts 0.0005 from node b and must use that node. The third starts at
    // the node which the second one made.
    QStringList lines = header();
    lines << QStringLiteral("Packet 10")
          << QStringLiteral("\"in\" 3")
          // joins two nodes already joined by a member: ignored
          << record(1, QStringLiteral("W14X90"), QStringLiteral("120 0 0 0.001 0 0"), kFixed)
          // a new member on node b and a new node, a database section, releases and offsets
          << record(2, QStringLiteral("W14X90"), QStringLiteral("120 0.0005 0 120 96 0"),
                    QStringLiteral("0 0 0 0 0 1 0 0 0 1 1 1"), QStringLiteral("1.5 2.5"))
          // a section the database does not have
          << record(3, QStringLiteral("NOSUCH99"), QStringLiteral("120 96 0 240 96 0"), kFixed);
    CSDNFContents c;
    ASSERT_TRUE(ScanSDNFText(file(lines), c).isNull());
    bvtest::ScriptedMessageBoxes boxes;
    // Only the third record has an unknown section, so one answer is scripted.
    boxes.expect(kMissingSection, IDOK);
    int steps = 0;
    const CSDNFImportResult r = ImportSDNFMembers(c, [&steps] { ++steps; });
    // Progress is told for each record, the ignored one included: 3 steps for 2 members added.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.modified, 0);
    EXPECT_EQ(r.ignored, 1);
    EXPECT_FALSE(r.nodeFailed);
    EXPECT_FALSE(r.memberFailed);
    EXPECT_FALSE(r.madeSpaceFrame);
    // An unknown section does not stop the member from being added. It sets this flag, and the
    // member is left without a database shape, as checked below.
    EXPECT_TRUE(r.sectionMissing);
    // Two nodes were there before; the import adds those at (120, 96) and (240, 96). The points
    // within 0.001 of nodes a and b make no nodes.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 4);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    const CMember* m2 = memberAt(2);
    EXPECT_EQ(m2->node(1), b);
    EXPECT_DOUBLE_EQ(m2->node(2)->y(), 96.0);
    EXPECT_EQ(m2->property(1).dbShapeName(), QStringLiteral("W14X90"));
    EXPECT_DOUBLE_EQ(m2->property(1).beta(), 0.5); // a space frame takes the orientation
    // The record has flags 5, 9, 10 and 11 set. Flag 5 is the rotation about z at end 1; 9 to 11
    // are the three rotations at end 2, which is why the code there must equal exactly these three
    // bits.
    EXPECT_TRUE(m2->isReleased(1, edRZ));
    EXPECT_FALSE(m2->isReleased(1, edRY));
    EXPECT_EQ(m2->releaseCode(2), edRX | edRY | edRZ);
    // The two offsets of the file change places and one changes sign: the second, 2.5, is the
    // local y offset, and the first, 1.5, is the negative of the local z offset.
    EXPECT_DOUBLE_EQ(m2->centerlineOffset(edY), 2.5);
    EXPECT_DOUBLE_EQ(m2->centerlineOffset(edZ), -1.5);
    EXPECT_TRUE(memberAt(3)->property(1).dbShapeName().isEmpty());
    // The title block is added after the existing note, parted from it by a blank line. The lines
    // are joined by CR LF with none after the last.
    EXPECT_EQ(
        theProject.annotation(),
        QStringLiteral("Existing note\r\n\r\nFirm:   Steel & Co\r\nClient:   City Works\r\nStructure:   Hall 3\r\n"
                       "Project:   North Depot\r\nDate/Time:   12/01/26 14:05\r\nRevision #:   7\r\n"
                       "Issue Code:   IFC\r\nDesign Code:   AISC 360"));
    // One undo step takes the whole import back.
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Import From Steel Detailer File"));
    // The setup cleared the undo list and the import is the latest change, so a single undo must
    // remove the new nodes and members and the added title block, but not the nodes and the member
    // that were there before.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    EXPECT_EQ(theProject.annotation(), QStringLiteral("Existing note"));
}

TEST_F(SDNFFileTest, TheMissingSectionNoteShowsOncePerImport)
{
    // Both records lack a known section, yet one answer is scripted for each import. The second
    // import of the same contents covers a note that is remembered from one import to the next.
    QStringList lines{QStringLiteral("Packet 10"), QStringLiteral("\"in\" 2")};
    lines << record(1, QStringLiteral("NOSUCH1"), QStringLiteral("0 0 0 120 0 0"), kFixed)
          << record(2, QStringLiteral("NOSUCH2"), QStringLiteral("120 0 0 240 0 0"), kFixed);
    CSDNFContents c;
    ASSERT_TRUE(ScanSDNFText(file(lines), c).isNull());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        theController.resetNewProject();
        theController.newProjectSetup(true);
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(kMissingSection, IDOK);
        EXPECT_EQ(ImportSDNFMembers(c).added, 2);
    }
}

TEST_F(SDNFFileTest, APointOffThePlaneMakesAPlaneFrameASpaceFrame)
{
    struct Case
    {
        const char* what;
        const char* points;
        bool space;
    };
    // The plane is z = 0. Start and end are each moved off it in a separate case, so a check of
    // one end alone would fail. The section is one the database has, so no note has to be
    // answered.
    const Case cases[] = {
        {"in the plane", "0 0 0 120 0 0", false},
        {"end off the plane", "0 0 0 120 0 48", true},
        {"start off the plane", "0 0 48 120 0 0", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case needs its own project, since an import may change the structure type and would
        // leave its member for the next case.
        theController.resetNewProject();
        theController.newProjectSetup(true);
        theStructure.setType(esPlaneFrame);
        QStringList lines{QStringLiteral("Packet 10"), QStringLiteral("\"in\" 1")};
        lines << record(1, QStringLiteral("W14X90"), QString::fromLatin1(k.points), kFixed);
        CSDNFContents c;
        ASSERT_TRUE(ScanSDNFText(file(lines), c).isNull());
        const CSDNFImportResult r = ImportSDNFMembers(c);
        EXPECT_EQ(r.added, 1);
        EXPECT_EQ(r.madeSpaceFrame, k.space);
        EXPECT_EQ(theStructure.type, k.space ? esSpaceFrame : esPlaneFrame);
        // Only a space frame takes the orientation angle.
        EXPECT_DOUBLE_EQ(memberAt(1)->property(1).beta(), k.space ? 0.5 : 0.0);
    }
}

TEST_F(SDNFFileTest, TheWriterMatchesItsGoldenFile)
{
    theProject.company(QStringLiteral("Brevant Structures"));
    CNode* a = node(0, 0, 0);
    CNode* b = node(0, 144, 0);
    CNode* c = node(240, 144, 0);
    CMember* column = member(a, b, QStringLiteral("C1"));
    // This is a copy of the member's property. Filling it from the database changes nothing in the
    // model until it is set back on the member two lines below.
    CProperty section = column->property(1);
    section.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
    column->property(section, 1);
    // The grade is the material each member has: a database steel, and the model's plain steel.
    column->non_const_material().SetupFromDBMaterial(*MatDB::g_MaterialDatabase.FindMaterial(QStringLiteral("A992")));
    // The angle is written in the unit it is held in, without conversion. As pi / 2 has no finite
    // decimal form, the golden text also fixes how many digits are written.
    const double beta = M_PI / 2;
    column->changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
    CMember* beam = member(b, c, QStringLiteral("B1"));
    // In the file these releases become flag 11 for end 2 and flag 4 for end 1. The offsets below
    // are written as 3, the negative of z, and then 1.25.
    beam->setRelease(2, edRZ, true);
    beam->setRelease(1, edRY, true);
    beam->setCenterlineOffset(edY, 1.25);
    beam->setCenterlineOffset(edZ, -3);
    CSDNFExportOptions options;
    options.client = QStringLiteral("City Works");
    options.project = QStringLiteral("North Depot");
    options.projectCont = QStringLiteral("Phase 2");
    options.revision = 12;
    options.issueCode = QStringLiteral("IFC");
    options.designCode = QStringLiteral("AISC 360");
    int written = -1;
    // The date is passed in, not read from the clock, so the text is the same on each run and can
    // be compared with a stored file.
    const QByteArray text = SDNFExportText(options, false, QDateTime(QDate(2026, 12, 1), QTime(14, 5)), &written);
    EXPECT_EQ(written, 2);
    QFile golden(QDir(bvtest::sourceDir()).filePath(QStringLiteral("tests/tools/golden/steel-frame.sdnf")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.toStdString(), golden.readAll().toStdString());

    // In a plane frame the beta angle is written as 0.
    theStructure.setType(esPlaneFrame);
    // The text has eight lines of title block, then the packet and unit lines, so the records
    // start at index 10. Index 11 is the section line of the column, the first member written. A
    // default QDateTime is not valid, and index 5, the date line, is then empty.
    const QStringList plane =
        QString::fromUtf8(SDNFExportText(options, false, QDateTime())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(plane[5], QString()); // no date
    EXPECT_EQ(plane[11], QStringLiteral("\"W14X90\" \"A992\" 0 0 0"));
}

TEST_F(SDNFFileTest, TheWriterTakesTheSelectedMembersAndLeavesOutAMemberWithoutBothNodes)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CNode* c = node(240, 0, 0);
    member(a, b, QStringLiteral("M1"));
    CMember* m2 = member(b, c, QStringLiteral("M2"));
    // A member whose second node is null has no end point to write. It is also selected below, so
    // it must be left out in both cases.
    auto* loose = new CMember(c, nullptr);
    loose->name(QStringLiteral("Loose"));
    ASSERT_TRUE(theModel.add(loose));
    member(c, a, QStringLiteral("M3"))->select();
    m2->select();
    loose->select();
    struct Case
    {
        bool selectedOnly;
        int count;
        QStringList names;
    };
    // The loose member was added before M3. The records are still numbered without a gap: M3 is
    // number 3 when all members are written and number 2 when only the selected ones are.
    const Case cases[] = {{false, 3, {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}},
                          {true, 2, {QStringLiteral("M2"), QStringLiteral("M3")}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.selectedOnly);
        EXPECT_EQ(SDNFExportCount(k.selectedOnly), k.count);
        int written = 0;
        int steps = 0;
        const QByteArray text =
            SDNFExportText({}, k.selectedOnly, QDateTime::currentDateTime(), &written, [&steps] { ++steps; });
        EXPECT_EQ(written, k.count);
        // Progress is told per written record, so the member left out makes no step.
        EXPECT_EQ(steps, k.count);
        const QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines[9], QStringLiteral("\"inches\" %1").arg(k.count));
        // Ten lines before the records, six for each record and the empty string after the last CR
        // LF: 29 for three members, 23 for two. The size is checked first because the loop below
        // reads by index.
        ASSERT_EQ(lines.size(), 10 + 6 * k.count + 1);
        for (int i = 0; i < k.count; ++i)
            EXPECT_EQ(lines[10 + 6 * i], QStringLiteral("%1 0 0 0 \"%2\" \"Piece Mark\" 0").arg(i + 1).arg(k.names[i]));
        CSDNFContents back;
        ASSERT_TRUE(ScanSDNFText(text, back).isNull());
        EXPECT_EQ(back.members.size(), size_t(k.count));
    }
}

TEST_F(SDNFFileTest, AWrittenFileScansBackToTheSameRecords)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(12.5, 144, -36);
    // The quotes in the name test the writer, since texts in the file are themselves enclosed in
    // double quotes.
    CMember* m = member(a, b, QStringLiteral("Brace \"X\""));
    m->setRelease(1, edRX, true);
    m->setRelease(2, edY, true);
    m->setCenterlineOffset(edY, 0.75);
    m->setCenterlineOffset(edZ, 2);
    const double beta = 0.25;
    m->changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
    CSDNFExportOptions options;
    options.client = QStringLiteral("Client");
    // Large enough to show a group separator or an exponent if the number were formatted as a
    // real.
    options.revision = 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.sdnf"));
    int written = 0;
    ASSERT_TRUE(WriteSDNFFile(path, options, false, &written).isNull());
    EXPECT_EQ(written, 1);
    CSDNFContents back;
    ASSERT_TRUE(ScanSDNFFile(path, back).isNull());
    EXPECT_EQ(back.header.client, QStringLiteral("Client"));
    EXPECT_EQ(back.header.revision, QStringLiteral("1000000"));
    ASSERT_EQ(back.members.size(), 1u);
    const CSDNFMember& r = back.members[0];
    EXPECT_EQ(r.type, QStringLiteral("Brace 'X'")); // a double quote would end the text early
    EXPECT_DOUBLE_EQ(r.orientation, 0.25);
    const double expected[6] = {0, 0, 0, 12.5, 144, -36};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(r.start(k), expected[k]);
        EXPECT_DOUBLE_EQ(r.end(k), expected[3 + k]);
    }
    // The reverse of the import's rule: the z offset of 2 is written first as -2, then the y
    // offset of 0.75.
    EXPECT_DOUBLE_EQ(r.offsets[0], -2.0);
    EXPECT_DOUBLE_EQ(r.offsets[1], 0.75);
    // Flag 3 is the rotation about x at end 1, and flag 7 is 6 + 1, the movement along y at end 2.
    for (size_t k = 0; k < 12; ++k)
        EXPECT_EQ(r.releases[k], k == 3 || k == 7) << k;

    // Imported into a new project, the member comes back as it was.
    theController.resetNewProject();
    theController.newProjectSetup(true);
    // Set again because the reset replaced the structure; the orientation checked at the end is
    // taken only by a space frame.
    theStructure.setType(esSpaceFrame);
    bvtest::ScriptedMessageBoxes boxes;
    boxes.answerDefaults(); // the member had no database section
    EXPECT_EQ(ImportSDNFMembers(back).added, 1);
    const CMember* in = memberAt(1);
    // Comparing the whole code shows that this release came back and that no other was set at that
    // end.
    EXPECT_EQ(in->releaseCode(1), edRX);
    EXPECT_EQ(in->releaseCode(2), edY);
    EXPECT_DOUBLE_EQ(in->centerlineOffset(edY), 0.75);
    EXPECT_DOUBLE_EQ(in->centerlineOffset(edZ), 2.0);
    EXPECT_DOUBLE_EQ(in->property(1).beta(), 0.25);
}

TEST_F(SDNFFileTest, AFileThatCannotBeWrittenSaysWhyAndWritesNothing)
{
    QTemporaryDir dir;
    // The folder "missing" is not created, so the file can be neither written nor, further down,
    // read.
    const QString path = dir.filePath(QStringLiteral("missing/frame.sdnf"));
    // Starts at a value other than 0, so the check below shows that the failed write sets the
    // count itself.
    int written = 5;
    const QString error = WriteSDNFFile(path, {}, false, &written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(QFile::exists(path));
    CSDNFContents c;
    // Only the start is compared, because the reason after the colon comes from the system and
    // differs between platforms.
    EXPECT_TRUE(ScanSDNFFile(path, c).startsWith(QStringLiteral("The file '%1' could not be opened: ").arg(path)));
}

// STAAD.GMR as the STAAD input reader walks it: the rule names and texts of small inputs, searches
// over a real file, and errors with their position.
#include "StaadSamples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using pgtest::outline;

namespace {

// A fixture loads STAAD.GMR into its own parser for each test, and the tests feed it inputs and
// compare the resulting trees, texts and errors with literals. parse() runs one input and also
// holds the result against ParseCheck::fault(), found() turns all matches of a pattern into one
// comparable string, and error() reads the first error. Queries concern the input parsed last, so
// a test reads its nodes and errors before parsing again. Many expected lines, columns and counts
// are tied to the exact text of kFrame. The last test parses nothing and reads the grammar file as
// plain text.
class StaadGrammar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // parser without its grammar.
        ASSERT_TRUE(p.LoadGrammar(staadtest::grammarPath())) << p.GetGrammarError().bytes().constData();
    }

    // The result says only whether the parser reported errors. The fault check applies to good and
    // bad inputs alike and is a non-fatal EXPECT, so an inconsistent result fails the test while
    // the caller still gets its answer.
    bool parse(const QByteArray& input)
    {
        p.SetInputText(input, QStringLiteral("test.std"));
        p.ParseFile();
        EXPECT_EQ(ParseCheck::fault(p, input), QString());
        return p.GetErrorCount() == 0;
    }
    // The outlines of every node the pattern finds, joined by " | ".
    std::string found(const char* pattern, int start = 0)
    {
        std::string out;
        const int search = p.FindAll(pattern, start);
        // A search handle of 0 skips the loop and gives an empty string; otherwise FindNext hands
        // out one node at a time until it returns 0.
        for (int node = search ? p.FindNext(search) : 0; node; node = p.FindNext(search))
            out += (out.empty() ? "" : " | ") + outline(p, node);
        p.EndFind(search);
        return out;
    }
    // Index 0 is the first error, so call this after a parse that failed. In the assertion
    // messages it is evaluated only when the assertion fails.
    std::string error(const char* attribute) const { return p.GetErrorAttribute(0, attribute).bytes().toStdString(); }

    ParserInterface p;
};

} // namespace

TEST_F(StaadGrammar, SmallInputsGiveTheTreesTheReaderWalks)
{
    // In an outline, braces hold a node's children and quotes hold a leaf's source text. The joint
    // number is a numeric while the coordinates are Float, although all are typed as whole
    // numbers: the place in the rule decides, not the spelling. Four cases share this tree because
    // abbreviation, letter case and comment lines must not change it.
    const char* const joint1 = "Joint{Name{numeric\"1\"} X_Value{Float\"0\"} Y_Value{Float\"0\"} Z_Value{Float\"0\"}}";
    // Leaves keep the words as typed, so REP stays "REP" under Repeat_Keyword. Separators leave no
    // node: "1 1 2; 2 2 -" followed by "3;" gives two Member_I nodes, the second ending at joint 3
    // from the continued line. Generation and repeats are recorded and not expanded: "1 1 2 4"
    // yields a Last_Member_Number of 4, not members 2 to 4.
    struct Case
    {
        const char* what;
        const char* body; // after "STAAD SPACE\n"
        // One pattern may match several nodes; the expected tree then lists their outlines in
        // document order with " | " between them.
        const char* pattern;
        std::string tree;
    } cases[] = {
        {"full keywords", "JOINT COORDINATES\n1 0 0 0\n", ".*Joint", joint1},
        {"four-letter keywords", "JOIN COOR\n1 0 0 0\n", ".*Joint", joint1},
        {"any letter case", "Joint Coord\n1 0 0 0\n", ".*Joint", joint1},
        {"comments", "JOINT COORD\n* 9 9 9 9\n   *another\n1 0 0 0\n", ".*Joint", joint1},
        {"semicolons and continuation", "MEMB INCI\n1 1 2; 2 2 -\n  3;\n", ".*Member_I",
         "Member_I{Name{numeric\"1\"} Start_Joint_Number{numeric\"1\"} End_Joint_Number{numeric\"2\"}} | "
         "Member_I{Name{numeric\"2\"} Start_Joint_Number{numeric\"2\"} End_Joint_Number{numeric\"3\"}}"},
        {"UNIT between blocks", "UNIT METER KN\nJOINT COORD\n1 0 0 0\nUNIT MMS\nMEMB INCI\n1 1 2\nUNIT KIP\n",
         ".*Units",
         "Units{Unit_Keyword\"UNIT\" Length_Units{Meter_Keyword\"METER\"} Force_Units{KNS_Keyword\"KN\"}} | "
         "Units{Unit_Keyword\"UNIT\" Length_Units{MMS_Keyword\"MMS\"}} | "
         "Units{Unit_Keyword\"UNIT\" Force_Units{Kip_Keyword\"KIP\"}}"},
        {"lists", "SUPPORTS\n1 TO 4 FIXED\n1 TO 9 BY 2 PINNED\nALL PINNED\n5 7 PINNED\n", ".*Joint_List",
         "Joint_List{numeric\"1\" To_Keyword\"TO\" numeric\"4\"} | "
         "Joint_List{numeric\"1\" To_Keyword\"TO\" numeric\"9\" By_Keyword\"BY\" numeric\"2\"} | "
         "Joint_List{All_Keyword\"ALL\"} | Joint_List{numeric\"5\" numeric\"7\"}"},
        {"REPEAT and REPEAT ALL", "JOINT COORD\n1 0 0 0\nREPEAT 2 0 12 0\nREP ALL 3 5 0 0\n", ".*Joint_Repeat",
         "Joint_Repeat{Repeat_Keyword\"REPEAT\" Repeat_Count{numeric\"2\"} "
         "Repeat_Step{X_Increment{Float\"0\"} Y_Increment{Float\"12\"} Z_Increment{Float\"0\"}}} | "
         "Joint_Repeat{Repeat_Keyword\"REP\" Repeat_All_Keyword\"ALL\" Repeat_Count{numeric\"3\"} "
         "Repeat_Step{X_Increment{Float\"5\"} Y_Increment{Float\"0\"} Z_Increment{Float\"0\"}}}"},
        {"member generation", "MEMB INCI\n1 1 2 4\n", ".*Member_Generation",
         "Member_Generation{Last_Member_Number{numeric\"4\"}}"},
        {"member repeat", "MEMB INCI\n1 1 2\nREPEAT ALL 2 10 5\n", ".*Member_Repeat",
         "Member_Repeat{Repeat_Keyword\"REPEAT\" Repeat_All_Keyword\"ALL\" Repeat_Count{numeric\"2\"} "
         "Member_Increment{numeric\"10\"} Joint_Increment{numeric\"5\"}}"},
        {"an ignored command", "PERFORM ANALYSIS PRINT STATICS CHECK\n", ".*Ignored",
         "Ignored{Ignored_Keyword\"PERFORM\" Text\"ANALYSIS PRINT STATICS CHECK\"}"},
        {"a START block", "START CONCRETE DESIGN\nCODE ACI\nFC 4 ALL\nDESIGN BEAM ALL\nEND CONCRETE DESIGN\n",
         ".*Ignored_Keyword", "Ignored_Keyword\"START\""},
        {"fixed but with springs", "SUPPORTS\n3 FIXED BUT FX MZ KFY 100\n", ".*J_Support_Type",
         "J_Support_Type{Fixed_Keyword\"FIXED\" But_Keyword\"BUT\" Release_Spec\"FX\" Release_Spec\"MZ\" "
         "Spring_Spec{Spring_Keyword\"KFY\" Float\"100\"}}"},
        {"table shape", "MEMBER PROPERTY AMERICAN\n1 TO 3 TABLE ST W12X26\n", ".*M_Properties_Type",
         "M_Properties_Type{Table_Keyword\"TABLE\" M_P_Type_Specs\"ST\" Member_Shape{Name\"W12X26\"}}"},
        {"prismatic", "MEMB PROP\n4 PRIS YD 12 ZD 8\n", ".*M_Properties_Type",
         "M_Properties_Type{Prismatic_Keyword\"PRIS\" M_P_Property_Specs{Property_Name\"YD\" Float\"12\"} "
         "M_P_Property_Specs{Property_Name\"ZD\" Float\"8\"}}"},
        {"releases", "MEMBER RELEASE\n5 END MY MZ\n", ".*Releases",
         "Releases{Member_List{numeric\"5\"} End_Keyword\"END\" Forces_Keyword{Release_Direction\"MY\"} "
         "Forces_Keyword{Release_Direction\"MZ\"}}"},
        {"thickness", "ELEMENT PROPERTY\n20 TO 23 TH 0.5\n", ".*Element_Thickness", "Element_Thickness{Float\"0.5\"}"},
        {"material definition", "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 29000\nALPHA 6.5E-6\nEND DEFINE MATERIAL\n",
         ".*Material_Type",
         "Material_Type{Youngs_Modulus_Keyword\"E\" Float\"29000\"} | Material_Type{Alpha_Keyword\"ALPHA\" "
         "Float\"6.5E-6\"}"},
        {"short material definition", "DEFINE MATERIAL\nISOTROPIC 36\nE 29000\n\nEND MATERIAL\n", ".*Isotropic_Section",
         "Isotropic_Section{Isotropic_Keyword\"ISOTROPIC\" Material_Name{Float\"36\"} "
         "Material_Type{Youngs_Modulus_Keyword\"E\" Float\"29000\"}}"},
        {"constants", "CONSTANTS\nMATERIAL STEEL MEMB 1 TO 2\nBETA 90 ALL\n", ".*Constants_Def",
         "Constants_Def{Material_C{Material_Keyword\"MATERIAL\" Material_Name{Name\"STEEL\"} "
         "Member_List{numeric\"1\" To_Keyword\"TO\" numeric\"2\"}}} | "
         "Constants_Def{Member_Beta{Beta_Keyword\"BETA\" Float\"90\" All_Keyword\"ALL\"}}"},
        {"load case head", "LOAD 1 LOADTYPE Dead TITLE DEAD LOAD\nSELFWEIGHT Y -1\n", ".*Load_Case",
         "Load_Case{Load_Keyword\"LOAD\" Load_ID{numeric\"1\"} Loadtype_Spec{Loadtype_Keyword\"LOADTYPE\" "
         "Load_Type{Name\"Dead\"}} Title_Keyword\"TITLE\" Load_Name{Text\"DEAD LOAD\"} "
         "SelfWeight{Selfweight_Keyword\"SELFWEIGHT\" Direction_Keyword\"Y\" Float\"-1\"}}"},
        {"joint load", "LOAD 2\nJOINT LOAD\n4 5 FX 10 FY -5\n", ".*J_Loads",
         "J_Loads{Joint_List{numeric\"4\" numeric\"5\"} Joint_Force{Force_Direction\"FX\" Float\"10\"} "
         "Joint_Force{Force_Direction\"FY\" Float\"-5\"}}"},
        {"member loads", "LOAD 2\nMEMBER LOAD\n1 UNI GY -1 0 4\n2 CON PY -5 2\n3 TRAP Y 1 2\n", ".*M_Loads",
         "M_Loads{Member_List{numeric\"1\"} Uniform_Load{Uniform_Keyword\"UNI\" Direction_Spec\"GY\" "
         "Start_Magnitude{Float\"-1\"} Start_Offset{Float\"0\"} End_Offset{Float\"4\"}}} | "
         "M_Loads{Member_List{numeric\"2\"} Point_Load{Concentrated_Keyword\"CON\" Direction_Spec\"PY\" "
         "Start_Magnitude{Float\"-5\"} Start_Offset{Float\"2\"}}} | "
         "M_Loads{Member_List{numeric\"3\"} Trapezoid_Load{Trap_Keyword\"TRAP\" Direction_Spec\"Y\" "
         "Start_Magnitude{Float\"1\"} End_Magnitude{Float\"2\"}}}"},
        {"plate loads", "LOAD 2\nELEMENT LOAD\n20 PR GY -0.5\n21 TRAP X 1 2\n", ".*E_Load_Type",
         "E_Load_Type{Pressure_Keyword\"PR\" E_Direction\"GY\" Magnitude{Float\"-0.5\"}} | "
         "E_Load_Type{Trap_Keyword\"TRAP\" XY_Axis\"X\" Start_Magnitude{Float\"1\"} End_Magnitude{Float\"2\"}}"},
        {"combination", "LOAD COMB 10 ULTIMATE\n1 1.2 2 -\n1.6\n", ".*Load_Combination",
         "Load_Combination{Load_Keyword\"LOAD\" Combination_Keyword\"COMB\" Load_ID{numeric\"10\"} "
         "Load_Name{Text\"ULTIMATE\"} Load_Factor_List{Load_ID{numeric\"1\"} Load_Factor{Float\"1.2\"}} "
         "Load_Factor_List{Load_ID{numeric\"2\"} Load_Factor{Float\"1.6\"}}}"},
    };
    for (const Case& c : cases) {
        // An input that does not parse ends the test here, since its tree would mean nothing; a
        // wrong tree below is only recorded and the remaining cases still run.
        ASSERT_TRUE(parse(QByteArray("STAAD SPACE\n") + c.body)) << c.what << ": " << error("Message");
        if (!c.tree.empty())
            EXPECT_EQ(found(c.pattern), c.tree) << c.what;
    }
}

TEST_F(StaadGrammar, RealFilesParseAndSearchesFollowTheDocument)
{
    for (const QByteArray& sample : staadtest::samples())
        EXPECT_TRUE(parse(sample)) << error("Message");

    // The loop above left the last sample in the parser, so the frame is parsed again before its
    // tree is searched.
    ASSERT_TRUE(parse(staadtest::kFrame));
    std::vector<std::string> lists;
    const int search = p.FindAll(".*Joint_List", 0);
    ASSERT_NE(search, 0);
    for (int node = p.FindNext(search); node; node = p.FindNext(search))
        lists.push_back(p.GetNodeText(node).bytes().toStdString());
    p.EndFind(search);
    // The frame has two joint lists, one under SUPPORTS and one under JOINT LOAD. Lists of members
    // such as "1 TO 3 6 TO 8" belong to another rule and must not turn up. The node text spans the
    // whole list, keywords included.
    EXPECT_EQ(lists, (std::vector<std::string>{"1 TO 3", "4 TO 10 BY 3"}));

    // Every Name below the member block, in document order: the members' own numbers.
    const int members = p.FindChild(".*Member_Incidences", 0);
    // Handle 0 as a start means the whole input, so a failed lookup must stop the test before the
    // searches below run over the entire file.
    ASSERT_NE(members, 0);
    std::string names;
    // The last step asks for a numeric directly under Name, which leaves out the joint numbers of
    // each member and the three numbers of the REPEAT line. Members 6 to 10, which that line
    // stands for, have no nodes.
    const int nameSearch = p.FindAll(".*Name.numeric", members);
    for (int node = p.FindNext(nameSearch); node; node = p.FindNext(nameSearch))
        names += p.GetNodeText(node).bytes().toStdString() + " ";
    p.EndFind(nameSearch);
    EXPECT_EQ(names, "1 2 3 4 5 ");

    // "." reaches every node below a block, each after the one before it.
    const int all = p.FindAll(".*.", members);
    // Starting from the block's own handle makes the first comparison demand that even the first
    // node found lies after its parent; the strict comparison also rules out a node returned
    // twice.
    int previous = members, count = 0;
    for (int node = p.FindNext(all); node; node = p.FindNext(all), ++count) {
        EXPECT_GT(node, previous);
        previous = node;
    }
    p.EndFind(all);
    // A member line gives 7 nodes: Member_I, then Name, Start_Joint_Number and End_Joint_Number
    // with a numeric each. "REPEAT 1 5 3" gives 8: Member_Repeat, its keyword, and Repeat_Count,
    // Member_Increment and Joint_Increment with a numeric each. The total is 2 + 35 + 8 = 45.
    EXPECT_EQ(count, 2 + 5 * 7 + 8); // the two keywords, five member lines, the repeat line
}

TEST_F(StaadGrammar, UnitsComeBeforeTheBlocksTheyGovernByHandle)
{
    ASSERT_TRUE(parse(staadtest::kFrame));
    const int properties = p.FindChild(".*Member_Properties", 0);
    const int units = p.FindAll(".*Units", 0);
    std::vector<std::string> before;
    for (int node = p.FindNext(units); node && node < properties; node = p.FindNext(units))
        before.push_back(p.GetNodeText(node).bytes().toStdString());
    p.EndFind(units);
    EXPECT_EQ(before, (std::vector<std::string>{"UNIT FEET KIP", "UNIT INCHES"}));
    // The reader reads the line of any node.
    EXPECT_EQ(p.GetNodeLine(properties), 12);
    EXPECT_EQ(p.GetNodeLine(p.FindChild(".*Member_Shape", properties)), 13);
    // Columns count from 1: "1 TO 3 6 TO 8 TABLE ST " is 23 characters long, so W12X26 begins at
    // 24.
    EXPECT_EQ(p.GetNodeColumn(p.FindChild(".*Member_Shape", properties)), 24);
    // FindChild looks below its node only.
    EXPECT_EQ(p.FindChild(".*Load_Case", properties), 0);
    EXPECT_EQ(p.GetNodeText(p.FindChild(".*Float", properties)).bytes(), "20");
}

TEST_F(StaadGrammar, ErrorsNameTheLineAndColumnWithLfAndCrLf)
{
    struct Case
    {
        const char* what;
        int line;        // 1-based line whose text is replaced
        const char* bad; // the line's new text
        int column;      // where the error is
        const char* expecting;
    } cases[] = {
        {"first line", 1, "STAD SPACE", 1, "STAAD"},
        {"a typo in a keyword", 12, "MEMB PROPP AMERICAN", 6, "INCIDENCES, PROPERTIES, PROPERTY, RELEASES"},
        {"a letter in a number", 14, "4 5 9 10 PRIS AX 2O IZ 500 -", 18, "a number"},
        {"an unknown command", 16, "SUPPRTS", 1, "SUPPORTS"},
        {"last line", 34, "FINSH", 1, "JOINT, MEMBER"},
    };
    // Line and column must be the same for both line endings; only StartPos may move, because it
    // counts the CR bytes too.
    for (const bool crlf : {false, true}) {
        for (const Case& c : cases) {
            // The frame is split anew for each case, so exactly one line is bad and the first
            // error can only come from it.
            QList<QByteArray> lines = QByteArray(staadtest::kFrame).split('\n');
            lines[c.line - 1] = c.bad;
            QByteArray input = lines.join(crlf ? "\r\n" : "\n");
            EXPECT_FALSE(parse(input)) << c.what;
            EXPECT_EQ(error("Line"), std::to_string(c.line)) << c.what << (crlf ? " CR LF" : " LF");
            EXPECT_EQ(error("Column"), std::to_string(c.column)) << c.what << (crlf ? " CR LF" : " LF");
            // The text may stand anywhere in the expected list here, whereas the bad-input test
            // below requires it at the front.
            EXPECT_NE(error("Expecting").find(c.expecting), std::string::npos) << c.what << ": " << error("Expecting");
            // StartPos counts from 1 over the whole input.
            const int startPos = std::stoi(error("StartPos"));
            int lineStart = 0;
            for (int i = 1; i < c.line; ++i)
                lineStart = int(input.indexOf('\n', lineStart)) + 1;
            EXPECT_EQ(startPos, lineStart + c.column) << c.what;
        }
    }
}

TEST_F(StaadGrammar, BadInputsEndInAnErrorInsideTheFile)
{
    QByteArray binary;
    // The multiplier is odd, so every 256 steps produce each byte value once and the 4096 bytes
    // hold each value 16 times, starting with 13 and 252. The sequence is the same on every run,
    // NUL and line ends included.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919 + 13) % 256);
    const QByteArray frame(staadtest::kFrame);
    struct Case
    {
        const char* what;
        // A QByteArray carries its own length, which the NUL case needs: as a plain C string that
        // input would end after 27 bytes, before the NUL. The two cut cases end in "JOINT COO" and
        // "2 20".
        QByteArray input;
        const char* expecting;
    } cases[] = {
        {"empty", "", "STAAD"},
        {"only comments", "* nothing here\n*\n", "STAAD"},
        {"binary", binary, "STAAD"},
        {"cut inside a word", frame.left(frame.indexOf("COORD") + 3), "COORDINATES"},
        {"cut inside a joint line", frame.left(frame.indexOf("2 20 0 0") + 4), "a number"},
        {"a line of a million characters", "STAAD SPACE\nJOINT COORD\n1 0 0 " + QByteArray(1000000, '7') + "x\n",
         "a number"},
        {"an unknown command", "STAAD SPACE\nMAKE IT STAND\n", "UNIT"},
        {"a NUL byte", QByteArray("STAAD SPACE\nJOINT COORD\n1 0\0 0 0\n", 34), "a number"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parse(c.input)) << c.what;
        // rfind with position 0 can match only at the start, so the expected word must come first
        // in the list.
        EXPECT_EQ(error("Expecting").rfind(c.expecting, 0), 0u) << c.what << ": " << error("Expecting");
        const int pos = std::stoi(error("StartPos"));
        EXPECT_GE(pos, 1) << c.what;
        // StartPos may reach the last byte but not pass it, even when the input is cut short. The
        // maximum with 1 covers the empty input, whose error is still reported at position 1.
        EXPECT_LE(pos, std::max<qsizetype>(c.input.size(), 1)) << c.what;
    }
}

TEST_F(StaadGrammar, TheShippedGrammarListsTheReadersRulesInItsHead)
{
    QFile file(staadtest::grammarPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The head is all text before the first line that begins with STAAD_File; the newline in the
    // search text keeps a mention inside a line from ending it early.
    const QByteArray head = text.left(text.indexOf("\nSTAAD_File"));
    // Presence in the head is all that counts, not order. Renaming one of these rules there means
    // changing this list as well.
    for (const char* rule :
         {"Joint_Coordinates", "Member_Incidences", "Joint_Support", "Member_Properties", "Member_Releases",
          "Member_Truss", "Element_Incidences", "Element_Properties", "Materials_Def", "Material_Constants",
          "Load_Case", "Load_Combination", "Units", "Length_Units", "Force_Units", "Ignored", "Ignored_Keyword"})
        EXPECT_NE(head.indexOf(rule), -1) << rule;
}

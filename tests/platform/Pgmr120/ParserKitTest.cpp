// The parser kit on small grammars of the tests' own: the grammar language, the tree, searches and
// errors.
#include "Pgmr120/ParseCheck.h"
#include "Pgmr120/ParserInterface.h"
#include "TreeOutline.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using pgtest::outline;

namespace {

// A parser with a temporary directory for its grammar file. A test loads a grammar, parses an
// input and then asks for the tree or the error; loading again in the same kit replaces the
// grammar.
struct Kit
{
    ParserInterface p;
    QTemporaryDir dir;

    // The file is closed before loading so that all its bytes are on disk. Its fixed name test.gmr
    // is what the grammar error messages are compared with.
    bool grammar(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("test.gmr"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        return p.LoadGrammar(path) != 0;
    }
    // True means that the parse had no errors. Each parse, failed ones included, also goes through
    // ParseCheck, where an empty string means no fault; a fault fails the test without stopping
    // it.
    bool parse(const QByteArray& input)
    {
        p.SetInputText(input, QStringLiteral("in"));
        p.ParseFile();
        EXPECT_EQ(ParseCheck::fault(p, input), QString()) << input.constData();
        return p.GetErrorCount() == 0;
    }
    // Reads the first error, index 0. Numbers such as the line come as text too, so the tests
    // compare them with std::to_string.
    std::string error(const char* attribute) const { return p.GetErrorAttribute(0, attribute).bytes().toStdString(); }
};

// The texts of all matches in the order the search gives them. FindAll answers 0 when it has
// nothing to search for, and FindNext answers 0 after the last match.
std::vector<std::string> texts(ParserInterface& p, const char* pattern, int start = 0)
{
    std::vector<std::string> out;
    const int search = p.FindAll(pattern, start);
    if (search == 0)
        return out;
    for (int node = p.FindNext(search); node; node = p.FindNext(search))
        out.push_back(p.GetNodeText(node).bytes().toStdString());
    p.EndFind(search);
    return out;
}

// The trees expected below show what leaves a node: rules and terminals such as Name do, while
// keywords, line ends and the rule with a leading underscore do not. So Set and Show sit directly
// under File, with no _Cmd between. Brackets in a keyword mark the part that may be cut short, so
// SET, SETT and SETTING all match.
const char* const kListGrammar = R"(
# lists of commands
File = { _Cmd <EOL> } <END> ;
_Cmd = Set | Show ;
Set = "SET[TING]" Target Value ;
Show = "SHOW" [ <Text> ] ;
Target = <Name> ;
Value = <numeric> | <Float> ;
)";

} // namespace

TEST(ParserKitGrammar, FaultsAreRefusedWithTheirLineAndColumn)
{
    struct Case
    {
        const char* text;
        int line, column;
        const char* says;
    } cases[] = {
        {"A = \"X\" ;\nB = C ;\n", 2, 5, "'C' is used but never defined"},
        {"A = \"X\" ;\nA = \"Y\" ;\n", 2, 1, "defined twice"},
        {"A = \"X\"\nB = \"Y\" ;\n", 2, 1, "';' was expected at the end of rule 'A'"},
        {"A = \"X[Y\" ;\n", 1, 5, "'[' of a keyword needs its ']'"},
        {"A = \"[XY]\" ;\n", 1, 5, "at least one letter"},
        {"A = \"X\n", 1, 5, "not closed"},
        {"A = \"X Y\" ;\n", 1, 7, "a keyword is one word"},
        {"A = <Number> ;\n", 1, 5, "unknown terminal <Number>"},
        {"A = ( \"X\" ;\n", 1, 11, "')' was expected"},
        {"A = ;\n", 1, 5, "an item was expected"},
        {"# only a comment\n", 2, 1, "defines no rule"},
        {"A = \"X\" | ;\n", 1, 11, "an item was expected"},
    };
    // A new kit for each case, so no error of an earlier grammar can be mistaken for this one.
    for (const Case& c : cases) {
        Kit k;
        EXPECT_FALSE(k.grammar(c.text)) << c.text;
        EXPECT_EQ(k.p.GetGrammarErrorLine(), c.line) << c.text;
        EXPECT_EQ(k.p.GetGrammarErrorColumn(), c.column) << c.text;
        const std::string message = k.p.GetGrammarError().bytes().toStdString();
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // The message must carry the place in the form file:line:column as well, for example
        // test.gmr:2:5.
        EXPECT_NE(message.find("test.gmr:" + std::to_string(c.line) + ":" + std::to_string(c.column)),
                  std::string::npos)
            << message;
    }
}

TEST(ParserKitGrammar, AMissingGrammarFileIsRefusedAndParsingThenFails)
{
    Kit k;
    EXPECT_EQ(k.p.LoadGrammar(k.dir.filePath(QStringLiteral("none.gmr"))), 0);
    EXPECT_NE(k.p.GetGrammarError().bytes().indexOf("cannot be opened"), -1);
    k.p.SetInputText("SET A 1\n");
    k.p.ParseFile();
    // Parsing without a grammar gives one error and no tree, for which the root is 0.
    EXPECT_EQ(k.p.GetErrorCount(), 1);
    EXPECT_EQ(k.p.GetRoot(), 0);
}

TEST(ParserKitGrammar, KeywordsIgnoreCaseAndAcceptTheirAbbreviations)
{
    // SE is shorter than the required part, SETTINGS longer than the full word, and SETX leaves
    // the spelling after SET; all three are refused.
    struct Case
    {
        const char* word;
        bool accepted;
    } cases[] = {{"SET", true},       {"set", true},   {"SeTt", true}, {"SETTING", true}, {"SE", false},
                 {"SETTINGS", false}, {"SETX", false}, {"show", true}, {"SHO", false}};
    for (const Case& c : cases) {
        Kit k;
        ASSERT_TRUE(k.grammar(kListGrammar));
        // SHOW may stand alone, but SET needs a target and a value, so words not starting with SH
        // get " a 1". There is no line end: the end of the input also ends a command.
        const QByteArray input = QByteArray(c.word) + (QByteArray(c.word).toUpper().startsWith("SH") ? "" : " a 1");
        EXPECT_EQ(k.parse(input), c.accepted) << c.word;
    }
}

TEST(ParserKitTree, NodesCarryNamesTextsAndSpansInDocumentOrder)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    // One input mixes a CRLF line end, a comment line starting with "*", two commands on a line
    // and a shortened keyword.
    ASSERT_TRUE(k.parse("SET alpha 12\r\n* note\nshow me this ; SETT beta -2.5E1"));
    const int root = k.p.GetRoot();
    ASSERT_EQ(root, 1);
    // 12 becomes a numeric node and -2.5E1 a Float node, though both stand under Value.
    EXPECT_EQ(outline(k.p, root),
              "File{Set{Target{Name\"alpha\"} Value{numeric\"12\"}} Show{Text\"me this\"} "
              "Set{Target{Name\"beta\"} Value{Float\"-2.5E1\"}}}");
    const int show = k.p.GetChild(root, 1);
    EXPECT_EQ(k.p.GetNodeLine(show), 3);
    EXPECT_EQ(k.p.GetNodeColumn(show), 1);
    const int beta = k.p.GetChild(k.p.GetChild(root, 2), 0);
    EXPECT_EQ(k.p.GetNodeLine(beta), 3);
    // Columns count from the start of the line and not of the command: "show me this ; " fills 15
    // columns, "SETT " five more, and beta starts at 21.
    EXPECT_EQ(k.p.GetNodeColumn(beta), 21);
    // The root has children 0 to 2. An index outside that range gives 0, and a handle that is no
    // node gives an empty name.
    EXPECT_EQ(k.p.GetChild(root, 3), 0);
    EXPECT_EQ(k.p.GetChild(root, -1), 0);
    EXPECT_EQ(k.p.GetNodeName(999).bytes(), QByteArray());
}

TEST(ParserKitTree, CommentsSemicolonsAndContinuationsShapeCommands)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    // A "-" ending a line joins the next; a "-" inside a line is a word; ";" ends a command.
    ASSERT_TRUE(k.parse("show a -\n  b\n*SET x 1\nshow - c;;\n\n;show"));
    // A node's text is the input as written, so the joined line keeps its dash, line end and
    // indent.
    EXPECT_EQ(texts(k.p, ".*Text"), (std::vector<std::string>{"a -\n  b", "- c"}));
    // The third Show comes from the last line and has no text. The empty commands between the
    // semicolons and the blank line leave nothing behind.
    EXPECT_EQ(texts(k.p, ".*Show").size(), 3u);
}

TEST(ParserKitSearch, PatternsFindNodesBelowTheStartInDocumentOrder)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    ASSERT_TRUE(k.parse("SET a 1\nSET b 2.5\nSET c 3\n"));
    EXPECT_EQ(texts(k.p, ".*Target"), (std::vector<std::string>{"a", "b", "c"}));
    // Names joined by a dot must be parent and child, so the 2.5, a Float, is left out.
    // Target.numeric below finds nothing, as a target holds a name.
    EXPECT_EQ(texts(k.p, ".*Value.numeric"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(texts(k.p, ".*Value.Float"), (std::vector<std::string>{"2.5"}));
    EXPECT_EQ(texts(k.p, ".*Set.Value.Float"), (std::vector<std::string>{"2.5"}));
    EXPECT_EQ(texts(k.p, ".*Target.numeric"), std::vector<std::string>{});
    EXPECT_EQ(texts(k.p, ".*Unknown_Rule"), std::vector<std::string>{});
    // A name the grammar does not have gives no search at all, not a search without matches.
    EXPECT_EQ(k.p.FindAll(".*Unknown_Rule", 0), 0);
    // "." and "" after ".*" give every node; from 0 the root comes first.
    EXPECT_EQ(texts(k.p, ".*.").size(), size_t(k.p.GetNodeCount()));
    EXPECT_EQ(texts(k.p, ".*").size(), size_t(k.p.GetNodeCount()));
    const int second = k.p.GetChild(k.p.GetRoot(), 1);
    // The four nodes are Target, Name, Value and Float, and a parent comes before its child, so
    // each text appears twice. The start node itself is not among them.
    EXPECT_EQ(texts(k.p, ".*.", second), (std::vector<std::string>{"b", "b", "2.5", "2.5"}));
    // Handles grow in document order.
    const int search = k.p.FindAll(".*.", 0);
    int previous = 0;
    for (int node = k.p.FindNext(search); node; node = k.p.FindNext(search)) {
        EXPECT_GT(node, previous);
        previous = node;
    }
    // A search that has run out keeps answering 0, and so does its number after EndFind.
    EXPECT_EQ(k.p.FindNext(search), 0);
    k.p.EndFind(search);
    EXPECT_EQ(k.p.FindNext(search), 0);
}

TEST(ParserKitSearch, FindChildLooksOnlyBelowItsNode)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    ASSERT_TRUE(k.parse("SET a 1\nSET b 2\n"));
    const int second = k.p.GetChild(k.p.GetRoot(), 1);
    EXPECT_EQ(k.p.GetNodeText(k.p.FindChild(".*Value.numeric", second)).bytes(), "2");
    // Starting from 0 searches the whole tree, so the first command's value comes first.
    EXPECT_EQ(k.p.GetNodeText(k.p.FindChild(".*Value.numeric", 0)).bytes(), "1");
    EXPECT_EQ(k.p.FindChild(".*Set", second), 0); // not the node itself
    // Without the leading ".*" the pattern starts at the direct children. Target is one; Name lies
    // one level deeper and is not found.
    EXPECT_EQ(k.p.GetNodeText(k.p.FindChild("Target", second)).bytes(), "b");
    EXPECT_EQ(k.p.FindChild("Name", second), 0); // anchored: a child of the node only
    EXPECT_EQ(k.p.GetNodeText(k.p.FindChild(".*", second)).bytes(), "b");
}

TEST(ParserKitSearch, SearchesRunSideBySide)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    ASSERT_TRUE(k.parse("SET a 1\nSET b 2\n"));
    // This search stays open while another one starts, runs and ends for each match; its place
    // must not move.
    const int sets = k.p.FindAll(".*Set", 0);
    std::vector<std::string> pairs;
    for (int set = k.p.FindNext(sets); set; set = k.p.FindNext(sets)) {
        // Starts at the Set node, so it finds that command's own value and not the other's.
        const int values = k.p.FindAll(".*numeric", set);
        for (int v = k.p.FindNext(values); v; v = k.p.FindNext(values))
            pairs.push_back(k.p.GetNodeText(set).bytes().toStdString() + "="
                            + k.p.GetNodeText(v).bytes().toStdString());
        k.p.EndFind(values);
    }
    k.p.EndFind(sets);
    // The text of a Set node runs from its keyword to its value, without the line end.
    EXPECT_EQ(pairs, (std::vector<std::string>{"SET a 1=1", "SET b 2=2"}));
}

TEST(ParserKitErrors, TheErrorNamesWhatWasExpectedAndWhereInsideTheInput)
{
    // StartPos counts bytes from 1. In the second case "SET a 1" and "SHOW" with their line ends
    // take 13 bytes and "SETT " five more, so the 5 is at 19, column 6. With CRLF each of the
    // first two lines takes 9 bytes, and the place of the missing value, the carriage return, is
    // at 24. Past the end of the input the last byte is given instead: 5 and not 6.
    struct Case
    {
        QByteArray input;
        const char* expecting;
        int startPos, line, column;
    } cases[] = {
        {"SET a x\n", "a whole number or a number", 7, 1, 7},
        {"SET a 1\nSHOW\nSETT 5 1\n", "a name", 19, 3, 6},
        {"SET a 1\r\nSET b 2\r\nSET c\r\n", "a whole number or a number", 24, 3, 6},
        {"SET a 1\nGO\n", "SETTING, SHOW or the end of the file", 9, 2, 1},
        {"SET a", "a whole number or a number", 5, 1, 5}, // cut: the last byte
        {"SET a 1 2\n", "the end of the command", 9, 1, 9},
    };
    for (const Case& c : cases) {
        Kit k;
        ASSERT_TRUE(k.grammar(kListGrammar));
        EXPECT_FALSE(k.parse(c.input)) << c.input.constData();
        // A failed parse leaves no partial tree.
        EXPECT_EQ(k.p.GetRoot(), 0);
        EXPECT_EQ(k.error("Expecting"), c.expecting) << c.input.constData();
        EXPECT_EQ(k.error("StartPos"), std::to_string(c.startPos)) << c.input.constData();
        EXPECT_EQ(k.error("Line"), std::to_string(c.line)) << c.input.constData();
        EXPECT_EQ(k.error("Column"), std::to_string(c.column)) << c.input.constData();
    }
}

TEST(ParserKitErrors, RunawayGrammarsAndHugeInputsEndInAnError)
{
    Kit k;
    // Left recursion would recurse without end; the nesting bound stops it.
    ASSERT_TRUE(k.grammar("A = A \"X\" | \"X\" ;\n"));
    // The first choice of A asks for A again at the same word, so no input is used up between two
    // levels.
    EXPECT_FALSE(k.parse("X X"));
    EXPECT_NE(k.error("Expecting").find("less deeply nested"), std::string::npos);

    // A repetition of something that matches nothing stops.
    ASSERT_TRUE(k.grammar("A = { [\"X\"] } <EOL> <END> ;\n"));
    // The optional item matches with nothing, so the repetition could go round for ever after the
    // third X. It has to stop there and still accept the input.
    EXPECT_TRUE(k.parse("X X X"));

    // Deep nesting in the input of a recursive grammar.
    ASSERT_TRUE(k.grammar("File = Item <EOL> <END> ;\nItem = \"(\" [Item] \")\" ;\n"));
    EXPECT_TRUE(k.parse("( ( ( ) ) )"));
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "( ";
    // This input is never closed and would be refused in any case; what matters is that the parse
    // returns with an error and does not exhaust the stack.
    EXPECT_FALSE(k.parse(deep));

    // A line of a million characters is one word.
    ASSERT_TRUE(k.grammar(kListGrammar));
    EXPECT_TRUE(k.parse("SET " + QByteArray(1000000, 'x') + " 1"));
    // The target's size shows that the long word was kept whole, neither cut nor split.
    EXPECT_EQ(k.p.GetNodeText(k.p.FindChild(".*Target", 0)).bytes().size(), 1000000);
    // The long word is no command here, so the parse must fail on its line, the second.
    EXPECT_FALSE(k.parse("SHOW\n" + QByteArray(1000000, 'y') + "\n"));
    EXPECT_EQ(k.error("Line"), "2");
}

TEST(ParserKitErrors, AnUnreadableInputFileIsAnError)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    // Setting the file reports nothing yet; the error appears when the parse tries to read it.
    k.p.SetInputFile(k.dir.filePath(QStringLiteral("missing.std")));
    k.p.ParseFile();
    EXPECT_EQ(k.p.GetErrorCount(), 1);
    EXPECT_EQ(k.p.GetRoot(), 0);
    // There is no text to point into, yet the position still is 1, the lowest one that counting
    // from 1 allows.
    EXPECT_EQ(k.error("StartPos"), "1");
}

TEST(ParserKitTree, ChildrenAnswerTheSameInAnyOrderOfAsking)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    QByteArray input;
    for (int i = 0; i < 50; ++i)
        input += "SET n" + QByteArray::number(i) + " " + QByteArray::number(i) + "\n";
    ASSERT_TRUE(k.parse(input));
    const int root = k.p.GetRoot();
    // The children asked for in order serve as the reference. Whatever the parser may remember
    // between two calls must not change the answers when the order changes below.
    std::vector<int> inTurn;
    for (int i = 0; i < k.p.GetChildCount(root); ++i)
        inTurn.push_back(k.p.GetChild(root, i));
    ASSERT_EQ(inTurn.size(), 50u);
    // Backwards, interleaved with questions about other nodes.
    for (int i = 49; i >= 0; --i) {
        EXPECT_EQ(k.p.GetChild(root, i), inTurn[size_t(i)]) << i;
        // A Set has two children, Target and Value. Child 1 is the Value, and its child 0 the
        // numeric node whose text is the number i.
        EXPECT_EQ(k.p.GetChildCount(inTurn[size_t(i)]), 2);
        EXPECT_EQ(k.p.GetNodeText(k.p.GetChild(k.p.GetChild(inTurn[size_t(i)], 1), 0)).bytes(), QByteArray::number(i));
        EXPECT_EQ(k.p.GetChildCount(root), 50);
    }
    // 50 is one past the last child of the root, and 2 one past the last child of a Set.
    EXPECT_EQ(k.p.GetChild(root, 50), 0);
    EXPECT_EQ(k.p.GetChild(inTurn[0], 2), 0);
}

namespace {

// Every node below start whose names, read up from it, end with chain (the reference for a search,
// found by walking the children).
void walk(const ParserInterface& p, int node, std::vector<std::string>& names, const std::vector<std::string>& chain,
          std::vector<int>& out)
{
    for (int i = 0, n = p.GetChildCount(node); i < n; ++i) {
        const int child = p.GetChild(node, i);
        // The names hold the path from just below the start node down to this child. The start
        // node is not in it, so a chain beginning with Set finds nothing below a Set node.
        names.push_back(p.GetNodeName(child).bytes().toStdString());
        // Compares from the end, so Value, numeric matches the path Set, Value, numeric. The size
        // must be checked first, because std::equal would otherwise read past the start of a
        // shorter path.
        if (names.size() >= chain.size() && std::equal(chain.rbegin(), chain.rend(), names.rbegin()))
            out.push_back(child);
        // A child is added before its own children are visited, which gives document order, the
        // order a search must have too.
        walk(p, child, names, chain, out);
        // Takes off the name pushed above, so the next child sees its parent's path again.
        names.pop_back();
    }
}

// The same loop as texts(), but for a compiled pattern and returning the handles, so the result
// can be compared node by node with the walk.
std::vector<int> found(ParserInterface& p, ParserInterface::Pattern pattern, int start)
{
    std::vector<int> out;
    const int search = p.FindAll(pattern, start);
    for (int node = search ? p.FindNext(search) : 0; node; node = p.FindNext(search))
        out.push_back(node);
    p.EndFind(search);
    return out;
}

} // namespace

// A reader asks the same patterns for every line of a large file: compiled once, they find what a
// walk of the tree finds, below small nodes (a line) and large ones (the file), with other
// searches running in between.
TEST(ParserKitSearch, CompiledPatternsFindWhatAWalkOfTheTreeFinds)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    QByteArray input;
    // Every third round writes a Set with a Float and a Show, the others a Set with a whole
    // number. That makes 134 Floats, 266 numerics and 534 commands under the root.
    for (int i = 0; i < 400; ++i)
        input += i % 3 ? "SET a" + QByteArray::number(i) + ' ' + QByteArray::number(i) + '\n'
                       : "SET b " + QByteArray::number(i) + ".5\nSHOW x\n";
    ASSERT_TRUE(k.parse(input));
    const int root = k.p.GetRoot();
    const std::vector<std::vector<std::string>> chains = {
        {"Set"}, {"Value", "numeric"}, {"Value", "Float"}, {"Set", "Value", "Float"}, {"Target"}, {"Show"}, {"Text"}};
    std::vector<int> starts = {root};
    // The first twelve commands serve as small starting points beside the whole file; they include
    // both Set and Show nodes.
    for (int i = 0; i < 12; ++i)
        starts.push_back(k.p.GetChild(root, i));
    for (const auto& chain : chains) {
        // Turns a chain into its pattern: Value and Float give ".*Value.Float".
        std::string text = ".*";
        for (size_t i = 0; i < chain.size(); ++i)
            text += (i ? "." : "") + chain[i];
        // Compiled once and used for all 13 starts, so a pattern must not depend on the node it
        // was first used with.
        const ParserInterface::Pattern pattern = k.p.CompilePattern(text.c_str());
        for (int start : starts) {
            std::vector<std::string> names;
            std::vector<int> expected;
            walk(k.p, start, names, chain, expected);
            EXPECT_EQ(found(k.p, pattern, start), expected) << text << " below " << start;
            // The single search must agree with the first match of the full one, or give 0 where
            // that has none.
            EXPECT_EQ(k.p.FindChild(pattern, start), expected.empty() ? 0 : expected.front()) << text;
        }
        // Side by side with a search of another pattern, which keeps its own place.
        const ParserInterface::Pattern targets = k.p.CompilePattern(".*Target");
        const int outer = k.p.FindAll(pattern, root);
        std::vector<int> interleaved;
        for (int node = outer ? k.p.FindNext(outer) : 0; node; node = k.p.FindNext(outer)) {
            interleaved.push_back(node);
            // A single search and a complete one run between two steps of the outer search. Had
            // either moved its place, the collected handles would differ from the walk below.
            EXPECT_NE(k.p.FindChild(targets, root), 0);
            found(k.p, targets, root);
        }
        k.p.EndFind(outer);
        std::vector<std::string> names;
        std::vector<int> expected;
        walk(k.p, root, names, chain, expected);
        EXPECT_EQ(interleaved, expected) << text;
    }
    EXPECT_EQ(k.p.FindChild(k.p.CompilePattern(".*Unknown_Rule"), 0), 0);
    EXPECT_EQ(k.p.FindChild(ParserInterface::Pattern(), 0), 0); // never compiled
    // A number that no compilation gave out is answered with 0, as is the default pattern above.
    EXPECT_EQ(k.p.FindAll(ParserInterface::Pattern{9999}, 0), 0);
}

TEST(ParserKitTree, NamesAndBytesWithoutACopyAreTheNodesOwn)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    ASSERT_TRUE(k.parse("SET a 1\nSHOW some text\nSET b 2.5\n"));
    // Valid handles run from 1 to the node count without gaps, so this loop reaches each node.
    for (int node = 1; node <= k.p.GetNodeCount(); ++node) {
        EXPECT_EQ(k.p.GetNodeNameView(node), k.p.GetNodeName(node).bytes().toStdString());
        EXPECT_EQ(k.p.GetNodeBytes(node), k.p.GetNodeText(node).bytes());
    }
    // The handles just outside the valid range and a negative one give empty results.
    for (int node : {0, -1, k.p.GetNodeCount() + 1}) {
        EXPECT_TRUE(k.p.GetNodeNameView(node).empty());
        EXPECT_TRUE(k.p.GetNodeBytes(node).isEmpty());
    }
}

TEST(ParserKitTree, EveryNodeKnowsWhereItsLineBegins)
{
    Kit k;
    ASSERT_TRUE(k.grammar(kListGrammar));
    // Short lines, a line of several commands, and one longer than a look back.
    QByteArray input = "SET a 1\n\nSHOW x; SET b 2; SET c 3\nSET d 4\n";
    // Eighty commands on one line: ten of 10 bytes and seventy of 12 put the start of "SET f 5"
    // 940 bytes into its line.
    for (int i = 0; i < 80; ++i)
        input += "SET e" + QByteArray::number(i) + " " + QByteArray::number(i) + "; ";
    input += "SET f 5\nSET g 6\n";
    ASSERT_TRUE(k.parse(input));
    for (int node = 1; node <= k.p.GetNodeCount(); ++node) {
        const int start = k.p.GetNodeStart(node);
        // GetNodeStart counts from 0, unlike StartPos of an error. The line begins after the last
        // line end before the node: x in "SHOW x" is at 14, the line end before it at 8, so its
        // line starts at 9. With no line end found, -1 + 1 gives 0. Start 0 is kept apart because
        // lastIndexOf takes -1 as the last character and would search the whole input.
        const int lineStart = start == 0 ? 0 : int(input.lastIndexOf('\n', start - 1)) + 1;
        EXPECT_EQ(k.p.GetNodeLineStart(node), lineStart) << node;
        // The same line number as every other node that starts on the line.
        EXPECT_EQ(k.p.GetNodeLine(node), input.left(lineStart).count('\n') + 1);
    }
    // 0 is no node; the answer is -1, since 0 is a real line start.
    EXPECT_EQ(k.p.GetNodeLineStart(0), -1);
}

/*
 * Turns a STAAD input file into a new model, project and structure, and hands them to the
 * controller in one step once the whole file has been read. ReadSTAADFile loads the grammar,
 * parses the path and runs CSTAADReader, whose block readers follow a fixed order because later
 * ones look up, by number, what earlier ones made. Quantities are scaled to inches and kips with
 * the units in force at their block. An error comes back as text and leaves the open project as it
 * was, while lines the model cannot follow are collected as notes.
 */
#include "tools/STAADReader.h"

#include "BVUser/Controller.h"
#include "BVUser/ProjectFile.h"
#include "Pgmr120/ParserInterface.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/CoordinateLimit.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/Direction.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "toolkit/core/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Internal units are inches and kips; a file's units are these many internal units.
constexpr double kInch = 1.0;
constexpr double kFoot = 12.0;
// An inch is 0.0254 m, so a metre is about 39.37 internal units. The other metric lengths in
// unitsFor are multiples of this one.
constexpr double kMeter = 1.0 / 0.0254;
constexpr double kKip = 1.0;
constexpr double kPound = 0.001;
// A kip is about 4.448 kN, so a kilonewton is about 0.2248 internal units.
constexpr double kKilonewton = 1.0 / 4.4482216152605;
// A kilogram-force is 9.80665 N, or 0.00980665 kN, which comes to about 0.0022046 kip.
constexpr double kKilogramForce = 9.80665e-3 * kKilonewton;
// Thermal coefficients of metric files are per degree Celsius; internal ones per degree Fahrenheit.
constexpr double kPerCelsiusToPerFahrenheit = 5.0 / 9.0;

// The library materials a CONSTANTS line may name without defining them.
constexpr double kConcreteStrengthKsi = 4.0;
constexpr double kConcreteNu = 0.17;
constexpr double kConcreteAlpha = 5.5e-6;
constexpr double kConcreteDensity = 0.150 / 1728.0; // 150 lb/ft^3 in kip/in^3
constexpr double kAluminumE = 10000.0;
constexpr double kAluminumNu = 0.33;
constexpr double kAluminumAlpha = 1.3e-5;
constexpr double kAluminumDensity = 0.0975e-3; // kip/in^3
// readCombinations stops at this count: a batch run fails there, an interactive one keeps the
// first 99 entries and notes the rest.
constexpr int kMaxCombinationEntries = 99;
// One command line generates at most this many objects: a mistyped count or number cannot make
// the program run out of memory.
constexpr long long kMaxGenerated = 1000000;

// Whether a number made by generation or REPEAT can name an object (a 32-bit number).
bool isObjectNumber(long long number)
{
    // Callers must work the number out in 64 bits and test it here before they cast it to int;
    // after the cast an overflow could no longer be seen.
    return number >= INT_MIN && number <= INT_MAX;
}

struct UnitFactors
{
    // These defaults hold for a block that has no UNIT command before it, or whose UNIT commands
    // give only the other quantity.
    double length = kInch;
    double force = kKip;
    double thermal = 1.0;
    double area() const { return length * length; }
    double pressure() const { return force / (length * length); }
};

// The values also index m_highest, m_lowest and the word tables in checkListed, so their order and
// their start at 0 must stay in step with those arrays.
enum ListKind { lkJoints, lkMembers, lkPlates };

// Walks the tree of a STAAD file and builds a new model and project, block by block in the order
// the file's data depend on each other. The new model stands in the model's place while the file
// is read (loads find their objects there); the project and structure are the caller's new ones.
// Objects go straight into them with the checks that matter for a file (names unique, nodes
// existing, sound objects): no undo steps and no notices, the controller takes the finished
// project over in one step.
class CSTAADReader
{
public:
    // Only references are kept, so the parser, project and structure must outlive the reader.
    CSTAADReader(ParserInterface& parser, bool batch, CProject& project, CStructure& structure)
        : p(parser), m_batch(batch), m_project(project), m_structure(structure)
    {
    }

    // Reads the file into model, which stands in the open model's place meanwhile.
    QString read(CModel& model)
    {
        // After the swap the global model is the empty new one, and the parameter holds the open
        // model. Code below that asks theModel therefore sees only what this read has made.
        theModel.swap(model);
        m_open = &model;
        // The guard puts the open model back on each way out, errors included, and leaves the
        // finished new one in the caller's variable. Without it a failed read would leave a
        // half-filled model in place of the user's.
        const QScopeGuard back([this] {
            theModel.swap(*m_open);
            m_open = nullptr;
        });
        return read();
    }

    // How many objects, load cases and loads were added.
    int added() const { return m_added; }
    // Set when a member shape was not found in the shape database (or the database could not be read).
    bool shapeNotFound() const { return m_shapeNotFound; }
    // The lines of the file the model does not follow, in the file's order: each "Line N: why:
    // the line".
    QStringList passedOver() const
    {
        std::vector<std::pair<int, QString>> lines = m_passedOver;
        // Notes are added in the order the block readers run, not the order of the file, so they
        // are sorted by line. The sort is stable so that several notes on one line keep the order
        // in which they were made.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& line : lines)
            out << line.second;
        return out;
    }

    // Runs the number check and then each block reader, stopping at the first error. A null text
    // means success throughout this class; tests use isNull, so an empty but non-null text would
    // count as an error.
    QString read()
    {
        if (const QString error = checkNumbers(); !error.isNull())
            return error;
        using Block = QString (CSTAADReader::*)();
        // The order is a chain of needs. readTitle collects the UNIT commands that unitsFor
        // searches, the structure type decides what addNode and readTruss do, and joints must
        // exist before supports and incidences. Deletions follow the incidences wherever they
        // stand in the file, constants need members, plates and defined materials, and
        // combinations look up the service cases by name.
        static const Block blocks[] = {
            &CSTAADReader::readTitle,      &CSTAADReader::readStructureType, &CSTAADReader::readJoints,
            &CSTAADReader::readSupports,   &CSTAADReader::readMembers,       &CSTAADReader::readDeletions,
            &CSTAADReader::readProperties, &CSTAADReader::readReleases,      &CSTAADReader::readTruss,
            &CSTAADReader::readElements,   &CSTAADReader::readThickness,     &CSTAADReader::readMaterials,
            &CSTAADReader::readConstants,  &CSTAADReader::readLoadCases,     &CSTAADReader::readCombinations,
        };
        for (Block block : blocks) {
            const QString error = (this->*block)();
            if (!error.isNull())
                return error;
        }
        return {};
    }

    // The commands the grammar accepts but the model takes nothing from, by their keywords; each
    // is also a line passed over. Commands for the analysis, its output and the job's paperwork
    // (PERFORM ANALYSIS, PRINT, FINISH, ...) are not among them: a project here is analysed and
    // reported by the program itself, so the model leaves out nothing of theirs.
    QStringList ignoredCommands()
    {
        // Notes are added as a side effect, so this has to run before passedOver is asked for the
        // list, and a second call would add the same notes again.
        QStringList out;
        for (int node : all("Ignored", 0)) {
            const QString keyword = text(find("Ignored_Keyword", node)).simplified().toUpper();
            // Only the first line of the command is judged, so a block of several lines is classed
            // by its opening words and not by what stands inside it.
            if (keyword.isEmpty() || forAnalysisOrOutput(text(node).section(QLatin1Char('\n'), 0, 0)))
                continue;
            out << keyword;
            passOver(node, QStringLiteral("a command this program does not read"));
        }
        return out;
    }

private:
    // --- the tree
    // Search patterns are compiled once per name for the whole read: ".*name", ".*name.numeric" or
    // ".*name.Float" (no name: ".*numeric", ".*Float").
    enum Leaf { lfNone, lfNumeric, lfFloat };
    // The is_transparent tag lets the maps be searched with a string_view, so a look-up that hits
    // builds no std::string.
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // The name is stored beside the pattern because the map is keyed by address alone, and an
    // address can come to hold another text.
    struct Compiled
    {
        std::string name;
        ParserInterface::Pattern pattern;
    };
    // Two caches are asked in turn: m_lastPatterns by the address of the name, then m_patterns by
    // its text. The parser compiles a pattern only when both miss, and the address entry is then
    // refreshed for the next call.
    ParserInterface::Pattern compiled(Leaf leaf, const char* name) const
    {
        // The names are mostly the same few texts asked again at the same address: the pattern is
        // found by the address first, and taken when the name there is still the same.
        Compiled& last = m_lastPatterns[leaf][name];
        // An id of 0 marks an entry that the look-up above has just created. The second test
        // compares the characters, not the pointers, and so catches an address that now holds a
        // different name.
        if (last.pattern.id && last.name == name)
            return last.pattern;
        auto& map = m_patterns[leaf];
        auto it = map.find(std::string_view(name));
        if (it == map.end()) {
            static const char* const leaves[] = {"", "numeric", "Float"};
            std::string text = ".*" + std::string(name);
            if (leaf != lfNone)
                text += (*name ? "." : "") + std::string(leaves[leaf]);
            it = map.emplace(std::string(name), p.CompilePattern(text.c_str())).first;
        }
        last = {it->first, it->second};
        return it->second;
    }
    using Pattern = ParserInterface::Pattern;
    int find(const char* name, int below) const { return find(compiled(lfNone, name), below); }
    // Node 0 stands for "not found" and gives 0 again, so searches can be chained without testing
    // each step.
    int find(Pattern pattern, int below) const { return below ? p.FindChild(pattern, below) : 0; }
    // The search is run to its end and closed before the nodes are returned. A caller can then
    // start other searches or leave its loop early without an open search being left behind.
    std::vector<int> all(const char* name, int start) const
    {
        std::vector<int> out;
        const int search = p.FindAll(compiled(lfNone, name), start);
        if (!search)
            return out;
        for (int node = p.FindNext(search); node; node = p.FindNext(search))
            out.push_back(node);
        p.EndFind(search);
        return out;
    }
    // Takes the direct children only, in order, where all() searches by pattern. The incidence and
    // joint readers use it because a REPEAT depends on the lines that came just before it.
    std::vector<int> children(int node) const
    {
        std::vector<int> out;
        for (int i = 0, n = p.GetChildCount(node); i < n; ++i)
            out.push_back(p.GetChild(node, i));
        return out;
    }
    QString name(int node) const { return QString::fromLatin1(p.GetNodeName(node).bytes()); }
    // Compares the parser's own bytes without building a text, which counts in loops that run once
    // for each line of the file.
    bool is(int node, std::string_view rule) const { return p.GetNodeNameView(node) == rule; }
    // Node 0 gives a null text, so the result of find can be passed in unchecked and an absent
    // item reads as empty.
    QString text(int node) const { return node ? PGString::toString(p.GetNodeBytes(node)) : QString(); }
    // The output is written only when a number was found and converted. Callers rely on this by
    // setting their default first, as readLoadCases does with the position of a case that has no
    // number of its own.
    bool integer(int node, const char* rule, int* out) const
    {
        return integer(node, compiled(lfNumeric, rule ? rule : ""), out);
    }
    // The same with the pattern compiled already (".*name.numeric", ".*name.Float").
    bool integer(int node, Pattern numeric, int* out) const
    {
        int at = p.FindChild(numeric, node);
        // When nothing below matches, the node itself may be the number, which lets a caller pass
        // either a parent or the numeral.
        if (!at && is(node, "numeric"))
            at = node;
        if (!at)
            return false;
        bool ok = false;
        const int value = p.GetNodeBytes(at).toInt(&ok);
        if (ok)
            *out = value;
        return ok;
    }
    // Works as integer does, output untouched on failure, but also refuses values that are not
    // finite.
    bool real(int node, const char* rule, double* out) const
    {
        return real(node, compiled(lfFloat, rule ? rule : ""), out);
    }
    bool real(int node, Pattern floating, double* out) const
    {
        int at = p.FindChild(floating, node);
        if (!at && is(node, "Float"))
            at = node;
        if (!at)
            return false;
        bool ok = false;
        const double value = p.GetNodeBytes(at).toDouble(&ok);
        if (ok && std::isfinite(value))
            *out = value;
        return ok && std::isfinite(value);
    }
    // Hides the difference between a value that is missing and one that could not be read: both
    // give the fallback.
    double realOr(int node, const char* rule, double fallback) const
    {
        double v = fallback;
        return real(node, rule, &v) ? v : fallback;
    }
    // Every error names where it stands in the file.
    QString at(int node, const QString& message) const
    {
        return QStringLiteral("%1\n\nLine %2, column %3: %4")
            .arg(message)
            .arg(p.GetNodeLine(node))
            .arg(p.GetNodeColumn(node))
            .arg(lineText(node));
    }
    // The line of the file a node starts on, as the file has it (cut at 60 characters).
    QString lineText(int node) const
    {
        // The parser counts a line's start from the beginning of the input, whereas the root's
        // bytes begin where the root node does. The difference of the two is the index into those
        // bytes.
        const int root = p.GetRoot();
        const QByteArrayView all = p.GetNodeBytes(root);
        const qsizetype start = qsizetype(p.GetNodeLineStart(node)) - p.GetNodeStart(root);
        QString line;
        if (start >= 0 && start < all.size()) {
            qsizetype end = start;
            while (end < all.size() && all[end] != '\n')
                ++end;
            line = QString::fromLatin1(all.sliced(start, end - start)).trimmed();
        } else {
            // Reached when the line begins outside the root's text, for example before the root
            // node itself starts. The node's own first line is shown then.
            line = text(node).section(QLatin1Char('\n'), 0, 0).trimmed();
        }
        // 57 characters and three dots make 60, so a cut line is as long as the longest uncut one.
        if (line.size() > 60)
            line = line.left(57) + QStringLiteral("...");
        return line;
    }

    // A line the read passes over, in part or whole: the model will not be all the file says.
    void passOver(int node, const QString& why)
    {
        // The line number is kept beside the text only so that passedOver can sort by it.
        const int line = p.GetNodeLine(node);
        m_passedOver.emplace_back(line, QStringLiteral("Line %1: %2: %3").arg(line).arg(why, lineText(node)));
    }
    // Whether a passed-over command only asks for the analysis, its output or the job's paperwork:
    // PERFORM ANALYSIS, FINISH, PRINT, INPUT WIDTH, PAGE, PLOT, DRAW, LOAD LIST, SECTION, CALCULATE,
    // the take-offs, CHANGE and the START JOB INFORMATION block. Keywords count by their first four
    // letters, as STAAD reads them.
    static bool forAnalysisOrOutput(const QString& command)
    {
        // Upper-casing and joining runs of blanks makes the comparison independent of layout.
        // "Load  List 1 to 3" gives LOAD and LIST and is matched, while "LOAD 1" has another
        // second word and is not.
        const QStringList words = command.simplified().toUpper().split(QLatin1Char(' '));
        // An index past the last word gives a null text, so a command of one word can be asked for
        // its second.
        auto word = [&words](int i) { return i < words.size() ? words[i].left(4) : QString(); };
        static const QStringList alone = {QStringLiteral("PERF"), QStringLiteral("FINI"), QStringLiteral("PRIN"),
                                          QStringLiteral("INPU"), QStringLiteral("PAGE"), QStringLiteral("PLOT"),
                                          QStringLiteral("DRAW"), QStringLiteral("SECT"), QStringLiteral("CALC"),
                                          QStringLiteral("STEE"), QStringLiteral("TAKE"), QStringLiteral("CHAN")};
        const QString first = word(0), second = word(1);
        return alone.contains(first) || (first == QLatin1String("LOAD") && second == QLatin1String("LIST"))
            || (first == QLatin1String("MEMB") && second == QLatin1String("TAKE"))
            || (first == QLatin1String("STAR") && second == QLatin1String("JOB"));
    }

    // Every number of the file is one the program can hold: a real beyond the range of a double
    // (1e309) or a whole number beyond that of an int would otherwise be read as 0.
    QString checkNumbers() const
    {
        // Node numbers run from 1 to the count, so this visits the whole tree. It must run before
        // the block readers: expand converts its numerals without looking at the conversion flag
        // and would take one that is too large as 0.
        for (int node = 1, n = p.GetNodeCount(); node <= n; ++node) {
            const std::string_view rule = p.GetNodeNameView(node);
            bool ok = true;
            if (rule == "Float") {
                const double v = p.GetNodeBytes(node).toDouble(&ok);
                ok = ok && std::isfinite(v);
            } else if (rule == "numeric") {
                [[maybe_unused]] const int v = p.GetNodeBytes(node).toInt(&ok);
            } else {
                continue;
            }
            if (!ok)
                return at(node,
                          QStringLiteral("The number %1 is out of range")
                              .arg(QString::fromLatin1(p.GetNodeBytes(node).toByteArray())));
        }
        return {};
    }

    // --- units in force for a block: the nearest UNIT commands before it
    UnitFactors unitsFor(int block) const
    {
        // Length and force are searched for separately, since a UNIT command may change only one
        // of them. After "UNIT FEET KIP" and a later "UNIT INCH" the length comes from the second
        // command and the force from the first.
        QString length, force;
        std::vector<int> before;
        // The comparison uses node numbers as positions in the file, so m_units must hold the
        // nodes of the UNIT commands and must have been filled by readTitle.
        for (int u : m_units)
            if (u < block)
                before.push_back(u);
        // Goes backwards from the nearest command and stops once both units are known. Inside one
        // command the first unit of each kind is taken, because a text already set is not
        // replaced.
        for (auto it = before.rbegin(); it != before.rend() && (length.isEmpty() || force.isEmpty()); ++it)
            for (int c = 1, n = p.GetChildCount(*it); c < n; ++c) {
                const int child = p.GetChild(*it, c);
                const QString kind = name(child);
                // The unit is known by the grammar rule that matched it, not by its spelling in
                // the file, so the tables below need only one entry for each unit.
                const QString unit = name(p.GetChild(child, 0));
                if (kind == QLatin1String("Length_Units") && length.isEmpty())
                    length = unit;
                else if (kind == QLatin1String("Force_Units") && force.isEmpty())
                    force = unit;
            }
        static const std::map<QString, double> lengths = {
            {QStringLiteral("Inch_Keyword"), kInch},        {QStringLiteral("Feet_Keyword"), kFoot},
            {QStringLiteral("MMS_Keyword"), kMeter / 1000}, {QStringLiteral("Centimeter_Keyword"), kMeter / 100},
            {QStringLiteral("Meter_Keyword"), kMeter},      {QStringLiteral("DME_Keyword"), kMeter / 10},
            {QStringLiteral("KM_Keyword"), kMeter * 1000},
        };
        static const std::map<QString, double> forces = {
            {QStringLiteral("Pound_Keyword"), kPound},
            {QStringLiteral("Kip_Keyword"), kKip},
            {QStringLiteral("KNS_Keyword"), kKilonewton},
            {QStringLiteral("Newton_Keyword"), kKilonewton / 1000},
            {QStringLiteral("KG_Keyword"), kKilogramForce},
            {QStringLiteral("Mton_Keyword"), kKilogramForce * 1000},
            {QStringLiteral("MNS_Keyword"), kKilonewton * 1000},
            {QStringLiteral("DNS_Keyword"), kKilonewton / 100},
        };
        // A unit the tables do not have leaves the default of inches or kips in place.
        UnitFactors f;
        const auto l = lengths.find(length);
        if (l != lengths.end())
            f.length = l->second;
        const auto k = forces.find(force);
        if (k != forces.end())
            f.force = k->second;
        // The length unit alone decides the temperature scale. Comparing doubles for equality is
        // sound here because the value was copied from these same constants. For metric lengths a
        // coefficient of 1.2e-5 per degree Celsius becomes about 6.67e-6 per degree Fahrenheit.
        const bool imperial = f.length == kInch || f.length == kFoot;
        f.thermal = imperial ? 1.0 : kPerCelsiusToPerFahrenheit;
        return f;
    }

    // --- lists of object names
    int countOf(ListKind kind) const
    {
        return kind == lkJoints ? theModel.nodes(EScope::All).size()
                                : theModel.elements(kind == lkMembers ? eeMember : eePlanar, EScope::All).size();
    }
    // The numbers a list names, in its order. "a TO b" runs from the number after a to b, "a TO b BY s"
    // from a in steps of s; a range takes only the numbers from the lowest to the highest object of
    // the kind (numbers beyond them name nothing), and a range wider than the reader's object limit
    // takes the objects in it instead of every number, so that no list can take all memory. alone,
    // when given, gets the numbers the list names alone (not as an end of a range or its step, nor
    // through ALL): those must exist, where a range takes the objects that exist within it.
    std::vector<int> expand(int list, ListKind kind, std::vector<int>* alone = nullptr) const
    {
        // Walks the nodes of the list once and keeps a small state: the last number seen, and
        // whether a TO or a BY is waiting for its number. A null list gives an empty result, and
        // so does one in which the search finds nothing.
        std::vector<int> out;
        if (alone)
            alone->clear();
        if (!list)
            return out;
        long long previous = -1;
        bool range = false, by = false;
        long long rangeStart = 0, rangeEnd = 0;
        const int search = p.FindAll(compiled(lfNone, "."), list);
        if (!search)
            return out;
        // This loop has returns inside it, so the search is closed by a guard and not by a call at
        // the end.
        const QScopeGuard end([this, search] { p.EndFind(search); });
        for (int node = p.FindNext(search); node; node = p.FindNext(search)) {
            const std::string_view rule = p.GetNodeNameView(node);
            if (rule == "All_Keyword") {
                out.clear();
                if (alone)
                    alone->clear();
                for (int i = 1, n = countOf(kind); i <= n; ++i)
                    out.push_back(i);
                return out;
            }
            if (rule == "To_Keyword") {
                range = true;
                // The number before TO was taken as standing alone when it was read. Now it proves
                // to be the start of a range, so it is removed from that list again.
                if (alone && !alone->empty() && alone->back() == previous)
                    alone->pop_back();
            } else if (rule == "By_Keyword") {
                by = true;
            } else if (rule == "numeric") {
                // (A number has nothing below it.)
                const int value = p.GetNodeBytes(node).toInt();
                // The plain range is already in the list when BY turns up, so it is undone back to
                // its start and made again in steps. For "1 TO 9 BY 4", with 9 or more as the
                // highest number, 1 to 9 is cut back to 1 and then 5 and 9 are added.
                if (by) {
                    // "a TO b BY s": the range again, in steps of s.
                    while (!out.empty() && out.back() > rangeStart)
                        out.pop_back();
                    // A step of 0 or less is taken as 1, which keeps the range moving forward.
                    appendRange(out, kind, rangeStart + std::max(value, 1), rangeEnd, std::max(value, 1));
                    by = false;
                    // The step is not an object, so it must not serve as the start of a following
                    // range.
                    previous = -1;
                    continue;
                }
                // Adds the numbers strictly between the two ends, cut to those that can exist; the
                // end itself is added below in any case. "3 TO 1000" with highest number 10 gives
                // 4 to 10 and then 1000, which the callers skip because nothing has that name.
                if (range) {
                    rangeStart = previous;
                    // Kept for a BY that may follow, which makes the range again up to this cut
                    // end.
                    rangeEnd = std::min(value, highestOf(kind));
                    appendRange(out, kind, std::max<long long>(previous + 1, lowestOf(kind)),
                                std::min<long long>(value - 1LL, rangeEnd), 1);
                    range = false;
                } else if (alone) {
                    alone->push_back(value);
                }
                out.push_back(value);
                previous = value;
            }
        }
        return out;
    }
    // The numbers from first to last in steps of step; when they are more than the reader makes
    // objects of, the numbers of the objects among them.
    void appendRange(std::vector<int>& out, ListKind kind, long long first, long long last, long long step) const
    {
        // An empty range is normal here: neighbours such as "4 TO 5" have nothing between them.
        if (first > last || step <= 0)
            return;
        // Short ranges are written out number by number even where objects are missing, since
        // callers look up each one. A long range takes the other way below, whose size depends on
        // the objects made and not on the numbers typed.
        if ((last - first) / step < kMaxGenerated) {
            for (long long v = first; v <= last; v += step)
                out.push_back(int(v));
            return;
        }
        std::vector<int> numbers;
        // Keeps a number only when it lies on the steps counted from first. With first 5 and step
        // 4, number 13 stays because 8 divides by 4, and 14 is dropped.
        const auto collect = [&](const auto& map) {
            for (const auto& entry : map)
                if (entry.first >= first && entry.first <= last && (entry.first - first) % step == 0)
                    numbers.push_back(entry.first);
        };
        if (kind == lkJoints)
            collect(m_nodes);
        else if (kind == lkMembers)
            collect(m_members);
        else
            collect(m_plates);
        // The maps have no order of their own, so sorting brings back the ascending order the
        // short way gives.
        std::sort(numbers.begin(), numbers.end());
        out.insert(out.end(), numbers.begin(), numbers.end());
    }
    // The objects this read made, by number (the model's own look-up by name is rebuilt whenever
    // any name changes, which every new object does).
    template <class T>
    static T* named(const std::unordered_map<int, T*>& map, int number)
    {
        const auto it = map.find(number);
        return it == map.end() ? nullptr : it->second;
    }
    int highestOf(ListKind kind) const { return m_highest[kind]; }
    int lowestOf(ListKind kind) const { return m_lowest[kind]; }
    // Has to be called for each object entered in the maps: expand cuts its ranges to these two
    // numbers, so an object left out here could be missed by a range. A later deletion does not
    // narrow them, which costs only look-ups that find nothing.
    void numbered(ListKind kind, int number)
    {
        m_highest[kind] = std::max(m_highest[kind], number);
        m_lowest[kind] = std::min(m_lowest[kind], number);
    }
    // Joints, members, plates and the loads of every case are named by numbers, mostly the same
    // few: the names share one text per number (the numbers that run on from those seen so far).
    QString numberName(int number)
    {
        // A number far beyond the table gets a text of its own, so one joint called 2000000000
        // does not make a table of that size. With an empty table, numbers up to 4095 are stored.
        if (number < 0 || size_t(number) >= 2 * m_numberNames.size() + 4096)
            return QString::number(number);
        // Growing to at least twice the size keeps the number of reallocations small when names
        // arrive one after another.
        if (size_t(number) >= m_numberNames.size())
            m_numberNames.resize(std::max(size_t(number) + 1, m_numberNames.size() * 2));
        QString& name = m_numberNames[size_t(number)];
        // An entry is null until its number is first asked for, and the text is made once and then
        // shared by later callers.
        if (name.isNull())
            name = QString::number(number);
        return name;
    }
    // Numbers up to this many are expected (from a block's line count): the table is made that
    // large at once rather than doubled towards it.
    void expectNumbers(size_t count)
    {
        if (m_numberNames.size() <= count)
            m_numberNames.resize(count + 1);
    }
    // These look-ups give null for a number that names nothing, including a member that
    // readDeletions removed, and the block readers skip such numbers.
    CNode* nodeNamed(int number) const { return named(m_nodes, number); }
    CMember* memberNamed(int number) const { return named(m_members, number); }
    CPlanar* plateNamed(int number) const { return named(m_plates, number); }
    bool exists(ListKind kind, int number) const
    {
        return kind == lkJoints ? nodeNamed(number) != nullptr
            : kind == lkMembers ? memberNamed(number) != nullptr
                                : plateNamed(number) != nullptr;
    }

    // "9", "9 and 12", "9, 12 and 15"; a long list gives its first numbers and its count.
    static QString numbersText(const std::vector<int>& numbers)
    {
        // Needs at least one number, as it takes the last text off the list; checkListed calls it
        // only when something is missing.
        constexpr size_t shown = 8;
        QStringList texts;
        for (size_t i = 0; i < numbers.size() && i < shown; ++i)
            texts << QString::number(numbers[i]);
        // Ten missing numbers, 1 to 10, give the first eight followed by "... (10 in all)".
        if (numbers.size() > shown)
            return texts.join(QStringLiteral(", ")) + QStringLiteral(", ... (%1 in all)").arg(numbers.size());
        const QString last = texts.takeLast();
        return texts.isEmpty() ? last : texts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }
    // Notes a line whose list names objects that do not exist, or none that exists: what the line
    // gives them is left out. exists(number) tells whether the line can give it to that object.
    template <class Exists>
    void checkListed(int line, const char* one, const char* many, const std::vector<int>& listed,
                     const std::vector<int>& alone, Exists found)
    {
        std::vector<int> missing;
        // Numbers named alone are compared one by one, and a number repeated in the list is
        // reported once.
        for (int number : alone)
            if (!found(number) && std::find(missing.begin(), missing.end(), number) == missing.end())
                missing.push_back(number);
        if (!missing.empty()) {
            // One note for each line is enough, so the search for a list with nothing in it is
            // left out once single numbers were reported.
            passOver(line,
                     missing.size() == 1
                         ? QStringLiteral("%1 %2 does not exist").arg(QLatin1String(one), numbersText(missing))
                         : QStringLiteral("%1 %2 do not exist").arg(QLatin1String(many), numbersText(missing)));
            return;
        }
        // Catches a list made only of ranges, whose ends are not counted as standing alone: "50 TO
        // 60" in a model with 10 joints is reported here. An empty list is reported too, because
        // none_of is true for it.
        if (std::none_of(listed.begin(), listed.end(), found))
            passOver(line, QStringLiteral("no %1 of its list exists").arg(QLatin1String(one)));
    }
    void checkListed(int line, ListKind kind, const std::vector<int>& listed, const std::vector<int>& alone)
    {
        // Indexed by ListKind, so the words must follow the order of that enumeration.
        static const char* const one[] = {"joint", "member", "plate"};
        static const char* const many[] = {"joints", "members", "plates"};
        checkListed(line, one[kind], many[kind], listed, alone,
                    [this, kind](int number) { return exists(kind, number); });
    }

    // --- blocks
    QString readTitle()
    {
        // Collected here, in the first block reader, because each later call of unitsFor depends
        // on it.
        m_units = all("Units", 0);
        const int title = find("Title_Name", p.GetRoot());
        // A file without a title gives an interactive import a stock one, whereas in batch mode
        // the title the caller prepared is kept.
        if (title)
            m_project.title(text(title).trimmed());
        else if (!m_batch && theModel.nodes(EScope::All).size() == 0)
            m_project.title(QStringLiteral("Imported from STAAD file"));
        return {};
    }

    QString readStructureType()
    {
        // Only the first letter decides: P gives a plane frame, T a space truss, and anything
        // else, a missing choice included, a space frame.
        const QString choice = text(find("Staad_Choice", p.GetRoot())).toUpper();
        m_structure.setType(choice.startsWith(QLatin1Char('P'))       ? esPlaneFrame
                                : choice.startsWith(QLatin1Char('T')) ? esSpaceTruss
                                                                      : esSpaceFrame);
        return {};
    }

    // Expects coordinates in internal units and serves joint lines, generation and REPEAT alike.
    // It either enters the joint in the model, the number map and the counters, or returns an
    // error and deletes the node it made.
    QString addNode(int number, double x, double y, double z, int line)
    {
        // Every node of a plane structure lies in the X-Y plane: one off it would make a model
        // the program cannot analyse as a plane or write back.
        if (m_structure.planar && !zero(z, TOLERANCE))
            return at(
                line,
                QStringLiteral("Joint %1 lies off the X-Y plane of a PLANE structure (its Z is not 0)").arg(number));
        // A place the model cannot hold (1e300 feet: its square overflows).
        if (const QString why = CoordinateProblem(x, y, z); !why.isEmpty())
            return at(line, QStringLiteral("Joint %1: %2").arg(number).arg(why));
        auto* node = new CNode(x, y, z);
        node->name(numberName(number));
        // Whether the number is taken is asked of the reader's own map, which stays quick while
        // the model grows. The model is asked to take the node only when the number is free.
        const QString reason = m_nodes.count(number) ? alreadyNamed(number, QStringLiteral("node")) : addToModel(node);
        if (!reason.isNull()) {
            delete node;
            return at(line, reason.isEmpty() ? QStringLiteral("Joint %1 could not be added.").arg(number) : reason);
        }
        // The three records belong together: the map serves look-ups, the extents serve ranges,
        // and the counter lets readJoints tell a file without joints.
        m_nodes.emplace(number, node);
        numbered(lkJoints, number);
        ++m_joints;
        return {};
    }

    // REPEAT and REPEAT ALL: the objects of the previous line (or all since the last REPEAT ALL)
    // again, numbered on and moved by the increments.
    struct RepeatSets
    {
        // previous serves a plain REPEAT and sinceAll a REPEAT ALL. Both live for one coordinates
        // block, so a REPEAT cannot reach back into an earlier block.
        std::vector<int> previous, sinceAll;
        int previousLine = -1;
        void added(int number, int line)
        {
            // Several joints may stand on one physical line, and together they are "the previous
            // line". A different line start empties the set, and the same one adds to it.
            if (line != previousLine) {
                previous.clear();
                previousLine = line;
            }
            previous.push_back(number);
            sinceAll.push_back(number);
        }
    };

    // The lines of a kind's blocks: about as many objects come, so the model's lists and indexes
    // and the reader's own are made that large at once instead of growing.
    size_t lineCount(const char* blockRule) const
    {
        // Counts the direct children of the blocks. This is only an estimate, as generation and
        // REPEAT make more objects than there are lines, and it is used for nothing but reserving
        // room.
        size_t lines = 0;
        for (int block : all(blockRule, 0))
            lines += size_t(p.GetChildCount(block));
        return lines;
    }

    QString readJoints()
    {
        // Reserving is done before the first joint so that large files do not regrow the lists
        // again and again. With no coordinates block it is skipped, and the joint count at the end
        // reports the error.
        if (const size_t lines = lineCount("Joint_Coordinates")) {
            theModel.reserve(lines, eeMember, 0);
            m_nodes.reserve(m_nodes.size() + lines);
            expectNumbers(lines);
        }
        for (int block : all("Joint_Coordinates", 0)) {
            const UnitFactors u = unitsFor(block);
            const double L = u.length;
            RepeatSets sets;
            // The highest number of this block, from which REPEAT works out where its new numbers
            // begin.
            int highest = 0;
            for (int line : children(block)) {
                const std::string_view rule = p.GetNodeNameView(line);
                // The offset at which the physical line starts serves as its identity: joints
                // written on one line share it.
                const int lineNumber = p.GetNodeLineStart(line); // the physical line
                if (rule == "Joint") {
                    int number = 0;
                    integer(line, "Name", &number);
                    // A coordinate that is not given counts as 0, and the values are scaled before
                    // anything is generated from them.
                    const std::array<double, 3> a = {realOr(line, "X_Value", 0) * L, realOr(line, "Y_Value", 0) * L,
                                                     realOr(line, "Z_Value", 0) * L};
                    // The joint itself comes first and generated ones are added behind it, so one
                    // loop below enters both.
                    std::vector<std::pair<int, std::array<double, 3>>> made = {{number, a}};
                    if (const int gen = find("Joint_Generation", line)) {
                        int last = number, step = 1;
                        integer(gen, "Last_Joint_Number", &last);
                        integer(gen, "Joint_Increment", &step);
                        const std::array<double, 3> b = {realOr(gen, "Last_X_Value", 0) * L,
                                                         realOr(gen, "Last_Y_Value", 0) * L,
                                                         realOr(gen, "Last_Z_Value", 0) * L};
                        // The last number must be above the first and be hit exactly by the steps;
                        // readIncidences is less strict. The difference is taken in 64 bits
                        // because two int numbers of opposite sign can lie further apart than an
                        // int can hold.
                        if (step <= 0 || last <= number || ((long long)last - number) % step != 0)
                            return at(line, QStringLiteral("Invalid joint generation in JOINT COORDINATES"));
                        const long long count = ((long long)last - number) / step;
                        if (count > kMaxGenerated)
                            return at(line,
                                      QStringLiteral("The generation makes more than %1 joints").arg(kMaxGenerated));
                        made.reserve(size_t(count) + 1);
                        // Room for the joints made at once, not by growing a million times.
                        theModel.reserve(size_t(count), eeMember, 0);
                        m_nodes.reserve(m_nodes.size() + size_t(count));
                        // The table of names is enlarged only when the numbers lie close together.
                        // A few joints ending at a very high number would otherwise need a table
                        // sized by that number.
                        if (size_t(last) <= 2 * size_t(count) + 4096)
                            expectNumbers(size_t(last));
                        // Places the joints evenly on the straight line between the two ends.
                        // Joint 1 at x = 0 with last joint 7 at x = 60 and step 2 gives a count of
                        // 3, so joints 3, 5 and 7 stand at 20, 40 and 60.
                        for (int k = 1; k <= count; ++k) {
                            const double t = double(k) / double(count);
                            made.push_back(
                                {number + k * step,
                                 {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])}});
                        }
                    }
                    for (const auto& [n, xyz] : made) {
                        const QString error = addNode(n, xyz[0], xyz[1], xyz[2], line);
                        if (!error.isNull())
                            return error;
                        highest = std::max(highest, n);
                        sets.added(n, lineNumber);
                    }
                } else if (rule == "Joint_Repeat") {
                    const bool everything = find("Repeat_All_Keyword", line) != 0;
                    // A copy is needed, because both sets are replaced further down with what this
                    // REPEAT makes.
                    const std::vector<int> base = everything ? sets.sinceAll : sets.previous;
                    int times = 0;
                    integer(line, "Repeat_Count", &times);
                    std::vector<std::array<double, 3>> steps;
                    for (int s : all("Repeat_Step", line))
                        steps.push_back({realOr(s, "X_Increment", 0) * L, realOr(s, "Y_Increment", 0) * L,
                                         realOr(s, "Z_Increment", 0) * L});
                    if (base.empty() || times <= 0 || steps.empty())
                        return at(line, QStringLiteral("Invalid REPEAT in JOINT COORDINATES"));
                    // The product is formed in 64 bits, so a huge repeat count is refused here and
                    // does not wrap round to a small one.
                    if (times * (long long)base.size() > kMaxGenerated)
                        return at(line, QStringLiteral("The REPEAT makes more than %1 joints").arg(kMaxGenerated));
                    // New numbers follow on from the highest in the block. Repeating joints 3 and
                    // 4 when 4 is the highest gives an offset of 2, so the first copy is 5 and 6
                    // and the second 7 and 8.
                    const int lowest = *std::min_element(base.begin(), base.end());
                    const long long offset = (long long)highest - lowest + 1;
                    const int baseHighest = *std::max_element(base.begin(), base.end());
                    // The largest number to be made is tested before the loop, which is what makes
                    // the cast to int inside it sound.
                    if (!isObjectNumber(baseHighest + times * offset))
                        return at(line, QStringLiteral("The REPEAT numbers joints beyond %1").arg(INT_MAX));
                    std::array<double, 3> shift = {0, 0, 0};
                    std::vector<int> made;
                    for (int r = 1; r <= times; ++r) {
                        // Each repetition has its own increment, and the last one given serves for
                        // those left over. The shift adds up: with increments 10 and 20 and three
                        // repetitions, the copies stand 10, 30 and 50 from the joints repeated.
                        const auto& s = steps[size_t(std::min<int>(r, int(steps.size())) - 1)];
                        for (int c = 0; c < 3; ++c)
                            shift[c] += s[size_t(c)];
                        for (int n : base) {
                            const int number = int(n + r * offset);
                            // (The joints repeated are this block's: each has its place.)
                            const CNode* from = nodeNamed(n);
                            if (!from)
                                return at(line, QStringLiteral("Invalid REPEAT in JOINT COORDINATES"));
                            const std::array<double, 3> xyz = {from->x(), from->y(), from->z()};
                            const QString error =
                                addNode(number, xyz[0] + shift[0], xyz[1] + shift[1], xyz[2] + shift[2], line);
                            if (!error.isNull())
                                return error;
                            made.push_back(number);
                        }
                    }
                    // The highest number is raised only after the loop, as the offset was worked
                    // out from the old one.
                    for (int n : made)
                        highest = std::max(highest, n);
                    // What a REPEAT made counts as the previous line, so a second REPEAT carries
                    // on from there. The line start is set along with it, so a joint written
                    // behind the REPEAT on the same line joins the set.
                    sets.previous = made;
                    sets.previousLine = lineNumber;
                    // After a REPEAT ALL the collection begins again with just the joints it made,
                    // whereas after a plain REPEAT they are added to what was there.
                    if (everything)
                        sets.sinceAll.clear();
                    sets.sinceAll.insert(sets.sinceAll.end(), made.begin(), made.end());
                }
            }
        }
        if (m_joints == 0)
            return QStringLiteral("No Joint Coordinates Found!");
        return {};
    }

    QString readSupports()
    {
        // Position d in both tables is the direction given to IntToETDir: 0 to 2 are translations
        // along X, Y and Z, 3 to 5 rotations about them.
        static const char* const releases[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
        static const char* const springs[] = {"KFX", "KFY", "KFZ", "KMX", "KMY", "KMZ"};
        for (int block : all("Joint_Support", 0)) {
            const UnitFactors u = unitsFor(block);
            for (int line : all("J_Support", block)) {
                std::vector<int> alone;
                const std::vector<int> joints = expand(find("Joint_List", line), lkJoints, &alone);
                checkListed(line, lkJoints, joints, alone);
                const int type = find("J_Support_Type", line);
                // Three letters are enough to tell the kinds apart, so longer spellings of FIXED
                // and ENFORCED are covered as well.
                const QString kind = text(type).left(3).toUpper();
                int released = 0;
                std::array<double, 6> stiffness{};
                std::array<bool, 6> spring{};
                for (int r : all("Release_Spec", type))
                    for (int d = 0; d < 6; ++d)
                        if (text(r).toUpper() == QLatin1String(releases[d]))
                            released |= IntToETDir(d);
                if (kind == QLatin1String("FIX"))
                    for (int s : all("Spring_Spec", type)) {
                        const QString key = text(p.GetChild(s, 0)).toUpper();
                        for (int d = 0; d < 6; ++d)
                            if (key == QLatin1String(springs[d])) {
                                const double k = realOr(s, "", 0);
                                // A translational spring is a force per length and a rotational
                                // one a force times length. 100 kip/ft is stored as 100 / 12,
                                // about 8.33 kip/in, and 100 kip-ft as 1200 kip-in.
                                stiffness[size_t(d)] = k * (d < 3 ? u.force / u.length : u.force * u.length);
                                spring[size_t(d)] = true;
                            }
                    }
                // Numbers without a joint are skipped quietly, as checkListed has already judged
                // the line.
                for (int number : joints) {
                    CNode* node = nodeNamed(number);
                    if (!node)
                        continue;
                    // The order matters: everything is fixed first and then the released
                    // directions are freed, since fixing afterwards would undo the releases. The
                    // other kinds of support hold the translations only.
                    if (kind == QLatin1String("FIX") || kind == QLatin1String("ENF")) {
                        node->fixSupport(edAll);
                        node->freeSupport(released);
                    } else {
                        node->fixSupport(edTranslations);
                    }
                    for (int d = 0; d < 6; ++d) {
                        if (!spring[size_t(d)])
                            continue;
                        // The spring takes the place of the fixity in its direction.
                        node->freeSupport(IntToETDir(d));
                        auto* s = new CSpring(node);
                        s->direction(d < 3 ? CSpring::displacement : CSpring::rotational);
                        // The remainder by 3 picks the axis for both groups. Direction 4 gives 1,
                        // so the rotational spring acts about Y.
                        s->cosines(d % 3 == 0 ? 1 : 0, d % 3 == 1 ? 1 : 0, d % 3 == 2 ? 1 : 0);
                        s->stiffness(stiffness[size_t(d)]);
                        // Until the model accepts the spring it belongs to this code, which has to
                        // delete it on refusal.
                        if (const QString reason = addToModel(s); !reason.isNull()) {
                            delete s;
                            return at(line, reason);
                        }
                    }
                }
            }
        }
        return {};
    }

    // Both joints must have been read already and be different. A member that fails at any step is
    // deleted here, and one that succeeds belongs to the model, with only a pointer kept in the
    // number map.
    QString addMember(int number, int a, int b, int line)
    {
        CNode* n1 = nodeNamed(a);
        CNode* n2 = nodeNamed(b);
        if (!n1 || !n2 || n1 == n2)
            return at(line, QStringLiteral("Invalid node numbers in MEMBER INCIDENCES"));
        auto* member = new CMember(n1, n2);
        member->name(numberName(number));
        // The integrity check is made here so that the message can name the block. addToModel is
        // then told that it was done and does not repeat it.
        if (!member->checkIntegrity().isEmpty()) {
            delete member;
            return at(line, QStringLiteral("The member is not properly configured in MEMBER INCIDENCES"));
        }
        const QString reason =
            m_members.count(number) ? alreadyNamed(number, QStringLiteral("member")) : addToModel(member, true);
        if (!reason.isNull()) {
            delete member;
            return at(line, reason);
        }
        m_members.emplace(number, member);
        numbered(lkMembers, number);
        return {};
    }

    // Member and element incidences share their generation and REPEAT.
    // The joints of a member (two) or plate (three or four).
    struct Joints
    {
        // The room is fixed at four because a plate has at most four corners, which spares an
        // allocation for each incidence.
        std::array<int, 4> at{};
        int count = 0;
        void push_back(int j)
        {
            // A fifth joint is dropped silently; the callers pass at most four joint rules.
            if (count < 4)
                at[size_t(count++)] = j;
        }
        size_t size() const { return size_t(count); }
        int operator[](size_t i) const { return at[i]; }
        // begin and end cover only the joints filled in, so range loops do not touch the unused
        // places.
        int* begin() { return at.data(); }
        int* end() { return at.data() + count; }
        const int* begin() const { return at.data(); }
        const int* end() const { return at.data() + count; }
    };
    struct Incidence
    {
        int number;
        Joints joints;
    };
    // Does the numbering for members and plates alike. A line is first expanded into items (the
    // object itself, its generated followers or the copies of a REPEAT), and add then makes each
    // object from its number and joints. add returns a null text on success, and any other answer
    // ends the read.
    template <class Add>
    QString readIncidences(const char* blockRule, const char* lineRule, const char* repeatRule, const char* genRule,
                           const std::vector<const char*>& jointRules, const char* lastRule, const char* stepRule,
                           Add add)
    {
        // Every line asks the same questions: their patterns are looked up once.
        const Pattern namePattern = compiled(lfNumeric, "Name"), genPattern = compiled(lfNone, genRule);
        std::vector<Pattern> jointPatterns;
        for (const char* j : jointRules)
            jointPatterns.push_back(compiled(lfNumeric, j));
        // Both lists are emptied and reused for each line, so that they are not allocated again
        // for large files.
        std::vector<Incidence> items;
        std::vector<int> numbers;
        for (int block : all(blockRule, 0)) {
            // Keeps the joints of the objects made in this block, because a REPEAT works from
            // numbers and joints and not from the finished objects.
            std::unordered_map<int, Joints> made;
            made.reserve(size_t(p.GetChildCount(block)));
            std::vector<int> previous, sinceAll;
            int previousLine = -1, highest = 0;
            for (int line : children(block)) {
                const std::string_view rule = p.GetNodeNameView(line);
                const int lineNumber = p.GetNodeLineStart(line); // the physical line
                items.clear();
                bool repeat = false, everything = false;
                if (rule == lineRule) {
                    Incidence first{0, {}};
                    integer(line, namePattern, &first.number);
                    for (const Pattern j : jointPatterns) {
                        int v = 0;
                        // A joint that is absent is left out and not stored as 0, so the count
                        // tells a triangle from a quadrilateral, and add can refuse a member
                        // without two joints.
                        if (integer(line, j, &v))
                            first.joints.push_back(v);
                    }
                    items.push_back(first);
                    if (const int gen = find(genPattern, line)) {
                        // Steps that are not given are 1, for the object numbers and for the
                        // joints.
                        int last = first.number, step = 1, jointStep = 1;
                        integer(gen, lastRule, &last);
                        integer(gen, stepRule, &step);
                        integer(gen, "Joint_Increment", &jointStep);
                        // A last number equal to the first is accepted and makes no followers. It
                        // need not be hit exactly either: the loop below stops at the last number
                        // that does not pass it.
                        if (step <= 0 || last < first.number)
                            return at(line,
                                      QStringLiteral("Invalid generation in %1")
                                          .arg(QString::fromLatin1(blockRule).toUpper().replace(QLatin1Char('_'),
                                                                                                QLatin1Char(' '))));
                        const long long count = ((long long)last - first.number) / step;
                        if (count > kMaxGenerated)
                            return at(line,
                                      QStringLiteral("The generation makes more than %1 objects").arg(kMaxGenerated));
                        // The joints change by the same amount at each step, so the test of the
                        // final step covers those between. The product is worked out in 64 bits
                        // because count is.
                        for (int j : first.joints)
                            if (!isObjectNumber(j + count * jointStep))
                                return at(line, QStringLiteral("The generation numbers joints beyond %1").arg(INT_MAX));
                        // Member 1 from joint 1 to 2, with last number 7, step 2 and joint
                        // increment 3, is followed by 3 (4 to 5), 5 (7 to 8) and 7 (10 to 11). The
                        // followers are worked out from the first each time, not from one another.
                        for (int k = 1; first.number + (long long)k * step <= last; ++k) {
                            Incidence next{int(first.number + (long long)k * step), first.joints};
                            for (int& j : next.joints)
                                j = int(j + (long long)k * jointStep);
                            items.push_back(next);
                        }
                    }
                } else if (rule == repeatRule) {
                    repeat = true;
                    everything = find("Repeat_All_Keyword", line) != 0;
                    // This is a reference and not a copy, unlike in readJoints. It holds because
                    // previous and sinceAll are changed only after the items have been built.
                    const std::vector<int>& base = everything ? sinceAll : previous;
                    int times = 0;
                    integer(line, "Repeat_Count", &times);
                    if (base.empty() || times <= 0)
                        return at(line,
                                  QStringLiteral("Invalid REPEAT in %1")
                                      .arg(QString::fromLatin1(blockRule).toUpper().replace(QLatin1Char('_'),
                                                                                            QLatin1Char(' '))));
                    if (times * (long long)base.size() > kMaxGenerated)
                        return at(line, QStringLiteral("The REPEAT makes more than %1 objects").arg(kMaxGenerated));
                    const int lowest = *std::min_element(base.begin(), base.end());
                    // Unless the line gives a step, the copies are numbered on from the highest
                    // number in the block, as for joints.
                    long long step = (long long)highest - lowest + 1, jointStep = 0;
                    int given = 0;
                    if (integer(line, stepRule, &given))
                        step = given;
                    if (integer(line, "Joint_Increment", &given)) {
                        jointStep = given;
                    } else {
                        // Without a joint increment the joints move on as far as the numbers do.
                        long long lo = INT32_MAX, hi = 0;
                        // With members 1 (joints 1 and 2) and 2 (joints 2 and 3), the joints used
                        // run from 1 to 3, so the step is 3 and the first copy joins 4 to 5 and 5
                        // to 6.
                        for (int n : base)
                            for (int j : made[n])
                                lo = std::min<long long>(lo, j), hi = std::max<long long>(hi, j);
                        jointStep = hi - lo + 1;
                    }
                    // Every number made, of an object or of a joint, must be one.
                    for (int n : base) {
                        // The final repetition lies furthest from the original, so testing it
                        // covers the earlier ones. This must pass before the casts to int below.
                        bool fits = isObjectNumber(n + times * step);
                        for (int j : made[n])
                            fits = fits && isObjectNumber(j + times * jointStep);
                        if (!fits)
                            return at(line,
                                      QStringLiteral("The REPEAT numbers objects or joints beyond %1").arg(INT_MAX));
                    }
                    items.reserve(size_t(times) * base.size());
                    // The copies come repetition by repetition, each in the order of the
                    // originals.
                    for (int r = 1; r <= times; ++r)
                        for (int n : base) {
                            Incidence next{int(n + r * step), made[n]};
                            for (int& j : next.joints)
                                j = int(j + r * jointStep);
                            items.push_back(next);
                        }
                } else {
                    continue;
                }
                numbers.clear();
                for (const Incidence& i : items) {
                    // add runs before the item is recorded, so the sets used by later REPEAT lines
                    // hold only objects that were really made.
                    const QString error = add(i, line);
                    if (!error.isNull())
                        return error;
                    made[i.number] = i.joints;
                    numbers.push_back(i.number);
                    highest = std::max(highest, i.number);
                }
                // The same rule as for joints: a REPEAT replaces the previous line, a new physical
                // line starts a new one, and objects sharing a line are gathered together.
                if (repeat) {
                    previous = numbers;
                    previousLine = lineNumber;
                    if (everything)
                        sinceAll.clear();
                } else if (lineNumber != previousLine) {
                    previous = numbers;
                    previousLine = lineNumber;
                } else {
                    previous.insert(previous.end(), numbers.begin(), numbers.end());
                }
                sinceAll.insert(sinceAll.end(), numbers.begin(), numbers.end());
            }
        }
        return {};
    }

    QString readMembers()
    {
        if (const size_t lines = lineCount("Member_Incidences")) {
            theModel.reserve(0, eeMember, lines);
            m_members.reserve(m_members.size() + lines);
            expectNumbers(lines);
        }
        return readIncidences("Member_Incidences", "Member_I", "Member_Repeat", "Member_Generation",
                              {"Start_Joint_Number", "End_Joint_Number"}, "Last_Member_Number", "Member_Increment",
                              [this](const Incidence& i, int line) {
                                  // A joint number missing from the line shows up here as a count
                                  // below two; joints that do not exist are found by addMember.
                                  if (i.joints.size() != 2)
                                      return at(line, QStringLiteral("Invalid node numbers in MEMBER INCIDENCES"));
                                  return addMember(i.number, i.joints[0], i.joints[1], line);
                              });
    }

    // Runs after the incidences of the whole file, since only members that exist can be taken out.
    // Numbers that name no member are passed by without a note.
    QString readDeletions()
    {
        for (int block : all("Delete_Member", 0))
            for (int list : all("Member_List", block))
                for (int number : expand(list, lkMembers))
                    if (CMember* m = memberNamed(number)) {
                        // The member is destroyed only when the model has let go of it, as it
                        // would otherwise still be referred to there. Its number leaves the map
                        // too, so that later blocks treat it as not existing.
                        if (theModel.remove(m))
                            delete m;
                        m_members.erase(number);
                    }
        return {};
    }

    static CProperty propertyOfShape(const ShapeDB::CShape& shape)
    {
        CProperty property;
        property.SetUpFromDBShape(shape);
        property.type(eptSTAADDatabase);
        return property;
    }

    // The section a MEMBER PROPERTY line gives (none for a shape the database lacks, after the note).
    QString sectionOf(int line, int type, const UnitFactors& u, bool& shapeNoteShown, std::optional<CProperty>& out)
    {
        // There are two ways through. TABLE sections are looked up in the shape database, and
        // other sections are built from the values given. An empty result with a null text means
        // that the shape was not found and the read goes on.
        out.reset();
        const bool table = text(type).left(2).toUpper() == QLatin1String("TA");
        std::map<QString, double> values;
        QString shapeName;
        if (table) {
            shapeName = text(find("Member_Shape", type));
        } else {
            // The letters of the key give its dimension: a first A is an area, a last D or B a
            // length, and anything else a moment of inertia in length to the fourth. In feet, AX
            // 0.5 becomes 72 and IZ 0.1 becomes 2073.6.
            for (int spec : all("M_P_Property_Specs", type)) {
                const QString key = text(p.GetChild(spec, 0)).toUpper();
                const double v = realOr(spec, "", 0);
                const bool area = key.startsWith(QLatin1Char('A'));
                const bool depth = key.endsWith(QLatin1Char('D')) || key.endsWith(QLatin1Char('B'));
                values[key] = v * (area ? u.area() : depth ? u.length : u.area() * u.area());
            }
            // A rectangle given by its depth (YD) and width (ZD).
            if (values.count(QStringLiteral("YD")) && !values.count(QStringLiteral("AX"))) {
                // A depth without a width makes a square. For a depth of 24 and a width of 12 the
                // area is 288, IZ is 13824 and IY is 3456.
                const double d = values[QStringLiteral("YD")];
                const double b = values.count(QStringLiteral("ZD")) ? values[QStringLiteral("ZD")] : d;
                values[QStringLiteral("AX")] = b * d;
                // try_emplace leaves a value alone that the line gives itself, so only the missing
                // ones are filled in from the rectangle.
                values.try_emplace(QStringLiteral("IZ"), b * d * d * d / 12);
                values.try_emplace(QStringLiteral("IY"), d * b * b * b / 12);
                // The usual approximation for the torsion constant of a rectangle needs the long
                // side first. With 24 and 12 it gives about 9492.
                const double a = std::max(b, d), c = std::min(b, d);
                values.try_emplace(QStringLiteral("IX"),
                                   a * c * c * c * (1.0 / 3 - 0.21 * c / a * (1 - std::pow(c / a, 4) / 12)));
            }
        }
        // Indexing the map makes a missing key 0, which is why a section without an area fails the
        // test below, and why absent inertias simply read as 0.
        const double ax = values[QStringLiteral("AX")];
        if (!table && !(ax > 0))
            return at(line, QStringLiteral("A PRISMATIC section needs a positive AX in MEMBER PROPERTIES"));
        if (!table) {
            CProperty& property = out.emplace();
            const double iz = values[QStringLiteral("IZ")], iy = values[QStringLiteral("IY")];
            const double ix = values[QStringLiteral("IX")];
            // Finds the rectangle with the same area and inertia, as a prismatic section states no
            // outline. Area 288 with IZ 13824 and IY 3456 gives back 24 and 12, and the modulus
            // 288 * 24 / 6 is 1152, as for the true rectangle.
            const double dz = std::sqrt(12 * iz / ax), dy = std::sqrt(12 * iy / ax);
            property.setParametricValues(ax, 0, 0, ix, iy, iz, dz, dy);
            property.setSectionModuli(ax * dy / 6, ax * dy / 6, ax * dz / 6, ax * dz / 6);
            property.name(QStringLiteral("PRISMATIC"));
            return {};
        }
        const ShapeDB::CShape* shape = GetDBShapeFromLegacyData(shapeName, -1);
        if (!shape && !ShapeDB::g_ShapeDatabase.isLoaded()) {
            // Not "not found": the database itself could not be read, and the message says where.
            const QString problem =
                QStringLiteral(
                    "Member shape '%1' could not be looked up: the shape database '%2' could not be read. %3")
                    .arg(shapeName, QDir::toNativeSeparators(ShapeDB::g_ShapeDatabase.fileName()),
                         ShapeDB::g_ShapeDatabase.lastError());
            // Nobody can answer a message in batch mode, so there a shape that cannot be had is an
            // error. Otherwise the user is told once and the read goes on.
            if (m_batch)
                return at(line, problem);
            if (!shapeNoteShown)
                ask(problem + QStringLiteral("\n\nImport will continue anyway..."), MB_OK | MB_ICONINFORMATION);
            shapeNoteShown = true;
            m_shapeNotFound = true;
            return {};
        }
        if (!shape) {
            if (m_batch)
                return at(line,
                          QStringLiteral(
                              "Database members are not supported in BVBatch, please use PRISMATIC AX, IZ, shapes."));
            if (!shapeNoteShown)
                ask(QStringLiteral("Member shape '%1' was not found in the shape database, there may be "
                                   "more! Import will continue anyway...")
                        .arg(shapeName),
                    MB_OK | MB_ICONINFORMATION);
            // The flag passed in stops further messages, while the member behind shapeNotFound
            // tells the caller after the read.
            shapeNoteShown = true;
            m_shapeNotFound = true;
            return {};
        }
        out = propertyOfShape(*shape);
        return {};
    }

    QString readProperties()
    {
        // One flag for the whole file, handed to each call of sectionOf, so that a file with many
        // unknown shapes shows a single message.
        bool shapeNoteShown = false;
        for (int block : all("Member_Properties", 0)) {
            const UnitFactors u = unitsFor(block);
            // Lines of a block that give a section in the same words give the same section.
            std::unordered_map<std::string, std::optional<CProperty>, TextHash, std::equal_to<>> sections;
            for (int line : all("M_Properties", block)) {
                std::vector<int> alone;
                const std::vector<int> members = expand(find("Member_List", line), lkMembers, &alone);
                checkListed(line, lkMembers, members, alone);
                const int type = find("M_Properties_Type", line);
                const QByteArrayView words = p.GetNodeBytes(type);
                // The words of the section are the key, without the member list. The table lives
                // for one block only, because the same words mean other sizes under other units.
                auto section = sections.find(std::string_view(words.data(), size_t(words.size())));
                // A shape that was not found is stored as well, as an empty value, so it is looked
                // up once for each block but still noted on each line that asks for it.
                if (section == sections.end()) {
                    std::optional<CProperty> property;
                    if (const QString error = sectionOf(line, type, u, shapeNoteShown, property); !error.isNull())
                        return error;
                    section =
                        sections.emplace(std::string(words.data(), size_t(words.size())), std::move(property)).first;
                }
                if (!section->second) {
                    passOver(line,
                             QStringLiteral("member shape '%1' is not in the shape database")
                                 .arg(text(find("Member_Shape", type)).trimmed()));
                    // The members of this line keep the section they already have.
                    continue;
                }
                for (int number : members)
                    if (CMember* member = memberNamed(number))
                        member->property(*section->second, 1); // both ends
            }
        }
        return {};
    }

    // Turns a word such as MZ into its direction bit. An unknown word gives 0, which changes
    // nothing when it is joined to other bits.
    static int releaseBits(const QString& word)
    {
        static const char* const names[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
        for (int d = 0; d < 6; ++d)
            if (word == QLatin1String(names[d]))
                return IntToETDir(d);
        return 0;
    }

    QString readReleases()
    {
        for (int block : all("Member_Releases", 0))
            for (int line : all("Releases", block)) {
                // A line without START is taken as the far end, so one line sets one end only.
                const int end = find("Start_Keyword", line) ? 1 : 2;
                int bits = 0;
                for (int f : all("Forces_Keyword", line))
                    bits |= releaseBits(text(p.GetChild(f, 0)).toUpper());
                std::vector<int> alone;
                const std::vector<int> members = expand(find("Member_List", line), lkMembers, &alone);
                checkListed(line, lkMembers, members, alone);
                // The new bits are added to those the member has. Releases given for one end on
                // several lines therefore add up and do not replace each other.
                for (int number : members)
                    if (CMember* m = memberNamed(number))
                        m->releaseCode(end, m->releaseCode(end) | bits);
            }
        return {};
    }

    QString readTruss()
    {
        // In a structure that is a truss as a whole there is nothing to do member by member.
        if (m_structure.truss)
            return {};
        // Bending is released at both ends: about local z in a plane frame, about y and z in
        // space. Twisting stays connected, since releasing it at both ends would let the member
        // spin about its own axis.
        const int bits = m_structure.planar ? edRZ : (edRY | edRZ);
        for (int block : all("Member_Truss", 0))
            for (int list : all("Member_List", block)) {
                std::vector<int> alone;
                const std::vector<int> members = expand(list, lkMembers, &alone);
                checkListed(list, lkMembers, members, alone);
                for (int number : members)
                    if (CMember* m = memberNamed(number))
                        for (int end = 1; end <= 2; ++end)
                            m->releaseCode(end, m->releaseCode(end) | bits);
            }
        return {};
    }

    QString readElements()
    {
        return readIncidences(
            "Element_Incidences", "Element", "Element_Repeat", "Element_Generation",
            {"E_Joint1", "E_Joint2", "E_Joint3", "E_Joint4"}, "Last_Element_Number", "Element_Increment",
            [this](const Incidence& i, int line) {
                // Joints that do not exist go in as null so that one count finds them all before
                // the plate is built.
                std::vector<CNode*> nodes;
                for (int j : i.joints)
                    nodes.push_back(nodeNamed(j));
                if (nodes.size() < 3 || std::count(nodes.begin(), nodes.end(), nullptr) > 0)
                    return at(line, QStringLiteral("Invalid node numbers in ELEMENT INCIDENCES"));
                // A null fourth node makes a triangular plate.
                auto* plate = new CPlanar(nodes[0], nodes[1], nodes[2], nodes.size() > 3 ? nodes[3] : nullptr);
                plate->name(numberName(i.number));
                if (!plate->checkIntegrity().isEmpty()) {
                    delete plate;
                    return at(line, QStringLiteral("The plate is not properly configured in ELEMENT INCIDENCES"));
                }
                // As with members, the number is tested against the reader's map, and the
                // integrity check just made is not repeated.
                const QString reason = m_plates.count(i.number) ? alreadyNamed(i.number, QStringLiteral("plate"))
                                                                : addToModel(plate, true);
                if (!reason.isNull()) {
                    delete plate;
                    return at(line, reason);
                }
                m_plates.emplace(i.number, plate);
                numbered(lkPlates, i.number);
                return QString();
            });
    }

    QString readThickness()
    {
        for (int block : all("Element_Properties", 0)) {
            const UnitFactors u = unitsFor(block);
            for (int line : all("E_Properties", block)) {
                const int th = find("Element_Thickness", line);
                // A thickness is a length, so only the length factor of its block applies.
                const double thickness = realOr(th, "", 0) * u.length;
                if (th && p.GetChildCount(th) != 1 && !m_batch)
                    ask(QStringLiteral("Support only one thickness, others will be discarded"), MB_OK);
                for (int number : expand(find("Element_List", line), lkPlates)) {
                    CPlanar* plate = plateNamed(number);
                    if (!plate) {
                        const QString bad =
                            QStringLiteral("ELEMENT PROPERTIES references a bad plate element name: '%1'!").arg(number);
                        if (m_batch)
                            return at(line, bad);
                        ask(bad, MB_OK | MB_ICONEXCLAMATION);
                        passOver(line, QStringLiteral("plate %1 does not exist").arg(number));
                        break;
                    }
                    plate->thickness(thickness);
                }
            }
        }
        return {};
    }

    // A material property line (E, POISSON, DENSITY, ALPHA): which value, in internal units.
    struct MaterialValue
    {
        // none means that the line held no value or a key that is not handled here; apply then
        // leaves the material unchanged.
        enum Which { none, modulus, poisson, density, alpha } which = none;
        double value = 0;
    };
    // The grammar rule of the first child names the constant. A modulus of 2.05e8 kN/m2 becomes
    // about 29,700 ksi, a density is a force per length cubed, and Poisson's ratio has no unit.
    MaterialValue materialValue(int typeNode, const UnitFactors& u) const
    {
        const std::string_view key = p.GetNodeNameView(p.GetChild(typeNode, 0));
        double v = 0;
        if (!real(typeNode, "", &v))
            return {};
        if (key == "Youngs_Modulus_Keyword")
            return {MaterialValue::modulus, v * u.pressure()};
        if (key == "Poisson_Keyword")
            return {MaterialValue::poisson, v};
        if (key == "Density_Keyword")
            return {MaterialValue::density, v * u.force / (u.area() * u.length)};
        if (key == "Alpha_Keyword")
            return {MaterialValue::alpha, v * u.thermal};
        return {};
    }
    // Changes the one value only, so lines for E, density and the rest can each alter a material
    // without disturbing what the others set.
    static void apply(const MaterialValue& v, CMaterial& m)
    {
        switch (v.which) {
        case MaterialValue::modulus:
            m.modulusOfElasticity(v.value);
            break;
        case MaterialValue::poisson:
            m.poissonRatio(v.value);
            break;
        case MaterialValue::density:
            m.weightDensity(v.value);
            break;
        case MaterialValue::alpha:
            m.thermalCoefficient(v.value);
            break;
        case MaterialValue::none:
            break;
        }
    }

    QString readMaterials()
    {
        m_materials.clear();
        for (int block : all("Materials_Def", 0)) {
            const UnitFactors u = unitsFor(block);
            for (int section : all("Isotropic_Section", block)) {
                // What is set here stands for whatever the section leaves out; its own lines then
                // overwrite these values one at a time.
                CMaterial m;
                m.type(emtOther);
                m.modulusOfElasticity(29000);
                m.poissonRatio(0.25);
                m.weightDensity(1);
                m.thermalCoefficient(5e-6);
                m.name(text(find("Material_Name", section)));
                for (int t : all("Material_Type", section))
                    apply(materialValue(t, u), m);
                // TYPE and STRENGTH are design data; G and the damping would change the analysis.
                for (int other : all("Material_Other", section)) {
                    const QString key = text(other).trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
                    if (key == QLatin1String("G") || key.endsWith(QLatin1String("DAMP")))
                        passOver(other, QStringLiteral("a material constant this program does not read"));
                }
                // The first definition of a name is kept and later ones are ignored. The key is
                // the text as written, so names here are matched by case, unlike those of the
                // library materials.
                if (!m_materials.count(m.name()))
                    m_materials.emplace(m.name(), m);
            }
        }
        return {};
    }

    // An empty name in the result is the sign that the name is not a library material, and the
    // callers test for exactly that.
    static CMaterial libraryMaterial(const QString& name)
    {
        CMaterial m;
        const QString upper = name.toUpper();
        if (upper == QLatin1String("STEEL")) {
            m.name(QStringLiteral("STEEL"));
        } else if (upper == QLatin1String("ALUMINUM")) {
            m.type(emtAluminum);
            m.modulusOfElasticity(kAluminumE);
            m.poissonRatio(kAluminumNu);
            m.thermalCoefficient(kAluminumAlpha);
            m.weightDensity(kAluminumDensity);
            m.name(QStringLiteral("ALUMINUM"));
        } else if (upper == QLatin1String("CONCRETE")) {
            // The strength goes in as 4000 psi, and the factor 57 in place of 57,000 gives the
            // answer in ksi: 57 times 63.25 is about 3605.
            m.type(emtConcrete);
            // Ec = 57,000 sqrt(f'c) psi.
            m.modulusOfElasticity(57.0 * std::sqrt(kConcreteStrengthKsi * 1000.0));
            m.poissonRatio(kConcreteNu);
            m.thermalCoefficient(kConcreteAlpha);
            m.weightDensity(kConcreteDensity);
            m.concreteStrength(kConcreteStrengthKsi);
            m.name(QStringLiteral("CONCRETE"));
        } else {
            m.name(QString());
        }
        return m;
    }

    // Each line first settles which elements it addresses and then does one of three things: turn
    // members, assign a whole material, or change one value of the material an element already
    // has. Lines work in file order, so a single value given after a material alters that material
    // for its elements.
    QString readConstants()
    {
        for (int block : all("Material_Constants", 0)) {
            const UnitFactors u = unitsFor(block);
            for (int line : all("Constants_Def", block)) {
                const int materialLine = find("Material_C", line);
                const int beta = find("Member_Beta", line);
                const int constant = find("Material_Constant", line);
                // A line is handled as one kind only, and a material assignment goes before an
                // angle and an angle before a single constant.
                const int target = materialLine ? materialLine : beta ? beta : constant;
                if (!target) {
                    // G, DAMP or CDAMP: the program works out the shear modulus from E and
                    // Poisson's ratio, and takes damping from the analysis settings.
                    if (find("Constant_Other", line))
                        passOver(line, QStringLiteral("a constant this program does not read"));
                    continue;
                }
                const int list = find("Member_List", target);
                const bool everything = find("All_Keyword", target) != 0;
                const bool allMembers = find("All_Member_Keyword", target) != 0;
                std::vector<CElement*> elements;
                if (list) {
                    std::vector<int> alone;
                    const std::vector<int> numbers = expand(list, lkMembers, &alone);
                    // Plates can take a material or a constant but have no angle, so a plate
                    // number in a BETA list is reported as a member that does not exist.
                    const bool plates = materialLine || constant;
                    checkListed(line, plates ? "member or plate" : "member", plates ? "members or plates" : "members",
                                numbers, alone,
                                [&](int number) { return memberNamed(number) || (plates && plateNamed(number)); });
                    // Members and plates share the numbers of the list. Where a number names both,
                    // the member is taken and the plate is not.
                    for (int number : numbers)
                        if (CMember* m = memberNamed(number))
                            elements.push_back(m);
                        else if (plates)
                            if (CPlanar* plate = plateNamed(number))
                                elements.push_back(plate);
                } else if (everything || allMembers) {
                    for (CElement* e : theModel.elements(eeMember, EScope::All))
                        elements.push_back(e);
                    if (everything && !beta)
                        for (CElement* element : theModel.elements(eePlanar, EScope::All))
                            elements.push_back(element);
                }
                if (beta) {
                    // An angle that is absent or 0 leaves the members as they are. Others are
                    // turned into radians, so 90 becomes about 1.571.
                    double degrees = 0;
                    real(beta, "", &degrees);
                    if (zero(degrees))
                        continue;
                    for (CElement* e : elements)
                        if (e->elementType() == eeMember) {
                            auto* m = static_cast<CMember*>(e);
                            const double radians = degrees * M_PI / 180.0;
                            m->changePropertyAttributes(&radians, nullptr, nullptr, nullptr);
                        }
                } else if (materialLine) {
                    const QString materialName = text(find("Material_Name", materialLine));
                    const auto defined = m_materials.find(materialName);
                    const CMaterial library = libraryMaterial(materialName);
                    // The checks here only write notes; the loop after them applies the same rule
                    // when it decides which elements get the material.
                    if (defined == m_materials.end()) {
                        if (library.name().isEmpty())
                            passOver(line, QStringLiteral("material '%1' is not defined").arg(materialName));
                        else if (!list || std::any_of(elements.begin(), elements.end(), [](const CElement* e) {
                                     return e->elementType() != eeMember;
                                 }))
                            passOver(line,
                                     QStringLiteral("material '%1' is not defined, and its library material is "
                                                    "given only to members listed by number")
                                         .arg(materialName));
                    }
                    for (CElement* e : elements) {
                        // A material defined in the file goes to members and plates however they
                        // were addressed. A library material is given only to members listed by
                        // number, and other elements keep what they have.
                        if (defined != m_materials.end()) {
                            e->material(defined->second);
                        } else if (e->elementType() == eeMember && list) {
                            if (!library.name().isEmpty())
                                e->material(library);
                        }
                    }
                } else {
                    // E, POISSON, DENSITY or ALPHA: a value, or the value of a named material.
                    const int type = find("Material_Type", constant);
                    const int named = find("Material_Name", type);
                    MaterialValue value;
                    // With a name in place of a number, the value is taken from that material,
                    // whose values are in internal units already and must not be scaled again.
                    if (named) {
                        const auto defined = m_materials.find(text(named));
                        const CMaterial source =
                            defined != m_materials.end() ? defined->second : libraryMaterial(text(named));
                        if (source.name().isEmpty()) {
                            passOver(line, QStringLiteral("material '%1' is not defined").arg(text(named)));
                            continue;
                        }
                        const std::string_view key = p.GetNodeNameView(p.GetChild(type, 0));
                        if (key == "Youngs_Modulus_Keyword")
                            value = {MaterialValue::modulus, source.modulusOfElasticity()};
                        else if (key == "Poisson_Keyword")
                            value = {MaterialValue::poisson, source.poissonRatio()};
                        else if (key == "Density_Keyword")
                            value = {MaterialValue::density, source.weightDensity()};
                        else
                            value = {MaterialValue::alpha, source.thermalCoefficient()};
                    } else {
                        value = materialValue(type, u);
                    }
                    // Elements whose materials are alike (mostly all of them) share the changed
                    // one, rather than each holding a copy of its own.
                    std::vector<std::pair<CMaterial, CMaterial>> changed; // before, after
                    for (CElement* e : elements) {
                        auto same = std::find_if(changed.begin(), changed.end(),
                                                 [e](const auto& c) { return c.first == e->material(); });
                        if (same == changed.end()) {
                            // The list of pairs is searched one by one, so it is held to eight and
                            // the oldest is dropped. Dropping one costs only a second copy of an
                            // equal material, never a wrong value.
                            if (changed.size() == 8)
                                changed.erase(changed.begin());
                            // The change is made on a copy of the element's present material, so
                            // the values this line does not mention are carried over.
                            CMaterial m = e->material();
                            apply(value, m);
                            same = changed.insert(changed.end(), {e->material(), m});
                        }
                        e->material(same->second);
                    }
                }
            }
        }
        // Nothing after this block asks for the file's materials by name.
        m_materials.clear();
        return {};
    }

    // --- loads
    // Whether a keyword (plain ASCII) holds a letter, or begins with one, in either case.
    static bool holds(QByteArrayView keyword, char upper)
    {
        // The letter must be given as a capital; the second comparison works out its small form,
        // so z is found as well as Z.
        for (const char c : keyword)
            if (c == upper || c == upper - 'A' + 'a')
                return true;
        return false;
    }
    static bool beginsWith(QByteArrayView keyword, char upper)
    {
        return !keyword.isEmpty() && (keyword.front() == upper || keyword.front() == upper - 'A' + 'a');
    }
    static int directionOf(QByteArrayView keyword, bool moment)
    {
        // Y is the answer when the word holds neither Z nor X, including an empty word. A moment
        // uses the code of the force along the same axis moved up by three bits.
        const int force = holds(keyword, 'Z') ? edZ : holds(keyword, 'X') ? edX : edY;
        return moment ? force << 3 : force;
    }

    // "1: DEAD" for case 1 titled DEAD. A title that starts with a case number already (a file
    // written from a project read from STAAD carries "1: DEAD" as its title) gets this case's
    // number in place of that one, not a second number.
    QString caseName(int number, const QString& title) const
    {
        // A batch run uses the bare number as the name. readCombinations knows both forms and must
        // be changed along with this.
        if (m_batch)
            return QString::number(number);
        qsizetype digits = 0;
        while (digits < title.size() && title[digits].isDigit() && title[digits].unicode() < 0x80)
            ++digits;
        // Digits alone are not enough, a colon and a blank must follow. For case 4 the title "2ND
        // FLOOR" stays whole as "4: 2ND FLOOR", while "3: DEAD" becomes "4: DEAD".
        const bool numbered = digits > 0 && title.mid(digits, 2) == QLatin1String(": ");
        return QStringLiteral("%1: %2").arg(number).arg(numbered ? title.mid(digits + 2).trimmed() : title);
    }

    QString readLoadCases()
    {
        int n = 0;
        for (int node : all("Load_Case", 0)) {
            ++n;
            // A case that gives no number is known by its position among the load cases.
            int number = n;
            integer(node, "Load_ID", &number);
            const QString title = text(find("Load_Name", node)).trimmed();
            auto* lc = new CServiceCase(caseName(number, title));
            const QString type = text(find("Load_Type", node)).toUpper();
            const bool dead =
                type.startsWith(QLatin1String("DEAD")) || title.toUpper().startsWith(QLatin1String("DEAD"));
            // Service cases without a dead-load title take the live-load source.
            lc->setLoadSource(dead ? lsDead : lsLive);
            if (const int self = find("SelfWeight", node)) {
                const QString axisText = text(find("Direction_Keyword", self)).toUpper();
                const int axis = axisText.startsWith(QLatin1Char('X')) ? 0
                    : axisText.startsWith(QLatin1Char('Z'))            ? 2
                                                                       : 1;
                // Without a factor, or with one of 0, the weight acts once in the negative
                // direction of its axis, which is Y when the line names none.
                double factor = -1;
                if (!real(self, "", &factor) || zero(factor))
                    factor = -1;
                lc->selfWeight(swFactored);
                lc->gravityFactor(axis == 0 ? factor : 0, axis == 1 ? factor : 0, axis == 2 ? factor : 0);
                // The weight of the structure is dead load, whatever the title says (the case
                // dialog keeps self weight for dead-load and seismic cases only).
                lc->setLoadSource(lsDead);
            }
            // The case goes into the project before its loads are read. From then on it belongs to
            // the project, so an error in a load returns without deleting it.
            if (!addCase(lc).isNull()) {
                delete lc;
                return at(node, QStringLiteral("Failed to add a load case."));
            }
            // The readers share one signature and each searches the whole case, so loads are
            // entered by kind and not in the order of the file.
            for (auto reader :
                 {&CSTAADReader::readJointLoads, &CSTAADReader::readMemberLoads, &CSTAADReader::readPlateLoads}) {
                const QString error = (this->*reader)(node, lc);
                if (!error.isNull())
                    return error;
            }
        }
        return {};
    }

    // The case's nodal loads read so far, by node identifier and direction.
    using JointLoads = std::map<std::pair<std::uint32_t, int>, CNodalLoad*>;

    QString readJointLoads(int caseNode, CServiceCase* lc)
    {
        int c = 0;
        // Lives for one case and across its blocks, so loads on the same joint in separate JOINT
        // LOAD blocks are added together too.
        JointLoads loaded;
        for (int block : all("Joint_Loads", caseNode)) {
            const UnitFactors u = unitsFor(block);
            for (int line : all("J_Loads", block)) {
                std::vector<int> alone;
                const std::vector<int> joints = expand(find("Joint_List", line), lkJoints, &alone);
                checkListed(line, lkJoints, joints, alone);
                for (int force : all("Joint_Force", line)) {
                    const QByteArrayView key = p.GetNodeBytes(p.GetChild(force, 0));
                    const bool moment = holds(key, 'M');
                    const int direction = directionOf(key, moment);
                    // A moment also takes the length factor: 10 kip-ft is stored as 120 kip-in.
                    const double magnitude = realOr(force, "", 0) * u.force * (moment ? u.length : 1.0);
                    // In batch mode a component of 0 makes no load at all.
                    if (m_batch && zero(magnitude))
                        continue;
                    ++c;
                    for (size_t i = 0; i < joints.size(); ++i) {
                        CNode* node = nodeNamed(joints[i]);
                        if (!node)
                            continue;
                        const QString error = addNodalLoad(lc, loaded, node, direction, magnitude, int(i) + c, line);
                        if (!error.isNull())
                            return error;
                    }
                }
            }
        }
        return {};
    }

    // A nodal load; one the case refuses because it already holds a load there merges into it,
    // and two that cancel leave no load.
    QString addNodalLoad(CServiceCase* lc, JointLoads& loaded, CNode* node, int direction, double magnitude, int number,
                         int line)
    {
        // Node and direction together make the key, so FX and MX on one joint remain separate
        // loads.
        const auto key = std::make_pair(node->id(), direction);
        if (auto it = loaded.find(key); it != loaded.end()) {
            CNodalLoad* old = it->second;
            // Loads of 5 and -5 add up to nothing: the first is taken out of the case, deleted and
            // no longer counted. Its entry goes from the map as well, so that a third load there
            // starts afresh and does not use a dead pointer.
            const double sum = old->magnitude(0) + magnitude;
            if (zero(sum)) {
                delete lc->take(old);
                --m_added;
                loaded.erase(it);
                return {};
            }
            old->magnitude(sum, 0);
            // The sum is a new value, which has to pass the same check a single load would.
            if (const QString reason = old->checkIntegrity(); !reason.isEmpty())
                return at(line, reason);
            return {};
        }
        auto* load = new CNodalLoad(numberName(number));
        load->node(node);
        load->type(nlLoad);
        load->direction(direction);
        load->magnitude(magnitude, 0);
        if (const QString reason = addLoad(lc, load); !reason.isNull()) {
            delete load;
            return at(line, reason);
        }
        // Recorded only after the case accepted the load, as the map must hold nothing the case
        // does not own.
        loaded[key] = load;
        return {};
    }

    // Each line is first worked out once (kind, direction, scaled magnitudes and offsets) and then
    // turned into one load for each listed member that exists.
    QString readMemberLoads(int caseNode, CServiceCase* lc)
    {
        int c = 0;
        bool cancelled = false;
        // Every line asks the same questions: their patterns are looked up once.
        const Pattern memberList = compiled(lfNone, "Member_List"), uniformLoad = compiled(lfNone, "Uniform_Load"),
                      uniformMoment = compiled(lfNone, "Uniform_Moment_Keyword"),
                      trapezoidLoad = compiled(lfNone, "Trapezoid_Load"), pointLoad = compiled(lfNone, "Point_Load"),
                      pointMoment = compiled(lfNone, "Concentrated_Moment_Keyword"),
                      startMagnitude = compiled(lfFloat, "Start_Magnitude"),
                      endMagnitude = compiled(lfFloat, "End_Magnitude"),
                      startOffset = compiled(lfFloat, "Start_Offset"), endOffset = compiled(lfFloat, "End_Offset"),
                      directionSpec = compiled(lfNone, "Direction_Spec");
        for (int block : all("Member_Loads", caseNode)) {
            const UnitFactors u = unitsFor(block);
            for (int line : all("M_Loads", block)) {
                std::vector<int> alone;
                const std::vector<int> members = expand(find(memberList, line), lkMembers, &alone);
                checkListed(line, lkMembers, members, alone);
                int type = mlUniform;
                bool moment = false;
                // The three kinds are tried in turn and the first that matches sets the type; a
                // uniform load is the default and so leaves it alone.
                int kind = find(uniformLoad, line);
                if (kind) {
                    moment = find(uniformMoment, kind) != 0;
                } else if ((kind = find(trapezoidLoad, line))) {
                    type = mlLinear;
                } else if ((kind = find(pointLoad, line))) {
                    type = mlPoint;
                    moment = find(pointMoment, kind) != 0;
                }
                if (!kind)
                    continue;
                double m0 = 0, m1 = 0, o0 = 0, o1 = 0;
                real(kind, startMagnitude, &m0);
                const bool hasEnd = real(kind, endMagnitude, &m1);
                const bool hasStart = real(kind, startOffset, &o0);
                const bool hasEndOffset = real(kind, endOffset, &o1);
                const QByteArrayView dirText = p.GetNodeBytes(find(directionSpec, kind));
                const int direction = directionOf(dirText, moment);
                // The first letter tells the frame of reference: P is global and measured on the
                // projected length, G is global, and anything else is local. A point load has no
                // length to project, so for it P counts only as global.
                const bool projected = beginsWith(dirText, 'P') && type != mlPoint;
                const bool global = beginsWith(dirText, 'P') || beginsWith(dirText, 'G');
                o0 *= u.length;
                o1 *= u.length;
                // The scale depends on the kind. A distributed force is per length, so 2 kip/ft
                // becomes 0.1667 kip/in, and a point moment is force times length. A point force
                // and a moment spread over a length both need the force factor alone, as the
                // lengths cancel in the latter.
                double scale = u.force;
                if (moment && type == mlPoint)
                    scale *= u.length;
                if (!moment && type != mlPoint)
                    scale /= u.length;
                m0 *= scale;
                // A load with no second magnitude is constant, so the first one stands for both
                // ends.
                m1 = hasEnd ? m1 * scale : m0;
                if (m_batch && zero(m0) && zero(m1))
                    continue;
                // A distributed load over no length (it starts where it ends, past the member's
                // start) carries nothing: a batch run passes over it.
                if (m_batch && type != mlPoint && hasStart && hasEndOffset && !zero(o0) && equal(o0, o1))
                    continue;
                ++c;
                for (size_t i = 0; i < members.size(); ++i) {
                    CMember* member = memberNamed(members[i]);
                    if (!member)
                        continue;
                    auto* load = new CMemberLoad(numberName(int(i) + c));
                    load->element(member);
                    load->type(type);
                    load->direction(direction);
                    load->magnitude(m0, 0);
                    if (type == mlPoint) {
                        load->offset(o0, 0);
                    } else {
                        if (type == mlLinear)
                            load->magnitude(m1, 1);
                        // A part of the member is loaded only if both offsets are given; with one
                        // alone the load covers the full length.
                        if (hasStart && hasEndOffset) {
                            load->setFullLength(false);
                            load->offset(o0, 0);
                            load->offset(o1, 1);
                        }
                    }
                    load->setGlobal(global);
                    load->onProjectedLength(projected);
                    // A load that is refused is still owned here and must be deleted. In batch
                    // mode the refusal ends the read, while otherwise the user may go on without
                    // that load.
                    if (const QString reason = addLoad(lc, load); !reason.isNull()) {
                        delete load;
                        if (m_batch)
                            return at(line, reason);
                        const int answer =
                            ask(QStringLiteral(
                                    "Load Case '%1' contains duplicate or overlapping loads on member '%2'. \n\n   "
                                    "Ignore and continue?")
                                    .arg(lc->name(), member->name()),
                                MB_YESNO | MB_ICONQUESTION);
                        if (answer == IDNO) {
                            cancelled = true;
                            break;
                        }
                    }
                }
            }
            if (cancelled)
                return QStringLiteral("Cancelled import, due to duplicate member loads.");
        }
        return {};
    }

    QString readPlateLoads(int caseNode, CServiceCase* lc)
    {
        int c = 0;
        for (int block : all("Element_Loads", caseNode)) {
            const UnitFactors u = unitsFor(block);
            for (int line : all("E_Loads", block)) {
                std::vector<int> alone;
                const std::vector<int> plates = expand(find("Element_List", line), lkPlates, &alone);
                checkListed(line, lkPlates, plates, alone);
                int type = plUniform;
                double m0 = 0, m1 = 0;
                bool alongX = false;
                int globalAxis = -1; // the global axis (0 to 2) a pressure acts along, or -1: the plate's normal
                for (int t : all("E_Load_Type", line)) {
                    const QString direction = text(find("E_Direction", t)).trimmed().toUpper();
                    // In a direction of two letters the second is the axis, and its distance from
                    // X gives 0, 1 or 2. Another letter falls outside that range and is turned
                    // away by the test further down, so the pressure then acts along the normal.
                    if (direction.size() == 2)
                        globalAxis = direction[1].unicode() - 'X';
                    if (name(p.GetChild(t, 0)) == QLatin1String("Pressure_Keyword")) {
                        type = plUniform;
                        // Both kinds of plate load are pressures and take force over length
                        // squared.
                        m0 = realOr(t, "Magnitude", 0) * u.pressure();
                    } else {
                        type = plLinear;
                        m0 = realOr(t, "Start_Magnitude", 0) * u.pressure();
                        m1 = realOr(t, "End_Magnitude", 0) * u.pressure();
                        alongX = text(find("XY_Axis", t)).toUpper() == QLatin1String("X");
                    }
                }
                ++c;
                for (size_t i = 0; i < plates.size(); ++i) {
                    CPlanar* plate = plateNamed(plates[i]);
                    if (!plate)
                        continue;
                    // A pressure along a global axis is carried by the plate as its part normal to
                    // the plate: its sign follows the way the plate's local z faces.
                    double toNormal = 1;
                    if (globalAxis >= 0 && globalAxis <= 2) {
                        double axes[3][3];
                        plate->transformationMatrix(axes);
                        // The third row holds the plate's local z in global axes. For a flat plate
                        // whose z faces down, the entry for global Y is -1, so a downward pressure
                        // of -0.5 becomes 0.5 along the normal. For an upright plate it is 0 and
                        // nothing acts on it.
                        toNormal = axes[2][globalAxis];
                    }
                    const double s0 = m0 * toNormal, s1 = m1 * toNormal;
                    auto* load = new CPlanarLoad(numberName(int(i) + c));
                    load->element(plate);
                    load->type(type);
                    load->magnitude(s0, 0);
                    // The four magnitudes belong to the corners in order. Varying along X they are
                    // s0, s1, s1, s0, otherwise s0, s0, s1, s1, so the two corners on each loaded
                    // edge agree.
                    if (type == plLinear) {
                        load->magnitude(alongX ? s1 : s0, 1);
                        load->magnitude(s1, 2);
                        load->magnitude(alongX ? s0 : s1, 3);
                    }
                    if (const QString reason = addLoad(lc, load); !reason.isNull()) {
                        delete load;
                        return at(line, reason);
                    }
                }
            }
        }
        return {};
    }

    QString readCombinations()
    {
        // Counts combinations apart from the service cases; the position is used only when the
        // file gives no number.
        int n = 0;
        for (int node : all("Load_Combination", 0)) {
            ++n;
            int number = n;
            integer(node, "Load_ID", &number);
            const QString title = text(find("Load_Name", node)).trimmed();
            struct Entry
            {
                int caseNumber = 0;
                double factor = 0;
                int node = 0;
            };
            std::vector<Entry> entries;
            for (int entry : all("Load_Factor_List", node)) {
                // The test comes before an entry is added, so exactly 99 are kept and the
                // hundredth is the one reported.
                if (int(entries.size()) == kMaxCombinationEntries) {
                    if (m_batch)
                        return at(
                            entry,
                            QStringLiteral("A maximum of 99 dependent cases are permitted per load combination."));
                    ask(QStringLiteral(
                            "Only 99 dependent cases are permitted in Load Combinations, the rest are ignored"),
                        MB_OK | MB_ICONEXCLAMATION);
                    passOver(entry,
                             QStringLiteral("combination %1 takes 99 load cases; this one and those after it "
                                            "were left out")
                                 .arg(number));
                    break;
                }
                Entry e;
                e.node = entry;
                integer(entry, "Load_ID", &e.caseNumber);
                real(entry, "Load_Factor", &e.factor);
                entries.push_back(e);
            }
            // Belongs to this code until addCase accepts it, and is deleted on the other ways out
            // of the loop.
            auto* combination = new CFactoredCase(caseName(number, title));
            bool contributing = false; // the cases are the new project's, not yet the open one's
            for (const Entry& e : entries) {
                const int k = e.caseNumber;
                const double factor = e.factor;
                bool found = false;
                // Only service cases are searched, so a combination cannot take in another
                // combination. In batch mode the project may hold cases the caller prepared, and
                // these can match as well.
                for (int i = 1, count = m_project.loadCases(lcService); i <= count; ++i) {
                    CLoadCase* lc = m_project.loadCase(lcService, i);
                    const QString caseTitle = lc->name();
                    const qsizetype colon = caseTitle.indexOf(QLatin1Char(':'));
                    // Compares the whole text up to the colon, so case 1 matches "1: DEAD" but not
                    // "11: WIND". The bare number tested next is the form of name a batch run
                    // gives.
                    const bool interactive = colon > 0
                        && caseTitle.left(colon + 1).compare(QStringLiteral("%1:").arg(k), Qt::CaseInsensitive) == 0;
                    if (interactive || caseTitle == QString::number(k)) {
                        combination->addLoadCase(lc);
                        combination->factor(lc, factor);
                        contributing = found = true;
                    }
                }
                if (!found)
                    passOver(e.node,
                             QStringLiteral("load case %1 of combination %2 does not exist").arg(k).arg(number));
            }
            // A combination of which no case was found would combine nothing, so it is dropped
            // with a note and the read goes on.
            if (!contributing) {
                passOver(
                    node,
                    QStringLiteral("combination %1 combines no load case that exists and was left out").arg(number));
                delete combination;
                continue;
            }
            if (const QString reason = addCase(combination); !reason.isNull()) {
                delete combination;
                return at(node, reason.isEmpty() ? QStringLiteral("The load combination could not be added.") : reason);
            }
        }
        return {};
    }

    // A question or note while the file is read: the open model is back in its place while the
    // user sees it, so that the windows drawn meanwhile show the open project whole.
    int ask(const QString& text, UINT type)
    {
        // Without a model set aside there is nothing to swap, and the message is simply shown.
        if (!m_open)
            return AfxMessageBox(text, type);
        theModel.swap(*m_open);
        // The new model has to be back before the reader goes on, because later look-ups and
        // additions use theModel.
        const QScopeGuard back([this] { theModel.swap(*m_open); });
        return AfxMessageBox(text, type);
    }

    // --- filling the new model and project
    static QString alreadyNamed(int number, const QString& kind)
    {
        return QStringLiteral("The name '%1' is already used by another %2.").arg(number).arg(kind);
    }
    // Adds a new node or element whose nodes are the model's; null when added. A member or plate
    // whose nodes this read made (so in the model) and that was checked already says so.
    QString addToModel(CData* object, bool checkedElement = false)
    {
        // The short way trusts the caller: the element must have nodes from this read and have
        // passed its integrity check. In either way a refusal leaves the object with the caller,
        // who deletes it.
        if (checkedElement) {
            if (!theModel.add(object))
                return QStringLiteral("The object could not be added to the model.");
            ++m_added;
            return {};
        }
        // An element has at most four nodes, and places it does not use are null and skipped.
        if (const auto* e = dynamic_cast<const CElement*>(object))
            for (int i = 1; i <= 4; ++i)
                if (const CNode* n = e->node(i); n && !theModel.contains(n))
                    return QStringLiteral("The element refers to a node that is not in the model.");
        if (const QString why = object->checkIntegrity(); !why.isEmpty())
            return why;
        if (!theModel.add(object))
            return QStringLiteral("The object could not be added to the model.");
        ++m_added;
        return {};
    }
    QString addCase(CLoadCase* lc)
    {
        // The names in use, known at once however many cases a file has.
        if (!m_caseNamesKnown) {
            // Starts from the names already in the project, which a batch run may bring along, and
            // covers each kind of case, since service cases and combinations share one set of
            // names.
            for (int kind = 0; kind < kLoadCaseKinds; ++kind)
                for (int i = 1, n = m_project.loadCases(ETLoadCase(kind)); i <= n; ++i)
                    m_caseNames.insert(m_project.loadCase(ETLoadCase(kind), i)->name());
            m_caseNamesKnown = true;
        }
        // Blank names are not compared with each other here; whether such a case is acceptable is
        // left to its own check.
        if (!lc->name().trimmed().isEmpty() && m_caseNames.contains(lc->name()))
            return QStringLiteral("The name '%1' is already used by another load case.").arg(lc->name());
        if (const QString why = lc->checkIntegrity(); !why.isEmpty())
            return why;
        if (!m_project.add(lc))
            return QStringLiteral("The load case could not be added to the project.");
        m_caseNames.insert(lc->name());
        ++m_added;
        return {};
    }
    // Adds a load on an object of the new model; the case refuses one that overlaps a load it holds.
    QString addLoad(CServiceCase* lc, CLoad* load)
    {
        // (Its object is one this read made, in the model.)
        if (const QString why = load->checkIntegrity(); !why.isEmpty())
            return why;
        // A refusal leaves the load with the caller. Member loads that overlap are turned away at
        // this point, which readMemberLoads puts to the user.
        if (!lc->insert(load, 0))
            return QStringLiteral("The load could not be added to the load case.");
        ++m_added;
        return {};
    }

    // The compiled patterns kept below were made by this parser and are of use only with it.
    ParserInterface& p;
    bool m_batch;
    CProject& m_project;
    CStructure& m_structure;
    int m_added = 0;
    bool m_shapeNotFound = false;
    // Held in the order found; passedOver sorts a copy.
    std::vector<std::pair<int, QString>> m_passedOver; // (line, note)
    // Null outside read(model), which is how ask knows whether there is a model to put back.
    CModel* m_open = nullptr; // the open model while the file is read
    // The nodes of the UNIT commands for the whole file, filled by readTitle and searched by
    // unitsFor.
    std::vector<int> m_units;
    int m_joints = 0;
    std::map<QString, CMaterial> m_materials;
    // One map for each value of Leaf, since the same name makes a different pattern with each
    // ending. They are mutable so that the const look-ups can fill them.
    mutable std::unordered_map<std::string, ParserInterface::Pattern, TextHash, std::equal_to<>> m_patterns[3];
    mutable std::unordered_map<const char*, Compiled> m_lastPatterns[3];
    // The three maps point to objects the model owns. An entry has to be erased when its object is
    // deleted, as readDeletions does.
    std::unordered_map<int, CNode*> m_nodes;
    std::unordered_map<int, CMember*> m_members;
    std::unordered_map<int, CPlanar*> m_plates;
    // Starting from 0 and INT_MAX, a kind that has no objects yet gives an empty stretch between
    // the ends of a range.
    int m_highest[3] = {0, 0, 0}; // the highest number of each list kind made so far
    int m_lowest[3] = {INT_MAX, INT_MAX, INT_MAX}; // and the lowest
    QSet<QString> m_caseNames;                     // the names of the project's load cases (once known)
    bool m_caseNamesKnown = false;
    // Indexed by the number itself; null entries have not been asked for yet.
    std::vector<QString> m_numberNames;
};

// The parse-error report: the file's lines around the error, with a marker under it.
QString parseErrorReport(const QString& path, const ParserInterface& parser)
{
    // Uses the first error only, and falls back on the short head text whenever the file or the
    // reported position cannot be used.
    const QString expecting = parser.GetErrorAttribute(0, "Expecting").toString();
    const QString position = parser.GetErrorAttribute(0, "StartPos").toString();
    const QString head = QStringLiteral("Failed to parse the file: %1\nExpecting '%2' near character position %3.")
                             .arg(path, expecting, position);
    QFile file(path);
    // An empty file has no lines to show, and one of 4 GiB or more is not loaded just for a
    // message.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || file.size() >= (qint64(1) << 32))
        return head;
    const QList<QByteArray> lines = file.readAll().split('\n');
    const int line = parser.GetErrorAttribute(0, "Line").bytes().toInt();
    const int column = parser.GetErrorAttribute(0, "Column").bytes().toInt();
    if (line <= 0 || line > lines.size())
        return head;
    // Takes an index from 0 and prints the line number from 1. The carriage return is removed so
    // it does not end up in the message, and very long lines are cut at 200 characters.
    auto shown = [&lines](int j) {
        QByteArray text = lines[j];
        if (text.endsWith('\r'))
            text.chop(1);
        return QStringLiteral("   line %1:\t%2\n").arg(j + 1).arg(QString::fromLatin1(text.left(200)));
    };
    QString report =
        QStringLiteral("Unable to parse '%1'\nError on line %2 at position %3\n").arg(path).arg(line).arg(column);
    for (int j = std::max(0, line - 5); j < line; ++j)
        report += shown(j);
    // The column counts from 1, so one blank fewer than it comes before the marker. The marker's
    // own lead-in ends in a tab, like that of the lines above.
    report += QString(std::max(column - 1, 0), QLatin1Char(' '))
        + QStringLiteral("       \t^ ***ERROR NEAR THIS LINE***! \n");
    report += QStringLiteral("       \tHint: See the Help|Contents for unsupported STAAD commands!\n\n");
    // Since line counts from 1, it is also the index of the line after the error. Up to three
    // lines follow, fewer at the end of the file.
    for (int j = line; j < std::min<int>(int(lines.size()), line + 3); ++j)
        report += shown(j);
    report += QStringLiteral("\nExpecting: %1").arg(expecting);
    return report;
}

QString grammarPath()
{
    QString folder = DataLibraryProgramFolder();
    // The application's own folder is the second choice, used when the first is unknown or does
    // not hold the grammar. The path is returned unchecked, and a missing file then shows up in
    // LoadGrammar.
    if (folder.isEmpty() || !QFile::exists(QDir(folder).filePath(QStringLiteral("STAAD.GMR"))))
        folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QStringLiteral("STAAD.GMR"));
}

} // namespace

QString STAADPassedOverNote(const QStringList& passedOver, int most)
{
    QString note = QStringLiteral("The file was read, but the model differs from it: these lines were left out, in "
                                  "whole or in part.\n");
    // With 25 notes and a limit of 20, the first 20 are listed and the last line says 5 more.
    for (int i = 0; i < passedOver.size() && i < most; ++i)
        note += QStringLiteral("\n") + passedOver[i];
    if (passedOver.size() > most)
        note += QStringLiteral("\n... and %1 more.").arg(passedOver.size() - most);
    return note;
}

// Parses first, then asks the user, then reads into fresh objects, and replaces the open project
// only at the end. Each earlier return leaves that project untouched and carries its reason in the
// result's error text.
CSTAADReadResult ReadSTAADFile(const QString& path, bool callerAsked)
{
    CSTAADReadResult result;
    // Returns the result with what was gathered so far, so a missing shape is still reported when
    // the read fails after it.
    const auto failed = [&result](const QString& error) {
        result.error = error;
        return result;
    };
    // The parser comes from a factory and has to go back through its release function, so that is
    // the deleter and not plain delete.
    std::unique_ptr<ParserInterface, void (*)(ParserInterface*)> parser(GetParserInterface(), ReleaseParserInterface);
    if (!parser)
        return failed(QStringLiteral("The STAAD reader could not start its parser."));
    const QString grammar = grammarPath();
    if (!parser->LoadGrammar(grammar))
        return failed(
            QStringLiteral("There was a problem with the STAAD grammar file:\n'%1'\nIt could not be opened, please "
                           "restore this file or re-install Kitwell.\n\n%2")
                .arg(grammar, parser->GetGrammarError().toString()));
    parser->SetInputFile(path);
    parser->ParseFile();
    // Asking about unsaved work comes after this test, so the user is not questioned over a file
    // that cannot be parsed.
    if (parser->GetErrorCount() > 0)
        return failed(parseErrorReport(path, *parser));

    const bool batch = isBatchMode();
    if (!batch) {
        // The question is put only when there is something to lose: an unsaved project with nodes,
        // and no earlier question by the caller. No is the default button.
        if (!callerAsked && !theController.isProjectSaved() && theModel.nodes(EScope::All).size() > 0
            && AfxMessageBox(
                   QStringLiteral("This will start a new project, unsaved changes will be lost! Choose 'Yes' to "
                                  "continue."),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                != IDYES)
            return failed(QStringLiteral("Cancelled operation"));
    }

    // The file is read into a new model, project and structure; the open ones stay as they are
    // until the whole file was read. In batch mode the project starts as the caller prepared it.
    auto model = std::make_unique<CModel>();
    CProject project;
    CStructure structure;
    if (batch) {
        // The prepared project is copied by writing it out and reading it back, so that a read
        // that fails leaves the original as it was.
        obfstream out;
        theProject.write(out);
        ibfstream in(out.data());
        if (!project.readStaged(in))
            return failed(QStringLiteral("The STAAD reader could not set up the new project."));
        structure = theStructure;
    }
    CSTAADReader reader(*parser, batch, project, structure);
    const QString error = reader.read(*model);
    // Taken before the error test, so that the caller learns of a missing shape either way.
    result.shapeNotFound = reader.shapeNotFound();
    if (!error.isNull())
        return failed(error);
    // The only point at which the open project changes, reached when each block was read without
    // an error.
    theController.adoptImportedProject(*model, project, structure, !batch, reader.added());
    // The ignored commands first: each is also a line passed over.
    result.ignoredCommands = reader.ignoredCommands();
    // Has to come after ignoredCommands, which adds its notes to this list. Both need only the
    // parsed tree and the notes, not the model just handed over.
    result.passedOver = reader.passedOver();
    return result;
}

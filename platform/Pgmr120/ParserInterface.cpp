/*
 * Turns a grammar and an input into a parse tree and answers questions about it through integer
 * handles. A grammar is loaded and an input chosen, in either order; ParseFile then splits the
 * bytes into tokens, lets the matcher fill the tree and gives the tree the input bytes. Until that
 * succeeds, node queries and searches answer with nothing. A handle is a tree index plus one,
 * which leaves 0 free for "none"; the methods convert on the way in and out.
 */
#include "Pgmr120/ParserInterface.h"

#include "Pgmr120/Grammar.h"
#include "Pgmr120/InputTokens.h"
#include "Pgmr120/LargePages.h"
#include "Pgmr120/ParseTree.h"
#include "Pgmr120/PegMatcher.h"

#include <QFile>
#include <QFileInfo>

#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// Offsets are 32-bit: inputs stay below 2 GB.
constexpr qint64 kMaxInput = std::numeric_limits<int32_t>::max() - 16;
} // namespace

struct ParserInterface::Impl
{
    // A running search always holds its coming answer: next is the match FindNext will give out,
    // negative once there are no more. The indexes are the tree's own, 0-based, with start -1 for
    // the whole tree.
    struct Search
    {
        const CParseTree::Pattern* pattern = nullptr; // one of patterns or handed
        int32_t start = -1, next = -1, limit = 0, cursor = -1;
        // Tells a used slot from a freed one; a search that has run out stays live until EndFind.
        bool live = false;
    };

    CGrammar grammar;
    CParseTree tree;
    QString inputPath;
    QByteArray inputText;
    bool inputIsText = false;
    QString inputName;
    bool parsed = false;
    std::map<std::string, QByteArray> error; // empty: no error
    // A search's handle is its slot plus one. Freed slots are used again, so the vector grows only
    // when every slot is live.
    std::vector<Search> searches;
    // Patterns compiled against the loaded grammar: a reader asks the same few patterns for every
    // line of a file.
    std::unordered_map<std::string, CParseTree::Pattern> patterns;
    // A deque, because adding at its end does not move the elements, and running searches point to
    // them.
    std::deque<CParseTree::Pattern> handed; // CompilePattern's, by id - 1

    // Compiles a pattern text on its first use and finds it in the map afterwards. The reference
    // survives later insertions, since unordered_map does not move its elements when it rehashes;
    // searches rely on this. The text must not be null.
    const CParseTree::Pattern& compiled(const char* pattern)
    {
        auto it = patterns.find(pattern);
        if (it == patterns.end())
            it = patterns.emplace(pattern, tree.compile(pattern)).first;
        return it->second;
    }
    const CParseTree::Pattern* compiled(ParserInterface::Pattern pattern) const
    {
        // Ids start at 1, so a default Pattern (id 0) gives null, as does an id above the number
        // handed out.
        return pattern.id > 0 && size_t(pattern.id) <= handed.size() ? &handed[size_t(pattern.id) - 1] : nullptr;
    }

    // Looks for the first match right away, so a search without any match takes no slot and
    // returns 0.
    int findAll(const CParseTree::Pattern& pattern, int start)
    {
        Search s;
        s.pattern = &pattern;
        // Handle 0 becomes -1, the whole tree; handle 5 becomes index 4.
        s.start = start - 1;
        int32_t from = 0;
        tree.searchRange(s.start, from, s.limit);
        s.next = tree.findFrom(pattern, s.start, from, s.limit, &s.cursor);
        if (s.next < 0)
            return 0;
        s.live = true;
        for (size_t i = 0; i < searches.size(); ++i)
            if (!searches[i].live) {
                searches[i] = s;
                return int(i) + 1;
            }
        searches.push_back(s);
        return int(searches.size());
    }

    // Must hold before node - 1 is used as a tree index.
    bool valid(int node) const { return parsed && node > 0 && node <= tree.size(); }

    void setError(const QByteArray& input, int32_t offset, const std::string& expecting, const QString& message = {})
    {
        // The position lies inside the input: a failure at its end points at its last byte.
        const int32_t size = int32_t(input.size());
        if (offset >= size)
            offset = size - 1;
        if (offset < 0)
            offset = 0;
        int line = 1, column = 1;
        for (int32_t i = 0; i < offset; ++i)
            if (input[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        error.clear();
        error["Expecting"] = QByteArray::fromStdString(expecting);
        error["StartPos"] = QByteArray::number(offset + 1);
        error["Line"] = QByteArray::number(line);
        error["Column"] = QByteArray::number(column);
        const QString text = message.isEmpty()
            ? QStringLiteral("%1:%2:%3: expecting %4")
                  .arg(inputName)
                  .arg(line)
                  .arg(column)
                  .arg(QString::fromStdString(expecting))
            : QStringLiteral("%1:%2:%3: %4").arg(inputName).arg(line).arg(column).arg(message);
        error["Message"] = text.toUtf8();
    }
};

ParserInterface::ParserInterface() : m(std::make_unique<Impl>())
{
}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
ParserInterface::~ParserInterface() = default;

int ParserInterface::LoadGrammar(const char* path)
{
    return LoadGrammar(QString::fromUtf8(path ? path : ""));
}

// Drops all that was derived from the former grammar before loading, even if the load then fails:
// searches point to patterns, and patterns and nodes refer to the grammar. The chosen input is
// kept.
int ParserInterface::LoadGrammar(const QString& path)
{
    m->parsed = false;
    m->tree.clear();
    m->searches.clear();
    m->patterns.clear();
    m->handed.clear();
    return m->grammar.load(path) ? 1 : 0;
}

PGString ParserInterface::GetGrammarError() const
{
    return PGString(m->grammar.error().toUtf8());
}
int ParserInterface::GetGrammarErrorLine() const
{
    return m->grammar.errorLine();
}
int ParserInterface::GetGrammarErrorColumn() const
{
    return m->grammar.errorColumn();
}

void ParserInterface::SetInputFile(const char* path)
{
    SetInputFile(QString::fromUtf8(path ? path : ""));
}

// Only notes the path. The file is opened by ParseFile, so a missing one shows up there as an
// error, and the present tree stays usable until then.
void ParserInterface::SetInputFile(const QString& path)
{
    m->inputPath = path;
    m->inputIsText = false;
    m->inputText.clear();
    m->inputName = QFileInfo(path).fileName();
}

// Each setter clears what the other one stored, so the last call decides what is parsed.
void ParserInterface::SetInputText(const QByteArray& text, const QString& name)
{
    m->inputIsText = true;
    m->inputText = text;
    m->inputPath.clear();
    m->inputName = name;
}

// Searches end here because they hold indexes into the old tree; compiled patterns stay, as the
// grammar is the same. parsed turns true only in the last step, so each early return leaves an
// error and no usable nodes.
void ParserInterface::ParseFile()
{
    m->parsed = false;
    m->tree.clear();
    m->searches.clear();
    m->error.clear();
    QByteArray input;
    if (m->inputIsText) {
        input = m->inputText;
    } else {
        QFile file(m->inputPath);
        if (!file.open(QIODevice::ReadOnly)) {
            m->setError({}, 0, "a readable file", QStringLiteral("cannot be read (%1)").arg(file.errorString()));
            return;
        }
        if (file.size() > kMaxInput) {
            m->setError({}, 0, "a file smaller than 2 GB", QStringLiteral("the file is too large"));
            return;
        }
        // Read into memory asked for in large pages (see LargePages.h): a large file is read in
        // one go into its own buffer.
        const qint64 size = file.size();
        // Not zeroed, since the read overwrites every byte, and advised before the read fills it.
        input = QByteArray(size, Qt::Uninitialized);
        adviseLargePages(input.constData(), size_t(size));
        const qint64 read = size > 0 ? file.read(input.data(), size) : 0;
        // Catches a short read as well as -1. An empty file passes with 0 == 0 and goes on to the
        // matcher.
        if (read != size) {
            m->setError({}, 0, "a readable file", QStringLiteral("cannot be read whole (%1)").arg(file.errorString()));
            return;
        }
    }
    // Text from SetInputText has not passed the file size check above.
    if (input.size() > kMaxInput) {
        m->setError({}, 0, "an input smaller than 2 GB", QStringLiteral("the input is too large"));
        return;
    }
    if (!m->grammar.isLoaded()) {
        m->setError(input, 0, "a loaded grammar", QStringLiteral("no grammar is loaded"));
        return;
    }
    CInputTokens tokens;
    tokens.split(input);
    // The matcher keeps references to the tokens and the tree and a raw pointer into input, so
    // none of these may be replaced while it works.
    CPegMatcher matcher(m->grammar, input, tokens, m->tree);
    if (!matcher.run()) {
        // failToken is a word index; the token's start turns it into the byte offset setError
        // wants.
        m->setError(input, tokens[matcher.failToken()].start, matcher.expecting());
        return;
    }
    // Nothing below needs the tokens, so their memory is returned before finish. The matcher
    // refers to them and must not be used from here on.
    tokens = CInputTokens();
    // Node offsets count from the start of these bytes, so the tree has to own them as long as
    // nodes are read.
    m->tree.finish(&m->grammar, std::move(input));
    m->parsed = true;
}

int ParserInterface::GetRoot() const
{
    // The root is the first node made, index 0, hence handle 1.
    return m->parsed && m->tree.size() > 0 ? 1 : 0;
}

int ParserInterface::GetChild(int node, int index) const
{
    if (!m->valid(node) || index < 0)
        return 0;
    // Adding one turns an index into a handle and a -1 into 0.
    return m->tree.child(node - 1, index) + 1;
}

int ParserInterface::GetChildCount(int node) const
{
    return m->valid(node) ? m->tree.childCount(node - 1) : 0;
}

PGString ParserInterface::GetNodeName(int node) const
{
    return m->valid(node) ? PGString(QByteArray::fromStdString(m->tree.name(node - 1))) : PGString();
}

PGString ParserInterface::GetNodeText(int node) const
{
    return m->valid(node) ? PGString(m->tree.text(node - 1)) : PGString();
}

std::string_view ParserInterface::GetNodeNameView(int node) const
{
    return m->valid(node) ? std::string_view(m->tree.name(node - 1)) : std::string_view();
}

QByteArrayView ParserInterface::GetNodeBytes(int node) const
{
    if (!m->valid(node))
        return {};
    const CParseTree::Node& n = m->tree.node(node - 1);
    return QByteArrayView(m->tree.input().constData() + n.begin, n.end - n.begin);
}

int ParserInterface::GetNodeStart(int node) const
{
    return m->valid(node) ? m->tree.node(node - 1).begin : -1;
}
int ParserInterface::GetNodeEnd(int node) const
{
    return m->valid(node) ? m->tree.node(node - 1).end : -1;
}

int ParserInterface::GetNodeLine(int node) const
{
    int line = 0, column = 0;
    if (m->valid(node))
        m->tree.lineColumn(m->tree.node(node - 1).begin, line, column);
    return line;
}

int ParserInterface::GetNodeColumn(int node) const
{
    int line = 0, column = 0;
    if (m->valid(node))
        m->tree.lineColumn(m->tree.node(node - 1).begin, line, column);
    return column;
}

int ParserInterface::GetNodeLineStart(int node) const
{
    if (!m->valid(node))
        return -1;
    const int32_t begin = m->tree.node(node - 1).begin;
    const char* input = m->tree.input().constData();
    // Lines are short: a look back finds the start; a very long one is looked up.
    constexpr int32_t kLookBack = 512;
    // at is a possible line start and the byte before it is tested. In "AB\nCD" with begin 4,
    // input[3] is no newline, then input[2] is, which gives 3.
    for (int32_t at = begin; at > std::max(0, begin - kLookBack); --at)
        if (input[at - 1] == '\n')
            return at;
    // The loop went back to the first byte without a newline, so the node is on the first line.
    if (begin <= kLookBack)
        return 0;
    int line = 0, column = 0;
    m->tree.lineColumn(begin, line, column);
    // Columns are 1-based: a node at offset 2000 in column 601 has its line start at 1400.
    return begin - (column - 1);
}

int ParserInterface::GetNodeCount() const
{
    return m->parsed ? m->tree.size() : 0;
}

int ParserInterface::FindAll(const char* pattern, int start)
{
    if (!m->parsed || !pattern || (start != 0 && !m->valid(start)))
        return 0;
    return m->findAll(m->compiled(pattern), start);
}

// Needs a grammar but no parsed input, which is why the grammar is passed along: the tree is given
// it only by finish. Each call adds an entry, even for a text compiled before, so the caller
// should keep the result.
ParserInterface::Pattern ParserInterface::CompilePattern(const char* pattern)
{
    if (!pattern || !m->grammar.isLoaded())
        return {};
    m->handed.push_back(m->tree.compile(pattern, &m->grammar));
    return {int(m->handed.size())};
}

int ParserInterface::FindAll(Pattern pattern, int start)
{
    const CParseTree::Pattern* compiled = m->compiled(pattern);
    if (!m->parsed || !compiled || (start != 0 && !m->valid(start)))
        return 0;
    return m->findAll(*compiled, start);
}

// Gives out the match found in advance and looks for the one after it. At the end it keeps
// returning 0, and the slot stays taken until EndFind.
int ParserInterface::FindNext(int search)
{
    if (search <= 0 || size_t(search) > m->searches.size() || !m->searches[size_t(search) - 1].live)
        return 0;
    Impl::Search& s = m->searches[size_t(search) - 1];
    if (s.next < 0)
        return 0;
    const int32_t found = s.next;
    // found + 1 has two uses: here the index to go on from, below the handle of the match.
    s.next = m->tree.findFrom(*s.pattern, s.start, found + 1, s.limit, &s.cursor);
    return found + 1;
}

// Clears the slot instead of erasing it, so the handles of other searches keep their meaning.
// Unknown handles are ignored.
void ParserInterface::EndFind(int search)
{
    if (search > 0 && size_t(search) <= m->searches.size())
        m->searches[size_t(search) - 1] = Impl::Search();
}

// Takes no search slot, so there is nothing to end. It is const although it may add to the pattern
// map, because constness does not reach through the unique_ptr.
int ParserInterface::FindChild(const char* pattern, int node) const
{
    if (!m->parsed || !pattern || (node != 0 && !m->valid(node)))
        return 0;
    const CParseTree::Pattern& p = m->compiled(pattern);
    int32_t from = 0, limit = 0;
    m->tree.searchRange(node - 1, from, limit);
    return m->tree.findFrom(p, node - 1, from, limit) + 1;
}

int ParserInterface::FindChild(Pattern pattern, int node) const
{
    const CParseTree::Pattern* p = m->compiled(pattern);
    if (!m->parsed || !p || (node != 0 && !m->valid(node)))
        return 0;
    int32_t from = 0, limit = 0;
    m->tree.searchRange(node - 1, from, limit);
    return m->tree.findFrom(*p, node - 1, from, limit) + 1;
}

int ParserInterface::GetErrorCount() const
{
    return m->error.empty() ? 0 : 1;
}

PGString ParserInterface::GetErrorAttribute(int index, const char* name) const
{
    if (index != 0 || !name)
        return PGString();
    const auto it = m->error.find(name);
    return it == m->error.end() ? PGString() : PGString(it->second);
}

// The caller owns the parser and gives it back through ReleaseParserInterface.
ParserInterface* GetParserInterface()
{
    return new ParserInterface();
}

void ReleaseParserInterface(ParserInterface* parser)
{
    delete parser;
}

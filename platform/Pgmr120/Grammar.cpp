/*
 * Turns the text of a grammar into flat tables of rules, expressions, items and keywords that
 * refer to each other by index, then works out which kinds of word each expression can begin with.
 * load() checks the file and hands its bytes to parse(), which runs a Reader over them and, when
 * that succeeds, computeFirstKinds(). References to rules stay open until the whole text is read,
 * so a rule may be used before it is defined. The first error ends the reading and leaves an empty
 * grammar that holds just the message and its position.
 */
#include "Pgmr120/Grammar.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

namespace {

// The order is fixed: leafNameId() answers the positions 0 to 3 in this list.
const char* const kLeafNames[] = {"numeric", "Float", "Name", "Text"};
// Each bracket level goes one round deeper through readChoice(), readSequence(), readPrefixed()
// and readPrimary(), so this bounds the call stack. A rule body starts at depth 0, so 200 brackets
// inside each other pass and the next one fails.
constexpr int kMaxGrammarNesting = 200;
constexpr qint64 kMaxGrammarSize = 16 * 1024 * 1024;

bool isIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentChar(char c)
{
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

} // namespace

// Reads the grammar language by recursive descent and fills the grammar's tables.
class CGrammar::Reader
{
public:
    // The text is held by reference and must outlive the reader.
    Reader(CGrammar& g, const QByteArray& text, const QString& source) : m_g(g), m_text(text), m_source(source) {}

    bool run()
    {
        // The leaf names go in before any rule is read, so that they get the ids leafNameId()
        // answers. A rule that is itself called Float then shares id 1 through internName().
        for (const char* leaf : kLeafNames)
            m_g.m_names.emplace_back(leaf);
        skipBlanks();
        while (m_pos < m_text.size()) {
            if (!readRule())
                return false;
            skipBlanks();
        }
        // A text of nothing but blanks and comments ends up here.
        if (m_g.m_rules.empty())
            return fail("the grammar defines no rule");
        // Resolve the rule references now that every rule is known.
        for (const Reference& r : m_refs) {
            auto it = m_ruleIndex.find(r.name);
            if (it == m_ruleIndex.end())
                return failAt(r.line, r.column, "rule '" + r.name + "' is used but never defined");
            // Until now first held -1; from here on it is the rule's index in m_rules.
            m_g.m_exprs[size_t(r.expr)].first = it->second;
        }
        return true;
    }

private:
    // A use of a rule, with its place in the text: whether the rule exists is known only at the
    // end, when m_pos no longer tells where the use was.
    struct Reference
    {
        std::string name;
        int32_t expr;
        int line, column;
    };

    bool readRule()
    {
        int line = 0, column = 0;
        // Taken before the name is read, so that the rule's position and the error for a second
        // definition point at the name's first letter.
        position(m_pos, line, column);
        std::string name;
        if (!readIdentifier(name))
            return fail("a rule name was expected");
        if (m_ruleIndex.count(name)) {
            const Rule& first = m_g.m_rules[size_t(m_ruleIndex[name])];
            return failAt(line, column,
                          "rule '" + name + "' is defined twice (first on line " + std::to_string(first.line) + ")");
        }
        skipBlanks();
        if (!take('='))
            return fail("'=' was expected after the rule name '" + name + "'");
        // Reading a body adds no rules, so this index stays right until the body is filled in
        // below.
        const int32_t index = int32_t(m_g.m_rules.size());
        m_ruleIndex[name] = index;
        Rule rule;
        rule.name = name;
        rule.line = line;
        rule.column = column;
        // A rule whose name begins with an underscore gets no name id and keeps the default that
        // Rule gives it.
        if (name[0] != '_')
            rule.nameId = internName(name);
        m_g.m_rules.push_back(rule);
        int32_t body = -1;
        if (!readChoice(body, 0))
            return false;
        m_g.m_rules[size_t(index)].body = body;
        skipBlanks();
        if (!take(';'))
            return fail("';' was expected at the end of rule '" + name + "'");
        return true;
    }

    // Alternatives bind weakest: A B | C becomes a choice between the sequence A B and the single
    // item C.
    bool readChoice(int32_t& out, int depth)
    {
        if (depth > kMaxGrammarNesting)
            return fail("the grammar is nested too deeply");
        std::vector<int32_t> alternatives;
        for (;;) {
            int32_t seq = -1;
            if (!readSequence(seq, depth))
                return false;
            alternatives.push_back(seq);
            skipBlanks();
            if (!take('|'))
                break;
        }
        // A lone alternative is passed on as it is, so a Choice has two alternatives at least.
        // readSequence() does the same for a single item.
        out = alternatives.size() == 1 ? alternatives[0] : group(Kind::Choice, alternatives);
        return true;
    }

    bool readSequence(int32_t& out, int depth)
    {
        std::vector<int32_t> items;
        for (;;) {
            skipBlanks();
            if (m_pos >= m_text.size())
                break;
            const char c = m_text[m_pos];
            // The closing character is left in place for the caller, which checks that it is the
            // one it needs.
            if (c == '|' || c == ';' || c == ')' || c == ']' || c == '}')
                break;
            if (startsRule())
                break; // the ';' of this rule is missing: readRule says so
            int32_t item = -1;
            if (!readPrefixed(item, depth))
                return false;
            items.push_back(item);
        }
        // An empty alternative is an error, so A | ; is refused; something that may be absent is
        // written in square brackets.
        if (items.empty())
            return fail("an item was expected");
        out = items.size() == 1 ? items[0] : group(Kind::Sequence, items);
        return true;
    }

    // A name followed by "=" begins the next rule.
    bool startsRule() const
    {
        // Looks ahead with an index of its own, so m_pos stays at the name. Without this test, in
        // A = B C = D ; the C would be read as an item of A and the message would complain about
        // the '=' instead of the missing ';'.
        int i = m_pos;
        if (i >= m_text.size() || !isIdentStart(m_text[i]))
            return false;
        while (i < m_text.size() && isIdentChar(m_text[i]))
            ++i;
        while (i < m_text.size() && (m_text[i] == ' ' || m_text[i] == '\t' || m_text[i] == '\r' || m_text[i] == '\n'))
            ++i;
        return i < m_text.size() && m_text[i] == '=';
    }

    bool readPrefixed(int32_t& out, int depth)
    {
        if (take('&') || take('!')) {
            // take() has moved past the sign, so it is read back from the character before m_pos.
            // One sign is allowed per item, since readPrimary() accepts no second one.
            const Kind kind = m_text[m_pos - 1] == '&' ? Kind::And : Kind::Not;
            skipBlanks();
            int32_t inner = -1;
            if (!readPrimary(inner, depth))
                return false;
            out = unary(kind, inner);
            return true;
        }
        return readPrimary(out, depth);
    }

    bool readPrimary(int32_t& out, int depth)
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return fail("an item was expected before the end of the grammar");
        const char c = m_text[m_pos];
        if (c == '(' || c == '[' || c == '{') {
            const char close = c == '(' ? ')' : c == '[' ? ']' : '}';
            ++m_pos;
            int32_t inner = -1;
            if (!readChoice(inner, depth + 1))
                return false;
            skipBlanks();
            if (!take(close))
                return fail(std::string(1, '\'').append(1, close).append("' was expected"));
            // Round brackets only group and add no expression of their own; square ones make an
            // Optional and curly ones a Repeat around the inner expression.
            out = c == '(' ? inner : unary(c == '[' ? Kind::Optional : Kind::Repeat, inner);
            return true;
        }
        if (c == '"')
            return readKeyword(out);
        if (c == '<')
            return readTerminal(out);
        if (isIdentStart(c)) {
            int line = 0, column = 0;
            position(m_pos, line, column);
            std::string name;
            readIdentifier(name);
            out = int32_t(m_g.m_exprs.size());
            // The -1 is a placeholder that run() replaces; the expression's own index is kept in
            // m_refs for that.
            m_g.m_exprs.push_back({Kind::Rule, -1, 0});
            m_refs.push_back({name, out, line, column});
            return true;
        }
        return fail(std::string("unexpected character '") + c + "'");
    }

    // Reads a quoted word whose tail in square brackets may be left out. "Loa[ding]" is stored as
    // LOADING with a minLength of 3, and "END" without brackets as END with its full length of 3.
    bool readKeyword(int32_t& out)
    {
        const int start = m_pos++;
        std::string word;
        int minLength = -1;
        bool closed = false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '[') {
                // minLength also tells whether a '[' has been seen: it is negative until then.
                if (minLength >= 0)
                    return failAtOffset(m_pos - 1, "a keyword has one '[' at most");
                minLength = int(word.size());
                continue;
            }
            if (c == ']') {
                // The ']' must stand right before the closing quote, so "LO[AD]S" is refused.
                if (minLength < 0 || m_pos >= m_text.size() || m_text[m_pos] != '"')
                    return failAtOffset(m_pos - 1, "']' must close the keyword");
                continue;
            }
            if (c == '\n')
                return failAtOffset(start, "the keyword is not closed with '\"'");
            if (c == ' ' || c == '\t' || c == '\r' || c == ';')
                return failAtOffset(m_pos - 1, "a keyword is one word");
            // Words are stored in capitals; only the letters a to z are changed.
            word += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        }
        if (!closed)
            return failAtOffset(start, "the keyword is not closed with '\"'");
        // A '[' right at the start gives a minLength of 0 although the word has letters, hence the
        // second test.
        if (word.empty() || minLength == 0)
            return failAtOffset(start, "a keyword needs at least one letter before '['");
        // m_pos is now just behind the closing quote, so m_pos - 2 is the character before that
        // quote. After a '[' it has to be the ']', which catches "LO[AD".
        if (minLength < 0)
            minLength = int(word.size());
        else if (m_text[m_pos - 2] != ']')
            return failAtOffset(start, "the '[' of a keyword needs its ']'");
        out = int32_t(m_g.m_exprs.size());
        // The keyword's index is taken from the table's size before the entry is added on the next
        // line. A word used twice gets two entries, each with its own minLength.
        m_g.m_exprs.push_back({Kind::Keyword, int32_t(m_g.m_keywords.size()), 0});
        m_g.m_keywords.push_back({word, minLength});
        return true;
    }

    bool readTerminal(int32_t& out)
    {
        const int start = m_pos++;
        std::string name;
        while (m_pos < m_text.size() && m_text[m_pos] != '>' && m_text[m_pos] != '\n')
            name += m_text[m_pos++];
        if (!take('>'))
            return failAtOffset(start, "'>' was expected");
        // Names are matched with their case, so <Float> is known and <float> is not.
        static const std::pair<const char*, Kind> terminals[] = {{"numeric", Kind::Numeric}, {"Float", Kind::Float},
                                                                 {"Name", Kind::Name},       {"Text", Kind::Text},
                                                                 {"EOL", Kind::Eol},         {"END", Kind::End}};
        for (const auto& t : terminals)
            if (name == t.first) {
                out = int32_t(m_g.m_exprs.size());
                m_g.m_exprs.push_back({t.second, 0, 0});
                return true;
            }
        return failAtOffset(start,
                            "unknown terminal <" + name
                                + ">; the terminals are <numeric>, <Float>, <Name>, <Text>, <EOL> and <END>");
    }

    // The children of a group lie side by side in m_items, so first and count are enough to find
    // them. Call it only once all children are read, as a nested group adds its own run: for A (B
    // | C) the choice takes entries 0 and 1, then the sequence takes 2 and 3.
    int32_t group(Kind kind, const std::vector<int32_t>& items)
    {
        const int32_t first = int32_t(m_g.m_items.size());
        m_g.m_items.insert(m_g.m_items.end(), items.begin(), items.end());
        m_g.m_exprs.push_back({kind, first, int32_t(items.size())});
        return int32_t(m_g.m_exprs.size() - 1);
    }

    // A single child needs no entry in m_items: first is the child's expression index itself.
    int32_t unary(Kind kind, int32_t inner)
    {
        m_g.m_exprs.push_back({kind, inner, 0});
        return int32_t(m_g.m_exprs.size() - 1);
    }

    // Answers the id of a name already in the list and adds it only when it is new, so equal names
    // share one id.
    int32_t internName(const std::string& name)
    {
        for (size_t i = 0; i < m_g.m_names.size(); ++i)
            if (m_g.m_names[i] == name)
                return int32_t(i);
        m_g.m_names.push_back(name);
        return int32_t(m_g.m_names.size() - 1);
    }

    bool readIdentifier(std::string& out)
    {
        if (m_pos >= m_text.size() || !isIdentStart(m_text[m_pos]))
            return false;
        const int start = m_pos;
        while (m_pos < m_text.size() && isIdentChar(m_text[m_pos]))
            ++m_pos;
        out.assign(m_text.constData() + start, size_t(m_pos - start));
        return true;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '#') {
                // Stops at the line end, which the next round skips as a blank.
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                ++m_pos;
            } else {
                break;
            }
        }
    }

    bool take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void position(int offset, int& line, int& column)
    {
        // The line starts are gathered once, when a position is first asked for.
        if (m_lineStarts.empty()) {
            m_lineStarts.push_back(0);
            for (int i = 0; i < m_text.size(); ++i)
                if (m_text[i] == '\n')
                    m_lineStarts.push_back(i + 1);
        }
        const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
        line = int(it - m_lineStarts.begin());
        column = offset - *(it - 1) + 1;
    }

    bool fail(const std::string& message) { return failAtOffset(m_pos, message); }
    bool failAtOffset(int offset, const std::string& message)
    {
        int line = 0, column = 0;
        position(offset, line, column);
        return failAt(line, column, message);
    }
    // Always answers false, so that a reading method can report an error and give up in one
    // statement.
    bool failAt(int line, int column, const std::string& message)
    {
        m_g.m_errorLine = line;
        m_g.m_errorColumn = column;
        m_g.m_error =
            QStringLiteral("%1:%2:%3: %4").arg(m_source).arg(line).arg(column).arg(QString::fromStdString(message));
        return false;
    }

    CGrammar& m_g;
    const QByteArray& m_text;
    QString m_source;
    int m_pos = 0;
    std::unordered_map<std::string, int32_t> m_ruleIndex;
    std::vector<Reference> m_refs;
    // Offsets at which lines start, in rising order; empty until position() fills it.
    std::vector<int> m_lineStarts;
};

bool CGrammar::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *this = CGrammar();
        m_error = QStringLiteral("%1: the grammar file cannot be opened (%2)").arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMaxGrammarSize) {
        *this = CGrammar();
        m_error = QStringLiteral("%1: the grammar file is too large").arg(path);
        return false;
    }
    // Messages about the grammar's text carry just the file's name, while those above give the
    // full path.
    return parse(file.readAll(), QFileInfo(path).fileName());
}

bool CGrammar::parse(const QByteArray& text, const QString& sourceName)
{
    *this = CGrammar();
    Reader reader(*this, text, sourceName);
    if (reader.run()) {
        computeFirstKinds();
        return true;
    }
    // The reader has left half-built tables behind. The error is copied out first because clearing
    // the grammar would wipe it too.
    const QString error = m_error;
    const int line = m_errorLine, column = m_errorColumn;
    *this = CGrammar();
    m_error = error;
    m_errorLine = line;
    m_errorColumn = column;
    return false;
}

void CGrammar::computeFirstKinds()
{
    // Word kinds as bits, in the order of CInputTokens::Kind: Word, Integer, Real, Eol, End.
    constexpr uint8_t word = 1, integer = 2, real = 4, eol = 8, end = 16, any = 31;
    const size_t n = m_exprs.size();
    // All sets start empty and only gain bits, which is why the loop below must come to an end.
    // For A = [<numeric>] "X" ; the optional part gives integer and may be empty, so the keyword
    // adds word and the sequence ends with 2 | 1 = 3.
    m_firstKinds.assign(n, 0);
    m_nullable.assign(n, 0);
    // Rules refer to each other, so the sets grow until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            const Expr& e = m_exprs[i];
            uint8_t kinds = 0, canBeEmpty = 0;
            switch (e.kind) {
            case Kind::Sequence:
                canBeEmpty = 1;
                // Goes on to the next item only while all those before it can be empty. The
                // sequence itself can be empty only when the loop gets through its last item that
                // way.
                for (int32_t k = 0; k < e.count && canBeEmpty; ++k) {
                    const int32_t item = m_items[size_t(e.first + k)];
                    kinds |= m_firstKinds[size_t(item)];
                    canBeEmpty = m_nullable[size_t(item)];
                }
                break;
            case Kind::Choice:
                for (int32_t k = 0; k < e.count; ++k) {
                    const int32_t item = m_items[size_t(e.first + k)];
                    kinds |= m_firstKinds[size_t(item)];
                    canBeEmpty |= m_nullable[size_t(item)];
                }
                break;
            case Kind::Repeat:
            case Kind::Optional:
                kinds = m_firstKinds[size_t(e.first)];
                canBeEmpty = 1;
                break;
            case Kind::And:
            case Kind::Not:
                // A lookahead takes no word, and what may follow it is not narrowed down here, so
                // it admits every kind and lets the sequence go on to its next item.
                kinds = any;
                canBeEmpty = 1;
                break;
            case Kind::Rule:
                // The body may not have its final set yet, as when its rule is defined further
                // down; a later round then brings the rest.
                kinds = m_firstKinds[size_t(m_rules[size_t(e.first)].body)];
                canBeEmpty = m_nullable[size_t(m_rules[size_t(e.first)].body)];
                break;
            case Kind::Keyword:
            case Kind::Name:
                kinds = word;
                break;
            case Kind::Numeric:
                kinds = integer;
                break;
            case Kind::Float:
                // A whole number also serves where a Float is wanted.
                kinds = integer | real;
                break;
            case Kind::Text:
                // Text begins with a word or a number, but not with the end of a line or of the
                // file.
                kinds = word | integer | real;
                break;
            case Kind::Eol:
                kinds = eol;
                break;
            case Kind::End:
                kinds = end;
                break;
            }
            // The earlier bits are kept, so a set can never shrink between rounds.
            kinds |= m_firstKinds[i];
            canBeEmpty |= m_nullable[i];
            if (kinds != m_firstKinds[i] || canBeEmpty != m_nullable[i]) {
                m_firstKinds[i] = kinds;
                m_nullable[i] = canBeEmpty;
                changed = true;
            }
        }
    }
}

// Looks up without adding: an unknown name gives -1, where internName() would make a new id.
int32_t CGrammar::nameId(const std::string& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return int32_t(i);
    return -1;
}

// The numbers are positions in kLeafNames. Other kinds, Keyword, Eol and End among them, have no
// leaf name and give -1.
int32_t CGrammar::leafNameId(Kind kind) const
{
    switch (kind) {
    case Kind::Numeric:
        return 0;
    case Kind::Float:
        return 1;
    case Kind::Name:
        return 2;
    case Kind::Text:
        return 3;
    default:
        return -1;
    }
}

std::string CGrammar::describe(int32_t exprIndex) const
{
    const Expr& e = expr(exprIndex);
    switch (e.kind) {
    case Kind::Keyword:
        // The full word in capitals, without a sign of where it may be cut short.
        return keyword(e.first).word;
    case Kind::Numeric:
        return "a whole number";
    case Kind::Float:
        return "a number";
    case Kind::Name:
        return "a name";
    case Kind::Text:
        return "text";
    case Kind::Eol:
        return "the end of the command";
    case Kind::End:
        return "the end of the file";
    // Rules, groups, repeats, options and lookaheads have no wording of their own.
    default:
        return "?";
    }
}

/*
 * Matches the words against the grammar by recursive descent: match handles combined expressions,
 * matchRule the rules and terminal single words, all sharing one word position and one node array.
 * A branch that fails puts both back, so it leaves nothing in the tree. run makes a first pass
 * that notes only the farthest failure; if it fails without being aborted, a second pass collects
 * what was expected there.
 */
#include "Pgmr120/PegMatcher.h"

#include "Pgmr120/LargePages.h"

#include <algorithm>
#include <optional>

using Kind = CGrammar::Kind;
using TokenKind = CInputTokens::Kind;

CPegMatcher::CPegMatcher(const CGrammar& grammar, const QByteArray& input, const CInputTokens& tokens, CParseTree& tree)
    : m_g(grammar), m_tokens(tokens), m_tree(tree), m_text(input.constData())
{
}

// Resets the state of one attempt but not m_far, which the second pass needs from the first.
// Matching the start rule is not enough: the position must have come to the closing End token.
bool CPegMatcher::pass()
{
    m_tree.nodes().clear();
    m_pos = 0;
    m_parent = -1;
    m_depth = 0;
    m_predicate = 0;
    m_steps = 0;
    m_abort = false;
    return matchRule(m_g.startRule()) && !m_abort && m_pos == m_tokens.size() - 1
        && m_tokens[m_pos].kind == TokenKind::End;
}

bool CPegMatcher::run()
{
    // Room for about two nodes per word. This comes before the advice and the helper, which both
    // work on the address of the array.
    m_tree.nodes().reserve(size_t(m_tokens.size()) * 2 + 16);
    adviseLargePages(m_tree.nodes().data(), m_tree.nodes().capacity() * sizeof(CParseTree::Node));
    std::optional<CPrefault> prefault;
    prefault.emplace(m_tree.nodes().data(), m_tree.nodes().capacity() * sizeof(CParseTree::Node), m_filled);
    // Work grows with the input; a grammar that would need more is stopped rather than let run.
    m_maxSteps = 1000LL * (m_tokens.size() + 1) + 1000000;
    m_far = 0;
    m_gather = false;
    if (pass())
        return true;
    // After an abort, m_far and the reason are already set, and another pass would clear m_abort,
    // on which expecting depends.
    if (!m_abort) {
        // Saved because the second pass starts again from word 0.
        const int32_t stop = m_pos;
        m_gather = true;
        m_expected.clear();
        m_seen.clear();
        pass();
        if (m_expected.empty()) {
            // The start rule matched without reaching the end of the input.
            m_far = std::max(m_far, stop);
            m_expected.push_back(-1);
        }
    }
    prefault.reset(); // the helper stops before the array goes
    m_tree.nodes().clear();
    m_tree.nodes().shrink_to_fit();
    return false;
}

// Different expressions can have the same description, so repeats are dropped by wording. Three
// entries read "A, B or C"; ten show the first eight followed by ", ...".
std::string CPegMatcher::expecting() const
{
    if (m_abort)
        return m_abortReason;
    std::vector<std::string> words;
    for (int32_t e : m_expected) {
        const std::string w = e < 0 ? std::string("the end of the file") : m_g.describe(e);
        if (std::find(words.begin(), words.end(), w) == words.end())
            words.push_back(w);
    }
    constexpr size_t kShown = 8;
    std::string out;
    const size_t shown = std::min(words.size(), kShown);
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0)
            out += (i + 1 == shown && words.size() <= kShown) ? " or " : ", ";
        out += words[i];
    }
    if (words.size() > kShown)
        out += ", ...";
    return out;
}

// Notes a failed terminal at the current word. Failures inside a lookahead do not count, as its
// words are not required input.
void CPegMatcher::failed(int32_t expr)
{
    if (m_predicate)
        return;
    if (!m_gather) {
        m_far = std::max(m_far, m_pos);
        return;
    }
    // The second pass collects only at the farthest word; alternatives that gave up earlier would
    // mislead.
    if (m_pos != m_far)
        return;
    if (m_seen.empty())
        m_seen.assign(size_t(m_g.exprCount()), 0);
    // The flag per expression keeps one that fails here repeatedly from filling the list.
    if (!m_seen[size_t(expr)] && m_expected.size() < 64) {
        m_seen[size_t(expr)] = 1;
        m_expected.push_back(expr);
    }
}

// Accepts abbreviations and ignores ASCII case: for the word ELEMENT with minLength 4, "elem" and
// "Elemen" match, "ele" and "elements" do not. Only the input is raised to capitals, so the
// keyword must be stored in them.
bool CPegMatcher::keywordMatches(const CGrammar::Keyword& k, const CInputTokens::Token& t) const
{
    if (t.kind != TokenKind::Word || t.length < k.minLength || size_t(t.length) > k.word.size())
        return false;
    const char* p = m_text + t.start;
    for (int32_t i = 0; i < t.length; ++i) {
        char c = p[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != k.word[size_t(i)])
            return false;
    }
    return true;
}

// Tests the current word and, when it fits, consumes it and adds a leaf if the kind has a leaf
// name. A failure moves nothing.
bool CPegMatcher::terminal(int32_t e)
{
    const CGrammar::Expr& x = m_g.expr(e);
    const CInputTokens::Token& t = m_tokens[m_pos];
    bool ok = false;
    switch (x.kind) {
    case Kind::Keyword:
        ok = keywordMatches(m_g.keyword(x.first), t);
        break;
    case Kind::Numeric:
        ok = t.kind == TokenKind::Integer;
        break;
    case Kind::Float:
        ok = t.kind == TokenKind::Integer || t.kind == TokenKind::Real;
        break;
    case Kind::Name:
        ok = t.kind == TokenKind::Word;
        break;
    case Kind::Text:
        ok = t.kind != TokenKind::Eol && t.kind != TokenKind::End;
        break;
    case Kind::Eol:
        ok = t.kind == TokenKind::Eol;
        break;
    case Kind::End:
        ok = t.kind == TokenKind::End;
        break;
    default:
        break;
    }
    if (!ok) {
        failed(e);
        return false;
    }
    int32_t end = t.start + t.length;
    if (x.kind == Kind::Text) {
        // Text takes the rest of the command, up to but not including its Eol or the End.
        while (m_tokens[m_pos + 1].kind != TokenKind::Eol && m_tokens[m_pos + 1].kind != TokenKind::End)
            ++m_pos;
        end = m_tokens[m_pos].start + m_tokens[m_pos].length;
    }
    // End is never consumed, so m_pos stays inside the token list.
    if (x.kind != Kind::End)
        ++m_pos;
    const int32_t leaf = m_g.leafNameId(x.kind);
    if (leaf >= 0) {
        auto& nodes = m_tree.nodes();
        // size is read before the push, so it is the leaf's own index, and subtreeEnd is the index
        // just after it.
        nodes.push_back({leaf, m_parent, t.start, end, int32_t(nodes.size()) + 1});
    }
    return true;
}

bool CPegMatcher::matchRule(int32_t ruleIndex)
{
    const CGrammar::Rule& r = m_g.rule(ruleIndex);
    // A rule that cannot begin with this kind of word fails here without building anything.
    if (!m_gather && !(m_g.firstKinds(r.body) & (1u << unsigned(m_tokens[m_pos].kind))) && !m_g.nullable(r.body)) {
        // The shortcut runs no terminal, so it must record the farthest word itself. The second
        // pass does not take it, because there the terminals have to report.
        if (!m_predicate)
            m_far = std::max(m_far, m_pos);
        return false;
    }
    // In the first pass this happens once in 65536 rule entries, which keeps the shared store
    // cheap.
    if ((m_steps & 0xFFFF) == 0)
        m_filled.store(m_tree.nodes().size() * sizeof(CParseTree::Node), std::memory_order_relaxed);
    // Counts rule entries: 100 tokens allow 1000 * 101 + 1000000 = 1101000. The second pass is not
    // counted.
    if (!m_gather && ++m_steps > m_maxSteps) {
        m_abort = true;
        m_abortReason = "input the grammar can decide in reasonable time";
        m_far = m_pos;
        return false;
    }
    if (m_depth >= kMaxDepth + (m_gather ? 16 : 0)) { // the second pass may enter rules the first skipped
        m_abort = true;
        m_abortReason =
            "less deeply nested input (the grammar nests more than " + std::to_string(kMaxDepth) + " levels)";
        m_far = m_pos;
        return false;
    }
    ++m_depth;
    // A rule without a name makes no node; what it matches goes under the current parent.
    if (r.nameId < 0) {
        const bool ok = match(r.body);
        --m_depth;
        return ok;
    }
    auto& nodes = m_tree.nodes();
    // Kept as an index, since the array may move while the body adds nodes.
    const int32_t index = int32_t(nodes.size());
    const int32_t first = m_pos;
    const int32_t parent = m_parent;
    // Added before its children, which gives it the lower index; span and subtreeEnd are filled in
    // once the body has matched.
    nodes.push_back({r.nameId, parent, 0, 0, 0});
    m_parent = index;
    const bool ok = match(r.body);
    m_parent = parent;
    --m_depth;
    if (!ok) {
        nodes.resize(size_t(index));
        return false;
    }
    // The span runs from the first to the last word matched; command ends do not count.
    CParseTree::Node& n = nodes[size_t(index)];
    int32_t a = first, b = m_pos - 1;
    while (a <= b && m_tokens[a].kind == TokenKind::Eol)
        ++a;
    while (b >= a && m_tokens[b].kind == TokenKind::Eol)
        --b;
    // Nothing or only command ends matched: the span is empty and lies at the first word.
    if (a > b) {
        n.begin = n.end = m_tokens[first].start;
    } else {
        n.begin = m_tokens[a].start;
        n.end = m_tokens[b].start + m_tokens[b].length;
    }
    n.subtreeEnd = int32_t(nodes.size());
    return true;
}

// Unless aborted, a failing call leaves m_pos and the node count as it found them; the callers
// build on this.
bool CPegMatcher::match(int32_t e)
{
    if (m_abort)
        return false;
    const CGrammar::Expr& x = m_g.expr(e);
    auto& nodes = m_tree.nodes();
    switch (x.kind) {
    case Kind::Sequence: {
        const int32_t pos = m_pos;
        const size_t count = nodes.size();
        for (int32_t i = 0; i < x.count; ++i)
            if (!match(m_g.item(x.first + i))) {
                m_pos = pos;
                nodes.resize(count);
                return false;
            }
        return true;
    }
    // The first alternative that matches is final: if what follows the choice fails, the others
    // are not tried.
    case Kind::Choice:
        for (int32_t i = 0; i < x.count; ++i)
            if (match(m_g.item(x.first + i)))
                return true;
        return false;
    case Kind::Repeat:
        for (;;) {
            const int32_t pos = m_pos;
            // A round that matches without consuming a word would repeat forever, so it ends the
            // loop.
            if (!match(x.first) || m_pos == pos)
                break;
        }
        return !m_abort;
    case Kind::Optional:
        match(x.first);
        return !m_abort;
    case Kind::And:
    case Kind::Not: {
        const int32_t pos = m_pos;
        const size_t count = nodes.size();
        ++m_predicate;
        const bool ok = match(x.first);
        --m_predicate;
        m_pos = pos;
        nodes.resize(count);
        // Checked before the result is used, or Not would turn an aborted match into a success.
        if (m_abort)
            return false;
        return x.kind == Kind::And ? ok : !ok;
    }
    case Kind::Rule:
        return matchRule(x.first);
    default:
        return terminal(e);
    }
}

#include "Pgmr120/PegMatcher.h"

#include <algorithm>

using Kind = CGrammar::Kind;
using TokenKind = CInputTokens::Kind;

CPegMatcher::CPegMatcher(const CGrammar& grammar, const QByteArray& input, const CInputTokens& tokens, CParseTree& tree)
    : m_g(grammar), m_tokens(tokens), m_tree(tree), m_text(input.constData())
{
}

bool CPegMatcher::run()
{
    m_tree.nodes().clear();
    m_tree.nodes().reserve(size_t(m_tokens.size()) * 2 + 16);
    m_pos = 0;
    m_parent = -1;
    m_far = 0;
    m_expected.clear();
    m_abort = false;
    // Work grows with the input; a grammar that would need more is stopped rather than let run.
    m_maxSteps = 4000LL * (m_tokens.size() + 1) + 1000000;
    m_steps = 0;
    const bool ok = matchRule(m_g.startRule()) && !m_abort && m_pos == m_tokens.size() - 1 &&
                    m_tokens[m_pos].kind == TokenKind::End;
    if (!ok) {
        if (!m_abort && m_expected.empty()) {
            // The start rule matched without reaching the end of the input.
            m_far = std::max(m_far, m_pos);
            m_expected.push_back(-1);
        }
        m_tree.nodes().clear();
    }
    return ok;
}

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

void CPegMatcher::expected(int32_t expr)
{
    if (m_predicate)
        return;
    if (m_pos > m_far) {
        m_far = m_pos;
        m_expected.clear();
    }
    if (m_pos == m_far && m_expected.size() < 64 &&
        std::find(m_expected.begin(), m_expected.end(), expr) == m_expected.end())
        m_expected.push_back(expr);
}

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

void CPegMatcher::closeSpan(CParseTree::Node& n, int32_t firstToken) const
{
    // The span runs from the first to the last word matched; command ends do not count.
    int32_t a = firstToken, b = m_pos - 1;
    while (a <= b && m_tokens[a].kind == TokenKind::Eol)
        ++a;
    while (b >= a && m_tokens[b].kind == TokenKind::Eol)
        --b;
    if (a > b) {
        n.begin = n.end = m_tokens[firstToken].start;
    } else {
        n.begin = m_tokens[a].start;
        n.end = m_tokens[b].start + m_tokens[b].length;
    }
}

bool CPegMatcher::terminal(int32_t e)
{
    const CGrammar::Expr& x = m_g.expr(e);
    const CInputTokens::Token& t = m_tokens[m_pos];
    bool ok = false;
    switch (x.kind) {
    case Kind::Keyword: ok = keywordMatches(m_g.keyword(x.first), t); break;
    case Kind::Numeric: ok = t.kind == TokenKind::Integer; break;
    case Kind::Float: ok = t.kind == TokenKind::Integer || t.kind == TokenKind::Real; break;
    case Kind::Name: ok = t.kind == TokenKind::Word; break;
    case Kind::Text: ok = t.kind != TokenKind::Eol && t.kind != TokenKind::End; break;
    case Kind::Eol: ok = t.kind == TokenKind::Eol; break;
    case Kind::End: ok = t.kind == TokenKind::End; break;
    default: break;
    }
    if (!ok) {
        expected(e);
        return false;
    }
    const int32_t first = m_pos;
    if (x.kind == Kind::Text) {
        while (m_tokens[m_pos].kind != TokenKind::Eol && m_tokens[m_pos].kind != TokenKind::End)
            ++m_pos;
    } else if (x.kind != Kind::End) {
        ++m_pos;
    }
    const int32_t leaf = m_g.leafNameId(x.kind);
    if (leaf >= 0) {
        auto& nodes = m_tree.nodes();
        CParseTree::Node n{leaf, m_parent, 0, 0, int32_t(nodes.size()) + 1};
        closeSpan(n, first);
        nodes.push_back(n);
    }
    return true;
}

bool CPegMatcher::matchRule(int32_t ruleIndex)
{
    const CGrammar::Rule& r = m_g.rule(ruleIndex);
    if (r.nameId < 0)
        return match(r.body);
    auto& nodes = m_tree.nodes();
    const int32_t index = int32_t(nodes.size());
    const int32_t first = m_pos;
    const int32_t parent = m_parent;
    nodes.push_back({r.nameId, parent, 0, 0, 0});
    m_parent = index;
    const bool ok = match(r.body);
    m_parent = parent;
    if (!ok) {
        nodes.resize(size_t(index));
        return false;
    }
    CParseTree::Node& n = nodes[size_t(index)];
    closeSpan(n, first);
    n.subtreeEnd = int32_t(nodes.size());
    return true;
}

bool CPegMatcher::match(int32_t e)
{
    if (m_abort)
        return false;
    if (++m_steps > m_maxSteps) {
        m_abort = true;
        m_abortReason = "input the grammar can decide in reasonable time";
        m_far = m_pos;
        return false;
    }
    if (m_depth >= kMaxDepth) {
        m_abort = true;
        m_abortReason = "less deeply nested input (the grammar nests more than " + std::to_string(kMaxDepth) + " levels)";
        m_far = m_pos;
        return false;
    }
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& depth) : d(depth) { ++d; }
        ~DepthGuard() { --d; }
    } guard(m_depth);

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
    case Kind::Choice:
        for (int32_t i = 0; i < x.count; ++i)
            if (match(m_g.item(x.first + i)))
                return true;
        return false;
    case Kind::Repeat:
        for (;;) {
            const int32_t pos = m_pos;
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

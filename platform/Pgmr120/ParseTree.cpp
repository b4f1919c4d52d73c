/*
 * Answers questions about a finished tree from its flat node array: children, text, positions and
 * pattern searches. Siblings are reached by jumping to subtreeEnd, and ancestors by following
 * parent, which is how a pattern is checked from its last name outwards. A search compiles a
 * pattern, takes an index range from searchRange and calls findFrom repeatedly with a rising
 * start. The name index and line table are built on first use and dropped only by clear(), so it
 * must run before the nodes are filled again. Const calls write these caches without a lock, so
 * threads must not share a tree unguarded.
 */
#include "Pgmr120/ParseTree.h"

#include "Pgmr120/Grammar.h"
#include "Pgmr120/LargePages.h"

#include <algorithm>

void CParseTree::clear()
{
    m_grammar = nullptr;
    m_input.clear();
    m_nodes.clear();
    m_countNode = m_childParent = -1;
    m_nameStart.clear();
    m_byName.clear();
    m_lineStarts.clear();
}

void CParseTree::finish(const CGrammar* grammar, QByteArray input)
{
    m_grammar = grammar;
    m_input = std::move(input);
    // Node indexes are reused from parse to parse, so a remembered count or child could otherwise
    // answer for a different node.
    m_countNode = m_childParent = -1;
}

int32_t CParseTree::childCount(int32_t i) const
{
    if (m_countNode != i) {
        int32_t count = 0;
        for (int32_t c = i + 1, end = m_nodes[size_t(i)].subtreeEnd; c < end; c = m_nodes[size_t(c)].subtreeEnd)
            ++count;
        m_countNode = i;
        m_count = count;
    }
    return m_count;
}

int32_t CParseTree::child(int32_t i, int32_t k) const
{
    const int32_t end = m_nodes[size_t(i)].subtreeEnd;
    int32_t at = i + 1, index = 0;
    // Resumes from the remembered child if it is not past k; a smaller k starts again at the first
    // child. Reading all children in rising order thus takes one step each.
    if (m_childParent == i && m_childIndex <= k) {
        at = m_child;
        index = m_childIndex;
    }
    while (index < k && at < end) {
        at = m_nodes[size_t(at)].subtreeEnd;
        ++index;
    }
    // A miss leaves the remembered child as it was, so asking one past the end does not lose the
    // place.
    if (at >= end)
        return -1;
    m_childParent = i;
    m_childIndex = k;
    m_child = at;
    return at;
}

const std::string& CParseTree::name(int32_t i) const
{
    return m_grammar->name(m_nodes[size_t(i)].name);
}

QByteArray CParseTree::text(int32_t i) const
{
    const Node& n = m_nodes[size_t(i)];
    return m_input.mid(n.begin, n.end - n.begin);
}

void CParseTree::lineColumn(int32_t offset, int& line, int& column) const
{
    if (m_lineStarts.empty()) {
        m_lineStarts.push_back(0);
        const char* d = m_input.constData();
        for (int32_t i = 0, n = int32_t(m_input.size()); i < n; ++i)
            if (d[i] == '\n')
                m_lineStarts.push_back(i + 1);
    }
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    line = int(it - m_lineStarts.begin());
    column = int(offset - *(it - 1)) + 1;
}

CParseTree::Pattern CParseTree::compile(const std::string& pattern, const CGrammar* grammar) const
{
    if (!grammar)
        grammar = m_grammar;
    Pattern p;
    std::string rest = pattern;
    // ".*A.B" becomes the chain A, B at any depth; "A.B" has the same chain, but A must then be a
    // direct child of the start.
    if (rest.rfind(".*", 0) == 0)
        rest.erase(0, 2);
    else
        p.anchored = true;
    if (rest.empty() || rest == ".") { // every node
        p.chain.push_back(-1);
        return p;
    }
    size_t at = 0;
    for (;;) {
        const size_t dot = rest.find('.', at);
        const std::string part = rest.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (part.empty() || part == "*") {
            p.chain.push_back(-1);
        } else {
            const int32_t id = grammar ? grammar->nameId(part) : -1;
            p.chain.push_back(id < 0 ? -2 : id);
        }
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return p;
}

void CParseTree::searchRange(int32_t start, int32_t& from, int32_t& limit) const
{
    if (start < 0) {
        from = 0;
        limit = size();
    } else {
        from = start + 1;
        limit = m_nodes[size_t(start)].subtreeEnd;
    }
}

bool CParseTree::matches(const Pattern& p, int32_t start, int32_t index) const
{
    int32_t at = index;
    for (size_t k = p.chain.size(); k-- > 0;) {
        // Parents have smaller indexes than their children, so reaching start or going below it
        // means the chain is longer than the path from start down to the node.
        if (at < 0 || at <= start)
            return false;
        const int32_t want = p.chain[k];
        if (want == -2 || (want >= 0 && m_nodes[size_t(at)].name != want))
            return false;
        // No climb after the outermost name, so at still stands on that node for the anchored
        // test. With start -1 that test accepts only the root, whose parent is -1.
        if (k > 0)
            at = m_nodes[size_t(at)].parent;
    }
    return !p.anchored || m_nodes[size_t(at)].parent == start;
}

void CParseTree::buildNameIndex() const
{
    const int32_t names = m_grammar ? m_grammar->nameCount() : 0;
    // A counting sort: counts are stored one slot up, so the running sum turns them into group
    // starts. Nodes named 1, 0, 1 with two names give starts 0, 1, 3 and the list 1, 0, 2.
    m_nameStart.assign(size_t(names) + 1, 0);
    for (const Node& n : m_nodes)
        ++m_nameStart[size_t(n.name) + 1];
    for (int32_t i = 0; i < names; ++i)
        m_nameStart[size_t(i) + 1] += m_nameStart[size_t(i)];
    m_byName.clear();
    m_byName.reserve(m_nodes.size());
    // The advice has to come between reserve and assign: the memory must exist but not yet be
    // written.
    adviseLargePages(m_byName.data(), m_byName.capacity() * sizeof(int32_t));
    m_byName.assign(m_nodes.size(), 0);
    // A copy of the group starts serves as write positions, leaving m_nameStart intact. Going
    // through the nodes in order keeps each group ascending, which the binary search in findFrom
    // relies on.
    std::vector<int32_t> fill(m_nameStart.begin(), m_nameStart.end() - 1);
    for (size_t i = 0; i < m_nodes.size(); ++i)
        m_byName[size_t(fill[size_t(m_nodes[i].name)]++)] = int32_t(i);
}

int32_t CParseTree::findFrom(const Pattern& p, int32_t start, int32_t from, int32_t limit, int32_t* cursor) const
{
    // An unknown last name can match nothing, and -2 must not get as far as indexing m_nameStart.
    if (p.chain.empty() || p.chain.back() == -2)
        return -1;
    const int32_t last = p.chain.back();
    if (last < 0) {
        for (int32_t i = from; i < limit; ++i)
            if (matches(p, start, i))
                return i;
        return -1;
    }
    // A few nodes (the lines of a command) are looked through; more through the nodes of the name.
    constexpr int32_t kScan = 64;
    if (limit - from <= kScan) {
        for (int32_t i = from; i < limit; ++i)
            if (m_nodes[size_t(i)].name == last && matches(p, start, i))
                return i;
        return -1;
    }
    if (m_nameStart.empty())
        buildNameIndex();
    const auto first = m_byName.begin() + m_nameStart[size_t(last)];
    // The cursor is a position within this name's group. It is used only if its node lies before
    // from and the next one does not: for nodes 3, 8, 20, cursor 0 and from 4, the search starts
    // at 8. Otherwise the binary search finds the place, so a stale cursor costs time but no
    // matches.
    const auto stop = m_byName.begin() + m_nameStart[size_t(last) + 1];
    // A search that goes on from its last match starts where that one stood in the name's nodes.
    auto it = cursor && *cursor >= 0 && first + *cursor < stop && first[*cursor] < from
            && (first + *cursor + 1 == stop || first[*cursor + 1] >= from)
        ? first + *cursor + 1
        : std::lower_bound(first, stop, from);
    for (; it != stop && *it < limit; ++it)
        if (matches(p, start, *it)) {
            if (cursor)
                *cursor = int32_t(it - first);
            return *it;
        }
    return -1;
}

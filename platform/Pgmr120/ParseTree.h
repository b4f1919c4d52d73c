#pragma once
// The tree a parse builds: flat arrays in document order (a node comes before its children, and a
// subtree is one run of indexes). Every node keeps its rule name and the byte span it matched.
#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

class CGrammar;

class CParseTree
{
public:
    struct Node
    {
        int32_t name;       // node name id of the grammar
        int32_t parent;     // index of the parent, -1 for the root
        int32_t begin, end; // byte span in the input
        int32_t subtreeEnd; // one past the last index of the subtree
    };

    void clear();
    // Called once the parse succeeded: the tree keeps the grammar's names and the input's text.
    void finish(const CGrammar* grammar, QByteArray input);

    std::vector<Node>& nodes() { return m_nodes; }
    const std::vector<Node>& nodes() const { return m_nodes; }
    int32_t size() const { return int32_t(m_nodes.size()); }
    const Node& node(int32_t i) const { return m_nodes[size_t(i)]; }

    // Children are found by walking from subtree to subtree; asking for children in turn (k, then
    // k + 1) or for the count again costs nothing more.
    int32_t childCount(int32_t i) const;
    int32_t child(int32_t i, int32_t k) const; // -1 when there is no such child
    const std::string& name(int32_t i) const;
    QByteArray text(int32_t i) const;
    const QByteArray& input() const { return m_input; }

    // 1-based line and column of a byte offset (columns count bytes; a tab is one).
    void lineColumn(int32_t offset, int& line, int& column) const;

    // A compiled search pattern: ".*" then names separated by "." (see docs/grammar-language.md).
    struct Pattern
    {
        std::vector<int32_t> chain; // name ids from the outermost; -1 any name, -2 a name no node has
        bool anchored = false;      // the first name must be a child of the start itself
    };
    // Names are looked up in grammar, by default the grammar of the finished parse.
    Pattern compile(const std::string& pattern, const CGrammar* grammar = nullptr) const;

    // The first node at or after index `from` (and before `limit`) that matches below `start`
    // (-1: the whole tree, root included); -1 when there is none. A search that asks again from
    // one past its last match may keep a cursor (-1 at first), which spares it the look-up.
    int32_t findFrom(const Pattern& p, int32_t start, int32_t from, int32_t limit, int32_t* cursor = nullptr) const;
    // The range of indexes a search below start covers.
    void searchRange(int32_t start, int32_t& from, int32_t& limit) const;

private:
    bool matches(const Pattern& p, int32_t start, int32_t index) const;
    void buildNameIndex() const;

    const CGrammar* m_grammar = nullptr;
    QByteArray m_input;
    std::vector<Node> m_nodes;
    mutable int32_t m_countNode = -1, m_count = 0;                     // the last count asked for
    mutable int32_t m_childParent = -1, m_childIndex = 0, m_child = 0; // the last child asked for
    mutable std::vector<int32_t> m_nameStart, m_byName;                // nodes grouped by name, each group in order
    mutable std::vector<int32_t> m_lineStarts;
};

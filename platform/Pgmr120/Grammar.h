#pragma once
// A grammar of the parser kit, read from a grammar file (the language is described in
// docs/grammar-language.md) and kept in a compact form the matcher walks.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class CGrammar
{
public:
    enum class Kind : uint8_t {
        Sequence, // every item in turn
        Choice,   // the first item that matches
        Repeat,   // the item as often as it matches (zero or more)
        Optional, // the item or nothing
        And,      // look-ahead: the item must match here; nothing is consumed
        Not,      // look-ahead: the item must not match here; nothing is consumed
        Rule,     // another rule
        Keyword,  // a case-insensitive word, possibly abbreviated
        Numeric,  // a whole number
        Float,    // any number
        Name,     // any word that is not a number
        Text,     // every word up to the end of the command
        Eol,      // the end of a command (a line end or ";")
        End       // the end of the input
    };

    struct Expr
    {
        Kind kind;
        int32_t first; // Sequence/Choice: first item in items(); unary: the item; Rule: rule index;
                       // Keyword: keyword index
        int32_t count; // Sequence/Choice: number of items
    };
    struct Rule
    {
        std::string name;
        int32_t body = -1;
        int32_t nameId = -1;      // node name; -1 for rules that build no node ("_" names)
        int line = 0, column = 0; // where it is defined
    };
    struct Keyword
    {
        std::string word;  // upper case, full length
        int minLength = 0; // shortest accepted abbreviation
    };

    // Reads a grammar file; false with error() set when the file is missing or has a fault.
    bool load(const QString& path);
    // Reads a grammar from text; sourceName names it in error messages.
    bool parse(const QByteArray& text, const QString& sourceName);

    bool isLoaded() const { return !m_rules.empty(); }
    // "source:line:column: message" of the last failed load.
    const QString& error() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    int errorColumn() const { return m_errorColumn; }

    const Expr& expr(int32_t index) const { return m_exprs[size_t(index)]; }
    int32_t exprCount() const { return int32_t(m_exprs.size()); }
    int32_t item(int32_t index) const { return m_items[size_t(index)]; }
    const Rule& rule(int32_t index) const { return m_rules[size_t(index)]; }
    const Keyword& keyword(int32_t index) const { return m_keywords[size_t(index)]; }
    // The start rule is the first rule of the file.
    int32_t startRule() const { return 0; }

    // Node names: the names of node-building rules and of the leaves numeric, Float, Name, Text.
    int32_t nameCount() const { return int32_t(m_names.size()); }
    const std::string& name(int32_t id) const { return m_names[size_t(id)]; }
    // The id of a node name, or -1 when no node can carry that name.
    int32_t nameId(const std::string& name) const;
    int32_t leafNameId(Kind kind) const;

    // Which kinds of input word can begin a match of an expression (bit k for CInputTokens::Kind k),
    // and whether it can match nothing; look-aheads count as possibly beginning with any word.
    uint8_t firstKinds(int32_t exprIndex) const { return m_firstKinds[size_t(exprIndex)]; }
    bool nullable(int32_t exprIndex) const { return m_nullable[size_t(exprIndex)] != 0; }

    // How a terminal is named in an "Expecting" text.
    std::string describe(int32_t exprIndex) const;

private:
    class Reader;
    void computeFirstKinds();

    std::vector<Expr> m_exprs;
    std::vector<int32_t> m_items;
    std::vector<Rule> m_rules;
    std::vector<Keyword> m_keywords;
    std::vector<std::string> m_names;
    std::vector<uint8_t> m_firstKinds, m_nullable;
    QString m_error;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

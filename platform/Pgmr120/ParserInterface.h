#pragma once
// The parser kit: loads a grammar file, parses an input file against it and answers questions about
// the tree. Nodes are integer handles (0 means "none") that grow in document order: a node's handle
// is below those of its children and of every node after it in the input.
//
// Search patterns: ".*" followed by a rule name finds every node of that name below the start
// ("." or nothing after ".*" finds every node); further names separated by "." must be the
// children in turn (".*X_Value.Float" finds the Float directly below an X_Value). Names are
// compared exactly.
#include "Pgmr120/PGString.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <string_view>

class ParserInterface
{
public:
    ParserInterface();
    ~ParserInterface();
    ParserInterface(const ParserInterface&) = delete;
    ParserInterface& operator=(const ParserInterface&) = delete;

    // Nonzero when the grammar was loaded; otherwise GetGrammarError says why, with the grammar
    // file's line and column.
    int LoadGrammar(const char* path);
    int LoadGrammar(const QString& path);
    PGString GetGrammarError() const;
    int GetGrammarErrorLine() const;
    int GetGrammarErrorColumn() const;

    // The file ParseFile reads, or the text it parses (name is used in messages).
    void SetInputFile(const char* path);
    void SetInputFile(const QString& path);
    void SetInputText(const QByteArray& text, const QString& name = QStringLiteral("input"));
    // Parses; afterwards either GetRoot is above 0 or GetErrorCount is above 0.
    void ParseFile();

    int GetRoot() const;
    int GetChild(int node, int index) const;
    int GetChildCount(int node) const;
    PGString GetNodeName(int node) const;
    PGString GetNodeText(int node) const;
    // The same without a copy, for a reader that walks every line of a large file: the name as the
    // grammar holds it, the bytes as the input holds them (both empty for no node; valid until the
    // next LoadGrammar or ParseFile).
    std::string_view GetNodeNameView(int node) const;
    QByteArrayView GetNodeBytes(int node) const;
    // Where a node lies: byte offsets from the start of the input (end is one past the last byte),
    // and the 1-based line and column of its first byte.
    int GetNodeStart(int node) const;
    int GetNodeEnd(int node) const;
    int GetNodeLine(int node) const;
    int GetNodeColumn(int node) const;
    // The byte offset where the node's line begins (-1 for no node): nodes on one line share it,
    // and it is found without counting the lines before.
    int GetNodeLineStart(int node) const;
    int GetNodeCount() const;

    // A search over the nodes below start (0: the whole tree, root included); 0 when nothing
    // matches. FindNext gives the matches in document order, then 0; EndFind frees the search.
    int FindAll(const char* pattern, int start);
    int FindNext(int search);
    void EndFind(int search);
    // The first matching node below node (0: the whole tree), or 0.
    int FindChild(const char* pattern, int node) const;

    // A pattern compiled once, for a search asked again and again (a reader asks the same few for
    // every line of a file); valid until the next LoadGrammar, an empty one matches nothing.
    struct Pattern
    {
        int id = 0;
    };
    Pattern CompilePattern(const char* pattern);
    int FindAll(Pattern pattern, int start);
    int FindChild(Pattern pattern, int node) const;

    // 0 after a successful parse, 1 after a failure. Attributes of the error: "Expecting" (what
    // would have been accepted), "StartPos" (1-based byte position of the first character that
    // could not be parsed; always inside the input, 1 for an empty input), "Line" and "Column"
    // (1-based) and "Message" ("input:line:column: expecting ...").
    int GetErrorCount() const;
    PGString GetErrorAttribute(int index, const char* name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

ParserInterface* GetParserInterface();
void ReleaseParserInterface(ParserInterface* parser);

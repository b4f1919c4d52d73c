#pragma once
// Matches input words against a grammar (ordered choice: the first alternative that matches wins)
// and builds the parse tree. Recursion depth and work are bounded, so no grammar and no input can
// exhaust the stack or run without end; a failure reports what was expected at the farthest word
// any alternative reached.
#include "Pgmr120/Grammar.h"
#include "Pgmr120/InputTokens.h"
#include "Pgmr120/ParseTree.h"

#include <atomic>
#include <string>

class CPegMatcher
{
public:
    CPegMatcher(const CGrammar& grammar, const QByteArray& input, const CInputTokens& tokens, CParseTree& tree);

    // True when the start rule matched the whole input; the tree then holds the nodes.
    bool run();

    // After a failure: the word index where the parse stopped and what was expected there.
    int32_t failToken() const { return m_far; }
    std::string expecting() const;

    static constexpr int kMaxDepth = 3000;

private:
    bool pass();
    bool match(int32_t expr);
    bool matchRule(int32_t ruleIndex);
    bool terminal(int32_t expr);
    void failed(int32_t expr);
    bool keywordMatches(const CGrammar::Keyword& k, const CInputTokens::Token& t) const;

    const CGrammar& m_g;
    const CInputTokens& m_tokens;
    CParseTree& m_tree;
    const char* m_text = nullptr;
    int32_t m_pos = 0;
    std::atomic<size_t> m_filled{0}; // bytes of tree nodes made so far, for the helper that faults in the next
    int32_t m_parent = -1;
    int m_depth = 0;
    int m_predicate = 0;
    long long m_steps = 0;
    long long m_maxSteps = 0;
    bool m_abort = false;
    std::string m_abortReason;
    int32_t m_far = 0; // the farthest word where a terminal failed
    // The first pass only finds the farthest failure; when the parse failed, a second pass gathers
    // what was expected there.
    bool m_gather = false;
    std::vector<int32_t> m_expected;
    std::vector<uint8_t> m_seen;
};

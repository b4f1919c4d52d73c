#pragma once
// The words of an input file as the matcher sees them. A command ends at a line end or at ";";
// a line whose first non-blank character is "*" is a comment; a "-" that ends a line continues
// the command on the next line; blanks, tabs and commas separate words.
#include <QByteArray>

#include <cstdint>
#include <vector>

class CInputTokens
{
public:
    enum class Kind : uint8_t { Word, Integer, Real, Eol, End };
    struct Token
    {
        int32_t start;  // byte offset in the input
        int32_t length; // 0 for line-end commands and the end of the input
        Kind kind;
    };

    // Splits the text; the text must stay alive while the tokens are used. The list always ends
    // with an end-of-command token (when there is any word) and the end token.
    void split(const QByteArray& text);

    const std::vector<Token>& tokens() const { return m_tokens; }
    const Token& operator[](int32_t i) const { return m_tokens[size_t(i)]; }
    int32_t size() const { return int32_t(m_tokens.size()); }

private:
    std::vector<Token> m_tokens;
};

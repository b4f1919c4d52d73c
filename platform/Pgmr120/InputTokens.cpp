/*
 * Cuts the input bytes into word tokens in one left-to-right pass, each an offset and a length
 * into the caller's text rather than a copy. The split loop first handles line ends, blanks,
 * comment lines and ";", then takes what is left as a word running to the next separator and has
 * its kind decided from its bytes. Command ends go through one helper that drops empty commands,
 * so blank lines and repeated ";" add no tokens. A final End token closes the list, even for empty
 * input.
 */
#include "Pgmr120/InputTokens.h"

#include "Pgmr120/LargePages.h"

namespace {

inline bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '\f' || c == '\v';
}
inline bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Integer: optional sign and digits. Real: optional sign, digits with at most one point (at least
// one digit in all), and an optional exponent.
CInputTokens::Kind classify(const char* p, int32_t n)
{
    int32_t i = 0;
    if (i < n && (p[i] == '+' || p[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" are Real while a
    // lone "." or "+" stays a Word.
    int digits = 0;
    while (i < n && isDigit(static_cast<unsigned char>(p[i]))) {
        ++i;
        ++digits;
    }
    if (i == n)
        return digits ? CInputTokens::Kind::Integer : CInputTokens::Kind::Word;
    if (p[i] == '.') {
        ++i;
        while (i < n && isDigit(static_cast<unsigned char>(p[i]))) {
            ++i;
            ++digits;
        }
    }
    if (!digits)
        return CInputTokens::Kind::Word;
    // An exponent needs no point before it: "1e5" is Real. Without digits of its own, as in "1e"
    // or "1e+", the whole word is a Word.
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        if (i < n && (p[i] == '+' || p[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(static_cast<unsigned char>(p[i]))) {
            ++i;
            ++expDigits;
        }
        if (!expDigits)
            return CInputTokens::Kind::Word;
    }
    return i == n ? CInputTokens::Kind::Real : CInputTokens::Kind::Word;
}

} // namespace

void CInputTokens::split(const QByteArray& text)
{
    m_tokens.clear();
    const char* const data = text.constData();
    const int32_t size = int32_t(text.size());
    m_tokens.reserve(size_t(size / 4 + 2));
    adviseLargePages(m_tokens.data(), m_tokens.capacity() * sizeof(Token));
    // Declared before prefault so that it is destroyed after it: the helper thread reads this
    // counter until prefault's destructor has joined it.
    std::atomic<size_t> filled{0};
    const CPrefault prefault(m_tokens.data(), m_tokens.capacity() * sizeof(Token), filled);
    int32_t i = 0;
    // A byte-order mark is not part of the first word.
    if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB
        && static_cast<unsigned char>(data[2]) == 0xBF)
        i = 3;
    // A command ended by a line end (or the end of the input) ends right after its last word.
    auto endCommand = [this](int32_t at, int32_t length) {
        if (m_tokens.empty() || m_tokens.back().kind == Kind::Eol)
            return;
        // For "ab  " and a line end the token sits at offset 2, not 4; a ";" keeps its own offset
        // and length 1.
        if (length == 0)
            at = m_tokens.back().start + m_tokens.back().length;
        m_tokens.push_back({at, length, Kind::Eol});
    };
    bool lineStart = true;
    while (i < size) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\n') {
            // Progress is reported once per line; relaxed order is enough because the value only
            // paces the helper.
            filled.store(m_tokens.size() * sizeof(Token), std::memory_order_relaxed);
            endCommand(i, 0);
            lineStart = true;
            ++i;
            continue;
        }
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (lineStart && c == '*') { // a comment line
            while (i < size && data[i] != '\n')
                ++i;
            continue;
        }
        // Stays false after ";", so a "*" that follows on the same line is an ordinary word.
        lineStart = false;
        if (c == ';') {
            endCommand(i, 1);
            ++i;
            continue;
        }
        const int32_t start = i;
        while (i < size) {
            const unsigned char w = static_cast<unsigned char>(data[i]);
            if (w == '\n' || w == ';' || isBlank(w))
                break;
            ++i;
        }
        const int32_t length = i - start;
        if (length == 1 && data[start] == '-') {
            // A "-" at the end of a line continues the command on the next line.
            int32_t j = i;
            while (j < size && isBlank(static_cast<unsigned char>(data[j])))
                ++j;
            // "\r" counts as blank, so this also works with CRLF line ends. The "-" yields no
            // token, and skipping the line end here keeps the command open; before ";" or another
            // word it is a plain Word.
            if (j >= size || data[j] == '\n') {
                i = j < size ? j + 1 : j;
                lineStart = true;
                continue;
            }
        }
        m_tokens.push_back({start, length, classify(data + start, length)});
    }
    endCommand(size, 0);
    m_tokens.push_back({size, 0, Kind::End});
}

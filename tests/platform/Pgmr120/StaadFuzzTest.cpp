// Seeded mutations of the suite's valid STAAD inputs: each parses or fails with an error inside the
// input, and never crashes. The libFuzzer target (fuzz_Pgmr120, clang builds) runs the same check
// for longer.
#include "StaadSamples.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Word boundaries of a text: the starts and ends of runs of non-blank bytes.
std::vector<std::pair<int, int>> words(const QByteArray& text)
{
    std::vector<std::pair<int, int>> out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && QByteArrayView(" \t\r\n;").contains(text[i]))
            ++i;
        const int start = i;
        while (i < n && !QByteArrayView(" \t\r\n;").contains(text[i]))
            ++i;
        if (i > start)
            out.emplace_back(start, i);
    }
    return out;
}

QByteArray mutate(QByteArray text, std::mt19937& rng)
{
    auto pick = [&rng](int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; };
    const int rounds = 1 + pick(3);
    for (int r = 0; r < rounds && !text.isEmpty(); ++r) {
        switch (pick(7)) {
        case 0: // cut
            text.truncate(pick(int(text.size())));
            break;
        case 1: // flip a byte
            text[pick(int(text.size()))] = char(rng() & 0xFF);
            break;
        case 2: { // drop a word
            const auto w = words(text);
            if (!w.empty()) {
                const auto [a, b] = w[size_t(pick(int(w.size())))];
                text.remove(a, b - a);
            }
            break;
        }
        case 3: { // double a word
            const auto w = words(text);
            if (!w.empty()) {
                const auto [a, b] = w[size_t(pick(int(w.size())))];
                text.insert(b, " " + text.mid(a, b - a));
            }
            break;
        }
        case 4: { // drop a line
            QList<QByteArray> lines = text.split('\n');
            lines.removeAt(pick(int(lines.size())));
            text = lines.join('\n');
            break;
        }
        case 5: { // double a line
            QList<QByteArray> lines = text.split('\n');
            const int i = pick(int(lines.size()));
            lines.insert(i, lines[i]);
            text = lines.join('\n');
            break;
        }
        default: { // swap two lines
            QList<QByteArray> lines = text.split('\n');
            if (lines.size() > 1)
                lines.swapItemsAt(pick(int(lines.size())), pick(int(lines.size())));
            text = lines.join('\n');
            break;
        }
        }
    }
    return text;
}

} // namespace

TEST(StaadGrammarFuzz, MutatedInputsParseOrFailInsideTheInput)
{
    ParserInterface p;
    ASSERT_TRUE(p.LoadGrammar(staadtest::grammarPath()));
    std::mt19937 rng(20261214);
    int parsed = 0, failed = 0;
    const std::vector<QByteArray> seeds = staadtest::samples();
    for (int i = 0; i < 4000; ++i) {
        QByteArray input = mutate(seeds[size_t(i) % seeds.size()], rng);
        if (i % 2)
            input.replace("\n", "\r\n");
        p.SetInputText(input, QStringLiteral("fuzz"));
        p.ParseFile();
        const QString fault = ParseCheck::fault(p, input);
        ASSERT_EQ(fault, QString()) << "mutation " << i << ":\n" << input.left(2000).constData();
        (p.GetErrorCount() ? failed : parsed)++;
    }
    // Both outcomes occur, so the mutations reach deep into the grammar and not only its first word.
    EXPECT_GT(parsed, 200);
    EXPECT_GT(failed, 200);
}

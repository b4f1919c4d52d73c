#pragma once
// The import of factored combinations from text (the Load Combinations page's "Import from
// Clipboard"): one combination per line, a list of factor and service-case pairs with an optional
// name in front:
//
//     ULS1: 1.2*D + 1.6*L        a named combination (the name ends at ":" or a tab)
//     1.2*D + 1.6*L              an unnamed one: it gets the default name of a new combination
//     MyCombo: 0.9D + 1.3W+X     "*" may be left out; a case name may hold "+" (the longest name
//                                of an existing service case is taken)
//     ULS2<TAB>1.2<TAB>D<TAB>1.6<TAB>L   tabs separate as well
//
// Lines beginning with "#", "/" or ";" are comments; empty lines are skipped. A factor is a
// decimal number between -100 and 100.
//
// Every line is checked before anything is added: the first line at fault is reported as
// "Line 3, column 9: ..." and nothing is imported. The combinations are then added through the
// controller in one undo step "Import Combinations"; when the controller refuses one, the import
// is taken back whole and the refusal reported.
#include <QString>
#include <vector>

class CLoadCase;

class CCombinationImport
{
public:
    struct Term
    {
        double factor = 0.0;
        const CLoadCase* serviceCase = nullptr;
    };
    struct Line
    {
        int number = 0; // from 1, in the text
        QString name;   // empty: the default name
        std::vector<Term> terms;
    };

    // Results of run(): the number of combinations added (0 or more), or one of these.
    enum : int { TooShort = -1, NoLines = -2, Refused = -3, BadLine = -4 };

    // Reads the text against the project's service cases; false at the first line at fault, with
    // error saying where and why ("Line 3, column 9: ...").
    bool parse(const QString& text);
    const std::vector<Line>& lines() const { return m_lines; }
    const QString& error() const { return m_error; }
    // True when the text held no line besides comments and empty ones.
    bool empty() const { return m_empty; }

    // Parses the text and adds its combinations (see above). The refusal or the line at fault is
    // in error().
    int run(const QString& text);

private:
    bool parseLine(const QString& line, int number);
    bool fail(int number, int column, const QString& why);

    std::vector<Line> m_lines;
    QString m_error;
    bool m_empty = true;
};

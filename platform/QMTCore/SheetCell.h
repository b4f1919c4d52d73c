#pragma once
// CSheetCell: what one spreadsheet cell holds: the text as typed (a number, any text, or a formula
// beginning with "=") and the number of its own style in its sheet's style pool (0: none). A
// literal cell's text is text as it stands, never a number or a formula.
#include <QString>

struct CSheetCell
{
    QString text;
    int style = 0;
    bool literal = false;

    bool isFormula() const { return !literal && text.startsWith(QLatin1Char('=')); }

    bool isEmpty() const { return text.isEmpty() && style == 0; }
    bool operator==(const CSheetCell&) const = default;
};

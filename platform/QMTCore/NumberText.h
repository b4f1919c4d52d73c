#pragma once
// Numbers as text for files of millions of values: the shortest form of a value rounded to a number
// of significant digits, the way printf's "%.Ng" writes it ("0.0125", "1.5e-05", "-3", "1e+12").
#include <cstddef>

// Writes value rounded to digits significant digits (1 to 17) at out, which has room for 32
// characters; returns the end of the text. The text is the one std::to_chars gives in its general
// format (up to 12 digits several times faster); -0 is written as "0".
char* WriteSignificant(char* out, double value, int digits = 10);

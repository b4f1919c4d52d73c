#pragma once
// Names for parameterised test cases taken from a case's "what" text.
#include <cctype>
#include <string>

// A case's text with every character that GoogleTest refuses in a name turned into '_'.
inline std::string caseName(std::string text)
{
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return text;
}

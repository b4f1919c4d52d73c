#pragma once
// A parse-tree node and its subtree as one line, for comparing trees in tests: leaves as
// name"text", inner nodes as name{children}.
#include "Pgmr120/ParserInterface.h"

#include <string>

namespace pgtest {

inline std::string outline(const ParserInterface& p, int node)
{
    const int n = p.GetChildCount(node);
    std::string out = p.GetNodeName(node).bytes().toStdString();
    if (n == 0)
        return out + "\"" + p.GetNodeText(node).bytes().toStdString() + "\"";
    out += "{";
    for (int i = 0; i < n; ++i)
        out += (i ? " " : "") + outline(p, p.GetChild(node, i));
    return out + "}";
}

} // namespace pgtest

/*
 * Checks a finished parse through the parser's public calls and returns a description of the first
 * broken rule, or an empty string when all hold. The error count picks one of two paths: a failed
 * parse has its single error's position recomputed from the input, a successful one has its nodes
 * walked by number together with their children. Nothing is changed in the parser, and input must
 * be the same bytes that were parsed, since the offsets are measured against it.
 */
#pragma once
// Consistency checks of a parse result, for the tests and the fuzzing entry: either a tree whose
// nodes all lie inside the input, in document order, children inside their parents; or exactly one
// error whose position, line and column lie inside the input.
#include "Pgmr120/ParserInterface.h"

#include <QByteArray>
#include <QString>

namespace ParseCheck {

inline QString fault(const ParserInterface& p, const QByteArray& input)
{
    const int size = int(input.size());
    if (p.GetErrorCount() > 0) {
        if (p.GetRoot() != 0)
            return QStringLiteral("a failed parse has a root");
        if (p.GetErrorCount() != 1)
            return QStringLiteral("more than one error");
        if (p.GetErrorAttribute(0, "Expecting").isEmpty())
            return QStringLiteral("an error without Expecting");
        bool ok = false;
        // StartPos is 1-based, unlike the node offsets below; an empty input still allows position
        // 1.
        const int pos = p.GetErrorAttribute(0, "StartPos").bytes().toInt(&ok);
        if (!ok || pos < 1 || pos > (size > 0 ? size : 1))
            return QStringLiteral("StartPos %1 outside an input of %2 bytes").arg(pos).arg(size);
        int line = 1, column = 1;
        for (int i = 0; i < pos - 1; ++i)
            if (input[i] == '\n')
                ++line, column = 1;
            else
                ++column;
        if (p.GetErrorAttribute(0, "Line").bytes().toInt() != line
            || p.GetErrorAttribute(0, "Column").bytes().toInt() != column)
            return QStringLiteral("Line and Column do not match StartPos %1").arg(pos);
        return {};
    }
    const int root = p.GetRoot();
    if (root != 1)
        return QStringLiteral("a successful parse without root 1");
    const int count = p.GetNodeCount();
    for (int node = 1; node <= count; ++node) {
        const int begin = p.GetNodeStart(node), end = p.GetNodeEnd(node);
        if (begin < 0 || end < begin || end > size)
            return QStringLiteral("node %1 spans %2..%3 outside the input").arg(node).arg(begin).arg(end);
        if (p.GetNodeName(node).isEmpty())
            return QStringLiteral("node %1 has no name").arg(node);
        // Starting from the node itself makes one comparison cover both rules: the first child
        // must come after its parent, and each later child after the sibling before it.
        int previous = node;
        for (int i = 0, n = p.GetChildCount(node); i < n; ++i) {
            const int child = p.GetChild(node, i);
            if (child <= previous || child > count)
                return QStringLiteral("child %1 of node %2 is out of document order").arg(child).arg(node);
            // A child that matched nothing may stand outside its parent's span; its own offsets
            // are still checked against the input when the outer loop reaches it.
            const bool empty = p.GetNodeStart(child) == p.GetNodeEnd(child);
            if (!empty && (p.GetNodeStart(child) < begin || p.GetNodeEnd(child) > end))
                return QStringLiteral("child %1 lies outside node %2").arg(child).arg(node);
            previous = child;
        }
    }
    return {};
}

} // namespace ParseCheck

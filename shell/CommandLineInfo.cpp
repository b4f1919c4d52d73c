/*
 * Clears the results of an earlier call, then stops at the first argument that is neither empty
 * nor a switch; without one, FileNew stands.
 */
#include "shell/CommandLineInfo.h"

#include "toolkit/core/CommandLineParser.h"

void CCommandLineInfo::parse(const QStringList& arguments)
{
    m_nShellCommand = FileNew;
    m_strFileName.clear();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.isEmpty() || CCommandLineParser::isSwitch(a))
            continue;
        m_strFileName = a;
        m_nShellCommand = FileOpen;
        return;
    }
}

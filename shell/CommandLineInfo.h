#pragma once
// What the shell asks of the program on its command line: nothing, a new file, or a file to open
// (the first argument that is no switch, as a double click on a project passes it).
#include <QString>
#include <QStringList>

class CCommandLineInfo
{
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;

    // Reads the arguments (argument 0 is the program).
    void parse(const QStringList& arguments);
};

#pragma once
// Switches of the program's command line: "-i:frame.std", "/o out.txt", "-v folder". The parser
// takes the process's arguments (argument 0 is the program), at most 100 of them; a switch begins
// with "-" or "/", names are compared without regard to case, and a switch's value follows a ":"
// in the same argument or is the next argument when that is no switch.
#include <QString>
#include <QStringList>

class CCommandLineParser
{
public:
    static constexpr int kCapacity = 100;
    static constexpr const char* kSwitchCharacters = "-/";

    // The process's command line.
    CCommandLineParser();
    explicit CCommandLineParser(const QStringList& arguments);

    int count() const { return int(m_arguments.size()); }
    // The argument, or an empty text when the index is outside 0 .. count - 1.
    QString argument(int index) const;
    // The index (1 or more) of the first argument that is the switch; 0 when there is none (also
    // for an empty name). A leading switch character of the name is skipped. A "*" in the name
    // marks the shortest accepted abbreviation ("v*alidate" accepts -v, -val and -validate).
    int findSwitch(const QString& name) const;
    // The switch's value, else the default.
    QString switchValue(const QString& name, const QString& defaultValue = QString()) const;
    // The switch's value as a whole number (leading digits, as atoi reads them); -1 by default.
    int intSwitch(const QString& name) const;

    // Whether an argument is a switch: it begins with "-", or with "/" and its name (up to a ":")
    // holds no further "/" (an absolute path is no switch).
    static bool isSwitch(const QString& argument);

    // The process's arguments as the program was started with them. The program records them
    // before Qt starts (main); tests set their own. Without a record, the application's arguments.
    static QStringList processArguments();
    static void setProcessArguments(const QStringList& arguments);

private:
    QStringList m_arguments;
};

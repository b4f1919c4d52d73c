// staadcheck: parses input files with a grammar of the parser kit and prints the tree, or the first
// error with its line and column.
//
//   staadcheck [-g grammar] [-q] file...
//
// The grammar defaults to STAAD.GMR beside this program. -q prints nothing for a file that parses.
// The exit code is 0 when every file parsed, 1 when one did not, 2 on a usage or grammar fault.
#include "Pgmr120/ParserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QByteArray shown(QByteArray text)
{
    constexpr int kMax = 70;
    text.replace('\r', "").replace('\n', "\\n").replace('\t', ' ');
    if (text.size() > kMax)
        text = text.left(kMax - 3) + "...";
    return text;
}

void printTree(const ParserInterface& p, int node, int depth)
{
    std::printf("%*s%s %d:%d \"%s\"\n", depth * 2, "", static_cast<const char*>(p.GetNodeName(node)),
                p.GetNodeLine(node), p.GetNodeColumn(node), shown(p.GetNodeText(node).bytes()).constData());
    for (int i = 0, n = p.GetChildCount(node); i < n; ++i)
        printTree(p, p.GetChild(node, i), depth + 1);
}

void printError(const ParserInterface& p, const QString& path)
{
    const QByteArray message = p.GetErrorAttribute(0, "Message").bytes();
    std::printf("%s\n", message.constData());
    const int line = p.GetErrorAttribute(0, "Line").bytes().toInt();
    const int column = p.GetErrorAttribute(0, "Column").bytes().toInt();
    QFile file(path);
    if (line <= 0 || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray text;
    for (int i = 1; i <= line && !file.atEnd(); ++i)
        text = file.readLine();
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    text = shown(text.left(column + 200));
    std::printf("  %s\n  %*s^\n", text.constData(), column - 1, "");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString grammar = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("STAAD.GMR"));
    bool quiet = false;
    QStringList files;
    const QStringList args = app.arguments().mid(1);
    bool usage = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-g") && i + 1 < args.size())
            grammar = args[++i];
        else if (args[i] == QLatin1String("-q"))
            quiet = true;
        else if (args[i].startsWith(QLatin1Char('-')))
            usage = true;
        else
            files << args[i];
    }
    if (usage || files.isEmpty()) {
        std::fprintf(stderr, "usage: staadcheck [-g grammar] [-q] file...\n");
        return 2;
    }
    ParserInterface parser;
    if (!parser.LoadGrammar(grammar)) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(parser.GetGrammarError()));
        return 2;
    }
    int result = 0;
    for (const QString& path : files) {
        parser.SetInputFile(path);
        parser.ParseFile();
        if (parser.GetErrorCount() > 0) {
            printError(parser, path);
            result = 1;
        } else if (!quiet) {
            printTree(parser, parser.GetRoot(), 0);
        }
    }
    return result;
}

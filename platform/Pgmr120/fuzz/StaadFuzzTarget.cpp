// libFuzzer entry: parses each input with STAAD.GMR (from BREVANT_STAAD_GRAMMAR or beside the
// executable) and stops on any inconsistency of the tree or the error.
#include "Pgmr120/ParseCheck.h"
#include "Pgmr120/ParserInterface.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
// Loads the grammar on the first call and keeps the parser for the life of the process, so later
// inputs cost only a parse.
ParserInterface* grammarParser()
{
    static ParserInterface* parser = [] {
        auto* p = new ParserInterface();
        QByteArray path = qgetenv("BREVANT_STAAD_GRAMMAR");
        if (path.isEmpty()) {
            char exe[4096] = {};
            // readlink adds no closing zero; the length n marks the end.
            const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
            QByteArray dir = n > 0 ? QByteArray(exe, int(n)) : QByteArray(".");
            // "/a/b/target" becomes "/a/b/". Without a slash the index is -1 and dir becomes
            // empty, so the grammar is looked for in the working directory.
            dir.truncate(dir.lastIndexOf('/') + 1);
            path = dir + "STAAD.GMR";
        }
        if (!p->LoadGrammar(path.constData())) {
            std::fprintf(stderr, "%s\n", static_cast<const char*>(p->GetGrammarError()));
            std::abort();
        }
        return p;
    }();
    return parser;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParserInterface* p = grammarParser();
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    p->SetInputText(input, QStringLiteral("fuzz"));
    p->ParseFile();
    const QString fault = ParseCheck::fault(*p, input);
    // A rejected input is a normal outcome; only a fault reported by the check aborts.
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
        std::abort();
    }
    return 0;
}

#pragma once
// Runs the real program beside the test executable (Brevant10) with arguments, as an engineer runs
// it from a shell, and waits for it with a deadline. The exit code is the process's, as the shell
// sees it (-1 is 255); 1000 when the program did not start, did not end in time or crashed.
// With it, the two file helpers such runs need: writing an input and reading a file back.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace bvtest {

struct ProgramRun
{
    int exitCode = 1000;
    QString output; // standard output (and standard error when merged)
    QString errors; // standard error when not merged
};

// How a run's process is set up besides its arguments: its environment (empty: the test's own) and
// a step the new process takes before the program starts (limits of its own, say).
struct ProgramSetup
{
    QProcessEnvironment environment;
    std::function<void()> inChild;
};

inline ProgramRun RunProgram(const QStringList& arguments, const QString& workingFolder = {}, bool mergeErrors = true,
                             const ProgramSetup& setup = {})
{
    QProcess program;
    if (mergeErrors)
        program.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        program.setWorkingDirectory(workingFolder);
    if (!setup.environment.isEmpty())
        program.setProcessEnvironment(setup.environment);
    if (setup.inChild)
        program.setChildProcessModifier(setup.inChild);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/Brevant10"), arguments);
    ProgramRun run;
    if (!program.waitForStarted(30000))
        return run;
    if (!program.waitForFinished(180000)) {
        program.kill();
        program.waitForFinished(10000);
        return run;
    }
    run.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1000;
    return run;
}

// Writes the bytes to a new file (its folder made when missing); false when it cannot.
inline bool PutFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A command line of the program: "Brevant10" followed by the arguments.
inline QStringList ProgramArguments(std::initializer_list<const char*> arguments)
{
    QStringList out{QStringLiteral("Brevant10")};
    for (const char* a : arguments)
        out << QString::fromUtf8(a);
    return out;
}

} // namespace bvtest

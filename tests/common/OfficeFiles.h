#pragma once
// Opens a file the program wrote in the tools an engineer would use: the word processor and
// spreadsheet of LibreOffice (headless: converts the file to another format) and the PDF tools of
// poppler (pdftotext, pdfinfo). Each run has a deadline; a missing tool skips the test.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace bvtest {

inline bool HaveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Runs a tool; its standard output, or a null string when it failed or ran past the deadline.
inline QString RunTool(const QString& tool, const QStringList& arguments, int deadlineMs = 120000)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForStarted(30000))
        return {};
    if (!p.waitForFinished(deadlineMs)) {
        p.kill();
        p.waitForFinished(10000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Converts a file with LibreOffice (filter as soffice's --convert-to takes it, e.g. "html",
// "txt:Text (encoded):UTF8", "pdf", "csv") into the folder; the converted file's contents, or an
// empty array when the conversion failed. Each run has a profile of its own, so runs side by
// side never meet.
inline QByteArray OfficeConvert(const QString& file, const QString& filter, const QString& extension)
{
    QTemporaryDir work;
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    const QString out = work.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
             QStringLiteral("--norestore"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out,
             file});
    if (!p.waitForStarted(30000))
        return {};
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished(10000);
        return {};
    }
    QFile converted(QDir(out).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + extension));
    if (!converted.open(QIODevice::ReadOnly))
        return {};
    return converted.readAll();
}

// A picture of the top of a file's first page as LibreOffice prints it (through PDF and poppler's
// pdftoppm), width by height pixels at dpi; false when a tool is missing or failed.
inline bool OfficePicture(const QString& file, const QString& png, int width, int height, int dpi = 100)
{
    if (!HaveTool("soffice") || !HaveTool("pdftoppm"))
        return false;
    const QByteArray pdf = OfficeConvert(file, QStringLiteral("pdf"), QStringLiteral("pdf"));
    QTemporaryDir work;
    const QString pdfPath = work.filePath(QStringLiteral("picture.pdf"));
    QFile out(pdfPath);
    if (pdf.isEmpty() || !out.open(QIODevice::WriteOnly))
        return false;
    out.write(pdf);
    out.close();
    QString base = png;
    if (base.endsWith(QLatin1String(".png")))
        base.chop(4);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
             QStringLiteral("-W"), QString::number(width), QStringLiteral("-H"), QString::number(height), pdfPath,
             base});
    return QFileInfo::exists(base + QStringLiteral(".png"));
}

// pdfinfo's page sizes ("612 x 792 pts (letter)") of pages first to last.
inline QStringList PdfPageSizes(const QString& pdf, int first, int last)
{
    const QString info =
        RunTool(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"), QString::number(last), pdf});
    QStringList sizes;
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String("size:")))
            sizes << line.section(QLatin1String("size:"), 1).trimmed().section(QLatin1Char(' '), 0, 2);
    return sizes;
}

inline int PdfPageCount(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.section(QLatin1Char(':'), 1).trimmed().toInt();
    return -1;
}

// The text of a PDF page by page (pdftotext -layout; pages split at form feeds).
inline QStringList PdfPages(const QString& pdf)
{
    QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList pages = text.split(QChar(12));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace bvtest

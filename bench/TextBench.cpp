// The rich text control on a large table: a document holding a 50,000-row, 8-column table built
// cell by cell (as the report view writes tables), saved as rich text, then paginated.
// A plain program: run build/bin/TextBench [rows] (it needs no display: offscreen platform).
#include "RichText/RichTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int columns = 8;
    CRichTextControl text;
    QElapsedTimer timer;
    timer.start();
    std::optional<CRichTextControl::BulkWrite> bulk(text);
    const int right = text.createParagraphFormat(-1, 2);
    int cell = 0;
    for (int c = 0; c < columns; ++c) {
        cell = text.createCell(c == 0, cell, false, 1200, 5, c == 0 ? 10 : 0, c == columns - 1 ? 10 : 0, 10, 20, 1);
        text.insertCellText(QStringLiteral("Heading %1").arg(c + 1), right, cell);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            cell = text.createCell(c == 0, cell, false, 1200, 0, c == 0 ? 10 : 0, c == columns - 1 ? 10 : 0, 0,
                                   r == rows - 1 ? 10 : 0, 1);
            text.insertCellText(c == 0 ? QStringLiteral("M%1").arg(r + 1) : QString::number(r * 0.001 + c, 'f', 3),
                                right, cell);
        }
    const double gather = timer.nsecsElapsed() * 1e-9;
    text.layOutTables();
    const double build = timer.nsecsElapsed() * 1e-9;
    timer.restart();
    text.caretToStart();
    bulk.reset();
    // Laid out lazily for the screen; the whole layout, as scrolling to the end needs it:
    text.bodyEdit()->document()->documentLayout()->documentSize();
    const double layout = timer.nsecsElapsed() * 1e-9;
    std::printf("cells gathered: %.2f s\n", gather);

    QTemporaryDir dir;
    timer.restart();
    text.setSaveFormat(CRichTextControl::saveRichText);
    QString error;
    const bool saved = text.save(dir.filePath(QStringLiteral("large.rtf")), &error);
    const double save = timer.nsecsElapsed() * 1e-9;
    const qint64 bytes = QFileInfo(dir.filePath(QStringLiteral("large.rtf"))).size();

    timer.restart();
    text.setSaveFormat(CRichTextControl::saveText);
    text.save(dir.filePath(QStringLiteral("large.txt")), &error);
    const double plain = timer.nsecsElapsed() * 1e-9;

    timer.restart();
    const int pages = text.repaginate();
    const double paginate = timer.nsecsElapsed() * 1e-9;

    std::printf("table %d rows x %d columns\n", rows, columns);
    std::printf("build (cell by cell, into the document): %.2f s\n", build);
    std::printf("layout for the screen (the text handed to the edit): %.2f s\n", layout);
    std::printf("save as rich text: %.2f s (%s, %.1f MB)\n", save, saved ? "ok" : qPrintable(error), bytes / 1e6);
    std::printf("save as plain text: %.2f s\n", plain);
    std::printf("pagination: %.2f s, %d pages\n", paginate, pages);
    return saved ? 0 : 1;
}

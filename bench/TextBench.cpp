// The rich text control on a large table: a document holding a 50,000-row, 8-column table built
// cell by cell (as the report view writes tables), shown (the first screen, a jump to the end with
// Ctrl+End, steps of Page Down and Page Up, the scroll bar dragged to the middle), saved as rich
// text, then paginated.
// A plain program: run build/bin/TextBench [rows] (it needs no display: offscreen platform).
#include "RichText/PagedTextLayout.h"
#include "RichText/RichTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// A key pressed in the edit, and the edit drawn as it then stands.
void press(QTextEdit* edit, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(edit, &up);
    edit->viewport()->grab();
}

} // namespace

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
    // The first screen: the control shown at a window's size and drawn once.
    QTextEdit* edit = text.bodyEdit();
    text.resize(1000, 800);
    text.show();
    edit->viewport()->grab();
    const double firstScreen = timer.nsecsElapsed() * 1e-9;
    std::printf("cells gathered: %.2f s\n", gather);
    // Ctrl+End at once, then steps of Page Up and Page Down, then the scroll bar dragged.
    timer.restart();
    press(edit, Qt::Key_End, Qt::ControlModifier);
    const double toEnd = timer.nsecsElapsed() * 1e-9;
    const int steps = 20;
    double slowestStep = 0;
    timer.restart();
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer step;
        step.start();
        press(edit, Qt::Key_PageUp);
        slowestStep = std::max(slowestStep, step.nsecsElapsed() * 1e-9);
    }
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer step;
        step.start();
        press(edit, Qt::Key_PageDown);
        slowestStep = std::max(slowestStep, step.nsecsElapsed() * 1e-9);
    }
    const double pageSteps = timer.nsecsElapsed() * 1e-9 / (2 * steps);
    timer.restart();
    QScrollBar* bar = edit->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    edit->viewport()->grab();
    const double toMiddle = timer.nsecsElapsed() * 1e-9;
    const CPagedTextLayout* paged = text.pagedLayout();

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
    std::printf("first screen (the text handed to the edit, shown): %.2f s (%s)\n", firstScreen,
                paged ? "laid out page by page" : "laid out by Qt");
    std::printf("Ctrl+End from the first screen: %.3f s\n", toEnd);
    std::printf("Page Up and Page Down: %.3f s a step on average, %.3f s the slowest\n", pageSteps, slowestStep);
    std::printf("the scroll bar dragged to the middle: %.3f s\n", toMiddle);
    if (paged)
        std::printf("pages laid out for the screen: %d\n", paged->laidOutPages());
    std::printf("save as rich text: %.2f s (%s, %.1f MB)\n", save, saved ? "ok" : qPrintable(error), bytes / 1e6);
    std::printf("save as plain text: %.2f s\n", plain);
    std::printf("pagination: %.2f s, %d pages\n", paginate, pages);
    return saved ? 0 : 1;
}

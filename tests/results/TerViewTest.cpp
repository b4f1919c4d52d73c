// The text view on the rich text control: its command map, the paste's choice of format, the
// document transfer in pieces, printing page by page in each page's orientation and the preview
// that hides the main frame's bars.
#include "results/TerView.h"

#include "RichText/TextCommands.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/ProjectBar.h"
#include "shell/ShellTestSupport.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/ArchiveException.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

using bvtest::NewProjectTest;

namespace {

// Checks the text view by sending it commands, clipboard data, streams and printers and then
// reading the state of its rich text control. Small helpers make the inner steps visible: one asks
// for a command's state as a menu would, one view records paste steps instead of pasting, and one
// device notes the size of each read. The print and preview tests share a two-page text. The
// clipboard is common to the whole program, so each paste is preceded by setting its content. Only
// the preview test needs the main frame; the others work on a view alone.
struct CommandState
{
    bool handled;
    bool enabled;
    int check;
};

// Asks the target for the command's state without running the command.
CommandState commandState(CCmdTarget& target, UINT id)
{
    CCmdUI ui(id);
    // DoUpdate must come before enabled and check are read, since it lets the target set them.
    const bool answered = ui.DoUpdate(&target, true);
    // A command that has a handler but gives no answer to the state query still counts as handled.
    return {answered || target.HasCommandHandler(id), ui.enabled(), ui.check()};
}

// A view that records which paste step ran.
class PasteRecorder : public CTerView
{
public:
    QStringList steps;
    // Neither override calls the base class, so the choice of step is recorded while the text
    // stays untouched.
    void PasteClipboardPicture() override { steps << QStringLiteral("picture"); }
    void PasteClipboardText() override { steps << QStringLiteral("text"); }
};

// A device that reads without a buffer and records the size of every read.
class RecordingDevice : public QBuffer
{
public:
    QList<qint64> reads;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Notes the size asked for, not the size delivered, and then reads as usual.
        reads << maxSize;
        return QBuffer::readData(data, maxSize);
    }
};

QString scratchFile(const QString& name)
{
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("terview"));
    // An existing folder is no error for mkpath, so the tests can share it and be run again.
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Two pages, the second landscape, with a header and a footer holding the page number.
void writeTwoPages(CRichTextControl& t)
{
    t.clear();
    // This command is a switch: the first call enters header and footer editing, and the same call
    // further down returns to the body. Inserted text goes wherever the caret stands, so the order
    // of these calls decides what lands in which band.
    t.runCommand(tcEditHeaderFooter);
    t.moveCaretToBand(true);
    t.insertText(QStringLiteral("Header of the test text"));
    t.moveCaretToBand(false);
    t.insertText(QStringLiteral("Page "));
    // A field, not fixed text, so that the one footer reads "Page 1" and then "Page 2".
    t.runCommand(tcPageNumberField);
    t.runCommand(tcEditHeaderFooter);
    t.insertText(QStringLiteral("First page, portrait."));
    t.insertPageBreak(2);
    t.insertText(QStringLiteral("Second page, landscape."));
}

} // namespace

TEST(TerView, CommandIdsFollowTheControl)
{
    CTerView view;
    view.show();
    CRichTextControl* t = view.control();
    // Without undo recording, the Undo rows of the second table would find nothing to take back.
    t->body()->setUndoRedoEnabled(true);
    // This cursor is separate from the editor's own, so the text goes in without leaving a
    // selection, as the first table expects.
    QTextCursor(t->body()).insertText(QStringLiteral("Some text"));

    struct Case
    {
        UINT id;
        bool enabled;
        int check;
        const char* why;
    };
    // A row can be handled and still disabled: the id belongs to the map, but the command has
    // nothing to act on or does not exist in the control.
    const Case before[] = {
        {53610, true, 0, "bold: enabled, not on"},
        {53629, false, 0, "copy without a selection"},
        {57634, false, 0, "the framework's Copy, the same"},
        {53635, false, 0, "an id of the map without a command of the control"},
        {53726, false, 0, "the last id of the map, no command"},
        {53655, false, 0, "delete rows outside a table"},
        {53676, true, 1, "header and footer shown"},
        {53717, true, 0, "print preview"},
        {57607, true, 0, "the framework's Print"},
        {606, true, 0, "paragraph marks hidden"},
    };
    for (const Case& c : before) {
        const CommandState s = commandState(view, c.id);
        EXPECT_TRUE(s.handled) << c.why;
        EXPECT_EQ(s.enabled, c.enabled) << c.why;
        EXPECT_EQ(s.check, c.check) << c.why;
    }
    EXPECT_FALSE(view.HasCommandHandler(53614)) << "53614 is not in the map";
    // This id lies between mapped ones (53717 and 53726), so the map is not one unbroken range.
    EXPECT_FALSE(view.HasCommandHandler(53719));

    // Selecting comes first: bold then applies to the whole text, and Copy and Delete find a
    // selection.
    view.OnCommand(53632, 0); // select all
    view.OnCommand(53610, 0); // bold
    view.OnCommand(606, 0);
    const Case after[] = {
        {53610, true, 1, "bold is on for the selection"},
        {53629, true, 0, "copy with a selection"},
        {53638, true, 0, "undo after an edit"},
        {57643, true, 0, "the Edit menu's Undo, the same"},
        {57633, true, 0, "the Edit menu's Delete with a selection"},
        {606, true, 1, "paragraph marks shown"},
    };
    for (const Case& c : after) {
        const CommandState s = commandState(view, c.id);
        EXPECT_EQ(s.enabled, c.enabled) << c.why;
        EXPECT_EQ(s.check, c.check) << c.why;
    }
    // A disabled command is not sent: without a selection nothing is cut.
    QTextCursor none(t->body());
    // A new cursor stands at the start of the document with no selection and so replaces the
    // Select All from above.
    t->bodyEdit()->setTextCursor(none);
    EXPECT_FALSE(view.SendControlCommand(tcCut));
    EXPECT_EQ(t->body()->toPlainText(), QStringLiteral("Some text"));
}

TEST(TerView, PasteTakesAPictureBeforeText)
{
    struct Case
    {
        const char* what;
        QStringList formats;
        QStringList expected;
    };
    const Case cases[] = {
        {"an enhanced metafile alone", {"image/x-emf"}, {"picture"}},
        {"a metafile alone", {"image/x-wmf"}, {"picture"}},
        {"a bitmap and text", {"image/bmp", "text/plain"}, {"picture"}},
        {"text alone", {"text/plain"}, {"text"}},
        {"an unknown format", {"application/x-unknown"}, {}},
        {"an empty clipboard", {}, {}},
    };
    for (const Case& c : cases) {
        PasteRecorder view;
        // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
        auto* data = new QMimeData;
        for (const QString& f : c.formats)
            data->setData(f, f == QLatin1String("text/plain") ? QByteArray("text") : QByteArray("\x01\x02"));
        QApplication::clipboard()->setMimeData(data);
        // Both paste ids must lead to the same step, so the expected list is doubled: "picture"
        // becomes "picture", "picture", and an empty list stays empty.
        view.OnCommand(57637, 0);
        view.OnCommand(53630, 0);
        QStringList twice = c.expected + c.expected;
        EXPECT_EQ(view.steps, twice) << c.what;
    }
}

TEST(TerView, PastedPicturesAndTextLand)
{
    CTerView view;
    view.show();
    QImage image(30, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    view.OnEditPaste();
    EXPECT_EQ(view.control()->pictureCount(), 1);

    // A picture format the program cannot draw is a clear failure, nothing pasted.
    auto* data = new QMimeData;
    // The format name alone selects the picture step; the bytes then fail to load as a picture.
    data->setData(QStringLiteral("image/x-emf"), QByteArray("not a picture"));
    QApplication::clipboard()->setMimeData(data);
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The picture on the clipboard is in a format that cannot be shown here."), IDOK);
        view.OnEditPaste();
    }
    // Still the one picture from the first paste.
    EXPECT_EQ(view.control()->pictureCount(), 1);

    // Setting text replaces the whole clipboard content, so no picture format is left to go before
    // it.
    QApplication::clipboard()->setText(QStringLiteral("pasted words"));
    view.OnEditPaste();
    EXPECT_TRUE(view.control()->body()->toPlainText().contains(QStringLiteral("pasted words")));
}

TEST(TerView, TextMovesInPiecesAndAShortStreamChangesNothing)
{
    CTerView view;
    // One byte more than two full pieces: 32769 bytes must arrive as 16384, 16384 and 1.
    const QByteArray text = QByteArray(16384 * 2 + 1, 'a');
    RecordingDevice device;
    device.setData(text);
    // Unbuffered matters here: with its own buffer, QIODevice would choose the read sizes and the
    // record would not show those of the view.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    view.ReadText(device, quint32(text.size()));
    EXPECT_EQ(device.reads, (QList<qint64>{16384, 16384, 1}));
    EXPECT_EQ(view.control()->body()->toPlainText(), QString(text));

    // A stream shorter than its length: end-of-file, the text as it was.
    QByteArray stored;
    {
        QBuffer out(&stored);
        out.open(QIODevice::WriteOnly);
        // True stores the text to the device, false loads it.
        view.Serialize(out, true);
    }
    EXPECT_TRUE(view.documentText().isEmpty()) << "the transfer copy is let go";
    // A known text in the control shows whether the failed load below changed anything.
    view.control()->setPlainText(QStringLiteral("kept"));
    QBuffer shortStream;
    // Only the end is cut off, so the load begins normally and runs out of data later. The copy
    // leaves stored complete for the last load.
    shortStream.setData(stored.left(stored.size() - 10));
    shortStream.open(QIODevice::ReadOnly);
    try {
        view.Serialize(shortStream, false);
        // Reached only if nothing was thrown; the checks after the try block still run.
        ADD_FAILURE() << "a short stream must fail";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(view.control()->body()->toPlainText(), QStringLiteral("kept"));

    // The whole stream brings the text back.
    QBuffer whole;
    whole.setData(stored);
    whole.open(QIODevice::ReadOnly);
    view.Serialize(whole, false);
    EXPECT_EQ(view.control()->body()->toPlainText(), QString(text));
    view.ClearText();
    EXPECT_TRUE(view.control()->body()->toPlainText().isEmpty());
}

TEST(TerView, PrintsEachPageInItsOrientationWithHeaderAndFooter)
{
    if (!bvtest::HaveTool("pdftotext") || !bvtest::HaveTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils is not installed";
    CTerView view;
    writeTwoPages(*view.control());
    const QString pdf = scratchFile(QStringLiteral("two-pages.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view.PrintTo(printer, false);
    EXPECT_EQ(bvtest::PdfPageCount(pdf), 2);
    // Sizes are in points, 72 to the inch: 8.5 x 11 in is 612 x 792, and the landscape page has
    // the two swapped.
    EXPECT_EQ(bvtest::PdfPageSizes(pdf, 1, 2), (QStringList{QStringLiteral("612 x 792"), QStringLiteral("792 x 612")}));
    const QStringList pages = bvtest::PdfPages(pdf);
    // Ends the test before the list is indexed if a page is missing.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("First page, portrait.")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Second page, landscape.")));
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Header of the test text"))) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << pages[p].toStdString();
    }
}

TEST_F(NewProjectTest, TextPreviewHidesTheBarsAndShowsThemAgain)
{
    CTerView view;
    writeTwoPages(*view.control());
    f->projectBar()->show();
    // Both bars must be showing beforehand, or finding them hidden during the preview would prove
    // nothing. isHidden tells whether the bar itself was hidden, whatever the state of its parent
    // window.
    ASSERT_FALSE(f->standardBar()->isHidden());
    // Taken inside the dialog script, because the bars are back once the preview has returned. The
    // starting values fail the checks below if the script never runs.
    bool hiddenDuring = false;
    int previewPages = 0;
    bvtest::ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        hiddenDuring = f->standardBar()->isHidden() && f->projectBar()->isHidden();
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
        EXPECT_NE(preview, nullptr);
        // EXPECT_NE does not stop the script, so a dialog of another type has to be kept out here.
        if (preview) {
            QPrinter probe;
            probe.setOutputFormat(QPrinter::PdfFormat);
            probe.setOutputFileName(scratchFile(QStringLiteral("preview.pdf")));
            // Emitting the dialog's own signal makes the connected code draw the document on the
            // probe printer, so that the preview's pages can be counted in a PDF.
            Q_EMIT preview->paintRequested(&probe);
            previewPages = bvtest::PdfPageCount(scratchFile(QStringLiteral("preview.pdf")));
        }
        // Closes the preview; OnFilePrintPreview returns only after this.
        d.done(QDialog::Rejected);
    });
    view.OnFilePrintPreview();
    EXPECT_TRUE(hiddenDuring);
    EXPECT_EQ(previewPages, 2);
    EXPECT_FALSE(f->standardBar()->isHidden());
    EXPECT_FALSE(f->projectBar()->isHidden());
}

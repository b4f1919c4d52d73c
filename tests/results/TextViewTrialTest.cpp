// Trial of the text view as a new user meets it: typing and formatting text, a table and a
// picture, the print preview, printing to PDF and saving as rich text that LibreOffice opens.
// With BREVANT_SCREENSHOT_DIR set it saves text-view.png and text-view-preview.png.
#include "results/TerView.h"

#include "RichText/TextCommands.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "shell/ShellTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(TextViewTrial, TypeFormatTablePicturePreviewPrintAndSave)
{
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("text-trial"));
    QDir().mkpath(folder);
    CTerView view;
    view.resize(1000, 760);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    CRichTextControl* t = view.control();
    QTextEdit* body = t->bodyEdit();
    body->setFocus();

    // A click in the header band starts header editing: a line typed there.
    QWidget* header = t->edit(CRichTextControl::areaHeader)->viewport();
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(t->isCommandChecked(tcEditHeaderFooter));
    EXPECT_EQ(t->area(), CRichTextControl::areaHeader);
    QTest::keyClicks(t->edit(CRichTextControl::areaHeader), QStringLiteral("Trial project - frame check"));
    view.OnCommand(53677, 0); // leave header editing
    EXPECT_EQ(t->area(), CRichTextControl::areaBody);
    EXPECT_EQ(t->header()->toPlainText(), QStringLiteral("Trial project - frame check"));

    // A heading typed, selected and made bold and larger.
    QTest::keyClicks(body, QStringLiteral("Frame check notes"));
    view.OnCommand(53632, 0); // Select All
    view.OnCommand(53610, 0); // Bold
    view.OnCommand(53618, 0); // Larger
    view.OnCommand(53618, 0);
    body->moveCursor(QTextCursor::End);
    QTest::keyClick(body, Qt::Key_Return);
    view.OnCommand(53610, 0); // Bold off for what follows
    view.OnCommand(53618 + 1, 0);
    view.OnCommand(53618 + 1, 0);
    QTest::keyClicks(body, QStringLiteral("Deflections are within the limits below."));
    QTest::keyClick(body, Qt::Key_Return);

    // A table of two rows: the cursor goes from cell to cell with Tab.
    view.OnCommand(53650, 0);
    QTest::keyClicks(body, QStringLiteral("Member"));
    QTest::keyClick(body, Qt::Key_Tab);
    QTest::keyClicks(body, QStringLiteral("Deflection"));
    QTest::keyClick(body, Qt::Key_Tab);
    QTest::keyClicks(body, QStringLiteral("M12"));
    QTest::keyClick(body, Qt::Key_Tab);
    QTest::keyClicks(body, QStringLiteral("0.42 in"));
    body->moveCursor(QTextCursor::End);

    // A picture from a file.
    QImage sketch(240, 120, QImage::Format_RGB32);
    sketch.fill(Qt::white);
    {
        QPainter p(&sketch);
        p.setPen(QPen(Qt::darkBlue, 4));
        p.drawLine(20, 100, 120, 20);
        p.drawLine(120, 20, 220, 100);
        p.drawLine(20, 100, 220, 100);
    }
    const QString picture = QDir(folder).filePath(QStringLiteral("sketch.png"));
    ASSERT_TRUE(sketch.save(picture));
    ASSERT_TRUE(view.InsertPictureFile(picture));
    QTest::keyClick(body, Qt::Key_Return);
    QTest::keyClicks(body, QStringLiteral("End of notes."));
    QApplication::processEvents();
    bvtest::saveShot(&view, "text-view.png");

    // Print preview: two steps through the scripted dialog, the preview grabbed on the way.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([](QDialog& d) {
            d.resize(900, 760);
            d.show();
            bvtest::settle(&d);
            bvtest::saveShot(&d, "text-view-preview.png");
            d.done(QDialog::Rejected);
        });
        view.OnCommand(57609, 0);
    }

    // Print to PDF.
    const QString pdf = QDir(folder).filePath(QStringLiteral("notes.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view.PrintTo(printer, false);
    if (bvtest::HaveTool("pdftotext")) {
        const QString text = bvtest::PdfPages(pdf).join(QChar(12));
        for (const char* s : {"Trial project - frame check", "Frame check notes", "Member", "0.42 in", "End of notes."})
            EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
    }

    // Save as rich text; LibreOffice opens it.
    const QString rtf = QDir(folder).filePath(QStringLiteral("notes.rtf"));
    t->setSaveFormat(CRichTextControl::saveRichText);
    QString error;
    ASSERT_TRUE(t->save(rtf, &error)) << error.toStdString();
    if (bvtest::HaveTool("soffice")) {
        const QString html =
            QString::fromUtf8(bvtest::OfficeConvert(rtf, QStringLiteral("html"), QStringLiteral("html"))).simplified();
        EXPECT_TRUE(html.contains(QStringLiteral("<b>Frame check notes</b>"))) << html.toStdString();
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<td[^>]*>(\\s*<[^>]*>)*\\s*Deflection"))));
        EXPECT_TRUE(html.contains(QStringLiteral("<img")));
    }
}

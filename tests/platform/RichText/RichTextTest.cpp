// The rich text control and its files: a text written as the report view writes (fonts, a table
// built cell by cell with borders, shaded headings and a spanning title, a picture, a hidden
// marker, header and footer with the page number, a landscape page) is read back from the
// control, from its plain text and rich text files, and by LibreOffice and poppler.
#include "RichText/RichTextControl.h"
#include "RichText/TextCommands.h"

#include "common/OfficeFiles.h"
#include "common/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

using namespace RichText;

namespace {

// The run of blanks before the 1 is part of the marker: the tests search by the text up to the
// exclamation mark and compare what comes back with this whole string.
const QString kMarker = QStringLiteral("endofreportobjectmarker!    1");

// The sample text of these tests, written through the control's operations.
void writeSample(CRichTextControl& t)
{
    t.clear();
    // The command works as a toggle. This call opens the bands for editing, and the same command
    // after the footer returns to the body, so the two calls must stay paired or the sample text
    // lands in a band.
    t.runCommand(tcEditHeaderFooter);
    // True puts the caret in the header and false in the footer.
    t.moveCaretToBand(true);
    t.insertText(QStringLiteral("Project: Sample Header"));
    t.moveCaretToBand(false);
    t.insertText(QStringLiteral("Page "));
    t.runCommand(tcPageNumberField);
    // The line end starts a second footer paragraph, so the page number stands alone on its line
    // and reads "Page 1" and "Page 2" in the printed pages.
    t.insertText(QStringLiteral("\r\nSample Footer"));
    t.runCommand(tcEditHeaderFooter);
    // A fatal assertion leaves only this helper, not the test that called it. The caller then goes
    // on with a half-written text, and its own checks fail as well.
    ASSERT_EQ(t.area(), CRichTextControl::areaBody);

    t.setFontFace(QStringLiteral("Arial"));
    // Rich text files count font sizes in half points, so these 14 points are what the file test
    // looks for as \fs28.
    t.setPointSize(14);
    t.setStyle(styleBold, true);
    t.insertText(QStringLiteral("Bold Title\r\n"));
    t.setStyle(styleBold, false);
    t.setPointSize(10);
    t.setTextColor(QColor(225, 0, 0));
    t.insertText(QStringLiteral("Plain text before the table.\r\n"));
    t.setTextColor(Qt::black);

    // Title row over three columns, one heading row, two rows; the second row's Y is extreme.
    const int right = t.createParagraphFormat(-1, 2);
    // The last argument picks the alignment, 0 for left and 2 for right. The table test reads
    // AlignRight back from a cell written with the other format.
    const int left = t.createParagraphFormat(-1, 0);
    // The title cell is as wide as the three columns below it, 3 x 3000 = 9000, and from that the
    // table gets its span of three. Changing one width without the others changes the span and the
    // \cellx positions. Each createCell call is handed the number returned by the one before, and
    // its first argument is true where a new row begins.
    int cell = t.createCell(true, 0, false, 9000, 0, 0, 0, 0, 0, 1);
    t.insertCellText(QStringLiteral("Spanning title\x13\x12"), -1, cell);
    const char* headings[] = {"Node", "X", "Y"};
    for (int c = 0; c < 3; ++c) {
        // The four numbers after the emphasis 5 are the left, right, top and bottom borders. The
        // outer columns alone get a left or right border, and the bottom one is 20, twice the
        // others, so a test can tell the sides apart.
        cell = t.createCell(c == 0, cell, false, 3000, 5, c == 0 ? 10 : 0, c == 2 ? 10 : 0, 10, 20, 1);
        t.setStyle(styleHidden, true);
        // The number is padded to four characters, so the first marker is "startcolmarker", one
        // blank from the text, three from the padding, then 1. The marker test compares those four
        // blanks exactly.
        t.insertCellText(QStringLiteral("startcolmarker %1").arg(c + 1, 4), -1, cell);
        t.setStyle(styleHidden, false);
        // This second insertion goes on in the same cell after the hidden marker. QChar(19) is the
        // same character as the \x13 that follows the title, and the cell texts read back by
        // LibreOffice are expected without it.
        t.insertCellText(QString::fromLatin1(headings[c]) + QChar(19), c == 0 ? left : right, cell);
    }
    // Here cell is still the last heading cell, so the property goes to the heading row. Called
    // after the loops below, it would reach the last row of numbers instead.
    t.setRowProperty(cell, 1);
    const char* rows[2][3] = {{"N1", "1.5", "2.5"}, {"N2", "3.5", "-4.5"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            cell = t.createCell(c == 0, cell, false, 3000, 0, c == 0 ? 10 : 0, c == 2 ? 10 : 0, 0, 10, 1);
            // This picks the single cell holding -4.5. Bold is switched on and off around it
            // alone, which lets the HTML test look for that value inside a bold tag.
            const bool extreme = r == 1 && c == 2;
            if (extreme)
                t.setStyle(styleBold, true);
            t.insertCellText(QString::fromLatin1(rows[r][c]) + QChar(19), c == 0 ? left : right, cell);
            if (extreme)
                t.setStyle(styleBold, false);
        }
    t.insertText(QStringLiteral("\r\nAfter the table."));
    t.setStyle(styleHidden, true);
    t.insertText(kMarker);
    t.setStyle(styleHidden, false);
    t.insertText(QStringLiteral("\r\n"));
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    ASSERT_GE(t.insertPicture(picture), 0);
    t.insertText(QStringLiteral("\r\nText under the picture."));
    // The 2 makes the page after the break landscape, and pageOrientation(1) reports the same
    // number. The call without an argument, used in the page tests, just starts a new page.
    t.insertPageBreak(2);
    t.insertText(QStringLiteral("Landscape page text."));
}

QString scratchFile(const QString& name)
{
    // The folder is shared by these tests and mkpath accepts one that exists, so a second save
    // under the same name meets the earlier file.
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("richtext"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Saves the text in the given format and returns the path even when saving failed, because a fatal
// assertion cannot be used in a function that returns a value. Callers therefore check that the
// file opens or that its conversion is not empty. The format stays set on the control.
QString saved(CRichTextControl& t, int format, const QString& name)
{
    const QString path = scratchFile(name);
    t.setSaveFormat(format);
    QString error;
    EXPECT_TRUE(t.save(path, &error)) << error.toStdString();
    return path;
}

// Positions of the texts in order in the haystack; -1 for one missing or out of order.
void expectInOrder(const QString& haystack, const QStringList& texts)
{
    // The search goes on from the end of the last text found. A missing text leaves the place
    // where it was: with A, X, C sought in "A B C", X is reported and C is still found after A.
    qsizetype at = 0;
    for (const QString& text : texts) {
        const qsizetype found = haystack.indexOf(text, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << text.toStdString() << "\n" << haystack.toStdString();
        if (found >= 0)
            at = found + text.size();
    }
}

} // namespace

TEST(RichTextControl, TableBuiltCellByCellHasItsColumnsSpanBordersAndMarkers)
{
    CRichTextControl t;
    writeSample(t);
    // The table was written one cell at a time, so it is laid out before its rows, columns and
    // spans are read.
    t.layOutTables();
    QTextTable* table = nullptr;
    // The assignment inside the condition resets the pointer to null for each frame that is not a
    // table, so after the loop it is set only if a table was found.
    for (QTextFrame* f : t.body()->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_NE(table, nullptr);
    // One title row, one heading row and two rows of values.
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 3) << "the title spans the three columns";
    const QTextTableCellFormat heading = table->cellAt(1, 0).format().toTableCellFormat();
    EXPECT_EQ(heading.intProperty(propCellBorderLeft), 10);
    EXPECT_EQ(heading.intProperty(propCellBorderBottom), 20);
    EXPECT_EQ(heading.intProperty(propCellEmphasis), 5);
    EXPECT_TRUE(heading.background().style() != Qt::NoBrush) << "heading cells are shaded";
    EXPECT_EQ(table->cellAt(2, 2).format().toTableCellFormat().intProperty(propCellBorderRight), 10);
    // The middle column was written with no left border, so a 10 here would mean that a
    // neighbour's border had leaked into it.
    EXPECT_EQ(table->cellAt(2, 1).format().toTableCellFormat().intProperty(propCellBorderLeft), 0);
    EXPECT_EQ(table->cellAt(2, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight, Qt::AlignRight);

    // The hidden markers are found again, never shown as text.
    int position = -1;
    QString text;
    ASSERT_TRUE(t.findMarker(QStringLiteral("endofreportobjectmarker!"), 0, &position, &text));
    EXPECT_EQ(text, kMarker);
    // Starting one past the first hit leaves no further marker, which shows that the marker was
    // stored once.
    EXPECT_FALSE(t.findMarker(QStringLiteral("endofreportobjectmarker!"), position + 1, &position, &text));
    ASSERT_TRUE(t.findMarker(QStringLiteral("startcolmarker"), 0, &position, &text));
    EXPECT_EQ(text, QStringLiteral("startcolmarker    1"));
    EXPECT_FALSE(t.body()->toPlainText().contains(QStringLiteral("marker")));
}

TEST(RichTextControl, PagesFollowBreaksAndOrientation)
{
    CRichTextControl t;
    writeSample(t);
    EXPECT_EQ(t.repaginate(), 2);
    EXPECT_EQ(t.pageOrientation(0), 1);
    EXPECT_EQ(t.pageOrientation(1), 2);
    const CRichTextControl::PageInfo info = t.pageInfo();
    EXPECT_EQ(info.pageCount, 2);
    // Page sizes are in twentieths of a point: 12240 / 20 = 612 points, the portrait width that
    // the PDF test reads. The two margins together, 2880, are 144 points.
    EXPECT_EQ(info.pageWidth, 12240);
    EXPECT_EQ(info.leftMargin + info.rightMargin, 2880);
    EXPECT_EQ(info.pictureCount, 1);

    // Plain page breaks make pages; a long text runs over to further pages.
    t.clear();
    t.insertText(QStringLiteral("one"));
    t.insertPageBreak();
    t.insertText(QStringLiteral("two"));
    t.insertPageBreak();
    t.insertText(QStringLiteral("three"));
    EXPECT_EQ(t.repaginate(), 3);
    t.clear();
    for (int i = 0; i < 200; ++i)
        t.insertText(QStringLiteral("line %1\r\n").arg(i));
    EXPECT_GT(t.repaginate(), 2);
}

// Blank lines and hidden markers after the last text that fills a page make no empty page of their
// own; a table or a line of text there does.
TEST(RichTextControl, BlankLinesAfterAFullPageMakeNoPage)
{
    CRichTextControl t;
    t.insertText(QStringLiteral("line 0"));
    // Lines are added one at a time until the text needs a second page, so the test does not
    // depend on the font's line height. The limit of 500 ends the loop if the page count never
    // rises.
    int fit = 1;
    while (t.repaginate() == 1 && fit < 500)
        t.insertText(QStringLiteral("\r\nline %1").arg(fit++));
    ASSERT_LT(fit, 500);
    const int lines = fit - 1; // the lines that fill the first page
    const auto fullPage = [&] {
        t.clear();
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i);
        // Joining leaves no line end after the last line, so the first line end added later opens
        // the first paragraph beyond the full page.
        t.insertText(text.join(QStringLiteral("\r\n")));
        EXPECT_EQ(t.repaginate(), 1);
    };
    fullPage();
    // This adds empty paragraphs and one holding a single blank, and the hidden marker follows.
    // All of them lie past the foot of the page, yet the count must stay at 1.
    t.insertText(QStringLiteral("\r\n\r\n \r\n"));
    t.setStyle(styleHidden, true);
    t.insertText(kMarker);
    t.setStyle(styleHidden, false);
    t.insertText(QStringLiteral("\r\n"));
    EXPECT_EQ(t.repaginate(), 1);
    EXPECT_EQ(t.pageInfo().pageCount, 1);
    // Visible text after the same blank lines makes the second page count, so the blank lines do
    // keep their place in the layout.
    t.insertText(QStringLiteral("more"));
    EXPECT_EQ(t.repaginate(), 2);

    fullPage();
    t.insertText(QStringLiteral("\r\n"));
    const int cell = t.createCell(true, 0, false, 3000, 0, 10, 10, 10, 10, 1);
    t.insertCellText(QStringLiteral("cell\x13\x12"), -1, cell);
    EXPECT_EQ(t.repaginate(), 2);
}

TEST(RichTextControl, RichTextFileHoldsFormatsTablesPictureBandsAndSections)
{
    CRichTextControl t;
    writeSample(t);
    QFile f(saved(t, CRichTextControl::saveRichText, QStringLiteral("structure.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    // Walks the file byte by byte to check its groups. A backslash makes the next byte skipped, so
    // an escaped brace does not count: in {\}} the depth goes to 1, passes over the escaped brace
    // and returns to 0. A depth below 0 means a group closed before it was opened, and a rest
    // above 0 one left open.
    int depth = 0;
    bool escaped = false;
    for (char ch : rtf) {
        if (escaped) {
            escaped = false;
            continue;
        }
        if (ch == '\\')
            escaped = true;
        else if (ch == '{')
            ++depth;
        else if (ch == '}')
            --depth;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0) << "groups balance";
    // The \cellx words give the right edge of each cell, so three widths of 3000 add up to 3000,
    // 6000 and 9000. The blank after \b keeps that search from matching longer words such as
    // \brdrs.
    for (const char* word : {"{\\header", "{\\footer", "\\fldinst PAGE", "\\trowd", "\\clbrdrl\\brdrs\\brdrw10",
                             "\\clbrdrb\\brdrs\\brdrw20", "\\clcbpat", "\\cellx3000", "\\cellx6000", "\\cellx9000",
                             "\\trkeep", "\\pngblip", "\\sect", "\\lndscpsxn", "\\b ", "\\fs28"})
        EXPECT_TRUE(rtf.contains(word)) << word;
    EXPECT_FALSE(rtf.contains("marker")) << "hidden markers are never written";
}

TEST(RichTextControl, PlainTextFileHasLinesAndTabbedCells)
{
    CRichTextControl t;
    writeSample(t);
    QFile f(saved(t, CRichTextControl::saveText, QStringLiteral("plain.txt")));
    // The file is opened without the Text flag, since Qt would then turn each CR LF into a bare LF
    // and the check of the line ends below would fail.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("marker")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n")))) << "every line ends in CR LF";
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // value() gives an empty string for a line that is not there, so a file that is too short
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(lines.value(0), QStringLiteral("Bold Title"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Plain text before the table."));
    EXPECT_TRUE(lines.contains(QStringLiteral("Node\tX\tY")));
    EXPECT_TRUE(lines.contains(QStringLiteral("N2\t3.5\t-4.5")));
    expectInOrder(
        text,
        {QStringLiteral("Spanning title"), QStringLiteral("After the table."), QStringLiteral("Landscape page text.")});
}

TEST(RichTextControl, FailedSavesGiveTheReasonAndLeaveNoFile)
{
    CRichTextControl t;
    writeSample(t);
    const QString blocker = scratchFile(QStringLiteral("a-file"));
    {
        // The inner block closes the file before its path is used, leaving an empty regular file
        // on the disk.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder that cannot take files (even for the super-user), and a "folder" that is a file.
    const QString readOnly = QStringLiteral("/proc/brevant-report.rtf");
    // A path below a regular file can never be created, whatever the rights of the user.
    const QString underFile = blocker + QStringLiteral("/report.rtf");
    for (const QString& path : {readOnly, underFile})
        for (int format : {int(CRichTextControl::saveRichText), int(CRichTextControl::saveText)}) {
            t.setSaveFormat(format);
            QString error;
            EXPECT_FALSE(t.save(path, &error)) << path.toStdString();
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(QFile::exists(path));
        }
    // A picture file that cannot be read is a clear failure.
    QString error;
    // The empty file made above is no picture. The call must return -1, name the path in its
    // message and leave the count at the sample's one picture.
    EXPECT_EQ(t.insertPictureFile(blocker, &error), -1);
    EXPECT_TRUE(error.contains(blocker)) << error.toStdString();
    EXPECT_EQ(t.pictureCount(), 1);
}

TEST(RichTextControl, PicturesKeepTagsAndPlaces)
{
    CRichTextControl t;
    writeSample(t);
    ASSERT_EQ(t.pictureCount(), 1);
    EXPECT_TRUE(t.setPictureInfo(0, 0, 7, 9999));
    const CRichTextControl::PictureInfo info = t.pictureInfo(0);
    EXPECT_TRUE(info.isPicture);
    EXPECT_EQ(info.tag, 9999);
    EXPECT_EQ(info.value, 7);
    EXPECT_TRUE(info.attributes & 0x80);
    int line = -1, column = -1;
    ASSERT_TRUE(t.pictureLocation(0, &line, &column));
    // The picture follows a line end, so it is the first thing in its paragraph. Qt keeps it there
    // as the object replacement character, and line is the number of that text block.
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(t.body()->findBlockByNumber(line).text().startsWith(QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(t.setPictureSize(0, 120, 80));
    EXPECT_EQ(t.pictureInfo(0).rect.size(), QSize(120, 80));
    // An index past the last picture gives an info whose isPicture is false, so callers can ask
    // without checking the count first.
    EXPECT_FALSE(t.pictureInfo(5).isPicture);
}

TEST(RichTextControl, CommandsReportTheirStateAndUndo)
{
    CRichTextControl t;
    t.show();
    EXPECT_FALSE(t.isCommandEnabled(614)) << "a number without a command";
    EXPECT_FALSE(t.isCommandEnabled(tcCopy)) << "nothing selected";
    EXPECT_FALSE(t.isCommandEnabled(tcDeleteRows)) << "not in a table";
    // Undo is switched on before the text goes in and the bold command runs, as the undo checks
    // below rely on it.
    t.body()->setUndoRedoEnabled(true);
    QTextCursor c(t.body());
    c.insertText(QStringLiteral("typed"));
    t.runCommand(tcSelectAll);
    EXPECT_TRUE(t.isCommandEnabled(tcCopy));
    EXPECT_FALSE(t.isCommandChecked(tcBold));
    EXPECT_TRUE(t.runCommand(tcBold));
    EXPECT_TRUE(t.isCommandChecked(tcBold));
    EXPECT_TRUE(t.isCommandEnabled(tcUndo));
    EXPECT_TRUE(t.runCommand(tcUndo));
    EXPECT_FALSE(t.isCommandChecked(tcBold));
    EXPECT_TRUE(t.isCommandChecked(tcShowHeaderFooter));
    EXPECT_TRUE(t.runCommand(tcShowHeaderFooter));
    EXPECT_FALSE(t.isCommandChecked(tcShowHeaderFooter));
    t.caretToStart();
    EXPECT_TRUE(t.runCommand(tcInsertTable));
    EXPECT_TRUE(t.isCommandEnabled(tcInsertRowBelow));
    EXPECT_TRUE(t.runCommand(tcInsertRowBelow));
    EXPECT_EQ(t.body()->rootFrame()->childFrames().size(), 1);
    // The insert command is expected to make two rows, and the row added below makes three.
    EXPECT_EQ(qobject_cast<QTextTable*>(t.body()->rootFrame()->childFrames().first())->rows(), 3);
    EXPECT_EQ(t.replaceAll(QStringLiteral("typed"), QStringLiteral("written"), true), 1);
    EXPECT_TRUE(t.body()->toPlainText().contains(QStringLiteral("written")));
}

// LibreOffice reads the rich text file: as plain text, as HTML (cells, bold, colspan) and as pages.
class RichTextOffice : public testing::Test
{
protected:
    // Skipping here also skips the body of the test, so the sample is written only where
    // LibreOffice can read it. The fixture is built anew for every test, and each one saves its
    // own office.rtf over the last.
    void SetUp() override
    {
        if (!bvtest::HaveTool("soffice"))
            GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps.sh installs it)";
        writeSample(text);
        path = saved(text, CRichTextControl::saveRichText, QStringLiteral("office.rtf"));
    }
    CRichTextControl text;
    QString path;
};

TEST_F(RichTextOffice, ReadsTheTextsInOrder)
{
    // The filter name asks for UTF-8, which the decoding around it needs.
    const QString plain = QString::fromUtf8(
        bvtest::OfficeConvert(path, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt")));
    ASSERT_FALSE(plain.isEmpty());
    expectInOrder(plain,
                  {QStringLiteral("Bold Title"), QStringLiteral("Plain text before the table."),
                   QStringLiteral("Spanning title"), QStringLiteral("Node"), QStringLiteral("X"), QStringLiteral("Y"),
                   QStringLiteral("N1"), QStringLiteral("2.5"), QStringLiteral("N2"), QStringLiteral("-4.5"),
                   QStringLiteral("After the table."), QStringLiteral("Text under the picture."),
                   QStringLiteral("Landscape page text.")});
    EXPECT_FALSE(plain.contains(QStringLiteral("marker")));
}

TEST_F(RichTextOffice, ReadsCellsBoldAndSpan)
{
    // LibreOffice wraps long lines: blanks and line ends are one blank here.
    const QString html =
        QString::fromUtf8(bvtest::OfficeConvert(path, QStringLiteral("html"), QStringLiteral("html"))).simplified();
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<b>[^<]*Bold Title")))) << html.toStdString();
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<b>[^<]*-4.5"))));
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("colspan=\"?3"))));
    // The lazy group stops at the first closing tag, so each match is one cell. Tags inside it are
    // then removed and the blanks joined. The spanning title comes once, giving 1 + 3 + 6 = 10
    // cells in row order, and a marker left in a heading would show up in its text.
    const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    QStringList cells;
    for (auto it = cell.globalMatch(html); it.hasNext();)
        cells << it.next().captured(1).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
    EXPECT_EQ(cells,
              (QStringList{QStringLiteral("Spanning title"), QStringLiteral("Node"), QStringLiteral("X"),
                           QStringLiteral("Y"), QStringLiteral("N1"), QStringLiteral("1.5"), QStringLiteral("2.5"),
                           QStringLiteral("N2"), QStringLiteral("3.5"), QStringLiteral("-4.5")}));
    EXPECT_TRUE(html.contains(QStringLiteral("<img"))) << "the picture";
}

TEST_F(RichTextOffice, ReadsHeaderFooterAndTheLandscapePage)
{
    const QByteArray pdf = bvtest::OfficeConvert(path, QStringLiteral("pdf"), QStringLiteral("pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    // The PDF helpers read from a path, so the bytes are written out and the file closed before
    // they are called.
    const QString file = scratchFile(QStringLiteral("office.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    EXPECT_EQ(bvtest::PdfPageCount(file), 2);
    // The second page has the width and height of the first exchanged.
    EXPECT_EQ(bvtest::PdfPageSizes(file, 1, 2),
              (QStringList{QStringLiteral("612 x 792"), QStringLiteral("792 x 612")}));
    const QStringList pages = bvtest::PdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Project: Sample Header"))) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Sample Footer")));
    }
}

TEST(RichTextControl, BulkWritingGivesTheSameText)
{
    CRichTextControl direct;
    writeSample(direct);
    CRichTextControl bulk;
    bulk.show();
    {
        // While this scope lives, the edit on the screen holds another document than the body
        // being written. Leaving the block gives the body back to the edit, which is why the
        // checks that follow stand outside it.
        CRichTextControl::BulkWrite scope(bulk);
        writeSample(bulk);
        EXPECT_TRUE(bulk.bodyEdit()->document()->isEmpty()) << "the edit shows the old text meanwhile";
    }
    EXPECT_EQ(bulk.bodyEdit()->document(), bulk.body());
    EXPECT_EQ(bulk.plainText(), direct.plainText());
    // Comparing line by line makes a failure show the line that differs instead of two whole
    // files. The sizes are asserted first because both lists are read with the same index.
    const QList<QByteArray> a = bulk.richText().split('\n'), b = direct.richText().split('\n');
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].toStdString(), b[i].toStdString());
    int position = -1;
    QString text;
    EXPECT_TRUE(bulk.findMarker(QStringLiteral("endofreportobjectmarker!"), 0, &position, &text));
    EXPECT_EQ(bulk.repaginate(), 2);
}

TEST(RichTextControl, LongTablesAreLaidOutInPiecesButSavedAsOne)
{
    CRichTextControl t;
    int cell = 0;
    for (int r = 0; r < 250; ++r)
        for (int c = 0; c < 2; ++c) {
            cell = t.createCell(c == 0, cell, false, 2000, 0, 10, 10, 10, 10, 1);
            t.insertCellText(QStringLiteral("r%1c%2").arg(r).arg(c), -1, cell);
        }
    t.insertText(QStringLiteral("\r\nAfter"));
    // Pieces of at most 100 rows, one under the other.
    std::vector<int> pieces;
    for (QTextFrame* f : t.body()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(f))
            pieces.push_back(table->rows());
    EXPECT_EQ(pieces, (std::vector<int>{100, 100, 50}));
    // The files hold one table: rows follow rows, no empty line between the pieces.
    const QString plain = t.plainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("r99c0\tr99c1\r\nr100c0\tr100c1\r\n")));
    // The one empty line here comes from the line end written before "After", not from the table.
    EXPECT_TRUE(plain.contains(QStringLiteral("r249c0\tr249c1\r\n\r\nAfter")));
    const QByteArray rtf = t.richText();
    // The word \trowd that opens a row does not contain \row, so this counts the row ends alone.
    EXPECT_EQ(rtf.count("\\row"), 250);
    const qsizetype at = rtf.indexOf("r99c1");
    const qsizetype next = rtf.indexOf("r100c0");
    ASSERT_GT(next, at);
    // The pattern leaves out \pard, which resets the paragraph format and may stand between rows.
    // Only a real paragraph end would split the table in two.
    EXPECT_FALSE(
        QString::fromLatin1(rtf.mid(at, next - at)).contains(QRegularExpression(QStringLiteral("\\\\par[^d]"))))
        << "no paragraph between the pieces";
}

// The page-number field of the footer on the screen: the number of the page at the top of the
// body's view, following it as it scrolls; while the bands are edited, the field itself. The band
// keeps its field for paper and files.
TEST(RichTextControl, TheFooterOnTheScreenShowsThePageInView)
{
    CRichTextControl t;
    t.resize(700, 500);
    t.show();
    t.clear();
    t.runCommand(tcEditHeaderFooter);
    t.moveCaretToBand(false);
    t.insertText(QStringLiteral("Page "));
    t.runCommand(tcPageNumberField);
    t.runCommand(tcEditHeaderFooter);
    for (int i = 0; i < 300; ++i)
        t.insertText(QStringLiteral("line %1\r\n").arg(i));
    const int pages = t.repaginate();
    ASSERT_GT(pages, 3);
    QTextEdit* body = nullptr;
    // The header and footer may have edits of their own, so the body's edit is recognised by the
    // document it shows.
    for (QTextEdit* e : t.findChildren<QTextEdit*>())
        if (e->document() == t.body())
            body = e;
    ASSERT_NE(body, nullptr);
    QScrollBar* bar = body->verticalScrollBar();
    QApplication::processEvents();

    bar->setValue(0);
    t.updateBandPageNumbers();
    EXPECT_EQ(t.shownBandText(false), QStringLiteral("Page 1"));
    int last = 1;
    for (int step = 1; step <= 4; ++step) {
        // The bar moves down in quarters, and the fourth step lands exactly on the maximum. The
        // band is updated by hand each time, so the loop need not wait for the control to do it.
        bar->setValue(bar->maximum() * step / 4);
        t.updateBandPageNumbers();
        const QString shown = t.shownBandText(false);
        ASSERT_TRUE(shown.startsWith(QStringLiteral("Page "))) << shown.toStdString();
        const int page = shown.mid(5).toInt();
        EXPECT_GE(page, last) << "the number follows the view down";
        last = page;
    }
    // The number belongs to the page at the top of the view. At the very end the view may still
    // begin on the page before the last, so one less is accepted.
    EXPECT_GE(last, pages - 1) << "at the end of the text: its last pages";
    // It follows a scroll by itself.
    bar->setValue(0);
    {
        // A local event loop runs for 300 milliseconds so that the control can update the band
        // itself, with no call to updateBandPageNumbers.
        QEventLoop wait;
        QTimer::singleShot(300, &wait, &QEventLoop::quit);
        wait.exec();
    }
    EXPECT_EQ(t.shownBandText(false), QStringLiteral("Page 1"));

    // Edited, the band shows its field; the footer itself keeps it.
    t.runCommand(tcEditHeaderFooter);
    // The field appears as # while it is edited. The footer's own document keeps that sign too, so
    // the number on the screen never replaces the field that paper and files need.
    EXPECT_EQ(t.shownBandText(false), QStringLiteral("Page #"));
    t.runCommand(tcEditHeaderFooter);
    EXPECT_EQ(t.footer()->toPlainText(), QStringLiteral("Page #"));
}

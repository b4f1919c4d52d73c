/*
 * Saves a spreadsheet as an .xlsx workbook through libxlsxwriter and loads the first worksheet of
 * one through libzip and Qt's XML reader. Writing builds the workbook in a temporary folder, reads
 * its bytes back and hands them to CSafeFile for the real path. Reading finds the worksheet's
 * part, loads the shared texts and styles that its cells refer to by index, and collects the cells
 * in a list. That list fills a scratch spreadsheet, which is swapped with the caller's as the last
 * step, so a failed read leaves the caller's sheet as it was.
 */
#include "QMTCore/XlsxFile.h"

#include "QMTCore/FormulaEngine.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/Spreadsheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The helpers here are free functions, so the translation context of the class is named
// explicitly.
QString tr(const char* text)
{
    return QCoreApplication::translate("CXlsxFile", text);
}

// Pixels of the grid's columns and the character widths of the workbook's. The writer is given
// the width without the cell's padding (5 pixels) and stores it with the padding, as the width
// attribute of a workbook's columns always is: seven pixels a character.
double widthInCharacters(int pixels)
{
    // 75 pixels give (75 - 5) / 7 = 10 characters; a width of 5 pixels or less leaves nothing
    // beside the padding and gives 0.
    return pixels <= 5 ? 0.0 : std::round((pixels - 5) / 7.0 * 100.0) / 100.0;
}

int widthInPixels(double storedCharacters)
{
    // The stored width already includes the padding, so nothing is added here: 10.71 characters
    // are 74.97 pixels, which round to 75.
    return storedCharacters <= 0 ? 0 : int(std::lround(storedCharacters * 7.0));
}

// The workbook's number format of a count of decimal places ("0", "0.000"), and back: the places
// of a format that is just that, else none.
QByteArray numberFormatOf(int decimals)
{
    // The upper limit of 15 matches the pattern in decimalsOf, so every format made here can be
    // read back.
    const int places = std::clamp(decimals, 0, 15);
    return places == 0 ? QByteArray("0") : QByteArray("0.") + QByteArray(places, '0');
}

std::optional<int> decimalsOf(QStringView format)
{
    static const QRegularExpression plain(QStringLiteral("^0(\\.(0{1,15}))?$"));
    const QRegularExpressionMatch m = plain.match(format.toString());
    if (!m.hasMatch())
        return std::nullopt;
    // Group 2 holds the zeros after the point: "0.000" gives 3. For "0" the group takes no part in
    // the match and its length is 0, which is the right count.
    return int(m.capturedLength(2));
}

// ---- writing

struct WorkbookCloser
{
    void operator()(lxw_workbook* wb) const
    {
        if (wb)
            workbook_close(wb);
    }
};

// Turns a grid style into a workbook format. Attributes that the style leaves unset are not passed
// on, so the writer's defaults apply to them. The format belongs to the workbook and is freed when
// that is closed; callers must not free it or use it afterwards.
lxw_format* formatOf(lxw_workbook* wb, const CGridStyle& s)
{
    lxw_format* f = workbook_add_format(wb);
    if (!f)
        return nullptr;
    if (s.face)
        format_set_font_name(f, s.face->toUtf8().constData());
    if (s.size)
        format_set_font_size(f, *s.size);
    if (s.bold.value_or(false))
        format_set_bold(f);
    if (s.italic.value_or(false))
        format_set_italic(f);
    // Colour 0 is treated like no colour and stays with the writer's default font colour.
    if (s.colour && *s.colour != 0)
        format_set_font_color(f, lxw_color_t(*s.colour));
    switch (s.align.value_or(ETGridAlign::General)) {
    case ETGridAlign::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case ETGridAlign::Center:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case ETGridAlign::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    case ETGridAlign::General:
        break;
    }
    if (s.decimals)
        format_set_num_format(f, numberFormatOf(*s.decimals).constData());
    return f;
}

QString writerError(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

// ---- reading

struct ZipCloser
{
    // zip_discard closes the archive without writing anything back, which suits one that is only
    // read.
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Gives access to the parts of an opened workbook by name. It borrows the zip handle, so the
// ZipPtr that owns the handle must outlive it.
class Archive
{
public:
    Archive(zip_t* z, const QString& path) : m_zip(z), m_path(path) {}

    bool has(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // The bytes of a part; false with the reason when it is missing, too large or unreadable.
    bool read(const QString& name, QByteArray& bytes, QString& error) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, name.toUtf8().constData(), 0, &st) != 0) {
            error = tr("The workbook '%1' is damaged: its part %2 is missing.").arg(m_path, name);
            return false;
        }
        // The size is checked before the buffer is allocated, so a part that declares a huge
        // unpacked size costs no memory. A part whose size is unknown is refused in the same way.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(CXlsxFile::maxPartBytes)) {
            error = tr("The workbook '%1' is too large to open: its part %2 holds more than %3 MB.")
                        .arg(m_path, name)
                        .arg(CXlsxFile::maxPartBytes / (1024 * 1024));
            return false;
        }
        zip_file_t* f = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!f) {
            error = tr("The workbook '%1' is damaged: its part %2 cannot be read.").arg(m_path, name);
            return false;
        }
        bytes.resize(qsizetype(st.size));
        zip_int64_t got = 0;
        // zip_fread may deliver fewer bytes than asked for, so reading goes on until the declared
        // size is reached. An error or an early end stops the loop, and the byte count below then
        // shows the shortfall.
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t n = zip_fread(f, bytes.data() + got, st.size - got);
            if (n <= 0)
                break;
            got += n;
        }
        const bool ok = got == zip_int64_t(st.size);
        zip_fclose(f);
        if (!ok) {
            error = tr("The workbook '%1' is damaged: its part %2 cannot be read.").arg(m_path, name);
            return false;
        }
        return true;
    }

private:
    zip_t* m_zip;
    // Used in messages only; the archive is already open.
    QString m_path;
};

// Words a parse error with its place. Call it only when xml.hasError() is true, since the text
// comes from the reader's error string.
QString damaged(const QString& path, const QXmlStreamReader& xml, const QString& part)
{
    return tr("The workbook '%1' is damaged: %2 (in %3, line %4).")
        .arg(path, xml.errorString(), part)
        .arg(xml.lineNumber());
}

// "A1" -> row and column; false when it is no cell.
bool cellOf(QStringView ref, int& row, int& col)
{
    CCellReference r;
    // Cell places in a worksheet carry no dollar signs, so a reference such as $A$1 is refused
    // although a formula may hold it. On refusal row and col keep their values.
    if (!CFormulaEngine::parseReference(ref, r) || r.absCol || r.absRow)
        return false;
    row = r.row;
    col = r.col;
    return true;
}

// One cell as collected from the worksheet. xf is the index into the workbook's cell formats, not
// yet a pool number of the spreadsheet.
struct ReadCell
{
    int row = 0;
    int col = 0;
    QString text;
    int xf = 0;
    bool literal = false; // a text cell of the workbook
};

// Collects the workbook's text table in document order; cells refer to it by position. Each item
// therefore adds one entry, even when its text is empty, or the later indexes would shift.
bool readSharedStrings(const QByteArray& bytes, QStringList& strings, QString& error, const QString& path)
{
    QXmlStreamReader xml(bytes);
    QString current;
    bool inItem = false;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.name() == QLatin1String("rPh")) {
                // Phonetic runs hold a reading aid for the text, not the text itself. While the
                // counter is above zero their text elements are passed over.
                ++phonetic;
            } else if (xml.name() == QLatin1String("t") && inItem && phonetic == 0) {
                // Text is appended, not assigned, because formatted text is split into runs: "Load
                // " and "case" in two runs make "Load case".
                current += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si")) {
                strings.push_back(current);
                inItem = false;
            } else if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            }
        }
    }
    if (xml.hasError()) {
        error = damaged(path, xml, QStringLiteral("xl/sharedStrings.xml"));
        return false;
    }
    return true;
}

// Builds one grid style for each entry of cellXfs, in order, so that a cell's style index can be
// used directly on xfs. It works in a single pass and relies on the order of a styles part: number
// formats, then fonts, then cell formats. The flags inFonts and inXfs keep out elements of the
// same names elsewhere, such as the fonts of conditional formats.
bool readStyles(const QByteArray& bytes, std::vector<CGridStyle>& xfs, QString& error, const QString& path)
{
    QXmlStreamReader xml(bytes);
    std::vector<CGridStyle> fonts;
    QHash<int, int> placesOfFormat{{1, 0}, {2, 2}}; // the workbook's built-in "0" and "0.00"
    bool inFonts = false;
    bool inXfs = false;
    CGridStyle font;
    CGridStyle* xf = nullptr;
    // An on/off element without a val attribute means on, so an empty value counts as true.
    auto flag = [&xml]() {
        const auto v = xml.attributes().value(QLatin1String("val"));
        return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true");
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto n = xml.name();
            if (n == QLatin1String("fonts"))
                inFonts = true;
            else if (n == QLatin1String("numFmt")) {
                const auto a = xml.attributes();
                // Formats other than plain decimals, such as dates or percentages, get no entry,
                // and cells using them are left without a decimals setting.
                if (const std::optional<int> places = decimalsOf(a.value(QLatin1String("formatCode"))))
                    placesOfFormat.insert(a.value(QLatin1String("numFmtId")).toInt(), *places);
            } else if (n == QLatin1String("cellXfs"))
                inXfs = true;
            else if (inFonts && n == QLatin1String("font"))
                font = CGridStyle{};
            else if (inFonts && n == QLatin1String("b"))
                font.bold = flag();
            else if (inFonts && n == QLatin1String("i"))
                font.italic = flag();
            else if (inFonts && n == QLatin1String("sz")) {
                bool ok = false;
                const double sz = xml.attributes().value(QLatin1String("val")).toDouble(&ok);
                if (ok && sz > 0 && sz < 500)
                    font.size = sz;
            } else if (inFonts && n == QLatin1String("name"))
                font.face = xml.attributes().value(QLatin1String("val")).toString();
            else if (inFonts && n == QLatin1String("color")) {
                const auto rgb = xml.attributes().value(QLatin1String("rgb"));
                bool ok = false;
                // The value is alpha, red, green and blue in hexadecimal; the mask drops alpha, so
                // FF112233 becomes 112233. A colour given by theme or palette index has no rgb
                // attribute, the conversion fails, and the colour stays unset.
                const uint v = rgb.toUInt(&ok, 16);
                if (ok)
                    font.colour = v & 0xffffffu;
            } else if (inXfs && n == QLatin1String("xf")) {
                xfs.emplace_back();
                // The pointer is into the vector, so it is valid only until the next emplace_back.
                // It is set again for each xf and cleared at the element's end.
                xf = &xfs.back();
                const int fontId = xml.attributes().value(QLatin1String("fontId")).toInt();
                // The font's style is copied whole and must come first: assigning it after the
                // decimals or the alignment would wipe them out.
                if (fontId >= 0 && fontId < int(fonts.size()))
                    *xf = fonts[fontId];
                const int formatId = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                if (auto it = placesOfFormat.constFind(formatId); it != placesOfFormat.cend())
                    xf->decimals = *it;
            } else if (inXfs && xf && n == QLatin1String("alignment")) {
                const auto h = xml.attributes().value(QLatin1String("horizontal"));
                if (h == QLatin1String("left"))
                    xf->align = ETGridAlign::Left;
                else if (h == QLatin1String("center"))
                    xf->align = ETGridAlign::Center;
                else if (h == QLatin1String("right"))
                    xf->align = ETGridAlign::Right;
            }
        } else if (xml.isEndElement()) {
            const auto n = xml.name();
            if (n == QLatin1String("fonts"))
                inFonts = false;
            else if (n == QLatin1String("cellXfs"))
                inXfs = false;
            else if (inFonts && n == QLatin1String("font"))
                fonts.push_back(font);
            else if (n == QLatin1String("xf"))
                xf = nullptr;
        }
    }
    if (xml.hasError()) {
        error = damaged(path, xml, QStringLiteral("xl/styles.xml"));
        return false;
    }
    return true;
}

// The path of the first worksheet inside the archive.
bool firstSheetPath(const Archive& zip, QString& sheetPath, QString& error, const QString& path)
{
    QByteArray bytes;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), bytes, error))
        return false;
    QString rid;
    {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd() && rid.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
        }
        if (xml.hasError()) {
            error = damaged(path, xml, QStringLiteral("xl/workbook.xml"));
            return false;
        }
    }
    if (rid.isEmpty()) {
        error = tr("The workbook '%1' holds no worksheet.").arg(path);
        return false;
    }
    if (!zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), bytes, error))
        return false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value(QLatin1String("Id")) == rid) {
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the archive's root, others from the folder
            // xl: both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
            // "xl/worksheets/sheet1.xml".
            sheetPath = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            return true;
        }
    }
    error = xml.hasError() ? damaged(path, xml, QStringLiteral("xl/_rels/workbook.xml.rels"))
                           : tr("The workbook '%1' is damaged: its first worksheet is missing.").arg(path);
    return false;
}

} // namespace

// Writes the used range, cell by cell, into a new workbook with one worksheet. The first writer
// error ends the loops but still passes through workbook_close, which frees the workbook. The file
// at path is first touched once the finished workbook has been read back in full, so earlier
// failures leave it alone.
bool CXlsxFile::write(const CSpreadsheet& sheet, const QString& path, QString& error)
{
    auto failed = [&](const QString& reason) {
        error = tr("The spreadsheet could not be saved to '%1': %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    // The folder and the files in it are removed when this object goes out of scope, on failure as
    // well.
    QTemporaryDir work;
    if (!work.isValid())
        return failed(tr("no private folder for the new workbook (%1).").arg(work.errorString()));
    const QString temp = work.filePath(QStringLiteral("workbook.xlsx"));
    const QByteArray tempName = temp.toUtf8();
    const QByteArray tmpdir = work.path().toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = 0;
    // The option points into tmpdir, which is declared outside the block below and so outlives the
    // workbook.
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    {
        lxw_workbook* wb = workbook_new_opt(tempName.constData(), &options);
        if (!wb)
            return failed(tr("the workbook could not be made."));
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
        if (!ws) {
            workbook_close(wb);
            return failed(tr("the workbook could not be made."));
        }
        // Cells with the same pool number share one workbook format, made from the effective style
        // of the first such cell met.
        QHash<int, lxw_format*> formats; // by pool number of the cell's own style
        lxw_error e = LXW_NO_ERROR;
        const CGridRange used = sheet.usedRange();
        for (int r = used.top; used.isValid() && r <= used.bottom && e == LXW_NO_ERROR; ++r)
            for (int c = used.left; c <= used.right && e == LXW_NO_ERROR; ++c) {
                const QString text = sheet.value(r, c);
                const CGridStyle own = sheet.cellStyle(r, c);
                // An empty cell is still written when it has a style of its own; otherwise its
                // formatting would be lost.
                if (text.isEmpty() && own.isEmpty())
                    continue;
                const int id = sheet.poolStyleOf(r, c);
                lxw_format* fmt = formats.value(id, nullptr);
                if (!fmt) {
                    fmt = formatOf(wb, sheet.effectiveStyle(r, c));
                    formats.insert(id, fmt);
                }
                // The spreadsheet counts rows and columns from 1, the writer from 0: row 1, column
                // 2 becomes (0, 1), which is B1.
                const lxw_row_t row = lxw_row_t(r - 1);
                const lxw_col_t col = lxw_col_t(c - 1);
                const CFormulaValue v = sheet.result(r, c);
                if (sheet.isFormula(r, c)) {
                    // The leading "=" is cut off before the conversion. The result is stored
                    // beside the formula, as a number or a text, so that a program that does not
                    // recalculate can show it.
                    const QByteArray f = CFormulaEngine::toExternal(QStringView(text).mid(1)).toUtf8();
                    if (v.kind == CFormulaValue::Number)
                        e = worksheet_write_formula_num(ws, row, col, f.constData(), fmt, v.number);
                    else
                        e = worksheet_write_formula_str(ws, row, col, f.constData(), fmt, v.text.toUtf8().constData());
                } else if (v.kind == CFormulaValue::Number && !sheet.isLiteral(r, c)) {
                    // A literal cell that looks like a number skips this branch and is written as
                    // a string below, so it is still text when read back.
                    e = worksheet_write_number(ws, row, col, v.number, fmt);
                } else if (text.isEmpty()) {
                    e = worksheet_write_blank(ws, row, col, fmt);
                } else {
                    e = worksheet_write_string(ws, row, col, text.toUtf8().constData(), fmt);
                }
            }
        // Columns of the default width get no entry, which keeps a plain sheet free of column
        // settings.
        for (int c = 1; c <= sheet.colCount() && e == LXW_NO_ERROR; ++c)
            if (sheet.columnWidth(c) != CSpreadsheet::defaultColumnWidth)
                e = worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1),
                                         widthInCharacters(sheet.columnWidth(c)), nullptr);
        // The close comes before the test of e, because it is also what frees the workbook. An
        // error from the cells is reported ahead of one from closing, since it came first.
        const lxw_error closed = workbook_close(wb);
        if (e != LXW_NO_ERROR)
            return failed(writerError(e));
        if (closed != LXW_NO_ERROR)
            return failed(writerError(closed));
    }
    QFile made(temp);
    if (!made.open(QIODevice::ReadOnly))
        return failed(made.errorString());
    const QByteArray bytes = made.readAll();
    // readAll gives no error of its own, so a short read is recognised by comparing sizes.
    if (bytes.size() != made.size())
        return failed(tr("the new workbook could not be read back."));
    CSafeFile out(path);
    if (!out.open() || !out.writeAt(0, bytes.constData(), bytes.size()) || !out.commit(bytes.size()))
        return failed(out.errorString());
    return true;
}

// Checks the file, then loads the parts in the order in which they depend on each other: worksheet
// path, shared texts, styles, worksheet. On false, error holds a message ready for the user.
bool CXlsxFile::read(const QString& path, CSpreadsheet& sheet, QString& error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = tr("The file '%1' does not exist.").arg(shown);
        return false;
    }
    if (info.size() == 0) {
        error = tr("The file '%1' is empty.").arg(shown);
        return false;
    }
    if (info.size() > maxFileBytes) {
        error = tr("The file '%1' is too large to open as a workbook (more than %2 MB).")
                    .arg(shown)
                    .arg(maxFileBytes / (1024 * 1024));
        return false;
    }
    int zerr = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks on opening; an archive that fails
    // them is reported like a file that is no zip archive.
    ZipPtr z(zip_open(path.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!z) {
        error = zerr == ZIP_ER_NOZIP || zerr == ZIP_ER_INCONS
            ? tr("The file '%1' is not an .xlsx workbook.").arg(shown)
            : tr("The file '%1' cannot be opened as a workbook: it is damaged or unreadable.").arg(shown);
        return false;
    }
    const Archive zip(z.get(), shown);
    // Any zip archive gets this far; the workbook part is what tells a workbook from the others.
    if (!zip.has(QStringLiteral("xl/workbook.xml"))) {
        error = tr("The file '%1' is not an .xlsx workbook.").arg(shown);
        return false;
    }
    QString sheetPath;
    if (!firstSheetPath(zip, sheetPath, error, shown))
        return false;
    QStringList strings;
    QByteArray bytes;
    // Shared texts and styles are optional parts: a workbook without text or formatting may lack
    // them, and the empty lists then serve.
    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        if (!zip.read(QStringLiteral("xl/sharedStrings.xml"), bytes, error)
            || !readSharedStrings(bytes, strings, error, shown))
            return false;
    }
    std::vector<CGridStyle> xfs;
    if (zip.has(QStringLiteral("xl/styles.xml"))) {
        if (!zip.read(QStringLiteral("xl/styles.xml"), bytes, error) || !readStyles(bytes, xfs, error, shown))
            return false;
    }
    if (!zip.read(sheetPath, bytes, error))
        return false;

    std::vector<ReadCell> cells;
    QHash<int, int> widths;
    struct Shared
    {
        int row, col;
        QString formula;
    };
    // By the shared formula's index: the cell that spelled the formula out, and its text.
    QHash<QString, Shared> shared;
    int lastRow = 0;
    int lastCol = 0;
    QXmlStreamReader xml(bytes);
    // The current row and the next free column place the rows and cells that carry no reference of
    // their own.
    int row = 0;
    int nextCol = 1;
    auto tooLarge = [&]() {
        error = tr("The workbook '%1' is too large to open: its worksheet goes beyond %2 rows, %3 columns or %4 cells.")
                    .arg(shown)
                    .arg(CFormulaEngine::maxRows)
                    .arg(CFormulaEngine::maxCols)
                    .arg(maxCells);
        return false;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto n = xml.name();
        if (n == QLatin1String("col")) {
            const int min = xml.attributes().value(QLatin1String("min")).toInt();
            const int max = xml.attributes().value(QLatin1String("max")).toInt();
            bool ok = false;
            const double w = xml.attributes().value(QLatin1String("width")).toDouble(&ok);
            // One entry sets a span of columns: min 2 and max 4 set columns 2, 3 and 4. Spans of
            // more than 256 columns are passed over, as are those beyond the grid's limit.
            if (ok && min >= 1 && max >= min && max <= CFormulaEngine::maxCols && max - min < 256)
                for (int c = min; c <= max; ++c)
                    widths.insert(c, std::min(widthInPixels(w), 4000));
        } else if (n == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            // A row without a number follows the one before it. An unreadable number becomes 0 and
            // is refused below.
            row = r.isEmpty() ? row + 1 : r.toInt();
            nextCol = 1;
            if (row < 1 || row > CFormulaEngine::maxRows)
                return tooLarge();
        } else if (n == QLatin1String("c")) {
            ReadCell cell;
            const auto a = xml.attributes();
            const auto ref = a.value(QLatin1String("r"));
            if (ref.isEmpty()) {
                cell.row = row;
                cell.col = nextCol;
            } else if (!cellOf(ref, cell.row, cell.col)) {
                error = tr("The workbook '%1' is damaged: a cell has the place \"%2\".").arg(shown, ref.toString());
                return false;
            }
            // The test for a row below 1 also catches a cell without a reference that stands
            // outside any row.
            if (cell.row < 1 || cell.col < 1 || cell.col > CFormulaEngine::maxCols)
                return tooLarge();
            nextCol = cell.col + 1;
            cell.xf = a.value(QLatin1String("s")).toInt();
            const QString type = a.value(QLatin1String("t")).toString();
            QString value, formula, inlineText;
            bool hasFormula = false;
            // Consumes everything up to the cell's end tag, so the outer loop goes on with the
            // next cell. readElementText takes the end tag of v, f or t with it.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.name() == QLatin1String("f")) {
                    hasFormula = true;
                    // The attributes must be read before readElementText, which moves the reader
                    // past the element.
                    const QString sharedType = xml.attributes().value(QLatin1String("t")).toString();
                    const QString si = xml.attributes().value(QLatin1String("si")).toString();
                    formula = xml.readElementText();
                    if (sharedType == QLatin1String("shared")) {
                        // The first cell of a shared formula holds its text; the others hold just
                        // the index and take that text shifted by their distance from the first.
                        // With the first in C2 and this cell in C5, the shift is 3 rows and 0
                        // columns. An index not seen yet leaves the formula empty, and the stored
                        // value is used instead.
                        if (!formula.isEmpty())
                            shared.insert(si, Shared{cell.row, cell.col, formula});
                        else if (auto it = shared.constFind(si); it != shared.cend())
                            formula =
                                CFormulaEngine::shiftReferences(it->formula, cell.row - it->row, cell.col - it->col);
                    }
                } else if (xml.name() == QLatin1String("t")) {
                    inlineText += xml.readElementText();
                }
            }
            // The formula wins over the stored value, which is dropped here.
            if (hasFormula && !formula.isEmpty()) {
                cell.text = QLatin1Char('=') + CFormulaEngine::fromExternal(formula);
            } else if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // An empty or unreadable index is refused like one out of range, since showing a
                // wrong text would go unnoticed.
                if (!ok || index < 0 || index >= strings.size()) {
                    error = tr("The workbook '%1' is damaged: a cell names a text that is not there.").arg(shown);
                    return false;
                }
                cell.text = strings[index];
                cell.literal = true;
            } else if (type == QLatin1String("inlineStr")) {
                cell.text = inlineText;
                cell.literal = true;
            } else if (type == QLatin1String("b")) {
                cell.text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else {
                // Numbers arrive here as the workbook's own digits and are not marked literal, so
                // putCell is not told to treat them as text.
                cell.text = value;
            }
            // Empty cells in the default format carry nothing and are dropped. They do not count
            // towards maxCells or extend the sheet, but nextCol has already moved past them.
            if (cell.text.isEmpty() && cell.xf == 0)
                continue;
            lastRow = std::max(lastRow, cell.row);
            lastCol = std::max(lastCol, cell.col);
            cells.push_back(std::move(cell));
            if (qint64(cells.size()) > maxCells)
                return tooLarge();
        }
    }
    // The loops above also end on a parse error, possibly in the middle of a cell, so this must
    // come before the collected cells are used.
    if (xml.hasError()) {
        error = damaged(shown, xml, sheetPath);
        return false;
    }
    if (cells.empty()) {
        error = tr("The workbook '%1' holds no cells.").arg(shown);
        return false;
    }

    // The new grid is never smaller than the caller's; a larger worksheet extends it.
    CSpreadsheet scratch(std::max(lastRow, sheet.rowCount()), std::max(lastCol, sheet.colCount()));
    scratch.setStyles(sheet.styles());
    scratch.setUndoEnabled(false);
    std::vector<int> pooled(xfs.size(), 0);
    // Entry 0 is the workbook's default format and stays at pool number 0, so its font is not
    // stamped on every plain cell as a style of its own.
    for (size_t i = 1; i < xfs.size(); ++i)
        pooled[i] = scratch.poolStyle(xfs[i]);
    // A style index outside the table, or any index when the workbook has no styles part, falls
    // back to pool number 0.
    for (const ReadCell& c : cells)
        scratch.putCell(c.row, c.col, c.text, c.xf > 0 && c.xf < int(xfs.size()) ? pooled[c.xf] : 0, c.literal);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        if (it.key() <= scratch.colCount())
            scratch.setColumnWidth(it.key(), it.value());
    sheet.swapContents(scratch);
    return true;
}

/*
 * Keeps a grid of text cells, evaluates its formulas on demand and makes edits undoable. Cell
 * edits pass through change(), which hands a Change to record(); that applies it at once and adds
 * it to the pending step, which the outermost commitTransaction() keeps for undo or, after a
 * failure, takes back. Storing a cell marks the results stale, and the next result() runs
 * recalc(), which orders the formulas and fills m_results through FormulaSource. putCell(),
 * resetCells(), setStyles(), assign() and swapContents() work outside the undo steps.
 */
#include "QMTCore/Spreadsheet.h"

#include "QMTCore/SpreadsheetTransaction.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// A plain cell's text as a number: the whole trimmed text in C notation, finite.
bool readNumber(const QString& text, double& v)
{
    // Blanks around the number do not matter, but the rest must be a number as a whole: " 12 " is
    // 12, while "12 mm" and "1,5" stay text.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

// A key of a style for the pool: its attributes as text.
QString styleKey(const CGridStyle& s)
{
    // An unset attribute adds "0", a set one adds "1" and its value. Bold left unset ("0") and
    // bold switched off ("10") therefore get different keys; without the flag they would share one
    // pool entry.
    QString k;
    auto add = [&k](bool has, const QString& v) {
        k += has ? QStringLiteral("1") + v : QStringLiteral("0");
        k += QLatin1Char('\x1f');
    };
    add(bool(s.baseStyle), s.baseStyle.value_or(QString()));
    add(bool(s.face), s.face.value_or(QString()));
    // 17 significant digits tell any two doubles apart, so two slightly different sizes do not
    // fall together.
    add(bool(s.size), QString::number(s.size.value_or(0), 'g', 17));
    add(bool(s.bold), QString::number(s.bold.value_or(false)));
    add(bool(s.italic), QString::number(s.italic.value_or(false)));
    add(bool(s.colour), QString::number(s.colour.value_or(0)));
    add(bool(s.align), QString::number(int(s.align.value_or(ETGridAlign::General))));
    add(bool(s.floatText), QString::number(s.floatText.value_or(false)));
    add(bool(s.decimals), QString::number(s.decimals.value_or(0)));
    return k;
}

QString formatNumber(double v)
{
    // Negative zero compares equal to 0.0 as well, so it is shown without a sign.
    if (v == 0.0)
        return QStringLiteral("0");
    // Ten significant digits hide the rounding of binary fractions: 0.1 + 0.2 shows as 0.3, and
    // 1/3 as 0.3333333333.
    return QString::number(v, 'g', 10);
}

} // namespace

// The cells as formulas read them.
class FormulaSource : public CFormulaEngine::Source
{
public:
    // keepSummaries: the source serves one recalculation, in which a range is read only once every
    // formula in it has its result, so a range's summary stays right for the rest of it.
    explicit FormulaSource(const CSpreadsheet& sheet, bool keepSummaries = false)
        : m_sheet(sheet), m_keepSummaries(keepSummaries)
    {
    }
    int rowCount() const override { return m_sheet.m_rowCount; }
    int colCount() const override { return m_sheet.m_colCount; }

    CFormulaValue value(int row, int col) const override
    {
        const CSheetCell* c = m_sheet.cellAt(row, col);
        return c ? valueOf(row, col, *c) : CFormulaValue{};
    }

    void forEachFilled(const CGridRange& r,
                       const std::function<bool(int, int, const CFormulaValue&)>& visit) const override
    {
        // The range is cut to the stored rows, and below to the stored cells of each row, so a
        // range over whole columns costs no more than the cells that exist.
        const int last = std::min<int>(r.bottom, int(m_sheet.m_rows.size()));
        for (int row = r.top; row <= last; ++row) {
            const auto& cells = m_sheet.m_rows[row - 1];
            const int right = std::min<int>(r.right, int(cells.size()));
            for (int col = r.left; col <= right; ++col) {
                const CSheetCell& c = cells[col - 1];
                // A cell may be stored for its style alone; without text it does not count as
                // filled.
                if (c.text.isEmpty())
                    continue;
                // The visitor ends the whole walk, not just the row, by answering false.
                if (!visit(row, col, valueOf(row, col, c)))
                    return;
            }
        }
    }

    CFormulaEngine::RangeSummary summary(const CGridRange& r) const override
    {
        if (!m_keepSummaries)
            return Source::summary(r);
        // The four bounds identify the range, so formulas that read the same block share one
        // summary within a recalculation.
        const std::array<int, 4> k{r.top, r.left, r.bottom, r.right};
        auto it = m_summaries.find(k);
        if (it == m_summaries.end())
            it = m_summaries.emplace(k, Source::summary(r)).first;
        return it->second;
    }

private:
    CFormulaValue valueOf(int row, int col, const CSheetCell& c) const
    {
        if (c.text.isEmpty())
            return {};
        if (c.isFormula()) {
            // Formula results come from m_results and are not computed here. A formula without an
            // entry there has no result yet, and reading it gives the cycle error.
            auto it = m_sheet.m_results.constFind(CSpreadsheet::key(row, col));
            return it == m_sheet.m_results.cend() ? CFormulaValue::fromError(CFormulaEngine::errCycle) : *it;
        }
        double v = 0;
        // A literal cell skips the number test: "12" entered through setText() is read as text,
        // the same characters entered through setValue() as the number 12.
        if (!c.literal && readNumber(c.text, v))
            return CFormulaValue::fromNumber(v);
        return {CFormulaValue::Text, 0.0, c.text};
    }

    const CSpreadsheet& m_sheet;
    const bool m_keepSummaries;
    mutable std::map<std::array<int, 4>, CFormulaEngine::RangeSummary> m_summaries;
};

CSpreadsheet::CSpreadsheet(int rows, int cols, QObject* parent)
    : QObject(parent), m_rowCount(std::clamp(rows, 0, CFormulaEngine::maxRows)),
      m_colCount(std::clamp(cols, 0, CFormulaEngine::maxCols))
{
    // Each row gets a vector at once, still without cells. m_rows keeps as many entries as
    // m_rowCount, which lets rows be indexed directly once the row number is checked.
    m_rows.resize(m_rowCount);
    // Entry 0 of the pool is the style without attributes. Cells that are not stored and cells
    // whose style was cleared both stand for it, so it has to be the first entry.
    m_pool.push_back(CGridStyle{});
    m_poolIndex.insert(styleKey(CGridStyle{}), 0);
    m_styles.insert(CGridStyle::standardName(), CGridStyle::standard());
}

CSpreadsheet::~CSpreadsheet() = default;

// Rows and columns count from 1. Null means that nothing is stored there, which also happens
// inside the grid because rows end at their last non-empty cell. The pointer leads into the row's
// vector, so storing a cell in that row can make it invalid.
const CSheetCell* CSpreadsheet::cellAt(int row, int col) const
{
    if (row < 1 || col < 1 || row > int(m_rows.size()))
        return nullptr;
    const auto& cells = m_rows[row - 1];
    return col <= int(cells.size()) ? &cells[col - 1] : nullptr;
}

// Writes a cell without any check of the row or column; change() and putCell() test isInside()
// before coming here. It keeps three things in step: the row's length, the key set m_formulas and
// the stale mark of the results.
void CSpreadsheet::storeCell(int row, int col, const CSheetCell& cell)
{
    auto& cells = m_rows[row - 1];
    if (col > int(cells.size())) {
        // An empty cell past the stored end is already what the grid holds, so the row need not
        // grow.
        if (cell.isEmpty())
            return;
        cells.resize(col);
    }
    // Must be read before the cell is overwritten, or the key of a replaced formula would stay in
    // m_formulas. recalc() looks up each key with cellAt() and uses the pointer without a null
    // test.
    const bool wasFormula = cells[col - 1].isFormula();
    cells[col - 1] = cell;
    const bool isFormula = cell.isFormula();
    if (isFormula)
        m_formulas.insert(key(row, col));
    else if (wasFormula)
        m_formulas.remove(key(row, col));
    // Keeps the rule that a stored row ends with a non-empty cell. usedRange() takes the row's
    // length as its last used column, and clearRange() counts on it as well.
    while (!cells.empty() && cells.back().isEmpty())
        cells.pop_back();
    markDirty();
}

QString CSpreadsheet::value(int row, int col) const
{
    const CSheetCell* c = cellAt(row, col);
    return c ? c->text : QString();
}

bool CSpreadsheet::isFormula(int row, int col) const
{
    const CSheetCell* c = cellAt(row, col);
    return c && c->isFormula();
}

bool CSpreadsheet::isLiteral(int row, int col) const
{
    const CSheetCell* c = cellAt(row, col);
    return c && c->literal;
}

CFormulaValue CSpreadsheet::result(int row, int col) const
{
    // Edits only mark the results stale, so a series of edits costs one recalculation, at the
    // first read after it.
    if (m_dirty)
        recalc();
    return FormulaSource(*this).value(row, col);
}

// Literal text is shown as it stands. A number in a cell whose style sets decimals is shown with
// that many places: 3.14159 with 2 places gives 3.14. Otherwise a formula shows its formatted
// result and a plain cell the text as entered.
QString CSpreadsheet::displayText(int row, int col) const
{
    const bool formula = isFormula(row, col);
    if (!formula && isLiteral(row, col))
        return value(row, col);
    const CFormulaValue v = result(row, col);
    if (v.kind == CFormulaValue::Number) {
        // A number cell with decimal places in its style shows them; its value stays whole.
        if (const std::optional<int> places = effectiveStyle(row, col).decimals; places && std::isfinite(v.number))
            return QString::number(v.number, 'f', std::clamp(*places, 0, 15));
        // Without decimals a typed number keeps its own spelling: 1.50 stays 1.50, while a formula
        // with that result shows 1.5.
        return formula ? formatNumber(v.number) : value(row, col);
    }
    return formula ? v.text : value(row, col);
}

CGridStyle CSpreadsheet::cellStyle(int row, int col) const
{
    const CSheetCell* c = cellAt(row, col);
    return c ? m_pool[c->style] : CGridStyle{};
}

// Layers three styles in a fixed order: the standard style, the named style the cell refers to,
// and the cell's own attributes last. A base style name that is not in m_styles is passed over.
CGridStyle CSpreadsheet::effectiveStyle(int row, int col) const
{
    CGridStyle s = m_styles.value(CGridStyle::standardName());
    const CGridStyle own = cellStyle(row, col);
    if (own.baseStyle) {
        auto it = m_styles.constFind(*own.baseStyle);
        if (it != m_styles.cend())
            s.apply(*it);
    }
    s.apply(own);
    return s;
}

const CGridStyle& CSpreadsheet::pooledStyle(int id) const
{
    // An id outside the pool gives entry 0, the style without attributes.
    return m_pool[id >= 0 && id < int(m_pool.size()) ? id : 0];
}

int CSpreadsheet::poolStyleOf(int row, int col) const
{
    const CSheetCell* c = cellAt(row, col);
    return c ? c->style : 0;
}

// Returns the id of an equal style when the pool has one, else appends it. Entries are not removed
// one by one, because cells and the cells kept in undo steps refer to them by index.
int CSpreadsheet::poolStyle(const CGridStyle& style)
{
    const QString k = styleKey(style);
    auto it = m_poolIndex.constFind(k);
    if (it != m_poolIndex.cend())
        return *it;
    m_pool.push_back(style);
    m_poolIndex.insert(k, int(m_pool.size()) - 1);
    return int(m_pool.size()) - 1;
}

bool CSpreadsheet::fail(const QString& reason)
{
    m_error = reason;
    // Inside a transaction a failure is remembered until the outermost commit, which then takes
    // back the whole step. Outside one, only the message is kept.
    if (m_depth > 0)
        m_failed = true;
    return false;
}

// The common way for undoable cell edits: it checks the position, compares with the present cell
// and records both states whole. With both states in the Change, undo and redo need no other
// source.
bool CSpreadsheet::change(int row, int col, const CSheetCell& after)
{
    if (!isInside(row, col))
        return fail(tr("The cell at row %1, column %2 lies outside the grid of %3 rows and %4 columns.")
                        .arg(row)
                        .arg(col)
                        .arg(m_rowCount)
                        .arg(m_colCount));
    const CSheetCell* now = cellAt(row, col);
    // A copy, because applying the change overwrites the stored cell or may move the row's memory.
    const CSheetCell before = now ? *now : CSheetCell{};
    // An edit that changes nothing succeeds without an undo step.
    if (before == after)
        return true;
    Change c;
    c.kind = Change::Cell;
    c.row = row;
    c.col = col;
    c.before = before;
    c.after = after;
    record(std::move(c), tr("Edit Cell"));
    return true;
}

// Applies the change at once, so later edits in the same transaction see it. A change made outside
// a transaction gets one of its own, named by name; inside one the name is unused and the outer
// step's name counts.
void CSpreadsheet::record(Change c, const QString& name)
{
    const bool own = m_depth == 0;
    if (own)
        beginTransaction(name);
    apply(c, true);
    m_pending.changes.push_back(std::move(c));
    if (own)
        commitTransaction();
}

bool CSpreadsheet::setValue(int row, int col, const QString& text)
{
    const CSheetCell* now = cellAt(row, col);
    // Starts from the present cell so that its style survives the new text.
    CSheetCell after = now ? *now : CSheetCell{};
    after.text = text;
    after.literal = false;
    return change(row, col, after);
}

bool CSpreadsheet::setText(int row, int col, const QString& text)
{
    const CSheetCell* now = cellAt(row, col);
    CSheetCell after = now ? *now : CSheetCell{};
    after.text = text;
    // Empty text carries no literal mark, so a cell emptied here equals one emptied by setValue().
    after.literal = !text.isEmpty();
    return change(row, col, after);
}

bool CSpreadsheet::setCellStyle(int row, int col, const CGridStyle& style)
{
    // Sends the position to change() just for its error message, before the style could enter the
    // pool.
    if (!isInside(row, col))
        return change(row, col, {});
    const CSheetCell* now = cellAt(row, col);
    CSheetCell after = now ? *now : CSheetCell{};
    after.style = poolStyle(style);
    return change(row, col, after);
}

bool CSpreadsheet::applyStyle(const CGridRange& range, const CGridStyle& style)
{
    if (!range.isValid() || !isInside(range.bottom, range.right))
        return fail(tr("The block to format lies outside the grid."));
    CSpreadsheetTransaction t(*this, tr("Format Cells"));
    for (int r = range.top; r <= range.bottom; ++r)
        for (int c = range.left; c <= range.right; ++c) {
            // Every cell starts from its own style, so cells in the block can end up with
            // different results, and poolStyle() finds or adds an entry for each.
            CGridStyle s = cellStyle(r, c);
            s.apply(style);
            if (!setCellStyle(r, c, s))
                return false;
        }
    return t.commit();
}

bool CSpreadsheet::clearRange(const CGridRange& range, bool styles)
{
    if (!range.isValid() || !isInside(range.top, range.left))
        return fail(tr("The block to clear lies outside the grid."));
    CSpreadsheetTransaction t(*this, tr("Clear Cells"));
    // Cells that are not stored are empty already, so the block is cut to the stored part. A block
    // that starts inside the grid may reach past its edge.
    const int bottom = std::min({range.bottom, m_rowCount, int(m_rows.size())});
    for (int r = range.top; r <= bottom; ++r) {
        const int right = std::min<int>(range.right, int(m_rows[r - 1].size()));
        // The order from left to right matters. Emptying the last stored cell shortens the row,
        // and going this way that happens in the last round, so the indexes before it stay valid.
        for (int c = range.left; c <= right; ++c) {
            CSheetCell after = m_rows[r - 1][c - 1];
            after.text.clear();
            after.literal = false;
            if (styles)
                after.style = 0;
            if (!change(r, c, after))
                return false;
        }
    }
    return t.commit();
}

bool CSpreadsheet::copyCells(const CGridRange& source, int row, int col)
{
    if (!source.isValid() || !isInside(source.bottom, source.right))
        return fail(tr("The copied block lies outside the grid."));
    // The whole target is checked before the first cell is written: a block of 3 rows fits a grid
    // of 10 rows from row 8, not from row 9.
    if (!isInside(row, col) || !isInside(row + source.rows() - 1, col + source.cols() - 1))
        return fail(tr("The copied block of %1 rows and %2 columns does not fit in the grid at row %3, column %4.")
                        .arg(source.rows())
                        .arg(source.cols())
                        .arg(row)
                        .arg(col));
    // Read the whole block first: it may overlap its target.
    std::vector<CSheetCell> block;
    block.reserve(size_t(source.rows()) * source.cols());
    for (int r = source.top; r <= source.bottom; ++r)
        for (int c = source.left; c <= source.right; ++c) {
            const CSheetCell* cell = cellAt(r, c);
            block.push_back(cell ? *cell : CSheetCell{});
        }
    // The distance the block moves, by which references in copied formulas are shifted: a block
    // taken from row 2 to row 5 has dr = 3.
    const int dr = row - source.top;
    const int dc = col - source.left;
    CSpreadsheetTransaction t(*this, tr("Paste"));
    size_t i = 0;
    for (int r = 0; r < source.rows(); ++r)
        for (int c = 0; c < source.cols(); ++c) {
            // The block was stored row by row, so i must advance in the same order as the loops
            // that filled it. The leading "=" is taken off before the shift and put back after it.
            CSheetCell cell = block[i++];
            if (cell.isFormula())
                cell.text = QLatin1Char('=') + CFormulaEngine::shiftReferences(QStringView(cell.text).mid(1), dr, dc);
            if (!change(row + r, col + c, cell))
                return false;
        }
    return t.commit();
}

// Finds the smallest block around the stored cells. Rows end with a non-empty cell, so their
// length gives the right edge at once, and only the left edge needs a search. Filled cells at row
// 2, column 2 and at row 5, column 4 give rows 2 to 5 and columns 2 to 4. A grid without stored
// cells gives a default range.
CGridRange CSpreadsheet::usedRange() const
{
    CGridRange r{1, 1, 0, 0};
    bool any = false;
    for (int row = 1; row <= int(m_rows.size()); ++row) {
        const auto& cells = m_rows[row - 1];
        if (cells.empty())
            continue;
        if (!any) {
            r.top = row;
            r.left = int(cells.size());
            any = true;
        }
        r.bottom = row;
        r.right = std::max(r.right, int(cells.size()));
        // The search stops before the leftmost column found so far, since cells from there on
        // cannot move the edge.
        for (int c = 1; c <= int(cells.size()) && c < r.left; ++c)
            if (!cells[c - 1].isEmpty()) {
                r.left = c;
                break;
            }
    }
    if (!any)
        return {};
    return r;
}

void CSpreadsheet::setStyles(const QMap<QString, CGridStyle>& styles)
{
    QMap<QString, CGridStyle> s = styles;
    // The standard style is always present: the given one is laid over the built-in one, and its
    // base style is removed because it is itself the bottom layer of effectiveStyle().
    CGridStyle standard = CGridStyle::standard();
    standard.apply(s.value(CGridStyle::standardName()));
    standard.baseStyle.reset();
    s.insert(CGridStyle::standardName(), standard);
    m_styles = s;
    emit layoutChanged();
}

int CSpreadsheet::columnWidth(int col) const
{
    return m_widths.value(col, defaultColumnWidth);
}

bool CSpreadsheet::setColumnWidth(int col, int width)
{
    if (col < 1 || col > m_colCount || width < 0 || width > 4000)
        return fail(tr("Column %1 cannot be %2 pixels wide.").arg(col).arg(width));
    if (columnWidth(col) == width)
        return true;
    Change c;
    c.kind = Change::Width;
    c.col = col;
    c.count = width;
    // A width change has no cells to keep, so the Change fields are reused: count holds the new
    // width and row the old one. apply() reads them the same way.
    c.row = columnWidth(col); // the width before
    record(c, tr("Column Width"));
    return true;
}

bool CSpreadsheet::insertRows(int before, int count)
{
    // before may be one past the last row, which appends rows at the end.
    if (count <= 0 || before < 1 || before > m_rowCount + 1)
        return fail(tr("Rows cannot be inserted before row %1.").arg(before));
    // Compared by subtraction, so that a huge count cannot overflow a sum.
    if (count > CFormulaEngine::maxRows - m_rowCount)
        return fail(tr("The grid cannot hold more than %1 rows.").arg(CFormulaEngine::maxRows));
    CSpreadsheetTransaction step(*this, tr("Insert Rows"));
    Change c;
    c.kind = Change::Rows;
    c.row = before;
    c.count = count;
    // The rows must move first: followInsertedLines() then finds the formulas under their new
    // keys.
    record(c, tr("Insert Rows"));
    followInsertedLines(true, before, count);
    step.commit(); // false only when an enclosing transaction failed before
    return true;
}

bool CSpreadsheet::insertColumns(int before, int count)
{
    if (count <= 0 || before < 1 || before > m_colCount + 1)
        return fail(tr("Columns cannot be inserted before column %1.").arg(before));
    if (count > CFormulaEngine::maxCols - m_colCount)
        return fail(tr("The grid cannot hold more than %1 columns.").arg(CFormulaEngine::maxCols));
    CSpreadsheetTransaction step(*this, tr("Insert Columns"));
    Change c;
    c.kind = Change::Cols;
    c.col = before;
    c.count = count;
    record(c, tr("Insert Columns"));
    followInsertedLines(false, before, count);
    step.commit();
    return true;
}

// Runs after the shift, so the keys in m_formulas already name the new positions. It works on a
// copy of the set because change() stores cells and with them updates m_formulas.
void CSpreadsheet::followInsertedLines(bool rows, int before, int count)
{
    // The formulas keep reading the cells they read before: references at or past the new lines
    // move with the cells, in the same undo step as the insertion.
    const QList<quint64> formulas(m_formulas.cbegin(), m_formulas.cend());
    for (quint64 k : formulas) {
        const int row = int(k >> 32);
        const int col = int(k & 0xffffffffu);
        CSheetCell after = *cellAt(row, col);
        const QString moved =
            QStringLiteral("=") + CFormulaEngine::insertReferences(QStringView(after.text).mid(1), rows, before, count);
        // A formula with no reference past the insertion point stays as it is and adds nothing to
        // the undo step.
        if (moved == after.text)
            continue;
        after.text = moved;
        change(row, col, after);
    }
}

// Serves both insertion and its undo, with a negative count for removal. It moves the rows and the
// keys in m_formulas together; the references inside the formulas are rewritten elsewhere, by
// followInsertedLines().
void CSpreadsheet::shiftRows(int before, int count)
{
    // count > 0 inserts empty rows before row before; count < 0 removes rows from before on.
    if (count > 0) {
        m_rows.insert(m_rows.begin() + (before - 1), size_t(count), std::vector<CSheetCell>{});
        m_rowCount += count;
    } else {
        // With count negative the end index grows: before = 4 and count = -2 erase the indexes 3
        // and 4, which are rows 4 and 5.
        m_rows.erase(m_rows.begin() + (before - 1), m_rows.begin() + (before - 1 - count));
        m_rowCount += count;
    }
    // The keys contain the row number, so the set is rebuilt. Changing it while walking through it
    // could meet a moved key again.
    QSet<quint64> formulas;
    for (quint64 k : std::as_const(m_formulas)) {
        int row = int(k >> 32);
        if (row >= before)
            row += count;
        formulas.insert(key(row, int(k & 0xffffffffu)));
    }
    m_formulas = formulas;
    markDirty();
}

// The counterpart of shiftRows(), with more work: every stored row is shifted by itself, and the
// column widths move along.
void CSpreadsheet::shiftCols(int before, int count)
{
    for (auto& cells : m_rows) {
        // A row that ends before the insertion point has nothing to move and stays short.
        if (int(cells.size()) < before)
            continue;
        if (count > 0)
            cells.insert(cells.begin() + (before - 1), size_t(count), CSheetCell{});
        else
            cells.erase(cells.begin() + (before - 1),
                        cells.begin() + std::min<int>(before - 1 - count, int(cells.size())));
        // Removing columns can leave empty cells at the end, which the rule for stored rows does
        // not allow.
        while (!cells.empty() && cells.back().isEmpty())
            cells.pop_back();
    }
    m_colCount += count;
    QSet<quint64> formulas;
    for (quint64 k : std::as_const(m_formulas)) {
        int col = int(k & 0xffffffffu);
        if (col >= before)
            col += count;
        formulas.insert(key(int(k >> 32), col));
    }
    m_formulas = formulas;
    QHash<int, int> widths;
    // Widths left of the change stay, those in removed columns are dropped, the rest move. With
    // before = 4 and count = -2, the widths of columns 4 and 5 go and that of column 6 becomes
    // column 4's.
    for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it)
        if (it.key() < before)
            widths.insert(it.key(), it.value());
        else if (count > 0 || it.key() >= before - count)
            widths.insert(it.key() + count, it.value());
    m_widths = widths;
    markDirty();
}

// Carries out one change, or reverses it when forward is false. It records nothing, which is why
// record(), undo(), redo() and the rollback can all use it.
void CSpreadsheet::apply(const Change& c, bool forward)
{
    switch (c.kind) {
    case Change::Cell:
        storeCell(c.row, c.col, forward ? c.after : c.before);
        break;
    case Change::Rows:
        shiftRows(c.row, forward ? c.count : -c.count);
        break;
    case Change::Cols:
        shiftCols(c.col, forward ? c.count : -c.count);
        break;
    case Change::Width: {
        const int w = forward ? c.count : c.row;
        // The default width is not stored; columnWidth() falls back on it for columns without an
        // entry.
        if (w == defaultColumnWidth)
            m_widths.remove(c.col);
        else
            m_widths.insert(c.col, w);
        break;
    }
    }
}

// Sends at most one signal for a whole step. Any change of rows, columns or widths leads to
// layoutChanged() alone; otherwise cellsChanged() carries the block around all changed cells:
// edits at row 2, column 5 and row 4, column 1 report rows 2 to 4, columns 1 to 5.
void CSpreadsheet::notifyStep(const Step& step)
{
    bool layout = false;
    CGridRange r;
    for (const Change& c : step.changes) {
        if (c.kind != Change::Cell) {
            layout = true;
            continue;
        }
        if (!r.isValid())
            r = CGridRange::cell(c.row, c.col);
        r.top = std::min(r.top, c.row);
        r.bottom = std::max(r.bottom, c.row);
        r.left = std::min(r.left, c.col);
        r.right = std::max(r.right, c.col);
    }
    if (layout)
        emit layoutChanged();
    else if (r.isValid())
        emit cellsChanged(r);
}

void CSpreadsheet::beginTransaction(const QString& name)
{
    // Transactions nest by counting. Only the outermost one starts a step and gives it its name;
    // inner ones add to the same step.
    if (m_depth++ == 0) {
        m_pending = Step{name, {}};
        m_failed = false;
    }
}

bool CSpreadsheet::commitTransaction()
{
    if (m_depth == 0)
        return false;
    // An inner commit does not finish anything, it just reports whether the step has failed so
    // far.
    if (--m_depth > 0)
        return !m_failed;
    // The step is taken out of m_pending before any signal goes out, so a receiver that edits the
    // sheet in reply starts with an empty step.
    Step step = std::move(m_pending);
    m_pending = Step{};
    if (m_failed) {
        // Taken back last to first, because a change is only reversible in the state it left
        // behind.
        for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
            apply(*it, false);
        m_failed = false;
        notifyStep(step);
        return false;
    }
    // A transaction that changed nothing leaves no undo entry and keeps the redo list.
    if (step.changes.empty())
        return true;
    notifyStep(step);
    if (m_undoEnabled) {
        m_undo.push_back(std::move(step));
        // After a new edit the undone steps no longer fit the grid they were recorded on.
        m_redo.clear();
    }
    return true;
}

// Works by marking the step as failed and committing. Within an outer transaction nothing is
// reversed yet: the outermost commit later takes back everything, including changes made outside
// the inner part.
void CSpreadsheet::rollbackTransaction()
{
    if (m_depth == 0)
        return;
    m_failed = true;
    commitTransaction();
}

QString CSpreadsheet::undoName() const
{
    return m_undo.empty() ? QString() : m_undo.back().name;
}

bool CSpreadsheet::undo()
{
    // Refused while a transaction is open, since its pending changes rest on the present state of
    // the grid.
    if (m_undo.empty() || m_depth > 0)
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    // The reverse order is essential after an insertion: the rewritten formulas were recorded at
    // their shifted positions, so they must be restored before the rows or columns are removed.
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
        apply(*it, false);
    notifyStep(step);
    m_redo.push_back(std::move(step));
    return true;
}

bool CSpreadsheet::redo()
{
    if (m_redo.empty() || m_depth > 0)
        return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    for (const Change& c : step.changes)
        apply(c, true);
    notifyStep(step);
    m_undo.push_back(std::move(step));
    return true;
}

void CSpreadsheet::clearUndo()
{
    m_undo.clear();
    m_redo.clear();
}

// Gives the texts as displayed, not the formulas: tabs between cells and CR LF after each row, the
// last one included. pasteText() reads the same layout.
QString CSpreadsheet::copyText(const CGridRange& range) const
{
    QString text;
    if (!range.isValid())
        return text;
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            if (c > range.left)
                text += QLatin1Char('\t');
            text += displayText(r, c);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool CSpreadsheet::pasteText(int row, int col, const QString& text)
{
    QString t = text;
    // CR LF must be replaced before the lone CR, or each CR LF would turn into two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // A line end after the last row leaves an empty piece that is no row: "a\tb\r\n" is one row of
    // two cells.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        m_error = tr("There is no text to paste.");
        return false;
    }
    std::vector<QStringList> cells;
    int width = 0;
    for (const QString& line : lines) {
        cells.push_back(line.split(QLatin1Char('\t')));
        // Lines may differ in length; the longest decides whether the block fits.
        width = std::max(width, int(cells.back().size()));
    }
    const int height = int(cells.size());
    if (!isInside(row, col) || row - 1 > m_rowCount - height || col - 1 > m_colCount - width) {
        m_error = tr("The text to paste has %1 rows and %2 columns: from row %3, column %4 it does not fit in the "
                     "grid of %5 rows and %6 columns.")
                      .arg(height)
                      .arg(width)
                      .arg(row)
                      .arg(col)
                      .arg(m_rowCount)
                      .arg(m_colCount);
        return false;
    }
    CSpreadsheetTransaction paste(*this, tr("Paste"));
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < int(cells[r].size()); ++c)
            if (!setValue(row + r, col + c, cells[r][c]))
                return false;
    return paste.commit();
}

// Looks for the next cell after row, col whose entered text contains what, so formulas are
// searched by their text and not by their result. It goes row by row and wraps around; the start
// cell itself comes last. col = 0 includes the first column of the start row. row and col change
// only on a match.
bool CSpreadsheet::find(const QString& what, bool matchCase, int& row, int& col) const
{
    if (what.isEmpty() || m_rowCount == 0 || m_colCount == 0)
        return false;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int startRow = std::clamp(row, 1, m_rowCount);
    const int startCol = std::clamp(col, 0, m_colCount);
    // Rows from the start row to the end, then from the top back to the start row.
    const int rows = int(m_rows.size());
    // One pass more than there are rows, because the start row is visited twice. With 5 rows and a
    // start at row 3, column 2, the passes are row 3 from column 3, rows 4, 5, 1, 2, then row 3 up
    // to column 2.
    for (int pass = 0; pass <= rows; ++pass) {
        const int r = (startRow - 1 + pass) % rows + 1;
        const auto& cells = m_rows[r - 1];
        for (int c = 1; c <= int(cells.size()); ++c) {
            if (pass == 0 && c <= startCol)
                continue;
            if (pass == rows && c > startCol)
                break;
            if (cells[c - 1].text.contains(what, cs)) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

// Replaces in the entered texts and returns the number of cells changed, not of single matches; a
// cell with two matches counts once. An invalid range within means the whole sheet. All
// replacements form one undo step.
int CSpreadsheet::replaceAll(const QString& what, const QString& with, bool matchCase, const CGridRange& within)
{
    if (what.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    CSpreadsheetTransaction t(*this, tr("Replace"));
    int changed = 0;
    // The row length is read afresh in every round, since a replacement that empties the last cell
    // shortens the row.
    for (int r = 1; r <= int(m_rows.size()); ++r)
        for (int c = 1; c <= int(m_rows[r - 1].size()); ++c) {
            if (within.isValid() && !within.contains(r, c))
                continue;
            const QString& text = m_rows[r - 1][c - 1].text;
            if (!text.contains(what, cs))
                continue;
            // A copy is edited, because text refers to the stored cell itself and change() has to
            // see the old contents there.
            QString replaced = text;
            replaced.replace(what, with, cs);
            if (!setValue(r, c, replaced))
                return 0;
            ++changed;
        }
    return t.commit() ? changed : 0;
}

void CSpreadsheet::assign(const CSpreadsheet& other)
{
    if (&other == this)
        return;
    m_rowCount = other.m_rowCount;
    m_colCount = other.m_colCount;
    m_rows = other.m_rows;
    m_formulas = other.m_formulas;
    // The pool must come with the cells, whose style numbers are indexes into it.
    m_pool = other.m_pool;
    m_poolIndex = other.m_poolIndex;
    m_styles = other.m_styles;
    m_widths = other.m_widths;
    m_results.clear();
    m_dirty = true;
    // The old steps hold positions and style numbers of the former contents and would restore
    // wrong cells.
    clearUndo();
    emit layoutChanged();
}

// Exchanges the contents without copying cells. Both sheets drop their results and undo steps, as
// neither fits the new contents, and both announce a new layout.
void CSpreadsheet::swapContents(CSpreadsheet& other)
{
    if (&other == this)
        return;
    std::swap(m_rowCount, other.m_rowCount);
    std::swap(m_colCount, other.m_colCount);
    m_rows.swap(other.m_rows);
    m_formulas.swap(other.m_formulas);
    m_pool.swap(other.m_pool);
    m_poolIndex.swap(other.m_poolIndex);
    m_styles.swap(other.m_styles);
    m_widths.swap(other.m_widths);
    m_results.clear();
    other.m_results.clear();
    m_dirty = other.m_dirty = true;
    clearUndo();
    other.clearUndo();
    emit layoutChanged();
    emit other.layoutChanged();
}

// Stores a cell directly, with no undo step and no signal. styleId must be an id already in this
// sheet's pool. Callers that fill many cells this way can announce them together with refresh().
bool CSpreadsheet::putCell(int row, int col, const QString& text, int styleId, bool literal)
{
    if (!isInside(row, col) || styleId < 0 || styleId >= int(m_pool.size()))
        return false;
    storeCell(row, col, CSheetCell{text, styleId, literal && !text.isEmpty()});
    return true;
}

void CSpreadsheet::resetCells()
{
    // Swapping with an empty vector releases the memory, which clear() would keep. The rows
    // themselves remain, so the grid keeps its size.
    for (auto& cells : m_rows)
        std::vector<CSheetCell>().swap(cells);
    m_formulas.clear();
    m_results.clear();
    // Without formulas there is nothing to compute, so the results are not stale.
    m_dirty = false;
    clearUndo();
    emit layoutChanged();
}

void CSpreadsheet::refresh()
{
    markDirty();
    emit layoutChanged();
}

// Computes all formula results anew in three stages: find which formulas each formula reads, order
// them so that the ones read come first, then evaluate in that order. It is const because it
// changes only the cached results.
void CSpreadsheet::recalc() const
{
    m_dirty = false;
    m_results.clear();
    if (m_formulas.isEmpty())
        return;
    // Order the formulas so that each comes after the formulas it reads (depth first, without
    // recursion: a long chain of formulas must not exhaust the stack).
    struct Node
    {
        // The keys of the formulas this one reads; plain cells are left out because they need no
        // ordering. The same key may appear more than once when ranges overlap, which costs a look
        // but does no harm.
        std::vector<quint64> deps;
        int state = 0; // 0 new, 1 on the path, 2 done
        bool cyclic = false;
    };
    QHash<quint64, Node> nodes;
    nodes.reserve(m_formulas.size());
    for (quint64 k : m_formulas)
        nodes.insert(k, Node{});
    // The formulas in each range read, found once for every formula that reads that range.
    std::map<std::array<int, 4>, std::vector<quint64>> formulasIn;
    // References are taken from the formula's text without its "=". All nodes exist before this
    // loop, so the references to nodes used later are not upset by insertions.
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        const CSheetCell* c = cellAt(int(it.key() >> 32), int(it.key() & 0xffffffffu));
        for (const CGridRange& r : CFormulaEngine::references(QStringView(c->text).mid(1))) {
            const auto [found, added] = formulasIn.try_emplace({r.top, r.left, r.bottom, r.right});
            std::vector<quint64>& in = found->second;
            if (added) {
                // Takes the cheaper way: with 50 formulas, a range of 10 cells is looked up cell
                // by cell, while for one of 2600 cells the 50 formulas are tested against the
                // range. The product is formed in long long because a large range could overflow
                // int.
                const long long area = (long long)r.rows() * r.cols();
                if (area <= (long long)m_formulas.size()) {
                    for (int row = r.top; row <= r.bottom; ++row)
                        for (int col = r.left; col <= r.right; ++col)
                            if (m_formulas.contains(key(row, col)))
                                in.push_back(key(row, col));
                } else {
                    for (quint64 f : m_formulas)
                        if (r.contains(int(f >> 32), int(f & 0xffffffffu)))
                            in.push_back(f);
                }
            }
            it->deps.insert(it->deps.end(), in.begin(), in.end());
        }
    }
    std::vector<quint64> order;
    order.reserve(nodes.size());
    // Each entry is a formula on the current path and the index of the next dependency to look at,
    // which is what a recursive call would keep on the machine stack.
    std::vector<std::pair<quint64, size_t>> stack;
    std::vector<quint64> sortedKeys(m_formulas.cbegin(), m_formulas.cend());
    // A QSet has no defined order. Sorted keys start the search row by row, so the order does not
    // depend on hashing.
    std::sort(sortedKeys.begin(), sortedKeys.end());
    for (quint64 start : sortedKeys) {
        if (nodes[start].state != 0)
            continue;
        stack.push_back({start, 0});
        nodes[start].state = 1;
        while (!stack.empty()) {
            // k and next refer into the stack's top entry, so next is advanced before push_back(),
            // which may move the entries, and neither is used after it.
            auto& [k, next] = stack.back();
            Node& n = nodes[k];
            if (next < n.deps.size()) {
                const quint64 d = n.deps[next++];
                Node& dn = nodes[d];
                if (dn.state == 0) {
                    dn.state = 1;
                    stack.push_back({d, 0});
                } else if (dn.state == 1) {
                    // A cycle: every cell on the path from d to here.
                    for (auto p = stack.rbegin(); p != stack.rend(); ++p) {
                        // The formula d is still on the path, so it depends on the one at the top.
                        // Walking back to d marks that loop: with cell 1 reading cell 2 and cell 2
                        // reading cell 1, both are marked. Formulas earlier on the path than d
                        // only read the loop and are not marked here.
                        nodes[p->first].cyclic = true;
                        if (p->first == d)
                            break;
                    }
                }
                continue;
            }
            n.state = 2;
            // Added when all its dependencies are dealt with, hence after them in the order. It
            // has to happen before pop_back(), as k refers to the entry being removed.
            order.push_back(k);
            stack.pop_back();
        }
    }
    FormulaSource source(*this, true);
    for (quint64 k : order) {
        // Marked formulas get the error without being evaluated. A formula that merely reads one
        // is evaluated normally and finds the error as that cell's value.
        if (nodes[k].cyclic) {
            m_results.insert(k, CFormulaValue::fromError(CFormulaEngine::errCycle));
            continue;
        }
        const CSheetCell* c = cellAt(int(k >> 32), int(k & 0xffffffffu));
        // Each result goes into m_results at once, where source looks it up for the formulas that
        // follow.
        m_results.insert(k, CFormulaEngine::evaluate(QStringView(c->text).mid(1), source));
    }
}

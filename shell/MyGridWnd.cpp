/*
 * Lets a table of names and coordinates be edited by keyboard, mouse and clipboard. Typed
 * coordinates and those pasted as clipboard text pass through coordinateEntry(), which turns plain
 * values into numbers of the shown unit before the sheet gets them. An edit runs from edit(),
 * which records the cell, through commitData(), which may refuse the entry, to closeEditor(),
 * which forgets the cell and may move on. That order matters, because closeEditor() reads the
 * refusal that commitData() leaves behind. Rows and columns count from 1 here, while Qt's model
 * indexes count from 0.
 */
#include "shell/MyGridWnd.h"

#include "QMTCore/FormulaEngine.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/SpreadsheetTransaction.h"
#include "QMTCore/Units.h"
#include "QMTData/Structure.h"
#include "toolkit/core/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

namespace {

constexpr int kNameColumn = 1;
// Columns from this one on are read as lengths; column 1 is left as typed.
constexpr int kFirstCoordinate = 2;
constexpr int kEntryLength = 255;

const QString& pasteFailure()
{
    static const QString text = QStringLiteral("Sorry, could not paste nodes from your data, check the format?");
    return text;
}

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

CMyGridWnd::CMyGridWnd(int rows, int columns, QWidget* parent)
    : CSpreadsheetGrid(rows, columns, parent), m_columns(columns)
{
    // The formatter is given numbers in the shown unit. A number used as a name, such as 101, gets
    // up to 15 significant digits and a decimal point whatever the system's locale.
    setNumberFormat([](int, int col, double value) {
        return col >= kFirstCoordinate ? showCoordinate(value) : QLocale::c().toString(value, 'g', 15);
    });
}

int CMyGridWnd::lastCoordinateColumn() const
{
    // The columns the grid was built with set the limit, so a grid of 3 columns ends at 3 even
    // when the structure uses Z.
    return std::min(m_columns, theStructure.usesCoordinate(2) ? 4 : 3);
}

// --- entries ------------------------------------------------------------------------------------

bool CMyGridWnd::coordinateEntry(const QString& typed, QString& stored, QString& message)
{
    // The cut comes before the trimming, so leading blanks count towards the 255 characters.
    const QString text = typed.left(kEntryLength).trimmed();
    // A formula goes to the sheet unread, so a mistake in it is not refused here.
    if (text.isEmpty() || text.startsWith(QLatin1Char('='))) {
        stored = text;
        return true;
    }
    // A plain number or expression is a number of the unit the grid shows.
    bool letter = false;
    // One letter anywhere sends the text to the length parser, so "3 m" is read with its unit.
    // Without a letter, 10 in a grid of feet means 10 feet.
    for (const QChar c : text)
        letter = letter || c.isLetter();
    ETUnitError error = ueNone;
    // Both branches end in internal units, so one conversion back to the shown unit serves both.
    const double value = letter ? Units::parse(unLength, text, error)
                                : Units::internalValue(unLength, Units::parse(unNumber, text, error));
    // On a refusal stored is left untouched; callers must not use it after false.
    if (error != ueNone) {
        message = Units::lastParseMessage();
        return false;
    }
    // The shortest text that reads back as the same double, so the cell loses nothing of the
    // parsed value.
    stored = QLocale::c().toString(Units::displayValue(unLength, value), 'g', QLocale::FloatingPointShortest);
    return true;
}

QString CMyGridWnd::showCoordinate(double displayValue)
{
    // The cell holds a number of the shown unit, while Units::show() is given an internal one.
    return Units::show(unLength, Units::internalValue(unLength, displayValue), false);
}

// --- navigation ---------------------------------------------------------------------------------

bool CMyGridWnd::finishEdit()
{
    QLineEdit* editor = activeEditor();
    if (!editor)
        return true;
    // commitData() returns nothing; a refusal shows only in m_refusedEditor, which the next test
    // reads.
    commitData(editor);
    if (m_refusedEditor == editor)
        return false;
    // The entry is in the sheet by now. With m_enterPending set, this call also moves on to the
    // next cell.
    closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    return true;
}

void CMyGridWnd::moveToCell(int row, int col, bool track)
{
    // A refused entry keeps its editor, so the move is given up as a whole.
    if (!finishEdit())
        return;
    row = std::clamp(row, 1, sheet().rowCount());
    col = std::clamp(col, 1, m_columns);
    selectRange(CGridRange::cell(row, col));
    // Qt takes AllEditTriggers as a forced edit, whatever triggers the view has enabled.
    if (track)
        edit(model()->index(row - 1, col - 1), QAbstractItemView::AllEditTriggers, nullptr);
}

void CMyGridWnd::nextCell()
{
    int row = std::max(currentRow(), 1);
    int col = std::max(currentCol(), 1);
    // With Z in use, column 4 of row 5 leads to row 6: column 1 if row 5 has a name, else column
    // 2. In the last column of the last row nothing changes and the same cell is opened again.
    if (col >= lastCoordinateColumn()) {
        if (row < sheet().rowCount()) {
            ++row;
            col = kNameColumn;
        }
    } else {
        ++col;
    }
    // Names are passed over while the rows above have none.
    if (col == kNameColumn && row > 1 && sheet().value(row - 1, kNameColumn).isEmpty())
        col = kFirstCoordinate;
    moveToCell(row, col, true);
}

void CMyGridWnd::previousCell()
{
    int row = std::max(currentRow(), 1);
    // Column 0 stands for "before the row's start". From row 6, column 2, with no name in row 5,
    // col becomes 1, then 0, and the move ends in the last coordinate column of row 5.
    int col = std::max(currentCol(), 1) - 1;
    // A name column passed over going forward is passed over going back too.
    if (col == kNameColumn && row > 1 && sheet().value(row - 1, kNameColumn).isEmpty())
        col = 0;
    if (col < kNameColumn) {
        if (row > 1) {
            --row;
            col = lastCoordinateColumn();
        } else {
            // Row 1 has no row before it, so the move stops at its name.
            col = kNameColumn;
        }
    }
    moveToCell(row, col, true);
}

// --- editing ------------------------------------------------------------------------------------

bool CMyGridWnd::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool opened = CSpreadsheetGrid::edit(index, trigger, event);
    if (opened && state() == QAbstractItemView::EditingState) {
        // Recorded only once an editor is open; isCurrentEditor() takes 0 as no edit.
        m_editRow = index.row() + 1;
        m_editColumn = index.column() + 1;
        // A click on another cell while a formula is edited puts a reference in: it must not take
        // the focus from the editor.
        setFocusPolicy(Qt::TabFocus);
    }
    return opened;
}

bool CMyGridWnd::isCurrentEditor(QWidget* editor) const
{
    // Once closeEditor() has zeroed the recorded cell, a late commit or close for the same editor
    // fails this test.
    return editor && m_editRow > 0 && indexWidget(model()->index(m_editRow - 1, m_editColumn - 1)) == editor;
}

void CMyGridWnd::commitData(QWidget* editor)
{
    if (m_committing || !isCurrentEditor(editor))
        return; // the focus went to the message about this very entry, or the editor is gone
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && m_editColumn >= kFirstCoordinate) {
        QString stored;
        QString message;
        if (!coordinateEntry(line->text(), stored, message)) {
            // The same refused entry committed again (Enter seen twice on its way) is told once.
            const bool told = m_refusedEditor == editor && m_refusedText == line->text();
            // The editor marks the refusal for finishEdit() and closeEditor(). The text is kept so
            // that a changed entry that is wrong again gets its own message.
            m_refusedEditor = editor;
            m_refusedText = line->text();
            if (!told) {
                // The message box runs an event loop of its own, in which another commit can
                // arrive; the flag turns it away.
                m_committing = true;
                AfxMessageBox(message, MB_OK | MB_ICONSTOP);
                m_committing = false;
            }
            // The focus returns even when the message was skipped. The base class is not called,
            // so the refused text does not reach the sheet.
            line->setFocus();
            return;
        }
        // The base class is handed the editor and not the text, so the converted entry has to be
        // in the editor before the call below.
        if (stored != line->text())
            line->setText(stored);
    }
    m_refusedEditor = nullptr;
    CSpreadsheetGrid::commitData(editor);
}

void CMyGridWnd::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!isCurrentEditor(editor))
        return;
    // Only a revert, which Qt's delegate sends for Esc, closes an editor whose entry was refused.
    // Clearing m_enterPending keeps a later close from moving on for this Enter.
    if (editor == m_refusedEditor && hint != QAbstractItemDelegate::RevertModelCache) {
        m_enterPending = false;
        return; // the entry was refused: the cell stays in edit
    }
    m_refusedEditor = nullptr;
    const bool enter = std::exchange(m_enterPending, false);
    // Copied because the fields are zeroed before the base class is called: anything it sends
    // again for this editor is then turned away by isCurrentEditor().
    const int row = m_editRow;
    const int col = m_editColumn;
    m_editRow = m_editColumn = 0;
    m_referenceLength = 0;
    // Undoes the Qt::TabFocus that edit() set for the time of the edit.
    setFocusPolicy(Qt::StrongFocus);
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    // The base class gets NoHint in place of next or previous, since Qt's own step knows nothing
    // of the passed-over name columns.
    CSpreadsheetGrid::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    // The grid takes the focus only if it or the editor has it; focus already gone to another
    // control stays there.
    if (hasFocus() || editor->hasFocus())
        setFocus();
    if (row > 0 && (enter || next || previous)) {
        // nextCell() and previousCell() start from the current cell, so the edited cell has to be
        // current first.
        setCurrentCell(row, col);
        // Tab in the last coordinate column and Enter go on to the next row; Tab elsewhere goes
        // one cell to the right.
        if (previous)
            previousCell();
        else
            nextCell();
    }
}

void CMyGridWnd::keyPressEvent(QKeyEvent* event)
{
    // These keys are handled here only while no cell is in edit; Enter in an open editor is caught
    // by eventFilter().
    if (state() != QAbstractItemView::EditingState) {
        if (isEnter(event)) {
            nextCell();
            event->accept();
            return;
        }
        // Qt usually reports Shift+Tab as Key_Backtab. Tab with Shift held has to be tested before
        // plain Tab, which would take it as a step forward.
        if (event->key() == Qt::Key_Backtab
            || (event->key() == Qt::Key_Tab && event->modifiers() & Qt::ShiftModifier)) {
            previousCell();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Tab) {
            nextCell();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            Copy();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            Paste();
            return;
        }
    }
    CSpreadsheetGrid::keyPressEvent(event);
    // Enter never goes on to the dialog (it would end it).
    if (isEnter(event))
        event->accept();
}

bool CMyGridWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            // The entry is committed (or refused and left in edit), then the next cell is edited.
            m_enterPending = true;
            // The flag is set before this call because closeEditor() reads it inside. A refusal
            // returns before closeEditor() is reached, so the flag is cleared here.
            if (!finishEdit())
                m_enterPending = false;
            return true;
        }
        if (key->key() != Qt::Key_F4)
            m_referenceLength = 0; // typing goes on after a clicked reference
    }
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary press, so Enter reaches
    // the branch above and not a shortcut.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)
        && isEnter(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return CSpreadsheetGrid::eventFilter(watched, event);
}

// --- point-and-click references -----------------------------------------------------------------

void CMyGridWnd::putReference(const CGridRange& range)
{
    QLineEdit* editor = activeEditor();
    if (!editor)
        return;
    const QString text = CFormulaEngine::rangeToText(range);
    // During a drag the reference put in last is selected, so that insert() replaces it instead of
    // adding another.
    if (m_referenceLength > 0)
        editor->setSelection(m_referenceStart, m_referenceLength);
    // Taken before insert(), which replaces a selection from its start and otherwise writes at the
    // caret.
    const int start = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
    editor->insert(text);
    m_referenceStart = start;
    m_referenceLength = int(text.size());
    editor->setSelection(m_referenceStart, m_referenceLength);
}

void CMyGridWnd::mousePressEvent(QMouseEvent* event)
{
    QLineEdit* editor = activeEditor();
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click becomes a reference only if it hits a cell other than the edited one, the entry
    // starts with "=" and the caret is not in front of that sign. Other clicks are ordinary ones.
    if (editor && event->button() == Qt::LeftButton && index.isValid()
        && !(index.row() + 1 == m_editRow && index.column() + 1 == m_editColumn)
        && editor->text().startsWith(QLatin1Char('='))
        && !(editor->cursorPosition() == 0 && !editor->hasSelectedText())) {
        m_referenceRow = index.row() + 1;
        m_referenceColumn = index.column() + 1;
        // With length 0, putReference() works from the editor's own caret or selection and not
        // from an earlier reference.
        m_referenceLength = 0;
        putReference(CGridRange::cell(m_referenceRow, m_referenceColumn));
        editor->setFocus();
        event->accept();
        return;
    }
    m_referenceRow = 0;
    CSpreadsheetGrid::mousePressEvent(event);
}

void CMyGridWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_referenceRow > 0 && (event->buttons() & Qt::LeftButton) && activeEditor()) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const int r = index.row() + 1;
            const int c = index.column() + 1;
            // The pressed cell stays a fixed corner, and min and max put the range in order: a
            // press on row 5, column 3 dragged to row 2, column 2 gives rows 2 to 5, columns 2 to
            // 3.
            putReference({std::min(r, m_referenceRow), std::min(c, m_referenceColumn), std::max(r, m_referenceRow),
                          std::max(c, m_referenceColumn)});
        }
        // Accepted even off the cells, so that the base class does not treat the drag as its own.
        event->accept();
        return;
    }
    CSpreadsheetGrid::mouseMoveEvent(event);
}

void CMyGridWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_referenceRow > 0) {
        m_referenceRow = 0;
        event->accept();
        return;
    }
    CSpreadsheetGrid::mouseReleaseEvent(event);
}

// --- copy and paste -----------------------------------------------------------------------------

bool CMyGridWnd::CanCopy() const
{
    return selectedBlock().isValid();
}

bool CMyGridWnd::CanPaste() const
{
    return m_copyRange.isValid() || !QGuiApplication::clipboard()->text().isEmpty();
}

bool CMyGridWnd::Copy()
{
    const CGridRange block = selectedBlock();
    if (!block.isValid())
        return false;
    // The range is remembered, not its contents: a later repeat copies what the cells hold then.
    m_copyRange = block;
    m_copiedText = sheet().copyText(block);
    QGuiApplication::clipboard()->setText(m_copiedText);
    return true;
}

bool CMyGridWnd::Paste()
{
    // Finishing comes first, so the paste works on a sheet that already has the open entry.
    if (!finishEdit())
        return false; // the entry in edit was refused
    if (selectedRanges().size() > 1) {
        AfxMessageBox(QStringLiteral("Pasting is not possible for multi-area selections."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!selectedBlock().isValid())
        setCurrentCell(1, 1);
    // What another program put on the clipboard since the copy inside the grid wins over it.
    if (m_copyRange.isValid() && QGuiApplication::clipboard()->text() != m_copiedText)
        m_copyRange = {};
    const bool pasted = m_copyRange.isValid() ? repeatCopyRange() : pasteClipboardText();
    if (!pasted)
        AfxMessageBox(pasteFailure(), MB_OK | MB_ICONEXCLAMATION);
    return pasted;
}

bool CMyGridWnd::repeatCopyRange()
{
    const CGridRange target = selectedBlock();
    // Further blocks are added only where they fit whole. Two copied rows over target rows 1 to 5
    // go to rows 1 and 3; a block at row 5 would end at 5 + 2 - 1 = 6.
    const int height = m_copyRange.rows();
    const int width = m_copyRange.cols();
    // A failed copy returns before commit(); the rule that a failed paste changes nothing rests on
    // this.
    CSpreadsheetTransaction paste(sheet(), QStringLiteral("Paste"));
    // At least one block, however small the target.
    for (int row = target.top; row == target.top || row + height - 1 <= target.bottom; row += height)
        for (int col = target.left; col == target.left || col + width - 1 <= target.right; col += width)
            if (!sheet().copyCells(m_copyRange, row, col))
                return false;
    return paste.commit();
}

bool CMyGridWnd::pasteClipboardText()
{
    QString text = QGuiApplication::clipboard()->text();
    // The pairs are replaced first, or each would become two line breaks and add an empty row.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only empty lines at the end are dropped; those in between stay, so the rows below keep their
    // places.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return false;
    const CGridRange target = selectedBlock();
    // Coordinates are read as lengths, as if typed.
    for (QString& line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size(); ++c) {
            // Cell c lands in column target.left + c. Pasting at column 1 leaves the first cell as
            // a name; pasting at column 2 reads it as a length.
            if (target.left + c < kFirstCoordinate)
                continue;
            QString stored;
            QString message;
            // The cells are read before the sheet is touched, so one bad coordinate stops the
            // whole paste. Its own message is dropped in favour of the general one in Paste().
            if (!coordinateEntry(cells[c], stored, message))
                return false;
            cells[c] = stored;
        }
        line = cells.join(QLatin1Char('\t'));
    }
    if (!sheet().pasteText(target.top, target.left, lines.join(QLatin1Char('\n'))))
        return false;
    setCurrentCell(target.top, target.left);
    return true;
}

void CMyGridWnd::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setData(int(ID_EDIT_COPY));
    copy->setEnabled(CanCopy());
    QAction* paste = menu.addAction(QStringLiteral("&Paste"));
    paste->setData(int(ID_EDIT_PASTE));
    paste->setEnabled(CanPaste());
    // exec() returns null when the menu is dismissed, which matches neither action.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy)
        Copy();
    else if (chosen == paste)
        Paste();
}

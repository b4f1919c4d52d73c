#pragma once
// CGridCtrl: a grid of cells (lines and columns) with fixed lines and columns, the grid under the
// inspectors' two-column grids. Each cell holds a text, a kind (ETCellType), an image of the grid's
// image list (-1: none) and a property (an integer of the owner's: the inspectors store their
// row number there). Texts are drawn as they stand, never as markup.
//
// What the user does with a cell depends on its kind:
//  - ctText: a click opens the in-place editor (a unit edit when CellUnit gives a unit, else a
//    plain line edit) over the cell; Enter or leaving the editor puts a changed text into the cell
//    and calls EndEdit (an unchanged text is no edit), Escape drops it;
//  - ctDropList: a click opens a list filled by FillDropList; the entry chosen goes to ListSelect;
//  - ctCheck, ctTriState, ctSection: a click calls EndEdit;
//  - ctEllipsis: a click on the "..." button at the cell's right calls OnEllipsisButtonPressed;
//  - ctReadOnly, ctHeading: nothing.
// Lines whose first cell is a heading or a section are drawn as one cell over all columns.
//
// clickCell, editCell and chooseFromList do what the mouse and keyboard do, for the program's
// scripted use and its tests.
#include "QMTCore/gui/GridCellType.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QVector>

class CGridModel;
class QComboBox;
class QLineEdit;

// A cell's place: line and column (both -1: no cell).
struct CGridCell
{
    int row = -1;
    int col = -1;
};

// Everything a cell holds (GetItem fills it for row and col).
struct CGridItem
{
    int row = 0;
    int col = 0;
    QString text{};
    ETCellType type = ctReadOnly;
    int image = -1;
    int property = 0;
};

class QPrinter;

class CGridCtrl : public QTableView
{
    Q_OBJECT

public:
    // Side of the cell images, and width of the "..." button.
    static constexpr int imageSize = 16;
    static constexpr int buttonWidth = 20;

    explicit CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0, QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // --- shape
    bool DeleteAllItems();
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int rows);
    bool SetFixedColumnCount(int cols);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedCols; }
    bool SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;
    // Shares the client width out among the columns.
    void ExpandColumnsToFit();
    // Whether cells can be selected (the grids of the inspectors switch it off).
    void EnableSelection(bool enable);
    bool IsSelectable() const { return m_selectable; }
    void SetBkColor(const QColor& color);
    QColor GetBkColor() const;
    void SetImageList(const QVector<QPixmap>& images)
    {
        m_images = images;
        viewport()->update();
    }
    const QVector<QPixmap>& GetImageList() const { return m_images; }

    // --- cells (false for a cell outside the grid)
    bool SetItemText(int row, int col, const QString& text);
    QString GetItemText(int row, int col) const;
    bool SetItemType(int row, int col, ETCellType type);
    bool SetItemImage(int row, int col, int image);
    bool SetItemProperty(int row, int col, int property);
    bool GetItem(CGridItem& item) const;
    bool IsValid(const CGridCell& cell) const;
    bool IsValid(int row, int col) const { return IsValid(CGridCell{row, col}); }
    // The cell at a point of the viewport; {-1, -1} outside the cells.
    CGridCell GetCellFromPt(const QPoint& point) const;
    // The rectangle of a cell in the viewport (spanning lines: the whole line).
    QRect CellRect(int row, int col) const;
    // The "..." button of an ellipsis cell.
    QRect EllipsisButtonRect(int row, int col) const;
    // The width a cell needs to show its text whole, with its image or button and the room the
    // grid keeps about them: for a heading over both columns that carries a value, its text in
    // the first column's place and the value in the second's; 0 for a heading over both columns
    // without a value and for a cell outside the grid.
    int CellContentWidth(int row, int col) const;

    // The in-place editor or drop list that is open, of any grid; null when none.
    static QWidget* ActiveEdit();

    // --- printing
    // Asks for a printer in the print dialog and prints the grid on it; false when cancelled.
    bool Print();
    // Prints every line of the grid, the columns in the proportions they have on the screen, a
    // ruled cell each, over as many pages as the lines need.
    void PrintTo(QPrinter& printer) const;

    // --- what the user does
    // A click on the cell as the mouse gives it (for an ellipsis cell: on its button).
    void clickCell(int row, int col);
    // Opens the in-place editor of a text cell, types text and presses Enter. False when the cell
    // is no text cell.
    bool editCell(int row, int col, const QString& text);
    // Opens the drop list of a drop-list cell and chooses entry index (0-based); false when the
    // cell is no drop list or the entry does not exist.
    bool chooseFromList(int row, int col, int index);
    // The entries the drop list of the cell would offer, and its current entry.
    QStringList dropListOf(int row, int col, int* current = nullptr);

protected:
    // After an in-place edit (the cell holds the typed text) or a click on a check, tri-state or
    // section cell: whether the owner took the change; error may say why not.
    virtual bool EndEdit(const CGridCell& cell, QString& error);
    // When a drop list opens: fills list and answers the 0-based current entry or -1.
    virtual int FillDropList(const CGridCell& cell, QStringList& list);
    // When an entry is chosen (0-based): whether the owner took it.
    virtual bool ListSelect(const CGridCell& cell, int index);
    virtual void OnEllipsisButtonPressed(const CGridCell& cell);
    // The unit (ETUnit) of a text cell's value, for its editor; -1: a plain text.
    virtual int CellUnit(const CGridCell& cell);
    // Before an in-place edit starts.
    virtual void OnEditCell(int row, int col);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class CGridDelegate;
    bool openEditor(int row, int col);
    void commitEditor();
    void closeEditor();
    bool openDropList(int row, int col);
    void dropListChosen(int index);
    void updateSpans();

    CGridModel* m_model = nullptr;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_selectable = true;
    QVector<QPixmap> m_images;
    QPointer<QLineEdit> m_editor;
    QPointer<QComboBox> m_dropList;
    CGridCell m_editCell;
    QString m_editOriginal;
    bool m_committing = false;
};

#pragma once
// CTwoColGrid: the label and value grid of the project manager bar. Column 0 holds the row
// labels, column 1 the values, one line per shown row of the inspector it owns; each line keeps
// the inspector's row number as the property of both its cells. It turns the inspector's cell
// kinds into grid cells, routes clicks, typed text, drop-list choices and "..." buttons back to
// the inspector, and puts the help of the row under the mouse into the help pane (refused entries
// show there as warnings). Texts are shown as they stand: a label or value holding markup, a
// section name or a path is never taken for markup.
//
// Abstract: the Modify, Filter and Grid tabs derive from it (OnWindowChange). After every
// accepted edit OnEditChange runs (the Modify tab applies and reloads there), then the grid
// refills from the inspector. Without an inspector the grid shows " Nothing selected ".
#include "QMTCore/gui/GridCtrl.h"
#include "toolkit/CmdTarget.h"

#include <memory>

class CInspector;
class CWindowFilter;

class CTwoColGrid : public CGridCtrl
{
    Q_OBJECT

public:
    // Help id of the grid window, and of rows without help of their own (the tabs set theirs).
    static constexpr int WINDOW_HELP_ID = 20777;
    static constexpr int DEFAULT_ROW_HELP_ID = 20770;
    // The text shown without an inspector (a blank on each side).
    static const char* const NothingSelected;
    // The warning of a refused entry that gave no reason.
    static const char* const InvalidEntry;

    // background: the grid's colour; an invalid colour keeps the control's own.
    explicit CTwoColGrid(const QColor& background = QColor(), QWidget* parent = nullptr);
    ~CTwoColGrid() override;

    // Empties the grid, deletes the inspector and shows " Nothing selected ".
    virtual void Reset();
    // After every accepted edit; the tabs override it.
    virtual void OnEditChange();
    // The active window changed; the tabs override it.
    virtual bool OnWindowChange(const CWindowFilter& filter) = 0;
    // Fills the lines from the inspector, from line firstLine on (0: the whole grid anew).
    virtual void FillGrid(int firstLine);
    // Fills the whole grid anew from the same inspector (after an edit): the grid stays scrolled
    // where the user left it.
    void RefillInPlace();
    // Writes one line (label, value, the row as property, the kind and image) and advances line.
    void FillLine(int& line, int row, ETCellType type, const QString& label, const QString& value, int image);

    // The inspector shown (owned; null: nothing to show). SetInspector deletes the one before.
    CInspector* inspector() const { return m_inspector.get(); }
    void SetInspector(CInspector* inspector);
    int windowHelpId() const { return m_windowHelpId; }
    int defaultRowHelpId() const { return m_defaultRowHelpId; }
    void setDefaultRowHelpId(int id) { m_defaultRowHelpId = id; }
    // The filter last given to the tab (not owned).
    const CWindowFilter* filter() const { return m_filter; }
    // The windows are gone (the project was closed): the filter is forgotten until the next
    // window change.
    void forgetWindow() { m_filter = nullptr; }

    // The help-mode hit test: the help of the row at the point (x in the low word of lParam, y in
    // the high word; viewport coordinates) as a context-help pop-up at the cursor. Answers 0.
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    // The grid goes: the inspector first.
    bool DestroyWindow();

    // The images of the cells (bitmap 7002: check boxes, arrow, plus and minus, "...", type icons).
    static QVector<QPixmap> CellImages();

protected:
    bool EndEdit(const CGridCell& cell, QString& error) override;
    int FillDropList(const CGridCell& cell, QStringList& list) override;
    bool ListSelect(const CGridCell& cell, int index) override;
    void OnEllipsisButtonPressed(const CGridCell& cell) override;
    int CellUnit(const CGridCell& cell) override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    // The hover help of the row under point (viewport coordinates).
    void OnMouseMove(const QPoint& point);
    // Sizes the two columns to the client width: half each (the Modify tab divides its own way).
    virtual void halveColumns();
    int propertyOf(const CGridCell& cell) const;

    CWindowFilter* m_filter = nullptr;
    int m_windowHelpId = WINDOW_HELP_ID;
    int m_defaultRowHelpId = DEFAULT_ROW_HELP_ID;

private:
    std::unique_ptr<CInspector> m_inspector;
    CGridCell m_hover;
    bool m_imagesGiven = false;
};

#pragma once
// CObjGridChildFrm: a spreadsheet report window of its own (the graphic windows show the same
// view in their spreadsheet tab). The window owns its document and its view. Besides what the
// view answers, it reads a workbook into the window (ID_GRID_OPEN_WORKBOOK: the cells read
// replace the grid's and the window no longer follows a report) and saves the window as a
// workbook (ID_GRID_SAVE_WORKBOOK), asking for the file each time.
#include "toolkit/CmdTarget.h"

#include <QMdiSubWindow>

#include <memory>

class CObjGridDoc;
class CObjGridView;

class CObjGridChildFrm : public QMdiSubWindow, public CCmdTarget
{
    Q_OBJECT

public:
    static constexpr int ID_GRID_SAVE_WORKBOOK = 32773;
    static constexpr int ID_GRID_OPEN_WORKBOOK = 32786;

    // The window takes the document (a new one when none is given) and makes its view on it.
    explicit CObjGridChildFrm(CObjGridDoc* document = nullptr, QWidget* parent = nullptr);
    ~CObjGridChildFrm() override;

    CObjGridView* gridView() const { return m_view; }
    CObjGridDoc* document() const { return m_document.get(); }

    // The two commands with the file given (the commands ask for it): false, with the reason
    // shown, when the file cannot be read or written; the grid (or the file on disk) is then as
    // it was.
    bool openWorkbook(const QString& path);
    bool saveWorkbook(const QString& path);

private:
    std::unique_ptr<CObjGridDoc> m_document;
    CObjGridView* m_view;
};

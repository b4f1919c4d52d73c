#pragma once
// CTerView: a view whose window is the rich text control (platform/RichText). It routes the
// program's commands to the control (command ids 53610 to 53726 are control command id - 53000,
// enabled and checked as the control says; an id the control has no command for is disabled),
// pastes a clipboard picture before text, prints and previews page by page (each page in its own
// orientation, the main frame's bars hidden during the preview), moves the text to and from a
// document stream in 16,384-byte pieces, and answers the control's events: its messages, a click
// in the page header or footer (header and footer editing), and the position notice of a double
// click (OnPositionNotify).
#include "RichText/RichTextControl.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/View.h"

#include <QByteArray>
#include <QWidget>

class CCmdUI;
class QIODevice;
class QMimeData;
class QPrinter;

class CTerView : public QWidget, public CView, public CCmdTarget
{
    Q_OBJECT

public:
    // The piece in which the text moves to and from a stream.
    static constexpr int kTransferPiece = 16384;

    explicit CTerView(QWidget* parent = nullptr);
    ~CTerView() override;

    CRichTextControl* control() const { return m_control; }

    // Commands of the control.
    bool SendControlCommand(int command);
    bool IsControlCommandEnabled(int command) const;
    bool GetControlCommandCheck(int command) const;

    // The document text: the control's text taken as a block (GetDocumentText), stored with its
    // length (Serialize) or without (SerializeRaw). Loading a stream that ends early raises
    // CArchiveException (endOfFile) and leaves the text as it was; a write that fails raises it
    // (generic).
    void GetDocumentText();
    const QByteArray& documentText() const { return m_text; }
    void Serialize(QIODevice& stream, bool storing);
    virtual void SerializeRaw(QIODevice& stream, bool storing);
    virtual void ClearText();
    virtual void ReadText(QIODevice& stream, quint32 count);
    virtual void WriteText(QIODevice& stream);

    // Paste: a picture (bitmap, device-independent bitmap, metafile or enhanced metafile) before
    // text; an empty clipboard or one in an unknown format pastes nothing.
    void OnEditPaste();
    // Paste is enabled when the clipboard holds a picture or text and the text can be edited.
    bool CanPaste() const;
    virtual void PasteClipboardPicture();
    virtual void PasteClipboardText();
    // The clipboard formats the paste looks for (MIME types).
    static bool hasPictureFormat(const QMimeData& data);
    static bool hasTextFormat(const QMimeData& data);

    // Printing.
    void OnFilePrint();
    void OnFilePrintPreview();
    // Prints the pages of the printer's range (all when none) into the printer; preview: the
    // pages go to a preview (the bars of the main frame are hidden meanwhile by the caller).
    void PrintTo(QPrinter& printer, bool preview);
    // Inserts a picture file at the caret (a message for one that cannot be read).
    bool InsertPictureFile(const QString& path);

    virtual void OnControlCommand606();
    virtual void OnUpdateControlCommand606(CCmdUI* cmdUI);
    // The control's events; returns the event's answer.
    virtual long OnControlEvent(int event, int code, const QVariant& data);
    // A double click in the text at (line, column).
    virtual void OnPositionNotify(int line, int column);

protected:
    // Printing steps.
    virtual bool OnPreparePrinting(QPrinter& printer, bool preview);
    virtual void OnBeginPrinting();
    virtual void OnEndPrinting();
    virtual void OnPrepareDC(QPrinter& printer, int page);
    virtual void OnPrint(QPainter& painter, int page, bool preview);
    virtual void OnEndPrintPreview();
    // The document is marked modified when the text changes.
    virtual void OnTextChange();

    // Pastes the clipboard's picture at the caret -> its id (-1: none, after a message when the
    // picture could not be read).
    int PasteClipboardImage();

    CRichTextControl* m_control = nullptr;

private:
    void mapControlCommand(UINT id, int command, bool update = true);

    QByteArray m_text; // the transfer copy of the control's text
};

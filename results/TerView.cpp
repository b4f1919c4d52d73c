/*
 * Binds a rich text control to the program's menus, clipboard, printers and document streams. The
 * constructor creates the control, maps command ids to it and connects its signals, so user
 * actions enter through the mapped lambdas and control events come back through OnControlEvent and
 * OnTextChange. Printing runs from OnFilePrint or OnFilePrintPreview through OnPreparePrinting to
 * PrintTo, which holds the control in its printing state while it draws the pages. Storing copies
 * the control's text into m_text, which WriteText sends and then clears; loading goes through
 * ReadText to the control and leaves m_text alone.
 */
#include "results/TerView.h"

#include "RichText/TextCommands.h"
#include "results/ProgramFrame.h"
#include "toolkit/CmdUI.h"
#include "toolkit/Document.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/ArchiveException.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QIODevice>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtEndian>

namespace {

// Menu command ids of the text commands: control command + 53000.
constexpr int kCommandBase = 53000;
// The constructor subtracts kCommandBase from these, so 53610 runs control command 610. The list
// has gaps, so a further id reaches the control only once it is added here or mapped on its own.
constexpr UINT kMappedIds[] = {
    53610, 53611, 53612, 53613, 53615, 53616, 53617, 53618, 53619, 53620, 53621, 53623, 53624, 53625, 53628, 53629,
    53630, 53631, 53632, 53633, 53635, 53637, 53638, 53643, 53646, 53647, 53648, 53649, 53650, 53651, 53652, 53653,
    53654, 53655, 53656, 53657, 53658, 53659, 53660, 53661, 53662, 53663, 53666, 53667, 53670, 53671, 53672, 53673,
    53674, 53675, 53676, 53677, 53680, 53685, 53686, 53687, 53688, 53689, 53690, 53691, 53692, 53693, 53694, 53695,
    53696, 53697, 53698, 53699, 53700, 53701, 53702, 53710, 53711, 53717, 53718, 53723, 53724, 53726};

// The framework's standard command ids the view answers.
constexpr UINT ID_EDIT_CLEAR = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

// Clipboard formats: the picture formats in the order the paste prefers them, and text.
const char* const kPictureFormats[] = {"image/x-wmf", "image/x-emf", "image/bmp", "application/x-qt-image",
                                       "image/png"};
const char* const kTextFormats[] = {"text/plain", "text/html"};

} // namespace

// The control is a child of the view, so Qt deletes it with the view and the destructor has
// nothing to do.
CTerView::CTerView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_control = new CRichTextControl(this);
    layout->addWidget(m_control);
    // Focus given to the view goes on to the control, so typing reaches the text.
    setFocusProxy(m_control);
    // The lambda calls a virtual method when the event arrives, so an override in a derived class
    // is used although the connection is made here. The event's answer is dropped on this path.
    connect(m_control, &CRichTextControl::eventRaised, this,
            [this](int event, int code, const QVariant& data) { OnControlEvent(event, code, data); });
    connect(m_control, &CRichTextControl::textChanged, this, [this] { OnTextChange(); });

    for (UINT id : kMappedIds)
        mapControlCommand(id, int(id) - kCommandBase);
    // Commands that do something else than their control command.
    mapCommand(53630, [this] { OnEditPaste(); });
    mapUpdateCommandUI(53630, [this](CCmdUI* ui) { ui->Enable(CanPaste()); });
    mapCommand(53643, [this] { OnFilePrint(); });
    mapCommand(53717, [this] { OnFilePrintPreview(); });
    mapCommand(53660, [this] {
        QFileDialog dialog(this, QStringLiteral("Insert Picture"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
        if (AfxRunModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            InsertPictureFile(dialog.selectedFiles().first());
    });
    mapUpdateCommandUI(53660, [this](CCmdUI* ui) { ui->Enable(IsControlCommandEnabled(tcInsertPicture)); });
    mapControlCommand(ID_EDIT_CUT, tcCut);
    mapControlCommand(ID_EDIT_COPY, tcCopy);
    mapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    mapUpdateCommandUI(ID_EDIT_PASTE, [this](CCmdUI* ui) { ui->Enable(CanPaste()); });
    mapControlCommand(ID_EDIT_FIND, tcFind);
    // The Edit menu's Undo and Delete work on the text while a text view is the active one.
    mapControlCommand(ID_EDIT_UNDO, tcUndo);
    mapControlCommand(ID_EDIT_CLEAR, tcDelete);
    mapControlCommand(ID_EDIT_REPEAT, tcFindNext);
    mapControlCommand(ID_EDIT_REPLACE, tcReplace);
    mapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    mapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    // Mapped under the control command number itself, without kCommandBase, and through two
    // virtual methods so that a derived class can replace the behaviour.
    mapCommand(tcShowParagraphMarks, [this] { OnControlCommand606(); });
    mapUpdateCommandUI(tcShowParagraphMarks, [this](CCmdUI* ui) { OnUpdateControlCommand606(ui); });
}

CTerView::~CTerView() = default;

// Binds a menu id to a control command. With update set, the menu item also asks the control for
// its enabled and checked state; without it only the action is bound.
void CTerView::mapControlCommand(UINT id, int command, bool update)
{
    mapCommand(id, [this, command] { SendControlCommand(command); });
    if (update)
        mapUpdateCommandUI(id, [this, command](CCmdUI* ui) {
            ui->Enable(IsControlCommandEnabled(command));
            ui->SetCheck(GetControlCommandCheck(command) ? 1 : 0);
        });
}

// Returns false both for a command that is disabled and for one the control did not carry out. The
// enabled test also covers a null control, so the call after it can use the pointer directly.
bool CTerView::SendControlCommand(int command)
{
    if (!IsControlCommandEnabled(command))
        return false;
    return m_control->runCommand(command);
}

bool CTerView::IsControlCommandEnabled(int command) const
{
    return m_control && m_control->isCommandEnabled(command);
}

bool CTerView::GetControlCommandCheck(int command) const
{
    return m_control && m_control->isCommandChecked(command);
}

void CTerView::OnControlCommand606()
{
    SendControlCommand(tcShowParagraphMarks);
}

void CTerView::OnUpdateControlCommand606(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsControlCommandEnabled(tcShowParagraphMarks));
    cmdUI->SetCheck(GetControlCommandCheck(tcShowParagraphMarks) ? 1 : 0);
}

// A view without a document is allowed; the change then marks nothing.
void CTerView::OnTextChange()
{
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(true);
}

// ---------------------------------------------------------------------------------------------
// Events

long CTerView::OnControlEvent(int event, int code, const QVariant& data)
{
    if (event == CRichTextControl::eventMessage) {
        // The data is a list with the text first and the title second. value(1) yields an empty
        // title when the list has just one entry, where an index would be out of range.
        const QStringList message = data.toStringList();
        if (!message.isEmpty() && !message[0].isEmpty()) {
            MessageBox(nullptr, message[0], message.value(1), MB_OK);
            return 1;
        }
    } else if (event == CRichTextControl::eventBandClick && code == 9) {
        const QPoint at = data.toPoint();
        const CRichTextControl::EArea area = m_control->areaAt(at);
        if (area != CRichTextControl::areaBody) {
            // Run only while header and footer editing is off, so a click in a band during editing
            // just moves the caret.
            if (!m_control->isCommandChecked(tcEditHeaderFooter))
                m_control->runCommand(tcEditHeaderFooter);
            m_control->moveCaretToBand(area == CRichTextControl::areaHeader);
            QTextEdit* band = m_control->edit(area);
            // The point is in the control's coordinates, while cursorForPosition expects those of
            // the band's viewport. Without the mapping the caret would land in the wrong place.
            band->setTextCursor(band->cursorForPosition(band->viewport()->mapFrom(m_control, at)));
            band->setFocus();
        }
    } else if (event == CRichTextControl::eventPositionNotify && code == 9) {
        int line = 0, column = 0;
        // A point that gives no text position raises no notice, so OnPositionNotify does not see
        // the initial zeros of a failed lookup.
        if (m_control->positionAtPoint(data.toPoint(), &line, &column))
            OnPositionNotify(line, column);
    }
    return 0;
}

void CTerView::OnPositionNotify(int, int)
{
}

// ---------------------------------------------------------------------------------------------
// Paste

bool CTerView::hasPictureFormat(const QMimeData& data)
{
    if (data.hasImage())
        return true;
    // Looks for raw formats that hasImage did not report. Finding one shows only that the data is
    // present, not that it can be decoded; PasteClipboardImage finds that out.
    for (const char* f : kPictureFormats)
        if (data.hasFormat(QLatin1String(f)))
            return true;
    return false;
}

bool CTerView::hasTextFormat(const QMimeData& data)
{
    if (data.hasText())
        return true;
    for (const char* f : kTextFormats)
        if (data.hasFormat(QLatin1String(f)))
            return true;
    return false;
}

// Uses the same two format tests as OnEditPaste, so the menu state and the action agree on what
// can be pasted. The read-only test applies to the area the control reports as current, which can
// be a header or footer.
bool CTerView::CanPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QTextEdit* edit = m_control->edit(m_control->area());
    return data && !edit->isReadOnly() && (hasPictureFormat(*data) || hasTextFormat(*data));
}

void CTerView::OnEditPaste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // The picture test comes first, so a clipboard that offers both image/png and text/html pastes
    // the picture.
    if (hasPictureFormat(*data))
        PasteClipboardPicture();
    else if (hasTextFormat(*data))
        PasteClipboardText();
}

int CTerView::PasteClipboardImage()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return -1;
    // A null image means that nothing has been decoded yet. Qt's own image is tried first, then
    // the raw formats in list order; the first one that loads stops further attempts, because the
    // loop tests isNull before each load.
    QImage image;
    if (data->hasImage())
        image = qvariant_cast<QImage>(data->imageData());
    for (const char* f : kPictureFormats)
        if (image.isNull() && data->hasFormat(QLatin1String(f)))
            image.loadFromData(data->data(QLatin1String(f)));
    if (image.isNull()) {
        MessageBox(nullptr, QStringLiteral("The picture on the clipboard is in a format that cannot be shown here."),
                   QStringLiteral("Paste"), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return m_control->insertPicture(image);
}

// Drops the picture id; a derived class that needs it can override this and call
// PasteClipboardImage itself.
void CTerView::PasteClipboardPicture()
{
    PasteClipboardImage();
}

void CTerView::PasteClipboardText()
{
    SendControlCommand(tcPaste);
}

// A negative result from the control means failure, and the control supplies the message text
// through error.
bool CTerView::InsertPictureFile(const QString& path)
{
    QString error;
    if (m_control->insertPictureFile(path, &error) >= 0)
        return true;
    AfxMessageBox(error, MB_ICONEXCLAMATION);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Printing

bool CTerView::OnPreparePrinting(QPrinter& printer, bool preview)
{
    const CRichTextControl::PageInfo info = m_control->pageInfo();
    printer.setFromTo(printer.fromPage() > 0 ? printer.fromPage() : 1,
                      printer.toPage() > 0 ? std::min(printer.toPage(), info.pageCount) : info.pageCount);
    if (preview)
        if (CProgramFrame* frame = CProgramFrame::get())
            frame->hideBarsForPreview(true);
    return info.pageCount > 0;
}

void CTerView::OnBeginPrinting()
{
    m_control->setPrinting(true);
}

void CTerView::OnEndPrinting()
{
    m_control->setPrinting(false);
}

// Page numbers are 1-based here and 0-based in the control. This has to run before the page is
// started, which is why PrintTo calls it ahead of begin and newPage.
void CTerView::OnPrepareDC(QPrinter& printer, int page)
{
    // Each page prints in its own orientation.
    printer.setPageOrientation(m_control->pageOrientation(page - 1) == 2 ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

void CTerView::OnPrint(QPainter& painter, int page, bool)
{
    m_control->printPage(painter, page - 1);
}

void CTerView::OnEndPrintPreview()
{
    if (CProgramFrame* frame = CProgramFrame::get())
        frame->hideBarsForPreview(false);
}

// Prints from the range stored in the printer, where 0 means unset. With 12 pages, 0 to 0 prints 1
// to 12 and 3 to 50 prints 3 to 12. With no pages the loop does not run and the painter is never
// started.
void CTerView::PrintTo(QPrinter& printer, bool preview)
{
    const RichText::PageSetup& setup = m_control->pageSetup();
    // Puts the origin at the corner of the paper instead of the printable area.
    printer.setFullPage(true);
    // The setup is in twips, 1440 to the inch: a width of 12240 gives 8.5 inches and a height of
    // 15840 gives 11.
    printer.setPageSize(QPageSize(QSizeF(setup.paperWidth / 1440.0, setup.paperHeight / 1440.0), QPageSize::Inch));
    const int from = printer.fromPage();
    const int to = printer.toPage();
    printer.setFromTo(from, to);
    OnBeginPrinting();
    // Read after OnBeginPrinting, so the count is taken in the same control state in which the
    // pages are drawn.
    const int count = m_control->pageInfo().pageCount;
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? std::min(to, count) : count;
    QPainter painter;
    for (int page = first; page <= last; ++page) {
        OnPrepareDC(printer, page);
        // The painter starts only after the first page's orientation is set, and begin opens that
        // page itself. Later pages need newPage, and calling it for the first would put out a
        // blank sheet.
        if (page == first) {
            if (!painter.begin(&printer))
                break;
        } else {
            printer.newPage();
        }
        OnPrint(painter, page, preview);
    }
    // The painter is inactive when begin failed or no page was due. OnEndPrinting below runs in
    // those cases too, so the control does not stay in its printing state.
    if (painter.isActive())
        painter.end();
    OnEndPrinting();
}

void CTerView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(0, 0);
    const int pages = m_control->pageInfo().pageCount;
    QPrintDialog dialog(&printer, this);
    // The upper limit is at least 1, so the dialog gets a valid range even for a text with no
    // pages.
    dialog.setMinMax(1, std::max(1, pages));
    if (!OnPreparePrinting(printer, false))
        return;
    // Clears the range that OnPreparePrinting filled in, so PrintTo prints the whole text unless
    // the dialog sets a range.
    printer.setFromTo(0, 0);
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return;
    PrintTo(printer, false);
}

void CTerView::OnFilePrintPreview()
{
    // Page breaks are renewed first, because OnPreparePrinting reads the page count next.
    m_control->runCommand(tcRepaginate);
    QPrinter printer(QPrinter::HighResolution);
    if (!OnPreparePrinting(printer, true)) {
        OnEndPrintPreview();
        return;
    }
    printer.setFromTo(0, 0);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // The dialog emits this whenever it has to build its pages, so PrintTo can run more than once
    // per preview and must leave the control ready for another run.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p, true); });
    AfxRunModal(dialog);
    OnEndPrintPreview();
}

// ---------------------------------------------------------------------------------------------
// Document text

void CTerView::GetDocumentText()
{
    m_text = m_control->textData();
}

// The stored form is a 4-byte little-endian length followed by the text, so 300 bytes of text
// begin with 2C 01 00 00. The fixed byte order keeps the stream independent of the machine.
void CTerView::Serialize(QIODevice& stream, bool storing)
{
    if (storing) {
        GetDocumentText();
        uchar length[4];
        qToLittleEndian<quint32>(quint32(m_text.size()), length);
        if (stream.write(reinterpret_cast<const char*>(length), 4) != 4)
            throw CArchiveException(CArchiveException::generic, stream.errorString());
        WriteText(stream);
    } else {
        uchar length[4];
        if (stream.read(reinterpret_cast<char*>(length), 4) != 4)
            throw CArchiveException(CArchiveException::endOfFile, QStringLiteral("The text ends before its length."));
        ReadText(stream, qFromLittleEndian<quint32>(length));
    }
}

void CTerView::SerializeRaw(QIODevice& stream, bool storing)
{
    if (storing) {
        GetDocumentText();
        WriteText(stream);
    } else {
        // With no stored length, everything from the current position onward is taken as text, so
        // nothing else can follow it in the stream.
        const qint64 available = stream.isSequential() ? stream.bytesAvailable() : stream.size() - stream.pos();
        ReadText(stream, quint32(std::max<qint64>(available, 0)));
    }
}

// Sends m_text, so GetDocumentText must have run before. 40,000 bytes go out as 16,384, 16,384 and
// 7,232. The copy is released and the control marked unmodified only after the last piece; a
// failed write throws earlier and leaves the modified state as it was.
void CTerView::WriteText(QIODevice& stream)
{
    const qsizetype length = m_text.size();
    for (qsizetype at = 0; at < length; at += kTransferPiece) {
        const qsizetype piece = std::min<qsizetype>(kTransferPiece, length - at);
        if (stream.write(m_text.constData() + at, piece) != piece)
            throw CArchiveException(CArchiveException::generic, stream.errorString());
    }
    m_text.clear();
    m_control->setModified(false);
}

// Collects the whole text in a local block and hands it to the control only when complete, so an
// exception midway has not touched the control. A piece shorter than requested counts as the end
// of the stream. A count of 0 skips the loop and sets an empty text.
void CTerView::ReadText(QIODevice& stream, quint32 count)
{
    QByteArray block(qsizetype(count) + 1, '\0');
    for (quint32 at = 0; at < count; at += kTransferPiece) {
        const qint64 piece = std::min<qint64>(kTransferPiece, count - at);
        if (stream.read(block.data() + at, piece) != piece)
            throw CArchiveException(CArchiveException::endOfFile, QStringLiteral("The text ends before its length."));
    }
    // Drops the spare zero byte, so the control receives exactly count bytes.
    block.truncate(count);
    m_control->setTextData(block);
}

void CTerView::ClearText()
{
    // A cleared text is one carriage return, not an empty block.
    m_control->setTextData(QByteArray("\r"));
}

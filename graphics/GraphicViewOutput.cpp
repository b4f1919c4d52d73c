// The graphic view's pictures for the outside: printing (and its preview), the picture copied to
// the clipboard and the recording of an animation.
#include "graphics/GraphicView.h"

#include "QMTCore/gui/AVIGenerator.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/ResultCase.h"
#include "results/ProgramFrame.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <GL/gl.h>

#include <cmath>
#include <numbers>

// One flag for all views: OnFilePrintPreview() raises it before the preview dialog opens and
// OnEndPrintPreview() clears it once the dialog has closed.
bool CGraphicView::smPrintPreview = false;

namespace {

// The largest side of the off-screen print picture.
constexpr int kMaxPrintPixels = 3000;

// Keeps a value and puts it back when the scope ends.
template <class T, class Set>
struct Restore
{
    // The value to put back. It stays readable while the object lives, so the animation loop can
    // use it as the unchanged original while the live setting swings.
    T value;
    Set set;
    ~Restore() { set(value); }
};
// Lets the types be deduced from the braces, which matters because the setter is a lambda whose
// type cannot be written out.
template <class T, class Set>
Restore(T, Set) -> Restore<T, Set>;

// A frame as the window shows it: the colours it holds whatever their alpha (the background is
// cleared transparent), opaque.
QImage opaque(const QImage& frame)
{
    // Premultiplied formats are handled like the straight ones, by copying the bytes. A normal
    // conversion would divide the colours by their alpha and turn fully transparent pixels black.
    const bool argb = frame.format() == QImage::Format_ARGB32 || frame.format() == QImage::Format_ARGB32_Premultiplied;
    const bool rgba =
        frame.format() == QImage::Format_RGBA8888 || frame.format() == QImage::Format_RGBA8888_Premultiplied;
    // A null frame also leaves here and stays null, so callers can test the result with isNull().
    if (!argb && !rgba)
        return frame.convertToFormat(QImage::Format_RGB32);
    // The target has the same byte layout as the source, with the alpha byte merely ignored, so
    // rows can be copied without reordering channels.
    QImage out(frame.size(), argb ? QImage::Format_RGB32 : QImage::Format_RGBX8888);
    for (int y = 0; y < frame.height(); ++y) {
        const uchar* from = frame.constScanLine(y);
        uchar* to = out.scanLine(y);
        // Four bytes per pixel in all four formats. ARGB32 is a native 32-bit word, so its alpha
        // is byte 3 on little-endian machines and byte 0 on big-endian ones; RGBA8888 is fixed in
        // byte order and has it at 3 everywhere.
        std::copy_n(from, size_t(frame.width()) * 4, to);
        // The alpha byte: the fourth of each pixel in memory either way.
        for (int x = 0; x < frame.width(); ++x)
            to[4 * x + (argb && QSysInfo::ByteOrder == QSysInfo::BigEndian ? 0 : 3)] = 0xFF;
    }
    return argb ? out : out.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Printing

CGraphicView::PrintBitmap CGraphicView::printBitmapSize(int w, int h, int pw, int ph, bool preview)
{
    // Takes the view's size (w, h) and the printable area (pw, ph) and gives the size to render. A
    // 1200 x 600 view on a 4000 x 3000 area first fits as 4000 x 2000, is halved once to 2000 x
    // 1000 with printScale doubled, and then gets the page's shape as 2000 x 1500.
    PrintBitmap b;
    if (w <= 0 || h <= 0) {
        w = 800;
        h = 600;
    }
    // Guards the divisions by pw and p below; OnPrint() treats a zero side as a failure.
    if (pw <= 0 || ph <= 0)
        return {0, 0, 1};
    const double a = double(h) / double(w);
    const double p = double(ph) / double(pw);
    if (preview) {
        b.width = w;
        b.height = h;
    } else {
        // True when the full page width fits with the view's proportions, so width decides;
        // otherwise height does.
        if (ph > pw * a) {
            b.width = pw;
            b.height = int(pw * a);
        } else {
            b.width = int(ph / a);
            b.height = ph;
        }
        // Both sides are halved together to keep the shape, and printScale doubles each time to
        // record how much smaller the picture is than the paper.
        while (b.width > kMaxPrintPixels || b.height > kMaxPrintPixels) {
            b.width /= 2;
            b.height /= 2;
            b.printScale *= 2;
        }
    }
    // The picture takes the page's shape: the camera then shows the same model on more paper.
    if (w > h)
        b.height = int(b.width * p);
    else
        b.width = int(b.width / p);
    return b;
}

void CGraphicView::OnPreparePrinting(QPrinter& printer, bool preview)
{
    // The view always prints as a single page.
    printer.setFromTo(1, 1);
    if (preview) {
        if (CProgramFrame* frame = CProgramFrame::get())
            frame->hideBarsForPreview(true);
    }
}

bool CGraphicView::OnPrint(QPrinter& printer, bool preview)
{
    const auto failed = [](const QString& text) {
        AfxMessageBox(text, MB_OK);
        return false;
    };
    // Margins and the printable area in printer pixels.
    const CReportSection& report = ini.report();
    // Margins are multiplied by dots per inch, so they are in inches: 0.5 at 600 dpi takes 300
    // pixels.
    const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    const int left = int(report.leftMargin * dpiX), right = int(report.rightMargin * dpiX);
    const int top = int(report.topMargin * dpiY), bottom = int(report.bottomMargin * dpiY);
    const int pw = printer.width() - right - left;
    const int ph = printer.height() - bottom - top;
    if (pw <= 0 || ph <= 0)
        return failed(QStringLiteral("Printing failed: no page size?"));
    // The preview shows the picture as the screen does (in its device pixels); paper counts
    // printer pixels alone.
    const double ratio = preview ? pixelRatio() : 1.0;
    const PrintBitmap size =
        printBitmapSize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)), pw, ph, preview);
    if (size.width <= 0 || size.height <= 0)
        return failed(QStringLiteral("Printing failed, invalid DIB size calculated."));
    // The frame is drawn in the view's own context, into a picture of the print size.
    if (!m_glReady || !context() || !context()->isValid())
        return failed(QStringLiteral("Printing failed in wglMakeCurrent()! Try reducing the printing dpi (dots per "
                                     "inch)."));
    makeCurrent();
    // makeCurrent() returns nothing, so success is seen only by asking which context is current
    // now.
    if (QOpenGLContext::currentContext() != context()) {
        return failed(QStringLiteral("Printing failed in wglMakeCurrent()! Try reducing the printing dpi (dots per "
                                     "inch)."));
    }
    // Declared outside the block because it must outlive the framebuffer object. The block closes
    // before doneCurrent() so that the object's GL resources are released while the context is
    // still current.
    QImage picture;
    {
        QOpenGLFramebufferObject target(size.width, size.height, QOpenGLFramebufferObject::CombinedDepthStencil);
        if (!target.isValid() || !target.bind()) {
            doneCurrent();
            OnEndPrinting();
            return failed(QStringLiteral("Printing failed in CreateDIBSection."));
        }
        // The scale and the camera belong to the view and are shared with screen drawing. They are
        // set for the print size only around drawPrintFrame(), and OnEndPrinting() sets the camera
        // back.
        m_printScale = size.printScale;
        m_camera.pixelRatio = ratio;
        m_camera.setViewport(size.width, size.height);
        drawPrintFrame(&printer, preview);
        target.release();
        picture = opaque(target.toImage());
        m_printScale = 1;
    }
    doneCurrent();
    // Called before the picture is tested, so the screen state returns even when reading the
    // picture back failed.
    OnEndPrinting();
    if (picture.isNull())
        return failed(QStringLiteral("Printing failed in CreateDIBSection."));
    // The picture fills the printable area's width or height, centred within the margins.
    const double r = double(size.height) / double(size.width);
    int dw, dh;
    if (r < 1) {
        dw = pw;
        dh = int(pw * r);
    } else {
        dw = int(ph / r);
        dh = ph;
    }
    // The picture already has the page's shape, so dw and dh match the printable area up to
    // rounding: 2000 x 1500 on 4000 x 3000 gives r = 0.75 and a rectangle of 4000 x 3000.
    // drawImage() does the enlarging.
    QPainter painter;
    if (!painter.begin(&printer))
        return failed(QStringLiteral("Printing failed: the printer could not be opened."));
    painter.drawImage(QRect((pw - dw) / 2 + left, (ph - dh) / 2 + top, dw, dh), picture);
    painter.end();
    return true;
}

// Undoes what OnPrint() changed for the picture: the scale, and the camera's pixel ratio and
// viewport, which go back to the window's device pixels. Then a repaint is requested.
void CGraphicView::OnEndPrinting()
{
    m_printScale = 1;
    if (makeContextCurrent()) {
        m_camera.pixelRatio = pixelRatio();
        m_camera.setViewport(deviceRect().width(), deviceRect().height());
        doneContext();
    }
    update();
}

// Counterpart of the preview branch in OnPreparePrinting(): the frame's bars hidden there come
// back here.
void CGraphicView::OnEndPrintPreview()
{
    smPrintPreview = false;
    if (CProgramFrame* frame = CProgramFrame::get())
        frame->hideBarsForPreview(false);
}

void CGraphicView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    OnPreparePrinting(printer, false);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    // Cancelling needs no clean-up, as preparing for paper hides no bars.
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return;
    OnPrint(printer, false);
}

// Prints without asking, on the printer QPrinter picks by default.
void CGraphicView::OnFilePrintDirect()
{
    QPrinter printer(QPrinter::HighResolution);
    OnPreparePrinting(printer, false);
    OnPrint(printer, false);
}

void CGraphicView::OnFilePrintPreview()
{
    smPrintPreview = true;
    QPrinter printer(QPrinter::HighResolution);
    OnPreparePrinting(printer, true);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // The dialog asks for the page whenever it has to build the preview, so OnPrint() can run
    // several times while it is open and must leave the view restored each time.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { OnPrint(*p, true); });
    AfxRunModal(dialog);
    OnEndPrintPreview();
}

// ---------------------------------------------------------------------------------------------
// Picture copy

QImage CGraphicView::renderFrame()
{
    if (!m_glReady || !context() || isMinimised() || width() <= 0 || height() <= 0)
        return {};
    // Drawn again, in full, whatever tool owns the picture.
    m_redrawDuringInteraction = true;
    // Paints synchronously, so the flag needs to be up only for this call.
    const QImage frame = grabFramebuffer();
    m_redrawDuringInteraction = false;
    return opaque(frame);
}

bool CGraphicView::copyToClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    if (width() <= 0 || height() <= 0)
        return false;
    // The picture in the screen's device pixels, as the frame holds it.
    const QImage frame = renderFrame();
    if (frame.isNull())
        return false;
    // The width is cut to a multiple of 4, for example 1003 to 1000, so a row of three-byte pixels
    // fills whole 4-byte units.
    const int w = frame.width() - frame.width() % 4, h = frame.height();
    clipboard->clear();
    clipboard->setImage(frame.copy(0, 0, w, h).convertToFormat(QImage::Format_RGB888));
    // Reads the clipboard back, since setImage() reports no result.
    return !clipboard->image().isNull();
}

// ---------------------------------------------------------------------------------------------
// Animation

bool CGraphicView::makeAnimation(int frames, int frameRate, const QString& path)
{
    if (frameRate <= 0 || path.isEmpty())
        return false;
    CLoadCase* lc = m_filter.loadCase();
    const bool timeStep = lc && lc->isTimeStep();
    // The caller's frame count is replaced: a time-step load case gets one frame per result case.
    if (timeStep)
        frames = lc->resultCaseCount(false);
    if (frames <= 0 || width() <= 0 || height() <= 0)
        return false;
    // Nothing to swing without a result case (checked before the file is made).
    if (!timeStep && !m_filter.resultCase())
        return false;
    CAVIGenerator avi;
    avi.SetRate(frameRate);
    // The frames in the screen's device pixels, as renderFrame gives them.
    avi.SetBitmapHeader(deviceRect().width(), deviceRect().height());
    avi.SetFileName(path);
    const int started = avi.InitEngine();
    if (started < 0 || avi.GetBitmapHeader().sizeImage <= 0) {
        AfxMessageBox(avi.GetLastErrorMessage(), MB_OK);
        return false;
    }
    // This outcome ends the recording quietly, without the message shown for a negative result.
    if (started == 1)
        return false;
    const CAVIGenerator::BitmapHeader& header = avi.GetBitmapHeader();
    StartProgressDialog(QStringLiteral("Generating animation"), true, false, false, this);
    // The extra share keeps the bar short of full after the last frame: 24 frames advance it by
    // 0.04 each, to 0.96.
    SetProgressDialogIncrement(1.0 / (frames + 1));
    std::vector<unsigned char> pixels(size_t(header.sizeImage));
    bool cancelled = false;
    // One frame: drawn afresh, read bottom-up as blue, green and red bytes, and added.
    const auto addFrame = [&]() {
        QImage frame = renderFrame();
        if (frame.isNull()) {
            AfxMessageBox(QStringLiteral("The view could not be drawn for the animation."), MB_OK);
            return false;
        }
        // Cropping to the header's size also fills out a smaller frame, so the row loop below
        // finds every row it reads even if the view was resized meanwhile.
        frame = frame.copy(0, 0, header.width, header.height).convertToFormat(QImage::Format_BGR888);
        // QImage pads its rows to 4 bytes while the buffer is packed, so rows are copied singly
        // and without padding.
        const size_t row = size_t(header.width) * 3;
        for (int y = 0; y < header.height; ++y)
            std::copy_n(frame.constScanLine(header.height - 1 - y), row, pixels.data() + row * size_t(y));
        if (avi.AddFrame(pixels.data()) < 0) {
            AfxMessageBox(avi.GetLastErrorMessage(), MB_OK);
            return false;
        }
        cancelled = IncrementProgressDialog();
        return !cancelled;
    };
    bool written = true;
    if (timeStep) {
        // Lives only in this branch, so the result case shown before is back, after a cancel too,
        // before the main window is notified below.
        Restore shown{m_filter.resultCase(), [this](CResultCase* rc) { m_filter.setResultCase(rc); }};
        for (int i = 1; i <= frames && written; ++i) {
            m_filter.setResultCase(lc->resultCase(i));
            written = addFrame();
        }
    } else {
        // A mode shape swings through a full sine cycle, other results through half of one. With
        // 20 frames, a mode shape peaks at frame 5, passes zero at 10 and is reversed at 15; other
        // results rise from zero to the peak at frame 10 and fall again without reversing. The end
        // of the cycle is not drawn, as it would repeat the zero of frame 0.
        const double step = (m_filter.resultCase()->type() == ercModeShape ? 2.0 : 1.0) * std::numbers::pi / frames;
        Restore factor{m_filter.userScaleFactor(), [this](double f) { m_filter.SetUserScaleFactor(f); }};
        double phase = 0.0;
        for (int i = 0; i < frames && written; ++i) {
            m_filter.SetUserScaleFactor(std::sin(phase) * factor.value);
            written = addFrame();
            phase += step;
        }
    }
    KillProgressDialog();
    // The file is finished only when every frame went in; a failure here also turns the result to
    // false.
    if (written && !avi.ReleaseEngine()) {
        AfxMessageBox(avi.GetLastErrorMessage(), MB_OK);
        written = false;
    }
    // A cancelled or failed recording leaves no file.
    avi.Abandon();
    // Sent after the Restore objects have run, so listeners read the user's own result case and
    // scale factor, not those of the last frame.
    sendMessage(AfxGetMainWnd(), WM_FILTER_CHANGED, 0, 0);
    update();
    return written;
}

/*
 * Shows Qt's color and font dialogs behind Win32-style structures that carry both the input and
 * the result. ChooseColor and ChooseFont fill the dialog from the structure, run it with
 * AfxRunModal and write back only after acceptance, so a cancelled call leaves the structure as it
 * was. Size limits are enforced inside the font dialog's accept, before the caller sees a result.
 */
#include "toolkit/CommonDialogs.h"

#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

// The font dialog with the size limits of CF_LIMITSIZE.
class LimitedFontDialog : public QFontDialog
{
public:
    LimitedFontDialog(const QFont& initial, QWidget* parent, int minimum, int maximum)
        : QFontDialog(initial, parent), m_min(minimum), m_max(maximum)
    {
    }

    static int points(const QFont& font, const QWidget* widget)
    {
        // pointSizeF is -1 for a font whose size was set in pixels.
        if (font.pointSizeF() > 0)
            return int(std::lround(font.pointSizeF()));
        // A size in pixels: points from the device's vertical pixels per inch.
        const int dpi = widget ? widget->logicalDpiY() : 96;
        // 16 pixels at 96 dpi are 16 * 72 / 96 = 12 points.
        return int(std::lround(font.pixelSize() * 72.0 / (dpi > 0 ? dpi : 96)));
    }

    void accept() override
    {
        const int size = points(currentFont(), this);
        // A maximum of 0 turns the check off, whatever the minimum. Returning without the base
        // accept keeps the dialog open for another choice.
        if (m_max > 0 && (size < m_min || size > m_max)) {
            AfxMessageBox(FontSizeLimitMessage(m_min, m_max), MB_ICONEXCLAMATION);
            return;
        }
        QFontDialog::accept();
    }

private:
    int m_min;
    int m_max;
};

} // namespace

QString FontSizeLimitMessage(int minimum, int maximum)
{
    return QStringLiteral("Size must be between %1 and %2 points.").arg(minimum).arg(maximum);
}

BOOL ChooseColor(CHOOSECOLOR* cc)
{
    if (!cc)
        return FALSE;
    // The caller's array must hold 16 colors. QColorDialog keeps its custom colors for the whole
    // application, so they are loaded before the dialog is built and read back after it is
    // accepted.
    if (cc->lpCustColors)
        for (int k = 0; k < 16; ++k)
            QColorDialog::setCustomColor(k, QColorFromRef(cc->lpCustColors[k]));
    QColorDialog dialog(cc->hwndOwner);
    dialog.setWindowTitle(QStringLiteral("Color"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (cc->Flags & CC_RGBINIT)
        dialog.setCurrentColor(QColorFromRef(cc->rgbResult));
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return FALSE;
    const QColor chosen = dialog.selectedColor().isValid() ? dialog.selectedColor() : dialog.currentColor();
    cc->rgbResult = ColorRefFromQColor(chosen);
    if (cc->lpCustColors)
        for (int k = 0; k < 16; ++k)
            cc->lpCustColors[k] = ColorRefFromQColor(QColorDialog::customColor(k));
    return TRUE;
}

BOOL ChooseFont(CHOOSEFONT* cf)
{
    if (!cf)
        return FALSE;
    QFont initial;
    if (cf->Flags & CF_INITTOLOGFONTSTRUCT) {
        initial.setFamily(cf->faceName);
        if (cf->pointSize > 0)
            initial.setPointSize(cf->pointSize);
        initial.setBold(cf->bold);
        initial.setItalic(cf->italic);
    }
    const bool limited = cf->Flags & CF_LIMITSIZE;
    // Without CF_LIMITSIZE both limits are passed as 0, which switches the check in accept off.
    LimitedFontDialog dialog(initial, cf->hwndOwner, limited ? cf->nSizeMin : 0, limited ? cf->nSizeMax : 0);
    dialog.setWindowTitle(QStringLiteral("Font"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (cf->Flags & CF_TTONLY)
        dialog.setOption(QFontDialog::ScalableFonts);
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return FALSE;
    const QFont chosen = dialog.selectedFont().family().isEmpty() ? dialog.currentFont() : dialog.selectedFont();
    cf->faceName = chosen.family();
    // The same conversion as in accept, so the whole number written back is the one that was
    // checked against the limits.
    cf->pointSize = LimitedFontDialog::points(chosen, &dialog);
    // Any weight above Normal is reported as bold, so a DemiBold choice is preset as bold when the
    // structure is used again.
    cf->bold = chosen.weight() > QFont::Normal;
    cf->italic = chosen.italic();
    return TRUE;
}

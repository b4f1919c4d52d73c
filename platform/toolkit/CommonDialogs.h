#pragma once
// The colour and font common dialogs. Both run modally through AfxRunModal, so a test's modal
// driver answers them as it answers every other dialog: the driver receives a QColorDialog titled
// "Color" or a QFontDialog titled "Font", sets its current colour or font and accepts it.
//
//     COLORREF custom[16] = {...};
//     CHOOSECOLOR cc;
//     cc.hwndOwner = this;
//     cc.rgbResult = stored;
//     cc.lpCustColors = custom;
//     cc.Flags = CC_RGBINIT;
//     if (ChooseColor(&cc))
//         stored = cc.rgbResult;
#include "toolkit/core/WinTypes.h"

#include <QColor>
#include <QString>

class QWidget;

inline QColor QColorFromRef(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF ColorRefFromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// ChooseColor flags.
constexpr DWORD CC_RGBINIT = 0x0001;         // the dialog starts at rgbResult
constexpr DWORD CC_FULLOPEN = 0x0002;        // the custom-colour part is shown at once
constexpr DWORD CC_PREVENTFULLOPEN = 0x0004; // only the basic and custom colours are offered

struct CHOOSECOLOR
{
    QWidget* hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    // 16 custom colours offered beside the basic ones (null: the dialog's own).
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
};

// Runs the colour dialog; TRUE with rgbResult the chosen colour (and lpCustColors the custom
// colours as the user left them) when the user pressed OK. This dialog always shows its colour
// grids and its picker together: CC_FULLOPEN and CC_PREVENTFULLOPEN change nothing.
BOOL ChooseColor(CHOOSECOLOR* cc);

// ChooseFont flags.
constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_TTONLY = 0x00040000;

struct CHOOSEFONT
{
    QWidget* hwndOwner = nullptr;
    QString faceName;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    DWORD Flags = 0;
    // With CF_LIMITSIZE: the sizes (points) the dialog accepts.
    int nSizeMin = 0;
    int nSizeMax = 0;
};

// The message the font dialog shows (and stays open) when a size outside the limits is chosen.
QString FontSizeLimitMessage(int minimum, int maximum);

// Runs the font dialog; TRUE with the chosen face, size, bold and italic when the user pressed OK.
// With CF_TTONLY only scalable fonts are offered; with CF_LIMITSIZE a size outside nSizeMin to
// nSizeMax is refused with a message and the dialog stays open. The face is kept whole.
BOOL ChooseFont(CHOOSEFONT* cf);

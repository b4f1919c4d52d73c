/*
 * Edits name prefixes and their colours directly in the settings, with no working copy on the
 * page. One row number ties together a label, an edit, a swatch and the entries in
 * ini.objectColors(). A swatch gets its colour through a callback and reports a pick to
 * chooseColor; an edit that loses the focus runs storePrefixes. Both paths mark the page as
 * modified, which leaves OnApply only the flag to clear.
 */
#include "dialogs/framework/IniObjectColorsPage.h"

#include "QMTData/Ini.h"
#include "dialogs/framework/IniColorsPage.h"
#include "dialogs/framework/ObjectColorWindow.h"
#include "toolkit/CommonDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const int TIniObjectColorsPage::smHelpContext[] = {
    476,   20426, 477,   20426, 478,   20426, 479,   20426, 480,   20426, 481,   20426, 482,
    20426, 483,   20426, 484,   20426, 485,   20426, 486,   20426, 487,   20426, 488,   20426,
    489,   20426, 490,   20426, 491,   20426, 460,   20425, 461,   20425, 462,   20425, 463,
    20425, 464,   20425, 465,   20425, 466,   20425, 467,   20425, 468,   20425, 469,   20425,
    470,   20425, 471,   20425, 472,   20425, 473,   20425, 474,   20425, 475,   20425, IDC_USE_OBJECT_COLORS,
    20442, 0,     0};

// Indexed by row, and the ids do not run in row order: row 1 has edit 484 and row 9 has edit 477.
// The swatch ids below follow the same pattern, 16 lower, so both tables must keep the same order.
const std::array<int, TIniObjectColorsPage::kRows> TIniObjectColorsPage::smEditIds = {
    476, 484, 485, 486, 487, 488, 489, 490, 491, 477, 478, 479, 480, 481, 482, 483};
const std::array<int, TIniObjectColorsPage::kRows> TIniObjectColorsPage::smSwatchIds = {
    460, 468, 469, 470, 471, 472, 473, 474, 475, 461, 462, 463, 464, 465, 466, 467};

QString TIniObjectColorsPage::rowLabel(int row)
{
    // Row 8 gives 9, row 9 gives A and row 15 gives G.
    return row < 9 ? QString::number(row + 1) : QString(QChar('A' + row - 9));
}

TIniObjectColorsPage::TIniObjectColorsPage()
    : TIniPage(IDD, QStringLiteral("Appearance::Name Colors"), smHelpContext, "preferences;name colors")
{
    m_psp.dwFlags |= PSP_USEICONID;
    auto* top = new QVBoxLayout(this);
    auto* use = new QCheckBox(QStringLiteral("&Use object colors based on name prefix."), this);
    SetDlgCtrlID(use, IDC_USE_OBJECT_COLORS);
    top->addWidget(use);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name Prefix"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Name Prefix"), this), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 0, 6);
    grid->setColumnMinimumWidth(3, 24);
    for (int row = 0; row < kRows; ++row) {
        const int line = 1 + row % 8, column = row < 8 ? 0 : 4;
        grid->addWidget(new QLabel(rowLabel(row), this), line, column);
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(kMaxPrefix);
        SetDlgCtrlID(edit, smEditIds[size_t(row)]);
        // Whichever edit loses the focus, the handler goes through all the rows; those with
        // unchanged text are skipped there.
        mapNotify(EN_KILLFOCUS, UINT(smEditIds[size_t(row)]), [this] { storePrefixes(); });
        grid->addWidget(edit, line, column + 1);
        // The swatch is given a function instead of a colour, so after a change in the settings it
        // needs only a repaint.
        auto* swatch = new TObjectColorWindow(this, row, [row] { return ini.objectColors().colors[size_t(row)]; });
        SetDlgCtrlID(swatch, smSwatchIds[size_t(row)]);
        swatch->setFixedSize(48, 20);
        swatch->onPick = [this](int r) { chooseColor(r); };
        m_swatches[size_t(row)] = swatch;
        grid->addWidget(swatch, line, column + 2);
    }
    top->addLayout(grid);
    top->addStretch(1);
}

BOOL TIniObjectColorsPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    for (int row = 0; row < kRows; ++row) {
        QLineEdit* edit = dlgItem<QLineEdit>(smEditIds[size_t(row)]);
        // Filling the edits must not look like typing, so their signals are blocked. The swatches
        // need no filling, as they read the settings themselves.
        const QSignalBlocker quiet(edit);
        edit->setText(ini.objectColors().prefixes[size_t(row)]);
    }
    // Name colours are always in use here: the switch stays on and out of sight.
    CheckDlgButton(IDC_USE_OBJECT_COLORS, BST_CHECKED);
    ShowDlgItem(IDC_USE_OBJECT_COLORS, FALSE);
    m_pageModified = false;
    return TRUE;
}

void TIniObjectColorsPage::chooseColor(int row)
{
    if (row < 0 || row >= kRows)
        return;
    // The colour dialog works on an array of exactly 16 custom colours.
    COLORREF custom[16];
    TIniColorsPage::customColors(custom);
    CHOOSECOLOR cc;
    cc.hwndOwner = this;
    cc.rgbResult = ini.objectColors().colors[size_t(row)];
    cc.lpCustColors = custom;
    // CC_RGBINIT starts the dialog at the row's present colour, and CC_PREVENTFULLOPEN disables
    // the button for defining custom colours.
    cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    if (!ChooseColor(&cc))
        return;
    // The display shows every colour as it is: the nearest colour is the colour itself.
    ini.objectColors().colors[size_t(row)] = cc.rgbResult;
    m_swatches[size_t(row)]->update();
    markModified();
}

void TIniObjectColorsPage::storePrefixes()
{
    for (int row = 0; row < kRows; ++row) {
        const QString text = GetDlgItemText(smEditIds[size_t(row)]);
        QString& stored = ini.objectColors().prefixes[size_t(row)];
        // The comparison keeps a mere change of focus from marking the page as modified. A text
        // longer than kMaxPrefix is skipped and the stored prefix stays.
        if (text.size() <= kMaxPrefix && text != stored) {
            stored = text;
            markModified();
        }
    }
}

BOOL TIniObjectColorsPage::OnApply()
{
    // Every change is already in the settings.
    m_pageModified = false;
    return TRUE;
}

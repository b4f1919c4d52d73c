/*
 * Lets the user pick display colours by working on smColors, a static copy of the settings that
 * the constructor refills each time a page is built. The sample window asks for labels and colours
 * through callbacks by row, and reports a click through onPick, which leads to chooseColor. A
 * chosen colour changes only the copy until OnApply writes it back.
 */
#include "dialogs/framework/IniColorsPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "dialogs/framework/ColorWindow.h"
#include "toolkit/CommonDialogs.h"

#include <QVBoxLayout>

const int TIniColorsPage::smHelpContext[] = {IDC_SAMPLE, 20227, 0, 0};

// The position here is the row on the page and the index into smColors. Keep kCount equal to the
// number of entries: a shorter list would still compile, with the rest zero-filled.
const std::array<ETColorEntry, TIniColorsPage::kCount> TIniColorsPage::smEntries = {
    kColorAreas,
    kColorAreaVertices,
    kColorCoordinateAxes,
    kColorDesignMeshes,
    kColorFoundations,
    kColorGrids,
    kColorMembers,
    kColorMemberAxes,
    kColorMemberBracing,
    kColorMemberDiagramLine,
    kColorMemberDiagramFill,
    kColorMemberLegendLabels,
    kColorMemberLoads,
    kColorMemberReleases,
    kColorMemberSemiRigid,
    kColorMovingLoads,
    kColorNodalLoads,
    kColorNodalSupports,
    kColorNodes,
    kColorPlateAxes,
    kColorPlates,
    kColorPlateLegendLabels,
    kColorPlateLoads,
    kColorRigidDiaphragms,
    kColorRigidLinks,
    kColorSelectedWireframe,
    kColorSpringSupports,
    kColorSteelConnections,
    kColorTitleText,
    kColorUnHighlighted,
    kColorWindowBackground,
};

std::array<COLORREF, TIniColorsPage::kCount> TIniColorsPage::smColors{};

void TIniColorsPage::customColors(COLORREF (&colors)[16])
{
    // Runs from RGB(0, 255, 0) at k = 0 to RGB(225, 30, 105) at k = 15, so each part stays within
    // 0 to 255.
    for (int k = 0; k < 16; ++k)
        colors[k] = RGB(15 * k, 255 - 15 * k, 7 * k);
}

TIniColorsPage::TIniColorsPage()
    : TIniPage(IDD, QStringLiteral("Appearance::Default Colors"), smHelpContext, "preferences;colors")
{
    m_psp.dwFlags |= PSP_USEICONID;
    for (int i = 0; i < kCount; ++i)
        smColors[size_t(i)] = ini.color().color(smEntries[size_t(i)]);
    auto* top = new QVBoxLayout(this);
    m_sample = new TColorWindow(
        this, kCount, kLeftCount, [](int i) { return CColorSection::label(smEntries[size_t(i)]); },
        [](int i) { return smColors[size_t(i)]; });
    SetDlgCtrlID(m_sample, IDC_SAMPLE);
    m_sample->onPick = [this](int row) { chooseColor(row); };
    top->addWidget(m_sample, 1);
}

TIniColorsPage::~TIniColorsPage() = default;

BOOL TIniColorsPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    m_pageModified = false;
    return TRUE;
}

BOOL TIniColorsPage::OnSetActive()
{
    m_sample->update();
    return TIniPage::OnSetActive();
}

void TIniColorsPage::chooseColor(int row)
{
    if (row < 0 || row >= kCount)
        return;
    COLORREF custom[16];
    // The array is local and filled anew on each call, so changes made to it do not outlast the
    // dialog.
    customColors(custom);
    CHOOSECOLOR cc;
    cc.hwndOwner = this;
    cc.rgbResult = smColors[size_t(row)];
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT;
    if (!ChooseColor(&cc))
        return;
    smColors[size_t(row)] = cc.rgbResult;
    markModified();
    m_sample->update();
}

BOOL TIniColorsPage::OnApply()
{
    for (int i = 0; i < kCount; ++i)
        ini.color().setColor(smEntries[size_t(i)], smColors[size_t(i)]);
    // The colours are written in any case, but the controller is told only after an edit.
    if (m_pageModified) {
        theController.haveNewIniValues();
        m_pageModified = false;
    }
    return TRUE;
}

void TIniColorsPage::OnReset()
{
    // Cancel: the colours as they are stored.
    ini.color().read();
    // smColors is not restored here; the next page built loads it from the settings again.
    TIniPage::OnReset();
}

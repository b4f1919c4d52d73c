/*
 * Edits a working copy of the fonts and writes it back to the settings when the sheet is applied.
 * The constructor fills the copy from the settings, the sample window reads its lines from it, and
 * a picked line leads through onPick to chooseFont, which changes the copy and repaints. OnApply
 * then copies all of it into the settings and tells the controller if the page was modified.
 */
#include "dialogs/framework/IniFontsPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "dialogs/framework/FontWindow.h"
#include "toolkit/CommonDialogs.h"

#include <QVBoxLayout>

const int TIniFontsPage::smHelpContext[] = {IDC_SAMPLE, 20237, 0, 0};

const std::array<ETFontEntry, TIniFontsPage::kCount> TIniFontsPage::smEntries = {
    kFontGraphicLabels,   kFontGraphicLegends, kFontReportTitles, kFontReportTitles2, kFontTableHeading,
    kFontTableSubHeading, kFontNormalText,     kFontGreekHeading, kFontGreekNormal};

std::array<CBVFont, TIniFontsPage::kCount> TIniFontsPage::smFonts;

namespace {
// Lines 4 to 8: the report text fonts, which share one size.
constexpr int kFirstShared = 4;
bool sharesSize(int line)
{
    return line >= kFirstShared && line < TIniFontsPage::kCount;
}
} // namespace

void TIniFontsPage::sizeLimits(int line, int& minimum, int& maximum)
{
    if (line <= 1) {
        minimum = 5;
        maximum = 16;
    } else if (line <= 3) {
        minimum = 8;
        maximum = 24;
    } else {
        minimum = 6;
        maximum = 16;
    }
}

TIniFontsPage::TIniFontsPage() : TIniPage(IDD, QStringLiteral("Appearance::Fonts"), smHelpContext, "preferences;fonts")
{
    m_psp.dwFlags |= PSP_USEICONID;
    // The copy is static, so building the page again drops picks that were not applied.
    for (int i = 0; i < kCount; ++i)
        smFonts[size_t(i)] = ini.font().font(smEntries[size_t(i)]);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(5, 5, 5, 5);
    m_sample = new TFontWindow(
        this, kCount, [](int i) { return label(i); }, [](int i) { return smFonts[size_t(i)]; });
    SetDlgCtrlID(m_sample, IDC_SAMPLE);
    m_sample->onPick = [this](int line) { chooseFont(line); };
    top->addWidget(m_sample, 1);
}

TIniFontsPage::~TIniFontsPage() = default;

BOOL TIniFontsPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    m_pageModified = false;
    return TRUE;
}

void TIniFontsPage::chooseFont(int line)
{
    if (line < 0 || line >= kCount)
        return;
    CBVFont& font = smFonts[size_t(line)];
    CHOOSEFONT cf;
    cf.hwndOwner = this;
    cf.faceName = font.face;
    cf.pointSize = font.size;
    cf.bold = font.bold;
    cf.italic = font.italic;
    cf.Flags = CF_BOTH | CF_INITTOLOGFONTSTRUCT | CF_TTONLY | CF_LIMITSIZE;
    sizeLimits(line, cf.nSizeMin, cf.nSizeMax);
    if (!ChooseFont(&cf))
        return;
    font.size = cf.pointSize;
    font.italic = cf.italic;
    font.bold = cf.bold;
    font.setFace(cf.faceName);
    if (sharesSize(line))
        for (int other = kFirstShared; other < kCount; ++other)
            smFonts[size_t(other)].size = font.size;
    markModified();
    m_sample->update();
}

BOOL TIniFontsPage::OnApply()
{
    // The fonts are stored even when nothing was picked; only the notice to the controller depends
    // on the modified flag.
    for (int i = 0; i < kCount; ++i)
        ini.font().font(smEntries[size_t(i)]) = smFonts[size_t(i)];
    if (m_pageModified) {
        theController.haveNewIniValues();
        m_pageModified = false;
    }
    return TRUE;
}

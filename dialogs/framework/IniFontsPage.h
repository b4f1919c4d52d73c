#pragma once
// Preferences "Appearance::Fonts": the nine fonts of graphic labels and legends and of reports,
// each shown in itself. A click on a line opens the font dialog for it, with the sizes that font
// allows; the five report text fonts share one size. The page holds the fonts while the sheet is
// open and puts them into the settings on Apply.
#include "QMTData/FontSection.h"
#include "dialogs/framework/IniPage.h"

#include <array>

class TFontWindow;

class TIniFontsPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3410, IDC_SAMPLE = 544 };
    static constexpr int kCount = 9;
    static const int smHelpContext[];
    // The font entry shown on each line, in the order of the lines.
    static const std::array<ETFontEntry, kCount> smEntries;
    // The fonts while the sheet is open, in the order of the lines.
    static std::array<CBVFont, kCount> smFonts;
    // The sizes (points) the font dialog allows for a line.
    static void sizeLimits(int line, int& minimum, int& maximum);
    static QString label(int line) { return CFontSection::label(smEntries[size_t(line)]); }

    TIniFontsPage();
    ~TIniFontsPage() override;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    TFontWindow* sample() const { return m_sample; }
    // Opens the font dialog for a line (0 to 8).
    void chooseFont(int line);

private:
    TFontWindow* m_sample = nullptr;
};

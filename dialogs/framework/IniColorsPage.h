#pragma once
// Preferences "Appearance::Default Colors": the colour of each kind of object and annotation of
// the graphic views (31 entries of the colour settings), shown as labels written in their own
// colours. A click on a label opens the colour dialog for it. The page holds the colours while
// the sheet is open and puts them into the settings on Apply.
#include "QMTData/ColorSection.h"
#include "dialogs/framework/IniPage.h"

#include <array>

class TColorWindow;

class TIniColorsPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3408, IDC_SAMPLE = 528 };
    static constexpr int kCount = 31;
    static constexpr int kLeftCount = 15; // entries 0 to 14 form the left column
    static const int smHelpContext[];
    // The colour entry shown on each row of the page, in the order of the labels.
    static const std::array<ETColorEntry, kCount> smEntries;
    // The colours while the sheet is open, in the order of smEntries.
    static std::array<COLORREF, kCount> smColors;

    // The 16 custom colours the colour dialogs of the preferences offer.
    static void customColors(COLORREF (&colors)[16]);

    TIniColorsPage();
    ~TIniColorsPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;
    void OnReset() override;

    TColorWindow* sample() const { return m_sample; }
    // Opens the colour dialog for a row of the page (0 to 30).
    void chooseColor(int row);

private:
    TColorWindow* m_sample = nullptr;
};

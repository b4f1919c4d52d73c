#pragma once
// Preferences "Appearance::Name Colors": 16 name prefixes, each with a colour; objects whose
// name begins with a prefix (case-sensitive) are drawn in its colour. Changes go into the
// settings at once (a swatch's colour when the colour dialog is closed with OK, the prefixes when
// an edit loses the focus); Cancel takes them back with the rest of the preferences.
#include "QMTData/ObjectColorSection.h"
#include "dialogs/framework/IniPage.h"

#include <array>

class TObjectColorWindow;

class TIniObjectColorsPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3409, IDC_USE_OBJECT_COLORS = 1066 };
    static constexpr int kRows = CObjectColorSection::kCount;
    // The longest prefix an edit stores.
    static constexpr int kMaxPrefix = CObjectColorSection::kPrefixLength - 1;
    static const int smHelpContext[];
    // Rows "1" to "9" and "A" to "G": the prefix edit and the swatch placeholder of each.
    static const std::array<int, kRows> smEditIds;
    static const std::array<int, kRows> smSwatchIds;
    static QString rowLabel(int row);

    TIniObjectColorsPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    TObjectColorWindow* swatch(int row) const { return m_swatches[size_t(row)]; }
    // Opens the colour dialog for a row.
    void chooseColor(int row);
    // Stores every prefix edit that differs from its stored prefix.
    void storePrefixes();

private:
    std::array<TObjectColorWindow*, kRows> m_swatches{};
};

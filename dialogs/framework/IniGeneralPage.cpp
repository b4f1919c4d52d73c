/*
 * Moves design settings between the page's controls and the settings in ini.design() and
 * ini.data(). The constructor builds the controls and maps their change notices to markModified,
 * OnInitDialog fills them, and OnApply parses and checks the texts before storing them. The four
 * load cases run through loops in which one index picks the label, the two edits and the array
 * elements. A refused value leaves OnApply through refuseAt, which shows the message, puts the
 * focus on the edit and returns false.
 */
#include "dialogs/framework/IniGeneralPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

// Pairs of a control id and its help topic, ended by a pair of zeros.
const int TIniGeneralPage::smHelpContext[] = {IDC_UNITY,
                                              30024,
                                              IDC_SEARCH,
                                              30025,
                                              IDC_ECHO,
                                              30046,
                                              IDC_ALL_CHECKS,
                                              30047,
                                              IDC_AUTO_GROUPS,
                                              155,
                                              IDC_AUTO_CONNECTIONS,
                                              30045,
                                              IDC_STRESS_CHECK,
                                              22016,
                                              0,
                                              0};

namespace {
// The position of a name is also the index into spanRatios and absoluteLimits and the offset added
// to the two base control ids, so the order cannot be changed here alone.
constexpr const char* kCases[4] = {"Live Only", "Snow or Wind", "Dead + Live", "Other"};
constexpr double kMinUnity = 0.9, kMaxUnity = 1.1;
// Both limits are themselves accepted: 1999 is the largest whole ratio below the 2000 named in the
// message.
constexpr int kMaxSearch = 10, kMaxSpanRatio = 1999;
} // namespace

TIniGeneralPage::TIniGeneralPage()
    : TIniPage(IDD, QStringLiteral("Design::General"), smHelpContext, "preferences;design")
{
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Unity success limit:"), SetDlgCtrlID(new QLineEdit(this), IDC_UNITY));
    form->addRow(QStringLiteral("Design search items:"), SetDlgCtrlID(new QLineEdit(this), IDC_SEARCH));
    top->addLayout(form);
    const std::pair<int, const char*> checks[] = {
        {IDC_ECHO, "Echo parameters in design group reports"},
        {IDC_SIDESWAY, "Default to sidesway frames"},
        {IDC_ALL_CHECKS, "Do all checks even if the combined check controls"},
        {IDC_AUTO_GROUPS, "Use automatic design groups"},
        {IDC_AUTO_CONNECTIONS, "Use automatic connection groups"},
        {IDC_STRESS_CHECK, "Create stress-check (generic) design groups"},
    };
    // A click only marks the page as modified; the settings keep their old switches until OnApply
    // reads the boxes.
    for (const auto& [id, text] : checks) {
        top->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(text), this), id));
        mapCommand(UINT(id), [this] { markModified(); });
    }
    auto* box = new QGroupBox(QStringLiteral("Deflection limits"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Span ratio (L /)"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Absolute limit"), box), 0, 2);
    // Case 2, Dead + Live, lands in grid row 3 because row 0 holds the headings, and its edits get
    // the ids 30032 and 30036.
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(new QLabel(QString::fromLatin1(kCases[c]), box), c + 1, 0);
        grid->addWidget(SetDlgCtrlID(new QLineEdit(box), IDC_SPAN_RATIO + c), c + 1, 1);
        grid->addWidget(SetDlgCtrlID(new QLineEdit(box), IDC_ABSOLUTE_LIMIT + c), c + 1, 2);
        mapNotify(EN_CHANGE, UINT(IDC_SPAN_RATIO + c), [this] { markModified(); });
        mapNotify(EN_CHANGE, UINT(IDC_ABSOLUTE_LIMIT + c), [this] { markModified(); });
    }
    top->addWidget(box);
    top->addStretch(1);
    mapNotify(EN_CHANGE, IDC_UNITY, [this] { markModified(); });
    mapNotify(EN_CHANGE, IDC_SEARCH, [this] { markModified(); });
}

BOOL TIniGeneralPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    const CDesignSection& d = ini.design();
    SetDlgItemText(IDC_UNITY, QString::asprintf("%.3lf", d.unityLimit));
    SetDlgItemText(IDC_SEARCH, Units::showFormat(unNumber, d.searchCount, sfTrim));
    CheckDlgButton(IDC_ECHO, d.echoParameters ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SIDESWAY, d.sideswayFrames ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALL_CHECKS, d.doAllChecks ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AUTO_GROUPS, ini.data().autoDesignGroups ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AUTO_CONNECTIONS, ini.data().autoConnectionGroups ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STRESS_CHECK, d.stressCheckGroups ? BST_CHECKED : BST_UNCHECKED);
    for (int c = 0; c < 4; ++c) {
        SetDlgItemInt(IDC_SPAN_RATIO + c, UINT(d.spanRatios[size_t(c)]));
        // Shown through showUnitValue, which remembers the text, so that OnApply can tell an
        // absolute limit that was not edited.
        showUnitValue(IDC_ABSOLUTE_LIMIT + c, unSmallLength, d.absoluteLimits[size_t(c)]);
    }
    // Cleared last, so that change notices raised by filling the edits above cannot leave the page
    // marked as modified.
    m_pageModified = false;
    SetModified(FALSE);
    return TRUE;
}

BOOL TIniGeneralPage::OnApply()
{
    CDesignSection& d = ini.design();
    ETUnitError error = ueNone;
    const double unity = Units::parse(unNumber, GetDlgItemText(IDC_UNITY), error, urPositive);
    // The parse error is tested along with the range, because a readable number can still lie
    // outside it: 1.1 passes, 1.15 is refused.
    if (error != ueNone || unity < kMinUnity || unity > kMaxUnity)
        return refuseAt(IDC_UNITY, QStringLiteral("Please enter a unity success limit between 0.9 and 1.1"));
    d.unityLimit = unity;
    const double search = Units::parse(unNumber, GetDlgItemText(IDC_SEARCH), error, urPositive);
    // The count is parsed as a real number, so the floor test turns away fractions: 2.5 differs
    // from its floor 2. Once past this check the cast to int loses nothing.
    if (error != ueNone || search != std::floor(search) || search < 1 || search > kMaxSearch)
        return refuseAt(IDC_SEARCH, QStringLiteral("Please enter a design search count between 1 and 10."));
    d.searchCount = int(search);
    d.echoParameters = IsDlgButtonChecked(IDC_ECHO) == BST_CHECKED;
    d.sideswayFrames = IsDlgButtonChecked(IDC_SIDESWAY) == BST_CHECKED;
    d.doAllChecks = IsDlgButtonChecked(IDC_ALL_CHECKS) == BST_CHECKED;
    ini.data().autoDesignGroups = IsDlgButtonChecked(IDC_AUTO_GROUPS) == BST_CHECKED;
    ini.data().autoConnectionGroups = IsDlgButtonChecked(IDC_AUTO_CONNECTIONS) == BST_CHECKED;
    d.stressCheckGroups = IsDlgButtonChecked(IDC_STRESS_CHECK) == BST_CHECKED;
    for (int c = 0; c < 4; ++c) {
        int ratio = 0;
        // The ratio is parsed into a local and stored only when accepted, so 360 replaces the
        // stored value while 0 or 2000 leaves it as it was.
        if (!parseInt(GetDlgItemText(IDC_SPAN_RATIO + c), 1, kMaxSpanRatio, ratio))
            return refuseAt(IDC_SPAN_RATIO + c,
                            QStringLiteral("Please enter a positive deflection span-ratio less than 2000."));
        d.spanRatios[size_t(c)] = ratio;
    }
    // A separate loop, so all four span ratios are checked before the first absolute limit.
    for (int c = 0; c < 4; ++c) {
        // An untouched text is not parsed again: it may be a rounded form of the stored length,
        // and reading it back would replace the exact value with the rounded one.
        if (isAsShown(IDC_ABSOLUTE_LIMIT + c))
            continue;
        // No limit is 0.
        const double limit = Units::parse(unSmallLength, GetDlgItemText(IDC_ABSOLUTE_LIMIT + c), error, urNonNegative);
        if (error != ueNone)
            return refuseAt(
                IDC_ABSOLUTE_LIMIT + c,
                QStringLiteral("Please correct the absolute deflection limit. %1").arg(Units::lastParseMessage()));
        d.absoluteLimits[size_t(c)] = limit;
    }
    // Reached only when no value was refused, so the controller is not notified after a refusal.
    theController.haveNewIniValues();
    m_pageModified = false;
    return TRUE;
}

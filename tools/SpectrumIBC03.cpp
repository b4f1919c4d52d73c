/*
 * Builds and runs the wizard page that turns IBC site data into a design spectrum. The edits and
 * the site class list feed UpdateFactors, which keeps the coefficients in members at full
 * precision and shows them rounded; for class F the flow turns round and the members are taken
 * from the coefficient edits. OnInitDialog fills the controls, and OnSetActive brings the members
 * in line with them each time the page is shown. OnWizardNext checks the input, writes title and
 * curve into CSpectrumWizardState::kept() and sends the user to the chart page, whose Finish
 * stores the curve.
 */
#include "tools/SpectrumIBC03.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ResponseSpectrum.h"
#include "tools/SpectrumGraph.h"
#include "tools/SpectrumWelcome.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

// Pairs of control id and help id, closed by a pair of zeros. The UBC 97 page hands this same
// table to its base class, so a change here reaches both pages.
const int CSpectrumIBC03::smHelpContext[] = {9018, 9052, 9027, 9053, 9028, 9054, 9019, 9055,
                                             9021, 9056, 9023, 9057, 9030, 9058, 0,    0};

namespace {
// A label and its control in a row of a grid.
void addRow(QGridLayout* grid, int row, QWidget* label, QWidget* control, QWidget* after = nullptr)
{
    // The buddy makes the label's & shortcut move the focus to the control. A label widget of
    // another type is placed without one.
    if (auto* text = qobject_cast<QLabel*>(label))
        text->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    if (after)
        grid->addWidget(after, row, 2);
}
} // namespace

// The edits start as children of the page because the group boxes do not exist yet; adding an edit
// to a group box's grid makes that box its parent.
CSpectrumIBC03::CSpectrumIBC03()
    : CToolPage(IDD, QStringLiteral("Response Spectrum Generator"), smHelpContext),
      m_cutoff(new CUnitsEditCtrl(1, this)), m_points(new CUnitsEditCtrl(1, this)), m_ss(new CUnitsEditCtrl(1, this)),
      m_s1(new CUnitsEditCtrl(1, this)), m_t0(new CUnitsEditCtrl(1, this)), m_ts(new CUnitsEditCtrl(1, this)),
      m_sds(new CUnitsEditCtrl(1, this)), m_sd1(new CUnitsEditCtrl(1, this))
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(SpectrumPicture(this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);

    auto* top = new QGridLayout;
    auto* title = new QLineEdit(this);
    // The spectrum file takes titles of at most 254 characters, so the edit stops there.
    title->setMaxLength(254);
    addRow(top, 0, new QLabel(QStringLiteral("&Title:"), this), SetDlgCtrlID(title, IDC_TITLE));
    addRow(top, 1, new QLabel(QStringLiteral("Site &class:"), this), SetDlgCtrlID(new QComboBox(this), IDC_SITE_CLASS));
    top->setColumnStretch(1, 1);
    column->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* accelerations = new QGroupBox(QStringLiteral("Spectral Accelerations Factors"), this);
    auto* accGrid = new QGridLayout(accelerations);
    addRow(accGrid, 0, SetDlgCtrlID(new QLabel(QStringLiteral("&Short Period, Ss:"), accelerations), IDC_SS_LABEL),
           SetDlgCtrlID(m_ss, IDC_SS));
    addRow(accGrid, 1, SetDlgCtrlID(new QLabel(QStringLiteral("&1-Sec. Period, S1:"), accelerations), IDC_S1_LABEL),
           SetDlgCtrlID(m_s1, IDC_S1));
    middle->addWidget(accelerations);
    auto* profile = new QGroupBox(QStringLiteral("Curve Profile"), this);
    auto* profileGrid = new QGridLayout(profile);
    addRow(profileGrid, 0, new QLabel(QStringLiteral("&Cutoff Period:"), profile), SetDlgCtrlID(m_cutoff, IDC_CUTOFF),
           new QLabel(QStringLiteral("sec"), profile));
    addRow(profileGrid, 1, new QLabel(QStringLiteral("C&urve Points:"), profile), SetDlgCtrlID(m_points, IDC_POINTS));
    middle->addWidget(profile);
    column->addLayout(middle);

    auto* coefficients = new QGroupBox(QStringLiteral("Response Spectrum Coefficients"), this);
    auto* coeffGrid = new QGridLayout(coefficients);
    addRow(coeffGrid, 0, new QLabel(QStringLiteral("Sds:"), coefficients), SetDlgCtrlID(m_sds, IDC_SDS));
    addRow(coeffGrid, 1, new QLabel(QStringLiteral("Sd1:"), coefficients), SetDlgCtrlID(m_sd1, IDC_SD1));
    auto* t0Label = SetDlgCtrlID(new QLabel(QStringLiteral("T0:"), coefficients), IDC_T0_LABEL);
    auto* tsLabel = SetDlgCtrlID(new QLabel(QStringLiteral("Ts:"), coefficients), IDC_TS_LABEL);
    // These two labels sit in column 2, where addRow cannot put them, so their buddies are set by
    // hand.
    static_cast<QLabel*>(t0Label)->setBuddy(m_t0);
    static_cast<QLabel*>(tsLabel)->setBuddy(m_ts);
    coeffGrid->addWidget(t0Label, 0, 2);
    coeffGrid->addWidget(SetDlgCtrlID(m_t0, IDC_T0), 0, 3);
    coeffGrid->addWidget(tsLabel, 1, 2);
    coeffGrid->addWidget(SetDlgCtrlID(m_ts, IDC_TS), 1, 3);
    coeffGrid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Fa:"), coefficients), IDC_FA), 0, 4);
    coeffGrid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Fv:"), coefficients), IDC_FV), 1, 4);
    column->addWidget(coefficients);
    column->addStretch(1);

    connect(dlgItem<QComboBox>(IDC_SITE_CLASS), &QComboBox::currentIndexChanged, this,
            [this] { OnSiteClassChanged(); });
    // The edits for T0, Ts, Sds and Sd1 are left out on purpose: UpdateFactors writes their text,
    // and a connection would call it again from within itself. What the user types there for class
    // F is collected in OnWizardNext.
    for (CUnitsEditCtrl* edit : {m_ss, m_s1, m_cutoff, m_points})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateFactors(); });
}

BOOL CSpectrumIBC03::OnInitDialog()
{
    CToolPage::OnInitDialog();
    SetDlgItemText(IDC_TITLE, QString());
    auto* classes = dlgItem<QComboBox>(IDC_SITE_CLASS);
    {
        // Without the blocker, clearing and filling the list would run OnSiteClassChanged while
        // the edits below are not set up yet.
        const QSignalBlocker quiet(classes);
        classes->clear();
        // The position in this list is the site class itself (0 for A to 5 for F) and goes to
        // IbcSpectrum as it is, so the order must not change.
        classes->addItems({QStringLiteral("A: Hard Rock, Vs > 5000 fps"),
                           QStringLiteral("B: Rock, 2500 < Vs < 5000 fps "),
                           QStringLiteral("C: Dense soil and soft rock, 1200 < Vs < 2500"),
                           QStringLiteral("D: Stiff soil, 600 < Vs < 1200"), QStringLiteral("E: Soft soil, Vs < 600"),
                           QStringLiteral("F: Site Specific Evaluation - User supplied parameters required")});
        classes->setCurrentIndex(0);
    }
    struct Setup
    {
        CUnitsEditCtrl* edit;
        int id;
        ETUnitRange range;
        double value;
    };
    const Setup setups[] = {
        {m_cutoff, IDC_CUTOFF, urPositive, 3.0},
        {m_points, IDC_POINTS, urNonNegative, 10},
        {m_t0, IDC_T0, urNonNegative, 0},
        {m_ts, IDC_TS, urNonNegative, 0},
        {m_ss, IDC_SS, urAny, 0.25},
        {m_s1, IDC_S1, urAny, 0.1},
        {m_sds, IDC_SDS, urNonNegative, 0},
        {m_sd1, IDC_SD1, urNonNegative, 0},
    };
    for (const Setup& s : setups) {
        // The parent is asked for here rather than taken as the page, since the layouts have moved
        // the edits into their group boxes.
        s.edit->SetupControl(s.id, s.edit->parentWidget(), unNumber, s.range);
        s.edit->SetValue(s.value);
    }
    // A curve of more points would only slow the analysis down.
    m_points->ChangeRange(0, SpectrumMostIntervals);
    return TRUE;
}

BOOL CSpectrumIBC03::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // Recomputes on each showing, so that the enabled edits and the coefficients match the
    // selected class also after coming back from the chart.
    OnSiteClassChanged();
    return CToolPage::OnSetActive();
}

void CSpectrumIBC03::OnSiteClassChanged()
{
    const int selected = dlgItem<QComboBox>(IDC_SITE_CLASS)->currentIndex();
    // An empty list reports -1; the last class then stays, which keeps m_siteClass within 0 to 5.
    if (selected >= 0)
        m_siteClass = selected;
    // Either the mapped accelerations or the four coefficients can be edited: class F opens T0,
    // Ts, Sds and Sd1 and locks Ss and S1, the other classes do the reverse.
    const bool siteSpecific = m_siteClass == IbcSiteClassF;
    for (int id : {IDC_T0, IDC_TS, IDC_SDS, IDC_SD1})
        EnableDlgItem(id, siteSpecific);
    for (int id : {IDC_SS, IDC_S1})
        EnableDlgItem(id, !siteSpecific);
    UpdateFactors();
}

void CSpectrumIBC03::takeValid(CUnitsEditCtrl* edit, double& value)
{
    // An edit without a valid value leaves the member as it was, so half-typed text does not
    // disturb the last good number. Callers that need the present text to be valid must test the
    // edit as well.
    if (edit && edit->HasValidData(nullptr, false))
        value = edit->GetValue();
}

void CSpectrumIBC03::takeSiteSpecificValues()
{
    takeValid(m_sds, m_SDS);
    takeValid(m_sd1, m_SD1);
    takeValid(m_t0, m_T0);
    takeValid(m_ts, m_Ts);
}

void CSpectrumIBC03::UpdateFactors()
{
    // The signals are connected in the constructor and can arrive before the page's controls are
    // created.
    if (!isCreated())
        return;
    if (m_siteClass == IbcSiteClassF) {
        // The user's own values stand as typed; Fa and Fv keep the last values shown.
        takeSiteSpecificValues();
    } else {
        takeValid(m_ss, m_Ss);
        takeValid(m_s1, m_S1);
        // Computed from the last valid Ss and S1, which may be older than the text now in the
        // edits; OnWizardNext therefore tests both edits again.
        const SIbcSpectrum s = IbcSpectrum(m_siteClass, m_Ss, m_S1);
        m_Fa = s.Fa;
        m_Fv = s.Fv;
        m_SMS = s.SMS;
        m_SM1 = s.SM1;
        m_SDS = s.SDS;
        m_SD1 = s.SD1;
        m_T0 = s.T0;
        m_Ts = s.Ts;
        // The text is for reading: a T0 of 0.05333 shows as 0.053, while the curve of classes A to
        // E is built from the unrounded member.
        m_t0->setText(QString::asprintf("%1.3f", m_T0));
        m_ts->setText(QString::asprintf("%1.3f", m_Ts));
        m_sds->setText(QString::asprintf("%1.3f", m_SDS));
        m_sd1->setText(QString::asprintf("%1.3f", m_SD1));
    }
    SetDlgItemText(IDC_FA, QString::asprintf("Fa: %1.4f", m_Fa));
    SetDlgItemText(IDC_FV, QString::asprintf("Fv: %1.4f", m_Fv));
}

LRESULT CSpectrumIBC03::OnWizardBack()
{
    return CSpectrumWelcome::IDD;
}

// Returning -1 keeps the wizard on this page, so a check in OnWizardNext can end with this call.
LRESULT CSpectrumIBC03::refuse(const QString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return -1;
}

LRESULT CSpectrumIBC03::OnWizardNext()
{
    // Trimming comes after the cut, so a title of blanks becomes empty and is refused below.
    CSpectrumWizardState::kept().spectrum.title = GetDlgItemText(IDC_TITLE).left(254).trimmed();
    const bool siteSpecific = m_siteClass == IbcSiteClassF;
    if (siteSpecific)
        takeSiteSpecificValues();
    if (CSpectrumWizardState::kept().spectrum.title.isEmpty())
        return refuse(QStringLiteral("Please enter a title for the response spectrum."));
    if (!m_points->HasValidData(nullptr, false))
        return refuse(QStringLiteral("Please specify the number of points for the curve part of the spectrum."));
    // A fraction is dropped: 10.9 gives 10 intervals.
    const int intervals = int(std::trunc(m_points->GetValue()));
    if (!m_cutoff->HasValidData(nullptr, false))
        return refuse(QStringLiteral("Please specify a valid value for the cutoff period."));
    const double cutoff = m_cutoff->GetValue();
    if (siteSpecific) {
        // Both tests are needed: with invalid text m_T0 still holds an earlier number, which could
        // pass the comparison alone. Written as !(a > b), the comparison also refuses a value that
        // is not a number.
        if (!m_t0->HasValidData(nullptr, false) || !(m_T0 > 0))
            return refuse(QStringLiteral("Please enter a valid value for T0. Must be larger than 0."));
        if (!m_ts->HasValidData(nullptr, false) || !(m_Ts > m_T0) || !(m_Ts < cutoff))
            return refuse(QStringLiteral("Please enter a valid value for Ts. Must be larger than T0 and smaller than "
                                         "the cutoff period."));
        if (!m_sds->HasValidData(nullptr, false) || !m_sd1->HasValidData(nullptr, false) || !(m_SDS > 0)
            || !(m_SD1 > 0))
            return refuse(QStringLiteral("Please enter valid values for Sds and Sd1. Both must be larger than 0."));
    } else {
        if (!m_ss->HasValidData(nullptr, false))
            return refuse(QStringLiteral("Please enter a valid value for the short period acceleration factor. See "
                                         "the IBC acceleration charts for values appropriate for your location."));
        if (!m_s1->HasValidData(nullptr, false))
            return refuse(QStringLiteral("Please enter a valid value for the 1-second acceleration factor. See the "
                                         "IBC acceleration charts for values appropriate for your location."));
        // Ss and S1 are set up with urAny, so a zero passes the two tests above; it is the
        // resulting Sds and Sd1 that are checked here.
        if (!(m_SDS > 0) || !(m_SD1 > 0))
            return refuse(QStringLiteral("The spectrum would have no accelerations: Sds and Sd1 must be larger than 0. "
                                         "Please enter Ss and S1 larger than 0."));
    }
    // Class F has passed this test already; for the other classes Ts is computed and meets the
    // cutoff here for the first time.
    if (!(m_Ts < cutoff))
        return refuse(QStringLiteral("The cutoff period you have specified is too small.  It must be larger than Ts!"));
    // The curve starts at 0.4 Sds and rises to the full Sds at T0. With Sds = 0.5 the two
    // accelerations are 0.2 and 0.2 + 0.3 = 0.5.
    BuildSpectrumCurve(0.4 * m_SDS, 0.4 * m_SDS + 0.6 * m_SDS, m_T0, m_Ts, m_SD1, cutoff, intervals,
                       CSpectrumWizardState::kept().spectrum.periods,
                       CSpectrumWizardState::kept().spectrum.accelerations);
    // Marks the curve as not yet in the file, so that Finish on the chart page appends it;
    // backPage makes Back there return to this page.
    CSpectrumWizardState::kept().pending = true;
    CSpectrumWizardState::kept().backPage = IDD;
    return CSpectrumGraph::IDD;
}

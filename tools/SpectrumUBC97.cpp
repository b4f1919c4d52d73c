/*
 * Runs the wizard page that builds a design spectrum from the UBC 97 zone, soil profile and
 * seismic source. A change in a list goes through OnSelectionChanged; in zone 4 it passes on to
 * OnDistanceChanged for Na and Nv, and both ways end in UpdateCoefficients, which sets Ca and Cv
 * and may raise the cutoff period. OnWizardNext works from those members, so they have to be
 * current before it runs, which OnSetActive and the change signals see to. The finished curve goes
 * into CSpectrumWizardState::kept() for the chart page to show and store.
 */
#include "tools/SpectrumUBC97.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ResponseSpectrum.h"
#include "tools/SpectrumGraph.h"
#include "tools/SpectrumIBC03.h"
#include "tools/SpectrumWelcome.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

CSpectrumUBC97::CSpectrumUBC97()
    : CToolPage(IDD, QStringLiteral("Response Spectrum Generator"), CSpectrumIBC03::smHelpContext),
      m_cutoff(new CUnitsEditCtrl(1, this)), m_points(new CUnitsEditCtrl(1, this)),
      m_distance(new CUnitsEditCtrl(1, this))
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(SpectrumPicture(this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);

    auto* grid = new QGridLayout;
    int row = 0;
    // Places a label, its control and an optional unit text in the next row. The row counter is
    // shared by reference, so the order of the calls is the order on the page.
    const auto add = [&](const QString& label, QWidget* control, int id, QWidget* after = nullptr) {
        auto* l = new QLabel(label, this);
        l->setBuddy(control);
        grid->addWidget(l, row, 0);
        grid->addWidget(SetDlgCtrlID(control, id), row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
    };
    auto* title = new QLineEdit(this);
    title->setMaxLength(254);
    add(QStringLiteral("&Title:"), title, IDC_TITLE);
    add(QStringLiteral("&Cutoff time:"), m_cutoff, IDC_CUTOFF, new QLabel(QStringLiteral("secs."), this));
    add(QStringLiteral("C&urve points:"), m_points, IDC_POINTS);
    add(QStringLiteral("&Zone type:"), new QComboBox(this), IDC_ZONE);
    add(QStringLiteral("&Soil profile type:"), new QComboBox(this), IDC_SOIL);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto* source = new QGroupBox(QStringLiteral("Seismic S&ource"), this);
    auto* sourceGrid = new QGridLayout(source);
    sourceGrid->addWidget(SetDlgCtrlID(new QComboBox(source), IDC_SOURCE), 0, 0, 1, 3);
    auto* distanceLabel = new QLabel(QStringLiteral("&Distance to seismic source:"), source);
    distanceLabel->setBuddy(m_distance);
    sourceGrid->addWidget(SetDlgCtrlID(distanceLabel, IDC_DISTANCE_LABEL), 1, 0);
    sourceGrid->addWidget(SetDlgCtrlID(m_distance, IDC_DISTANCE), 1, 1);
    sourceGrid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Km."), source), IDC_KM), 1, 2);
    sourceGrid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Na = "), source), IDC_NA), 2, 0);
    sourceGrid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Nv = "), source), IDC_NV), 2, 1, 1, 2);
    column->addWidget(source);
    auto* coefficients = new QHBoxLayout;
    coefficients->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Ca = XXXXXXXXXXXXX"), this), IDC_CA));
    coefficients->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Cv = XXXXXXXXXXXXX"), this), IDC_CV));
    column->addLayout(coefficients);
    column->addStretch(1);

    // One handler serves the three lists because it reads all of them anew. Cutoff and points are
    // not connected, as no coefficient depends on them.
    for (int id : {IDC_ZONE, IDC_SOIL, IDC_SOURCE})
        connect(dlgItem<QComboBox>(id), &QComboBox::currentIndexChanged, this, [this] { OnSelectionChanged(); });
    connect(m_distance, &QLineEdit::textChanged, this, [this] { OnDistanceChanged(); });
}

BOOL CSpectrumUBC97::OnInitDialog()
{
    CToolPage::OnInitDialog();
    SetDlgItemText(IDC_TITLE, QString());
    const auto fill = [this](int id, const QStringList& items) {
        auto* list = dlgItem<QComboBox>(id);
        // Keeps OnSelectionChanged from running while the other lists are still empty; OnSetActive
        // does the first computation.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(0);
    };
    // The positions in these lists are passed on as zone, soil and source numbers. The order must
    // stay, and zone 4 must stand at the position UbcZone4.
    fill(IDC_ZONE,
         {QStringLiteral("1. Z = 0.075"), QStringLiteral("2A. Z = 0.15"), QStringLiteral("2B. Z = 0.2"),
          QStringLiteral("3. Z = 0.3"), QStringLiteral("4. Z = 0.4")});
    fill(IDC_SOIL,
         {QStringLiteral("Sa. Hard rock, Vs > 5000 fps"), QStringLiteral("Sb. Rock, 2500 < Vs < 5000 fps"),
          QStringLiteral("Sc. Very dense soil and soft rock"), QStringLiteral("Sd. Stiff soil"),
          QStringLiteral("Se. Soil or soft clay")});
    fill(IDC_SOURCE,
         {QStringLiteral("A. High magnitude faults, frequent activity"), QStringLiteral("B. All other types of faults"),
          QStringLiteral("C. Low magnitude faults, infrequent activity")});
    {
        // Setting the start value would otherwise run OnDistanceChanged in the middle of the
        // setup. The other two edits have no handler here and need no blocker.
        const QSignalBlocker quiet(m_distance);
        m_cutoff->SetupControl(IDC_CUTOFF, m_cutoff->parentWidget(), unNumber, urPositive);
        m_cutoff->SetValue(10);
        m_points->SetupControl(IDC_POINTS, m_points->parentWidget(), unNumber, urAny);
        // At least 2 intervals are asked for here, while the IBC page accepts 0; the upper limit
        // is shared.
        m_points->ChangeRange(2, SpectrumMostIntervals);
        m_points->SetValue(10);
        m_distance->SetupControl(IDC_DISTANCE, m_distance->parentWidget(), unNumber, urPositive);
        m_distance->SetValue(10);
    }
    return TRUE;
}

BOOL CSpectrumUBC97::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // Brings the enabled controls, the factors and the coefficients in line with the lists
    // whenever the page is shown.
    OnSelectionChanged();
    return CToolPage::OnSetActive();
}

void CSpectrumUBC97::OnSelectionChanged()
{
    if (!isCreated())
        return;
    // A list without a selection gives -1, and the member then keeps its last valid position. The
    // same holds for the two lists below.
    if (const int i = dlgItem<QComboBox>(IDC_ZONE)->currentIndex(); i >= 0)
        m_zone = i;
    if (const int i = dlgItem<QComboBox>(IDC_SOIL)->currentIndex(); i >= 0)
        m_soil = i;
    if (const int i = dlgItem<QComboBox>(IDC_SOURCE)->currentIndex(); i >= 0)
        m_source = i;
    // The near-source factors matter in zone 4, so the source controls are locked for the other
    // zones.
    const bool nearSource = m_zone == UbcZone4;
    for (int id : {IDC_SOURCE, IDC_DISTANCE_LABEL, IDC_NA, IDC_NV, IDC_KM, IDC_DISTANCE})
        EnableDlgItem(id, nearSource);
    // OnDistanceChanged calls UpdateCoefficients itself once Na and Nv are new; calling both here
    // would compute twice.
    if (nearSource)
        OnDistanceChanged();
    else
        UpdateCoefficients();
}

void CSpectrumUBC97::OnDistanceChanged()
{
    // While the text is no valid distance, for example during typing, the last Na and Nv stand.
    if (!isCreated() || !m_distance->HasValidData(nullptr, false))
        return;
    const double km = m_distance->GetValue();
    m_Na = UbcNa(m_source, km);
    m_Nv = UbcNv(m_source, km);
    SetDlgItemText(IDC_NA, QString::asprintf("Na = %f", m_Na));
    SetDlgItemText(IDC_NV, QString::asprintf("Nv = %f", m_Nv));
    UpdateCoefficients();
}

void CSpectrumUBC97::UpdateCoefficients()
{
    // Ca and Cv are results, filled in through the last two arguments. Na and Nv must be set
    // before this call.
    UbcCoefficients(m_zone, m_soil, m_Na, m_Nv, m_Ca, m_Cv);
    SetDlgItemText(IDC_CA, QString::asprintf("Ca = %f", m_Ca));
    SetDlgItemText(IDC_CV, QString::asprintf("Cv = %f", m_Cv));
    // The cutoff is raised when it is below the least value but not lowered again: after a change
    // to a soil with a smaller least value the raised cutoff stays. A cutoff typed later is not
    // adjusted until the next change of a selection or the distance; OnWizardNext checks it
    // against Ts.
    const double least = UbcLeastCutoff(m_Ca, m_Cv);
    // The edit keeps the exact least value it was given, so that the curve ends there.
    if (m_cutoff->HasValidData(nullptr, false) && m_cutoff->GetValue() < least)
        m_cutoff->SetValue(least);
}

LRESULT CSpectrumUBC97::OnWizardBack()
{
    return CSpectrumWelcome::IDD;
}

// Shows the message under this page's own caption; the -1 keeps the wizard here.
LRESULT CSpectrumUBC97::refuse(const QString& text)
{
    MessageBox(nullptr, text, QStringLiteral("UBC 97 Response Spectrum"), MB_ICONEXCLAMATION);
    return -1;
}

LRESULT CSpectrumUBC97::OnWizardNext()
{
    CSpectrumWizardState::kept().spectrum.title = GetDlgItemText(IDC_TITLE).left(254).trimmed();
    if (CSpectrumWizardState::kept().spectrum.title.isEmpty())
        return refuse(QStringLiteral("Please enter a title for the response spectrum."));
    if (!m_points->HasValidData(nullptr, false))
        return refuse(QStringLiteral("Please specify the number of points for the curve part of the spectrum."));
    // Drops a fraction, so 12.7 counts as 12 intervals.
    const int intervals = int(std::trunc(m_points->GetValue()));
    if (!m_cutoff->HasValidData(nullptr, false))
        return refuse(QStringLiteral("Please specify a valid value for the cutoff period."));
    const double cutoff = m_cutoff->GetValue();
    // Has to come before Ts is computed, which divides by Ca.
    if (!(m_Ca > 0) || !(m_Cv > 0))
        return refuse(QStringLiteral("The spectrum would have no accelerations: Ca and Cv must be larger than 0."));
    // Ts is the period at which Cv / T has fallen to 2.5 Ca. With Ca = 0.4 and Cv = 0.4 it is 0.4
    // / 1.0 = 0.4 sec.
    const double Ts = m_Cv / (2.5 * m_Ca);
    if (!(Ts < cutoff))
        return refuse(
            QStringLiteral("The cutoff period you have specified is too small.  It must be larger than Cv/2.5Ca!"));
    // The curve starts at Ca and reaches 2.5 Ca at 0.2 Ts. For Ca = Cv = 0.4 that is 0.4 rising to
    // 1.0 at 0.08 sec, level up to 0.4 sec, where Cv / Ts is again 1.0, so the falling branch
    // joins without a step.
    BuildSpectrumCurve(m_Ca, 2.5 * m_Ca, 0.2 * Ts, Ts, m_Cv, cutoff, intervals,
                       CSpectrumWizardState::kept().spectrum.periods,
                       CSpectrumWizardState::kept().spectrum.accelerations);
    // Tells the chart page that this curve still has to be written on Finish, and that Back leads
    // here.
    CSpectrumWizardState::kept().pending = true;
    CSpectrumWizardState::kept().backPage = IDD;
    return CSpectrumGraph::IDD;
}

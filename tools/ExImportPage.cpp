/*
 * Shows the objects parsed from the clipboard in seven lists, one per tab, and merges them into
 * the model when the user presses Next. Every activation rebuilds the lists from the import held
 * by the sheet; the rows are plain text and keep no pointer to the parsed objects. One index from
 * 0 to 6 selects the tab, its columns and its list, so kTabs, kColumns, smListIds and the ex
 * constants must stay in the same order. Back and Next both end with the parsed objects gone from
 * the import, so nothing may read them afterwards.
 */
#include "tools/ExImportPage.h"

#include "QMTData/Direction.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "tools/ClipboardMerge.h"
#include "tools/ExchangeSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

// The ids are not consecutive: 5045 to 5047 belong to the tab bar, the progress bar and its text.
// Go through this table rather than adding an index to the first id.
const int CExImportPage::smListIds[7] = {5041, 5042, 5043, 5044, 5048, 5049, 5050};
// Pairs of a control id and a help number, ended by a pair of zeros. The tab bar and each of the
// seven lists have a pair.
const int CExImportPage::smHelpContext[] = {5045, 5073, 5041, 5073, 5042, 5073, 5043, 5073, 5044,
                                            5073, 5048, 5073, 5049, 5073, 5050, 5073, 0,    0};

namespace {

struct Column
{
    const char* title;
    int width;
};
// FillImportLists passes its cells in exactly this order, so a column added or moved here needs
// the same change in the matching addRow call.
const std::vector<Column> kColumns[7] = {
    {{"Name", 55}, {"X", 85}, {"Y", 85}, {"Z", 85}, {"Supports", 150}},
    {{"Member", 55}, {"Material", 150}, {"Shape", 100}, {"N1", 55}, {"N2", 55}, {"Beta", 50}, {"Releases", 150}},
    {{"Plate", 55}, {"Material", 100}, {"Thickness", 80}, {"N1", 55}, {"N2", 55}, {"N3", 55}, {"N4", 55}},
    {{"Spring", 55}, {"Node", 55}, {"T/R", 32}, {"XComp", 48}, {"YComp", 48}, {"ZComp", 48}, {"Stiffness", 48}},
    {{"Node", 45}, {"Type", 50}, {"Direction", 75}, {"Magnitude", 75}, {"Case", 45}},
    {{"Member", 45}, {"Type", 50}, {"Direction", 60}, {"Magnitude 1", 75}, {"Magnitude 2", 75}, {"Case", 45}},
    {{"Planar", 45},
     {"Type", 50},
     {"Magnitude 1", 75},
     {"Magnitude 2", 75},
     {"Magnitude 3", 75},
     {"Magnitude 4", 75},
     {"Case", 45}},
};
const char* const kTabs[7] = {"Nodes", "Members", "Plates", "Springs", "Nodal Loads", "Member Loads", "Plate Loads"};

QString num(double v)
{
    return QString::asprintf("%lf", v);
}

// A missing node gives an empty cell.
QString nodeName(const CNode* n)
{
    return n ? n->name() : QString();
}

// Appends a row: the first cell creates it, the others fill its further columns. value(0) makes an
// empty cell list give a blank row instead of reading out of bounds.
void addRow(CListCtrl* list, const QStringList& cells)
{
    const int row = list->InsertItem(list->GetItemCount(), cells.value(0));
    for (int i = 1; i < cells.size(); ++i)
        list->SetItemText(row, i, cells[i]);
}

// A translation and the rotation about the same axis give the same letter; the Type column of the
// nodal loads tells them apart.
const char* axisWord(int direction)
{
    return direction == edX || direction == edRX ? "X"
        : direction == edY || direction == edRY  ? "Y"
        : direction == edZ || direction == edRZ  ? "Z"
                                                 : "Unknown";
}

} // namespace

CExImportPage::CExImportPage() : CToolPage(IDD, QStringLiteral("Clipboard Exchange"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(ExchangePicture(this), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    layout->addWidget(new QLabel(QStringLiteral("Objects to be imported.  Press next to proceed."), this));
    // Loads never replace loads: an identical load already in its case would then act twice.
    auto* loadsNote = new QLabel(QStringLiteral("Loads are added to the loads of their cases, also where the case "
                                                "already holds an identical load."),
                                 this);
    loadsNote->setWordWrap(true);
    layout->addWidget(SetDlgCtrlID(loadsNote, IDC_LOADS_NOTE));
    m_tabs = new QTabBar(this);
    for (const char* tab : kTabs)
        m_tabs->addTab(QString::fromLatin1(tab));
    layout->addWidget(SetDlgCtrlID(m_tabs, IDC_TABS));
    // All seven lists share the same place in the layout. Hidden widgets take no room, so the one
    // ShowImportList leaves visible gets the whole height.
    for (int k = 0; k < 7; ++k) {
        auto* list = new CListCtrl(this);
        list->ModifyStyle(0, LVS_REPORT);
        list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
        for (size_t c = 0; c < kColumns[k].size(); ++c)
            list->InsertColumn(int(c), QString::fromLatin1(kColumns[k][c].title), LVCFMT_LEFT, kColumns[k][c].width);
        layout->addWidget(SetDlgCtrlID(list, smListIds[k]), 1);
    }
    layout->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("Importing.  Please wait....."), this), IDC_IMPORTING_TEXT));
    layout->addWidget(SetDlgCtrlID(new QProgressBar(this), IDC_IMPORTING_PROGRESS));
    // Connected last because adding the first tab to a QTabBar already emits currentChanged, and
    // ShowImportList needs all seven lists to exist.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { ShowImportList(); });
}

CExchangeSheet& CExImportPage::sheet() const
{
    return *static_cast<CExchangeSheet*>(GetSheet());
}

// kind must be 0 to 6; it is not checked.
CListCtrl* CExImportPage::list(int kind) const
{
    return qobject_cast<CListCtrl*>(GetDlgItem(smListIds[kind]));
}

BOOL CExImportPage::OnInitDialog()
{
    CToolPage::OnInitDialog();
    return TRUE;
}

// The lists are emptied first, so coming back to the page does not double the rows.
void CExImportPage::FillImportLists()
{
    CClipboardImport& in = sheet().import();
    for (int k = 0; k < 7; ++k)
        list(k)->DeleteAllItems();
    // A load's own case name comes first, then the name of the import's default case, and the word
    // "Default" when there is neither.
    auto caseCell = [&in](const QString& named) {
        if (!named.isEmpty())
            return named;
        if (in.defaultCase())
            return in.defaultCase()->name();
        return QStringLiteral("Default");
    };
    for (const auto& n : in.nodes()) {
        QStringList fixed;
        for (int d = 0; d < 6; ++d)
            if (n->isFixed(IntToETDir(d)))
                fixed << QString::fromLatin1(ExchangeDirectionWord(IntToETDir(d)));
        addRow(list(exNodes), {n->name(), num(n->x()), num(n->y()), num(n->z()), fixed.join(QLatin1Char(','))});
    }
    for (const auto& m : in.members()) {
        // Each released direction adds its name, the end number and a comma, end 1 before end 2.
        // The trailing comma stays, unlike in the supports of a node, which are joined.
        QString releases;
        for (int end = 1; end <= 2; ++end)
            for (int k = 0; k < 6; ++k)
                if (m->isReleased(end, IntToETDir(k)))
                    releases += QLatin1String(LocalDirName[k]) + QString::number(end) + QLatin1Char(',');
        const QString material = m->material().name().isEmpty() ? QStringLiteral("User Defined") : m->material().name();
        // A rigid link shows that text in place of a shape name. Beta is stored in radians and
        // shown in degrees: 0.785398 becomes 45.
        addRow(list(exMembers),
               {m->name(), material, m->isARigidLink() ? QStringLiteral("Rigid Link") : m->property(1).name(),
                nodeName(m->node(1)), nodeName(m->node(2)),
                QString::asprintf("%lg", m->property(1).beta() * 180.0 / M_PI), releases});
    }
    // The fourth node is null for a plate with three nodes, which shows "-NA-" there.
    for (const auto& p : in.plates())
        addRow(list(exPlates),
               {p->name(), p->material().name(), num(p->thickness()), nodeName(p->node(1)), nodeName(p->node(2)),
                nodeName(p->node(3)), p->node(4) ? p->node(4)->name() : QStringLiteral("-NA-")});
    for (const auto& s : in.springs())
        addRow(list(exSprings),
               {s->name(), nodeName(s->node()),
                s->direction() == CSpring::displacement ? QStringLiteral("T") : QStringLiteral("R"), num(s->cosine(0)),
                num(s->cosine(1)), num(s->cosine(2)),
                s->isInfinite() ? QStringLiteral("Infinite") : num(s->stiffness())});
    for (const auto& l : in.nodalLoads()) {
        // The type word depends on both the load type and the kind of direction: an nlSettlement
        // in direction edRZ shows "Rotation" and "Z", an nlLoad in edX shows "Force" and "X".
        const int d = l.load->direction();
        const bool along = d == edX || d == edY || d == edZ;
        const bool about = d == edRX || d == edRY || d == edRZ;
        const char* type = l.load->type() == nlLoad ? (along       ? "Force"
                                                           : about ? "Moment"
                                                                   : "Unknown")
            : l.load->type() == nlSettlement        ? (along       ? "Displacement"
                                                           : about ? "Rotation"
                                                                   : "Unknown")
                                                    : "Unknown";
        addRow(list(exNodalLoads),
               {l.target, QString::fromLatin1(type), QString::fromLatin1(axisWord(d)), num(l.load->magnitude(0)),
                caseCell(l.caseName)});
    }
    // Indexed by the load's type value, so the order of the words must follow those values; a type
    // outside 0 to 4 shows "Unknown".
    static const char* const memberTypes[5] = {"Concentrated", "Uniform", "Linear", "Temperature", "Gradient"};
    for (const auto& l : in.memberLoads()) {
        const CMemberLoad& load = *l.load;
        const int t = load.type();
        // Kept when the direction has no word. Otherwise the word gets the prefix L for a local
        // load, P for a global load on the projected length, and none for other global loads.
        QString direction = QStringLiteral("-NA-");
        if (const char* word = ExchangeDirectionWord(load.direction()))
            direction = QLatin1String(!load.isGlobal()               ? "L"
                                          : load.onProjectedLength() ? "P"
                                                                     : "")
                + QLatin1String(word);
        addRow(list(exMemberLoads),
               {l.target, QString::fromLatin1(t >= 0 && t < 5 ? memberTypes[t] : "Unknown"), direction,
                num(load.magnitude(0)), num(load.magnitude(1)), caseCell(l.caseName)});
    }
    for (const auto& l : in.plateLoads()) {
        const int t = l.load->type();
        const char* type = t == plUniform ? "Uniform" : t == plLinear || t == plLinearMesh ? "Linear" : "Unknown";
        addRow(list(exPlateLoads),
               {l.target, QString::fromLatin1(type), num(l.load->magnitude(0)), num(l.load->magnitude(1)),
                num(l.load->magnitude(2)), num(l.load->magnitude(3)), caseCell(l.caseName)});
    }
}

void CExImportPage::ShowImportList()
{
    for (int k = 0; k < 7; ++k) {
        list(k)->setVisible(false);
        list(k)->setEnabled(false);
    }
    // currentIndex is -1 when the bar has no current tab; the first list is shown then.
    const int current = std::max(0, m_tabs->currentIndex());
    list(current)->setVisible(true);
    list(current)->setEnabled(true);
}

BOOL CExImportPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    ShowDlgItem(IDC_IMPORTING_TEXT, FALSE);
    ShowDlgItem(IDC_IMPORTING_PROGRESS, FALSE);
    EnableDlgItem(IDC_IMPORTING_TEXT, FALSE);
    EnableDlgItem(IDC_IMPORTING_PROGRESS, FALSE);
    FillImportLists();
    ShowImportList();
    CClipboardImport& in = sheet().import();
    // The note about added loads matters only if the import holds a load of some kind.
    ShowDlgItem(IDC_LOADS_NOTE,
                !in.nodalLoads().empty() || !in.memberLoads().empty() || !in.plateLoads().empty() ? TRUE : FALSE);
    return CToolPage::OnSetActive();
}

LRESULT CExImportPage::OnWizardBack()
{
    // Drops the parsed objects before the intro page is shown again.
    sheet().import().ReleaseParsedObjects();
    return CExIntroPage::IDD;
}

LRESULT CExImportPage::OnWizardNext()
{
    ShowDlgItem(IDC_IMPORTING_TEXT, TRUE);
    ShowDlgItem(IDC_IMPORTING_PROGRESS, TRUE);
    EnableDlgItem(IDC_IMPORTING_TEXT, TRUE);
    EnableDlgItem(IDC_IMPORTING_PROGRESS, TRUE);
    auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(IDC_IMPORTING_PROGRESS));
    CClipboardImport& in = sheet().import();
    // A maximum of 0 would turn the QProgressBar into a busy indicator, so the range is at least
    // 1.
    bar->setRange(0, std::max(1, in.parsedTotal()));
    bar->setValue(0);
    // Paints the text and the empty bar now, since ApplyImport runs on this thread and returns
    // only when the merge is done.
    repaint();
    // The merge does not call the step for loads, so they do not move the bar.
    ApplyImport(in, [bar] { bar->setValue(bar->value() + 1); });
    sheet().setApplied(true);
    return CExProgressPage::IDD;
}

/*
 * Shows one kind of model object at a time and moves its coverage option and name filter between
 * the report and the controls. OnSetActive lists the kinds the report has and loads the controls;
 * a change of row goes through chooseType, which stores the kind being left before it loads the
 * new one; OnKillActive stores the last one. m_type is the kind the controls stand for and
 * m_changed gates the store, so both must match the controls whenever storeControls runs.
 */
#include "dialogs/framework/ReportOptionsPage.h"

#include "QMTData/Report.h"
#include "dialogs/framework/ReportPageLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A stored filter of 300 characters shows its first 255 and stays whole in the report as long as
// the user changes nothing.
constexpr int kFilterLength = 255;

// The element kind of a report object kind that has a name filter; -1 for nodes and for kinds
// without one.
int elementKind(int type)
{
    // These are the element numbers the report's option and filter functions take, not the kind
    // numbers of the list: springs stand at 3 in typeName but are 0 here.
    switch (type) {
    case roMember:
        return 1;
    case roPlate:
        return 2;
    case roSpring:
        return 0;
    case roCable:
        return 3;
    default:
        return -1;
    }
}

bool hasFilter(int type)
{
    // Nodes keep their filter in nodeFilter, apart from the element filters, hence the separate
    // test.
    return type == roNode || elementKind(type) >= 0;
}

} // namespace

const int TReportOptionsPage::smHelpContext[] = {IDC_TYPES,  0, IDC_ALL, 0, IDC_SELECTED, 0, IDC_NAMED, 0,
                                                 IDC_FILTER, 0, 0,       0};

TReportOptionsPage::TReportOptionsPage(CReport& report)
    : CBVPropertyPage(IDD, QStringLiteral("Object Options"), smHelpContext, "report;objects"), m_report(report)
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_types = new QListWidget(this);
    left->addWidget(ReportPageLists::labelFor(*this, QStringLiteral("&Object types:"), m_types));
    SetDlgCtrlID(m_types, IDC_TYPES);
    left->addWidget(m_types, 1);
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    const struct
    {
        int id;
        const char* text;
    } radios[] = {{IDC_ALL, "&All objects"}, {IDC_SELECTED, "&Selected objects"}, {IDC_NAMED, "&Named objects:"}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromLatin1(r.text), this);
        SetDlgCtrlID(radio, r.id);
        right->addWidget(radio);
        mapCommand(UINT(r.id), [this, id = r.id] { onRadio(id); });
    }
    auto* filter = new QLineEdit(this);
    filter->setMaxLength(kFilterLength);
    SetDlgCtrlID(filter, IDC_FILTER);
    right->addWidget(filter);
    auto* picture = new QLabel(this);
    SetDlgCtrlID(picture, IDC_PICTURE);
    right->addWidget(picture);
    right->addStretch(1);
    top->addLayout(right, 1);
    // When this runs the list has already moved on but m_type still holds the former kind, which
    // chooseType relies on.
    connect(m_types, &QListWidget::currentRowChanged, this, [this] { chooseType(); });
    // textEdited comes from typing and not from setText or clear, so loadControls does not mark
    // the kind as changed.
    connect(filter, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    connect(filter, &QLineEdit::editingFinished, this, [this] { storeControls(); });
}

QString TReportOptionsPage::typeName(int type)
{
    static const char* const names[] = {"Nodes",        "Members",     "Plates",        "Springs",    "Nodal Loads",
                                        "Member Loads", "Plate Loads", "Design Groups", "Load Cases", "Cables"};
    return type >= 0 && type < 10 ? QString::fromLatin1(names[type]) : QString();
}

int TReportOptionsPage::optionOf(const CReport& report, int type)
{
    switch (type) {
    case roNode:
        return report.nodeOption();
    case roNodalLoad:
        return report.nodalLoadOption();
    case roMemberLoad:
        return report.elementLoadOption(1);
    case roPlateLoad:
        return report.elementLoadOption(2);
    case roDesignGroup:
        return report.designGroupOption();
    default:
        // Members, plates, springs and cables end here. A kind without an element number would
        // pass -1, so a new load kind needs its own case, here and in storeControls.
        return report.elementOption(elementKind(type));
    }
}

BOOL TReportOptionsPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    setWindowTitle(QStringLiteral("Objects"));
    ShowDlgItem(IDC_PICTURE, FALSE);
    return TRUE;
}

BOOL TReportOptionsPage::OnSetActive()
{
    bool any = false;
    for (int type = roNode; type <= roDesignGroup; ++type)
        any = any || m_report.hasObjectType(type);
    if (!any)
        return FALSE;
    // With signals on, the row changes below could run chooseType and overwrite m_type while the
    // loop still compares it.
    const QSignalBlocker quiet(m_types);
    m_types->clear();
    int keep = 0;
    for (int type = 0; type <= 9; ++type) {
        if (type == 8 || !m_report.hasObjectType(type))
            continue;
        auto* item = new QListWidgetItem(typeName(type), m_types);
        item->setData(Qt::UserRole, type);
        if (type == m_type)
            keep = m_types->count() - 1;
    }
    m_types->setCurrentRow(keep);
    // Done by hand because the signal is blocked. keep is the row of the kind shown before, or 0
    // when the report no longer has it; an empty list gives kind 0.
    m_type = m_types->item(keep) ? m_types->item(keep)->data(Qt::UserRole).toInt() : 0;
    loadControls();
    return CBVPropertyPage::OnSetActive();
}

void TReportOptionsPage::loadControls()
{
    m_changed = false;
    const int option = optionOf(m_report, m_type);
    // Id 0 lies outside the range, so this clears all three buttons.
    CheckRadioButton(IDC_ALL, IDC_NAMED, 0);
    auto* filter = dlgItem<QLineEdit>(IDC_FILTER);
    filter->clear();
    filter->setEnabled(false);
    const bool named = hasFilter(m_type);
    EnableDlgItem(IDC_NAMED, named);
    // A kind without a filter may still hold ooNamed; it is shown as Selected, and the report
    // keeps its value until the user changes something.
    const int shown = option == ooNamed && !named ? ooSelected : option;
    // Needs ooAll, ooSelected and ooNamed to count up from 0 in the order of the button ids:
    // option 1 gives 1303.
    CheckRadioButton(IDC_ALL, IDC_NAMED, IDC_ALL + shown);
    if (shown == ooNamed) {
        filter->setEnabled(true);
        const CNameFilter& f = m_type == roNode ? m_report.nodeFilter() : m_report.elementFilter(elementKind(m_type));
        filter->setText(f.list().left(kFilterLength));
    }
}

void TReportOptionsPage::storeControls()
{
    if (!m_changed)
        return;
    auto* filter = dlgItem<QLineEdit>(IDC_FILTER);
    // A disabled box may be empty because loadControls cleared it; storing that text would wipe
    // the report's filter.
    if (filter->isEnabled()) {
        const CNameFilter f(filter->text().left(kFilterLength));
        if (m_type == roNode)
            m_report.setNodeFilter(f);
        else if (elementKind(m_type) >= 0)
            m_report.setElementFilter(elementKind(m_type), f);
    }
    const int option = IsDlgButtonChecked(IDC_ALL) ? ooAll : IsDlgButtonChecked(IDC_SELECTED) ? ooSelected : ooNamed;
    switch (m_type) {
    case roNode:
        m_report.setNodeOption(option);
        break;
    case roNodalLoad:
        m_report.setNodalLoadOption(option);
        break;
    case roMemberLoad:
        m_report.setElementLoadOption(1, option);
        break;
    case roPlateLoad:
        m_report.setElementLoadOption(2, option);
        break;
    case roDesignGroup:
        m_report.setDesignGroupOption(option);
        break;
    default:
        m_report.setElementOption(elementKind(m_type), option);
        break;
    }
}

void TReportOptionsPage::chooseType()
{
    // Must come before m_type changes, since the controls still show the old kind.
    storeControls();
    const QListWidgetItem* item = m_types->currentItem();
    if (!item)
        return;
    m_type = item->data(Qt::UserRole).toInt();
    loadControls();
}

void TReportOptionsPage::onRadio(int id)
{
    m_changed = true;
    EnableDlgItem(IDC_FILTER, id == IDC_NAMED);
}

BOOL TReportOptionsPage::OnKillActive()
{
    storeControls();
    return CBVPropertyPage::OnKillActive();
}

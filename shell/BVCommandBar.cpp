#include "shell/BVCommandBar.h"

#include "QMTCore/Units.h"
#include "QMTData/Data.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "toolkit/ToolBarBuilder.h"

#include <QComboBox>

namespace {
struct ListInfo
{
    UINT id;
    int width;
    const char* tip;
};
const ListInfo kLists[4] = {
    {BVCommandBar::IDC_CASE_LIST, 175, "Select a Load-Case or Result-Case to display."},
    {BVCommandBar::IDC_REPORT_LIST, 130, "Select a report to view."},
    {BVCommandBar::IDC_SAVED_VIEW_LIST, 175, "Select or create Named Views"},
    {BVCommandBar::IDC_UNIT_LIST, 84, "Units"},
};
} // namespace

BVCommandBar::BVCommandBar(bool resultBar, QWidget* parent)
    : QToolBar(parent), m_resultBar(resultBar)
{
    setObjectName(resultBar ? QStringLiteral("ResultBar") : QStringLiteral("ModelBar"));
    setWindowTitle(objectName());
}

bool BVCommandBar::Create(QWidget*, CCmdTarget* target, CCommandUpdater* updater, const QString& title)
{
    setWindowTitle(title);
    if (!CToolBarBuilder::load(this, Brevant10Module(), m_resultBar ? 173 : 172, target, updater))
        return false;
    for (int i = 0; i < 4; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(kLists[i].id));
        combo->setToolTip(QString::fromUtf8(kLists[i].tip));
        combo->setFixedWidth(kLists[i].width);
        combo->setEnabled(false);
        if (!CToolBarBuilder::placeControl(this, kLists[i].id, combo)) {
            delete combo;
            return false;
        }
        m_lists[i] = combo;
    }
    return true;
}

QComboBox* BVCommandBar::list(UINT id) const
{
    for (int i = 0; i < 4; ++i)
        if (kLists[i].id == id)
            return m_lists[i];
    return nullptr;
}

void BVCommandBar::detach()
{
    for (UINT id : {IDC_CASE_LIST, IDC_SAVED_VIEW_LIST, IDC_UNIT_LIST})
        if (QComboBox* combo = list(id)) {
            combo->clear();
            combo->setEnabled(false);
        }
    m_filter = nullptr;
}

void BVCommandBar::showLists()
{
    for (UINT id : {IDC_CASE_LIST, IDC_SAVED_VIEW_LIST, IDC_UNIT_LIST})
        if (QComboBox* combo = list(id))
            combo->setVisible(true);
    fillSavedViews();
    fillUnits(Units::currentStyle());
}

void BVCommandBar::OnWindowChange(CWindowFilter* filter)
{
    m_filter = filter;
    for (QComboBox* combo : m_lists)
        if (combo)
            combo->setEnabled(filter != nullptr);
}

void BVCommandBar::OnModelChange(CWindowFilter* filter, ETChangeCode changeCode)
{
    OnWindowChange(filter);
    if (changeCode == ccNewProjectViews)
        fillSavedViews();
}

void BVCommandBar::fillSavedViews()
{
    QComboBox* combo = list(IDC_SAVED_VIEW_LIST);
    if (!combo)
        return;
    combo->clear();
    CSavedItems& views = theProject.savedViews();
    for (int i = 1; i <= views.count(); ++i)
        if (const CData* view = views.item(i))
            combo->addItem(view->name());
}

void BVCommandBar::fillUnits(int style)
{
    m_unitStyle = style;
    QComboBox* combo = list(IDC_UNIT_LIST);
    if (combo && style >= 0 && style < combo->count())
        combo->setCurrentIndex(style);
}

void BVCommandBar::showReport(const CReport& report)
{
    m_reportName = report.name();
    if (QComboBox* combo = list(IDC_REPORT_LIST)) {
        if (combo->count() == 0)
            combo->addItem(report.name());
        else
            combo->setItemText(0, report.name());
        combo->setCurrentIndex(0);
    }
}

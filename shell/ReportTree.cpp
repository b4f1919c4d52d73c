#include "shell/ReportTree.h"

#include "BVUser/Controller.h"
#include "QMTData/Structure.h"
#include "QMTData/StyleManager.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/CreateTree.h"
#include "shell/MainFrame.h"
#include "toolkit/core/ResourceHandleScope.h"

CReportTree::CReportTree(CCreateTree* tree) : CCreateData(tree, 1)
{
}

int CReportTree::styleOfItemId(int id)
{
    if (id % 256 != 100)
        return 0;
    const int style = id / 256;
    return style >= 1 && style <= kMaxStyles ? style : 0;
}

void CReportTree::fill()
{
    // Once per structure type, and again after the custom styles changed (a style saved, renamed
    // or deleted appears at once).
    const CStyleManager& styles = theStyleManager();
    if (!m_tree || !theController.isProjectOpen())
        return;
    if (m_structureType != 6 && styles.revision() == m_styleRevision && m_tree->isItem(m_heading))
        return;
    m_structureType = theStructure.type;
    m_styleRevision = styles.revision();
    m_tree->DeleteItem(m_heading);

    const auto insert = [this](const QString& text, int id, HTREEITEM parent) {
        TVITEM item;
        item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        item.text = text;
        item.iImage = item.iSelectedImage = imageBase() + kStyleImage;
        item.lParam = id;
        return m_tree->insertItem(m_provider, item, parent, TVI_LAST);
    };
    m_heading = insert(QStringLiteral("Report Styles"), kHeading, TVI_ROOT);
    // The styles under the heading sorted by name, as the tree sorts texts (without regard to
    // case); the last one of the style manager is remembered as the last inserted.
    std::vector<std::pair<QString, int>> sorted;
    const int count = std::min(styles.customStyles(), kMaxStyles);
    for (int n = 1; n <= count; ++n)
        if (const CReport* style = styles.customStyle(n))
            sorted.emplace_back(style->name(), n);
    const int lastStyle = sorted.empty() ? 0 : sorted.back().second;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    HTREEITEM matching = nullptr;
    HTREEITEM last = nullptr;
    for (const auto& [name, n] : sorted) {
        HTREEITEM item = insert(name, styleItemId(n), m_heading);
        if (styleItemId(n) == m_lastChosen)
            matching = item;
        if (n == lastStyle)
            last = item;
    }
    if (m_lastChosen != 0)
        m_tree->SelectItem(matching);
    else
        m_tree->SelectItem(last);
}

void CReportTree::OnLButtonDown(UINT, QPoint)
{
    if (theController.isProjectOpen() && m_tree->pressedItemId() >= 0)
        m_lastChosen = m_tree->pressedItemId();
}

void CReportTree::OnLButtonUp(UINT, QPoint point)
{
    if (!theController.isProjectOpen() || point.x() <= m_tree->GetClientRect().right() || m_lastChosen == kHeading)
        return;
    open(m_lastChosen);
}

void CReportTree::OnDoubleClick(UINT, QPoint)
{
    if (!theController.isProjectOpen())
        return;
    m_lastChosen = m_tree->pressedItemId();
    if (m_lastChosen != kHeading)
        open(m_lastChosen);
}

void CReportTree::open(int id)
{
    CMainFrame* frame = GetMainFrame();
    const int n = styleOfItemId(id);
    if (!frame || n == 0)
        return;
    // A style deleted since the fill opens nothing; after any change of the styles the places
    // the items hold may name other styles, so nothing opens until the tree is filled again.
    if (theStyleManager().revision() != m_styleRevision)
        return;
    const CReport* style = theStyleManager().customStyle(n);
    if (!style)
        return;
    const CResourceHandleScope program(Brevant10Module());
    frame->windows().openReportWindow(*style, false, 5);
}

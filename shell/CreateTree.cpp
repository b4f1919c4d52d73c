/*
 * Runs the tree from which items are double-clicked or dragged out to the right. Create() makes
 * the two providers, the control and its images, and fill() lets the providers insert their items
 * through insertItem(), which packs provider and id into the item's value. Each mouse handler runs
 * the base class first, then unpacks that value or uses the remembered pressed provider to pass
 * the action on. The pressed provider, the pressed id and the outside flag carry a drag from press
 * to release; cancelDrag() and resetDrag() clear them.
 */
#include "shell/CreateTree.h"

#include "BVUser/Controller.h"
#include "dialogs/framework/BVHelpPane.h"
#include "shell/GenerateStandardTree.h"
#include "shell/ReportTree.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int kValueBase = 100000;
constexpr int kImages = 16;
// Child, visible, border, tab stop, buttons, lines, lines at root, selection always shown.
constexpr DWORD kTreeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

// A file that is missing or no valid SVG gives a null pixmap. CreateTreeCursor() then falls back
// to the arrow, and in Create() the image's place in the strip stays transparent, so the later
// images keep their indexes.
QPixmap svgPixmap(const QString& file, int size)
{
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return {};
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

} // namespace

QCursor CreateTreeCursor(const QString& name)
{
    const QPixmap image = svgPixmap(QStringLiteral(":/Brevant10/cursors/%1.svg").arg(name), 32);
    return image.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(image, 1, 1);
}

CCreateTree::CCreateTree(QWidget* parent) : CTreeCtrl(parent)
{
    // The tree hears the mouse moving over it with no button down (the hover pictures).
    setMouseTracking(true);
}

CCreateTree::~CCreateTree() = default;

bool CCreateTree::Create(QWidget* parent)
{
    // The providers must exist before fill(), which does nothing while either is missing. The
    // images are set before the items that refer to them by index are inserted.
    m_providers[0] = std::make_unique<CGenerateStandardTree>(this);
    m_providers[1] = std::make_unique<CReportTree>(this);
    CTreeCtrl::Create(kTreeStyle, QRect(), parent, kTreeId);
    // The image list "IDB_CREATE_TREE": 16 images of 16 pixels.
    QPixmap strip(16 * kImages, 16);
    strip.fill(Qt::transparent);
    {
        QPainter painter(&strip);
        for (int i = 0; i < kImages; ++i)
            painter.drawPixmap(16 * i, 0,
                               svgPixmap(QStringLiteral(":/Brevant10/bitmaps/IDB_CREATE_TREE/%1.svg").arg(i), 16));
    }
    SetImageList(strip, 16);
    setProperty("helpId", uint(kHelpId));
    if (theController.isProjectOpen())
        fill();
    return true;
}

DWORD_PTR CCreateTree::encodeValue(int provider, int id)
{
    // Provider 1 with id 25 gives 2 x 100000 + 25 = 200025. Adding 1 to the provider keeps an item
    // value of 0 from passing for provider 0, id 0. Ids must lie from 0 to 99999, or they would
    // run into another provider's range.
    return DWORD_PTR((provider + 1) * kValueBase + id);
}

bool CCreateTree::decodeValue(DWORD_PTR value, int& provider, int& id)
{
    const long long v = static_cast<long long>(value);
    const long long quotient = v / kValueBase;
    const long long remainder = v % kValueBase;
    // 200025 splits into quotient 2 and remainder 25, hence provider 1, id 25. A value such as 57
    // has quotient 0 and is rejected. Another provider would need its quotient admitted here.
    if ((quotient != 1 && quotient != 2) || remainder < 0)
        return false;
    provider = int(quotient - 1);
    id = int(remainder);
    return true;
}

// Null for an index out of range, and for a valid one until Create() has run.
CCreateData* CCreateTree::provider(int index) const
{
    return index >= 0 && index < kProviders ? m_providers[index].get() : nullptr;
}

void CCreateTree::fill()
{
    if (!m_providers[0] || !m_providers[1] || !theController.isProjectOpen())
        return;
    m_outside = false;
    m_providers[0]->fill();
    m_providers[1]->fill();
}

void CCreateTree::OnWindowChange(const CWindowFilter& filter)
{
    if (!m_providers[0] || !m_providers[1])
        return;
    m_providers[0]->OnWindowChange(filter);
    m_providers[1]->OnWindowChange(filter);
}

HTREEITEM CCreateTree::insertItem(int provider, const TVITEM& item, HTREEITEM parent, HTREEITEM after)
{
    if (provider < 0 || provider >= kProviders)
        return nullptr;
    HTREEITEM inserted = InsertItem(item.text, item.iImage, item.iSelectedImage, parent, after);
    if (inserted)
        SetItemData(inserted, encodeValue(provider, int(item.lParam)));
    return inserted;
}

QRect CCreateTree::GetClientRect() const
{
    return viewport()->rect();
}

LRESULT CCreateTree::OnHelpHitTest(WPARAM, LPARAM) const
{
    return LRESULT(kHelpId);
}

// Walks the whole tree and compares encoded values, so equal ids of the two providers are not
// confused.
HTREEITEM CCreateTree::findItem(int provider, int id) const
{
    const DWORD_PTR value = encodeValue(provider, id);
    QTreeWidgetItemIterator it(const_cast<CCreateTree*>(this));
    for (; *it; ++it)
        if (GetItemData(*it) == value)
            return *it;
    return nullptr;
}

void CCreateTree::cancelDrag()
{
    m_pressedItemId = -1;
    m_pressedProvider = kNoProvider;
    m_outside = false;
    viewport()->unsetCursor();
    releaseMouse();
    BVHelpPane.hideBitmap();
}

// Clears only the remembered state; unlike cancelDrag(), it leaves the cursor, the mouse grab and
// the help pane as they are.
void CCreateTree::resetDrag()
{
    if (!m_providers[0] || !m_providers[1])
        return;
    m_pressedItemId = -1;
    m_pressedProvider = kNoProvider;
    m_outside = false;
}

bool CCreateTree::isRightOfTree(QPoint point) const
{
    // QRect::right() is the last column inside: in a client area 200 wide starting at 0 it is 199,
    // so x = 200 is the first point outside.
    return point.x() > GetClientRect().right();
}

void CCreateTree::OnLButtonDown(UINT flags, const QPoint& point)
{
    CTreeCtrl::OnLButtonDown(flags, point);
    if (!theController.isProjectOpen())
        return;
    HTREEITEM item = HitTest(point);
    if (!item)
        return;
    if (GetSelectedItem() != item)
        SelectItem(item);
    int provider = 0;
    int id = 0;
    if (!decodeValue(GetItemData(item), provider, id))
        return;
    // Set before the provider is called, so that pressedProvider() and pressedItemId() already
    // name this item while it handles the press.
    m_pressedProvider = provider;
    m_pressedItemId = id;
    m_providers[provider]->OnLButtonDown(flags, point);
}

void CCreateTree::OnMouseMove(UINT flags, const QPoint& point)
{
    CTreeCtrl::OnMouseMove(flags, point);
    // Without the left button there is no drag, so a mouse grab that is still held is given up.
    if (!(flags & MK_LBUTTON))
        releaseMouse();
    const bool pressed = m_pressedProvider >= 0 && m_pressedProvider < kProviders;
    if (isRightOfTree(point)) {
        const QString name = pressed ? m_providers[m_pressedProvider]->cursorName() : QString();
        // The drag cursor is set only on the first move outside; later moves find m_outside set
        // and do not load the SVG again.
        if (!m_outside && !name.isEmpty())
            viewport()->setCursor(CreateTreeCursor(name));
        m_outside = true;
        BVHelpPane.hideBitmap();
        return;
    }
    // The first move back inside only restores the cursor and hides the picture; a picture can
    // appear from the next move on.
    if (m_outside) {
        m_outside = false;
        viewport()->unsetCursor();
        BVHelpPane.hideBitmap();
        return;
    }
    // Pictures show only while the pressed provider is 0; with provider 1 pressed, or none (2),
    // the pane's picture is hidden.
    if (m_pressedProvider != 0) {
        BVHelpPane.hideBitmap();
        return;
    }
    int provider = 0;
    int id = 0;
    HTREEITEM item = HitTest(point);
    // Structures and meshes show their pictures; model objects and headings have none.
    if (item && decodeValue(GetItemData(item), provider, id) && provider == 0
        && id < CGenerateStandardTree::kFirstObject)
        BVHelpPane.showBitmap(id);
    else
        BVHelpPane.hideBitmap();
}

void CCreateTree::OnLButtonUp(UINT flags, const QPoint& point)
{
    CTreeCtrl::OnLButtonUp(flags, point);
    releaseMouse();
    // The drag cursor goes with the release.
    if (m_outside) {
        m_outside = false;
        viewport()->unsetCursor();
    }
    // m_outside is already false here, so a provider has to judge the drop by the point it is
    // given and not by isOutside().
    if (theController.isProjectOpen() && m_pressedProvider >= 0 && m_pressedProvider < kProviders)
        m_providers[m_pressedProvider]->OnLButtonUp(flags, point);
}

void CCreateTree::OnLButtonDblClk(UINT flags, const QPoint& point)
{
    CTreeCtrl::OnLButtonDblClk(flags, point);
    releaseMouse();
    if (!theController.isProjectOpen())
        return;
    HTREEITEM item = HitTest(point);
    int provider = 0;
    int id = 0;
    // An item with children is left to the base class's handling, and one whose value does not
    // decode has no provider to call.
    if (!item || ItemHasChildren(item) || !decodeValue(GetItemData(item), provider, id))
        return;
    // The press of the double click made the item the pressed one.
    m_pressedProvider = provider;
    m_pressedItemId = id;
    m_providers[provider]->OnDoubleClick(flags, point);
}

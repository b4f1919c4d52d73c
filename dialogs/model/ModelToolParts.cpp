/*
 * Free functions that gather nodes and areas from theModel, copy an area with its points moved,
 * and fill, read and sort object lists. They keep no state between calls; a sort direction, for
 * example, lives with the caller. The list functions depend on each other: addObjectRow stores an
 * object's id in its row, highlightedIds reads those ids back, and nextDescending yields the
 * direction that the compare functions take. Model objects, chain points and node slots are
 * numbered from 1, list rows from 0.
 */
#include "dialogs/model/ModelToolParts.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/SortNames.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/BVDialog.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PointerArray.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

#include <unordered_set>

namespace ModelToolParts {

namespace {
// Both selection functions below loop over this table; an element kind missing here neither counts
// as selected nor brings its nodes along.
constexpr int kElementKinds[] = {eeSpring, eeMember, eePlanar, eeCable};

// Calls where once for each point of the copy, in order, and lets it change the point in place.
CChain carriedChain(const CChain& chain, const std::function<void(CCoordinate&)>& where)
{
    CChain out = chain;
    for (int i = 1; i <= out.points(); ++i)
        where(*out.point(i));
    return out;
}
} // namespace

bool hasZ()
{
    return theStructure.usesCoordinate(ecZ);
}

bool somethingSelected()
{
    if (theModel.nodes(EScope::Selected).size() > 0 || theModel.areas(EScope::Selected).size() > 0)
        return true;
    for (int kind : kElementKinds)
        if (theModel.elements(kind, EScope::Selected).size() > 0)
            return true;
    return false;
}

// Selected elements bring their nodes with them, even nodes that are not selected themselves. Each
// node comes out once, in model order: two selected members that meet at a node must not move it
// twice.
std::vector<CNode*> nodesToMove(bool selectedOnly)
{
    std::vector<CNode*> out;
    const int n = theModel.nodes(EScope::All).size();
    if (!selectedOnly) {
        out.reserve(std::size_t(n));
        for (int i = 1; i <= n; ++i)
            out.push_back(theModel.node(i, EScope::All));
        return out;
    }
    std::unordered_set<const CNode*> moving;
    for (CNode* node : theModel.nodes(EScope::Selected))
        moving.insert(node);
    for (int kind : kElementKinds) {
        const int count = theModel.elements(kind, EScope::Selected).size();
        for (int i = 1; i <= count; ++i) {
            const CElement* e = theModel.element(kind, i, EScope::Selected);
            // A slot can be empty, hence the test before the insert.
            for (int s = 1; s <= e->nodeSlots(); ++s)
                if (const CNode* node = e->node(s))
                    moving.insert(node);
            // Sub-nodes that a member exposes are gathered as well, so they move along with it;
            // the set absorbs repeats.
            if (kind == eeMember && e->hasExposedSubNodes()) {
                const TPointerArray<CNode> subs = e->exposedSubNodes(false);
                for (int k = 1; k <= subs.count; ++k)
                    if (const CNode* node = subs[k])
                        moving.insert(node);
            }
        }
    }
    // The set has no defined order, so the model's list is walked again to give a repeatable
    // result.
    for (int i = 1; i <= n; ++i)
        if (moving.count(theModel.node(i, EScope::All)))
            out.push_back(theModel.node(i, EScope::All));
    return out;
}

void deselectAllNodes()
{
    // Walks the full list, whose length does not depend on the selection being changed.
    const int n = theModel.nodes(EScope::All).size();
    for (int i = 1; i <= n; ++i)
        theModel.node(i, EScope::All)->unSelect();
}

// The clone brings the area's other properties, then every chain is replaced by its moved form.
// The caller owns the result, which is not put into the model here.
std::unique_ptr<CArea> carried(const CArea& area, const std::function<void(CCoordinate&)>& where)
{
    std::unique_ptr<CArea> copy(static_cast<CArea*>(area.clone()));
    copy->boundary(carriedChain(area.boundary(), where));
    // The cloned holes must go first, or the copy would have them beside the moved ones. Removal
    // runs from the last, and adding from 1 keeps the source's order.
    while (copy->holes() > 0)
        copy->removeHole(copy->holes());
    for (int i = 1; i <= area.holes(); ++i)
        copy->addHole(carriedChain(*area.hole(i), where));
    while (copy->corridors() > 0)
        copy->removeCorridor(copy->corridors());
    for (int i = 1; i <= area.corridors(); ++i)
        copy->addCorridor(carriedChain(*area.corridor(i), where));
    return copy;
}

std::vector<CArea*> areas(bool selectedOnly)
{
    std::vector<CArea*> out;
    const int n = theModel.areas(selectedOnly);
    for (int i = 1; i <= n; ++i)
        out.push_back(theModel.area(i, selectedOnly));
    return out;
}

void addButtons(CBVDialog& dialog, QBoxLayout* layout, bool vertical)
{
    auto* buttons = new QDialogButtonBox(vertical ? Qt::Vertical : Qt::Horizontal, &dialog);
    dialog.SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    dialog.SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    dialog.SetDlgCtrlID(help, IDHELP);
    QObject::connect(help, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnHelpButton(); });
    layout->addWidget(buttons);
}

// The row holds only the object's id; its texts are requested from the list's owner when needed,
// so they are not stored here.
void addObjectRow(CListCtrl* list, const CData& object, int columns)
{
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = list->GetItemCount();
    item.pszText = LPSTR_TEXTCALLBACK;
    item.lParam = LPARAM(object.id());
    // The row returned is used from here on, as a sorting list may not insert where it was asked
    // to. Column 0 got its callback from the item, so the loop starts at 1.
    const int row = list->InsertItem(&item);
    for (int c = 1; c < columns; ++c)
        list->SetItemTextCallback(row, c);
    if (object.isSelected())
        list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

std::vector<std::uint32_t> highlightedIds(const CListCtrl* list)
{
    std::vector<std::uint32_t> ids;
    // Starting from -1 includes row 0, and the ids come out in row order.
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
        ids.push_back(std::uint32_t(list->GetItemData(row)));
    return ids;
}

// Starting at 0, calls give ascending (state 1), descending (state -1), then ascending again.
bool nextDescending(int& state)
{
    const bool descending = state >= 1;
    state = descending ? -1 : 1;
    return descending;
}

int compareNames(const CData& a, const CData& b, bool descending)
{
    // Descending swaps the arguments, so sortNames stays the one place that defines name order.
    return descending ? sortNames(b.name(), a.name()) : sortNames(a.name(), b.name());
}

int compareValues(double a, double b, bool descending)
{
    // Ties are settled first, so values that equal() accepts give 0 in both directions. Otherwise
    // 3 against 5 gives -1 ascending and, with d = 5 - 3 = 2, 1 descending.
    if (equal(a, b))
        return 0;
    const double d = descending ? b - a : a - b;
    return d > 0 ? 1 : -1;
}

} // namespace ModelToolParts

// The graphic view's answers to its data tip: the object under the tip's point described as the
// window type calls for, also shown in the help pane.
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Connection.h"
#include "QMTData/DataKind.h"
#include "QMTData/Member.h"
#include "QMTData/ModelToolTip.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/XInfoTip.h"
#include "graphics/DataTipTexts.h"
#include "graphics/GraphicView.h"
#include "graphics/PickNameTable.h"
#include "graphics/PickedObject.h"

#include <optional>

namespace {

// The hits under the tip's point; false while the zoom box is drawn or the middle button pans.
bool tipHits(CGraphicView& view, CHitRecordCollection& hits)
{
    // Checked before picking, as a pick draws the scene and would be wasted during these drags.
    if (!view.dataTip() || (view.interactionFlags() & (CGraphicView::ifZoomBox | CGraphicView::ifMiddleDrag)))
        return false;
    // The pick is a square of this side around the tip's point, which is first converted to device
    // pixels.
    const int size = CGraphicView::largeWidth();
    return view.pickObjects(size, size, hits, view.devicePoint(view.dataTip()->point())) > 0;
}

// A text found goes to the help pane; the balloon gets it only while the filter's tip switch is on.
QString answer(const CGraphicView& view, const QString& text, bool warning)
{
    // An empty text returns at once and leaves the help pane as it is.
    if (text.isEmpty())
        return text;
    BVHelpPane.showTempTip(text, warning);
    return view.filter().flag(CWindowFilter::flyByTips) ? text : QString();
}

} // namespace

LRESULT CGraphicView::OnGetTipText(QString* text)
{
    // Returns 1 without touching the text while the view is inactive or has not been drawn yet.
    // Past this test the result is 0, whether or not a text was found.
    if (!m_active || !m_drawnOnce)
        return 1;
    if (!text)
        return 0;
    switch (windowType()) {
    case wtModel:
        *text = modelTipText();
        break;
    case wtResults:
        *text = resultTipText();
        break;
    case wtDesign:
        *text = designTipText();
        break;
    default:
        text->clear();
        break;
    }
    return 0;
}

QString CGraphicView::modelTipText()
{
    CHitRecordCollection hits;
    if (!tipHits(*this, hits))
        return {};
    // The order is the priority: a node goes before the member that ends in it, and a plate load
    // before its plate. The first kind that yields an object ends the search, even if its text is
    // empty.
    for (int kind : {pickNode, pickMember, pickCable, pickPlateLoad, pickPlate, pickSpring, pickAreaLoad, pickAreaSide,
                     pickArea, pickRigidDiaphragm, pickNodalLoad, pickMemberLoad})
        if (const CData* object = PickedObject(kind, hits, serviceCase(), *m_scene))
            return answer(*this, ModelWindowToolTip(object), false);
    return {};
}

QString CGraphicView::resultTipText()
{
    const CResultCase* rc = m_filter.resultCase();
    CHitRecordCollection hits;
    // The result case is tested first, so no pick is drawn when there are no results to describe.
    if (!rc || !tipHits(*this, hits))
        return {};
    CServiceCase* lc = serviceCase();
    ETUnit plateUnit = unNumber;
    // Called only for the unit it hands back, which the plate tip needs; the title itself is not
    // used.
    m_scene->plateLegendTitle(&plateUnit);
    // The first kind picked that has a result tip gives it.
    auto tip = [&](const CData& object) -> std::optional<QString> {
        // Each cast relies on the kind tested here. No value means that the object has no tip of
        // this sort and the search goes on; an empty text is still a value and ends it.
        switch (KindOf(object)) {
        case dkNode:
            return NodeResultTip(static_cast<const CNode*>(&object), rc);
        case dkMember:
            return MemberResultTip(static_cast<const CMember*>(&object), rc, m_filter.memberFilter());
        case dkCable:
            return CableResultTip(static_cast<const CCable*>(&object), rc);
        case dkPlate:
            return PlateResultTip(static_cast<const CPlanar*>(&object), rc, m_filter.plateFilter(), plateUnit);
        case dkSpring:
            return SpringResultTip(static_cast<const CSpring*>(&object), rc);
        default:
            return std::nullopt;
        }
    };
    QString text;
    for (int kind : {pickNode, pickMember, pickCable, pickPlate, pickMeshedPlate, pickSpring})
        if (const CData* object = PickedObject(kind, hits, lc, *m_scene))
            if (std::optional<QString> found = tip(*object)) {
                text = *found;
                break;
            }
    // If no kind gave a tip the text is still empty, and answer passes it back without showing
    // anything.
    return answer(*this, text, false);
}

QString CGraphicView::designTipText()
{
    CHitRecordCollection hits;
    if (!tipHits(*this, hits))
        return {};
    CServiceCase* lc = serviceCase();
    bool warning = false;
    // The tip functions receive warning by reference, and its state travels with the text through
    // answer to the help pane.
    auto tip = [&warning](const CData& object) -> std::optional<QString> {
        switch (KindOf(object)) {
        case dkMember:
            return MemberDesignTip(static_cast<const CMember*>(&object), warning);
        case dkPlate:
            return PlateDesignTip(static_cast<const CPlanar*>(&object), warning);
        case dkArea:
            return AreaDesignTip(static_cast<const CArea*>(&object), warning);
        case dkConnection:
            return ConnectionDesignTip(static_cast<const CConnection*>(&object), warning);
        default:
            return std::nullopt;
        }
    };
    QString text;
    // Members go first, so a member picked together with the plate or area behind it is the one
    // described. Nodes, cables and springs are not looked for in a design window.
    for (int kind : {pickMember, pickPlate, pickArea, pickConnection})
        if (const CData* object = PickedObject(kind, hits, lc, *m_scene))
            if (std::optional<QString> found = tip(*object)) {
                text = *found;
                break;
            }
    return answer(*this, text, warning);
}

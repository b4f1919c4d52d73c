// The graphic view's answers to its data tip: the object under the tip's point described as the
// window type calls for, also shown in the help pane.
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Connection.h"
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

namespace {

// The hits under the tip's point; false while the zoom box is drawn or the middle button pans.
bool tipHits(CGraphicView& view, CHitRecordCollection& hits)
{
    if (!view.dataTip() || (view.interactionFlags() & (CGraphicView::ifZoomBox | CGraphicView::ifMiddleDrag)))
        return false;
    const int size = CGraphicView::largeWidth();
    return view.pickObjects(size, size, hits, view.devicePoint(view.dataTip()->point())) > 0;
}

// A text found goes to the help pane; the balloon gets it only while the filter's tip switch is on.
QString answer(const CGraphicView& view, const QString& text, bool warning)
{
    if (text.isEmpty())
        return text;
    BVHelpPane.showTempTip(text, warning);
    return view.filter().flag(CWindowFilter::flyByTips) ? text : QString();
}

} // namespace

LRESULT CGraphicView::OnGetTipText(QString* text)
{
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
    if (!rc || !tipHits(*this, hits))
        return {};
    CServiceCase* lc = serviceCase();
    ETUnit plateUnit = unNumber;
    m_scene->plateLegendTitle(&plateUnit);
    QString text;
    if (auto* node = dynamic_cast<CNode*>(PickedObject(pickNode, hits, lc, *m_scene)))
        text = NodeResultTip(node, rc);
    else if (auto* member = dynamic_cast<CMember*>(PickedObject(pickMember, hits, lc, *m_scene)))
        text = MemberResultTip(member, rc, m_filter.memberFilter());
    else if (auto* cable = dynamic_cast<CCable*>(PickedObject(pickCable, hits, lc, *m_scene)))
        text = CableResultTip(cable, rc);
    else if (auto* plate = dynamic_cast<CPlanar*>(PickedObject(pickPlate, hits, lc, *m_scene)))
        text = PlateResultTip(plate, rc, m_filter.plateFilter(), plateUnit);
    else if (auto* meshed = dynamic_cast<CPlanar*>(PickedObject(pickMeshedPlate, hits, lc, *m_scene)))
        text = PlateResultTip(meshed, rc, m_filter.plateFilter(), plateUnit);
    else if (auto* spring = dynamic_cast<CSpring*>(PickedObject(pickSpring, hits, lc, *m_scene)))
        text = SpringResultTip(spring, rc);
    return answer(*this, text, false);
}

QString CGraphicView::designTipText()
{
    CHitRecordCollection hits;
    if (!tipHits(*this, hits))
        return {};
    CServiceCase* lc = serviceCase();
    bool warning = false;
    QString text;
    if (auto* member = dynamic_cast<CMember*>(PickedObject(pickMember, hits, lc, *m_scene)))
        text = MemberDesignTip(member, warning);
    else if (auto* plate = dynamic_cast<CPlanar*>(PickedObject(pickPlate, hits, lc, *m_scene)))
        text = PlateDesignTip(plate, warning);
    else if (auto* area = dynamic_cast<CArea*>(PickedObject(pickArea, hits, lc, *m_scene)))
        text = AreaDesignTip(area, warning);
    else if (auto* connection = dynamic_cast<CConnection*>(PickedObject(pickConnection, hits, lc, *m_scene)))
        text = ConnectionDesignTip(connection, warning);
    return answer(*this, text, warning);
}

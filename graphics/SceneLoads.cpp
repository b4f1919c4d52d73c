// The scene's seven load passes: nodal, member, plate, moving, area, area-side and
// rigid-diaphragm loads of the window's service case.
#include "graphics/GraphicScene.h"
#include "graphics/LoadGlyphs.h"

#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Ini.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"

#include <GL/gl.h>

#include <cstring>

// Draws the loads of the window's service case, one pass for each kind of load. A pass checks the
// filter and the case, then gives drawLoadPass a count and a callback that draws one load by its
// number, counted from 1. The callback's parts mask lets the same code draw the compiled glyphs
// and, in a second run, the labels. Moving loads have their own loop instead, because their
// picture depends on the view. When the current case is no service case, serviceCase returns null
// and the passes return before they draw.
CServiceCase* CGraphicScene::serviceCase() const
{
    CLoadCase* lc = m_filter.loadCase();
    if (!lc || lc->kind() != lcService)
        return nullptr;
    // The cast still gives null if the object's class does not match its kind, so callers need to
    // test for null and nothing else.
    return dynamic_cast<CServiceCase*>(lc);
}

// The bytes of the sizes go in first, then those of the colours, and each byte depends on the
// result before it. The order of the arguments therefore counts: the same values in another order
// give another key.
double CGraphicScene::passKey(std::initializer_list<float> sizes, std::initializer_list<int> colourEntries)
{
    // A hash of the sizes and colours, exact in a double's 53 bits.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    for (float v : sizes)
        mix(&v, sizeof v);
    for (int entry : colourEntries) {
        // The entry is looked up here, so the key follows the colour now set rather than the
        // entry's number. Recolouring an entry changes the key of the passes that list it.
        const COLORREF c = ini.color().color(entry);
        mix(&c, sizeof c);
    }
    return double(h & ((1ull << 53) - 1));
}

// One key serves all the compiled load passes, so a new thermal colour changes the key of the
// nodal pass too. A setting that glyphs start to read must be added here, or a change to it leaves
// the key as it was.
double CGraphicScene::loadPassKey() const
{
    const CGraphicsSection& g = ini.graphics();
    return passKey({g.arrowSize, g.largeWidth, g.lineWidth, g.braceSize},
                   {kColorTitleText, kColorMemberLoads, kColorNodalLoads, kColorPlateLoads, kColorMovingLoads,
                    kColorAreaSideLoads, kColorIceWindLoads, kColorAreaLoads, kColorGeneratedAreaLoads,
                    kColorThermalLoads, kColorUnHighlighted});
}

// With highlightRule, selectionColor settles the colour from the entry and the selection. Without
// it the entry's own colour is used, passed through selectedColor for a selected load.
void CGraphicScene::setLoadColor(int entry, bool selected, bool highlightRule) const
{
    COLORREF c = highlightRule ? selectionColor(entry, selected) : ini.color().color(entry);
    if (!highlightRule && selected)
        c = selectedColor(c);
    SetGLColor(c);
    ApplyAmbientGLMaterial(c, 1.0f);
}

// Runs the callback over loads 1 to count() for the geometry, then again for the labels. A
// callback can thus be called twice for one load in a frame and must look at its parts each time.
void CGraphicScene::drawLoadPass(ETCompiled pass, const std::function<int()>& count,
                                 const std::function<void(int, int)>& one, bool wireState)
{
    // Lighting off; glyphs drawn on a surface stay in front of it (solid drawing with the loads'
    // offset), but area loads keep their band's depth.
    DisableGLLighting();
    if (!wireState)
        StartSolidDrawing(gLoadPolygonOffset);
    // Set outside the compiled part, so the width also holds when the pass's list is replayed
    // without a build.
    glLineWidth(CLoadDrawingSizes().SW);
    const auto all = [&](int parts) {
        for (int i = 1; i <= count(); ++i)
            one(i, parts);
    };
    // Picking draws the geometry directly, without drawCompiled, and the test further down leaves
    // out its labels.
    if (m_picking)
        all(gpGeometry);
    else
        drawCompiled(
            pass,
            [&] {
                // The glyphs' lines in a few long runs, kept as arrays beside the pass's list: a
                // case of many loads builds in a fraction of the time and memory of a list of
                // them.
                const CGLSegmentBatch batch(keptLines());
                all(gpGeometry);
            },
            loadPassKey());
    EndSolidDrawing();
    // The labels face the window: placed every frame, outside the compiled glyphs.
    if (!m_picking && m_text->isEnabled() && m_filter.flag(CWindowFilter::showLoadValues)) {
        // Drawn together: a case of many loads is a few draws of text rather than one a label.
        const CGLTextBatch batch(m_text);
        all(gpLabel);
    }
}

void CGraphicScene::drawNodalLoads()
{
    trace("drawNodalLoads");
    CServiceCase* sc = serviceCase();
    if (!m_filter.CanShowNodalLoads() || !sc)
        return;
    drawLoadPass(
        cpNodalLoads, [sc] { return sc->nodalLoads(); },
        [&](int i, int parts) {
            const CNodalLoad* load = sc->nodalLoad(i);
            if (!load || !m_filter.isVisible(load))
                return;
            // Each type answers to its own flag: a settlement is dropped while showSettlements is
            // off even if showNodalLoads is on. A load of another type is not drawn at all.
            if (!(load->type() == nlLoad && m_filter.flag(CWindowFilter::showNodalLoads))
                && !(load->type() == nlSettlement && m_filter.flag(CWindowFilter::showSettlements)))
                return;
            if (parts & gpGeometry) {
                // The name carries the load's number in the case, not a count of the loads drawn.
                // Hidden loads leave gaps, and a picked name still leads back to the right load.
                glLoadName(PickName(pickNodalLoad, i));
                setLoadColor(kColorNodalLoads, load->isSelected());
            }
            CNodalLoadGlyph(load).draw(m_device, m_filter, m_text, parts);
        });
}

void CGraphicScene::drawMemberLoads()
{
    trace("drawMemberLoads");
    CServiceCase* sc = serviceCase();
    if (!m_filter.CanShowMemberLoads() || !sc)
        return;
    drawLoadPass(
        cpMemberLoads, [sc] { return sc->elementLoads(eeMember); },
        [&](int i, int parts) {
            // An entry of another class gives null and is skipped, while the numbers of the loads
            // after it stay as they are.
            const auto* load = dynamic_cast<const CMemberLoad*>(sc->elementLoad(eeMember, i));
            if (!load || !m_filter.isVisible(load))
                return;
            if (parts & gpGeometry) {
                glLoadName(PickName(pickMemberLoad, i));
                const int type = load->type();
                // Wind loads take the ice and wind colour, temperature changes and gradients share
                // the thermal one, and the remaining types take the member load colour.
                const int entry = type == mlWind                     ? kColorIceWindLoads
                    : type == mlTempChange || type == mlTempGradient ? kColorThermalLoads
                                                                     : kColorMemberLoads;
                setLoadColor(entry, load->isSelected());
            }
            CMemberLoadGlyph(load).draw(m_filter, m_device, m_text, false, parts);
        });
}

void CGraphicScene::drawPlateLoads()
{
    trace("drawPlateLoads");
    CServiceCase* sc = serviceCase();
    if (!m_filter.CanShowPlateLoads() || !sc)
        return;
    drawLoadPass(
        cpPlateLoads, [sc] { return sc->elementLoads(eePlanar); },
        [&](int i, int parts) {
            const auto* load = dynamic_cast<const CPlanarLoad*>(sc->elementLoad(eePlanar, i));
            if (!load || !m_filter.isVisible(load))
                return;
            if (parts & gpGeometry) {
                glLoadName(PickName(pickPlateLoad, i));
                setLoadColor(kColorPlateLoads, load->isSelected());
            }
            CPlateLoadGlyph(load).draw(m_filter, m_device, m_text, false, parts);
        });
}

void CGraphicScene::drawMovingLoads()
{
    trace("drawMovingLoads");
    CServiceCase* sc = serviceCase();
    // An empty case returns here, before lighting and solid drawing are touched.
    if (!m_filter.CanShowMovingLoads() || !sc || sc->movingLoads() == 0)
        return;
    // Not compiled: the lane-load rows are cut to the view, so they follow every pan and zoom.
    const CLoadDrawingSizes sz;
    DisableGLLighting();
    StartSolidDrawing(gLoadPolygonOffset);
    glLineWidth(sz.SW);
    // Arrows and values are drawn in one go here, so labels are switched off by passing a null
    // text instead of by a parts mask.
    const bool labels = !m_picking && m_text->isEnabled() && m_filter.flag(CWindowFilter::showLoadValues);
    for (int i = 1; i <= sc->movingLoads(); ++i) {
        const CMovingLoad* load = sc->movingLoad(i);
        if (!load || !m_filter.isVisible(load))
            continue;
        glLoadName(PickName(pickMovingLoad, i));
        setLoadColor(kColorMovingLoads, load->isSelected());
        CMovingLoadGlyph(load).draw(m_filter, m_device, labels ? m_text : nullptr);
    }
    EndSolidDrawing();
}

void CGraphicScene::drawAreaLoads()
{
    trace("drawAreaLoads");
    CServiceCase* sc = serviceCase();
    if (!m_filter.CanShowAreaLoads() || !sc || m_interactive)
        return;
    // Outside Picture View the picture is wire-frame: the load surfaces are left out.
    const bool wire = g_bDrawWireframe;
    g_bDrawWireframe = !m_filter.flag(CWindowFilter::pictureView);
    // Chosen once for the whole pass: showGeneratedLoads recolours all the area loads shown, not
    // just some of them.
    const int entry = m_filter.flag(CWindowFilter::showGeneratedLoads) ? kColorGeneratedAreaLoads : kColorAreaLoads;
    drawLoadPass(
        cpAreaLoads, [sc] { return sc->areaLoads(); },
        [&](int i, int parts) {
            const CAreaLoad* load = sc->areaLoad(i);
            if (!load || !m_filter.isVisible(load))
                return;
            if (parts & gpGeometry) {
                glLoadName(PickName(pickAreaLoad, i));
                setLoadColor(entry, load->isSelected());
            }
            CAreaLoadGlyph(load).draw(m_device, m_filter, m_text, parts);
        },
        true);
    g_bDrawWireframe = wire;
}

void CGraphicScene::drawAreaSideLoads()
{
    trace("drawAreaSideLoads");
    CServiceCase* sc = serviceCase();
    if (!m_filter.CanShowAreaSideLoads() || !sc)
        return;
    drawLoadPass(
        cpAreaSideLoads, [sc] { return sc->areaSideLoads(); },
        [&](int i, int parts) {
            const CAreaSideLoad* load = sc->areaSideLoad(i);
            if (!load || !m_filter.isVisible(load))
                return;
            if (parts & gpGeometry) {
                glLoadName(PickName(pickAreaSideLoad, i));
                setLoadColor(kColorAreaSideLoads, load->isSelected());
            }
            CSideLoadGlyph(load).draw(m_device, m_filter, m_text, parts);
        });
}

// Diaphragm loads share the nodal loads' colour entry, so recolouring one recolours both.
void CGraphicScene::drawRigidDiaphragmLoads()
{
    trace("drawRigidDiaphragmLoads");
    CServiceCase* sc = serviceCase();
    if (!m_filter.CanShowRigidDiaphragmLoads() || !sc)
        return;
    drawLoadPass(
        cpDiaphragmLoads, [sc] { return sc->rigidDiaphragmLoads(); },
        [&](int i, int parts) {
            const CRigidDiaphragmLoad* load = sc->rigidDiaphragmLoad(i);
            if (!load || !m_filter.isVisible(load))
                return;
            if (parts & gpGeometry) {
                glLoadName(PickName(pickRigidDiaphragmLoad, i));
                // The inverse when selected, whatever the highlighting.
                setLoadColor(kColorNodalLoads, load->isSelected(), false);
            }
            CDiaphragmLoadGlyph(load).draw(m_device, m_filter, m_text, parts);
        });
}

/*
 * Gathers the labels of a picture while it is drawn and draws them at its end. begin() empties the
 * lists, obstacle() and add() feed the layout while the pass is open, and finish() places the
 * labels and draws those that found room. m_labels and the layout's labels grow in step, so one
 * index serves both. The text renderer is shared with the caller.
 */
#include "graphics/LabelPass.h"

#include "QMTCore/gui/GLText.h"

#include <cmath>

namespace {
// Borrowed, not owned: a pass must be taken out of here before it is destroyed.
CLabelPass* gCurrent = nullptr;
}

CLabelPass* CLabelPass::current()
{
    return gCurrent;
}

void CLabelPass::setCurrent(CLabelPass* pass)
{
    gCurrent = pass;
}

void CLabelPass::begin(const QRectF& window, CGLText* text, const QPaintDevice* device, const QString& face, int size)
{
    m_layout.begin(window);
    m_labels.clear();
    m_drawnBoxes.clear();
    m_drawnLabels.clear();
    m_obstacles.clear();
    m_placed.clear();
    m_leftOut = 0;
    m_text = text;
    m_device = device;
    m_face = face;
    m_size = size;
    // Without a renderer the pass stays closed, so the other calls return before they use m_text.
    m_open = text != nullptr;
}

void CLabelPass::obstacle(const QRectF& rect)
{
    obstacle(CLabelLayout::Box::ofRect(rect));
}

void CLabelPass::obstacle(const CLabelLayout::Box& box)
{
    if (!m_open)
        return;
    m_layout.addObstacle(box);
    m_obstacles.push_back(box);
}

QRectF CLabelPass::measure(const SLabel& label)
{
    // Measured with the renderer, whose lines and alignment the caller may still be using.
    const QStringList kept = m_text->lines();
    const int alignment = m_text->hAlignment();
    m_text->ClearText();
    for (const QString& line : label.lines)
        m_text->AddLine(line);
    m_text->SetHAlignment(label.alignment);
    const QRectF local = m_text->localBox(m_device, m_face, m_size);
    m_text->ClearText();
    for (const QString& line : kept)
        m_text->AddLine(line);
    m_text->SetHAlignment(alignment);
    return local;
}

CLabelLayout::Box CLabelPass::boxOf(const SLabel& label)
{
    // In a closed pass nothing is measured and the box has no size.
    return CLabelLayout::Box::ofText(label.point, m_open ? measure(label) : QRectF(), label.angle);
}

int CLabelPass::add(const SLabel& label, double rank, bool keep, const CLabelLayout::Slide& slide, QRectF local)
{
    if (!m_open || label.lines.isEmpty())
        return -1;
    if (local.isNull())
        local = measure(label);
    m_labels.push_back(label);
    return m_layout.add(CLabelLayout::Box::ofText(label.point, local, label.angle), rank, keep, slide);
}

void CLabelPass::finish()
{
    if (!m_open)
        return;
    // Closed before drawing starts, so labels handed in from here on are refused with -1.
    m_open = false;
    m_layout.place();
    m_placed.assign(size_t(m_layout.labels()), false);
    const CGLTextBatch batch(m_text);
    for (int i = 0; i < m_layout.labels(); ++i) {
        m_placed[size_t(i)] = m_layout.isPlaced(i);
        if (!m_layout.isPlaced(i)) {
            ++m_leftOut;
            continue;
        }
        const SLabel& label = m_labels[size_t(i)];
        // The layout moved the whole box, so the same move applied to the text's point puts the
        // text inside it.
        const QPointF at = label.point + m_layout.offset(i);
        m_text->ClearText();
        for (const QString& line : label.lines)
            m_text->AddLine(line);
        m_text->SetHAlignment(label.alignment);
        m_text->Draw(m_device, m_face, m_size, label.colour, int(std::lround(at.x())), int(std::lround(at.y())),
                     label.angle, 1);
        m_drawnBoxes.push_back(m_layout.placedBox(i));
        m_drawnLabels.push_back(label);
        m_drawnLabels.back().point = at;
    }
    m_text->ClearText();
    m_text->SetHAlignment(CGLText::alignLeft);
    m_labels.clear();
}

void CLabelPass::cancel()
{
    m_open = false;
    m_labels.clear();
}

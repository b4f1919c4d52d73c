#pragma once
// CLabelPass: the labels of one picture, gathered while the picture is drawn and drawn at its end
// where CLabelLayout placed them, so that none covers another or the symbols they name. The scene
// opens a pass for each picture and makes it the current one; the drawing routines hand their
// labels to the current pass (with how they rank and may move) instead of drawing them, and mark
// the symbols to keep clear. Without a current pass a label is drawn at once where it stands.
//
// All labels of a pass are drawn in the one label font given when it opens.
#include "graphics/LabelLayout.h"
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CGLText;
class QPaintDevice;

class CLabelPass
{
public:
    // A label as the text renderer draws it: its lines, the window point (y down), the turn
    // (radians, counter-clockwise), the renderer's alignment and the colour.
    struct SLabel
    {
        QStringList lines;
        QPointF point;
        double angle = 0.0;
        int alignment = 0;
        COLORREF colour = 0;
    };

    // Opens the pass over the window (pixels) with the renderer, device and font of its labels.
    void begin(const QRectF& window, CGLText* text, const QPaintDevice* device, const QString& face, int size);
    bool isOpen() const { return m_open; }
    // A symbol or block to keep clear of.
    void obstacle(const QRectF& rect);
    void obstacle(const CLabelLayout::Box& box);
    // A label; local is its text's rectangle about its point in the text's own frame (null:
    // measured here with the pass's font). Answers its number in the pass.
    int add(const SLabel& label, double rank, bool keep, const CLabelLayout::Slide& slide, QRectF local = QRectF());
    // The box a label's text takes at its own place (measured with the pass's font).
    CLabelLayout::Box boxOf(const SLabel& label);
    // Places the labels, draws those that found room and closes the pass.
    void finish();
    // Closes the pass without drawing.
    void cancel();

    // After finish: the boxes drawn and the labels left out.
    const std::vector<CLabelLayout::Box>& drawnBoxes() const { return m_drawnBoxes; }
    const std::vector<SLabel>& drawnLabels() const { return m_drawnLabels; }
    int leftOut() const { return m_leftOut; }
    const std::vector<CLabelLayout::Box>& obstacles() const { return m_obstacles; }
    // Whether label i of the last pass was drawn.
    bool wasPlaced(int i) const { return i >= 0 && size_t(i) < m_placed.size() && m_placed[size_t(i)]; }

    // The pass the drawing routines hand their labels to (null: none).
    static CLabelPass* current();
    static void setCurrent(CLabelPass* pass);

private:
    QRectF measure(const SLabel& label);

    bool m_open = false;
    CLabelLayout m_layout;
    std::vector<SLabel> m_labels;
    CGLText* m_text = nullptr;
    const QPaintDevice* m_device = nullptr;
    QString m_face;
    int m_size = 0;
    std::vector<CLabelLayout::Box> m_drawnBoxes;
    std::vector<SLabel> m_drawnLabels;
    std::vector<CLabelLayout::Box> m_obstacles;
    std::vector<bool> m_placed;
    int m_leftOut = 0;
};

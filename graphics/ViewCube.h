#pragma once
// CViewCube: the orientation cube in the lower left 100 x 100 pixels of every graphic view. It
// turns with the view, names its faces, points to the project's north, shows the corner, edge or
// face under the mouse, and a click on one of them turns the view to look at it over one second.
//
// Its 26 parts (6 faces, 8 corners, 12 edges) are drawn under pick names of kind pickViewCube;
// index 26 stands for none.
#include "QMTCore/Point3D.h"
#include "QMTCore/gui/GLText.h"
#include "graphics/ViewCamera.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QString>

class CDesignCriteria;
class QPaintDevice;

class CViewCube
{
public:
    static constexpr int kParts = 26;
    static constexpr int kNoHover = 26;
    // How long a turn takes (milliseconds).
    static constexpr int kTurnTime = 1000;

    // The text renderer follows the setting "Use Texture Fonts" as it is now.
    CViewCube();
    CViewCube(const CViewCube&) = delete;
    CViewCube& operator=(const CViewCube&) = delete;

    // The view angles (radians: elevation, azimuth, 0) that look at part index (0 to 25).
    static CPoint3D target(int index);
    // The standard views offered by name (the Quick Views list): a plan, the four elevations of
    // the cube's side faces and four isometric views from above; their count, names and view
    // angles (radians: elevation, azimuth, 0). An index out of range gives an empty name and 0.
    static int standardViews();
    static QString standardViewName(int index);
    static CPoint3D standardViewAngles(int index);
    // The angle of the north arrow about the vertical axis (degrees) for a vertical direction
    // (0 X, 1 Y, 2 Z) and a north axis (ETNorthDirection 0 to 5); false when the north lies along
    // the vertical axis (no arrow).
    static bool northTurn(int vertical, int north, double& degrees);

    // Draws the cube in its corner of the window, turned by the view's angles, over the model.
    void draw(const CPoint3D& viewAngles, const QPaintDevice* device, const CDesignCriteria& criteria);
    // Marks the part under a window point (y down) as hovered; false when none is.
    bool hover(const CPoint3D& viewAngles, const QPoint& point, const QRect& client, int pickSize);
    // A click on a part: the view angles jump to the part's target and, when they changed, a turn
    // from the old angles starts. False when no part is under the point.
    bool click(CPoint3D& viewAngles, const QPoint& point, const QRect& client, int pickSize);
    // The view angles jump to the target and, when they changed, a turn from the old angles
    // starts (the short way round), as a click on a part does.
    void turnTo(CPoint3D& viewAngles, const CPoint3D& target);
    // Whether a turn runs (ended by a safety count should frames stop advancing it).
    bool isTurning();
    // The angles of the running turn now; the turn ends when its time is up.
    void turnAngles(CPoint3D& out);
    // Whether a window point lies in the cube's square (lower left, edges included).
    bool inCubeArea(const QRect& client, const QPoint& point) const;
    int hoverIndex() const { return m_hover; }
    int viewportSize() const { return m_viewportSize; }
    // The square's side on the screen (window pixels).
    static constexpr int kSquare = 100;
    // Device pixels per window pixel: the square, its points and lines take as many more pixels,
    // so the cube keeps its size on the screen (and is picked where it shows).
    void setPixelRatio(double ratio);
    // Test seam: the captions drawn or not.
    void setTextEnabledForTest(bool on) { on ? m_text->Enable() : m_text->Disable(); }
    // Test seam: the turn's clock reads this many milliseconds (negative: the real clock).
    void setElapsedForTest(qint64 ms) { m_testElapsed = ms; }
    // Where the turn started and where it ends.
    const CPoint3D& startAngles() const { return m_start; }
    const CPoint3D& targetAngles() const { return m_target; }

private:
    // The cube's own camera for the view's angles (the projection is applied when picking is
    // set up or asked for).
    CViewCamera camera(const CPoint3D& angles) const;
    void drawGeometry() const;
    void drawCaptions(const QPaintDevice* device);
    void drawNorthArrow(const QPaintDevice* device, const CDesignCriteria& criteria);
    // The part under a window point, or -1.
    int pick(const CPoint3D& angles, const QPoint& point, const QRect& client, int pickSize) const;
    double halfSize() const;
    qint64 elapsed() const;

    int m_viewportSize = kSquare;
    double m_ratio = 1.0;
    float m_cubeSize = 100.0f;
    int m_hover = kNoHover;
    CGLText* m_text = nullptr;
    CGLOutlineText m_outlineText;
    CGLTextureText m_textureText;
    CPoint3D m_start;
    CPoint3D m_target;
    bool m_turning = false;
    QElapsedTimer m_timer;
    // Calls of isTurning during one turn (this cube's own count).
    int m_safetyCount = 0;
    qint64 m_testElapsed = -1;
};

#pragma once
// The arrow glyphs of load drawing, besides the two line arrows of GLDrawing.h: arrows between two
// points, arrows and moment glyphs that carry the text renderer's lines as their label, wavy
// lines and solid disks. Each draws in the current model-view frame with the current colour.
//
// A recorder can be set to receive every glyph primitive with its arguments and the model-view
// matrix in force: tests check glyph geometry with it, without reading pixels back.
#include "QMTCore/Point3D.h"
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class CGLText;
class QPaintDevice;

// The wire-frame mode of the whole picture: surfaces that are only shading (load surfaces) are
// left out while it is set.
extern bool g_bDrawWireframe;

// One primitive as drawn.
struct CGLRecord
{
    QString primitive;            // the function's name ("DrawLineArrow", "Lines", "Face", "Text", ...)
    std::vector<double> args;     // its numeric arguments in order
    std::vector<CPoint3D> points; // its points (local to the frame), when it takes any
    QStringList text;             // the text drawn with it
    double modelView[16] = {};    // the model-view matrix in force (column-major)
    int stackDepth = 0;           // the model-view stack depth in force
    float colour[4] = {};         // the current colour
    // A local point of the record carried to the frame the recorder was set in.
    CPoint3D toBase(const CPoint3D& local) const;
    double base[16] = {}; // the inverse of the model-view matrix when the recorder was set
};

class CGLRecorder
{
public:
    virtual ~CGLRecorder() = default;
    std::vector<CGLRecord> records;
    void clear() { records.clear(); }
    // The records of one primitive.
    std::vector<const CGLRecord*> of(const QString& primitive) const;
};

// Sets the recorder (null: none); the model-view matrix in force now is the frame that
// CGLRecord::toBase answers in.
void SetGLRecorder(CGLRecorder* recorder);
CGLRecorder* GLRecorder();
// Adds a record of a primitive when a recorder is set. Without one it costs a test: drawing many
// objects allocates nothing for it.
void RecordGL(const char* primitive, std::initializer_list<double> args, std::initializer_list<CPoint3D> points = {},
              const QStringList& text = {});
void RecordGL(const char* primitive, std::initializer_list<double> args, const std::vector<CPoint3D>& points,
              const QStringList& text = {});

// An arrow between a point on the loaded object (from) and its tail point (to): a positive length
// has its head at from, a negative one its head at to (pointing away from the object); the length
// only gives the sense. Width in pixels.
void DrawLineArrow(const CPoint3D& from, const CPoint3D& to, double length, float width);
// The arrow of DrawLineArrow(length, width, true, true) with the renderer's lines as its label,
// beside its tail, in the font and colour given. No label when the renderer is null.
void DrawLineArrow(double length, float width, const QPaintDevice* device, CGLText* text, const QString& face, int size,
                   COLORREF colour);
// The arrow between two points with the renderer's lines beside its tail.
void DrawLineArrow(const CPoint3D& from, const CPoint3D& to, double length, float width, const QPaintDevice* device,
                   CGLText* text, const QString& face, int size, COLORREF colour);
// The label half of the arrows above alone (drawn every frame over a compiled glyph).
void DrawArrowLabel(double length, const QPaintDevice* device, CGLText* text, const QString& face, int size,
                    COLORREF colour);
// A moment about the local z axis centred on the origin: an arc of three quarters of a turn of
// radius 0.4 |length| with a filled head, turning positively (negatively for a negative length),
// with the renderer's lines as its label beyond the arc.
void DrawSolidMomentArrow(double length, float width, const QPaintDevice* device, CGLText* text, const QString& face,
                          int size, COLORREF colour);
void DrawMomentLabel(double length, const QPaintDevice* device, CGLText* text, const QString& face, int size,
                     COLORREF colour);
// A wavy line along local x from (-length, 0, 0) to the origin with the number of waves.
void DrawWiggleLine(double length, float width, int waves);
// A filled disk of the radius in the local x-y plane, with its rim of the width in pixels.
void DrawSolidCircle(double radius, float width);
// Lines: pairs of end points.
void DrawLines(const std::vector<CPoint3D>& pairs);

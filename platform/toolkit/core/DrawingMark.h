#pragma once
// Marks the code that draws with OpenGL (the views' set-up and painting) for as long as a
// CDrawingMark lives; marks may nest. The crash reporter says in its report whether a crash came
// inside drawing: only such a crash may be the graphics driver's. Read from a signal handler:
// drawingMarked only reads a signal-safe counter.
class CDrawingMark
{
public:
    CDrawingMark();
    ~CDrawingMark();
    CDrawingMark(const CDrawingMark&) = delete;
    CDrawingMark& operator=(const CDrawingMark&) = delete;

    // Whether a mark is open now.
    static bool drawingMarked();
    // What a mark does as it opens and closes, for a mark of another form.
    static void enter();
    static void leave();
};

#include "toolkit/core/DrawingMark.h"

#include <csignal>

namespace {
// How many marks are open (on the thread that draws).
volatile std::sig_atomic_t gDrawing = 0;
} // namespace

CDrawingMark::CDrawingMark()
{
    enter();
}

CDrawingMark::~CDrawingMark()
{
    leave();
}

void CDrawingMark::enter()
{
    gDrawing = gDrawing + 1;
}

void CDrawingMark::leave()
{
    gDrawing = gDrawing - 1;
}

bool CDrawingMark::drawingMarked()
{
    return gDrawing > 0;
}

#pragma once
// The OpenGL set-up shared by the graphic views: the pixel format they ask for (an OpenGL 1.x
// compatibility context, RGBA, double-buffered, 16-bit depth, multisampled for anti-aliased text
// when the card offers it), what the card offers, and facts read from the card once a context is
// current.
#include <QString>

class QSurfaceFormat;

// The pixel format for a view: 1 plain, 2 multisampled; -1 when no OpenGL context can be made at
// all. format (when given) receives the format to set on the view. Hardware acceleration is not
// a matter of the format: the program picks the software renderer at its start when the switch
// is off.
int GetOpenGLPixelFormat(bool antiAliased, bool hardware, QSurfaceFormat* format = nullptr);
// Whether the card gives a multisampled context (anti-aliased text and lines).
bool HaveOpenGLAntiAliasedText();

// The widest line OpenGL draws (GL_ALIASED_LINE_WIDTH_RANGE), read by QueryGraphicsCard.
extern float gMaxGLLineWidth;
// Reads the card's vendor, renderer and version and the widest line; needs a current context.
void QueryGraphicsCard();
// "vendor, renderer, version" of the last QueryGraphicsCard (empty before).
QString GraphicsCardDescription();

// Test seam: replaces the probe that tells whether a context of a format can be made (null
// restores the real one). The probe's answers are remembered until the probe changes.
using OpenGLFormatProbe = bool (*)(const QSurfaceFormat& format, int* samples);
void SetOpenGLFormatProbe(OpenGLFormatProbe probe);

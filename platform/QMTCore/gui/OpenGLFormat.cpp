/*
 * Finds out which OpenGL formats can be made here and picks one for the views, multisampled when
 * wanted and possible. The answers come from a replaceable probe and are remembered, so each kind
 * is tried once until the probe is set again. Separately, the card's description and widest line
 * are read from whichever context is current.
 */
#include "QMTCore/gui/OpenGLFormat.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <optional>

float gMaxGLLineWidth = 1.0f;

namespace {

QString gCard;

QSurfaceFormat viewFormat(bool multisampled)
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(8);
    f.setDepthBufferSize(16);
    f.setSamples(multisampled ? 4 : 0);
    return f;
}

bool realProbe(const QSurfaceFormat& format, int* samples)
{
    // The context and surface are temporary. Once made current they displace the caller's context
    // on this thread, and none is current after a successful probe.
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    // A framebuffer of the views' kind: the multisampled one tells whether samples are there.
    GLint got = 0;
    glGetIntegerv(GL_MAX_SAMPLES_EXT, &got);
    context.doneCurrent();
    if (samples)
        *samples = format.samples() > 0 ? int(got) : 0;
    return true;
}

OpenGLFormatProbe gProbe = &realProbe;
std::optional<bool> gPlain;
std::optional<bool> gMultisampled;

bool canMake(bool multisampled)
{
    std::optional<bool>& known = multisampled ? gMultisampled : gPlain;
    // An empty optional means not tried yet; a failure is remembered too, so it is not retried.
    if (!known) {
        int samples = 0;
        const bool made = gProbe(viewFormat(multisampled), &samples);
        // A context alone is not enough for the multisampled kind: the probe must also report more
        // than one sample.
        known = multisampled ? made && samples > 1 : made;
    }
    return *known;
}

} // namespace

void SetOpenGLFormatProbe(OpenGLFormatProbe probe)
{
    gProbe = probe ? probe : &realProbe;
    // Both remembered answers came from the former probe, so they are dropped with it.
    gPlain.reset();
    gMultisampled.reset();
}

bool HaveOpenGLAntiAliasedText()
{
    return canMake(false) && canMake(true);
}

int GetOpenGLPixelFormat(bool antiAliased, bool hardware, QSurfaceFormat* format)
{
    (void)hardware;
    // Returns -1 when not even the plain format can be made, leaving format untouched; otherwise 2
    // for multisampled and 1 for plain, which is also the fallback when anti-aliasing is
    // unavailable.
    if (!canMake(false))
        return -1;
    const bool multisampled = antiAliased && HaveOpenGLAntiAliasedText();
    if (format)
        *format = viewFormat(multisampled);
    return multisampled ? 2 : 1;
}

// Needs a current context: without one the strings have nothing to report, and a null string
// becomes empty text.
void QueryGraphicsCard()
{
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return s ? QString::fromLatin1(s) : QString();
    };
    gCard = QStringLiteral("%1, %2, %3").arg(text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
    // Preset to 1 so that a query that writes nothing still leaves a usable width.
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    if (range[1] >= 1.0f)
        gMaxGLLineWidth = range[1];
}

QString GraphicsCardDescription()
{
    return gCard;
}

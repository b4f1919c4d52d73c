#pragma once
// The points of a result line that are worth drawing. A large model's displaced members are
// drawn with few segments each: an interior point is left out when what is drawn without it
// looks the same on the window, that is when
//   - the straight line between the points kept on either side passes within the tolerance (a
//     length in model units, below half a pixel) of it, and
//   - with contours on, the colours along that straight line are those of the line through the
//     point: its texture coordinate is within kCoordinateTolerance of the value interpolated
//     along the straight line (blended colours), and every boundary between two bands of the
//     gradient is crossed as often as before and, when crossed, at a place within the tolerance
//     of where it was (banded colours).
// Both colour tests are made whatever the colour mode, so the choice holds when the legend
// switches between blended and banded colours.
#include "QMTCore/Point3D.h"

#include <cstddef>
#include <vector>

class CGraphicsMember;
class CViewCamera;

// A model of more than this many members (each a few pixels long when all are shown) takes few
// of a result's stations for each member's line, and draws them at ResultLineTolerance.
inline constexpr int kManyMembers = 10000;

// The largest texture coordinate error allowed: a 256th of one of the eight bands, so at most one
// level in a channel of the blended colours (two adjacent band colours differ by at most 255).
inline constexpr double kCoordinateTolerance = 1.0 / 2048.0;

// The indices of the points drawn, first and last always among them. No tolerance (0 or less)
// keeps every point. coords is empty (no contours) or holds one texture coordinate per point.
std::vector<std::size_t> DrawnPoints(const std::vector<CPoint3D>& points, const std::vector<double>& coords,
                                     double tolerance);

// Emits the member's line as segments into a running GL_LINES run, with its texture coordinates
// when it has them, leaving out the points DrawnPoints leaves out at the tolerance.
void DrawResultLine(const CGraphicsMember& line, double tolerance);

// The size of a pixel of the camera's window in model units (the smaller of its width and
// height); 0 without a viewport.
double PixelSize(const CViewCamera& camera);

// The dash of the undisplaced lines of a result window: 16 pixels drawn, 16 left out, measured
// along the line from its first end.
inline constexpr int kDashPixels = 16;

// The length in model units of one repeat of that dash (drawn and left out) for the undisplaced
// members of a model of that many members in the camera's window: for a large model, whose
// undisplaced lines are dashed by a texture (so a line seen at a slant has shorter dashes than
// one seen square on); 0 (line stipple, counted in pixels along the window) otherwise or without
// a viewport. It follows the zoom exactly, so the dashes keep their length on the window.
double UndisplacedDashRepeat(const CViewCamera& camera, int members);

// Whether a frame shows the undisplaced lines under the displaced shape of that many members or
// cables: always but while the user turns the view of a large model (interactive drawing), whose
// displaced shape alone then keeps the turn smooth; the frame after the turn has them again.
bool DrawUndisplacedLines(int elements, bool interactive);

// The tolerance of a line drawn in the camera's window, in model units: a power of two at most a
// quarter of a pixel (the smaller of its width and height), so that the value changes only when
// the zoom has changed by a factor of two; 0 without a viewport. (Half a pixel would send about
// 8 % fewer segments of the large frame but change twice as many pixels along its lines.)
double PixelTolerance(const CViewCamera& camera);

// The tolerance of the displaced members of a model of that many members in the camera's window:
// PixelTolerance for a large model, 0 (every point drawn) otherwise.
double ResultLineTolerance(const CViewCamera& camera, int members);

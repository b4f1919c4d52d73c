#pragma once
// CViewCamera: the orthographic camera of one graphic view: the size and centre of the visible
// volume, the zoom, the turn of the model and the viewport. A plain value class, copied member by
// member (the scene and the view cube keep copies).
//
// Every operation that changes the projection ends by loading it into the current OpenGL context,
// so callers make the view's context current first.
//
// The camera writes and reads its record in the window layout of a project file:
//     short version 1; 3 doubles extents; 3 doubles panCentre; 3 doubles pivot; 3 doubles angles;
//     int viewportWidth; int viewportHeight; double zoom; double aspect.
// Reading keeps the viewport and aspect of the window that reads it. Layouts older than the
// current one hold a legacy record in the same place, which is read only to be passed over.
#include "QMTCore/Point3D.h"

#include <cstdint>

class CAABB;
class CHitRecordCollection;
class ibfstream;
class obfstream;

class CViewCamera
{
public:
    static constexpr short kRecordVersion = 1;

    CPoint3D extents{50.0, 50.0, 50.0}; // visible volume at zoom 1 (whole sizes, model units)
    CPoint3D panCentre;                 // centre of the visible volume in the turned frame
    CPoint3D pivot;                     // centre about which the model turns
    CPoint3D angles;                    // x elevation, y azimuth, z unused by the projection (radians)
    int viewportWidth = 10;
    int viewportHeight = 10;
    double zoom = 1.0;
    double aspect = 1.0;
    int verticalAxis = 1; // ETCoordinate: 0 X, 1 Y, 2 Z
    int picking = 0;
    int pickPoint[2] = {0, 0};
    int pickSize[2] = {0, 0};
    int printScale = 1;
    // Device pixels per window pixel (a screen's device pixel ratio): the viewport counts device
    // pixels, and the pixel sizes of the settings, given in window pixels, are scaled by it.
    double pixelRatio = 1.0;

    // The model width and height the window shows at zoom 1: at least extents x by y, more along
    // the window's longer side.
    double visibleWidth() const;
    double visibleHeight() const;

    // Loads the projection and the model-view matrices.
    void applyProjection() const;
    // Loads the model-view matrix alone (the turn that puts the vertical axis up, the angles).
    void applyModelView() const;

    // The window size (a size below 1 is taken as 10), the OpenGL viewport, the aspect, the
    // projection and the pixel sizes of the settings.
    void setViewport(int width, int height);
    void refreshViewport();
    // aspect = width / height, or 1 when the height is not above 0.
    void setAspect(int width, int height);
    void setVerticalAxis(int axis) { verticalAxis = axis; }
    void setPrintScale(int scale) { printScale = scale; }
    void setAngles(const CPoint3D& a) { angles = a; }
    void rotateX(double step) { angles.x += step; }
    void rotateY(double step) { angles.y += step; }
    void rotateZ(double step) { angles.z += step; }
    // A mouse turn by the (already scaled) offsets: a horizontal drag turns the azimuth, a
    // vertical one the elevation.
    void dragRotate(double a, double b);

    // A saved view's values out and back in; setView also centres the turn on the pan centre and
    // applies the projection.
    void getView(CPoint3D& outExtents, CPoint3D& outPanCentre, CPoint3D& outAngles, double& outZoom) const;
    void setView(const CPoint3D& newExtents, const CPoint3D& newPanCentre, const CPoint3D& newAngles, double newZoom);

    // Multiplies the zoom (above 1 shows more) and applies the projection.
    void scaleZoom(double factor);
    // Zooms by factor keeping the model point under the window point where it is.
    void zoomAtPoint(int x, int y, double factor);
    // Shows the window rectangle (pixels, y down) as the whole window; a rectangle without size
    // changes nothing.
    void zoomToRect(int left, int top, int right, int bottom);
    // Moves the picture by a pixel offset (y down).
    void panPixels(int dx, int dy);
    // The model point (turned frame) at a window point, y measured from the top.
    void screenToModel(int px, int py, double& x, double& y) const;

    // Fitting to a box of model coordinates. fitExtents sizes the visible volume to a cube that
    // holds the box (zoom 1, centres untouched); fitBox also zooms so the box fills the window and
    // centres it; fitRotatedBox fits the box as turned by the present angles (Zoom Extents).
    void fitExtents(const CAABB& box);
    void fitBox(const CAABB& box);
    void fitRotatedBox(const CAABB& box);

    // Picking through the selection buffer: beginPick sets up a pick of size pixels around the
    // point, the caller draws the pick pass, endPick ends it and loads the hits into the
    // collection; it answers the number of hits.
    void beginPick(int x, int y, int width, int height, int bufferSize, std::uint32_t* buffer);
    int endPick(const std::uint32_t* buffer, CHitRecordCollection& hits);

    // Pixels to model length at the present zoom (capZoom: the zoom counts at most 1.05).
    double pixelsToModel(double pixels, bool capZoom) const;
    // Writes the six drawing sizes of the graphics settings from the size settings (window pixels,
    // turned into device pixels by the pixel ratio).
    void updatePixelSizes() const;

    // The camera record. write always answers true (the stream keeps its own fail state).
    bool write(obfstream& out) const;
    // False, with nothing more read and the camera unchanged, when the version is not 1 (or the
    // stream fails): the viewport and aspect read are dropped.
    bool read(ibfstream& in);
    // Passes over a legacy record: 0, or 8 when the stream failed or the record is not sound.
    static int ReadLegacyViewState(ibfstream& in);

private:
    // The box's on-screen width and height by the vertical axis.
    void screenSize(double width, double height, double depth, double& w, double& h) const;
    // zoom from the on-screen size of a box.
    void zoomToSize(double w, double h);
};

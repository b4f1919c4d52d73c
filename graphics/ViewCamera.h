#pragma once
// CViewCamera: the orthographic camera of one graphic view: the size and centre of the visible
// volume, the zoom, the turn of the model and the viewport. A plain value class, copied member by
// member (the scene and the view cube keep copies).
//
// The camera writes and reads its record in the window layout of a project file:
//     short version 1; 3 doubles extents; 3 doubles panCentre; 3 doubles pivot; 3 doubles angles;
//     int viewportWidth; int viewportHeight; double zoom; double aspect.
// Reading keeps the viewport and aspect of the window that reads it. Layouts older than the
// current one hold a legacy record in the same place, which is read only to be passed over.
#include "QMTCore/Point3D.h"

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

    // aspect = width / height, or 1 when the height is not above 0.
    void setAspect(int width, int height);
    void setVerticalAxis(int axis) { verticalAxis = axis; }
    void setPrintScale(int scale) { printScale = scale; }
    void setAngles(const CPoint3D& a) { angles = a; }
    void rotateX(double step) { angles.x += step; }
    void rotateY(double step) { angles.y += step; }
    void rotateZ(double step) { angles.z += step; }

    // The camera record. write always answers true (the stream keeps its own fail state).
    bool write(obfstream& out) const;
    // False, with nothing more read and the camera unchanged, when the version is not 1 (or the
    // stream fails): the viewport and aspect read are dropped.
    bool read(ibfstream& in);
    // Passes over a legacy record: 0, or 8 when the stream failed or the record is not sound.
    static int ReadLegacyViewState(ibfstream& in);
};

#pragma once
// GenerateCopyOptions: what the Generate Copies wizard collects, one record on the entry
// function's stack shared by every page, and read by the copy engine and the load copies.
#include "QMTData/Coordinate.h"

#include <cmath>
#include <cstdint>

class CPropertyPage;
class CServiceCase;

struct GenerateCopyOptions
{
    bool copyModelObjects = false; // the mirror choice is offered
    bool copyLoads = false;        // model copies carry related loads; load copies are made
    bool rectangular = false;      // the pattern chosen (neither: circular)
    bool linear = false;
    CPropertyPage* firstPage = nullptr;              // the page the wizard starts on
    std::int32_t countX = 0, countY = 0, countZ = 0; // copies per axis; countX is the linear count
    double spacingX = 0, spacingY = 0, spacingZ = 0; // spacing per axis; the linear offset vector
    std::int32_t rotationAxis = 2;                   // 0 X, 1 Y, 2 Z
    std::int32_t circularCount = 0;
    double totalAngle = 0;          // radians: the angle of the last circular copy
    CCoordinate centre;             // a point on the rotation axis
    bool selectedLoadsOnly = false; // related loads come from the copy board only
    bool copyToCases = false;       // load copies go to other service cases, not other objects
    // The load kinds concerned.
    bool nodal = false, member = false, plate = false, area = false, rigidDiaphragm = false, side = false;
    CServiceCase* boardCase = nullptr; // the case the board's loads came from
    bool rotateMemberBeta = false;
    double loadFactor = 1.0; // the magnitude factor of load copies to other objects or cases
};

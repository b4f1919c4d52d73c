#pragma once
// All of the core library's geometry in one include.
#include "QMTCore/AABB.h"
#include "QMTCore/Convex2DHull.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/Line2D.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/Matrix44.h"
#include "QMTCore/OrientedBox.h"
#include "QMTCore/Plane3D.h"
#include "QMTCore/Point2D.h"
#include "QMTCore/Point3D.h"
#include "QMTCore/Quaternion.h"
#include "QMTCore/Vector3D.h"

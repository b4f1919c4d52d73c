/*
 * Matches a family's kind code, case included, against a table that must keep the order of
 * ETShapeType: "2L" at index 3 gives kShapeDoubleAngle.
 */
#include "QMTData/ShapeFamily.h"

namespace ShapeDB {

bool CShapeFamily::typeFromCode(const QString& code, ETShapeType& type)
{
    static const char* const kCodes[kShapeTypeCount] = {"I", "C", "L", "2L", "T", "HSSR", "HSSC", "RECT", "CABLE"};
    for (int i = 0; i < kShapeTypeCount; ++i) {
        if (code == QLatin1String(kCodes[i])) {
            type = ETShapeType(i);
            return true;
        }
    }
    return false;
}

} // namespace ShapeDB

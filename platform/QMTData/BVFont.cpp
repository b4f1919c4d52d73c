/*
 * Builds a font record, cutting the face name to its first 255 characters.
 */
#include "QMTData/BVFont.h"

CBVFont::CBVFont(const QString& faceName, int points, bool isBold, bool isItalic)
    : bold(isBold), italic(isItalic), size(points)
{
    setFace(faceName);
}

void CBVFont::setFace(const QString& name)
{
    face = name.left(kFaceLength);
}

#pragma once
// A font record of the settings: face name, bold and italic flags and the size in points.
#include <QString>

class CBVFont
{
public:
    // The longest face name the settings keep; a face chosen in the font dialog is kept whole
    // (names of installed fonts are far shorter).
    static constexpr int kFaceLength = 255;

    CBVFont() = default;
    CBVFont(const QString& face, int size, bool bold = false, bool italic = false);

    QString face;
    bool bold = false;
    bool italic = false;
    int size = 9;

    // Sets the face: the whole name, up to kFaceLength characters.
    void setFace(const QString& name);

    bool operator==(const CBVFont&) const = default;
};

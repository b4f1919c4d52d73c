#pragma once
// A font record of the settings: face name, bold and italic flags and the size in points.
#include <QString>

class CBVFont
{
public:
    static constexpr int kFaceLength = 24; // characters the face name holds

    CBVFont() = default;
    CBVFont(const QString& face, int size, bool bold = false, bool italic = false);

    QString face;
    bool bold = false;
    bool italic = false;
    int size = 9;

    // Sets the face, keeping at most kFaceLength characters.
    void setFace(const QString& name);

    bool operator==(const CBVFont&) const = default;
};

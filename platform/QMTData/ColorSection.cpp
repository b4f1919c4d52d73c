#include "QMTData/ColorSection.h"

namespace {

struct Entry
{
    const char* label;
    COLORREF color;
};

// Labels as the Default Colors page shows them; an empty label marks an entry used by index alone.
constexpr Entry kEntries[kColorCount] = {
    {"Coordinate Axes", RGB(0, 0, 0)},
    {"Grids", RGB(192, 192, 192)},
    {"Members", RGB(0, 0, 255)},
    {"Member Axes", RGB(0, 128, 0)},
    {"Member Diagram-Line", RGB(0, 0, 0)},
    {"Member Diagram-Fill", RGB(255, 255, 128)},
    {"Member Legend Labels", RGB(0, 0, 0)},
    {"Plate Legend Labels", RGB(0, 0, 0)},
    {"Title Text", RGB(0, 0, 0)},
    {"Member Loads", RGB(255, 0, 0)},
    {"Nodal Loads", RGB(255, 0, 255)},
    {"Nodes", RGB(0, 0, 0)},
    {"Plate Axes", RGB(0, 128, 0)},
    {"Plates", RGB(0, 160, 160)},
    {"Plate Loads", RGB(255, 128, 0)},
    {"Member Releases", RGB(255, 0, 0)},
    {"Member SemiRigid", RGB(128, 0, 128)},
    {"Nodal Supports", RGB(0, 128, 0)},
    {"Spring Supports", RGB(128, 64, 0)},
    {"Window Background", RGB(255, 255, 255)},
    {"Rigid Diaphragms", RGB(128, 128, 255)},
    {"Areas", RGB(160, 160, 160)},
    {"", RGB(64, 64, 64)}, // cables
    {"Moving Loads", RGB(255, 0, 128)},
    {"Design Meshes", RGB(0, 192, 0)},
    {"Area Vertices", RGB(0, 0, 128)},
    {"Member Bracing", RGB(255, 128, 0)},
    {"", RGB(200, 0, 100)}, // area-side loads
    {"", RGB(0, 0, 0)},     // member labels
    {"Rigid Links", RGB(96, 96, 96)},
    {"", RGB(0, 128, 255)},   // ice and wind member loads
    {"", RGB(128, 0, 0)},     // settlement labels
    {"", RGB(0, 128, 128)},   // meshed plates of areas
    {"", RGB(64, 64, 64)},    // meshed nodes
    {"", RGB(255, 160, 0)},   // area loads
    {"", RGB(255, 200, 100)}, // area loads shown as generated loads
    {"", RGB(255, 64, 64)},   // thermal member loads
    {"", RGB(0, 0, 160)},     // span arrows
    {"", RGB(96, 96, 96)},    // area sides
    {"Foundations", RGB(139, 69, 19)},
    {"", RGB(192, 0, 0)},   // report problem lines
    {"", RGB(255, 128, 0)}, // report warning lines
    {"", RGB(0, 128, 0)},   // report solution lines
    {"", RGB(0, 0, 192)},   // report information lines
    {"", RGB(255, 0, 0)},   // selected nodes
    {"Steel Connections", RGB(200, 100, 0)},
    {"Un-Highlighted", RGB(200, 200, 200)},
    {"Selected Wireframe", RGB(255, 0, 0)},
};

} // namespace

CColorSection::CColorSection()
{
    restoreDefaults();
}
bool CColorSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Color");
}
bool CColorSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Color");
}
void CColorSection::restoreDefaults()
{
    IniDefaultSection(*this);
}

COLORREF CColorSection::color(int index) const
{
    return index >= 0 && index < kColorCount ? colors[index] : RGB(0, 0, 0);
}

void CColorSection::setColor(int index, COLORREF value)
{
    if (index >= 0 && index < kColorCount)
        colors[index] = value & 0xFFFFFFu;
}

QString CColorSection::label(int index)
{
    return index >= 0 && index < kColorCount ? QString::fromLatin1(kEntries[index].label) : QString();
}

COLORREF CColorSection::defaultColor(int index)
{
    return index >= 0 && index < kColorCount ? kEntries[index].color : RGB(0, 0, 0);
}

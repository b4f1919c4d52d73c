#pragma once
// CCrossSection: the outline of a member's section as the graphic view stands glyphs on it. The
// outline is the shape geometry of the member's start property, in the section's own axes:
// section x along the member's local z, section y (the depth) along local y.
class CMember;

class CCrossSection
{
public:
    explicit CCrossSection(const CMember& member);
    // The distance from the member's axis to the outer face of the section along local y: the
    // largest |y| of the outline; 0 for a member without shape geometry.
    double depthValue() const { return m_depth; }

private:
    double m_depth = 0.0;
};

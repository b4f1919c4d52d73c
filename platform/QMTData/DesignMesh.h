#pragma once
// CDesignMesh: plates designed together by a plate design module (design type 2). A mesh holds
// either plates made by hand, by identifier as loads hold their objects (a plate that leaves the
// model drops out, and an undo brings it back), or the area whose generated plates it designs
// (its parent area). All its plates lie in one plane: ETMeshPlane 0 XY, 1 YZ, 2 ZX (with the
// coordinate perpendicular to it) or 3 skew. Its parameters are a CCoslParameters.
//
// Copy flags (besides CData's 1 name, 2 disabled): 1001 the plates, parent area and plane, and
// the flags of CCoslParameters. A normal copy takes everything.
#include "QMTData/CoslParameters.h"
#include "QMTData/Data.h"

#include <vector>

class CArea;
class CMaterial;
class CPlanar;

enum ETMeshPlane : int { empXY = 0, empYZ = 1, empZX = 2, empSkew = 3 };

class CDesignMesh : public CData
{
public:
    enum : int { flagPlates = 1001 };

    explicit CDesignMesh(const char* name = nullptr);

    int designType() const { return m_designType; }
    // Only plate design types are taken.
    void designType(int type);

    // --- plates made by hand (1-based over those in the model)
    int plates() const;
    CPlanar* plate(int i) const;
    bool holdsPlate(const CPlanar* plate) const;
    // Toggles the selection of every plate of the mesh but one (null: all of them).
    void toggleSelectPlates(const CPlanar* except);
    // Adds a plate of the model; false when it is null, held already, or the mesh is an area's.
    // The first plate sets the mesh's plane.
    bool addPlate(const CPlanar* plate);
    bool removePlate(const CPlanar* plate);
    const std::vector<std::uint32_t>& plateIds() const { return m_plates; }
    // True when a plate of the mesh is selected.
    bool hasSelectedPlates() const;

    // --- the area whose generated plates the mesh designs
    CArea* areaParent() const;
    std::uint32_t areaParentId() const { return m_area; }
    bool isAreaMesh() const { return m_area != 0; }
    // Makes the mesh the area's (its own plates are let go) and takes the area's plane.
    void setAreaParent(const CArea* area);

    int plane() const { return m_plane; }
    double perpendicularCoordinate() const { return m_perpendicular; }
    // The plane of a plate (ETMeshPlane); perpendicular, when given, receives the coordinate
    // normal to an XY, YZ or ZX plane.
    // Multiplies the perpendicular coordinate by factor (the model was scaled about the origin).
    void scale(double factor) { m_perpendicular *= factor; }
    static int FindMeshPlane(const CPlanar& plate, double* perpendicular = nullptr);
    // True when the plates can be designed as one mesh: a single plate, or plates that all lie in
    // one XY, YZ or ZX plane at one perpendicular coordinate. Otherwise message, when given, says
    // why.
    static bool ArePlatesAValidMesh(const std::vector<const CPlanar*>& plates, QString* message = nullptr);
    // The material the mesh is designed with: its first plate's, or its area's mesh material.
    CMaterial material() const;

    const CCoslParameters& parameters() const { return m_parameters; }
    CCoslParameters* non_const_parameters() { return &m_parameters; }
    void setDesignThickness(double t) { m_parameters.non_const_designDetails().designThickness(t); }

    // True when a design checked the mesh at a thickness its plates (or its area's generated
    // plates) do not have yet.
    bool hasDesignChanged() const;
    // True when the design thickness is not the thickness of its plates (or its area's mesh).
    bool thicknessDiffersFromModel() const;
    bool areUnityChecksValid() const { return m_unityChecksValid; }
    void setUnityChecksValid(bool on) { m_unityChecksValid = on; }
    void writeCheckResults(obfstream& out) const;
    bool readCheckResults(ibfstream& in);
    // Counts every change of any mesh's plates or area.
    static std::uint64_t membershipGeneration() { return smMembership; }

    CData* clone() const override { return new CDesignMesh(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Field 13: the plane ("XY", "YZ", "ZX", "SKEW"); 14: the perpendicular coordinate (inches).
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_designType = 2;
    std::vector<std::uint32_t> m_plates;
    std::uint32_t m_area = 0;
    int m_plane = empSkew;
    double m_perpendicular = 0.0;
    CCoslParameters m_parameters;
    bool m_unityChecksValid = false;

    static std::uint64_t smMembership;
};

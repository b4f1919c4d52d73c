#pragma once
// A small model for the load tests: a frame of two members on three nodes along X, a plate, a
// horizontal area (normal Y) with its four sides and a sloping one, and a rigid diaphragm normal
// to Y; the project starts empty with Y vertical and no copy flags.
#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelState.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

struct LoadFixture : ::testing::Test
{
    CNode* n1 = nullptr;
    CNode* n2 = nullptr;
    CNode* n3 = nullptr;
    CNode* n4 = nullptr;
    CMember* m1 = nullptr;
    CMember* m2 = nullptr;
    CPlanar* plate = nullptr;
    CArea* floor = nullptr;
    CArea* roof = nullptr;
    CRigidDiaphragm* diaphragm = nullptr;

    void SetUp() override
    {
        modelState().reset();
        theStructure.setType(esSpaceFrame);
        n1 = addNode(0, 120, 0);
        n2 = addNode(240, 120, 0);
        n3 = addNode(480, 120, 0);
        n4 = addNode(0, 120, 240);
        m1 = add(new CMember(n1, n2));
        m2 = add(new CMember(n2, n3));
        CProperty section;
        section.setValues(10, 5, 5, 1, 100, 200, 12.0, 6.0);
        m1->property(section, 1);
        m1->property(section, 2);
        plate = add(new CPlanar(n1, n2, n3, n4));
        floor = add(new CArea(chain({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}})));
        theModel.createMissingAreaSides();
        // A roof rising along Z at 3:4.
        roof = add(new CArea(chain({{0, 0, 0}, {240, 0, 0}, {240, 90, 120}, {0, 90, 120}})));
        diaphragm = new CRigidDiaphragm(1, 120.0);
        diaphragm->addNode(n1);
        diaphragm->addNode(n2);
        diaphragm->addNode(n3);
        add(diaphragm);
    }
    void TearDown() override { modelState().reset(); }

    static CNode* addNode(double x, double y, double z) { return add(new CNode(x, y, z)); }
    template <class T>
    static T* add(T* object)
    {
        EXPECT_TRUE(theModel.add(object));
        return object;
    }
    static CChain chain(std::initializer_list<std::array<double, 3>> points)
    {
        CChain c;
        for (const auto& p : points)
            c.addPoint(CCoordinate(p[0], p[1], p[2]));
        return c;
    }
    static CServiceCase* addServiceCase(const QString& name, ETLoadSource source = lsDead)
    {
        auto* sc = new CServiceCase(name);
        sc->setLoadSource(source);
        EXPECT_TRUE(theProject.add(sc));
        return sc;
    }
};

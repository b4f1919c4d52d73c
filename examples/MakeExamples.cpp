// Writes the example projects the program offers under File, Open Example: a portal frame and a
// plane truss, each with its load cases, ready to analyse. Run by the build:
//     bv_make_examples <folder>
// The projects are built through the data classes and saved through the controller, so they are
// always in the current project format.
#include "BVUser/Controller.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

// The database shape of that name, so the examples' members show their shape as a user's would;
// the values (inches) are kept for a database without it.
CProperty section(const char* name, double A, double Iy, double Iz, double J, double depth, double width)
{
    CProperty p;
    if (const ShapeDB::CShape* shape = ShapeDB::g_ShapeDatabase.FindShape(QString::fromLatin1(name))) {
        p.SetUpFromDBShape(*shape);
        return p;
    }
    p.setValues(A, 0.0, 0.0, J, Iy, Iz, depth, width);
    p.name(QString::fromLatin1(name));
    return p;
}

CMaterial steel()
{
    CMaterial m;
    m.modulusOfElasticity(29000.0);
    m.weightDensity(0.000284);
    return m;
}

CNode* node(double x, double y, int fixed = 0)
{
    auto* n = new CNode(x, y, 0.0);
    if (fixed)
        n->fixSupport(fixed);
    theModel.add(n);
    return n;
}

CMember* member(CNode* a, CNode* b, const CProperty& p)
{
    auto* m = new CMember(a, b);
    m->property(p, 1);
    m->material(steel());
    theModel.add(m);
    return m;
}

// A service case of the load source of that name (combinations made by a building code take
// each case's factors by its source).
CServiceCase* serviceCase(const char* name, const char* source)
{
    auto* c = new CServiceCase(QString::fromLatin1(name));
    for (ETLoadSource s = 0; s < kLoadSources; ++s)
        if (std::strcmp(LoadSourceName[s], source) == 0)
            c->setLoadSource(s);
    theProject.add(c);
    return c;
}

void nodalLoad(CServiceCase* c, CNode* n, int dir, double value)
{
    auto* l = new CNodalLoad;
    l->node(n);
    l->direction(dir);
    l->magnitude(value, 0);
    c->add(l);
}

void uniformLoad(CServiceCase* c, CMember* m, double w)
{
    auto* l = new CMemberLoad;
    l->member(m);
    l->type(mlUniform);
    l->direction(edY);
    l->setGlobal(true);
    l->magnitude(w, 0);
    l->magnitude(w, 1);
    l->setFullLength(true);
    c->add(l);
}

void combination(const char* name, std::initializer_list<std::pair<CLoadCase*, double>> terms)
{
    auto* f = new CFactoredCase(QString::fromLatin1(name));
    theProject.add(f);
    for (const auto& [lc, factor] : terms) {
        f->addLoadCase(lc);
        f->factor(lc, factor);
    }
}

// A one-bay portal frame, 20 ft wide and 12 ft high, fixed at its feet: dead and live load on the
// beam, wind at the top of the left column, and a strength combination.
void portalFrame()
{
    theController.openNewProject();
    theStructure.setType(esPlaneFrame);
    theProject.title(QStringLiteral("Portal Frame"));
    const CProperty column = section("W12X26", 7.65, 17.3, 204.0, 0.3, 12.2, 6.49);
    const CProperty beam = section("W16X26", 7.68, 9.59, 301.0, 0.262, 15.7, 5.5);
    CNode* a = node(0, 0, edAll);
    CNode* b = node(0, 144);
    CNode* c = node(240, 144);
    CNode* d = node(240, 0, edAll);
    member(a, b, column);
    CMember* top = member(b, c, beam);
    member(d, c, column);
    CServiceCase* dead = serviceCase("Dead", "Dead Load");
    uniformLoad(dead, top, -0.05);
    CServiceCase* live = serviceCase("Live", "Live Load");
    uniformLoad(live, top, -0.08);
    CServiceCase* wind = serviceCase("Wind", "Wind +X");
    nodalLoad(wind, b, edX, 5.0);
    combination("1.2D + 1.6L + 0.5W", {{dead, 1.2}, {live, 1.6}, {wind, 0.5}});
}

// A Pratt truss of six 10 ft panels, 10 ft deep, pinned at the left and on a roller at the right:
// panel loads on the top chord, and wind along it.
void planeTruss()
{
    theController.openNewProject();
    theStructure.setType(esPlaneTruss);
    theProject.title(QStringLiteral("Plane Truss"));
    const CProperty chord = section("L4X4X3/8", 2.86, 4.32, 4.32, 0.141, 4.0, 4.0);
    const CProperty web = section("L3X3X1/4", 1.44, 1.23, 1.23, 0.0313, 3.0, 3.0);
    constexpr int panels = 6;
    CNode* bottom[panels + 1];
    CNode* top[panels + 1];
    for (int i = 0; i <= panels; ++i)
        bottom[i] = node(120.0 * i, 0, i == 0 ? edX | edY : i == panels ? edY : 0);
    for (int i = 0; i <= panels; ++i)
        top[i] = node(120.0 * i, 120.0);
    for (int i = 0; i < panels; ++i) {
        member(bottom[i], bottom[i + 1], chord);
        member(top[i], top[i + 1], chord);
    }
    for (int i = 0; i <= panels; ++i)
        member(bottom[i], top[i], web);
    // Diagonals falling towards mid-span.
    for (int i = 0; i < panels; ++i)
        member(i < panels / 2 ? top[i] : bottom[i], i < panels / 2 ? bottom[i + 1] : top[i + 1], web);
    CServiceCase* roof = serviceCase("Roof", "Roof Live Load");
    for (int i = 0; i <= panels; ++i)
        nodalLoad(roof, top[i], edY, i == 0 || i == panels ? -5.0 : -10.0);
    CServiceCase* wind = serviceCase("Wind", "Wind +X");
    nodalLoad(wind, top[0], edX, 4.0);
    combination("1.2R + 1.0W", {{roof, 1.2}, {wind, 1.0}});
}

bool save(const QString& folder, const char* file)
{
    theController.initializeFileSaveVariables();
    theController.setWithLayout(false);
    const QString path = QDir(folder).filePath(QString::fromLatin1(file));
    if (theController.saveProject(path))
        return true;
    std::fprintf(stderr, "%s: %s\n", file, qPrintable(theController.lastFileError()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bv_make_examples <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    portalFrame();
    if (!save(folder, "Portal Frame.bvp"))
        return 1;
    planeTruss();
    if (!save(folder, "Plane Truss.bvp"))
        return 1;
    theController.closeProject();
    return 0;
}

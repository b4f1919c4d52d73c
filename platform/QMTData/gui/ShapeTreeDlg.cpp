/*
 * Runs one tree dialog over the shape database in two modes, picking a shape or picking a
 * category, as set by the constructor used. OnInitDialog fills the tree with the shapes that
 * offers() accepts and opens it on the initial shape or category. Each change of entry passes
 * through entryChanged, which updates the drawing and the figures together. OnOK then stores the
 * shape and, in category mode, the category path.
 */
#include "QMTData/gui/ShapeTreeDlg.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/SimpleDrawingWnd.h"
#include "QMTData/DBMaterial.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/gui/ShapeDrawer.h"

namespace ShapeDB {

CShapeTreeDlg::CShapeTreeDlg(const CShape* initial, int propertySet, int showDrawing, QWidget* parent,
                             const QString& title)
    : CDatabaseTreeDlg(IDD, title.isEmpty() ? QStringLiteral("Choose a Shape") : title, showDrawing != 0, parent),
      m_initial(initial), m_propertySet(propertySet), m_drawer(new CShapeDrawer)
{
    // There may be no drawing window, but the drawer is created in either case, so entryChanged
    // can use it without a check.
    if (drawing())
        drawing()->SetDrawer(m_drawer);
}

CShapeTreeDlg::CShapeTreeDlg(const QString& category, const std::vector<int>& propertySets, int showDrawing,
                             int materialSet, QWidget* parent, const QString& title)
    : CDatabaseTreeDlg(IDD, title.isEmpty() ? QStringLiteral("Choose a Shape Category") : title, showDrawing != 0,
                       parent),
      m_pickCategory(true), m_propertySets(propertySets), m_materialSet(materialSet), m_category(category),
      m_drawer(new CShapeDrawer)
{
    if (drawing())
        drawing()->SetDrawer(m_drawer);
}

CShapeTreeDlg::~CShapeTreeDlg()
{
    // The drawing window belongs to the base part, which is destroyed after this body. It must let
    // go of the drawer first, or it would hold a pointer to a deleted object.
    if (drawing())
        drawing()->SetDrawer(nullptr);
    delete m_drawer;
}

INT_PTR CShapeTreeDlg::DoModal()
{
    return runOn(g_ShapeDatabase, g_ShapeDatabase.count() == 0, "shape");
}

BOOL CShapeTreeDlg::OnInitDialog()
{
    CDatabaseTreeDlg::OnInitDialog();
    const CShapeCategory& root = g_ShapeDatabase.root();
    for (int i = 0; i < root.categories(); ++i)
        addCategory<CShape>(
            *root.category(i), nullptr, [this](const CShape& s) { return offers(s); },
            [](const CShape& s) { return s.GetPath(true); });
    m_shape = nullptr;
    if (m_pickCategory)
        selectCategory(m_category);
    else if (m_initial)
        selectPath(m_initial->GetPath(true));
    // Cleared only after selectCategory has used it as the starting point. From here on it is the
    // answer, so a cancelled dialog returns an empty category.
    m_category.clear();
    entryChanged(selectedPath());
    return TRUE;
}

void CShapeTreeDlg::OnOK()
{
    // Null when the selected entry is not a shape, which is a normal outcome in category mode.
    m_shape = g_ShapeDatabase.FindShapeByPath(selectedPath());
    if (m_pickCategory)
        m_category = selectedCategory();
    CDatabaseTreeDlg::OnOK();
}

bool CShapeTreeDlg::offers(const CShape& shape) const
{
    if (!m_pickCategory)
        return m_propertySet <= 0 || shape.SupportsPropertySet(m_propertySet);
    // An empty list of property sets accepts every shape. Otherwise one match is enough: with two
    // sets, a shape that supports only the second is still offered.
    bool supported = m_propertySets.empty();
    for (int set : m_propertySets)
        supported = supported || shape.SupportsPropertySet(set);
    if (!supported)
        return false;
    // Besides meaning any material, this keeps the index used below within 1 to mpsCount - 1,
    // inside the array.
    if (m_materialSet <= 0 || m_materialSet >= MatDB::mpsCount)
        return true;
    int allowed[MatDB::mpsCount] = {};
    GetOKDesignMaterials(&shape, allowed);
    return allowed[m_materialSet] == 1;
}

// A name found in the database but refused by offers() gives an empty path, so it cannot lead to a
// shape the tree does not hold.
QString CShapeTreeDlg::pathOfName(const QString& name) const
{
    const CShape* s = g_ShapeDatabase.FindShape(name);
    return s && offers(*s) ? s->GetPath(true) : QString();
}

void CShapeTreeDlg::entryChanged(const QString& path)
{
    const CShape* s = g_ShapeDatabase.FindShapeByPath(path);
    // Set even when null, so that moving to a category clears the previous shape from the drawing.
    m_drawer->SetShape(s);
    if (drawing())
        drawing()->update();
    if (!s) {
        // The category picker names the category chosen.
        setFigures(m_pickCategory ? selectedCategory() : QString());
        return;
    }
    QStringList lines;
    lines << s->name();
    // Figures that are zero or negative are left out.
    const auto line = [&lines](const char* label, ETUnit unit, double value) {
        if (value > 0)
            lines << QStringLiteral("%1  %2").arg(QLatin1String(label), Units::show(unit, value, true));
    };
    line("Depth:", unSmallLength, s->depth());
    line("Width:", unSmallLength, s->width());
    line("Area:", unSectionArea, s->area());
    line("Ix:", unMomentOfInertia, s->inertiaX());
    line("Iy:", unMomentOfInertia, s->inertiaY());
    line("J:", unMomentOfInertia, s->torsionConstant());
    // The weight is shown as stored with a fixed lb/ft label; unlike the rows above it does not go
    // through Units::show.
    if (s->HasProperty(QStringLiteral("W")))
        lines << QStringLiteral("Weight:  %1 lb/ft").arg(s->GetPropertyValue(QStringLiteral("W")));
    setFigures(lines.join(QLatin1Char('\n')));
}

} // namespace ShapeDB

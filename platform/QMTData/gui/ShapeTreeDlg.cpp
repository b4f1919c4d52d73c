#include "QMTData/gui/ShapeTreeDlg.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/SimpleDrawingWnd.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/gui/ShapeDrawer.h"

namespace ShapeDB {

CShapeTreeDlg::CShapeTreeDlg(const CShape* initial, int propertySet, int showDrawing, QWidget* parent,
                             const QString& title)
    : CDatabaseTreeDlg(IDD, title.isEmpty() ? QStringLiteral("Choose a Shape") : title, showDrawing != 0, parent),
      m_initial(initial), m_propertySet(propertySet), m_drawer(new CShapeDrawer)
{
    if (drawing())
        drawing()->SetDrawer(m_drawer);
}

CShapeTreeDlg::~CShapeTreeDlg()
{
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
    const int set = m_propertySet;
    const CShapeCategory& root = g_ShapeDatabase.root();
    for (int i = 0; i < root.categories(); ++i)
        addCategory<CShape>(
            *root.category(i), nullptr, [set](const CShape& s) { return set <= 0 || s.SupportsPropertySet(set); },
            [](const CShape& s) { return s.GetPath(true); });
    m_shape = nullptr;
    if (m_initial)
        selectPath(m_initial->GetPath(true));
    entryChanged(selectedPath());
    return TRUE;
}

void CShapeTreeDlg::OnOK()
{
    m_shape = g_ShapeDatabase.FindShapeByPath(selectedPath());
    CDatabaseTreeDlg::OnOK();
}

QString CShapeTreeDlg::pathOfName(const QString& name) const
{
    const CShape* s = g_ShapeDatabase.FindShape(name);
    return s && (m_propertySet <= 0 || s->SupportsPropertySet(m_propertySet)) ? s->GetPath(true) : QString();
}

void CShapeTreeDlg::entryChanged(const QString& path)
{
    const CShape* s = g_ShapeDatabase.FindShapeByPath(path);
    m_drawer->SetShape(s);
    if (drawing())
        drawing()->update();
    if (!s) {
        setFigures(QString());
        return;
    }
    QStringList lines;
    lines << s->name();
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
    if (s->HasProperty(QStringLiteral("W")))
        lines << QStringLiteral("Weight:  %1 lb/ft").arg(s->GetPropertyValue(QStringLiteral("W")));
    setFigures(lines.join(QLatin1Char('\n')));
}

} // namespace ShapeDB

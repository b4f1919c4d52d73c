/*
 * Lets the user pick one material from a database tree and hands back a pointer to it.
 * OnInitDialog fills the tree with the materials that pass the property-set filter, entryChanged
 * shows the figures of the current entry, and OnOK turns the selected path into the result. Full
 * paths are the link between tree and database: each step looks the material up again by path. The
 * database is held by reference, so it must outlive the dialog.
 */
#include "QMTData/gui/MaterialTreeDlg.h"

#include "QMTCore/Units.h"
#include "QMTData/MaterialDatabase.h"

namespace MatDB {

CMaterialTreeDlg::CMaterialTreeDlg(const CMaterialDatabase& database, int, int propertySet, QWidget* parent,
                                   const QString& title)
    : CDatabaseTreeDlg(IDD, title.isEmpty() ? QStringLiteral("Choose a Material") : title, false, parent),
      m_database(database), m_propertySet(propertySet)
{
}

INT_PTR CMaterialTreeDlg::DoModal()
{
    return runOn(m_database, m_database.count() == 0, "material");
}

BOOL CMaterialTreeDlg::OnInitDialog()
{
    CDatabaseTreeDlg::OnInitDialog();
    const int set = m_propertySet;
    const CMaterialCategory& root = m_database.root();
    for (int i = 0; i < root.categories(); ++i)
        addCategory<CDBMaterial>(
            *root.category(i), nullptr, [set](const CDBMaterial& m) { return set <= 0 || m.SupportsPropertySet(set); },
            [](const CDBMaterial& m) { return m.GetPath(true); });
    // The results are cleared on every opening, so a dialog run again and then cancelled does not
    // return the earlier choice.
    m_material = nullptr;
    m_categoryPath.clear();
    selectPath(m_initialPath);
    // Called directly so that the figures match the selection from the start, and are blank when
    // no material is selected.
    entryChanged(selectedPath());
    return TRUE;
}

void CMaterialTreeDlg::OnOK()
{
    // The lookup gives null when the selected path is not that of a material, and the category
    // path is then empty too.
    m_material = m_database.FindMaterialByPath(selectedPath());
    m_categoryPath = m_material ? m_material->GetPath(false) : QString();
    CDatabaseTreeDlg::OnOK();
}

QString CMaterialTreeDlg::pathOfName(const QString& name) const
{
    // Applies the same filter as the tree, so the name of a material that is not offered gives an
    // empty path.
    const CDBMaterial* m = m_database.FindMaterial(name);
    return m && (m_propertySet <= 0 || m->SupportsPropertySet(m_propertySet)) ? m->GetPath(true) : QString();
}

void CMaterialTreeDlg::entryChanged(const QString& path)
{
    const CDBMaterial* m = m_database.FindMaterialByPath(path);
    if (!m) {
        setFigures(QString());
        return;
    }
    QStringList lines;
    lines << m->name();
    // A value of 0 counts as not given and its row is left out.
    const auto line = [&lines](const char* label, ETUnit unit, double value) {
        if (value != 0)
            lines << QStringLiteral("%1  %2").arg(QLatin1String(label), Units::show(unit, value, true));
    };
    line("Elastic modulus:", unStress, m->modulusOfElasticity());
    // The ratio has no unit, so it is written directly instead of through Units::show.
    if (m->poissonRatio() != 0)
        lines << QStringLiteral("Poisson ratio:  %1").arg(m->poissonRatio());
    line("Density:", unWeightDensity, m->weightDensity());
    line("Thermal coefficient:", unThermalCoefficient, m->thermalCoefficient());
    line("Fy:", unStress, m->yieldStress());
    line("Fu:", unStress, m->ultimateStress());
    line("f'c:", unStress, m->concreteStrength());
    setFigures(lines.join(QLatin1Char('\n')));
}

CMaterialDlg::CMaterialDlg(int propertySet, QWidget* parent)
    : CMaterialTreeDlg(g_MaterialDatabase, 1, propertySet, parent, QStringLiteral("Add Material"))
{
}

} // namespace MatDB

/*
 * Turns the parsed text table into material objects and answers look-ups by index, name, path,
 * family or property set. One list owns the materials; the name index, the family blocks and the
 * category tree hold plain pointers into it. The queries first call ensureLoaded, so the first one
 * may trigger the load, which fills all four structures in takeTable. Pointers handed out stay
 * valid until clearEntries runs.
 */
#include "QMTData/MaterialDatabase.h"

#include "QMTData/DBTextTable.h"

namespace MatDB {

namespace {

// The position of a code in the list is its ETMaterialFamily value, so both must keep the same
// order. The search starts at 1, which makes "NONE" an unknown family; on failure the output is
// left unset.
bool familyFromCode(const QString& code, ETMaterialFamily& family)
{
    static const char* const kCodes[kMaterialFamilyCount] = {"NONE",     "STEEL",      "CONCRETE", "WOOD",
                                                             "ALUMINUM", "COLDFORMED", "MASONRY"};
    for (int i = 1; i < kMaterialFamilyCount; ++i) {
        if (code == QLatin1String(kCodes[i])) {
            family = ETMaterialFamily(i);
            return true;
        }
    }
    return false;
}

QString badEntry(const CDBTextTable::Row& row, const QString& what)
{
    // The name and the reason go in through one arg call, so a percent sign followed by a digit in
    // the name is not taken for a placeholder.
    return QStringLiteral("The material database is damaged at line %1 (%2): %3.").arg(row.line).arg(row.name, what);
}

// A property set as version 1 of the table numbered it (1 design, 4 wood, 6 cold-formed), in
// this version's numbers.
int setOfVersion1(int set)
{
    switch (set) {
    case 1:
        return mpsDesign;
    case 4:
        return mpsWood;
    case 6:
        return mpsColdFormed;
    default:
        return set;
    }
}

} // namespace

CMaterialDatabase::CMaterialDatabase(bool loadOnFirstUse)
    : CDatabaseFile(QStringLiteral("MaterialDatabase.txt"), QStringLiteral("BVMATDB"), 2, loadOnFirstUse)
{
}

CMaterialDatabase::~CMaterialDatabase() = default;

// Entries are stored and sought under this same form, so "A572 Gr 50" and "a572 gr50" both become
// "A572GR50". Only the space character is removed, not tabs.
QString CMaterialDatabase::normalizedName(const QString& name)
{
    QString n = name.toUpper();
    n.remove(QLatin1Char(' '));
    return n;
}

// The structures with plain pointers are emptied before the list that owns the materials, so none
// of them ever points to a deleted one.
void CMaterialDatabase::clearEntries()
{
    mRoot.clear();
    mByName.clear();
    mBlocks.clear();
    mMaterials.clear();
}

// Stops at the first bad entry with a message naming its line. Rows before it are already stored
// by then, and clearEntries is what removes them.
bool CMaterialDatabase::takeTable(const CDBTextTable& table, QString& error)
{
    for (const CDBTextTable::Family& fam : table.families) {
        ETMaterialFamily family;
        if (!familyFromCode(fam.kind, family)) {
            error = QStringLiteral("The material database is damaged at line %1: unknown material family \"%2\".")
                        .arg(fam.line)
                        .arg(fam.kind);
            return false;
        }
        unsigned sets = 0;
        // Each property set becomes one bit: sets 1 and 4 give 2 + 16 = 18. Version 1 numbers are
        // translated first, so the mask always uses the current numbering.
        for (int s : fam.propertySets)
            sets |= 1u << (table.version == 1 ? setOfVersion1(s) : s);
        CMaterialCategory& category = mRoot.make(fam.path);
        std::vector<const CDBMaterial*> block;
        for (const CDBTextTable::Row& row : fam.rows) {
            QMap<QString, double> properties;
            for (int c = 0; c < fam.columns.size(); ++c) {
                double v;
                if (!CDBTextTable::number(row.values[c], v)) {
                    error = badEntry(row, QStringLiteral("\"%1\" is not a number").arg(row.values[c]));
                    return false;
                }
                // An empty cell leaves the property out of the map, which keeps a missing value
                // distinct from a written 0.
                if (row.values[c].isEmpty())
                    continue;
                // Poisson's ratio is the one column that may be negative.
                if (v < 0.0 && fam.columns[c] != QLatin1String("nu")) {
                    error = badEntry(row, QStringLiteral("negative %1").arg(fam.columns[c]));
                    return false;
                }
                properties.insert(fam.columns[c], v);
            }
            // A missing modulus reads as 0 here and is refused just like a written 0.
            if (properties.value(QStringLiteral("E"), 0.0) <= 0.0) {
                error = badEntry(row, QStringLiteral("no modulus of elasticity"));
                return false;
            }
            const QString key = normalizedName(row.name);
            // The index spans all families, so a steel and a wood entry may not share a name, nor
            // may two names differing only in case or spaces.
            if (mByName.contains(key)) {
                error = badEntry(row, QStringLiteral("the name is used twice"));
                return false;
            }
            // Each material is allocated on its own, so its address holds while the list grows and
            // the pointers taken below stay good.
            mMaterials.push_back(std::make_unique<CDBMaterial>(row.name, category.path(), family, sets, properties));
            const CDBMaterial* m = mMaterials.back().get();
            mByName.insert(key, m);
            category.addEntry(m);
            block.push_back(m);
        }
        // A family without rows still adds its empty block, so the block number equals the
        // family's position in the file.
        mBlocks.push_back(std::move(block));
    }
    return true;
}

int CMaterialDatabase::count() const
{
    ensureLoaded();
    return int(mMaterials.size());
}

const CDBMaterial* CMaterialDatabase::material(int index) const
{
    ensureLoaded();
    return index >= 0 && index < int(mMaterials.size()) ? mMaterials[index].get() : nullptr;
}

// The category is the number of a family block in the file, not a node of the category tree.
const CDBMaterial* CMaterialDatabase::material(int category, int index) const
{
    ensureLoaded();
    if (category < 0 || category >= int(mBlocks.size()))
        return nullptr;
    const auto& block = mBlocks[category];
    return index >= 0 && index < int(block.size()) ? block[index] : nullptr;
}

const CDBMaterial* CMaterialDatabase::FindMaterial(const QString& name, const char* categoryPath) const
{
    ensureLoaded();
    const CDBMaterial* m = mByName.value(normalizedName(name.trimmed()), nullptr);
    if (!m || !categoryPath)
        return m;
    const QString prefix = QString::fromUtf8(categoryPath);
    const QString path = m->GetPath(false);
    // The backslash makes the match end at a whole path step: "Steel\Hot" does not accept
    // "Steel\Hot Rolled", while "Steel" does.
    const bool below = path.compare(prefix, Qt::CaseInsensitive) == 0
        || path.startsWith(prefix + QLatin1Char('\\'), Qt::CaseInsensitive);
    return below ? m : nullptr;
}

const CDBMaterial* CMaterialDatabase::FindMaterialByPath(const QString& path) const
{
    ensureLoaded();
    // "Steel\Hot Rolled\A992" splits into the category "Steel\Hot Rolled" and the name "A992".
    // Without a backslash the cut is -1, so the category path is empty and the whole text is the
    // name.
    const int cut = path.lastIndexOf(QLatin1Char('\\'));
    const CMaterialCategory* category = mRoot.find(cut < 0 ? QString() : path.left(cut));
    if (!category)
        return nullptr;
    const QString name = path.mid(cut + 1);
    for (const CDBMaterial* m : category->entries())
        if (m->name().compare(name, Qt::CaseInsensitive) == 0)
            return m;
    return nullptr;
}

// Gives the matches in file order; the pointers remain the database's own and must not be deleted.
std::vector<const CDBMaterial*> CMaterialDatabase::materialsOf(ETMaterialFamily family) const
{
    ensureLoaded();
    std::vector<const CDBMaterial*> out;
    for (const auto& m : mMaterials)
        if (m->family() == family)
            out.push_back(m.get());
    return out;
}

std::vector<const CDBMaterial*> CMaterialDatabase::materialsWith(int propertySet) const
{
    ensureLoaded();
    std::vector<const CDBMaterial*> out;
    for (const auto& m : mMaterials)
        if (m->SupportsPropertySet(propertySet))
            out.push_back(m.get());
    return out;
}

// Hands out the live tree rather than a copy, so clearing the entries empties what the caller
// holds.
const CMaterialCategory& CMaterialDatabase::root() const
{
    ensureLoaded();
    return mRoot;
}

} // namespace MatDB

/*
 * Builds the shape database from a parsed text table and answers lookups by name, category path,
 * type and property set. takeTable() creates the families and shapes, which mFamilies and mShapes
 * own, while the name index and the category tree hold plain pointers to the shapes. Lookups call
 * ensureLoaded() before touching this state, and the pointers they return belong to the database.
 * The free functions at the end choose shapes and matching material sets through these lookups.
 */
#include "QMTData/ShapeDatabase.h"

#include "QMTData/DBTextTable.h"

#include <algorithm>

namespace ShapeDB {

namespace {

QString badEntry(const CDBTextTable::Row& row, const QString& what)
{
    // Passing both strings in one arg() call keeps a percent sign followed by a digit in the row's
    // name from being taken for a placeholder.
    return QStringLiteral("The shape database is damaged at line %1 (%2): %3.").arg(row.line).arg(row.name, what);
}

// A property set as version 1 of the table numbered it, in this version's numbers.
int setOfVersion1(int set)
{
    return set == 13 ? int(spsLumberPly) : set == 15 ? int(spsGlulam) : set;
}

} // namespace

CShapeDatabase::CShapeDatabase(bool loadOnFirstUse)
    : CDatabaseFile(QStringLiteral("ShapeDatabase.txt"), QStringLiteral("BVSHAPEDB"), 2, loadOnFirstUse)
{
}

CShapeDatabase::~CShapeDatabase() = default;

// The one form in which names are indexed and compared: " w12 x 26" becomes "W12X26". Both sides
// of a comparison must go through it.
QString CShapeDatabase::normalizedName(const QString& name)
{
    QString n = name.trimmed().toUpper();
    n.remove(QLatin1Char(' '));
    return n;
}

// Pointers go before what they point to: first the tree and the name index, then the shapes, then
// the families the shapes refer to.
void CShapeDatabase::clearEntries()
{
    mRoot.clear();
    mByName.clear();
    mShapes.clear();
    mFamilies.clear();
}

// Stops at the first bad entry and returns false, with error naming the table line.
bool CShapeDatabase::takeTable(const CDBTextTable& table, QString& error)
{
    for (const CDBTextTable::Family& fam : table.families) {
        auto family = std::make_unique<CShapeFamily>();
        family->key = fam.key;
        family->path = fam.path;
        family->columns = fam.columns;
        // Must be complete before the first shape is made, since the CShape constructor already
        // looks up its dimensions through it.
        for (int c = 0; c < fam.columns.size(); ++c)
            family->columnIndex.insert(fam.columns[c], c);
        // Each set becomes one bit, as SupportsPropertySet() tests it; numbers from a version 1
        // table are translated first.
        for (int s : fam.propertySets)
            family->propertySets |= 1u << (table.version == 1 ? setOfVersion1(s) : s);
        if (!CShapeFamily::typeFromCode(fam.kind, family->type)) {
            error = QStringLiteral("The shape database is damaged at line %1: unknown shape kind \"%2\".")
                        .arg(fam.line)
                        .arg(fam.kind);
            return false;
        }
        CShapeCategory& category = mRoot.make(fam.path);
        const int areaColumn = family->columnIndex.value(QStringLiteral("A"), -1);
        for (const CDBTextTable::Row& row : fam.rows) {
            std::vector<double> values(fam.columns.size());
            for (int c = 0; c < fam.columns.size(); ++c) {
                if (!CDBTextTable::number(row.values[c], values[c])) {
                    error = badEntry(row, QStringLiteral("\"%1\" is not a number").arg(row.values[c]));
                    return false;
                }
            }
            // Written as a negated comparison so that a NaN area is refused along with zero and
            // negative ones.
            if (areaColumn < 0 || !(values[areaColumn] > 0.0)) {
                error = badEntry(row, QStringLiteral("no positive area"));
                return false;
            }
            // The shape keeps the family's address, which stays the same when the owning pointer
            // moves into mFamilies below.
            auto shape = std::make_unique<CShape>(row.name, row.alias, family.get(), std::move(values));
            // Name and alias share one index, so either finds the shape and neither may clash with
            // any other. An alias that normalizes to the shape's own name is refused as well.
            for (const QString& n : {row.name, row.alias}) {
                if (n.isEmpty())
                    continue;
                const QString key = normalizedName(n);
                if (mByName.contains(key)) {
                    error = badEntry(row, QStringLiteral("the name \"%1\" is used twice").arg(n));
                    return false;
                }
                mByName.insert(key, shape.get());
            }
            category.addEntry(shape.get());
            mShapes.push_back(std::move(shape));
        }
        mFamilies.push_back(std::move(family));
    }
    return true;
}

int CShapeDatabase::count() const
{
    ensureLoaded();
    return int(mShapes.size());
}

const CShape* CShapeDatabase::shape(int index) const
{
    ensureLoaded();
    return index >= 0 && index < int(mShapes.size()) ? mShapes[index].get() : nullptr;
}

// Finds a shape by name or alias, whatever the case or spacing; null when there is none.
const CShape* CShapeDatabase::FindShape(const QString& name) const
{
    ensureLoaded();
    return mByName.value(normalizedName(name), nullptr);
}

// Splits at the last backslash into category and shape name. Only the name is normalized here, and
// aliases are not tried, unlike in FindShape().
const CShape* CShapeDatabase::FindShapeByPath(const QString& path) const
{
    ensureLoaded();
    const int cut = path.lastIndexOf(QLatin1Char('\\'));
    const CShapeCategory* category = mRoot.find(cut < 0 ? QString() : path.left(cut));
    if (!category)
        return nullptr;
    const QString name = normalizedName(path.mid(cut + 1));
    for (const CShape* s : category->entries())
        if (normalizedName(s->name()) == name)
            return s;
    return nullptr;
}

// First in table order, so the result depends on how the table is arranged.
const CShape* CShapeDatabase::GetFirstShapeWith(int propertySet) const
{
    ensureLoaded();
    for (const auto& s : mShapes)
        if (s->SupportsPropertySet(propertySet))
            return s.get();
    return nullptr;
}

std::vector<const CShape*> CShapeDatabase::shapesOfType(ETShapeType type) const
{
    ensureLoaded();
    std::vector<const CShape*> out;
    for (const auto& s : mShapes)
        if (s->type() == type)
            out.push_back(s.get());
    return out;
}

std::vector<const CShape*> CShapeDatabase::shapesWith(int propertySet) const
{
    ensureLoaded();
    std::vector<const CShape*> out;
    for (const auto& s : mShapes)
        if (s->SupportsPropertySet(propertySet))
            out.push_back(s.get());
    return out;
}

const CShapeCategory& CShapeDatabase::root() const
{
    ensureLoaded();
    return mRoot;
}

} // namespace ShapeDB

using namespace ShapeDB;

// Prefers a shape usable for analysis, then takes the first of all; null only when the database
// holds no shapes.
const CShape* GetAnyDBShape()
{
    const CShape* s = g_ShapeDatabase.GetFirstShapeWith(spsAnalysis);
    return s ? s : g_ShapeDatabase.shape(0);
}

// A negative kind accepts any type. A shape found under the name but of another type counts as not
// found, and the second spelling is then tried.
const CShape* GetDBShapeFromLegacyData(const QString& name, int kind)
{
    auto accept = [kind](const CShape* s) { return s && (kind < 0 || int(s->type()) == kind) ? s : nullptr; };
    if (const CShape* s = accept(g_ShapeDatabase.FindShape(name)))
        return s;
    // Decimal dimensions written with a leading zero: "X0.500" -> "X.500".
    QString n = CShapeDatabase::normalizedName(name);
    // Normalizing first lets this match lower-case and spaced names too: "4 x 4 x 0.500" becomes
    // "4X4X.500".
    n.replace(QStringLiteral("X0."), QStringLiteral("X."));
    return accept(g_ShapeDatabase.FindShape(n));
}

// Fills allowed with 1 for each material set that suits the shape and returns how many were
// marked. A null shape returns 0 and leaves the array untouched.
int GetOKDesignMaterials(const CShape* shape, int allowed[16])
{
    if (!shape)
        return 0;
    int marked = 0;
    std::fill(allowed, allowed + MatDB::mpsCount, 0);
    auto mark = [&](int set) {
        allowed[set] = 1;
        ++marked;
    };
    if (shape->SupportsPropertySet(spsAnalysis))
        mark(MatDB::mpsAnalysis);
    // Joined in one test so that a shape with both sets marks steel once and the count stays
    // right; the wood sets below work alike.
    if (shape->SupportsPropertySet(spsSteelDesign) || shape->SupportsPropertySet(spsCable))
        mark(MatDB::mpsSteel);
    if (shape->SupportsPropertySet(spsColdFormed))
        mark(MatDB::mpsColdFormed);
    if (shape->SupportsPropertySet(spsAluminum))
        mark(MatDB::mpsAluminum);
    if (shape->SupportsPropertySet(spsSawnLumber) || shape->SupportsPropertySet(spsGlulam)
        || shape->SupportsPropertySet(spsLumberPly))
        mark(MatDB::mpsWood);
    return marked;
}

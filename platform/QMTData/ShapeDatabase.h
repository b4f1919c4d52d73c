#pragma once
// The shape database: the AISC steel shapes, sawn lumber, glulam and structural strand, read from
// "ShapeDatabase.txt" of the shared data folder (made by data/tools/make_shape_database.py). The
// program's database (g_ShapeDatabase, a member of the model state, QMTData/ModelState.h) loads it
// on its first query.
#include "QMTData/DBCategory.h"
#include "QMTData/DatabaseFile.h"
#include "QMTData/Shape.h"

#include <QHash>
#include <memory>
#include <vector>

namespace ShapeDB {

using CShapeCategory = TDBCategory<CShape>;

class CShapeDatabase : public CDatabaseFile
{
public:
    explicit CShapeDatabase(bool loadOnFirstUse = false);
    ~CShapeDatabase() override;

    int count() const;
    // Shape index (0-based, file order), or null.
    const CShape* shape(int index) const;
    // By name or alias, without regard to case or blanks ("w14x90" finds "W14X90"); null when
    // not found.
    const CShape* FindShape(const QString& name) const;
    // By full path ("Steel\AISC\W Shapes\W14X90"), as GetPath(true) gives it; null when not found.
    const CShape* FindShapeByPath(const QString& path) const;
    // The first shape (file order) that supports the property set, or null.
    const CShape* GetFirstShapeWith(int propertySet) const;
    std::vector<const CShape*> shapesOfType(ETShapeType type) const;
    std::vector<const CShape*> shapesWith(int propertySet) const;
    const CShapeCategory& root() const;

    static QString normalizedName(const QString& name);

protected:
    void clearEntries() override;
    bool takeTable(const CDBTextTable& table, QString& error) override;

private:
    std::vector<std::unique_ptr<CShapeFamily>> mFamilies;
    std::vector<std::unique_ptr<CShape>> mShapes;
    QHash<QString, const CShape*> mByName;
    CShapeCategory mRoot;
};

extern CShapeDatabase& g_ShapeDatabase; // a member of the model state, QMTData/ModelState.h

} // namespace ShapeDB

// Some shape of the database (the first one that has section properties for analysis), or null
// when the database is empty.
const ShapeDB::CShape* GetAnyDBShape();
// The shape named in data from older programs and exchange files: the name as FindShape takes
// it, also with fractions written as decimals removed of their leading zero ("HSS6X6X0.500" finds
// "HSS6X6X.500"). kind >= 0 restricts the search to that ETShapeType; a negative kind allows any.
const ShapeDB::CShape* GetDBShapeFromLegacyData(const QString& name, int kind);
// Fills allowed (indexed by MatDB::ETMaterialPropSet, 16 entries) with 1 for the material property
// sets a shape can be designed with and 0 for the others, and returns how many are allowed; without
// a shape it changes nothing and returns 0.
int GetOKDesignMaterials(const ShapeDB::CShape* shape, int allowed[16]);

#pragma once
// The material database: the common structural steels, concretes, woods, aluminum alloys and
// cold-formed steels, read from "MaterialDatabase.txt" of the shared data folder. The global
// g_MaterialDatabase loads it on its first query.
#include "QMTData/DBCategory.h"
#include "QMTData/DBMaterial.h"
#include "QMTData/DatabaseFile.h"

#include <QHash>
#include <memory>
#include <vector>

namespace MatDB {

using CMaterialCategory = TDBCategory<CDBMaterial>;

class CMaterialDatabase : public CDatabaseFile
{
public:
    explicit CMaterialDatabase(bool loadOnFirstUse = false);
    ~CMaterialDatabase() override;

    int count() const;
    // Material index (0-based, file order), or null.
    const CDBMaterial* material(int index) const;
    // Material index of family block category (both 0-based, file order), or null.
    const CDBMaterial* material(int category, int index) const;
    // By name, without regard to case or blanks ("a572 gr50" finds "A572 Gr 50"); with a category
    // path only below that category. Null when not found.
    const CDBMaterial* FindMaterial(const QString& name, const char* categoryPath = nullptr) const;
    // By full path ("Steel\Hot Rolled\A992"), as GetPath(true) gives it; null when not found.
    const CDBMaterial* FindMaterialByPath(const QString& path) const;
    std::vector<const CDBMaterial*> materialsOf(ETMaterialFamily family) const;
    std::vector<const CDBMaterial*> materialsWith(int propertySet) const;
    const CMaterialCategory& root() const;

    static QString normalizedName(const QString& name);

protected:
    void clearEntries() override;
    bool takeTable(const CDBTextTable& table, QString& error) override;

private:
    std::vector<std::unique_ptr<CDBMaterial>> mMaterials;
    std::vector<std::vector<const CDBMaterial*>> mBlocks;
    QHash<QString, const CDBMaterial*> mByName;
    CMaterialCategory mRoot;
};

extern CMaterialDatabase& g_MaterialDatabase; // a member of the model state, QMTData/ModelState.h

} // namespace MatDB

#pragma once
// The material picker: the materials of a material database by category, those that offer a
// property set, with the figures of the material chosen. SetSelection opens it on a material
// (its full path, as CMaterial::GetDBMaterialPath(true) gives it). After OK, GetMaterial is the
// material chosen (null when none) and GetCategoryPath its category. A database that cannot be
// read is reported ("The material database could not be read." and why) and the picker does not
// open (IDCANCEL).
//
//     MatDB::CMaterialTreeDlg dlg(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis);
//     dlg.SetSelection(material.GetDBMaterialPath(true));
//     if (dlg.DoModal() == IDOK && dlg.GetMaterial())
//         material.SetupFromDBMaterial(*dlg.GetMaterial());
#include "QMTData/gui/DatabaseTreeDlg.h"

namespace MatDB {

class CDBMaterial;
class CMaterialDatabase;

class CMaterialTreeDlg : public CDatabaseTreeDlg
{
    Q_OBJECT
public:
    enum : int { IDD = 3311 };
    // options: unused, kept for its callers (1); propertySet: the materials shown
    // (ETMaterialPropSet; 0 every material).
    CMaterialTreeDlg(const CMaterialDatabase& database, int options, int propertySet, QWidget* parent = nullptr,
                     const QString& title = QString());

    void SetSelection(const QString& path) { m_initialPath = path; }
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const CDBMaterial* GetMaterial() const { return m_material; }
    QString GetCategoryPath() const { return m_categoryPath; }

protected:
    QString pathOfName(const QString& name) const override;
    void entryChanged(const QString& path) override;

private:
    const CMaterialDatabase& m_database;
    int m_propertySet;
    QString m_initialPath;
    const CDBMaterial* m_material = nullptr;
    QString m_categoryPath;
};

// The material dialog that adds a database material to a list of materials: the picker, titled
// "Add Material".
class CMaterialDlg : public CMaterialTreeDlg
{
    Q_OBJECT
public:
    explicit CMaterialDlg(int propertySet, QWidget* parent = nullptr);
};

} // namespace MatDB

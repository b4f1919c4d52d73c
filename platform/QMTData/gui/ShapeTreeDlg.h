#pragma once
// The shape picker: the shape database by category, the shapes that offer a property set, with
// the drawing and the main figures of the shape chosen. It opens on a given shape; after OK,
// GetShape is the shape chosen (null when none). A shape database that cannot be read is reported
// ("The shape database could not be read." and why) and the picker does not open (IDCANCEL).
//
//     ShapeDB::CShapeTreeDlg dlg(section.GetDBShape(), ShapeDB::spsAnalysis, 1);
//     if (dlg.DoModal() == IDOK && dlg.GetShape())
//         section.SetUpFromDBShape(*dlg.GetShape());
//
// Made with a category, it picks the category of shapes a design searches: it opens on that
// category, offers the shapes of the design's shape property sets that its material can be
// designed with (GetOKDesignMaterials), and OK takes the category chosen (a chosen shape stands
// for its category); GetShapeCategoryHierarchy is its full path, GetPropertySet the material
// property set given.
//
//     ShapeDB::CShapeTreeDlg dlg(params.designAsCategory(), params.supportedPropertySets(), 1,
//                                MatDB::mpsSteel);
//     if (dlg.DoModal() == IDOK && !dlg.GetShapeCategoryHierarchy().isEmpty())
//         params.designAsCategory(dlg.GetShapeCategoryHierarchy(), dlg.GetPropertySet());
#include "QMTData/gui/DatabaseTreeDlg.h"

#include <vector>

namespace ShapeDB {

class CShape;
class CShapeDrawer;

class CShapeTreeDlg : public CDatabaseTreeDlg
{
    Q_OBJECT
public:
    enum : int { IDD = 3310 };
    // propertySet: the shapes shown (ETShapePropSet; 0 every shape); showDrawing: 1 draws the
    // shape chosen beside the tree.
    CShapeTreeDlg(const CShape* initial, int propertySet, int showDrawing, QWidget* parent = nullptr,
                  const QString& title = QString());
    // The category picker: category, as a design holds it (a full path, or a category's name);
    // propertySets: the design's shape property sets (ETShapePropSet; none: every shape);
    // materialSet: the design's material (MatDB::ETMaterialPropSet; 0 any).
    CShapeTreeDlg(const QString& category, const std::vector<int>& propertySets, int showDrawing, int materialSet,
                  QWidget* parent = nullptr, const QString& title = QString());
    ~CShapeTreeDlg() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const CShape* GetShape() const { return m_shape; }
    // The category picker's answer after OK: the chosen category's full path (empty when nothing
    // was chosen), and the material property set it was made with.
    const QString& GetShapeCategoryHierarchy() const { return m_category; }
    int GetPropertySet() const { return m_materialSet; }

protected:
    QString pathOfName(const QString& name) const override;
    void entryChanged(const QString& path) override;

private:
    // Whether the picker offers the shape.
    bool offers(const CShape& shape) const;

    const CShape* m_initial = nullptr;
    int m_propertySet = 0;
    // The category picker.
    bool m_pickCategory = false;
    std::vector<int> m_propertySets;
    int m_materialSet = 0;
    QString m_category;
    const CShape* m_shape = nullptr;
    CShapeDrawer* m_drawer;
};

} // namespace ShapeDB

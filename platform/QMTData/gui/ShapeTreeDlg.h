#pragma once
// The shape picker: the shape database by category, the shapes that offer a property set, with
// the drawing and the main figures of the shape chosen. It opens on a given shape; after OK,
// GetShape is the shape chosen (null when none). A shape database that cannot be read is reported
// ("The shape database could not be read." and why) and the picker does not open (IDCANCEL).
//
//     ShapeDB::CShapeTreeDlg dlg(section.GetDBShape(), ShapeDB::spsAnalysis, 1);
//     if (dlg.DoModal() == IDOK && dlg.GetShape())
//         section.SetUpFromDBShape(*dlg.GetShape());
#include "QMTData/gui/DatabaseTreeDlg.h"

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
    ~CShapeTreeDlg() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const CShape* GetShape() const { return m_shape; }

protected:
    QString pathOfName(const QString& name) const override;
    void entryChanged(const QString& path) override;

private:
    const CShape* m_initial;
    int m_propertySet;
    const CShape* m_shape = nullptr;
    CShapeDrawer* m_drawer;
};

} // namespace ShapeDB

#pragma once
// The drawer of a drawing window that shows a database shape (CShape::Draw), or nothing.
#include "QMTCore/gui/SimpleDrawingWnd.h"

namespace ShapeDB {

class CShape;

class CShapeDrawer : public CSimpleDrawer
{
public:
    explicit CShapeDrawer(const CShape* shape = nullptr) : m_shape(shape) {}
    void SetShape(const CShape* shape) { m_shape = shape; }
    const CShape* shape() const { return m_shape; }
    void Draw(QPainter& dc, const QRect& rect) override;

private:
    const CShape* m_shape;
};

} // namespace ShapeDB

#pragma once
// CObject: the polymorphic root of objects handed around without their type, such as the hint
// object that a document passes to its views with UpdateAllViews.
class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;
};

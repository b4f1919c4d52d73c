#pragma once
// TNamesPage ("Name Prefix"): the one field that edits the name (a name prefix) of the object it
// is built on, for the templates of objects that are made many at a time.
#include "dialogs/framework/BVPropertyPage.h"

class CData;

class TNamesPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3152, IDC_PREFIX = 1540 };
    static const int smHelpContext[];

    explicit TNamesPage(CData& object);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

private:
    CData& m_object;
};

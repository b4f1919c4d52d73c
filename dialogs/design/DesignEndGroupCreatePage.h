#pragma once
// The last page of "Create New Design Group" (and of "Create New Connection Group").
#include "dialogs/design/DesignEndPage.h"

class TDesignEndGroupCreatePage : public TDesignEndPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3007 };
    TDesignEndGroupCreatePage();
};

#pragma once
// The last page of "Create New Design Mesh".
#include "dialogs/design/DesignEndPage.h"

class TDesignEndMeshCreatePage : public TDesignEndPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3008 };
    TDesignEndMeshCreatePage();
};

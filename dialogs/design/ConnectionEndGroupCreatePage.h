#pragma once
// The last page of "Create New Connection Group": the design group's completion page.
#include "dialogs/design/DesignEndGroupCreatePage.h"

class TConnectionEndGroupCreatePage : public TDesignEndGroupCreatePage
{
    Q_OBJECT

public:
    TConnectionEndGroupCreatePage() = default;
};

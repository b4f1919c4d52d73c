#pragma once
// Icons of the resource modules: "icons/<id>.svg" of the module that holds it, looked up as
// resources are (the current module, then the resource chain).
#include <QIcon>

// The icon of resource id; a null icon when no module holds it.
QIcon LoadResourceIcon(int id);

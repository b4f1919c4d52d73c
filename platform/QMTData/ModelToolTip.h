#pragma once
// The description a model window's data tip gives of a model object or load: its kind and name on
// the first line, then a few lines about it (where it is, what it joins, its size or magnitude).
#include <QString>

class CData;

// The object's own text; "-NA-" for none.
QString ModelWindowToolTip(const CData* object);

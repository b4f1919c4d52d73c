#pragma once
// One problem found while setting up or solving an analysis: the task error it leads to, the
// object it concerns (node, member, spring or load case, by index) with the direction where one
// applies, and a text for the diagnostics list.
#include "QMTEngineering/TaskError.h"

#include <string>

struct CAnalysisDiagnostic
{
    enum class Object { None, Node, Member, Spring, LoadCase, Cable, Plate };

    ETTaskError code = TASK_ERROR;
    Object object = Object::None;
    int index = -1;         // of the object
    unsigned direction = 0; // direction bit (1 X ... 32 RZ) where it applies, else 0
    int loadCase = -1;      // the load case where it applies, else -1
    std::string text;
};

#pragma once
// The message boxes of an unattended run (batch analysis, validation): nobody is there to answer,
// so each text goes to the error output and the box's default button is the answer.
#include "toolkit/core/MessageBoxResponder.h"

class CConsoleMessageBoxes : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override;
};

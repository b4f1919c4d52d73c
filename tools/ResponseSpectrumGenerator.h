#pragma once
// The response spectrum generator, tool 3 of the tools library: the "Response Spectrum
// Generation" wizard. It shows a spectrum of the spectrum file, or computes a design spectrum by
// UBC 1997 or IBC 2003/2006, charts it and on Finish appends it to the file. It never touches the
// model.
#include "dialogs/framework/PropertySheet.h"
#include "tools/SpectrumGraph.h"
#include "tools/SpectrumIBC03.h"
#include "tools/SpectrumUBC97.h"
#include "tools/SpectrumWelcome.h"

// Runs the wizard; always 0.
int RunResponseSpectrumGenerator();

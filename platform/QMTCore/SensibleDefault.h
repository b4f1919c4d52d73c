#pragma once
// Defaults of values the user is to enter, made sensible in the user's units: a default of one
// internal unit reads 144 ksf as a pressure or 0.083 ft as a length, so a dialog that proposes a
// value gives a typical one for each system of units and shows it as a round number.
#include "QMTCore/Units.h"

// usValue (internal units) when the current unit of the kind is a US customary one, else
// metricValue, rounded to three significant digits in the current unit. A floor pressure of 100 psf
// or 5 kPa shows as 0.1 ksf, 0.000694 ksi, 100 psf, 5 kPa or 510 kgf/m^2; water's density of
// 62.4 pcf or 9.81 kN/m^3 as 0.0624 kcf, 62.4 pcf, 9.81 kN/m^3 or 1000 kgf/m^3.
double SensibleDefault(ETUnit kind, double usValue, double metricValue);

// Whether the current unit of the kind is a US customary one (feet, inches, kips, pounds, degrees F).
bool IsUSCustomaryUnit(ETUnit kind);

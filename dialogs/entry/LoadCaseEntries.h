#pragma once
// The entry functions of the load case dialogs. Each runs its dialog once on a scratch case and
// hands the result to the controller:
//
//   mode 1 (edNew): the scratch starts with the default name of a new case of its kind; on OK a
//                   new case is made from the scratch and passed to add (a refused one deleted);
//   mode 2 (edEdit): the scratch is a copy of the case given; on OK modify (case, scratch), the
//                   dialog having flagged the field groups it changed. A null case: 0, nothing
//                   shown;
//   another mode:   the dialog is shown on an empty scratch and nothing is applied (2).
//
// Answers 1 when the controller accepted, 2 when the user cancelled or the controller refused
// (the dialog is not shown again), 0 for mode 2 without a case.
#include "dialogs/framework/DialogMode.h"

class CFactoredCase;
class CLoadCase;
class CFactoredSourceCase;
class CResponseCase;
class CServiceCase;
class CSuperCase;
class QWidget;

int ServiceCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc);
int FactoredCaseDialog(QWidget* parent, ETDialog mode, CFactoredCase* lc);
int EquationCaseDialog(QWidget* parent, ETDialog mode, CFactoredSourceCase* lc);
// The project-wide dynamic settings the dialog shows are written on its OK (they mark the project
// changed), whatever the controller then says of the case.
int ResponseCaseDialog(QWidget* parent, ETDialog mode, CResponseCase* lc);
// A time-history case is a service case with a time-history type; a new one is made with all its
// time-history settings.
int TimeHistoryCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc);
int SuperCaseDialog(QWidget* parent, ETDialog mode, CSuperCase* lc);
// A moving-load case is a service case with moving loads. A new one is named "Moving Case n" with
// a counter that every new run uses up (a cancelled one too) and starts included in the analysis.
int MovingCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc);
// The number the next new moving case is named with (1 when the library is loaded).
int& MovingCaseCounter();

// Opens the dialog of an existing case in mode 2 and answers its result: a superposition, a
// time-history, a moving-load (until its own dialog is there: the service case dialog) or another
// service case, an equation or factored combination, a response case. 2 without a dialog for a
// null case, a case the project does not know, or a kind without a dialog (mode shapes).
int EditLoadCaseDialog(QWidget* parent, CLoadCase* lc);

// The Load Case Manager: its four pages (service cases, combinations, dynamic, advanced) on a sheet
// that opens on the page shown last; everything done while it is open is one undo step "Edit Load
// Cases". When its building-code link was used, the building-code editor runs after it, and the
// automatic combinations are made again from the saved codes. Answers the sheet's result.
int LoadCaseManagerDialog(QWidget* parent);

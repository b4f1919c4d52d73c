/*
 * Holds the wizard's one shared state and restores its defaults.
 */
#include "dialogs/model/StandardWizardState.h"

CStandardWizardState theStandardWizardState;

void ResetStandardWizardState()
{
    theStandardWizardState = CStandardWizardState();
}

/*
 * Asks through a Yes/No box, where any answer but Yes counts as refusal, and marks file errors
 * with a stop icon.
 */
#include "BVUser/ControllerPolicy.h"

#include "toolkit/core/MessageBox.h"

bool CMessageBoxControllerPolicy::okToDiscardResults(ETDiscard, const QString& text)
{
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CMessageBoxControllerPolicy::tell(ETNotice notice, const QString& text)
{
    AfxMessageBox(text, notice == ETNotice::FileError ? MB_ICONSTOP : MB_ICONINFORMATION);
}

#pragma once
// While a CQuietUnityChecks lives, the controller's doAllUnityChecks redoes the unity checks
// without telling the user why none could be made (no design module installed). Code that checks
// on its own account, not because the user asked for a check, holds one around the call: the
// switch to a design view prepares the view's colours, and a box there on every switch would
// only be in the way. Guards nest; the last one to go makes the checks speak again.
//
//     {
//         const CQuietUnityChecks quiet;
//         theController.doAllUnityChecks();
//     }
class CQuietUnityChecks
{
public:
    CQuietUnityChecks();
    ~CQuietUnityChecks();
    CQuietUnityChecks(const CQuietUnityChecks&) = delete;
    CQuietUnityChecks& operator=(const CQuietUnityChecks&) = delete;

    // True while a guard lives.
    static bool active();
};

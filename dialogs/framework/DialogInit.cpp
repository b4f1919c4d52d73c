/*
 * Builds the help file's full path into one global buffer at start-up and switches the library to
 * its own resources. InitDialog joins the program folder and the relative name; other code then
 * reads the buffer directly.
 */
#include "dialogs/framework/DialogInit.h"

#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/ProductVersion.h"
#include "toolkit/core/ResourceHandle.h"

#include <cstring>

char gHelpFile[HELP_FILE_PATH_SIZE] = {};

const char* HelpFileRelativePath()
{
#ifdef _WIN32
    // The platform's own separator is compiled in, and the macro is joined to it as a string
    // literal, so nothing is built at run time.
    return "Help\\" BV_HELP_FILE_NAME;
#else
    return "Help/" BV_HELP_FILE_NAME;
#endif
}

void InitDialog(const char* programFolder)
{
    // A null folder leaves an earlier path as it was, unlike a folder that is too long, which
    // clears it.
    if (!programFolder)
        return;
    const std::size_t folder = std::strlen(programFolder);
    const char* name = HelpFileRelativePath();
    const std::size_t length = folder + std::strlen(name);
    // length leaves out the terminator, so equality is already too long: 4095 characters fit in
    // the 4096 bytes, 4096 do not.
    if (length >= sizeof(gHelpFile)) {
        gHelpFile[0] = '\0';
        return;
    }
    std::memcpy(gHelpFile, programFolder, folder);
    // The extra byte copies the terminator of name, which ends the joined path; the first copy
    // wrote none.
    std::memcpy(gHelpFile + folder, name, std::strlen(name) + 1);
}

void UseDialogResources()
{
    AfxSetResourceHandle(BVDialogModule());
}

#include "dialogs/framework/ProgramController.h"

namespace {
// Stands for the controller until BVUser's is linked in: it changes nothing and answers every
// change with a refusal, so that no dialog reports a change that did not happen.
class CProgramController : public CDialogController
{
public:
    void startGroupChange(const char*) override {}
    void endGroupChange() override {}
    bool add(CData*, const char*, bool) override { return false; }
    bool modify(CData*, const CData&, const char*) override { return false; }
    bool modifySelected(const CData&) override { return false; }
    bool remove(CData*) override { return false; }
    void haveNewIniValues() override {}
};
} // namespace

CDialogController& ProgramController()
{
    static CProgramController controller;
    return controller;
}

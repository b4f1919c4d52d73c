#include "dialogs/framework/ProgramController.h"

#include "BVUser/Controller.h"

namespace {
class CProgramController : public CDialogController
{
public:
    void startGroupChange(const QString& label) override { theController.startGroupChange(label); }
    void endGroupChange() override { theController.endGroupChange(); }
    bool add(CData* object, QString* reason) override { return theController.add(object, reason); }
    bool modify(CData* object, const CData& changed, QString* reason) override
    {
        return theController.modify(object, &changed, reason);
    }
    bool modifySelected(const CData& templ, QString* reason) override
    {
        return theController.modifySelected(&templ, reason);
    }
    bool remove(CData* object) override { return theController.remove(object); }
    void haveNewIniValues() override { theController.haveNewIniValues(); }
    void gridModify() override { theController.gridModify(); }
};
} // namespace

CDialogController& ProgramController()
{
    static CProgramController controller;
    return controller;
}

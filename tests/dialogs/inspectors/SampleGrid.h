#pragma once
// A tab on the two-column grid for the tests: it applies and reloads after every accepted edit,
// as the Modify tab does, and plays the controller's part on the given nodes: the flagged field
// groups of every modifySelected template are copied onto each of them, so a refill shows what an
// edit did.
#include "common/RecordingController.h"

#include "QMTData/Node.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/TwoColGrid.h"

#include <vector>

namespace bvtest {

// A tab on the grid: applies and reloads after every accepted edit, as the Modify tab does.
class SampleGrid : public CTwoColGrid
{
public:
    SampleGrid(std::vector<CNode*> nodes, RecordingController& controller)
        : m_nodes(std::move(nodes)), m_controller(controller)
    {
    }
    bool OnWindowChange(const CWindowFilter&) override { return true; }
    void OnEditChange() override
    {
        ++edits;
        if (!inspector())
            return;
        const std::size_t before = m_controller.calls().size();
        inspector()->Apply();
        // The controller's part: the flagged groups of the template onto every node.
        for (std::size_t i = before; i < m_controller.calls().size(); ++i) {
            if (m_controller.calls()[i] != "modifySelected")
                continue;
            const std::vector<int> saved = CData::copyFlagSet();
            CData::setCopyFlagSet(m_controller.flagsAt(i));
            for (CNode* node : m_nodes)
                node->copy(*m_controller.sentAt(i));
            CData::setCopyFlagSet(saved);
        }
        inspector()->Load();
    }
    int edits = 0;

private:
    std::vector<CNode*> m_nodes;
    RecordingController& m_controller;
};

} // namespace bvtest

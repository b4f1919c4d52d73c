#pragma once
// The class-wide state of one inspector class: the collapsed state of its sections and whatever
// the class remembers (a coordinate system, the last finite stiffness ...). The grids delete and
// rebuild inspectors on every window, type and project change; this state outlives them for the
// run of the program, so a section the user collapsed stays collapsed.
//
// Each inspector class keeps one static object of this class (or of a subclass that adds the
// class's own remembered values and resets them in reset()). Every such object is listed, so the
// tests can put all of them back to their start with ResetAll().
#include <vector>

class CInspectorClassState
{
public:
    CInspectorClassState();
    virtual ~CInspectorClassState();
    CInspectorClassState(const CInspectorClassState&) = delete;
    CInspectorClassState& operator=(const CInspectorClassState&) = delete;

    // Whether the section whose heading is row is collapsed (false for any other row).
    bool isCollapsed(int row) const;
    void setCollapsed(int row, bool collapsed);

    // The sections' states at the start of the program, given by the class's row table the first
    // time an inspector of the class is built (and again after a reset).
    bool hasSections() const { return m_initialized; }
    void startSections(std::vector<char> collapsed);

    // Back to the start of the program.
    virtual void reset();
    // Resets every inspector class's state.
    static void ResetAll();

private:
    std::vector<char> m_collapsed;
    bool m_initialized = false;
};

#pragma once
// RunGenerateWizard: the "Generate Standard Shapes" wizard for a shape of the standard-structure
// generator, numbered as the Create tab numbers them: 0 the quadrilateral mesh, 1 the circular
// disk mesh, 2 the cylindrical mesh, 3 and above standard structure index - 2.
//
// Answers -1 for the heading value 10000 and, after the message "Unable to generate the standard
// shape.  The parametric shape data file could be corrupt.", for a negative number or a shape
// whose data cannot be read (followed by the file, line and column of the fault when its lines
// break the layout). Otherwise the wizard's result: ID_WIZFINISH when the shape was generated
// (one undo step), 2 when the user cancelled. The wizard runs over parent, or the main window.
class QWidget;

int RunGenerateWizard(int index, QWidget* parent = nullptr);

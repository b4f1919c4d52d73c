#pragma once
// The text control's own command numbers. A view passes them to the control unchanged (a menu
// command id is the control command + 53000); a number the control has no command for is
// reported disabled.
enum ETTextCommand : int {
    tcShowParagraphMarks = 606, // shows paragraph ends, tabs and blanks (checked while shown)
    tcBold = 610,
    tcItalic = 611,
    tcUnderline = 612,
    tcStrike = 613,
    tcSuperscript = 615,
    tcSubscript = 616,
    tcPlainText = 617, // clears every style bit of the selection
    tcFontLarger = 618,
    tcFontSmaller = 619,
    tcAlignLeft = 620,
    tcAlignRight = 621,
    tcAlignJustify = 623,
    tcIndent = 624,
    tcOutdent = 625,
    tcCut = 628,
    tcCopy = 629,
    tcPaste = 630,
    tcDelete = 631,
    tcSelectAll = 632,
    tcFind = 633,
    tcFindNext = 634,
    tcReplace = 636,
    tcPasteText = 637, // pastes the clipboard's text without its formats
    tcUndo = 638,
    tcPrint = 643,
    tcRedo = 646,
    tcInsertPageBreak = 647,
    tcInsertLandscapePage = 648, // a page break after which the pages are landscape
    tcInsertPortraitPage = 649,  // a page break after which the pages are portrait
    tcInsertTable = 650,
    tcInsertRowAbove = 651,
    tcInsertRowBelow = 652,
    tcInsertColumnLeft = 653,
    tcInsertColumnRight = 654,
    tcDeleteRows = 655,
    tcDeleteColumns = 656,
    tcAlignCenter = 657,
    tcMergeCells = 658,
    tcSplitCell = 659,
    tcInsertPicture = 660,
    tcZoomIn = 661,
    tcZoomOut = 662,
    tcShowHeaderFooter = 676,
    tcEditHeaderFooter = 677,
    tcPrintPreview = 717,
    tcPageNumberField = 719,
    tcRepaginate = 723,
};

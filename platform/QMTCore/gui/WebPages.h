#pragma once
// The web pages and the mail address of the Help menu. The addresses are settings of the
// installation (machine scope, "<product key>/WebPages/<name>"), so that whoever distributes the
// program points them at its own site; an item whose address is not set tells the user so.
#include <QString>

enum class ETWebPage { Product, Faq, TechnicalSupport, TrainingVideos, Download };

// The page's address; empty when none is set.
QString WebPageAddress(ETWebPage page);
// The technical support mail address; empty when none is set.
QString SupportMailAddress();
// Opens the page with the desktop's browser; a missing or refused address is reported to the
// user. True when the page was handed to the browser.
bool OpenWebPage(ETWebPage page);

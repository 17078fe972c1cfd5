#pragma once

class QCoreApplication;

namespace samplestat {

// Qt's own texts in Russian, as the window's: the memo's menu, the file dialogs, the buttons
// of boxes. Returns false when the translations are not installed; Qt then speaks English.
bool installQtRussianTranslations(QCoreApplication& application);

} // namespace samplestat

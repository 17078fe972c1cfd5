#pragma once

#include "calculation_record.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QPrinter;
class QWidget;

namespace samplestat {

// The report's commands, on the window's keys and in the memo's and the chart's menus:
// "Сохранить отчёт…" (Ctrl+Shift+S) writes the report as a PDF file, whole or not at all;
// "Печать…" (Ctrl+P) prints it through the print dialog; "Копировать результаты"
// (Ctrl+Shift+C) puts the estimates and the interval tables on the clipboard as an HTML table
// and as tab-separated text. Each is made from the last calculation that ran to its end;
// before one, each is refused in a box that says to calculate first. The student's name and
// group, asked in the save and the print dialogs, is kept for the run.
class ReportCommands : public QObject {
    Q_OBJECT

public:
    // Belongs to the window; calculateKey names the key of "Рассчёт" for the refusal's words.
    ReportCommands(QWidget* window, const QString& calculateKey);

    // The commands, in the order the menus list them.
    QList<QAction*> actions() const;
    // The same commands as actions of their own for a second menu, owned by parent. Qt's
    // accessibility knows a menu's item by its action, so one action in two menus leaves a
    // screen reader an empty item in one of them.
    QList<QAction*> actionsForAnotherMenu(QObject* parent) const;
    void setCalculation(CalculationRecord calculation);

    // What the commands do once the user has chosen; false after a box has said why they did
    // not.
    bool saveReport(const QString& path);
    bool printReport(QPrinter& printer);
    bool copyResults();

    QString student; // the name and group the report gives, empty when none was given

private:
    bool refusedBeforeCalculation();
    void askAndSave();
    void askAndPrint();

    QWidget* window_;
    QString calculateKey_;
    std::optional<CalculationRecord> calculation_;
    QAction* save_;
    QAction* print_;
    QAction* copy_;
};

} // namespace samplestat

#include "report_commands.h"

#include "error_box.h"
#include "file_dialog.h"
#include "memory_room.h"
#include "report_document.h"
#include "results_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>
#include <new>

namespace samplestat {

namespace {

const QString StudentCaption = QStringLiteral("Студент, группа:");

QAction* newAction(QWidget* window, const QString& caption, const QKeySequence& key) {
    auto* action = new QAction(caption, window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut); // wherever the focus is in the window
    window->addAction(action);
    return action;
}

// The print dialog's page of the report's own settings: the student's line.
QWidget* studentPage(QLineEdit*& field, const QString& student) {
    auto* page = new QWidget;
    page->setWindowTitle(QStringLiteral("Отчёт"));
    auto* form = new QFormLayout(page);
    field = new QLineEdit(student, page);
    form->addRow(StudentCaption, field);
    return page;
}

} // namespace

ReportCommands::ReportCommands(QWidget* window, const QString& calculateKey)
    : QObject(window), window_(window), calculateKey_(calculateKey),
      save_(newAction(window, QStringLiteral("Сохранить отчёт…"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))),
      print_(newAction(window, QStringLiteral("Печать…"), QKeySequence(Qt::CTRL | Qt::Key_P))),
      copy_(newAction(window, QStringLiteral("Копировать результаты"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C))) {
    setObjectName(QStringLiteral("ReportCommands"));
    connect(save_, &QAction::triggered, this, &ReportCommands::askAndSave);
    connect(print_, &QAction::triggered, this, &ReportCommands::askAndPrint);
    connect(copy_, &QAction::triggered, this, [this] {
        try {
            copyResults();
        } catch (const std::bad_alloc&) {
            showOutOfMemory(window_);
        }
    });
}

QList<QAction*> ReportCommands::actions() const { return {save_, print_, copy_}; }

QList<QAction*> ReportCommands::actionsForAnotherMenu(QObject* parent) const {
    QList<QAction*> twins;
    for (QAction* action : actions()) {
        auto* twin = new QAction(action->text(), parent);
        // Shown in the menu; the window's action answers the key.
        twin->setShortcut(action->shortcut());
        twin->setShortcutContext(Qt::WidgetShortcut);
        connect(twin, &QAction::triggered, action, &QAction::trigger);
        twins << twin;
    }
    return twins;
}

void ReportCommands::setCalculation(CalculationRecord calculation) {
    calculation_ = std::move(calculation);
}

bool ReportCommands::refusedBeforeCalculation() {
    if (calculation_)
        return false;
    showErrorBox(window_, ErrorMessage(QStringLiteral("Отчёт составляется по результатам расчёта: "
                                                      "сначала нажмите «Рассчёт» (%1)")
                                           .arg(calculateKey_)));
    return true;
}

bool ReportCommands::saveReport(const QString& path) {
    if (refusedBeforeCalculation())
        return false;
    const QString error =
        saveReportPdf(path, reportContent(*calculation_), {QDate::currentDate(), student});
    if (!error.isEmpty()) {
        showErrorBox(window_, messageNaming(error, QFileInfo(path).fileName()));
        return false;
    }
    return true;
}

bool ReportCommands::printReport(QPrinter& printer) {
    if (refusedBeforeCalculation())
        return false;
    if (!paintReport(printer, reportContent(*calculation_), {QDate::currentDate(), student})) {
        showErrorBox(window_, ErrorMessage(QStringLiteral("Отчёт не напечатан: принтер не "
                                                          "принял задание")));
        return false;
    }
    return true;
}

bool ReportCommands::copyResults() {
    if (refusedBeforeCalculation())
        return false;
    const Cells cells = resultCells(reportContent(*calculation_));
    auto data = std::make_unique<QMimeData>();
    data->setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") +
                  QString::fromStdString(htmlTable(cells)) + QStringLiteral("</body></html>"));
    data->setText(QString::fromStdString(tabSeparated(cells)));
    QApplication::clipboard()->setMimeData(data.release());
    return true;
}

// Out of memory, the commands say so and nothing is written; caught here, before it would cross
// Qt's frames.
void ReportCommands::askAndSave() {
    try {
        if (refusedBeforeCalculation())
            return;
        DialogField field{StudentCaption, student};
        const QList<FileType> types = {
            {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf")}};
        if (const auto chosen =
                askFileToSave(window_, QStringLiteral("Сохранить отчёт"), types, &field)) {
            student = field.text;
            saveReport(chosen->path);
        }
    } catch (const std::bad_alloc&) {
        showOutOfMemory(window_);
    }
}

void ReportCommands::askAndPrint() {
    try {
        if (refusedBeforeCalculation())
            return;
        QPrinter printer(QPrinter::HighResolution);
        setReportPageLayout(printer);
        QPrintDialog dialog(&printer, window_);
        QLineEdit* field = nullptr;
        dialog.setOptionTabs({studentPage(field, student)});
        if (dialog.exec() != QDialog::Accepted)
            return;
        student = field->text();
        printReport(printer);
    } catch (const std::bad_alloc&) {
        showOutOfMemory(window_);
    }
}

} // namespace samplestat

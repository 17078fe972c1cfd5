#include "window_fixture.h"

#include "report_commands.h"
#include "report_document.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace samplestat::testing {
namespace {

class Report : public WindowTest {
protected:
    ReportCommands& commands() { return *window.findChild<ReportCommands*>(); }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QTemporaryDir folder_;
};

// What a poppler tool prints for the file.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& path) { return run("pdftotext", {"-enc", "UTF-8", path, "-"}); }

QStringList words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Before the first calculation that runs to its end, each command is refused in a box that says
// to calculate first, and nothing is written, printed or copied.
TEST_F(Report, EveryCommandIsRefusedBeforeACalculation) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    replaceMemoLine(0, QStringLiteral("x")); // a failed calculation counts for nothing
    {
        ErrorBoxWatch box(window);
        click(window.Button1);
        ASSERT_TRUE(box.shown);
    }
    const std::pair<const char*, std::function<bool()>> commandsToTry[] = {
        {"save", [&] { return commands().saveReport(path("report.pdf")); }},
        {"copy", [&] { return commands().copyResults(); }},
    };
    for (const auto& [what, command] : commandsToTry) {
        ErrorBoxWatch box(window);
        EXPECT_FALSE(command()) << what;
        ASSERT_TRUE(box.shown) << what;
        EXPECT_TRUE(box.text.contains(u"сначала нажмите «Рассчёт» (F5)")) << box.text.toStdString();
    }
    // The keys ask before any dialog opens.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_P, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : keys) {
        window.activateWindow(); // the last box took the focus with it
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ErrorBoxWatch box(window);
        QTest::keyClick(window.Memo1, key, modifiers);
        EXPECT_TRUE(box.shown) << QKeySequence(key | modifiers).toString().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("report.pdf")));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// The initial sample's report, read back from the PDF: every number of the estimates and of both
// interval tables as written, the tables' captions and totals, on three A4 pages.
TEST_F(Report, ThePdfHoldsEveryNumberAsWrittenOnThreeA4Pages) {
    click(window.Button1);
    commands().student = QStringLiteral("Иванов И. И., группа 101");
    ASSERT_TRUE(commands().saveReport(path("report.pdf")));

    const QString info = run("pdfinfo", {path("report.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:.* pts \\(A4\\)")))
        << info.toStdString();

    const QString text = pdfText(path("report.pdf"));
    const QStringList found = words(text);
    const QString joined = found.join(u' ');
    for (const char* phrase :
         {"Описание выборки", "Иванов И. И., группа 101", "Выборка в порядке ввода",
          "Вариационный ряд", "Несмещённая состоятельная оценка мат. ожидания",
          "Оценка среднеквадратичного отклонения", "Равноинтервальная гистограмма",
          "Равновероятная гистограмма", "Эмпирическая функция распределения", "Число значений",
          "Доля выборки", "F*(x)", "f*(x)"})
        EXPECT_TRUE(joined.contains(QString::fromUtf8(phrase))) << phrase;
    for (const char* number :
         {"1,135", "1,41396666666667", "1,399827", "1,18910330361439",
          // the equal-interval bars
          "0,53", "1,06", "1,59", "2,12", "2,65", "3,18", "3,71", "4,24", "4,77", "5,3", "42", "24",
          "11", "0,42", "0,24", "0,792452830188679", "0,452830188679245", "0,207547169811321",
          "0,0943396226415094", "0,113207547169811", "0,0754716981132075", "0,0566037735849057",
          "0,0188679245283019",
          // the equal-probability bars
          "0,12", "0,24", "0,36", "0,48", "0,66", "0,77", "1,31", "1,91", "2,74", "0,1",
          "0,833333333333333", "0,555555555555555", "0,909090909090909", "0,185185185185185",
          "0,166666666666667", "0,120481927710843", "0,0390625",
          // the totals
          "Итого", "100", "1"})
        EXPECT_TRUE(found.contains(local(number))) << number;
    EXPECT_EQ(found.count(u"Итого"), 2);
}

QLineEdit* studentField(QWidget* dialog) {
    for (auto* label : dialog->findChildren<QLabel*>())
        if (label->text() == u"Студент, группа:")
            return qobject_cast<QLineEdit*>(label->buddy());
    return nullptr;
}

// The student's line is asked in the save dialog and in the print dialog, and kept for the run.
TEST_F(Report, TheDialogsAskTheStudentOnceForTheRun) {
    click(window.Button1);
    const WhenShown save([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* field = studentField(dialog);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "");
        field->setText(QStringLiteral("Петрова А. А., М-21"));
        dialog->setDirectory(folder_.path());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("saved");
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own is protected
    });
    QTest::keyClick(window.Memo1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(save.ran);
    EXPECT_EQ(commands().student, "Петрова А. А., М-21");
    EXPECT_TRUE(pdfText(path("saved.pdf")).contains(u"Петрова А. А., М-21"));

    window.activateWindow(); // the dialog took the focus with it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QString asked;
    const WhenShown print([&](QWidget* shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        const QPageLayout page = dialog->printer()->pageLayout();
        EXPECT_EQ(page.pageSize().id(), QPageSize::A4);
        EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
        QLineEdit* field = studentField(dialog);
        ASSERT_NE(field, nullptr);
        asked = field->text();
        field->setText(QStringLiteral("не напечатано"));
        dialog->reject();
    });
    QTest::keyClick(window.Memo1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(print.ran);
    EXPECT_EQ(asked, "Петрова А. А., М-21");
    EXPECT_EQ(commands().student, "Петрова А. А., М-21") << "a cancelled dialog changes nothing";
}

// Printing paints the same pages the PDF file holds, here on a printer that prints to a file.
TEST_F(Report, PrintingPaintsTheReportOnThePrinter) {
    click(window.Button1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    setReportPageLayout(printer); // as the command sets it before the dialog
    ASSERT_TRUE(commands().printReport(printer));
    ASSERT_TRUE(commands().saveReport(path("saved.pdf")));
    EXPECT_EQ(pdfText(path("printed.pdf")), pdfText(path("saved.pdf")));
}

// Cells of the HTML table as a word processor reads them.
QList<QStringList> htmlCells(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::NextBlock);
    QTextTable* table = cursor.currentTable();
    QList<QStringList> rows;
    if (table == nullptr) {
        ADD_FAILURE() << "no table in " << html.toStdString();
        return rows;
    }
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QTextCursor inCell = cell.firstCursorPosition();
            inCell.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            row << inCell.selectedText();
        }
        rows << row;
    }
    return rows;
}

QList<QStringList> tabCells(const QString& text) {
    QList<QStringList> rows;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u'\t');
    return rows;
}

TEST_F(Report, CopiedResultsAreTheSameCellsAsHtmlAndAsTabs) {
    click(window.Button1);
    QTest::keyClick(window.Memo1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasHtml() && data->hasText());
    const QList<QStringList> cells = tabCells(data->text());
    EXPECT_EQ(htmlCells(data->html()), cells);
    ASSERT_GT(cells.size(), 2);
    EXPECT_EQ(cells[1], (QStringList{"Несмещённая состоятельная оценка мат. ожидания",
                                     local("1,135"), "", "", ""}));
    EXPECT_TRUE(cells.contains(
        QStringList{local("0"), local("0,53"), "42", local("0,42"), local("0,792452830188679")}));

    // The chart's menu item copies the same.
    QApplication::clipboard()->clear();
    for (QAction* action : window.Chart1->findChild<QMenu*>()->actions())
        if (action->text() == u"Копировать результаты")
            action->trigger();
    EXPECT_EQ(tabCells(QApplication::clipboard()->text()), cells);
}

// A calculation that fails part-way has overwritten the store's first entries; the report stays
// that of the last calculation that ran to its end.
TEST_F(Report, AFailedCalculationLeavesTheLastReport) {
    click(window.Button1);
    ASSERT_TRUE(commands().copyResults());
    const QString before = QApplication::clipboard()->text();
    replaceMemoLine(0, local("100"));
    replaceMemoLine(1, QStringLiteral("x"));
    {
        ErrorBoxWatch box(window);
        click(window.Button1);
        ASSERT_TRUE(box.shown);
    }
    ASSERT_EQ(SampleValues[0], 100);
    ASSERT_TRUE(commands().copyResults());
    EXPECT_EQ(QApplication::clipboard()->text(), before);
    EXPECT_TRUE(before.contains(u'\t' + local("1,135") + u'\t'));
}

} // namespace
} // namespace samplestat::testing

#pragma once

#include "chart_view.h"
#include "error_hint.h"
#include "number_text.h"
#include "plot_series.h"
#include "sample_store.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace samplestat {
class ChartSeries;
class MemoSampleList;
class ReportCommands;
} // namespace samplestat

// The main window: the sample in Memo1, the chart Chart1 with its one series Series1, and a
// button for each command.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    samplestat::ChartView* Chart1;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4 = nullptr; // the last control made
    samplestat::LineSeries* Series1;

    // The commands, each run by a click on its button with the window as Sender.
    void Button1Click(QObject* Sender); // calculate
    void Button2Click(QObject* Sender); // empirical distribution function
    void Button3Click(QObject* Sender); // equal-interval histogram
    void Button4Click(QObject* Sender); // equal-probability histogram

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Handler = void (TForm1::*)(QObject*);
    using Draw = void (*)(const samplestat::SampleStore&, samplestat::PlotSeries&);

    int scaled(int designPixels) const;
    QRect scaled(int left, int top, int width, int height) const;
    void createChart();
    // At the design size every control stands where the design puts it; a larger window gives
    // its extra height to the memo, the chart and the buttons' row under them, its extra width
    // to the chart. A smaller one moves nothing.
    void placeControls();
    void createMemo();
    QPushButton* createButton(const char* name, const QString& caption, QRect geometry, Qt::Key key,
                              const QString& command, Handler handler,
                              samplestat::Command hintCommand);
    // Why the command failed, from the memo, the store and the separator as it left them.
    samplestat::ErrorHint explain(samplestat::Command command,
                                  const samplestat::CommandError& error) const;
    void readDecimalSeparator();
    // Runs a plot command on Series1, tells the chart the shape it draws and describes what it
    // drew as the plot name.
    void plot(const QString& name, samplestat::PlotShape shape, Draw draw);
    // Puts what the command that ran made into the memo and the chart (runCommand's showOutput).
    void showCommandOutput();

    // The design is drawn at 120 pixels per inch; this screen shows it at this scale.
    double designScale_;
    samplestat::DecimalSeparator separator_;
    bool calculated_ = false; // whether "Рассчёт" has run to its end
    bool lastCalculationFailed_ = false;
    // What the chart says inside the plot of a store that no calculation has sorted as the
    // plots expect; empty when the last "Рассчёт" succeeded.
    QString storeNotice() const;
    // What the running command makes, until it is shown: the lines for the memo, the points
    // for the chart and the name of the plot they draw.
    std::unique_ptr<samplestat::MemoSampleList> commandLines_;
    std::unique_ptr<samplestat::ChartSeries> commandSeries_;
    QString plotName_;
    samplestat::PlotShape plotShape_ = samplestat::PlotShape::Points;
    // Save, print and copy the report of the last calculation that ran to its end.
    samplestat::ReportCommands* report_;
};

// The one window, created at start-up.
extern TForm1* Form1;

// The sample as the last calculation left it, all zero before the first one.
extern samplestat::SampleStore SampleValues;

#include "Unit1.h"

#include "accessible_role.h"
#include "calculation_record.h"
#include "chart_series.h"
#include "command_handler.h"
#include "empirical_distribution.h"
#include "failing_line.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "initial_sample.h"
#include "memo_file_commands.h"
#include "memo_sample_list.h"
#include "paste_as_sample.h"
#include "plot_description.h"
#include "report_commands.h"
#include "sample_memo.h"
#include "system_decimal_separator.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

using namespace samplestat;

TForm1* Form1 = nullptr;
SampleStore SampleValues{};

namespace {

constexpr double DesignDotsPerInch = 120;

const QString EmpiricalDistributionName = QStringLiteral("Эмпирическая функция распределения");
const QString EqualIntervalHistogramName = QStringLiteral("Равноинтервальная гистограмма");
const QString EqualProbabilityHistogramName = QStringLiteral("Равновероятностная гистограмма");

// A caption is never cut: where the design's face is missing and the sans font that stands in
// for it, or the style's padding, is wider than the design's, the button's font is made smaller,
// a pixel at a time, until the caption fits the room the style leaves it.
void fitCaption(QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    QFont font = button.font();
    while (QFontMetrics(font).horizontalAdvance(button.text()) > room && font.pixelSize() > 6)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != button.font())
        button.setFont(font);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), designScale_(screen()->logicalDotsPerInch() / DesignDotsPerInch),
      separator_(systemDecimalSeparator()) {
    // A screen reader meets the window as a window, not a filler, from its first question on.
    giveAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName("Form1");
    setWindowTitle("Form1");
    move(scaled(33), scaled(125));
    resize(scaled(774), scaled(526));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif); // where that face is missing, the system's sans font
    font.setPixelSize(scaled(14));
    setFont(font);

    // Created in the tab order; placeControls puts them where the window's size says.
    createChart();
    createMemo();
    // F5 to F8 run the commands in the buttons' order.
    Button1 = createButton("Button1", "Рассчёт", scaled(10, 456, 208, 33), Qt::Key_F5,
                           QStringLiteral("Рассчёт"), &TForm1::Button1Click, Command::Calculate);
    Button2 = createButton("Button2", "Эмпир. ф. распред.", scaled(224, 456, 145, 33), Qt::Key_F6,
                           EmpiricalDistributionName, &TForm1::Button2Click,
                           Command::EmpiricalDistribution);
    Button3 = createButton("Button3", "Равноинтер. гистограмма", scaled(376, 456, 201, 33),
                           Qt::Key_F7, EqualIntervalHistogramName, &TForm1::Button3Click,
                           Command::EqualIntervalHistogram);
    Button4 = createButton("Button4", "Равновер. гистограмма", scaled(584, 456, 177, 33),
                           Qt::Key_F8, EqualProbabilityHistogramName, &TForm1::Button4Click,
                           Command::EqualProbabilityHistogram);
    report_ = new ReportCommands(this, Button1->shortcut().toString(QKeySequence::NativeText));
    // The memo's menu lists the actions it holds beside its file commands.
    Memo1->addActions(report_->actions());
    Chart1->addMenuActions(report_->actionsForAnotherMenu(Chart1));
}

TForm1::~TForm1() = default;

int TForm1::scaled(int designPixels) const { return qRound(designPixels * designScale_); }

QRect TForm1::scaled(int left, int top, int width, int height) const {
    return QRect(scaled(left), scaled(top), scaled(width), scaled(height));
}

void TForm1::createChart() {
    Chart1 = new ChartView(this);
    Chart1->setObjectName("Chart1");
    Chart1->setGeometry(scaled(226, 10, 535, 431));
    Chart1->setDecimalSeparator(separator_);
    Chart1->setAccessibleName(QStringLiteral("График"));
    Chart1->setAccessibleDescription(QStringLiteral("Нет точек"));
    Series1 = Chart1->series();
    Series1->setObjectName("Series1");
}

void TForm1::placeControls() {
    const int wider = std::max(0, width() - scaled(774));
    const int taller = std::max(0, height() - scaled(526));
    Chart1->setGeometry(scaled(226, 10, 535, 431).adjusted(0, 0, wider, taller));
    Memo1->setGeometry(scaled(10, 10, 208, 431).adjusted(0, 0, 0, taller));
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        button->move(button->x(), scaled(456) + taller);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Button4 != nullptr)
        placeControls();
}

void TForm1::createMemo() {
    Memo1 = new SampleMemo(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(scaled(10, 10, 208, 431));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true); // Tab moves on to the buttons, as the tab order says
    Memo1->setPlainText(QString::fromStdString(initialMemoText(separator_)));
    Memo1->setAccessibleName(QStringLiteral("Выборка"));
    new MemoFileCommands(Memo1, SampleMemo::MaxTextLength);
    new PasteAsSample(Memo1, SampleMemo::MaxTextLength, [this] { return separator_; });
}

// The tooltip names the command in full with its key; a screen reader reads the caption as the
// name and the tooltip as the description.
QPushButton* TForm1::createButton(const char* name, const QString& caption, QRect geometry,
                                  Qt::Key key, const QString& command, Handler handler,
                                  Command hintCommand) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    fitCaption(*button);
    button->setAutoDefault(true); // Return and Enter press the focused button, as Space does
    const QKeySequence shortcut(key);
    button->setShortcut(shortcut);
    button->setToolTip(command + QStringLiteral(" (") +
                       shortcut.toString(QKeySequence::NativeText) + u')');
    connect(button, &QPushButton::clicked, this, [this, handler, hintCommand] {
        const std::optional<int> line = runCommand(
            this, [this, handler] { (this->*handler)(this); }, [this] { showCommandOutput(); },
            [this, hintCommand](const CommandError& error) { return explain(hintCommand, error); });
        commandLines_.reset();
        commandSeries_.reset();
        if (line)
            selectFailingLine(*Memo1, *line);
    });
    return button;
}

ErrorHint TForm1::explain(Command command, const CommandError& error) const {
    const MemoSampleList lines(*Memo1);
    const QString calculateKey = Button1->shortcut().toString(QKeySequence::NativeText);
    return errorHint({command, error, lines, sampleLineCount(*Memo1), separator_, SampleValues,
                      calculated_, calculateKey.toStdString()});
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::readDecimalSeparator() {
    separator_ = systemDecimalSeparator();
    Chart1->setDecimalSeparator(separator_);
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    commandLines_ = std::make_unique<MemoSampleList>(*Memo1);
    lastCalculationFailed_ = true; // until it has run to its end
    CalculationRecord calculation = calculateAndRecord(*commandLines_, SampleValues, separator_);
    calculated_ = true;
    report_->setCalculation(std::move(calculation));
    lastCalculationFailed_ = false;
    Chart1->setNotice({});
}

QString TForm1::storeNotice() const {
    const QString key = Button1->shortcut().toString(QKeySequence::NativeText);
    if (!calculated_)
        return QStringLiteral("Выборка не рассчитана: нажмите «Рассчёт» (%1)").arg(key);
    if (lastCalculationFailed_)
        return QStringLiteral("Последний «Рассчёт» не удался: нажмите «Рассчёт» (%1)").arg(key);
    return {};
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    plot(EmpiricalDistributionName, PlotShape::Distribution, drawEmpiricalDistribution);
}

void TForm1::Button3Click(QObject* /*Sender*/) {
    plot(EqualIntervalHistogramName, PlotShape::Histogram, drawEqualIntervalHistogram);
}

void TForm1::Button4Click(QObject* /*Sender*/) {
    plot(EqualProbabilityHistogramName, PlotShape::Histogram, drawEqualProbabilityHistogram);
}

void TForm1::plot(const QString& name, PlotShape shape, Draw draw) {
    // The shape and the notice hold for what an error part-way through leaves as well.
    Chart1->setPlotShape(shape);
    Chart1->setNotice(storeNotice());
    plotName_ = name;
    plotShape_ = shape;
    commandSeries_ = std::make_unique<ChartSeries>(
        Series1->points(), [this](const QList<QPointF>& points) { Series1->replace(points); });
    draw(SampleValues, *commandSeries_);
}

void TForm1::showCommandOutput() {
    if (commandLines_)
        commandLines_->insertAppendedLines();
    if (commandSeries_) {
        commandSeries_->handOver();
        // The description reads the points the series holds now.
        Chart1->describePlot(plotName_);
    }
}

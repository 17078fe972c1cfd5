#include "chart_view.h"

#include "accessible_role.h"
#include "chart_image_export.h"
#include "chart_navigation.h"
#include "hover_text.h"
#include "plot_description.h"
#include "point_legend.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace samplestat {

namespace {

// The focus frame's width in pixels.
constexpr int FocusFrameWidth = 2;

} // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), series_(new LineSeries(this)), values_(new PointValues(this)),
      legend_(new PointValuesView(this)), navigation_(new ChartNavigation(this)),
      menu_(new QMenu(this)) {
    // A chart whose children, the legend among them, a screen reader can reach.
    giveAccessibleRole(staticMetaObject, QAccessible::Chart);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // the panel covers every pixel
    legend_->setModel(values_);
    legend_->hide();

    QAction* copy = menu_->addAction(QStringLiteral("Копировать изображение"));
    connect(copy, &QAction::triggered, this, &ChartView::copyImage);
    QAction* save = menu_->addAction(QStringLiteral("Сохранить изображение…"));
    connect(save, &QAction::triggered, this, &ChartView::saveImage);

    connect(series_, &LineSeries::pointsChanged, this, &ChartView::pointsChanged);
    connect(navigation_, &ChartNavigation::fitRequested, this, &ChartView::fitToPoints);
    connect(navigation_, &ChartNavigation::menuRequested, this,
            [this](QPoint globalPosition) { menu_->exec(globalPosition); });
    layOut();
}

ChartView::~ChartView() = default;

void ChartView::setDecimalSeparator(DecimalSeparator separator) {
    if (separator == drawing_.separator)
        return;
    drawing_.separator = separator;
    relist();
    if (!plotName_.isEmpty())
        describePlot(plotName_); // in the new separator
}

void ChartView::setPlotShape(PlotShape shape) { shape_ = shape; }

void ChartView::describePlot(const QString& plotName) {
    plotName_ = plotName;
    setAccessibleDescription(description());
    values_->describe(shape_, drawing_.separator);
}

QString ChartView::description() const {
    const QString plot = plotDescription(plotName_, shape_, series_->points(), drawing_.separator);
    return drawing_.notice.isEmpty() ? plot : plot + QStringLiteral(". ") + drawing_.notice;
}

void ChartView::setNotice(const QString& notice) {
    if (notice == drawing_.notice)
        return;
    drawing_.notice = notice;
    layOut();
    if (!plotName_.isEmpty())
        setAccessibleDescription(description());
}

void ChartView::fitToPoints() { showRanges(std::nullopt, std::nullopt); }

bool ChartView::showRanges(std::optional<ValueRange> x, std::optional<ValueRange> y) {
    if (x.has_value() != y.has_value())
        return false;
    drawing_.x = x;
    drawing_.y = y;
    layOut();
    return true;
}

// A change of the series returns to the fitted view and starts the legend from its top. The
// same points again, as a plot clicked twice gives, in the fitted view change nothing else.
void ChartView::pointsChanged() {
    if (!drawing_.x && series_->points() == values_->points()) {
        legend_->scrollToTop();
        return;
    }
    drawing_.x.reset();
    drawing_.y.reset();
    relist();
}

void ChartView::relist() {
    layOut();
    const QSize row(qCeil(layout_.legendTextWidth + 2 * layout_.legendPadding),
                    qRound(layout_.legendRowHeight));
    values_->reset(series_->points(), layout_.legendEntries, row);
}

// The layout for the view as it stands; the list of values stands where it leaves the legend.
void ChartView::layOut() {
    drawing_.font = font();
    drawing_.legend = LegendMode::Room;
    drawing_.legendScrollBar = PointValuesView::markWidth(fontMetrics().height());
    layout_ = layOutChart(*this, rect(), series_->points(), drawing_);
    if (layout_.legend.isValid()) {
        legend_->setGeometry(layout_.legend.toAlignedRect());
        legend_->setPadding(layout_.legendPadding);
        values_->setRowSize(QSize(qCeil(layout_.legendTextWidth + 2 * layout_.legendPadding),
                                  qRound(layout_.legendRowHeight)));
        legend_->show();
    } else {
        legend_->hide();
    }
    update();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void ChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        layOut();
}

bool ChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showHoverTip(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void ChartView::addMenuActions(const QList<QAction*>& actions) {
    menu_->addSeparator();
    menu_->addActions(actions);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu opens on a right button released without a drag (ChartNavigation),
    // whenever the platform sends this event; the keyboard's opens here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        menu_->exec(mapToGlobal(layout_.plot.center().toPoint()));
    event->accept();
}

void ChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintChart(painter, layout_, series_->points(), drawing_);
    if (!hasFocus())
        return;
    QPen pen(palette().color(QPalette::Highlight), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void ChartView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// Over a histogram's bar or next to a distribution's step, what they stand for; elsewhere
// the coordinates of the point nearest on the screen.
void ChartView::showHoverTip(QPoint position, QPoint globalPosition) {
    const QString text =
        hoverText(layout_, series_->points(), shape_, position, drawing_.separator);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPosition, text, this);
}

ChartDrawing ChartView::pictureDrawing() const {
    ChartDrawing drawing = drawing_;
    drawing.legend = LegendMode::Drawn; // the same room as the view's list
    return drawing;
}

ChartLayout ChartView::paintPicture(QPainter& painter, const QRectF& area) const {
    return drawChart(painter, area, series_->points(), pictureDrawing());
}

QImage ChartView::image() const {
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintPicture(painter, rect());
    painter.end();
    return image;
}

void ChartView::copyImage() { QGuiApplication::clipboard()->setImage(image()); }

void ChartView::saveImage() {
    const std::optional<ChartImageFile> file = askChartImageFile(*this);
    if (!file)
        return;
    showChartImageFailure(*this, *file, saveChartImage(*this, file->path, file->format));
}

} // namespace samplestat

#include "chart_view.h"

#include "accessible_role.h"
#include "axis_ticks.h"
#include "chart_image_export.h"
#include "chart_navigation.h"
#include "hover_text.h"
#include "point_legend.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// An axis shows at most this many labels.
constexpr int MostTicks = 10;
// The focus frame's width in pixels.
constexpr int FocusFrameWidth = 2;
// The event that brings the chart up to date with what the view owes it.
const auto RefreshEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A pen width in the view's units as near to width as whole pixels of a screen at pixelRatio
// allow, one at the least: a pen of a fraction of a pixel is drawn one pixel wide in some
// places and two in others.
double wholePixelWidth(double width, double pixelRatio) {
    return std::max(1.0, std::round(width * pixelRatio)) / pixelRatio;
}

} // namespace

ChartView::ChartView(QChart* chart, QWidget* parent)
    : QChartView(chart, parent), series_(qobject_cast<QXYSeries*>(chart->series().value(0))),
      axisX_(new QCategoryAxis), axisY_(new QCategoryAxis), labelsX_(new QCategoryAxis),
      labelsY_(new QCategoryAxis), legend_(new PointLegend(series_, this)),
      layout_(*this, *labelsX_, *labelsY_, *legend_), menu_(new QMenu(this)),
      penWidth_(series_->pen().widthF()) {
    // A chart whose children, the legend among them, a screen reader can reach.
    giveAccessibleRole(staticMetaObject, QAccessible::Chart);
    // Without a frame the view, the chart and a copied image all have the same size.
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    chart->legend()->hide();
    // The axes have no titles. The theme would give them a bold font that Qt loads only to lay
    // out the empty titles; the chart title's font is loaded already.
    for (QCategoryAxis* axis : {labelsX_, labelsY_})
        axis->setTitleFont(chart->titleFont());
    // The series' axes span the values and map the points; Qt draws no labels or grid for an
    // axis narrower than 1E-12, so they stay hidden, and the axes shown, with no series, span
    // the same range scaled by a power of two (axisScale) that gives every range a width Qt
    // draws, with the labels at the ticks scaled alike.
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    chart->addAxis(labelsX_, Qt::AlignBottom);
    chart->addAxis(labelsY_, Qt::AlignLeft);
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    axisX_->setVisible(false);
    axisY_->setVisible(false);
    navigation_ = new ChartNavigation(this, layout_, axisX_, axisY_);

    QAction* copy = menu_->addAction(QStringLiteral("Копировать изображение"));
    connect(copy, &QAction::triggered, this, &ChartView::copyImage);
    QAction* save = menu_->addAction(QStringLiteral("Сохранить изображение…"));
    connect(save, &QAction::triggered, this, [this] {
        const std::optional<ChartImageFile> file = askChartImageFile(*this);
        if (!file)
            return;
        QString error;
        {
            // The file holds what the view shows, without the focus frame.
            const QScopedValueRollback painting(state_, State::PaintingImage);
            error = saveChartImage(*this, file->path, file->format);
        }
        showChartImageFailure(*this, *file, error);
    });

    // A point added widens the bounds; any other change has them recomputed from all points.
    connect(series_, &QXYSeries::pointAdded, this, &ChartView::includePoint);
    connect(series_, &QXYSeries::pointRemoved, this, &ChartView::markBoundsStale);
    connect(series_, &QXYSeries::pointsRemoved, this, &ChartView::markBoundsStale);
    connect(series_, &QXYSeries::pointReplaced, this, &ChartView::markBoundsStale);
    connect(series_, &QXYSeries::pointsReplaced, this, &ChartView::markBoundsStale);
    // Category axes, one category a tick: a value axis writes its labels through a printf
    // format, which knows neither the user's decimal separator nor the exponent layout of the
    // program's numbers, so each tick is labelled with the program's own number text instead.
    for (QCategoryAxis* axis : {axisX_, axisY_})
        connect(axis, &QValueAxis::rangeChanged, this, [this, axis] { relabel(axis); });
    // The labels stand at the ticks' values, not between them.
    for (QCategoryAxis* axis : {labelsX_, labelsY_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(legend_, &PointLegend::entriesChanged, this, [this] { owe(State::LayoutOwed); });
    connect(this, &ChartView::laidOut, navigation_, &ChartNavigation::plotAreaSettled);
    connect(navigation_, &ChartNavigation::fitRequested, this, &ChartView::fitToPoints);
    connect(navigation_, &ChartNavigation::menuRequested, this,
            [this](QPoint globalPosition) { menu_->exec(globalPosition); });

    setDecimalSeparator(separator_);
    recomputeBounds();
    fitToPoints();
    // Laid out when the event loop next runs, by which time a view about to be shown has its
    // size: a layout now would be for a size it never shows at.
    owe(State::LayoutOwed);
}

void ChartView::setDecimalSeparator(DecimalSeparator separator) {
    separator_ = separator;
    legend_->setDecimalSeparator(separator);
    relabel(axisX_);
    relabel(axisY_);
}

void ChartView::setPlotShape(PlotShape shape) { shape_ = shape; }

void ChartView::fitToPoints() {
    if (state_ == State::BoundsOwed)
        recomputeBounds();
    if (state_ == State::FitOwed || state_ == State::BoundsOwed)
        state_ = State::LayoutOwed; // the refresh posted lays out what the fit changes
    navigation_->releaseGrip();
    const ValueRange x = bounds_.xRange();
    const ValueRange y = bounds_.yRange();
    axisX_->setRange(x.min, x.max);
    axisY_->setRange(y.min, y.max);
}

void ChartView::recomputeBounds() {
    bounds_.clear();
    for (const QPointF& point : series_->points())
        bounds_.include(point.x(), point.y());
}

void ChartView::includePoint(int index) {
    const QPointF point = series_->at(index);
    bounds_.include(point.x(), point.y());
    owe(State::FitOwed);
}

void ChartView::markBoundsStale() { owe(State::BoundsOwed); }

// A new axis range makes Qt recompute the whole polyline, so a change of the series gets its
// axes and the legend's room once, when the command has returned. The refresh goes ahead of
// the paints already asked for (a button's, Qt's own for the new points), so none shows new
// points on old axes. A layout or an image in progress owes nothing: neither changes the
// series, and new labels are the layout's own.
void ChartView::owe(State work) {
    if (state_ == State::LayingOut || state_ == State::PaintingImage)
        return;
    if (state_ == State::Settled)
        QCoreApplication::postEvent(this, new QEvent(RefreshEvent), Qt::HighEventPriority);
    state_ = std::max(state_, work);
}

bool ChartView::event(QEvent* event) {
    if (event->type() != RefreshEvent)
        return QChartView::event(event);
    refresh();
    return true;
}

// A change of the series returns to the fitted view; new legend entries (another separator),
// new labels or a new size only need a new layout. The fit's new labels ask for no refresh of
// their own: the layout that follows is it.
void ChartView::refresh() {
    if (state_ == State::FitOwed || state_ == State::BoundsOwed)
        fitToPoints();
    fitPenToPixels();
    layOut();
}

// The series' lines, the histograms' bars among them, are all as wide on a scaled screen.
void ChartView::fitPenToPixels() {
    const double width = wholePixelWidth(penWidth_, devicePixelRatioF());
    if (series_->pen().widthF() == width)
        return;
    QPen pen = series_->pen();
    pen.setWidthF(width);
    series_->setPen(pen);
}

// Ticks at the finest round step whose labels keep a line's height apart along the axis.
void ChartView::relabel(QCategoryAxis* axis) {
    const ValueRange range = rangeOf(axis);
    const bool across = axis == axisX_;
    QCategoryAxis* shown = across ? labelsX_ : labelsY_;
    const QFontMetricsF metrics(shown->labelsFont());
    const auto extent = [&metrics, across](const std::string& label) {
        return across ? metrics.horizontalAdvance(QString::fromStdString(label)) : metrics.height();
    };
    const LabelSpace space = layout_.labelRoom(across, metrics.height());
    const std::vector<Tick> ticks = fittingTicks(range, MostTicks, separator_, space, extent);
    QStringList labels;
    for (const Tick& tick : ticks)
        labels << QString::fromStdString(tick.label);
    const double scale = axisScale(range);
    const ValueRange scaled{range.min * scale, range.max * scale};
    if (labels == shown->categoriesLabels() && rangeOf(shown) == scaled)
        return;
    owe(State::LayoutOwed); // labels of another width move the plot area's edges
    for (const QString& label : shown->categoriesLabels())
        shown->remove(label);
    shown->setRange(scaled.min, scaled.max);
    shown->setStartValue(scaled.min);
    // The ticks ascend strictly, as categories must; the scale keeps them apart and in order.
    for (qsizetype i = 0; i < labels.size(); ++i)
        shown->append(labels[i], ticks[static_cast<std::size_t>(i)].value * scale);
}

// The chart gets the legend's room and the labels the plot area's size allows; then the plot
// area is aligned and fixed until the next layout, and the legend placed by it. The plot area
// on the way is computed (ChartLayout), so Qt lays the chart out once, and not at all when
// nothing has changed; should Qt lay out another plot area, the layout runs again by Qt's
// passes. laidOut tells when the plot area stands.
void ChartView::layOut() {
    state_ = State::LayingOut;
    if (layout_.isOwed()) {
        layout_.begin();
        if (!relabelAndSettle()) {
            layout_.begin(true);
            relabelAndSettle();
        }
    }
    state_ = State::Settled;
    emit laidOut();
}

// The vertical axis' labels, whose step depends on the height alone, set the plot area's left
// edge; the legend then takes its room, and the horizontal axis gets its labels for the width
// that is left. False: Qt laid out another plot area than the one the labels were chosen for.
bool ChartView::relabelAndSettle() {
    relabel(axisY_);
    layout_.labelsChanged();
    layout_.makeRoomForLegend();
    relabel(axisX_);
    layout_.labelsChanged();
    return layout_.settle();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    owe(State::LayoutOwed);
}

bool ChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showHoverTip(help->pos(), help->globalPos());
        return true;
    }
    return QChartView::viewportEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu opens on a right button released without a drag (ChartNavigation),
    // whenever the platform sends this event; the keyboard's opens here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        menu_->exec(viewport()->mapToGlobal(layout_.plotArea().center()));
    event->accept();
}

void ChartView::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (!hasFocus() || state_ == State::PaintingImage)
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Highlight), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(viewport()->rect()).adjusted(inset, inset, -inset, -inset));
}

void ChartView::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    viewport()->update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    viewport()->update();
}

// Over a histogram's bar or next to a distribution's step, what they stand for; elsewhere
// the coordinates of the point nearest on the screen.
void ChartView::showHoverTip(QPoint viewportPosition, QPoint globalPosition) {
    const QString text =
        layout_.plotArea().contains(viewportPosition)
            ? hoverText(*chart(), *series_, shape_,
                        chart()->mapFromScene(mapToScene(viewportPosition)), separator_)
            : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPosition, text, viewport());
}

QImage ChartView::image() {
    const QScopedValueRollback painting(state_, State::PaintingImage);
    return grab().toImage();
}

void ChartView::copyImage() { QGuiApplication::clipboard()->setImage(image()); }

} // namespace samplestat

#include "floor_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace samplestat::bench {

FloorWindow::FloorWindow(const QString& memoText) {
    const double scale = screen()->logicalDotsPerInch() / 120;
    const auto place = [scale](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(qRound(left * scale), qRound(top * scale), qRound(width * scale),
                            qRound(height * scale));
    };
    setWindowTitle("Form1");
    place(this, 33, 125, 774, 526);
    place(new QWidget(this), 226, 10, 535, 431);
    auto* memo = new QPlainTextEdit(this);
    memo->setPlainText(memoText);
    place(memo, 10, 10, 208, 431);
    place(new QPushButton("Рассчёт", this), 10, 456, 208, 33);
    place(new QPushButton("Эмпир. ф. распред.", this), 224, 456, 145, 33);
    place(new QPushButton("Равноинтер. гистограмма", this), 376, 456, 201, 33);
    place(new QPushButton("Равновер. гистограмма", this), 584, 456, 177, 33);
}

} // namespace samplestat::bench

#include "results_table.h"

#include <algorithm>

namespace samplestat {

namespace {

std::vector<std::string> cellsOf(const IntervalRow& row) {
    return {row.left, row.right, row.count, row.share, row.height};
}

void addTable(Cells& cells, const IntervalTable& table) {
    cells.push_back({table.title});
    cells.push_back(intervalColumns());
    for (const IntervalRow& bar : table.bars)
        cells.push_back(cellsOf(bar));
    cells.push_back(cellsOf(table.total));
    if (!table.failure.empty())
        cells.push_back({table.failure});
}

std::string escaped(const std::string& text) {
    std::string html;
    for (char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    }
    return html;
}

} // namespace

Cells resultCells(const ReportContent& report) {
    Cells cells;
    cells.push_back({"Оценка", "Значение"});
    for (const ReportEstimate& estimate : report.estimates)
        cells.push_back({estimate.label, estimate.value});
    cells.emplace_back();
    addTable(cells, report.equalInterval);
    cells.emplace_back();
    addTable(cells, report.equalProbability);
    // Every row as wide as the widest, so that a spreadsheet's columns and a word processor's
    // table stay square.
    std::size_t width = 0;
    for (const auto& row : cells)
        width = std::max(width, row.size());
    for (auto& row : cells)
        row.resize(width);
    return cells;
}

std::string tabSeparated(const Cells& cells) {
    std::string text;
    for (const auto& row : cells) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i == 0 ? "" : "\t") + row[i];
        text += '\n';
    }
    return text;
}

std::string htmlTable(const Cells& cells) {
    std::string html = "<table>\n";
    for (const auto& row : cells) {
        html += "<tr>";
        for (const std::string& cell : row)
            html += "<td>" + escaped(cell) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

} // namespace samplestat

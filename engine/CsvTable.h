// CsvTable: a small authored table of comma-separated text, first line the
// column names. Cells hold no commas, quotes or line breaks (our tables never
// need them); blank lines are skipped. A row shorter than the header reads its
// missing cells as empty.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CsvTable {
public:
    explicit CsvTable(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::string line;
        bool header = true;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::vector<std::string> cells;
            std::istringstream cellsIn(line);
            for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
            if (line.back() == ',') cells.emplace_back();
            if (header) {
                columns_ = std::move(cells);
                header = false;
            } else {
                rows_.push_back(std::move(cells));
            }
        }
    }

    std::size_t Rows() const { return rows_.size(); }
    // Position of the named column, or -1.
    int Column(std::string_view name) const {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i] == name) return static_cast<int>(i);
        return -1;
    }
    // The cell of `row` in the named column; empty when either is missing.
    std::string Cell(std::size_t row, std::string_view column) const {
        const int c = Column(column);
        if (row >= rows_.size() || c < 0 || static_cast<std::size_t>(c) >= rows_[row].size()) return {};
        return rows_[row][static_cast<std::size_t>(c)];
    }

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace engine

#pragma once

#include "sample_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace samplestat::testing {

// A sample list held in memory: one string per line, the text ending with a line break.
class MemorySampleList : public SampleList {
public:
    MemorySampleList() = default;
    explicit MemorySampleList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    std::string line(int index) const override {
        if (index < 0 || index >= static_cast<int>(lines_.size()))
            return {};
        return std::string(cutToMaxLineLength(lines_[static_cast<std::size_t>(index)]));
    }
    void append(std::string_view text) override { lines_.emplace_back(text); }

    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string>& lines() { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace samplestat::testing

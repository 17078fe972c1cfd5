#include "calculation_record.h"

#include "calculate.h"
#include "variational_series.h"

#include <map>

namespace samplestat {

namespace {

// Lines by index, as a calculation read them; the empty text where it read none.
class ReadLines : public SampleList {
public:
    explicit ReadLines(const std::map<int, std::string>& read) : read_(read) {}
    std::string line(int index) const override {
        const auto found = read_.find(index);
        return found == read_.end() ? std::string() : found->second;
    }
    void append(std::string_view /*text*/) override {}

private:
    const std::map<int, std::string>& read_;
};

// Passes every read and append on to the list beneath, keeping the lines read and appended.
class RecordingList : public SampleList {
public:
    explicit RecordingList(SampleList& lines) : lines_(lines) {}

    std::string line(int index) const override {
        std::string text = lines_.line(index);
        read_[index] = text;
        return text;
    }
    void append(std::string_view text) override {
        lines_.append(text);
        appended_.emplace_back(text);
    }

    const std::map<int, std::string>& read() const { return read_; }
    std::vector<std::string>& appended() { return appended_; }

private:
    SampleList& lines_;
    mutable std::map<int, std::string> read_;
    std::vector<std::string> appended_;
};

} // namespace

CalculationRecord calculateAndRecord(SampleList& lines, SampleStore& store,
                                     DecimalSeparator separator) {
    RecordingList recording(lines);
    calculate(recording, store, separator);
    CalculationRecord record{{}, store, std::move(recording.appended()), separator};
    // The same texts read the same way give the values before they were sorted.
    readSample(ReadLines(recording.read()), separator, record.entered);
    return record;
}

} // namespace samplestat

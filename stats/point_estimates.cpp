#include "point_estimates.h"

#include "command_error.h"
#include "extended.h"

namespace samplestat {

namespace {

// An error of a sum's addition leaves with the step and the value it was adding.
void noteSumStep(CommandError& error, FailingStep step, int index, double value) {
    FailureCause& cause = error.cause();
    cause.step = step;
    cause.position = index + 1;
    cause.value = value;
}

// m := v / 100 + m for each value, smallest first, m rounded to double after each addition.
double accumulateMean(const SampleStore& store) {
    double mean = 0;
    for (int i = 0; i < SampleSize; ++i) {
        const double value = store[static_cast<std::size_t>(i)];
        try {
            mean = storeAsDouble(add(divide(value, SampleSize), mean));
        } catch (CommandError& error) {
            noteSumStep(error, FailingStep::SummingMean, i, value);
            throw;
        }
    }
    return mean;
}

// S := (v - m)^2 + S for each value, S rounded to double after each addition.
double accumulateSquaredDeviations(const SampleStore& store, double mean) {
    double sum = 0;
    for (int i = 0; i < SampleSize; ++i) {
        const double value = store[static_cast<std::size_t>(i)];
        try {
            sum = storeAsDouble(add(square(subtract(value, mean)), sum));
        } catch (CommandError& error) {
            noteSumStep(error, FailingStep::SummingDeviations, i, value);
            throw;
        }
    }
    return sum;
}

} // namespace

void appendPointEstimates(SampleList& lines, const SampleStore& store, DecimalSeparator separator) {
    lines.append("несмещённая состоятельная оценка мат. ожидания:");
    const double mean = accumulateMean(store);
    lines.append(writeNumber(mean, separator));

    lines.append("несмещённая состоятельная оценка дисперсии:");
    const double squaredDeviations = accumulateSquaredDeviations(store, mean);
    const Extended unbiasedVariance = divide(squaredDeviations, SampleSize - 1);
    lines.append(writeNumber(unbiasedVariance, separator));

    lines.append("смещённая состоятельная оценка дисперсии:");
    lines.append(writeNumber(divide(squaredDeviations, SampleSize), separator));

    lines.append("оценка среднеквадратичного отклонения:");
    lines.append(writeNumber(squareRoot(unbiasedVariance), separator));
}

} // namespace samplestat

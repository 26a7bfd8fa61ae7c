#pragma once
// Weighted stego analysis: every value is predicted from its eight neighbours, and the share of
// changed lowest bits is read off how the prediction error leans towards the value with the
// lowest bit flipped. The predictor weighs the four edge neighbours by 1/2 and the four corners by
// -1/4, which follows a locally flat surface better than the mean of the four; each value counts
// by 1/(5 + the variance of its edge neighbours), so that textured places, where prediction
// fails, count less without a few smooth ones taking over. A second sum measures how often
// neighbours share their lowest bit, by which changed neighbours pull the prediction, and the
// estimate is corrected for it.

#include <cstdint>

namespace velmoran {

struct WeightedStegoSums {
    double weight = 0;
    double residual = 0;  // sum of weight * (s - flipped s) * (s - predicted s)
    double neighbour = 0; // sum of weight * (s - flipped s) * predicted (s - flipped s)

    WeightedStegoSums& operator+=(const WeightedStegoSums& other)
    {
        weight += other.weight;
        residual += other.residual;
        neighbour += other.neighbour;
        return *this;
    }
};

// Adds the values 1 to width - 2 of the middle row of one channel; values with a clipped one in
// their 3 x 3 neighbourhood are left out.
void AddWeightedStegoRow(const std::uint8_t* above, const std::uint8_t* here, const std::uint8_t* below, int width,
                         WeightedStegoSums& sums);

// The share of changed lowest bits; 0 when nothing was added.
double WeightedStegoEstimate(const WeightedStegoSums& sums);

} // namespace velmoran

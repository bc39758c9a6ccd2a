/*
 * Reverses PNG row filtering in place over the inflated image data. unfilterRows walks the rows
 * top to bottom and passes each row's leading filter-type byte to unfilterRow, which picks one of
 * the per-filter loops. Each loop adds a predictor to every byte modulo 256. The predictors read
 * bytes that are already restored: the bytes to the left in the same row, and the whole row above.
 * That is why both the left-to-right and top-to-bottom orders are required.
 */
#include "raster/png_filters.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "raster/png_chunks.h"

namespace raster::png {

namespace {

// The values are the filter-type bytes themselves; any other byte matches no case in unfilterRow.
enum class Filter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// The first bpp bytes have no left neighbour and stay as they are. Later bytes add row[i - bpp],
// which this same left-to-right pass has already restored.
void unfilterSub(std::uint8_t* row, std::size_t n, std::size_t bpp) {
    for (std::size_t i = bpp; i < n; ++i) {
        row[i] = std::uint8_t(row[i] + row[i - bpp]);
    }
}

void unfilterUp(std::uint8_t* row, const std::uint8_t* above, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        row[i] = std::uint8_t(row[i] + above[i]);
    }
}

void unfilterAverage(std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp) {
    for (std::size_t i = 0; i < n; ++i) {
        // Summed as unsigned so that left + above may exceed 255 before halving. With left 200 and
        // above 100 the loop adds 150, not the wrapped 44 / 2 = 22.
        const unsigned left = i >= bpp ? row[i - bpp] : 0u;
        row[i] = std::uint8_t(row[i] + (left + above[i]) / 2);
    }
}

// The neighbour (left, above or upper left) closest to left + above - upperLeft;
// ties go in that order.
std::uint8_t paethPredictor(int left, int above, int upperLeft) {
    // Ints are used because the estimate can fall below 0 or rise above 255. With left 10, above
    // 20 and upperLeft 15, the estimate is 15 and the distances are 5, 5 and 0, so upperLeft wins.
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft) {
        return std::uint8_t(left);
    }
    return std::uint8_t(toAbove <= toUpperLeft ? above : upperLeft);
}

void unfilterPaeth(std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp) {
    for (std::size_t i = 0; i < n; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int upperLeft = i >= bpp ? above[i - bpp] : 0;
        row[i] = std::uint8_t(row[i] + paethPredictor(left, above[i], upperLeft));
    }
}

void unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp,
                 std::size_t rowIndex) {
    switch (Filter(filter)) {
    case Filter::None:
        return;
    case Filter::Sub:
        return unfilterSub(row, n, bpp);
    case Filter::Up:
        return unfilterUp(row, above, n);
    case Filter::Average:
        return unfilterAverage(row, above, n, bpp);
    case Filter::Paeth:
        return unfilterPaeth(row, above, n, bpp);
    }
    // Reached only when the byte is not 0 to 4, since every case returns.
    fail(DecodeFault::BadFilter, "bad filter type " + std::to_string(filter) + " in row " + std::to_string(rowIndex));
}

}  // namespace

void unfilterRows(std::span<std::uint8_t> rows, std::size_t rowBytes, std::size_t height, std::size_t pixelBytes) {
    // Each row takes rowBytes + 1 bytes, and dividing avoids multiplying by height. With rowBytes
    // 3 and height 2, 7 bytes give 7 / 4 = 1 row and fail; any bytes past the last row are
    // ignored.
    if (rows.size() / (rowBytes + 1) < height) {
        fail(DecodeFault::TooLittleData, "image data shorter than its rows");
    }
    // The row above the first one counts as zeros.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* above = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + y * (rowBytes + 1);
        unfilterRow(row[0], row + 1, above, rowBytes, pixelBytes, y);
        above = row + 1;
    }
}

}  // namespace raster::png

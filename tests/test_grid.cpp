/*
 * Checks Grid in three ways. A seeded random run applies the same resizes and writes to a Grid and
 * to a vector of rows, then compares size and contents after each step. A table of failing calls
 * checks the exact error text, and that the grid is unchanged at the end. The last test follows
 * cell values through a resize and a move.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/grid.h"
#include "tests/error-message.h"

namespace {

// A grid beside a vector of rows, through random resizes, writes and reads.
TEST(Grid, RandomOperationsMatchVectorOfRows) {
    std::mt19937 random(17);
    // n must be positive, since a remainder by zero is undefined; hence the rows + 2 and cols + 2
    // below, where a size can be 0.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Grid<int> grid;
    std::vector<std::vector<int>> model;
    int cols = 0;
    for (int step = 0; step < 5000; step++) {
        const int rows = static_cast<int>(model.size());
        switch (pick(20)) {
            case 0: {
                const int newRows = pick(8), newCols = pick(8);
                grid.resize(newRows, newCols);
                model.resize(newRows);
                for (auto& row : model) row.resize(newCols);
                // With no rows the model has nowhere to hold a column count, so it is tracked
                // apart: resize(0, 5) must leave the grid reporting 0 columns.
                cols = newRows == 0 ? 0 : newCols;
                break;
            }
            case 1: {
                Grid<int> copy = grid;
                ASSERT_TRUE(copy == grid);
                if (rows > 0 && cols > 0) {
                    copy[0][0]++;
                    ASSERT_TRUE(copy != grid);
                }
                break;
            }
            default: {
                // Draws from -1 up to rows or cols, so places just outside each edge turn up too,
                // even in an empty grid.
                const int r = pick(rows + 2) - 1, c = pick(cols + 2) - 1;
                const bool inside = r >= 0 && r < rows && c >= 0 && c < cols;
                ASSERT_EQ(grid.inBounds(r, c), inside);
                if (!inside) break;
                if (pick(2) == 0) {
                    grid.set(r, c, step);
                    model[r][c] = step;
                } else {
                    grid[r][c] += 1;
                    model[r][c] += 1;
                }
                ASSERT_EQ(grid.get(r, c), model[r][c]);
            }
        }
        ASSERT_EQ(grid.numRows(), static_cast<int>(model.size()));
        ASSERT_EQ(grid.numCols(), cols);
        std::vector<int> rowMajor, expected;
        for (int x : grid) rowMajor.push_back(x);
        for (const auto& row : model) expected.insert(expected.end(), row.begin(), row.end());
        ASSERT_EQ(rowMajor, expected) << "step " << step;
    }
}

TEST(Grid, PlacesOutsideRaiseAndChangeNothing) {
    Grid<std::string> grid(2, 3, "x");
    const Grid<std::string>& readOnly = grid;
    // The subscript messages name both row and column, so grid[5] alone cannot raise them. 65536 *
    // 65536 is 2^32, which wraps to 0 in 32 bits, so a check on a wrapped product would miss it.
    const struct {
        std::function<void()> action;
        std::string message;
    } cases[] = {
        {[&] { grid.get(2, 0); }, "get: row 2, column 0 is outside the grid (2 rows, 3 columns)"},
        {[&] { grid.get(0, -1); }, "get: row 0, column -1 is outside the grid (2 rows, 3 columns)"},
        {[&] { grid.set(-1, 1, "y"); },
         "set: row -1, column 1 is outside the grid (2 rows, 3 columns)"},
        {[&] { grid[1][3] = "y"; },
         "operator[]: row 1, column 3 is outside the grid (2 rows, 3 columns)"},
        {[&] { (void)readOnly[5][0]; },
         "operator[]: row 5, column 0 is outside the grid (2 rows, 3 columns)"},
        {[&] { grid.resize(-1, 2); }, "Grid: negative size (-1 rows, 2 columns)"},
        {[&] { Grid<int>(3, -4); }, "Grid: negative size (3 rows, -4 columns)"},
        {[&] { grid.resize(65536, 65536); }, "Grid: too large (65536 rows, 65536 columns)"},
    };
    for (const auto& c : cases) EXPECT_EQ(messageOf(c.action), c.message);
    EXPECT_EQ(grid, Grid<std::string>(2, 3, "x"));
}

TEST(Grid, ResizeKeepsWhatStillFits) {
    Grid<int> grid(2, 3);
    int n = 0;
    for (int& x : grid) x = ++n;  // 1 2 3 / 4 5 6
    // Cells keep their row and column, not their place in the walk: 3 and 6 go with the dropped
    // column, and the new third row starts at 0.
    grid.resize(3, 2);
    std::vector<int> rowMajor(grid.begin(), grid.end());
    EXPECT_EQ(rowMajor, (std::vector<int>{1, 2, 4, 5, 0, 0}));
    Grid<int> moved = std::move(grid);
    EXPECT_EQ(moved.numRows(), 3);
    EXPECT_EQ(grid.numRows(), 0);  // NOLINT: a moved-from grid is empty and usable
    grid.resize(1, 1);
    EXPECT_EQ(grid.get(0, 0), 0);
}

}  // namespace

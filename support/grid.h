/// @file
/// Grid<T>, a two-dimensional array whose rows and columns are checked.
#ifndef SUPPORT_GRID_H
#define SUPPORT_GRID_H

#include <algorithm>
#include <climits>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "support/error.h"
#include "support/internal/collection-io.h"
#include "support/vector.h"

/// A two-dimensional array of rows and columns, both numbered from 0: the
/// shape of a board, a maze or an image. A place outside the grid raises an
/// error instead of reading stray memory. It holds copies of its elements,
/// and copying the grid copies them all. A range-for walks the elements row
/// by row, left to right.
/// @code
/// Grid<char> board(3, 3, '.');
/// board[1][1] = 'X';
/// board.set(0, 2, 'O');
/// board.get(1, 1);              // 'X'
/// board.inBounds(3, 0);         // false
/// for (char c : board) std::cout << c;   // ..O.X....
/// board.numRows();              // 3
/// @endcode
template <typename T>
class Grid {
public:
    /// One row of a grid, as grid[row] gives it; [col] then picks a place.
    /// A column outside the grid raises an error naming the row and column.
    template <typename G, typename E>
    class Row {
    public:
        /// @cond
        Row(G& grid, int row) : grid(grid), row(row) {}
        E& operator[](int col) const { return grid.at(row, col, "operator[]"); }
        /// @endcond

    private:
        G& grid;
        int row;
    };

    /// An empty grid of 0 rows and 0 columns.
    Grid() = default;
    /// A grid of numRows rows and numCols columns, every element T() (0, "" ...).
    /// A negative size raises "Grid: negative size (" + numRows + " rows, " +
    /// numCols + " columns)".
    Grid(int numRows, int numCols) { resize(numRows, numCols); }
    /// A grid of numRows rows and numCols columns, every element a copy of value.
    Grid(int numRows, int numCols, const T& value) {
        resize(numRows, numCols);
        fill(value);
    }
    /// A grid with copies of src's elements.
    Grid(const Grid& src) { copyFrom(src); }
    /// Makes this grid a copy of src.
    Grid& operator=(const Grid& src) {
        if (this != &src) copyFrom(src);
        return *this;
    }
    /// Takes src's elements; src is left an empty grid.
    Grid(Grid&& src) noexcept { swap(src); }
    /// Takes src's elements; src is left an empty grid.
    Grid& operator=(Grid&& src) noexcept {
        Grid old(std::move(src));
        swap(old);
        return *this;
    }

    /// The number of rows.
    int numRows() const { return rows; }
    /// The number of columns.
    int numCols() const { return cols; }
    /// Whether row and col name a place of the grid.
    bool inBounds(int row, int col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols;
    }

    /// A copy of the element at row, col. A place outside the grid raises
    /// "get: row 5, column 0 is outside the grid (3 rows, 3 columns)".
    T get(int row, int col) const { return at(row, col, "get"); }
    /// Makes value the element at row, col. A place outside the grid raises
    /// "set: ..." as get does.
    void set(int row, int col, const T& value) { at(row, col, "set") = value; }
    /// grid[row][col]: the element at row, col, to read or change. A place
    /// outside the grid raises "operator[]: ..." as get does.
    Row<Grid, T> operator[](int row) { return Row<Grid, T>(*this, row); }
    /// grid[row][col], read only.
    Row<const Grid, const T> operator[](int row) const {
        return Row<const Grid, const T>(*this, row);
    }

    /// Makes the grid numRows by numCols. Elements whose place is still in
    /// the grid keep their value; new places hold T(). A grid of 0 rows has 0
    /// columns, whatever numCols says, as it prints. A negative size raises
    /// "Grid: negative size (...)", one of more than INT_MAX elements
    /// "Grid: too large (...)"; either leaves the grid as it was.
    void resize(int numRows, int numCols);
    /// Makes every element a copy of value.
    void fill(const T& value) { std::fill(begin(), end(), value); }

    /// The first element of row 0, to walk the grid row by row.
    T* begin() { return elements.get(); }
    /// Just past the last element of the last row.
    T* end() { return elements.get() + static_cast<std::ptrdiff_t>(rows) * cols; }
    /// The first element of row 0, read only.
    const T* begin() const { return elements.get(); }
    /// Just past the last element, read only.
    const T* end() const { return elements.get() + static_cast<std::ptrdiff_t>(rows) * cols; }

    /// Whether a and b have the same size and equal elements in the same places.
    friend bool operator==(const Grid& a, const Grid& b) {
        return a.rows == b.rows && a.cols == b.cols && std::equal(a.begin(), a.end(), b.begin());
    }
    /// Whether a and b differ in size or in some element.
    friend bool operator!=(const Grid& a, const Grid& b) { return !(a == b); }

    /// Prints the grid row by row, as {{1, 2, 3}, {4, 5, 6}} for 2 rows of 3,
    /// strings in double quotes.
    friend std::ostream& operator<<(std::ostream& os, const Grid& grid) {
        os << '{';
        qob::detail::ItemSeparator rowSeparator(os);
        for (int r = 0; r < grid.rows; r++) {
            rowSeparator.next();
            os << '{';
            qob::detail::ItemSeparator separator(os);
            for (int c = 0; c < grid.cols; c++) {
                separator.next();
                qob::detail::writeItem(os, grid.elements[r * grid.cols + c]);
            }
            os << '}';
        }
        return os << '}';
    }
    /// Reads into grid the text << prints. Text of another form, or rows of
    /// different lengths, set the stream's fail state and leave grid as it
    /// was.
    friend std::istream& operator>>(std::istream& is, Grid& grid) {
        Vector<Vector<T>> rows;
        if (!(is >> rows)) return is;
        const int numCols = rows.isEmpty() ? 0 : rows[0].size();
        for (const Vector<T>& row : rows) {
            if (row.size() != numCols) {
                is.setstate(std::ios::failbit);
                return is;
            }
        }
        Grid read(rows.size(), numCols);
        for (int r = 0; r < rows.size(); r++) {
            std::copy(rows[r].begin(), rows[r].end(), read.elements.get() + r * numCols);
        }
        grid = std::move(read);
        return is;
    }

private:
    template <typename G, typename E>
    friend class Row;

    // A message of the form "get: row 5, column 0 is outside the grid (3
    // rows, 3 columns)", built only when it is raised.
    [[noreturn, gnu::cold, gnu::noinline]] void outside(int row, int col,
                                                        const char* operation) const {
        error(std::string(operation) + ": row " + std::to_string(row) + ", column " +
              std::to_string(col) + " is outside the grid (" + sizeText(rows, cols) + ")");
    }
    static std::string sizeText(int numRows, int numCols) {
        return std::to_string(numRows) + " rows, " + std::to_string(numCols) + " columns";
    }

    T& at(int row, int col, const char* operation) {
        if (!inBounds(row, col)) outside(row, col, operation);
        return elements[static_cast<std::ptrdiff_t>(row) * cols + col];
    }
    const T& at(int row, int col, const char* operation) const {
        if (!inBounds(row, col)) outside(row, col, operation);
        return elements[static_cast<std::ptrdiff_t>(row) * cols + col];
    }

    void copyFrom(const Grid& src) {
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(src.rows) * src.cols;
        std::unique_ptr<T[]> fresh(n == 0 ? nullptr : new T[n]);
        std::copy(src.begin(), src.end(), fresh.get());
        elements = std::move(fresh);
        rows = src.rows;
        cols = src.cols;
    }

    void swap(Grid& other) noexcept {
        std::swap(elements, other.elements);
        std::swap(rows, other.rows);
        std::swap(cols, other.cols);
    }

    std::unique_ptr<T[]> elements;  // row by row, rows * cols of them
    int rows = 0;
    int cols = 0;
};

template <typename T>
void Grid<T>::resize(int numRows, int numCols) {
    if (numRows < 0 || numCols < 0)
        error("Grid: negative size (" + sizeText(numRows, numCols) + ")");
    if (numCols != 0 && numRows > INT_MAX / numCols) {
        error("Grid: too large (" + sizeText(numRows, numCols) + ")");
    }
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(numRows) * numCols;
    // T[n]() and not T[n]: the new places of a Grid<int> are 0, not garbage.
    std::unique_ptr<T[]> fresh(n == 0 ? nullptr : new T[n]());
    const int keepRows = std::min(rows, numRows), keepCols = std::min(cols, numCols);
    for (int r = 0; r < keepRows; r++) {
        const T* from = elements.get() + static_cast<std::ptrdiff_t>(r) * cols;
        std::copy(from, from + keepCols, fresh.get() + static_cast<std::ptrdiff_t>(r) * numCols);
    }
    elements = std::move(fresh);
    rows = numRows;
    cols = numRows == 0 ? 0 : numCols;
}

#endif

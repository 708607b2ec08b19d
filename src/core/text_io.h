#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// Reads KT's comma-and-line files value by value. A trailing DOS end-of-file byte (0x1A)
// ends the file. A field runs to the next comma or line
// end; leading blanks are skipped; a field that begins with a double quote runs to the next
// double quote and the rest up to the comma or line end is dropped. A line end (CR LF, or a
// lone LF or CR) separates fields as a comma does. Reading past the end fails.
// How a double quote inside a quoted field is written. KT's files cannot hold one: the first
// quote after the opening one closes the field. The program's own settings file doubles it
// ("kt ""x"", y" is the folder kt "x", y), as CSV does.
enum class QuoteStyle { Kt, Doubled };

class FieldReader {
  public:
    explicit FieldReader(std::string_view bytes, QuoteStyle quotes = QuoteStyle::Kt);

    // True when no byte is left to read.
    bool atEnd() const;
    // True when nothing but blanks and line ends is left: a hand-edited file often ends with
    // an empty line, which is not another row.
    bool onlyBlankLinesLeft() const;
    // The next field, or nothing when the reader is already at the end.
    std::optional<std::string> readField();
    // Every byte up to the next line end (blanks included), or nothing at the end.
    std::optional<std::string> readLine();
    // The 1-based line on which the next read starts.
    int line() const { return line_; }

  private:
    void skipLineEnd();

    std::string_view bytes_;
    QuoteStyle quotes_ = QuoteStyle::Kt;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Where the last look for a non-blank byte started and what it found, so that a long run
    // of blank lines is scanned once rather than once per line.
    mutable bool scanned_ = false;
    mutable std::size_t scannedFrom_ = 0;
    mutable std::size_t nonBlankAt_ = 0;
};

// A number as KT's files print it: a blank (a minus sign when negative), the digits and one
// trailing blank. 1000 gives " 1000 ", -5 gives "-5 ", 1.5 gives " 1.5 ".
std::string printForm(double value);

// The shortest decimal text of a number: 1000 -> "1000", 2.5 -> "2.5".
std::string shortestDecimal(double value);

// A field read into a number: blanks around it are allowed, anything else makes it no number.
std::optional<double> parseNumber(std::string_view field);

// A text value as KT's files write it: bare, unless it would then read as more than one value
// or lose its leading blanks; then in double quotes. A value read from a file holds no quote.
std::string textItem(std::string_view field);
// The same for a file read with QuoteStyle::Doubled: a value that holds a double quote is
// quoted too, each of its quotes doubled, so every value reads back as it was.
std::string textItemDoublingQuotes(std::string_view field);

// Lines as every file of the program writes them: each followed by CR LF.
void appendLine(std::string& out, std::string_view line);

// File content quoted in a message: at most `limit` bytes, "..." marking a cut, and control
// bytes shown as blanks, so a broken file never floods a message box.
std::string excerpt(std::string_view text, std::size_t limit = 40);

// Rounds to the nearest whole number, halves to the even neighbour.
long long roundHalfEven(double value);

} // namespace quenlith

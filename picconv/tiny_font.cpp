/*
 * Draws short labels into an RGB image from a built-in table of 3x5 bitmaps. DrawText looks each
 * character up through RowsOf and paints its set cells as squares, writing straight into the
 * image's pixel buffer. TextWidth uses the same column advance, so a caller can measure a label
 * before placing it. The table is constant and no state is kept between calls.
 */
#include "picconv/tiny_font.h"

#include <array>
#include <cctype>

namespace picconv {

namespace {

struct Glyph {
  char c;
  const char* rows;  // 5 rows of 3, '#' set
};

// Each string holds the five rows top to bottom without separators: '1' is ".#.", "##.", ".#.",
// ".#.", "###". DrawText indexes up to position 14, so a new entry needs all 15 characters, and
// the array size must grow with it.
constexpr std::array<Glyph, 48> kGlyphs = {{
    {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"}, {'2', "###..#####..###"},
    {'3', "###..####..####"}, {'4', "#.##.####..#..#"}, {'5', "####..###..####"},
    {'6', "####..####.####"}, {'7', "###..#..#..#..#"}, {'8', "####.#####.####"},
    {'9', "####.####..####"}, {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."},
    {'C', "####..#..#..###"}, {'D', "##.#.##.##.###."}, {'E', "####..####..###"},
    {'F', "####..####..#.."}, {'G', "####..#.##.####"}, {'H', "#.##.#####.##.#"},
    {'I', "###.#..#..#.###"}, {'J', "..#..#..##.####"}, {'K', "#.##.###.#.##.#"},
    {'L', "#..#..#..#..###"}, {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"},
    {'O', ".#.#.##.##.#.#."}, {'P', "####.#####..#.."}, {'Q', "####.##.####..#"},
    {'R', "##.#.###.#.##.#"}, {'S', ".###...#...###."}, {'T', "###.#..#..#..#."},
    {'U', "#.##.##.##.####"}, {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"},
    {'X', "#.##.#.#.#.##.#"}, {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"},
    {'.', ".............#."}, {',', "..........#.#.."}, {'+', "....#.###.#...."},
    {'=', "...###...###..."}, {'-', "......###......"}, {'(', "..#.#..#..#...#"},
    {')', "#...#..#..#.#.."}, {'/', "..#..#.#.#..#.."}, {':', "....#.....#...."},
    {'%', "#.#..#.#.#..#.#"}, {'<', "..#.#.#...#...#"}, {'>', "#...#...#.#.#.."},
}};

const char* RowsOf(char c) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a signed char above 127 would give.
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == up) return g.rows;
  return nullptr;
}

}  // namespace

std::size_t TextWidth(std::string_view text, std::size_t scale) {
  // The blank column after the last character is not counted: 3 characters at scale 2 give (3 * 4
  // - 1) * 2 = 22. Empty text is handled apart because 0 - 1 would wrap around.
  return text.empty() ? 0 : (text.size() * kGlyphAdvance - 1) * scale;
}

void DrawText(Image* image, std::size_t x, std::size_t y, std::string_view text, std::size_t scale,
              const Rgb& colour) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char* rows = RowsOf(text[k]);
    // Nothing is painted, but k still advances, so the characters that follow keep their columns.
    if (rows == nullptr) continue;
    for (std::size_t gy = 0; gy < kGlyphHeight; ++gy)
      for (std::size_t gx = 0; gx < kGlyphWidth; ++gx) {
        if (rows[gy * kGlyphWidth + gx] != '#') continue;
        for (std::size_t sy = 0; sy < scale; ++sy)
          for (std::size_t sx = 0; sx < scale; ++sx) {
            // With x = 10, scale 2, the third character (k = 2) and its middle column (gx = 1),
            // the square starts at 10 + (2 * 4 + 1) * 2 = 28.
            const std::size_t px = x + (k * kGlyphAdvance + gx) * scale + sx;
            const std::size_t py = y + gy * scale + sy;
            if (px >= image->width || py >= image->height) continue;
            std::uint8_t* out = image->pixels.data() + (py * image->width + px) * kRgbBytes;
            out[0] = colour.r;
            out[1] = colour.g;
            out[2] = colour.b;
          }
      }
  }
}

}  // namespace picconv
